// The workbook is written by libxlsxwriter into a private temporary folder first (the library only
// writes to a path), then copied over the destination through QSaveFile, so the destination is replaced
// only by a complete file. Formats are made once per distinct style: cells of one look share one style.
#include "bookfilewriter.h"

#include "bookerrors.h"
#include "reportbook.h"

#include <xlsxwriter.h>

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QTemporaryDir>

#include <deque>
#include <map>
#include <set>
#include <vector>

namespace qv::reports {

namespace {

// Writes a report book as an xlsx file and turns any failure into a FileUnwritable error for the
// destination path. writeBookWorkbook opens a workbook in a temporary folder, then calls
// writeSheet sheet by sheet until one fails. The sheets share one FormatCache, so a look used on
// several of them becomes one workbook format, and one set of used names, which sheetName needs to
// keep them unique. The workbook is closed whatever happened, and the destination is touched only
// after a close without error.
Status unwritable(const QString& path, const QString& why)
{
    return bookError(BookError::FileUnwritable, {path, why});
}

uint8_t borderStyle(LineStyle style)
{
    // A value outside the list is written as no border.
    switch (style) {
    case LineStyle::Thin: return LXW_BORDER_THIN;
    case LineStyle::Medium: return LXW_BORDER_MEDIUM;
    case LineStyle::Dashed: return LXW_BORDER_DASHED;
    case LineStyle::Dotted: return LXW_BORDER_DOTTED;
    case LineStyle::Thick: return LXW_BORDER_THICK;
    case LineStyle::Double: return LXW_BORDER_DOUBLE;
    default: return LXW_BORDER_NONE;
    }
}

lxw_color_t rgb(quint32 ole)
{
    // The library expects 0xRRGGBB while styles hold 0x00BBGGRR, so red, 0x0000FF in a style, has
    // to arrive as 0xFF0000.
    return lxw_color_t(oleToRgb(ole));
}

// Hands out one workbook format per pair of style and number format. Styles are compared by
// address, not by content: two equal styles held separately merely give two formats. The addresses
// must stay valid and their styles unchanged while the cache is in use, which the const book
// ensures during one export. The workbook owns the formats, so none may be used after it is
// closed.
class FormatCache {
public:
    explicit FormatCache(lxw_workbook* wb) : m_wb(wb) {}

    lxw_format* format(const BookCell* cell)
    {
        // Null tells the library to write the cell without a format.
        if (!cell || (!cell->style && cell->numberFormat.isEmpty()))
            return nullptr;
        // A number without a style has a null address in its key, and its format is built from the
        // default style.
        const Key key{cell->style.get(), cell->numberFormat};
        if (auto it = m_formats.find(key); it != m_formats.end())
            return it->second;
        lxw_format* f = make(cell->style ? *cell->style : defaultBookStyle());
        if (!cell->numberFormat.isEmpty()) {
            m_names.push_back(cell->numberFormat.toUtf8());
            format_set_num_format(f, m_names.back().constData());
        }
        m_formats.emplace(key, f);
        return f;
    }

private:
    using Key = std::pair<const BookStyle*, QString>;

