// How the grid shows its four dialogs (column chooser, sort order, export, change selected
// records). The grid does the gate before and the work after; a port shows the dialog modally with
// what it is given. The program installs the dialogs' port; tests install a recording one. Without
// a port the dialog methods answer "not done".
#pragma once

#include <QString>

#include <memory>

namespace qv::datasource {
class ClsRecordset;
}

namespace qv::grid {

class ClsGridTitles;
class Grid;

struct GridDialogRequest {
    QString FontName;   // the grid's PopFormFontName
    float FontSize = 9; // the grid's PopFormFontSize
    ClsGridTitles* Titles = nullptr;
    datasource::ClsRecordset* Recordset = nullptr; // sort order, export, change selected records
    QString GridCaption;                           // export
    Grid* FrmGrid = nullptr;                       // change selected records
};

class GridDialogPort {
public:
    virtual ~GridDialogPort() = default;
    virtual void showColumnDisplayed(const GridDialogRequest& request) = 0;
    // True when the user accepted the new order.
    virtual bool showSortOrder(const GridDialogRequest& request) = 0;
    virtual void showExport(const GridDialogRequest& request) = 0;
    // Fills the grid's GridChangenSelectedFields with what the user chose.
    virtual void showChangeSelectedRecords(const GridDialogRequest& request) = 0;
};

// This thread's port (nullptr when none is installed).
[[nodiscard]] GridDialogPort* gridDialogPort();
void setGridDialogPort(std::shared_ptr<GridDialogPort> port);

} // namespace qv::grid
