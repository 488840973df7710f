// What the account and contact list screens and the account detail tabs answer alike: a command
// word the focused control leaves undecided, a command carried out on the focused control (the
// selection words on its data source), the menu refresh when the focused control's status changes,
// the styles, titles and unbinding of a sheet and a grid, and the placing of a record sheet above a
// lower control from twips rectangles.
#pragma once

#include "childform.h"
#include "contentcontrol.h"
#include "controldefs.h"

#include <QRect>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

namespace qv::charts {
class ChartFrame;
}
namespace qv::datasource {
class ClsRecordset;
}
namespace qv::grid {
class Grid;
}
namespace qv::sheets {
class RecordSheet;
}

namespace qv::records::recordscreens {

// The answer (0 or 1) to command given the focused control's own answer: yes and no stand; when
// the control leaves the word to the screen, the query words are on, the selection words are on
// unless source is in query mode or holds nothing, "Merge Records" is mergeable, "Save Record" is on
// unless source is in query mode or holds nothing, any other word off.
// lockWord: "Lock" is a selection word too; selectionAtNothing: the selection words stay on while
// source holds nothing (only query mode takes them off).
[[nodiscard]] int decide(controls::ControlStatus status, const QString& command, datasource::ClsRecordset* source,
                         bool mergeable, bool lockWord = false, bool selectionAtNothing = false);
// "Select All" and "Invert Selection" on source, any other word to the focused control.
void carryOut(const screens::ChildForm::Control* active, datasource::ClsRecordset* source, const QString& command);
// Asks the main window for every command's state again when control is the focused one.
void refreshCommands(const screens::ChildForm& form, QWidget* control);

// Gives form, sheet (when there is one) and grid the scheme's styles, then reads the sheet's titles
// and the grid's: the error names the titles that could not be read.
[[nodiscard]] qv::Status styleWithTitles(screens::ChildForm& form, sheets::RecordSheet* sheet,
                                         const QString& sheetTitles, grid::Grid& grid, const QString& gridTitles);
// The marks a grid of some screens draws (Boolean and multi-mode pictures), given by the side that
// owns their records under a key; a key nobody gave, or an empty one, gives nothing.
using GridPictures = std::function<void(grid::Grid&)>;
void setGridPictures(const QString& key, GridPictures pictures);
void giveGridPictures(const QString& key, grid::Grid& grid);
// Takes the controls there are off their data sources.
void unbind(grid::Grid* grid, sheets::RecordSheet* sheet);

// A twips rectangle in pixels at x, y twips per pixel: position and size each rounded.
[[nodiscard]] QRect pixelsOf(const QRectF& twips, double x, double y);

// The rectangles (twips) of a sheet and the control below it, the lower one placed after the sheet's
// place as read back after its move.
struct SheetAbove {
    QRectF sheet;
    QRectF lower;
};
using SheetReadBack = std::function<QRectF(const QRectF&)>;
using SheetAboveLayout = std::optional<SheetAbove> (*)(double w, double h, double x, double y,
                                                       const SheetReadBack& sheetReadBack);
// Places sheet (none: the lower control follows the planned place) and lower on form by layout at
// the form's twips per pixel; nothing moves when layout gives no place.
void placeSheetAbove(QWidget& form, QWidget* sheet, QWidget& lower, SheetAboveLayout layout);

// A chart as one of a screen's content controls: nothing to save; a word applies only when the chart
// answers yes (its undecided answer is no), and every word goes to the chart.
class ChartContent : public controls::ContentControl {
public:
    explicit ChartContent(charts::ChartFrame& chart) : m_chart(chart) {}
    bool Save() override { return false; }
    controls::ControlStatus GetControlStatus(const QString& StatusString) override;
    bool ControlCommand(const QString& CommandString) override;
    QString controlTypeName() const override { return QStringLiteral("Chart"); }

private:
    charts::ChartFrame& m_chart;
};

} // namespace qv::records::recordscreens
