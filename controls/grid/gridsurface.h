// The grid's table surface: holds the focus for the grid, draws the grid's element records and hands
// the mouse and drops on them to the grid.
#pragma once

#include <QPainter>
#include <QWidget>

namespace qv::grid {

class Grid;

class GridSurface : public QWidget {
public:
    explicit GridSurface(Grid& grid);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    Grid& m_grid;
};

} // namespace qv::grid
