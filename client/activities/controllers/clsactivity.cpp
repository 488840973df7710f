// The host lists' events reach the controller through one small listener each, so that only the
// bound host's record moves fetch again.
#include "clsactivity.h"

#include "clsfields.h"
#include "mdldatacenter.h"

#include <exception>

namespace qv::activities {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditStatus;

namespace {

const QString kInitSource = QStringLiteral("EventActivityRecordset_DataSourceInitUser");

// What a host scope reads of its host: the key column and the defaults it gives new activities
// (activity field, host column).
struct HostScope {
    const char* keyField;
    QList<std::pair<const char*, const char*>> defaults;
};

const HostScope& hostScope(qint32 scope)
{
    static const HostScope table[] = {
        {"F_OPPID",
         {{"F_OPPID", "F_OPPID"},
          {"OPP_NAME", "F_OPPNAME"},
          {"F_ACCID", "F_ACCID"},
          {"ACC_SNAME", "ACC_SNAME"},
          {"OPP_SMETHODIDX", "F_SMETHODIDX"},
          {"F_STAGEIDX", "F_SSTAGEIDX"},
          {"STAGE_NAME", "SSTAGE_NAME"}}},
        {"F_ACCID", {{"F_ACCID", "F_ACCID"}, {"ACC_SNAME", "F_ACCSNAME"}}},
        {"F_CNTCTID",
         {{"F_CNTCTID", "F_CNTCTID"},
          {"CONTACT_SURNAME", "F_SURNAME"},
          {"CONTACT_GIVENNAME", "F_GIVENNAME"},
          {"F_ACCID", "F_ACCID"},
          {"ACC_SNAME", "ACC_SNAME"}}},
    };
    return table[scope - 5];
}

bool isHostScope(qint32 scope)
{
    return scope >= 5 && scope <= 7;
}

} // namespace

class ClsActivity::HostEvents : public datasource::ClsRecordsetListener {
public:
    HostEvents(ClsActivity& owner, ClsRecordset& host) : m_owner(owner), m_host(host) {}
    void RecordPointerChange() override { m_owner.hostMoved(&m_host); }
    void dataSourceDestroyed(ClsRecordset* source) override { m_owner.hostGone(source); }
    [[nodiscard]] ClsRecordset& host() const { return m_host; }

private:
    ClsActivity& m_owner;
    ClsRecordset& m_host;
};

ClsActivity::ClsActivity(QObject* parent) : QObject(parent), ActivityController(ActivityRecordset, Kind::Activity)
{
    declare({.sources = {{&ActivityRecordset, {}, {}}},
             .keyField = kKey,
             .scopes = {{1, QStringLiteral("ActivityMyActivities"), true, 401},
                        {2, QStringLiteral("ActivityMyAssignedActivities"), true, 402},
                        {3, QStringLiteral("ActivityMyTeamActivities"), true, 403},
                        {4, QStringLiteral("ActivityAllActivities"), true, 404},
                        {5, QStringLiteral("OpportunityActivities"), true, 108},
                        {6, QStringLiteral("AccountActivities"), true, 208},
                        {7, QStringLiteral("ContactActivities"), true, 307}},
             .fetchSource = kInitSource,
             .masterScopes = {5, 6, 7},
             .serverClock = true});
    listen();
}

ClsActivity::~ClsActivity()
{
    MyCloseRecordset();
    for (qint32 scope = 5; scope <= 7; ++scope)
        setHost(scope, nullptr);
    stopListening();
}

void ClsActivity::setHost(qint32 scope, ClsRecordset* host)
{
    if (!isHostScope(scope))
        return;
    const size_t slot = size_t(scope - kFirstHostScope);
    ClsRecordset* old = m_hosts[slot];
    if (old == host)
        return;
    if (old && m_hostEvents[slot])
        old->removeListener(m_hostEvents[slot].get());
    m_hostEvents[slot].reset();
    m_hosts[slot] = host;
    if (host) {
        m_hostEvents[slot] = std::make_unique<HostEvents>(*this, *host);
        host->addListener(m_hostEvents[slot].get());
    }
    if (m_host == old && old)
        m_host = host;
}

void ClsActivity::hostMoved(const ClsRecordset* host)
{
    // The binding stays until the controller closes, whatever scope opened since.
    if (host == m_host && State != 0)
        (void)MyOpenRecordset(State);
}

void ClsActivity::hostGone(const ClsRecordset* host)
{
    for (size_t slot = 0; slot < m_hosts.size(); ++slot) {
        // Its listener goes with the next host named (it is being called now).
        if (m_hosts[slot] == host)
            m_hosts[slot] = nullptr;
    }
    if (m_host == host) {
        m_host = nullptr;
        m_hostKeyField.clear();
    }
}

bool ClsActivity::openScope(qint32 scope, bool assignmentDefault)
{
    const Scope* s = scopeOf(scope);
    if (!s || prepare(ActivityRecordset, s->fields))
        return true;
    // The scope counts as open only once its definitions were read, so that a later opening of
    // it reads them again.
    State = scope;
    if (isHostScope(scope)) {
        m_host = m_hosts[size_t(scope - kFirstHostScope)];
        m_hostKeyField = QLatin1String(hostScope(scope).keyField);
    }
    if (s->startingQuery)
        (void)initScreenQuery(ActivityRecordset);
    if (client::MdlDataCenter* dc = session()) {
        setDefault(QStringLiteral("F_ACTORID"), Variant::fromLong(dc->UserID));
        setDefault(QStringLiteral("ACTOR_LOGINNAME"), Variant::fromString(dc->UserLoginName));
        setDefault(QStringLiteral("F_CREATORID"), Variant::fromLong(dc->UserID));
        setDefault(QStringLiteral("CREATOR_LOGINNAME"), Variant::fromString(dc->UserLoginName));
    }
    // Self-created, except in the to-do list that the attachments tab opened.
    setDefault(QStringLiteral("F_ACTASSTYPEIDX"), assignmentDefault ? Variant::fromLong(1) : Variant());
    return false;
}

qint16 ClsActivity::MyOpenRecordset(std::optional<qint32> scope)
{
    try {
        const qint32 openMode = scope.value_or(0);
        if (openMode < 0 || openMode > 7)
            return -1;
        if (openMode == 0 && State != 0) {
            // The attachments tab keeps the open scope: only query mode ends, nothing is fetched.
            if (ActivityRecordset.EditStatus() == Enum_EditStatus::E_Query)
                (void)ActivityRecordset.CancelQuery();
            return 0;
        }
        if (openMode == 0) {
            if (openScope(1, false))
                return -1;
        } else if (openMode != State && openScope(openMode, true)) {
            return -1;
        }
        readRowsAndLand(ActivityRecordset, kKey);
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

void ClsActivity::MyCloseRecordset()
{
    closeSources();
    m_host = nullptr;
    m_hostKeyField.clear();
}

void ClsActivity::setHostDefaults()
{
    for (const auto& [field, column] : hostScope(State).defaults)
        setDefault(QLatin1String(field), valueOf(*m_host, QLatin1String(column)));
}

QString ClsActivity::masterKey() const
{
    return hostKeyOf(m_host, m_hostKeyField);
}

void ClsActivity::fetchRows(const QString& condition, const QString& orderBy)
{
    // A new activity in the tab belongs to the host record.
    if (fetchDeclared(condition, orderBy) && isHostScope(State))
        setHostDefaults();
}

} // namespace qv::activities
