// The HTML page of a book: one table per printed page (the sheet's row breaks cut it), each page after
// the first starting on a new sheet of paper; one style-sheet class per distinct cell style, named in
// the order the styles are first met so the page is the same for the same book. Every text from the
// book (cell texts, sheet names, font names) is escaped for where it stands.
#include "bookfilewriter.h"

#include "bookerrors.h"
#include "reportbook.h"

#include <QHash>
#include <QSaveFile>

#include <cmath>
#include <vector>

namespace qv::reports {

namespace {

// Goes through the text once, so the ampersand of an entity just written is not escaped again.
// Both quote characters are replaced too, which makes the result fit for attribute values as well
// as element content.
QString escapeHtml(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += QLatin1String("&amp;"); break;
        case u'<': out += QLatin1String("&lt;"); break;
        case u'>': out += QLatin1String("&gt;"); break;
        case u'"': out += QLatin1String("&quot;"); break;
        case u'\'': out += QLatin1String("&#39;"); break;
        case u'\n': out += QLatin1String("<br>"); break;
        // Dropped so that a carriage return and line feed pair gives one line break, not two.
        case u'\r': break;
        default: out += c;
        }
    }
    return out;
}

// A CSS string's content: letters, digits, blanks, '-' and '_' as they are, anything else as an escape,
// so a font name cannot end the string or the style element.
QString escapeCssString(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_')
            out += c;
        else
            out += QStringLiteral("\\%1 ").arg(c.unicode(), 0, 16);
    }
    return out;
}

QString cssColor(quint32 ole)
{
    // Padding to six digits keeps small values valid: OLE 0x00FF0000 is blue, becomes 0x0000FF and
    // is written #0000FF, where unpadded it would be #FF.
    return QStringLiteral("#%1").arg(oleToRgb(ole), 6, 16, QLatin1Char('0')).toUpper();
}

// Gives an empty text for a style without a line, which css() takes as the sign to write no border
// for that side.
QString cssBorder(const BookBorder& b)
{
    switch (b.style) {
    case LineStyle::Medium: return QStringLiteral("2px solid ") + cssColor(b.color);
    case LineStyle::Dashed: return QStringLiteral("1px dashed ") + cssColor(b.color);
    case LineStyle::Dotted: return QStringLiteral("1px dotted ") + cssColor(b.color);
    case LineStyle::Thick: return QStringLiteral("3px solid ") + cssColor(b.color);
    // Three pixels are the least that show a double border as two lines with a gap between them.
    case LineStyle::Double: return QStringLiteral("3px double ") + cssColor(b.color);
    case LineStyle::Thin: return QStringLiteral("1px solid ") + cssColor(b.color);
    default: return {};
    }
}

// Builds the declarations in a fixed order, because styleClass uses the finished text as the key
// for equal looks. A property that should tell two cells apart has to appear in this text, or they
// end up sharing a class.
QString css(const BookStyle& s)
{
    QStringList p;
    p << QStringLiteral("font-family:\"%1\"").arg(escapeCssString(s.fontName));
    p << QStringLiteral("font-size:%1pt").arg(s.fontSize);
    if (s.bold)
        p << QStringLiteral("font-weight:bold");
    if (s.italic)
        p << QStringLiteral("font-style:italic");
    if (s.underline)
        p << QStringLiteral("text-decoration:underline");
    p << QStringLiteral("color:") + cssColor(s.fontColor);
    // Pattern 1 is drawn in the foreground colour; higher patterns are reduced to their plain
    // background colour, and without a pattern no background is written.
    if (s.fillPattern == 1)
        p << QStringLiteral("background-color:") + cssColor(s.fillForeground);
    else if (s.fillPattern > 1)
        p << QStringLiteral("background-color:") + cssColor(s.fillBackground);
    switch (s.hAlign) {
    case HAlign::Center: p << QStringLiteral("text-align:center"); break;
    case HAlign::Right: p << QStringLiteral("text-align:right"); break;
    default: p << QStringLiteral("text-align:left"); break;
    }
    switch (s.vAlign) {
    case VAlign::Top: p << QStringLiteral("vertical-align:top"); break;
    case VAlign::Center: p << QStringLiteral("vertical-align:middle"); break;
    default: p << QStringLiteral("vertical-align:bottom"); break;
    }
    p << (s.wrap ? QStringLiteral("white-space:pre-wrap") : QStringLiteral("white-space:nowrap"));
    // The names must stay in the order of the style's borders array, as the index i picks from
    // both.
    static const char* const kSides[] = {"left", "top", "right", "bottom"};
    for (int i = 0; i < 4; ++i) {
        const QString b = cssBorder(s.borders[std::size_t(i)]);
        if (!b.isEmpty())
            p << QStringLiteral("border-%1:%2").arg(QLatin1String(kSides[i]), b);
    }
    return p.join(u';');
}

