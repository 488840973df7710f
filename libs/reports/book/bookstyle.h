// The look of one cell: font, text colour, fill, alignment, wrapping and the four borders. Colours are
// OLE colour numbers (0x00BBGGRR) as the report colours are kept. A style is a small value; cells
// share one immutable copy per distinct look, so formatting a range costs one copy per look.
#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <cstddef>

namespace qv::reports {

// Horizontal alignment; General puts text on the left as a text cell does.
enum class HAlign { General = 0, Left = 1, Center = 2, Right = 3 };
enum class VAlign { Top = 0, Center = 1, Bottom = 2 };

// Border line styles.
enum class LineStyle { None = 0, Thin = 1, Medium = 2, Dashed = 3, Dotted = 4, Thick = 5, Double = 6 };

enum class Side { Left = 0, Top = 1, Right = 2, Bottom = 3 };

struct BookBorder {
    LineStyle style = LineStyle::None;
    quint32 color = 0; // OLE colour

    friend bool operator==(const BookBorder&, const BookBorder&) = default;
};

// Fill patterns: 0 none, 1 solid (the foreground colour), 2 to 18 the hatched and dotted patterns
// in the foreground colour over the background colour.
inline constexpr int kMaxFillPattern = 18;

struct BookStyle {
    QString fontName = QStringLiteral("Arial");
    double fontSize = 10.0; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    quint32 fontColor = 0;
    int fillPattern = 0;
    quint32 fillForeground = 0xFFFFFF;
    quint32 fillBackground = 0xFFFFFF;
    HAlign hAlign = HAlign::General;
    VAlign vAlign = VAlign::Bottom;
    bool wrap = false;
    std::array<BookBorder, 4> borders{};

    [[nodiscard]] const BookBorder& border(Side side) const { return borders[std::size_t(side)]; }
    void setBorder(Side side, BookBorder b) { borders[std::size_t(side)] = b; }

    friend bool operator==(const BookStyle&, const BookStyle&) = default;
};

// The style of a cell that was never formatted.
[[nodiscard]] const BookStyle& defaultBookStyle();

} // namespace qv::reports
