// Three passes over the range, as a spreadsheet draws: fills, then texts, then borders, so a
// neighbour's fill never covers a border or a text that overflows into an empty neighbour. A text
// with no room left is drawn smaller (down to half) rather than cut.
#include "bookpainter.h"

#include "fontmap.h"
#include "olecolor.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>

#include <cmath>
#include <vector>

namespace qv::reports {

namespace {

// The pattern number indexes the table directly, so the table needs an entry for each number up to
// kMaxFillPattern. Numbers 13 to 17 reuse the Qt styles of 5 to 9. A number outside the range
// gives NoBrush, which paints nothing.
Qt::BrushStyle patternBrush(int pattern)
{
    static constexpr Qt::BrushStyle kStyles[] = {
        Qt::NoBrush,        Qt::SolidPattern,  Qt::Dense4Pattern, Qt::Dense2Pattern,    Qt::Dense6Pattern,
        Qt::HorPattern,     Qt::VerPattern,    Qt::BDiagPattern,  Qt::FDiagPattern,     Qt::CrossPattern,
        Qt::DiagCrossPattern, Qt::Dense5Pattern, Qt::Dense3Pattern, Qt::HorPattern,     Qt::VerPattern,
        Qt::BDiagPattern,   Qt::FDiagPattern,  Qt::CrossPattern,  Qt::Dense7Pattern};
    return pattern >= 0 && pattern <= kMaxFillPattern ? kStyles[pattern] : Qt::NoBrush;
}

// Pattern 0 or less leaves whatever is already under the cell, and pattern 1 is a plain fill in
// the foreground colour alone.
void fillCell(QPainter& p, const QRectF& rect, const BookStyle& s)
{
    if (s.fillPattern <= 0)
        return;
    if (s.fillPattern == 1) {
        p.fillRect(rect, ui::oleToColor(s.fillForeground));
        return;
    }
    // A Qt pattern brush paints only its dots or lines and leaves the gaps transparent, so the
    // background colour has to go down first.
    p.fillRect(rect, ui::oleToColor(s.fillBackground));
    p.fillRect(rect, QBrush(ui::oleToColor(s.fillForeground), patternBrush(s.fillPattern)));
}

// Alignments without a case of their own fall back to left and bottom. Without TextWordWrap Qt
// still starts a new line at each newline in the text.
int textFlags(const BookStyle& s)
{
    int flags = 0;
    switch (s.hAlign) {
    case HAlign::Center: flags |= Qt::AlignHCenter; break;
    case HAlign::Right: flags |= Qt::AlignRight; break;
    default: flags |= Qt::AlignLeft; break;
    }
    switch (s.vAlign) {
    case VAlign::Top: flags |= Qt::AlignTop; break;
    case VAlign::Center: flags |= Qt::AlignVCenter; break;
    default: flags |= Qt::AlignBottom; break;
    }
    if (s.wrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

// Draws one border line from a to b; px is one device pixel in twips.
void drawBorder(QPainter& p, QPointF a, QPointF b, const BookBorder& border, double px, bool vertical)
{
    if (border.style == LineStyle::None)
        return;
    QPen pen(ui::oleToColor(border.color));
    // A cosmetic pen keeps its width in device pixels whatever the painter's scale. Without it, a
    // width of 1 would mean one twip and shrink with the zoom.
    pen.setCosmetic(true);
    // The square cap carries a line half its width past its end, so that two edges meeting at a
    // corner leave no notch.
    pen.setCapStyle(Qt::SquareCap);
    switch (border.style) {
    case LineStyle::Medium: pen.setWidthF(2); break;
    case LineStyle::Thick: pen.setWidthF(3); break;
    case LineStyle::Dashed: pen.setStyle(Qt::DashLine); break;
    case LineStyle::Dotted: pen.setStyle(Qt::DotLine); break;
    default: pen.setWidthF(1); break;
    }
    p.setPen(pen);
    if (border.style == LineStyle::Double) {
        // The two strokes lie one device pixel to either side of the edge, across its direction.
        // At 1/15 pixel per twip px is 15, so a vertical double line at x = 300 is drawn at 285
        // and 315.
        const QPointF d = vertical ? QPointF(px, 0) : QPointF(0, px);
        p.drawLine(a - d, b - d);
        p.drawLine(a + d, b + d);
        return;
    }
    p.drawLine(a, b);
}

} // namespace

// 20 twips make a point, so a 10 point style gets pixel size 200; under a scale of 1/15 that is
// about 13.3 device pixels, which is 10 points at 96 dpi. The size is kept at 1 or more because Qt
// rejects a pixel size of 0.
QFont BookPainter::cellFont(const BookStyle& style)
{
    QFont f = ui::mapFont(style.fontName, style.fontSize, style.bold, style.italic);
    f.setPixelSize(std::max(1, int(std::lround(style.fontSize * 20))));
    f.setUnderline(style.underline);
    return f;
}

// The width is fitted first and the height after it, starting from the size the width left. A text
// that needs less than half size keeps half size and may still exceed the cell.
QFont BookPainter::fittedFont(const BookStyle& style, const QString& text, double widthTwips, double heightTwips)
{
    QFont font = cellFont(style);
    const QFontMetricsF fm(font);
    double widest = 0;
    if (style.wrap || text.contains(u'\n')) {
        for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            widest = std::max(widest, fm.horizontalAdvance(word));
    } else {
        widest = fm.horizontalAdvance(text);
    }
    // For a cell 1530 twips wide the room is 1470. A text 1960 wide gives the factor 0.75, so size
    // 200 becomes 150. If padding uses up the whole width, room is 0 or negative and the factor
    // stops at 0.5.
    const double room = widthTwips - 2 * kPadX;
    if (widest > room && widest > 0) {
        const double factor = std::max(0.5, room / widest);
        font.setPixelSize(std::max(1, int(std::floor(font.pixelSize() * factor))));
    }
    // Wrapped lines that run below the cell are made smaller too, down to half the style's size.
    const double tall = heightTwips - 2 * kPadY;
    if (style.wrap && heightTwips > 0 && tall > 0 && room > 0) {
        // The lower limit is taken from the style's full size, not from the size already reduced
        // for the width, so the two reductions together don't pass below half.
        const int least = std::max(1, cellFont(style).pixelSize() / 2);
        // Size 200 steps through 180, 162 and 145 towards 100. Each step rounds down, so the size
        // drops every time and the loop ends at the limit even when the text is still too tall.
        // The height of 1e9 lets the text wrap over as many lines as it needs.
        while (font.pixelSize() > least
               && QFontMetricsF(font).boundingRect(QRectF(0, 0, room, 1e9), Qt::TextWordWrap, text).height() > tall)
            font.setPixelSize(std::max(least, int(std::floor(font.pixelSize() * 0.9))));
    }
    return font;
}

// Measures at the style's full size, without the shrinking of fittedFont. Unwrapped text counts
// one line more than its newlines, so an empty text still has the height of one line. Rounding up
// keeps a fraction of a twip from being lost.
qint64 BookPainter::textHeightTwips(const BookStyle& style, const QString& text, qint64 widthTwips)
{
    const QFontMetricsF fm(cellFont(style));
    double h = 0;
    if (style.wrap) {
        const double w = std::max<double>(1, double(widthTwips) - 2 * kPadX);
        h = fm.boundingRect(QRectF(0, 0, w, 1e9), Qt::TextWordWrap, text).height();
    } else {
        h = fm.lineSpacing() * double(text.count(u'\n') + 1);
    }
    return qint64(std::ceil(h)) + 2 * kPadY;
}

// At most one of the two loops runs. Columns to the left of the range give a negative offset: with
// col1 = 3, column 1 lies at minus the widths of columns 1 and 2. paint needs this for merges that
// begin before the range.
double BookPainter::columnOffset(const CellRange& range, qint32 col) const
{
    double x = 0;
    for (qint32 c = range.col1; c < col; ++c)
        x += double(columnWidthTwips(m_sheet.columnWidth(c)));
    for (qint32 c = col; c < range.col1; ++c)
        x -= double(columnWidthTwips(m_sheet.columnWidth(c)));
    return x;
}

// Works as columnOffset does, but row heights are already in twips and need no conversion.
double BookPainter::rowOffset(const CellRange& range, qint32 row) const
{
    double y = 0;
    for (qint32 r = range.row1; r < row; ++r)
        y += m_sheet.rowHeight(r);
    for (qint32 r = row; r < range.row1; ++r)
        y -= m_sheet.rowHeight(r);
    return y;
}

// Both ends of a range are included, so its far edge is the offset of the column and row just
// after it.
QSizeF BookPainter::rangeSize(const CellRange& range) const
{
    return {columnOffset(range, range.col2 + 1), rowOffset(range, range.row2 + 1)};
}

// The result isn't clipped to the range: a merge that starts above or left of it gives negative
// coordinates.
QRectF BookPainter::cellRect(const CellRange& range, qint32 row, qint32 col) const
{
    CellRange r{row, col, row, col};
    if (const auto m = m_sheet.mergeAt(row, col))
        r = *m;
    const double x1 = columnOffset(range, r.col1);
    const double y1 = rowOffset(range, r.row1);
    return QRectF(QPointF(x1, y1), QPointF(columnOffset(range, r.col2 + 1), rowOffset(range, r.row2 + 1)));
}

void BookPainter::paint(QPainter& p, const CellRange& range, QPointF origin, double pixelsPerTwip) const
{
    if (!range.isValid() || pixelsPerTwip <= 0)
        return;
    // Edges of the columns and rows of range, in twips from its top left corner.
    std::vector<double> xs{0};
    // xs ends up with one entry more than there are columns, so that column c has its left edge at
    // index c - col1 and its right edge at the next one. ys works the same way for rows.
    for (qint32 c = range.col1; c <= range.col2; ++c)
        xs.push_back(xs.back() + double(columnWidthTwips(m_sheet.columnWidth(c))));
    std::vector<double> ys{0};
    for (qint32 r = range.row1; r <= range.row2; ++r)
        ys.push_back(ys.back() + m_sheet.rowHeight(r));
    // Works only for cells inside the range, since the edge lists hold nothing beyond it.
    auto cellBox = [&](qint32 r, qint32 c) {
        return QRectF(QPointF(xs[std::size_t(c - range.col1)], ys[std::size_t(r - range.row1)]),
                      QPointF(xs[std::size_t(c - range.col1 + 1)], ys[std::size_t(r - range.row1 + 1)]));
    };
    const std::vector<CellRange> merges = m_sheet.mergesIntersecting(range);
    // The pointer refers into merges, which stays unchanged for the whole call.
    auto mergeOf = [&](qint32 r, qint32 c) -> const CellRange* {
        for (const CellRange& m : merges) {
            if (m.contains(r, c))
                return &m;
        }
        return nullptr;
    };
    // A merge may reach past the range, where xs and ys have no entries, so its corners are summed
    // from the sheet instead.
    auto mergeBox = [&](const CellRange& m) {
        return QRectF(QPointF(columnOffset(range, m.col1), rowOffset(range, m.row1)),
                      QPointF(columnOffset(range, m.col2 + 1), rowOffset(range, m.row2 + 1)));
    };
    // A merge whose first cell lies outside range is drawn from the first cell of range it covers.
    auto isAnchor = [&](const CellRange& m, qint32 r, qint32 c) {
        return r == std::max(m.row1, range.row1) && c == std::max(m.col1, range.col1);
    };

    p.save();
    // The origin is in device pixels, so the shift must come before the scale; after it, the
    // origin would be read as twips.
    p.translate(origin);
    p.scale(pixelsPerTwip, pixelsPerTwip);
    // Cuts off the parts of merges outside the range and keeps any clip the caller has already
    // set.
    p.setClipRect(QRectF(0, 0, xs.back(), ys.back()), Qt::IntersectClip);
    const double px = 1.0 / pixelsPerTwip;

    // Fills.
    for (qint32 r = range.row1; r <= range.row2; ++r) {
        // Columns past the row's last stored cell have no style of their own. A row without cells
        // gives 0, and the loop doesn't run.
        const qint32 last = std::min(range.col2, m_sheet.lastCellColumn(r));
        for (qint32 c = range.col1; c <= last; ++c) {
            const CellRange* m = mergeOf(r, c);
            if (m && !isAnchor(*m, r, c))
                continue;
            // The look of a merge comes from its first cell, even when that cell lies outside the
            // range.
            const BookStyle& s = m ? m_sheet.style(m->row1, m->col1) : m_sheet.style(r, c);
            fillCell(p, m ? mergeBox(*m) : cellBox(r, c), s);
        }
        // A merge anchored in a row past the row's last cell still needs its fill.
        for (const CellRange& m : merges) {
            if (std::max(m.row1, range.row1) == r && std::max(m.col1, range.col1) > last)
                fillCell(p, mergeBox(m), m_sheet.style(m.row1, m.col1));
        }
    }

    // Texts.
    for (qint32 r = range.row1; r <= range.row2; ++r) {
        const qint32 last = std::min(range.col2, m_sheet.lastCellColumn(r));
        for (qint32 c = range.col1; c <= last; ++c) {
            const CellRange* m = mergeOf(r, c);
            // Here the merge's true first cell counts, not the anchor used for fills.
            if (m && (r != m->row1 || c != m->col1))
                continue;
            const BookCell* cell = m_sheet.cellAt(r, c);
            if (!cell || cell->text.isEmpty())
                continue;
            const BookStyle& s = m_sheet.style(r, c);
            QRectF box = m ? mergeBox(*m) : cellBox(r, c);
            const QFont font = cellFont(s);
            // Text that does not wrap runs on into empty neighbours, as a sheet shows it: to the right
            // when it is left-aligned, to the left when right-aligned, both ways when centred.
            const double need = QFontMetricsF(font).horizontalAdvance(cell->text) + 2 * kPadX;
            // Merged and wrapped texts stay within their own box.
            if (!m && !s.wrap) {
                const bool right = s.hAlign != HAlign::Right;
                const bool left = s.hAlign == HAlign::Right || s.hAlign == HAlign::Center;
                // A neighbour that has a style but no text is free; one that belongs to a merge
                // isn't, even when it is empty.
                auto isFree = [&](qint32 col) {
                    const BookCell* n = m_sheet.cellAt(r, col);
                    return (!n || n->text.isEmpty()) && !mergeOf(r, col);
                };
                qint32 next = c + 1;
                qint32 prev = c - 1;
                // Each pass adds at most one column per side, right before left, until the text
                // fits or both sides are blocked. With columns of 960 twips and a need of 2000, a
                // left-aligned text grows to 1920 and then 2880.
                while (box.width() < need) {
                    bool grew = false;
                    if (right && next <= range.col2 && isFree(next)) {
                        box.setRight(xs[std::size_t(next - range.col1 + 1)]);
                        ++next;
                        grew = true;
                    }
                    if (left && box.width() < need && prev >= range.col1 && isFree(prev)) {
                        box.setLeft(xs[std::size_t(prev - range.col1)]);
                        --prev;
                        grew = true;
                    }
                    if (!grew)
                        break;
                }
            }
            // A text that still does not fit is drawn smaller rather than cut.
            p.setFont(fittedFont(s, cell->text, box.width(), box.height()));
            p.setPen(ui::oleToColor(s.fontColor));
            // The padding taken off here is the same that fittedFont subtracts, so the text gets
            // exactly the room it was measured for.
            p.drawText(box.adjusted(kPadX, kPadY, -kPadX, -kPadY), textFlags(s), cell->text);
        }
    }

    // Borders: every cell's own edges, except edges inside a merged range.
    for (qint32 r = range.row1; r <= range.row2; ++r) {
        const qint32 last = std::min(range.col2, m_sheet.lastCellColumn(r));
        for (qint32 c = range.col1; c <= last; ++c) {
            const CellRange* m = mergeOf(r, c);
            const BookStyle& s = m ? m_sheet.style(m->row1, m->col1) : m_sheet.style(r, c);
            // Neighbours share an edge and both draw it, so where their borders differ the cell
            // drawn later ends up on top.
            const QRectF b = cellBox(r, c);
            if (!m || c == m->col1)
                drawBorder(p, b.topLeft(), b.bottomLeft(), s.border(Side::Left), px, true);
            if (!m || c == m->col2)
                drawBorder(p, b.topRight(), b.bottomRight(), s.border(Side::Right), px, true);
            if (!m || r == m->row1)
                drawBorder(p, b.topLeft(), b.topRight(), s.border(Side::Top), px, false);
            if (!m || r == m->row2)
                drawBorder(p, b.bottomLeft(), b.bottomRight(), s.border(Side::Bottom), px, false);
        }
    }
    p.restore();
}

} // namespace qv::reports