    // Builds a new format at each call; format() is what prevents duplicates. Font name and size
    // are set even for the default style, because the library starts from another font. Most other
    // properties are set only where they differ from the library's own default, so black text,
    // general and bottom alignment and absent borders are left out.
    lxw_format* make(const BookStyle& s)
    {
        lxw_format* f = workbook_add_format(m_wb);
        m_names.push_back(s.fontName.toUtf8());
        format_set_font_name(f, m_names.back().constData());
        format_set_font_size(f, s.fontSize);
        if (s.bold)
            format_set_bold(f);
        if (s.italic)
            format_set_italic(f);
        if (s.underline)
            format_set_underline(f, LXW_UNDERLINE_SINGLE);
        if (s.fontColor != 0)
            format_set_font_color(f, rgb(s.fontColor));
        if (s.fillPattern == 1) {
            // The library writes a solid fill's colour from the background colour.
            format_set_pattern(f, LXW_PATTERN_SOLID);
            // For fill 1 0x00FFFF 0xFFFFFF the cell becomes yellow, from fillForeground;
            // fillBackground plays no part in a solid fill.
            format_set_bg_color(f, rgb(s.fillForeground));
        } else if (s.fillPattern > 1) {
            // Patterns 2 to 18 are passed on by number, so the numbering in BookStyle must agree
            // with the library's.
            format_set_pattern(f, uint8_t(s.fillPattern));
            format_set_fg_color(f, rgb(s.fillForeground));
            format_set_bg_color(f, rgb(s.fillBackground));
        }
        switch (s.hAlign) {
        case HAlign::Left: format_set_align(f, LXW_ALIGN_LEFT); break;
        case HAlign::Center: format_set_align(f, LXW_ALIGN_CENTER); break;
        case HAlign::Right: format_set_align(f, LXW_ALIGN_RIGHT); break;
        default: break;
        }
        switch (s.vAlign) {
        case VAlign::Top: format_set_align(f, LXW_ALIGN_VERTICAL_TOP); break;
        case VAlign::Center: format_set_align(f, LXW_ALIGN_VERTICAL_CENTER); break;
        default: break;
        }
        if (s.wrap)
            format_set_text_wrap(f);
        const BookBorder& l = s.border(Side::Left);
        const BookBorder& t = s.border(Side::Top);
        const BookBorder& r = s.border(Side::Right);
        const BookBorder& b = s.border(Side::Bottom);
        if (l.style != LineStyle::None) {
            format_set_left(f, borderStyle(l.style));
            format_set_left_color(f, rgb(l.color));
        }
        if (t.style != LineStyle::None) {
            format_set_top(f, borderStyle(t.style));
            format_set_top_color(f, rgb(t.color));
        }
        if (r.style != LineStyle::None) {
            format_set_right(f, borderStyle(r.style));
            format_set_right_color(f, rgb(r.color));
        }
        if (b.style != LineStyle::None) {
            format_set_bottom(f, borderStyle(b.style));
            format_set_bottom_color(f, rgb(b.color));
        }
        return f;
    }

