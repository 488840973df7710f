// See adminrights.h.
#include "adminrights.h"

#include "authority.h"
#include "authorityenums.h"
#include "permissionrules.h"
#include "tdbuser.h"
#include "ttableinfo.h"

namespace qv::datahost::adminrights {
namespace {

using namespace observa::authority;

// Answers whether an administrator may do something, as an ok Status or one carrying the refusal.
// Most rules test bits of the module word passed in; the own-company rules instead put the user's
// record rights through the permission decision table. Writes to a table take two steps: ruleOf
// picks the rule from the table's name and flags, then tableWrite applies that rule to the user
// and the operation.
bool holds(qint32 modules, qint32 bit)
{
    return (static_cast<quint32>(modules) & static_cast<quint32>(bit)) == static_cast<quint32>(bit);
}

// One shared bit is enough, where holds wants them all: with modules 4 and a mask of 6, holdsAny
// is true and holds is false.
bool holdsAny(qint32 modules, qint32 bits)
{
    return (static_cast<quint32>(modules) & static_cast<quint32>(bits)) != 0;
}

Status needs(bool held, DataHostError refusal)
{
    return held ? Status() : Status(makeError(refusal));
}

// Fails closed: a rights word that can't be read, or a decision that isn't ok, counts as not
// permitted.
bool permits(const observa::TDBUser& user, qint32 type, qint32 range, qint32 operation)
{
    auto word = user.RECAUTH(type);
    if (!word.ok())
        return false;
    const observa::permissionrules::Decision d = observa::permissionrules::decide(type, range, operation, word.value().SumAuth);
    return d.ok() && d.status == observa::psEnabled;
}

} // namespace

Status signIn(const observa::TDBUser& user)
{
    const qint32 modules = user.MODULEAUTH();
    // Browsing the own company is every user's (the decision table enables it for all), so it
    // tells no one apart: the own company admits by the rights its screens write with.
    const bool ownCompany = ownCompanyAllows(user, observa::opNew) || ownCompanyAllows(user, observa::opUpdate)
                            || ownCompanyAllows(user, observa::opDelete);
    // Any one of these bits, or one own-company write right, admits. AdminFrame::followChanges
    // asks this on each call, so losing the last of them shuts the user out at the next call.
    const bool admits = holdsAny(modules, kModuleRecordHandover | kModuleAuditRuleMng | kAnyAdministration) || ownCompany;
    return needs(admits, errors::NoAdministrationRight);
}

Status maintainAccounts(qint32 modules)
{
    return needs(holds(modules, kModuleSysUserMng), errors::NoUserManagementRight);
}

// Wider than maintainAccounts: any bit of kAnyAdministration will do, without the user management
// right.
Status clearPassword(qint32 modules)
{
    return needs(holdsAny(modules, kAnyAdministration), errors::NoAdministrationRight);
}

Status manageAuthorities(qint32 modules)
{
    return needs(holds(modules, kModuleUserRightMng), errors::NoAuthorityRight);
}

Status changeModuleWord(qint32 modules, qint32 before, qint32 after, DataHostError guardedRefusal)
{
    if (!holdsAny(modules, kModuleUserRightMng | kModuleSysAuthMng))
        return makeError(errors::NoAuthorityRight);
    constexpr qint32 guarded = kModuleSysAuthMng | kModuleRecycleBin;
    // The XOR keeps the bits that differ, so granting and withdrawing a guarded right both need
    // kModuleSysAuthMng. Going from kModuleRecycleBin to 0 is caught; a word that keeps the bit
    // while others change passes.
    if (((before ^ after) & guarded) != 0 && !holds(modules, kModuleSysAuthMng))
        return makeError(guardedRefusal);
    return {};
}

// Membership passes on the role's rights, so this keeps changeModuleWord's guard from being
// bypassed through a role. It isn't told whether a member joins or leaves; both need the right.
Status changeGuardedMembership(qint32 modules, qint32 roleModules)
{
    constexpr qint32 guarded = kModuleSysAuthMng | kModuleRecycleBin;
    if ((roleModules & guarded) != 0 && !holds(modules, kModuleSysAuthMng))
        return makeError(errors::GuardedRoleMembership);
    return {};
}

Status manageAuditRules(qint32 modules)
{
    return needs(holds(modules, kModuleAuditRuleMng), errors::NoAuditRuleRight);
}

Status handOver(qint32 modules)
{
    return needs(holds(modules, kModuleRecordHandover), errors::NoHandOverRight);
}

// The tables matched by name come first, so their rule holds whatever flags the entry carries.
TableRule ruleOf(const QString& table, const observa::TTableInfo& entry, const std::function<Result<bool>()>& listedAsReference)
{
    if (table == QStringLiteral("TBLTEAM"))
        return TableRule::Teams;
    if (table == QStringLiteral("TBLAUDITRULE") || table == QStringLiteral("TBLARNODE"))
        return TableRule::AuditRules;
    if (table == QStringLiteral("TBLSLQTAUTH"))
        return TableRule::QuotaRights;
    if (table == QStringLiteral("TBLSNPREFIX"))
        return TableRule::Prefixes;
    if (table == QStringLiteral("TBLRECAUTH_U"))
        return TableRule::UserAuditRule;
    // The callback runs only for a flagged table, and an empty one is skipped, which leaves the
    // table under Dictionary.
    if ((entry.URENUMTBL || entry.UCENUMTBL || entry.PCENUMTBL) && listedAsReference) {
        // A list that cannot be read decides nothing: the table keeps the dictionary's flags, which
        // refuse administrators nothing they could not do before.
        auto listed = listedAsReference();
        if (listed.ok() && listed.value())
            return TableRule::Reference;
    }
    return TableRule::Dictionary;
}

bool ownCompanyAllows(const observa::TDBUser& user, qint32 operation)
{
    return permits(user, observa::ertEnum_SelfCompany, observa::arPP_Public, operation);
}

Status requireOwnCompany(const observa::TDBUser& user, qint32 operation)
{
    return needs(ownCompanyAllows(user, operation), errors::NoOwnCompanyRight);
}

// nullopt means that no rule here decides and the caller must; it differs from an ok Status, which
// allows the write.
std::optional<Status> tableWrite(TableRule rule, const observa::TDBUser& user, const observa::TTableInfo& entry,
                                 qint32 operation)
{
    const qint32 modules = user.MODULEAUTH();
    switch (rule) {
    case TableRule::Dictionary:
        return std::nullopt;
    case TableRule::Teams:
        return maintainAccounts(modules);
    case TableRule::AuditRules:
        return manageAuditRules(modules);
    case TableRule::QuotaRights:
        return manageAuthorities(modules);
    case TableRule::Reference:
        // What the dictionary opens to every user stays open; the rest is the own-company right's.
        if (entry.allows(operation, false))
            return Status();
        return requireOwnCompany(user, operation);
    case TableRule::Prefixes:
        // Refused before any right is looked at, so not even a full administrator can add or
        // remove rows here.
        if (operation != observa::opUpdate)
            return Status(makeError(operation == observa::opNew ? errors::InsertNotAllowed : errors::DeleteNotAllowed));
        return requireOwnCompany(user, operation);
    case TableRule::UserAuditRule:
        // Update only, as for Prefixes, but decided by the audit rule right instead of the
        // own-company right.
        if (operation != observa::opUpdate)
            return Status(makeError(operation == observa::opNew ? errors::InsertNotAllowed : errors::DeleteNotAllowed));
        return manageAuditRules(modules);
    }
    return std::nullopt;
}

} // namespace qv::datahost::adminrights
