// AdminDesk: the system manager. Starts up and runs as long as its main window is loaded; the
// program ends when the start-up ends without one (another copy, or a failure already shown).
#include "altkeyguard.h"
#include "auditscreens.h"
#include "frmdepartment.h"
#include "frmenumsystbl.h"
#include "frmglobalmain.h"
#include "frmmycompany.h"
#include "frmrolemauth.h"
#include "frmroleuser.h"
#include "frmuser.h"
#include "frmusermauth.h"
#include "frmuserrole.h"
#include "mdlmain.h"
#include "recordauthgrid.h"
#include "userquotagrid.h"

#include "programinfo.h"

#include <QApplication>

int main(int argc, char** argv)
{
    static const qv::programinfo::Usage usage{
        "AdminDesk", "system manager of the QUORVEL sales system (users, groups, rights, reference lists)", "", ""};
    if (const auto answered = qv::programinfo::answer(argc, argv, usage))
        return *answered;
    if (!qv::programinfo::displayNamed(usage.program))
        return 1;
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    // Alt with a letter that is no access key types nothing into a field.
    const qv::ui::AltKeyGuard strayAltKeys;
    qv::manager::users::registerUserScreens();
    qv::manager::org::registerUserRoleScreen();
    qv::manager::audit::registerAuditScreen();
    qv::manager::frmEnumSysTbl::registerScreen();
    qv::manager::company::registerCompanyScreen();
    qv::manager::org::registerDepartmentScreen();
    qv::manager::org::registerRoleUserScreen();
    qv::manager::authorities::registerUserAuthorityScreen();
    qv::manager::authorities::registerUserRecordAuthGrid();
    qv::manager::authorities::plugUserQuotaGrid();
    qv::manager::authorities::registerRoleAuthorityScreen();
    qv::manager::MdlMain start(qv::manager::programPorts());
    auto window = start.Main();
    if (!window)
        return 0;
    QObject::connect(window.get(), &qv::manager::frmGlobalMain::unloaded, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    return app.exec();
}
