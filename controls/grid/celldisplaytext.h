// The text of one field of one record as the grid shows it, in its two forms: the cell's (a text
// up to its first line break, cut to the cell's width) and the in-cell editor's (the whole value).
// Values are formatted by their column's display picture; a currency shows its row's symbol, with
// the minus sign before it. In query mode both forms show the criteria text as typed.
//
// Widths are in twips; text is measured in pixels with the grid's cell font and scaled by the
// screen's twips per pixel, so the cut matches what the cell label shows.
#pragma once

#include "clsgridtitles.h"

#include "clsrecordset.h"
#include "result.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>

namespace qv::grid {

// The grid's cell font: FontName at FontSize, neither bold nor italic nor underlined.
[[nodiscard]] QFont gridCellFont(const QString& FontName, double FontSize);

// The longest prefix of text whose measured width is not above width (twips), but at least the
// first character; the whole text when it fits. Nothing is added to a cut text.
[[nodiscard]] QString cutToWidth(const QString& text, const QFontMetrics& metrics, int twipsPerPixel, qint32 width);

// The same cut in font: a long text is shaped once, as far as it can reach the width, and the cut
// is searched on that layout, then confirmed with two measures of the prefixes around it.
[[nodiscard]] QString cutToWidth(const QString& text, const QFont& font, int twipsPerPixel, qint32 width);

// The cuts of a grid's visible cells, kept between repaints: a row painted again with the same
// texts in the same widths measures nothing. More texts than a few screens hold start it afresh.
class CutCache {
public:
    [[nodiscard]] QString cut(const QString& text, const QFont& font, int twipsPerPixel, qint32 width);

private:
    struct Key {
        QString text;
        QString font;
        qint32 width;
        int twipsPerPixel;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& k, size_t seed = 0) noexcept
        {
            return qHashMulti(seed, k.text, k.font, k.width, k.twipsPerPixel);
        }
    };
    QHash<Key, QString> m_cuts;
};

// The cell's text of FieldName in record Row (0 in query mode), cut to Width twips. No data source,
// no such field, or no title for a formatted field is the caller's error (91).
[[nodiscard]] qv::Result<QString> cellDisplayText(datasource::ClsRecordset* dataSource, const ClsGridTitles& titles,
                                                  const QString& FieldName, qint32 Width, qint32 Row,
                                                  const QFont& cellFont, int twipsPerPixel, CutCache* cuts = nullptr);

// The editor's text of FieldName in record Row (0: the current record), uncut. A field of a type
// with no text form (Boolean, lock, multi-mode) shows a message and gives "".
[[nodiscard]] qv::Result<QString> editorDisplayText(datasource::ClsRecordset* dataSource, const ClsGridTitles& titles,
                                                    const QString& FieldName, qint32 Row);

} // namespace qv::grid
