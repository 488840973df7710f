// The organisation chart's viewport and canvas: one painted widget that clips a canvas of any size
// (its place and size in twips, from the tree's layout) and paints only the part it shows, from the
// layout: connector lines 2 pixels wide, level marks, then the boxes. Presses report the box under
// the pointer (by its index) or the bare viewport or canvas; a click on a name's link area is a
// name click. The same painting serves printing and copying the whole canvas.
#pragma once

#include "orgtree.h"

#include <QWidget>

namespace qv::charts {

// Paints the part exposed (pixels of the canvas) of a laid-out chart on a canvas of background
// colour, the canvas's top left at the painter's origin.
void paintOrgCanvas(QPainter& painter, const OrgLayout& layout, const QRectF& exposed, double px, double py,
                    quint32 background);

class OrgViewport : public QWidget {
    Q_OBJECT
public:
    OrgViewport(const OrgLayout& layout, double px, double py, QWidget* parent = nullptr);

    // The canvas's place in the viewport and its size, twips.
    [[nodiscard]] QRectF canvas() const { return m_canvas; }
    void setCanvasSize(double width, double height);
    void moveCanvas(double left, double top);

    [[nodiscard]] quint32 backColor() const { return m_viewBack; }
    void setBackColor(quint32 color);
    [[nodiscard]] quint32 canvasBackColor() const { return m_canvasBack; }
    void setCanvasBackColor(quint32 color);

    // The index of the box at a point of the viewport (pixels), 0 for none.
    [[nodiscard]] qint32 boxAt(QPoint pos) const;
    // True when the point lies on the visible name link of a box.
    [[nodiscard]] bool onNameLink(QPoint pos) const;

Q_SIGNALS:
    // A press on a box (its index), on the canvas outside the boxes or on the bare viewport (0).
    void pressed(Qt::MouseButton button, qint32 boxIndex, const QPoint& globalPos);
    // A click on the name link of box index.
    void nameClicked(qint32 boxIndex);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    [[nodiscard]] QPointF toCanvasTwips(QPoint pos) const;

    const OrgLayout& m_layout;
    double m_px;
    double m_py;
    QRectF m_canvas{0, 0, 300, 300};
    quint32 m_viewBack;
    quint32 m_canvasBack;
    qint32 m_pressedLink = 0;
};

} // namespace qv::charts
