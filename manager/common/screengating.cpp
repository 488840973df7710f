// The own-company permission asks for browsing (opSelect 1) the public range (arPP_Public 16) of the
// own-company record type (ertEnum_SelfCompany 17); only psEnabled (3) allows.
#include "screengating.h"

#include "enumtableinfo.h"
#include "sessionports.h"

#include <QStringList>

namespace qv::manager {

namespace {

constexpr qint32 ertEnum_SelfCompany = 17;
constexpr qint32 arPP_Public = 16;
constexpr qint32 opSelect = 1;
constexpr qint32 psEnabled = 3;
// Holding one of the joined bits is enough, because allows tests the AND for not being 0.
constexpr qint32 kAnyAdministration = kSysUserMng | kUserRightMng | kSysAuthMng; // 0x43000000
constexpr qint32 kAnyAuthority = kUserRightMng | kSysAuthMng;                   // 0x42000000

using C = GatingRow::Condition;

// A failed query is passed on as its error and not as a refusal, so the caller can tell the two
// apart. Every status other than psEnabled, 2 for instance, counts as not permitted.
Result<bool> ownCompany(const RightsPort& rights)
{
    const Result<qint32> status = rights.PermissionOn(ertEnum_SelfCompany, arPP_Public, opSelect);
    if (!status.ok())
        return status.error();
    return status.value() == psEnabled;
}

} // namespace

// Built at the first call and unchanged from then on, so the row pointers that find gives out stay
// valid while the program runs.
const std::vector<GatingRow>& ScreenGating::table()
{
    static const std::vector<GatingRow> rows = {
        {QStringLiteral("tltUserManage"), QStringLiteral("lstUser"), QStringLiteral("frmUser"), QStringLiteral("mnu_User"), C::Always, 0},
        {QStringLiteral("tltUserManage"), QStringLiteral("lstUserRole"), QStringLiteral("frmUserRole"), QStringLiteral("mnu_UserRole"), C::ModuleMask, kAnyAdministration},
        {QStringLiteral("tltUserManage"), QStringLiteral("lstUserRight"), QStringLiteral("frmUserMAuth"), QStringLiteral("mnu_UserRight"), C::ModuleMask, kAnyAdministration},
        {QStringLiteral("tltUserManage"), QStringLiteral("lstUserAudit"), QStringLiteral("frmUserAudit"), QStringLiteral("mnu_UserAudit"), C::ModuleMask, kAuditRuleMng},
        {QStringLiteral("tltDMManage"), QStringLiteral("lstDMMbr"), QStringLiteral("frmDepartment"), QStringLiteral("mnu_DMMbr"), C::ModuleMask, kAnyAdministration},
        {QStringLiteral("tltRoleManage"), QStringLiteral("lstRoleUser"), QStringLiteral("frmRoleUser"), QStringLiteral("mnu_RoleUser"), C::ModuleMask, kAnyAuthority},
        {QStringLiteral("tltRoleManage"), QStringLiteral("lstRoleAuth"), QStringLiteral("frmRoleMAuth"), QStringLiteral("mnu_RoleAuth"), C::ModuleMask, kAnyAuthority},
        {QStringLiteral("AuditManage"), QStringLiteral("lstAudit"), QStringLiteral("frmAudit"), QStringLiteral("mnu_AuditInfor"), C::ModuleMask, kAuditRuleMng},
        {QStringLiteral("EnumManage"), QStringLiteral("lstSysTbl"), QStringLiteral("frmEnumSysTbl"), QStringLiteral("mnu_SysTbl"), C::EnumTables, 0},
        {QStringLiteral("MyCompanyManage"), QStringLiteral("lstMyCompany"), QStringLiteral("frmMyCompany"), QStringLiteral("Mnu_MyCompany"), C::OwnCompany, 0},
    };
    return rows;
}

// Both keys are needed: tltUserManage alone stands in four rows. The comparison is exact,
// including upper and lower case.
const GatingRow* ScreenGating::find(const QString& title, const QString& item)
{
    for (const GatingRow& row : table())
        if (row.title == title && row.item == item)
            return &row;
    return nullptr;
}

// A plain false means the user may not open the screen; an error means that the rights could not
// be read.
Result<bool> ScreenGating::allows(const GatingRow& row, const RightsPort& rights, EnumTableCache& cache,
                                  DataPort& dataCenter)
{
    switch (row.condition) {
    case C::Always:
        return true;
    case C::ModuleMask: {
        const Result<qint32> modules = rights.ModuleAuthorities();
        if (!modules.ok())
            return modules.error();
        // Modules 0x1000000 pass the mask 0x43000000 of lstUserRole but not the 0x42000000 of
        // lstRoleUser. A ModuleMask row whose mask was left at 0 would admit nobody.
        return (modules.value() & row.mask) != 0;
    }
    case C::OwnCompany:
        return ownCompany(rights);
    case C::EnumTables: {
        // The outcome is kept instead of returned at once, so that an error from the permission
        // query below still reaches the caller. A failed load by itself gives false, not an error.
        const bool loaded = cache.LoadEnumTableInfo(dataCenter) == 0;
        const Result<bool> permitted = ownCompany(rights);
        if (!permitted.ok())
            return permitted;
        return loaded && permitted.value();
    }
    }
    // Reached just for a condition value outside the enumeration, which is refused. A new
    // Condition needs a case of its own above, or its screens stay shut.
    return false;
}

// Taken from the table, so the menu item of a new row is included without a change here.
QStringList ScreenGating::menuItems()
{
    QStringList names;
    for (const GatingRow& row : table())
        names << row.menuItem;
    return names;
}

} // namespace qv::manager
