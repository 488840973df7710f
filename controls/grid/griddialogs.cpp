// The dialogs have no owner window of their own: they are modal to the whole program, as the grid
// waits for them.
#include "griddialogs.h"

#include "frmchangeselectedrecords.h"
#include "frmcolumndisplayed.h"
#include "frmexport.h"
#include "frmsortorder.h"
#include "grid.h"
#include "griddialogsupport.h"
#include "gridmodulestate.h"
#include "gridtexts.h"

namespace qv::grid {

// Hands over the grid's own titles by pointer and returns no result; Grid::ColumnDisplayed
// rebuilds its display columns from those titles once this returns, however the dialog was closed.
void GridDialogs::showColumnDisplayed(const GridDialogRequest& request)
{
    FrmColumnDisplayed dialog;
    dialog.FrmTitles = request.Titles;
    dialog.F_FontName = request.FontName;
    dialog.F_FontSize = request.FontSize;
    dialog.Form_Load();
    runGridDialog(dialog);
}

// The answer is read from the shared module state, not from the dialog's own result.
// Grid::SortOrder clears that flag before calling, so a flag from an earlier run can't pass for
// acceptance when Form_Load returns false and no dialog is run.
bool GridDialogs::showSortOrder(const GridDialogRequest& request)
{
    FrmSortOrder dialog;
    dialog.F_FontName = request.FontName;
    dialog.F_FontSize = request.FontSize;
    dialog.FrmTitles = request.Titles;
    dialog.FrmRecordset = request.Recordset;
    if (dialog.Form_Load())
        runGridDialog(dialog);
    return gridModuleState().SortOrderAccepted;
}

void GridDialogs::showExport(const GridDialogRequest& request)
{
    FrmExport dialog;
    dialog.F_FontName = request.FontName;
    dialog.F_FontSize = request.FontSize;
    dialog.FrmTitles = request.Titles;
    dialog.FrmRecordset = request.Recordset;
    dialog.Grid_Caption = request.GridCaption;
    dialog.Form_Load();
    runGridDialog(dialog);
}

// The choice travels back through the grid's GridChangenSelectedFields:
// Grid::ChangeSelectedRecordset notifies its listeners when that holds at least one entry. Pairs
// left there after a failed load would therefore be applied to the selected rows.
void GridDialogs::showChangeSelectedRecords(const GridDialogRequest& request)
{
    FrmChangeSelectedRecords dialog;
    dialog.F_FontName = request.FontName;
    dialog.F_FontSize = request.FontSize;
    dialog.Frm_Grid = request.FrmGrid;
    dialog.FrmRecordset = request.Recordset;
    dialog.FrmTitles = request.Titles;
    const qv::Status loaded = dialog.Form_Load();
    if (!loaded.ok()) {
        // The opening ends; the grid raises no event, as its pairs are empty.
        if (request.FrmGrid != nullptr)
            request.FrmGrid->GridChangenSelectedFields().Clear();
        showGridError(QStringLiteral("ChangeSelectedRecordset"), loaded.error());
        return;
    }
    runGridDialog(dialog);
}

} // namespace qv::grid
