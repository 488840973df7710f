// The state names are the ones the record grid's cells use too (authoritycells.h), so one picture
// set serves both grids.
#include "moduleauthority.h"

#include "authoritycells.h"

namespace qv::manager::authorities {

namespace {

// Turns authority masks into cell state names and reads those names back as yes or no, keeping no
// changing state of its own. A grid names its cells from the masks, swaps the name on a click and
// turns the names into bits again when it saves. The row order here is also the index into
// ModuleEditRights::columns, so reordering rows moves the edit rights with them.
constexpr ModuleAuthority kTable[kModuleColumns] = {
    {kRecordHandover, "F_RecordHandover", 403}, {kAuditRuleMng, "F_AuditRuleMng", 404},
    {kSysUserMng, "F_SysUserMng", 406},         {kUserRightMng, "F_UserRightMng", 407},
    {kSysAuthMng, "F_SysAuthMng", 408},
};

} // namespace

std::span<const ModuleAuthority> moduleAuthorityTable()
{
    return kTable;
}

QString userModuleState(std::int32_t inherited, std::int32_t additional, std::int32_t bit)
{
    // Inherited 0x10 and additional 0x100 give "RoleUnCheckedUserChecked" for bit 0x100.
    QString state = QLatin1String((inherited & bit) != 0 ? "RoleChecked" : "RoleUnChecked");
    state += QLatin1String((additional & bit) != 0 ? "UserChecked" : "UserUnChecked");
    return state;
}

QString roleModuleState(std::int32_t mask, std::int32_t bit)
{
    return QLatin1String((mask & bit) != 0 ? kRoleChecked : kRoleUnChecked);
}

QString clickedModuleState(const QString& state)
{
    // Every pair is listed in both directions, so a second click restores the first state.
    static const std::pair<const char*, const char*> kFlips[] = {
        {kRoleCheckedUserChecked, kRoleCheckedUserUnChecked},   {kRoleCheckedUserUnChecked, kRoleCheckedUserChecked},
        {kRoleUnCheckedUserChecked, kRoleUnCheckedUserUnChecked}, {kRoleUnCheckedUserUnChecked, kRoleUnCheckedUserChecked},
        {kRoleChecked, kRoleUnChecked},                          {kRoleUnChecked, kRoleChecked},
    };
    for (const auto& [from, to] : kFlips)
        if (state == QLatin1String(from))
            return QLatin1String(to);
    return state;
}

bool userHalfChecked(const QString& state)
{
    return state == QLatin1String(kRoleCheckedUserChecked) || state == QLatin1String(kRoleUnCheckedUserChecked);
}

bool roleChecked(const QString& state)
{
    return state == QLatin1String(kRoleChecked);
}

ModuleEditRights moduleEditRights(std::int32_t administratorModules)
{
    ModuleEditRights rights;
    // Tested first, so a mask holding both bits (0x42000000) gets all five columns rather than
    // four.
    if ((administratorModules & kSysAuthMng) != 0) {
        rights.columns.fill(true);
        rights.grid = true;
    } else if ((administratorModules & kUserRightMng) != 0) {
        for (int i = 0; i < kModuleColumns; ++i)
            rights.columns[std::size_t(i)] = kTable[i].bit != kSysAuthMng;
        rights.grid = true;
    }
    return rights;
}

} // namespace qv::manager::authorities
