// ReportView: the display book of a report window. It holds a ReportBook and shows its current sheet,
// rows 1 to RowCount and columns 1 to ColumnCount, at the sheet's zoom: no grid lines, no headings,
// no selection, nothing to edit; scroll bars appear when the page is larger than the view.
#pragma once

#include "reportbook.h"

#include <QAbstractScrollArea>

namespace qv::reports {

class ReportView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ReportView(QWidget* parent = nullptr);

    [[nodiscard]] ReportBook& book() { return *m_book; }
    [[nodiscard]] const ReportBook& book() const { return *m_book; }

    // Device pixels per twip at the current zoom on this widget's screen.
    [[nodiscard]] double pixelsPerTwip() const;
    // Size of the shown sheet in pixels at the current zoom.
    [[nodiscard]] QSize contentSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateScrollBars();
    void scrollToActiveCell();

    ReportBook* m_book;
};

} // namespace qv::reports