// A CSS pixel is 1/96 inch and a twip 1/1440 inch, hence 15 twips to the pixel: 1080 twips give 72
// pixels.
int pixels(double twips)
{
    return int(std::lround(twips / 15.0));
}

// Collects the page in two lists, style rules and body lines, while the sheets are written. The
// rules are known only once the cells have been visited, yet they stand in the head, so finish()
// has to come after the last writeSheet().
class HtmlPage {
public:
    // Returns the class name for a cell, or an empty text for a cell without a style. Looks the
    // style up by address first, which saves building the CSS for each cell, and by rule text when
    // the address is new.
    QString styleClass(const BookSheet& sheet, qint32 row, qint32 col)
    {
        const auto style = sheet.styleRef(row, col);
        if (!style)
            return {};
        // The address serves as the key and the page keeps no reference to the style, so the
        // book's styles must stay alive and unchanged while the page is built.
        const BookStyle* key = style.get();
        auto it = m_classes.find(key);
        if (it == m_classes.end()) {
            // Equal looks held in different style objects share one class.
            const QString rule = css(*style);
            QString name = m_byRule.value(rule);
            if (name.isEmpty()) {
                // Numbered from the count of distinct rules so far: the first is s1, and a second
                // style object with the same rule text gets s1 again.
                name = QStringLiteral("s%1").arg(m_byRule.size() + 1);
                m_byRule.insert(rule, name);
                m_rules << QStringLiteral(".%1 { %2 }").arg(name, rule);
            }
            it = m_classes.insert(key, name);
        }
        return it.value();
    }

    void writeSheet(const BookSheet& sheet, bool breakBefore)
    {
        const qint32 rows = sheet.rowCount();
        const qint32 cols = sheet.columnCount();
        // An empty sheet still leaves a table, so its page break is kept.
        if (rows < 1 || cols < 1) {
            m_body << QStringLiteral("<table%1></table>").arg(breakBefore ? QStringLiteral(" class=\"pb\"") : QString());
            return;
        }
        // A page break names the first row of a new page. With 50 rows and breaks at 21 and 41 the
        // pages are rows 1 to 20, 21 to 40 and 41 to 50. Breaks at row 1 or past the last row are
        // passed over, since they would make a page without rows. A page's end is taken from the
        // next start, so the breaks have to come in ascending order.
        std::vector<qint32> starts{1};
        for (qint32 row : sheet.pageBreaks()) {
            if (row > 1 && row <= rows)
                starts.push_back(row);
        }
        for (std::size_t p = 0; p < starts.size(); ++p) {
            const qint32 first = starts[p];
            const qint32 last = p + 1 < starts.size() ? starts[p + 1] - 1 : rows;
            // Pages after the sheet's first break in any case; the first one does so only when the
            // caller asks, which bookHtml does from the second sheet on.
            writePage(sheet, first, last, cols, breakBefore || p > 0);
        }
    }

