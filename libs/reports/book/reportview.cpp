// The view keeps no copy of the sheet: it repaints from the book whenever the book says it changed,
// and the painter does the layout in twips.
#include "reportview.h"

#include "bookpainter.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

#include <cmath>

namespace qv::reports {

ReportView::ReportView(QWidget* parent) : QAbstractScrollArea(parent), m_book(new ReportBook(this))
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(true);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(pal);
    connect(m_book, &ReportBook::changed, this, [this] {
        updateScrollBars();
        viewport()->update();
    });
    connect(m_book, &ReportBook::showActiveCellRequested, this, [this] { scrollToActiveCell(); });
}

double ReportView::pixelsPerTwip() const
{
    return viewport()->logicalDpiX() / 1440.0 * m_book->Zoom() / 100.0;
}

QSize ReportView::contentSize() const
{
    const BookSheet& sheet = m_book->currentSheet();
    if (sheet.rowCount() < 1 || sheet.columnCount() < 1)
        return {};
    const QSizeF twips = BookPainter(sheet).rangeSize(CellRange{1, 1, sheet.rowCount(), sheet.columnCount()});
    const double k = pixelsPerTwip();
    return {int(std::ceil(twips.width() * k)), int(std::ceil(twips.height() * k))};
}

void ReportView::updateScrollBars()
{
    const QSize content = contentSize();
    // Content that fits the whole widget needs no scroll bars, even while they are still shown.
    const QSize view = content.boundedTo(maximumViewportSize()) == content ? content : viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, content.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
}

void ReportView::scrollToActiveCell()
{
    const BookSheet& sheet = m_book->currentSheet();
    const CellRange all{1, 1, std::max(1, sheet.rowCount()), std::max(1, sheet.columnCount())};
    const QRectF cell = BookPainter(sheet).cellRect(all, m_book->ActiveRow(), m_book->ActiveColumn());
    const double k = pixelsPerTwip();
    const QRect px(int(cell.left() * k), int(cell.top() * k), int(cell.width() * k), int(cell.height() * k));
    const QRect shown(horizontalScrollBar()->value(), verticalScrollBar()->value(), viewport()->width(),
                      viewport()->height());
    if (px.left() < shown.left() || px.right() > shown.right())
        horizontalScrollBar()->setValue(px.left());
    if (px.top() < shown.top() || px.bottom() > shown.bottom())
        verticalScrollBar()->setValue(px.top());
}

void ReportView::paintEvent(QPaintEvent* event)
{
    const BookSheet& sheet = m_book->currentSheet();
    if (sheet.rowCount() < 1 || sheet.columnCount() < 1)
        return;
    // Only the rows the repainted area shows are drawn, so a long report scrolls as fast as a short
    // one; every column is kept, as a text may run on into its empty neighbours.
    const double k = pixelsPerTwip();
    const double top = (verticalScrollBar()->value() + event->rect().top()) / k;
    const double bottom = (verticalScrollBar()->value() + event->rect().bottom() + 1) / k;
    qint32 first = 1;
    double firstTop = 0;
    while (first < sheet.rowCount() && firstTop + sheet.rowHeight(first) <= top)
        firstTop += sheet.rowHeight(first++);
    qint32 last = first;
    for (double y = firstTop + sheet.rowHeight(first); last < sheet.rowCount() && y < bottom;)
        y += sheet.rowHeight(++last);
    QPainter p(viewport());
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setClipRect(event->rect());
    BookPainter(sheet).paint(p, CellRange{first, 1, last, sheet.columnCount()},
                             QPointF(-horizontalScrollBar()->value(), firstTop * k - verticalScrollBar()->value()), k);
}

void ReportView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

} // namespace qv::reports
