// The audit rule screens' registration: the one place that puts the rule screen together with its
// grids, so that the screen knows the grids only through its hooks and the grids know the screen.
#include "auditscreens.h"

#include "assigngrids.h"
#include "auditdataport.h"
#include "auditgrid.h"
#include "frmaudit.h"
#include "frmuseraudit.h"
#include "useradmin.h"

#include "frmglobalmain.h"

namespace qv::manager::audit {

void registerAuditScreen()
{
    ScreenFactories::add(QStringLiteral("frmAudit"), [](const ScreenContext& context) -> QWidget* {
        proxy::DataCenter* session = context.session.g_DataCenter ? context.session.g_DataCenter->dataCenter() : nullptr;
        if (session == nullptr)
            return nullptr;
        AuditGridSession grid(context.navigation);
        grid.rights = context.session.g_MyInfo.get();
        if (proxy::ManagingCenter* center =
                context.session.g_ManagingCenter ? context.session.g_ManagingCenter->managingCenter() : nullptr)
            grid.admin = users::userAdminPortOver(*center);
        grid.pickerData = context.session.g_DataCenter.get();
        frmGlobalMain* main = &context.main;
        grid.mainWindow = main;
        grid.runDialog = [main](QDialog& dialog) { main->runDialog(dialog); };
        grid.commandState = [main](grid::Grid* control) { main->UpdateCommandState(control); };
        AssignGridsSession lowerSession(context.navigation);
        lowerSession.rights = grid.rights;
        lowerSession.admin = grid.admin;
        lowerSession.pickerData = grid.pickerData;
        lowerSession.mainWindow = main;
        lowerSession.runDialog = grid.runDialog;
        lowerSession.commandState = grid.commandState;
        auto lower = std::make_shared<AuditAssignGrids>(std::move(lowerSession));
        grid.lowerGridsFollow = [lower](frmAudit&) { lower->ReloadLowerGrids(); };
        frmAudit::GridHooks hooks = AuditGrid::hooksOf(std::make_shared<AuditGrid>(std::move(grid)));
        AuditAssignGrids::plugInto(hooks, lower);
        return new frmAudit(auditPortOver(*session), context.navigation, context.main.auditPopup(), context.clientArea,
                            std::move(hooks));
    });
    // The user audit screen comes with it: both are the audit rules' screens.
    registerUserAuditScreen();
}

} // namespace qv::manager::audit