    QByteArray finish(const QString& title) const
    {
        QString out;
        out += QLatin1String("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n");
        out += QStringLiteral("<title>%1</title>\n").arg(escapeHtml(title));
        out += QLatin1String("<style>\ntable { border-collapse:collapse; table-layout:fixed; }\n"
                             "td { padding:1px 2px; overflow:hidden; }\n"
                             ".pb { break-before:page; page-break-before:always; }\n");
        for (const QString& rule : m_rules)
            out += rule + u'\n';
        out += QLatin1String("</style>\n</head>\n<body>\n");
        for (const QString& line : m_body)
            out += line + u'\n';
        out += QLatin1String("</body>\n</html>\n");
        return out.toUtf8();
    }

private:
    // Writes rows first to last as a table of its own. The column widths are repeated for each
    // table, because the fixed layout takes them from the table's own colgroup.
    void writePage(const BookSheet& sheet, qint32 first, qint32 last, qint32 cols, bool breakBefore)
    {
        m_body << QStringLiteral("<table%1>").arg(breakBefore ? QStringLiteral(" class=\"pb\"") : QString());
        QString colgroup = QStringLiteral("<colgroup>");
        for (qint32 c = 1; c <= cols; ++c)
            colgroup += QStringLiteral("<col style=\"width:%1px\">").arg(pixels(double(columnWidthTwips(sheet.columnWidth(c)))));
        m_body << colgroup + QStringLiteral("</colgroup>");
        const std::vector<CellRange> merges = sheet.mergesIntersecting(CellRange{first, 1, last, cols});
        for (qint32 r = first; r <= last; ++r) {
            QString line = QStringLiteral("<tr style=\"height:%1px\">").arg(pixels(sheet.rowHeight(r)));
            for (qint32 c = 1; c <= cols; ++c) {
                const CellRange* merge = nullptr;
                for (const CellRange& m : merges) {
                    if (m.contains(r, c))
                        merge = &m;
                }
                // A merge that begins on an earlier page is cut at this page's first row.
                qint32 textRow = r;
                QString span;
                if (merge) {
                    // Within a merge just one cell is written, at its first column and its first
                    // row on this page. The others must be left out, as the spans already fill
                    // their places and extra cells would push the row to the right.
                    if (r != std::max(merge->row1, first) || c != merge->col1)
                        continue;
                    textRow = merge->row1;
                    if (merge->columns() > 1)
                        span += QStringLiteral(" colspan=\"%1\"").arg(merge->columns());
                    // The span ends with the page. For a merge of rows 18 to 24 and a page break
                    // at 21, the first page spans 20 - 18 + 1 = 3 rows and the next 24 - 21 + 1 =
                    // 4.
                    const qint32 spanRows = std::min(merge->row2, last) - r + 1;
                    if (spanRows > 1)
                        span += QStringLiteral(" rowspan=\"%1\"").arg(spanRows);
                }
                // For a merge textRow is its top row, so a part continued on a later page keeps
                // the look of the merge's first cell.
                const QString cls = styleClass(sheet, textRow, c);
                line += QStringLiteral("<td%1%2>").arg(cls.isEmpty() ? QString() : QStringLiteral(" class=\"%1\"").arg(cls), span);
                // False just for a merge continued from an earlier page, so its text is not
                // printed a second time.
                if (textRow == r)
                    line += escapeHtml(sheet.text(textRow, c));
                line += QStringLiteral("</td>");
            }
            m_body << line + QStringLiteral("</tr>");
        }
        m_body << QStringLiteral("</table>");
    }

    // Two ways to a class name: by style object, the quick one, and by rule text, which joins
    // equal looks. The names in both come from m_byRule's size, so nothing may be removed from it
    // while the page is built.
    QHash<const BookStyle*, QString> m_classes;
    QHash<QString, QString> m_byRule;
    QStringList m_rules;
    QStringList m_body;
};

} // namespace

QByteArray bookHtml(const ReportBook& book)
{
    HtmlPage page;
    for (int n = 1; n <= book.SheetCount(); ++n)
        page.writeSheet(book.sheetAt(n), n > 1);
    // The page is titled with the report's name, its title row, as its file name is suggested; a
    // book without one by its first sheet.
    const BookSheet& first = book.sheetAt(1);
    // Takes the first of the five leading cells of row 1 that is not blank; simplified() turns
    // line breaks and runs of blanks into single blanks, so a cell of blanks alone counts as
    // empty.
    QString title;
    for (qint32 col = 1; col <= 5 && title.isEmpty(); ++col)
        title = first.text(1, col).simplified();
    return page.finish(title.isEmpty() ? first.name() : title);
}

Status writeBookHtml(const ReportBook& book, const QString& path)
{
    // QSaveFile writes to a temporary file and puts it in place of path on commit(); returning
    // before that discards it.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return bookError(BookError::FileUnwritable, {path, out.errorString()});
    // The order matters: a failed write skips the commit, so an incomplete page does not replace
    // the existing file.
    if (out.write(bookHtml(book)) < 0 || !out.commit())
        return bookError(BookError::FileUnwritable, {path, out.errorString()});
    return {};
}

// Chooses the writer by the type number; a number other than 9 or 11 is answered with an error
// naming it, before a file is opened.
Status writeBookFile(const ReportBook& book, const QString& path, int type)
{
    switch (type) {
    case int(BookFileType::Workbook): return writeBookWorkbook(book, path);
    case int(BookFileType::Html): return writeBookHtml(book, path);
    default: return bookError(BookError::BadFileType, {QString::number(type)});
    }
}

} // namespace qv::reports
