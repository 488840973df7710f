// The style-code table is the one place that says which template rows a code copies and how far it
// moves the row counter; the page check's continuations follow it.
#include "mdldrawtable.h"

#include "messageboxport.h"
#include "reportview.h"
#include "twipsscale.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

#include <algorithm>

namespace qv::reports::mdlDrawTable {

namespace {

// Both row numbers are inclusive and count from 1. The advance stands apart from the span because
// the two differ: "010" copies four rows and moves 4, while "112" copies two and moves 0.
struct StyleRows {
    const char* code;
    qint32 first; // style-book rows
    qint32 last;
    qint32 advance; // rows CurrentRow moves on
};

// "112", "120" and "121" have advance 0, so CurrentRow still names the row they were copied to,
// and another append at CurrentRow would overwrite it. The codes share template rows: "010" covers
// the rows of "101" to "103" and "110", so a change to style rows 3 to 6 shows in all of them.
constexpr StyleRows kStyleRows[] = {
    {"000", 1, 1, 1},  {"010", 3, 6, 4},   {"020", 11, 12, 2}, {"100", 2, 2, 1},  {"101", 3, 3, 1},
    {"102", 4, 4, 1},  {"103", 5, 5, 1},   {"110", 6, 6, 1},   {"111", 10, 10, 1}, {"112", 11, 12, 0},
    {"120", 7, 7, 0},  {"121", 8, 8, 0},   {"999", 9, 9, 1},
};

// The match is exact. The pointer leads into the constant table, so nobody frees it; nullptr means
// that the code has no template.
const StyleRows* styleRowsOf(const QString& code)
{
    for (const StyleRows& s : kStyleRows) {
        if (code == QLatin1String(s.code))
            return &s;
    }
    return nullptr;
}

void reportFailure(const ErrorInfo& error)
{
    // Override cursors stack and each restore removes one, so the loop runs until none is left; a
    // single call could leave a busy pointer over the message box.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    ui::MessageBoxRequest box;
    box.title = error.source;
    box.text = error.description;
    box.buttons = ui::MessageButtons::Ok;
    ui::messageBoxPort()->show(box);
}

// Set while a page break writes its heading and repeated rows.
bool s_writingBreak = false;

} // namespace

void AppendStyledRow(ReportState& state, const QString& code, ReportBook& work, ReportBook& style, qint32 row,
                     qint32& lastCol)
{
    if (const StyleRows* s = styleRowsOf(code)) {
        // The destination gets as many rows as the template has, because CopyRange refuses ranges
        // of different size. "010" at row 20 fills rows 20 to 23 from style rows 3 to 6, and
        // CurrentRow moves from 20 to 24.
        CopyBookRange(work, style, row, 1, row + (s->last - s->first), lastCol, style.BookHandle(), s->first, 1,
                      s->last, lastCol);
        // The step is counted from CurrentRow, not from row. It is also taken when the copy
        // failed, since CopyBookRange reports its failure and returns nothing.
        state.CurrentRow += s->advance;
    }
    // This runs after the advance, and for unknown codes too, so the check sees CurrentRow as the
    // caller will find it.
    CheckPageBreak(state, work, style, code, lastCol);
}

void CheckPageBreak(ReportState& state, ReportBook& work, ReportBook& style, const QString& code, qint32& lastCol)
{
    // The sum includes CurrentRow itself, and a sum equal to PageHeight still fits. The flag
    // matters because the appends below come back here through AppendStyledRow; without it they
    // could start a break inside a break.
    if (SumRowHeights(state.PageFirstRow, state.CurrentRow, work) <= state.PageHeight || s_writingBreak)
        return;
    // A refused break leaves PageFirstRow and PageBreaks untouched, so the next append measures
    // from the same first row again.
    if (Status s = work.AddPageBreak(state.CurrentRow); !s) {
        reportFailure(s.error());
        return;
    }
    state.PageFirstRow = state.CurrentRow;
    state.PageBreaks.append(state.CurrentRow);

    s_writingBreak = true;
    // CurrentRow is read anew for each call, so the rows stack up. With "120", report type 1 and a
    // break at row 40, the heading goes to 40, "100" to "103" to 41 to 44, "110" to 45 and the
    // detail format to 46, where CurrentRow stays.
    const auto append = [&](const char* c) {
        AppendStyledRow(state, QString::fromLatin1(c), work, style, state.CurrentRow, lastCol);
    };
    append("000");
    // Detail codes do not advance, so the format copied just before the check lies on the break
    // row and the heading has replaced it. That is why the same code is appended once more at the
    // end of this branch.
    if (code == u"120" || code == u"121") {
        if (!state.LastRecordWritten) {
            if (state.ReportType >= 1 && state.ReportType <= 4) {
                for (const char* c : {"100", "101", "102", "103"})
                    append(c);
            } else {
                append("999");
            }
            append("110");
            AppendStyledRow(state, code, work, style, state.CurrentRow, lastCol);
        }
    } else if (code == u"100" || code == u"103") {
        append("999");
    } else if (code == u"101" || code == u"102") {
        append("999");
        append("103");
    } else if (code == u"110") {
        append("999");
        append("110");
    }
    // Codes without a branch above, such as "010" or "111", get the heading alone. The flag must
    // drop on every way out from here on, or no later page would break.
    s_writingBreak = false;
}

// Cells come from the book named by sourceHandle and sizes from source, so both must mean the same
// book. The first failure ends the work, and what was copied before it stays.
void CopyBookRange(ReportBook& dest, const ReportBook& source, qint32 row1, qint32 col1, qint32 row2, qint32 col2,
                   qint32 sourceHandle, qint32 srcRow1, qint32 srcCol1, qint32 srcRow2, qint32 srcCol2)
{
    if (Status s = dest.CopyRange(row1, col1, row2, col2, sourceHandle, srcRow1, srcCol1, srcRow2, srcCol2); !s) {
        reportFailure(s.error());
        return;
    }
    // Widths belong to the whole column, so each appended template sets them again for all rows of
    // the sheet; setColumnWidth returns early when a column already has that width of its own.
    for (qint32 i = 0; i <= col2 - col1; ++i) {
        if (Status s = dest.setColumnWidth(col1 + i, source.ColumnWidth(srcCol1 + i)); !s) {
            reportFailure(s.error());
            return;
        }
    }
    for (qint32 i = 0; i <= row2 - row1; ++i) {
        if (Status s = dest.setRowHeight(row1 + i, source.RowHeight(srcRow1 + i)); !s) {
            reportFailure(s.error());
            return;
        }
    }
}

qint64 SumRowHeights(qint32 first, qint32 last, const ReportBook& book)
{
    qint64 total = 0;
    for (qint32 r = first; r <= last; ++r)
        total += book.RowHeight(r);
    return total;
}

// Only the text of the first cell counts, and the height is returned, not set. Widths adding up to
// 4600 give 20 characters a line; 60 characters make 3 lines and 3 x 180 + 100 = 640.
qint32 FitRowHeight(const ReportBook& book, qint32 row, qint32 firstCol, qint32 lastCol, double)
{
    qint64 width = 0;
    for (qint32 c = firstCol; c <= lastCol; ++c)
        width += book.ColumnWidth(c);
    // A span narrower than one character still holds one character a line.
    const qint64 perLine = std::max<qint64>(1, width / 230);
    const qint64 lines = book.CellText(row, firstCol).size() / perLine;
    const qint64 h = lines * 180 + 100;
    const qint32 current = book.RowHeight(row);
    return h > current ? qint32(std::min<qint64>(h, kMaxRowHeight)) : current;
}

qint32 GetMaxValue(const QList<qint32>& values)
{
    qint32 max = 0;
    // Comparing i + 1 with the size lets an empty list or a single value skip the loop and give 0.
    for (qsizetype i = 0; i + 1 < values.size(); ++i) {
        if (values[i] >= max)
            max = values[i];
    }
    return max;
}

QRect displayBookPlacement(QSize innerTwips, qint32 pageWidth, qint32 pageHeight, qint32 zoom, int twipsPerPixelX,
                           int twipsPerPixelY)
{
    // Whole pixels of the page at the zoom, in integers so that 950 x 125 % is 1187 and not a
    // rounding step below.
    qint64 w = qint64(pageWidth) * zoom / 100;
    qint64 h = qint64(pageHeight) * zoom / 100;
    if (zoom % 100 != 0) {
        w += 10;
        h += 10;
    }
    qint64 width = w * twipsPerPixelX;
    qint64 height = h * twipsPerPixelY;
    qint64 left = 45;
    qint64 top = 480;
    // Each axis is decided by itself. With 15 twips a pixel, a page of 950 pixels at 125 % becomes
    // 1187 + 10 = 1197 pixels or 17955 twips: an inner width of 20000 centres it at 1022, while
    // 15000 puts it at 45 with a width of 14910.
    if (innerTwips.width() - 90 > width)
        left = (innerTwips.width() - width) / 2;
    else
        width = innerTwips.width() - 90;
    if (innerTwips.height() - 800 > height)
        top = (innerTwips.height() - height) / 2;
    else
        height = innerTwips.height() - 800;
    // A window smaller than the 90 or 800 twips taken off would give a negative size; it becomes
    // 0.
    return QRect(int(left), int(top), int(std::max<qint64>(0, width)), int(std::max<qint64>(0, height)));
}

Status FitDisplayBook(QWidget& window, ReportView& display, const ReportBook& work, qint32& pageWidth,
                      qint32& pageHeight, qint32& zoom)
{
    // At 100 percent no rounding takes place, so the widths arrive unchanged. A failure returns
    // before the display has been moved.
    if (Status s = ScaleColumnWidths(display.book(), work, 100); !s)
        return s;
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(&window);
    const QSize inner = window.contentsRect().size();
    const QSize innerTwips(inner.width() * scale.twipsPerPixelX(), inner.height() * scale.twipsPerPixelY());
    const QRect twips =
        displayBookPlacement(innerTwips, pageWidth, pageHeight, zoom, scale.twipsPerPixelX(), scale.twipsPerPixelY());
    // The placement is worked out in twips and Qt wants pixels; the divisions drop any part of a
    // pixel.
    display.setGeometry(twips.x() / scale.twipsPerPixelX(), twips.y() / scale.twipsPerPixelY(),
                        twips.width() / scale.twipsPerPixelX(), twips.height() / scale.twipsPerPixelY());
    return {};
}

Status ScaleColumnWidths(ReportBook& dest, const ReportBook& source, qint32 percent)
{
    for (qint32 c = 1; c <= source.ColumnCount(); ++c) {
        const qint64 v = qint64(percent) * source.ColumnWidth(c);
        qint64 q = v / 100;
        const qint64 rest = v % 100;
        // Half cases go to the even number: at 50 percent a width of 2049 gives 1024.5 and stays
        // 1024, while 2051 gives 1025.5 and becomes 1026.
        if (rest > 50 || (rest == 50 && (q & 1)))
            ++q;
        // The clamp reaches one step past the valid range on both sides, so the value fits qint32
        // and setColumnWidth still refuses it, where a bare cast could wrap into a valid width.
        if (Status s = dest.setColumnWidth(c, qint32(std::clamp<qint64>(q, -1, kMaxColumnWidth + 1))); !s)
            return s;
    }
    return {};
}

qint32 FilterKeyAscii(const QString& allowed, qint32 keyCode, bool allowBackspace, const std::function<void()>& beep)
{
    // Both sides are compared in upper case, but an accepted key is returned as it came, so a
    // small letter stays small.
    QString list = allowed.toUpper();
    if (allowBackspace)
        list += QChar(8);
    // The range test comes before the narrowing to 16 bits; otherwise 0x10031 would be cut to 0x31
    // and pass as the digit 1.
    if (keyCode >= 0 && keyCode <= 0xFFFF && list.contains(QChar(char16_t(keyCode)).toUpper()))
        return keyCode;
    if (beep)
        beep();
    else
        QApplication::beep();
    return 0;
}

namespace {

QString fileName(const QString& path)
{
    QString p = path;
    // Trailing separators go first, so "a/b/" gives "b" and not an empty name. The last character
    // is kept even if it is a separator.
    while (p.size() > 1 && (p.endsWith(u'/') || p.endsWith(u'\\')))
        p.chop(1);
    // Without a separator both searches give -1, so cut + 1 is 0 and the whole text is the name.
    const qsizetype cut = std::max(p.lastIndexOf(u'/'), p.lastIndexOf(u'\\'));
    return p.mid(cut + 1);
}

} // namespace

QString GetFileTitle(const QString& path)
{
    const QString name = fileName(path);
    return name == u"/" || name == u"\\" ? QString() : name;
}

QString GetFileExtension(const QString& path)
{
    // The search runs on the name alone, so a dot in a folder does not count: "v1.2/readme" has no
    // extension. "a.tar.gz" gives "gz", and ".profile" gives "profile".
    const QString name = GetFileTitle(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

} // namespace qv::reports::mdlDrawTable
