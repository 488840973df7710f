// A refusal is counted both ways: the screen's own g_UnloadCancelled and a close Qt reports as
// refused, so a window that forgets the flag still keeps its unsaved data.
#include "openwindows.h"

#include "navigationstate.h"

namespace qv::manager {

const QStringList& OpenWindows::unloadOrder()
{
    static const QStringList names = {
        QStringLiteral("frmUser"),          QStringLiteral("frmUserRole"),       QStringLiteral("frmUserMAuth"),
        QStringLiteral("frmUserAudit"),     QStringLiteral("frmDepartment"),     QStringLiteral("frmRoleUser"),
        QStringLiteral("frmRoleMAuth"),     QStringLiteral("frmAudit"),          QStringLiteral("frmEnumSysTbl"),
        QStringLiteral("frmMyCompany"),     QStringLiteral("frmNoAuth"),         QStringLiteral("frmPickAddress"),
        QStringLiteral("frmPickAuditRule"), QStringLiteral("frmPickCurrency"),   QStringLiteral("frmPickDepartment"),
        QStringLiteral("frmPickNTUser"),    QStringLiteral("frmPickRole"),       QStringLiteral("frmPickUser"),
        QStringLiteral("FrmPopListID"),     QStringLiteral("FrmPopListOtherText"), QStringLiteral("FrmPopListText"),
        QStringLiteral("FrmPopText"),       QStringLiteral("frmPopDate"),        QStringLiteral("FormTakeOverRecords"),
        QStringLiteral("FrmShowErr"),       QStringLiteral("FrmShowInfor"),
    };
    return names;
}

void OpenWindows::add(const QString& name, QWidget* window)
{
    if (!unloadOrder().contains(name))
        return;
    m_windows[name] = window;
}

QWidget* OpenWindows::window(const QString& name) const
{
    const auto found = m_windows.find(name);
    return found == m_windows.end() ? nullptr : found->second.data();
}

bool OpenWindows::UnloadAllScreens(NavigationState& navigation)
{
    bool refused = false;
    for (const QString& name : unloadOrder()) {
        QWidget* open = window(name);
        if (open == nullptr)
            continue;
        navigation.g_UnloadCancelled = false;
        const bool closed = open->close();
        if (!closed || navigation.g_UnloadCancelled) {
            navigation.g_UnloadCancelled = true;
            refused = true;
        } else {
            m_windows.erase(name);
        }
    }
    navigation.g_UnloadCancelled = refused;
    return refused;
}

} // namespace qv::manager
