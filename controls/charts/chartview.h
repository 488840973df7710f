// The chart space on screen: a widget that draws its ChartSpace, answers the element at a pixel from
// the geometry of what it drew last, reports pointer moves and presses to its listeners with the
// pointer's X and Y in its own pixels, and renders the same chart into a picture or onto a printer.
// It takes the place of a picture export: copying and printing draw the model directly.
#pragma once

#include "chartelement.h"
#include "chartlayout.h"
#include "chartspace.h"
#include "result.h"

#include <QImage>
#include <QList>
#include <QWidget>

class QPrinter;

namespace qv::charts {

class ChartView;

// The pointer position of a chart event, in the view's pixels.
struct ChartEventInfo {
    int X = 0;
    int Y = 0;
    Qt::MouseButton button = Qt::NoButton;
};

// The view's two pointer events; both carry the position.
class ChartViewListener {
public:
    virtual ~ChartViewListener() = default;
    virtual void chartMouseMove(ChartView& view, const ChartEventInfo& info) = 0;
    virtual void chartMouseDown(ChartView& view, const ChartEventInfo& info) = 0;
};

class ChartView : public QWidget {
public:
    explicit ChartView(QWidget* parent = nullptr);
    ~ChartView() override;

    [[nodiscard]] ChartSpace& space() { return m_space; }
    [[nodiscard]] const ChartSpace& space() const { return m_space; }

    // Place in the parent, in twips.
    [[nodiscard]] int Left() const;
    [[nodiscard]] int Top() const;
    [[nodiscard]] int Width() const;
    [[nodiscard]] int Height() const;
    void setHeight(int twips);
    void Move(int left, int top, int width, int height);

    // The element at (x, y) in the view's pixels, as the chart is drawn at the view's size now.
    [[nodiscard]] ChartElement elementAt(int x, int y) const;
    // The geometry of the drawing at the view's size (what the last paint drew, or the next will).
    [[nodiscard]] const ChartLayout& currentLayout() const;

    // The chart drawn into a picture of size pixels (the view's size when empty), at 96 dpi.
    [[nodiscard]] QImage toImage(QSize size = {}) const;
    // Draws the chart into bounds on any painter (logical pixels of 96 dpi, scaled by the painter).
    void render(QPainter& painter, const QRectF& bounds) const;
    // Prints the chart at its size on screen at the top left of the page and ends the document.
    // Fails when the printer cannot start a document.
    [[nodiscard]] Status print(QPrinter& printer) const;

    void addListener(ChartViewListener* listener);
    void removeListener(ChartViewListener* listener);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void raise(bool press, const ChartEventInfo& info);

    ChartSpace m_space;
    mutable ChartLayout m_layout;
    mutable quint64 m_layoutRevision = ~quint64(0);
    mutable QSize m_layoutSize;
    QList<ChartViewListener*> m_listeners;
};

} // namespace qv::charts
