// How a sheet prints: paper (the paper-size codes of the printing system: 9 is A4), orientation,
// margins in twips and the header and footer texts with their codes ("&L", "&C", "&R" begin the
// left, centre and right parts, "&P" the page number, "&N" the number of pages, "&D" and "&T" the
// date and time, "&nn" a font size). The codes are kept as written; printing expands them.
#pragma once

#include <QString>
#include <QtGlobal>

namespace qv::reports {

enum class Orientation { Portrait = 1, Landscape = 2 };

struct BookPageSetup {
    int PaperSize = 9;
    Orientation orientation = Orientation::Portrait;
    qint32 marginLeft = 1080; // twips (0.75 inch)
    qint32 marginRight = 1080;
    qint32 marginTop = 1440;
    qint32 marginBottom = 1440;
    QString Header;
    QString Footer;

    friend bool operator==(const BookPageSetup&, const BookPageSetup&) = default;
};

// The paper codes the book knows: 1 Letter, 5 Legal, 8 A3, 9 A4, 11 A5, 13 B5.
[[nodiscard]] bool isKnownPaperSize(int code);

} // namespace qv::reports
