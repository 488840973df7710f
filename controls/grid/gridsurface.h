// The grid's table surface: holds the focus for the grid and draws the grid's element records.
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

private:
    Grid& m_grid;
};

} // namespace qv::grid
