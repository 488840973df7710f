// Button: the small drawn surface the column bar controls use as scroll arrows. It keeps a persistent
// picture that its host control paints (background, arrow, frame) and raises a click per press and
// release; it draws nothing on its own.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QPolygon>
#include <QWidget>

namespace qv::columnbar {

class DrawnButton : public QWidget {
    Q_OBJECT
public:
    explicit DrawnButton(QWidget* parent = nullptr);

    [[nodiscard]] QColor backColor() const { return m_backColor; }
    void setBackColor(const QColor& color);
    // Clears the picture to the background colour.
    void cls();
    // Shows the picture on the screen.
    void refresh() { update(); }
    // Inner size in pixels.
    [[nodiscard]] int scaleWidth() const { return width(); }
    [[nodiscard]] int scaleHeight() const { return height(); }
    // Mode 0 a line, 1 a rectangle outline, 2 a filled rectangle; other modes draw nothing.
    void drawLine(int x1, int y1, int x2, int y2, const QColor& color, int mode);
    // Fills a polygon (the arrow triangles) in colour; false when done.
    bool fillPolygon(const QPolygon& points, const QColor& color);
    // The picture as it stands (tests look at it).
    [[nodiscard]] const QPixmap& picture() const { return m_picture; }

signals:
    void clicked();
    void mouseMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPixmap m_picture;
    QColor m_backColor = Qt::black;
    bool m_pressed = false;
};

} // namespace qv::columnbar