    lxw_workbook* m_wb;
    std::map<Key, lxw_format*> m_formats;
    std::deque<QByteArray> m_names; // the library keeps the pointers until the workbook is closed
};

// A sheet name the file format accepts: at most 31 characters, none of []:*?/\, unique in the book.
QString sheetName(const QString& wanted, int number, std::set<QString>& used)
{
    QString name = wanted;
    for (QChar& c : name) {
        if (QStringLiteral("[]:*?/\\").contains(c))
            c = u'_';
    }
    // Trimmed after the cut, so a blank that ends up as the last of the 31 characters goes too.
    name = name.left(31).trimmed();
    // Names are compared in lower case, since Sales and SALES count as the same sheet name in a
    // workbook.
    if (name.isEmpty() || name.startsWith(u'\'') || used.count(name.toLower()))
        name = QStringLiteral("Sheet%1").arg(number);
    // The substitute can be taken as well. If sheets 1 and 2 are both called Sheet2, the second
    // falls back to Sheet2, finds it used and becomes Sheet2_.
    while (used.count(name.toLower()))
        name += u'_';
    used.insert(name.toLower());
    return name;
}

// Writes one sheet and returns the first library error it checks for. Rows and columns count from
// 1 in the sheet and from 0 in the library, hence the - 1 in the calls.
lxw_error writeSheet(lxw_workbook* wb, FormatCache& formats, const BookSheet& sheet, const QString& name)
{
    const QByteArray utf8Name = name.toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(wb, utf8Name.constData());
    // The library answers a failure here with null and no code, so this one code stands for
    // whatever the reason was.
    if (!ws)
        return LXW_ERROR_SHEETNAME_ALREADY_USED;

    // Twenty twips are one point: the standard 255 is 12.75 points.
    if (sheet.defaultRowHeight() != kDefaultRowHeight)
        worksheet_set_default_row(ws, sheet.defaultRowHeight() / 20.0, LXW_FALSE);
    for (qint32 c = 1; c <= sheet.columnCount(); ++c) {
        // A changed default width is written column by column up to the last column of the sheet.
        // Widths are in characters here: 2304 / 256 is 9.
        if (sheet.hasOwnColumnWidth(c) || sheet.defaultColumnWidth() != kDefaultColumnWidth)
            worksheet_set_column(ws, lxw_col_t(c - 1), lxw_col_t(c - 1), sheet.columnWidth(c) / 256.0, nullptr);
    }
    for (qint32 r = 1; r <= sheet.rowCount(); ++r) {
        if (sheet.hasOwnRowHeight(r))
            worksheet_set_row(ws, lxw_row_t(r - 1), sheet.rowHeight(r) / 20.0, nullptr);
    }

    // Merged ranges first: the library fills a merge with its first cell's text and format.
    const CellRange all{1, 1, std::max(1, sheet.rowCount()), std::max(1, sheet.columnCount())};
    const std::vector<CellRange> merges = sheet.mergesIntersecting(all);
    for (const CellRange& m : merges) {
        const BookCell* first = sheet.cellAt(m.row1, m.col1);
        const QByteArray text = first ? first->text.toUtf8() : QByteArray();
        const lxw_error e = worksheet_merge_range(ws, lxw_row_t(m.row1 - 1), lxw_col_t(m.col1 - 1), lxw_row_t(m.row2 - 1),
                                                  lxw_col_t(m.col2 - 1), text.constData(), formats.format(first));
        if (e != LXW_NO_ERROR)
            return e;
        // The library merges over a text; a number takes the first cell's place afterwards.
        if (first && first->number) {
            if (const lxw_error n = worksheet_write_number(ws, lxw_row_t(m.row1 - 1), lxw_col_t(m.col1 - 1),
                                                           *first->number, formats.format(first));
                n != LXW_NO_ERROR)
                return n;
        }
    }
    for (qint32 r = 1; r <= sheet.rowCount(); ++r) {
        // Rows differ in length, so each one is walked only to its own last cell.
        const qint32 last = sheet.lastCellColumn(r);
        for (qint32 c = 1; c <= last; ++c) {
            const BookCell* cell = sheet.cellAt(r, c);
            if (!cell || cell->isBlank())
                continue;
            if (const auto m = sheet.mergeAt(r, c)) {
                // Inner cells of a merge keep their own borders; the first cell was written above.
                if (m->row1 == r && m->col1 == c)
                    continue;
                // Only the format is written: a text or value kept under a merge does not reach
                // the workbook. This has to come after the merge, which gives its cells the first
                // cell's format.
                worksheet_write_blank(ws, lxw_row_t(r - 1), lxw_col_t(c - 1), formats.format(cell));
                continue;
            }
            lxw_error e = LXW_NO_ERROR;
            // The value goes before the text, which is left out: the workbook shows the number
            // through its number format.
            if (cell->number) {
                e = worksheet_write_number(ws, lxw_row_t(r - 1), lxw_col_t(c - 1), *cell->number, formats.format(cell));
            } else if (cell->text.isEmpty()) {
                // A cell with a style but no text still carries its fill and borders.
                e = worksheet_write_blank(ws, lxw_row_t(r - 1), lxw_col_t(c - 1), formats.format(cell));
            } else {
                const QByteArray text = cell->text.toUtf8();
                e = worksheet_write_string(ws, lxw_row_t(r - 1), lxw_col_t(c - 1), text.constData(), formats.format(cell));
            }
            if (e != LXW_NO_ERROR)
                return e;
        }
    }

    // A break at row 1 starts no new page; the file format keeps at most 1,023 breaks.
    std::vector<lxw_row_t> breaks;
    // The set is sorted, so when there are too many breaks the topmost ones are kept. A page that
    // begins at row 21 is passed as 20, the number of rows above the break.
    for (qint32 row : sheet.pageBreaks()) {
        if (row > 1 && breaks.size() < LXW_BREAKS_MAX)
            breaks.push_back(lxw_row_t(row - 1));
    }
    if (!breaks.empty()) {
        // The library reads the list up to a 0. A break at row 1 would become such a 0 and cut the
        // list short, which is a further reason to leave it out.
        breaks.push_back(0);
        worksheet_set_h_pagebreaks(ws, breaks.data());
    }

    const BookPageSetup& setup = sheet.pageSetup();
    worksheet_set_paper(ws, uint8_t(setup.PaperSize));
    if (setup.orientation == Orientation::Landscape)
        worksheet_set_landscape(ws);
    else
        worksheet_set_portrait(ws);
    // The library takes left, right, top, bottom, in inches: 720 twips are 0.5.
    worksheet_set_margins(ws, setup.marginLeft / 1440.0, setup.marginRight / 1440.0, setup.marginTop / 1440.0,
                          setup.marginBottom / 1440.0);
    if (!setup.Header.isEmpty()) {
        const QByteArray header = setup.Header.toUtf8();
        // A header the library refuses, such as one of more than 255 characters, fails the whole
        // export; the footer is treated alike.
        if (const lxw_error e = worksheet_set_header(ws, header.constData()); e != LXW_NO_ERROR)
            return e;
    }
    if (!setup.Footer.isEmpty()) {
        const QByteArray footer = setup.Footer.toUtf8();
        if (const lxw_error e = worksheet_set_footer(ws, footer.constData()); e != LXW_NO_ERROR)
            return e;
    }
    // Clamped before the cast, since a negative zoom would turn into a large unsigned number.
    worksheet_set_zoom(ws, uint16_t(std::clamp(sheet.zoom(), 10, 400)));
    return LXW_NO_ERROR;
}

} // namespace

Status writeBookWorkbook(const ReportBook& book, const QString& path)
{
    // The folder and what is in it are removed when this goes out of scope, on every return below.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return unwritable(path, scratch.errorString());
    const QString temp = scratch.filePath(QStringLiteral("book.xlsx"));
    const QByteArray tempName = QFile::encodeName(temp);
    lxw_workbook_options options{};
    // The whole sheet has to stay in memory, because writeSheet writes all merges first and then
    // returns to the upper rows. In the constant memory mode a row is flushed as soon as a later
    // one is begun.
    options.constant_memory = LXW_FALSE;
    const QByteArray tmpdir = QFile::encodeName(scratch.path());
    // The options hold a bare pointer, so the bytes are kept in a variable that outlives the
    // workbook.
    options.tmpdir = const_cast<char*>(tmpdir.constData());
    lxw_workbook* wb = workbook_new_opt(tempName.constData(), &options);
    if (!wb)
        return unwritable(path, QStringLiteral("workbook"));
    FormatCache formats(wb);
    std::set<QString> used;
    lxw_error error = LXW_NO_ERROR;
    for (int n = 1; n <= book.SheetCount() && error == LXW_NO_ERROR; ++n)
        error = writeSheet(wb, formats, book.sheetAt(n), sheetName(book.sheetAt(n).name(), n, used));
    // Closing is what writes the file, and it also frees the workbook and its formats, so it runs
    // after a failed sheet too. The sheet's error is then the one reported.
    const lxw_error closed = workbook_close(wb);
    if (error == LXW_NO_ERROR)
        error = closed;
    if (error != LXW_NO_ERROR)
        return unwritable(path, QString::fromUtf8(lxw_strerror(error)));

    QFile built(temp);
    if (!built.open(QIODevice::ReadOnly))
        return unwritable(path, built.errorString());
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return unwritable(path, out.errorString());
    // Until commit() succeeds an existing file at path stays as it was; leaving the function
    // earlier discards the new content.
    if (out.write(built.readAll()) < 0 || !out.commit())
        return unwritable(path, out.errorString());
    return {};
}

} // namespace qv::reports
