// The grid dialog port of the programs: each request builds the dialog afresh, hands it the grid's
// inputs, loads it and shows it through the thread's dialog runner (modally, unless a test answers
// it). A program installs it once with setGridDialogPort(std::make_shared<GridDialogs>()).
#pragma once

#include "griddialogport.h"

namespace qv::grid {

class GridDialogs : public GridDialogPort {
public:
    void showColumnDisplayed(const GridDialogRequest& request) override;
    bool showSortOrder(const GridDialogRequest& request) override;
    void showExport(const GridDialogRequest& request) override;
    void showChangeSelectedRecords(const GridDialogRequest& request) override;
};

} // namespace qv::grid
