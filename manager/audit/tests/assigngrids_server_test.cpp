// The audit screens against a data server in the test's process: the audit rule screen's record-type
// and user grids (what they list and send, the checks before a new row, the type list, the moves and
// clearings of a type's users in one transaction and the next submission under the moved rule,
// assigning users, the users' own cells by right, the server's refusals), the audit rule picker and
// the user audit screen.
#include "assigngrids.h"
#include "auditdataport.h"
#include "auditgrid.h"
#include "fakesession.h"
#include "frmaudit.h"

#include "clsfields.h"
#include "clsgridtitles.h"
#include "clsrecordset.h"
#include "datahostfixture.h"
#include "datahostserver.h"
#include "frmpickauditrule.h"
#include "frmpickuser.h"
#include "frmuseraudit.h"
#include "grid.h"
#include "language.h"
#include "messageboxport.h"
#include "navigationstate.h"
#include "proxy/datacenter.h"
#include "proxy/managingcenter.h"
#include "recordingmessageboxport.h"
#include "recordset.h"
#include "rpcclient.h"
#include "sessionproxies.h"
#include "tree.h"
#include "useradmin.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QTreeWidget>

namespace qv::manager::audit {
namespace {

using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using testing::BoxRecorder;
using testing::FakeRights;

// The user whose rights start() sets and who creates and submits the expense report in the test of
// moved users. He also carries rules himself there, so he shows up in carried() as "5:12" or
// "5:16".
constexpr qint32 kRunner = 5;
// Module right bits, combined with OR and written by start() both to the user's row and to the
// client-side rights. A test passes one of them alone to see what the other one governs.
constexpr qint32 kAuditRuleRight = 0x100;
constexpr qint32 kUserRight = 0x1000000;
// Record type indexes as stored in F_RECTYPEIDX. Together with 8 (Price List) they make the five
// types the screens count as auditable. Log entries and carried() show them as numbers, so "21:12"
// reads as user 21, Quotation.
constexpr qint32 kQuotation = 12;
constexpr qint32 kContract = 13;
constexpr qint32 kExpense = 16;
constexpr qint32 kProposalType = 14;

// Passes every call on, logging the writes; the Update numbered failUpdateAt (from 1) fails as the
// server's would.
class WatchingPort : public AuditDataPort {
public:
    // Keeps a reference, so the wrapped port has to outlive this object. TearDown() therefore
    // drops m_watch before it clears m_ports.
    explicit WatchingPort(AuditDataPort& inner) : m_inner(inner) {}
    qint32 OpenRecordsetByString(Recordset& rs, const QString& text) override { return m_inner.OpenRecordsetByString(rs, text); }
    Result<QString> NewGUID() override { return m_inner.NewGUID(); }
    qint32 Insert(const QString& t, const QString& f, const QString& v, const QString& g) override
    {
        // Logged before the call goes on, so a write the server refuses is in the log as well.
        log << QStringLiteral("Insert:") + t;
        return m_inner.Insert(t, f, v, g);
    }
    qint32 Update(const QString& t, const QString& s, const QString& f, const QString& c) override
    {
        // The entry reads Update:table:set text:condition. The parameter f is passed on but left
        // out of the log.
        log << QStringLiteral("Update:") + t + u':' + s + u':' + c;
        // The count runs from the creation of the port and is not reset when a test clears the
        // log. Because it is raised before the comparison, the first call is number 1 and
        // failUpdateAt = 0 never matches.
        if (++m_updates == failUpdateAt) {
            // Returns without calling the inner port, so the server sees nothing of the failed
            // statement and its transaction stays open until the caller rolls it back.
            m_failed = true;
            return -1;
        }
        return m_inner.Update(t, s, f, c);
    }
    qint32 Delete(const QString& t, const QString& c) override
    {
        log << QStringLiteral("Delete:") + t;
        return m_inner.Delete(t, c);
    }
    qint32 RecordReferenced(const QString& t, const QString& id) override { return m_inner.RecordReferenced(t, id); }
    bool InTransaction() override { return m_inner.InTransaction(); }
    qint32 BeginTrans() override
    {
        log << QStringLiteral("BeginTrans");
        return m_inner.BeginTrans();
    }
    qint32 CommitTrans() override
    {
        log << QStringLiteral("CommitTrans");
        return m_inner.CommitTrans();
    }
    qint32 RollbackTrans() override
    {
        log << QStringLiteral("RollbackTrans");
        return m_inner.RollbackTrans();
    }
    ErrorInfo errInfo() override
    {
        // The flag is not cleared by reading it: after an injected failure this port keeps
        // reporting that error for the rest of its life.
        if (m_failed)
            return ErrorInfo{0x800403FFu, QStringLiteral("DataHost"), QStringLiteral("injected failure")};
        return m_inner.errInfo();
    }

    // Public because tests read and clear it directly, and shared with LoggingAdmin, which appends
    // its own calls here. One list thus shows the order of table writes and SysUsers calls
    // together.
    QStringList log;
    int failUpdateAt = 0;

private:
    AuditDataPort& m_inner;
    int m_updates = 0;
    bool m_failed = false;
};

// The user administration with its SysUsers calls logged; the SetAuditRule numbered failSetAt fails.
class LoggingAdmin final : public users::UserAdminPort {
public:
    // Holds both the inner port and the log by reference. The log passed in start() is the one
    // inside the current WatchingPort, so a new WatchingPort needs a new LoggingAdmin as well.
    LoggingAdmin(users::UserAdminPort& inner, QStringList& log) : m_inner(inner), m_log(log) {}
    qint32 Domains(QList<users::NTDomain>& d) override { return m_inner.Domains(d); }
    qint32 DomainUsers(const QString& n, bool l, QList<users::NTAccount>& u) override { return m_inner.DomainUsers(n, l, u); }
    qint32 UserStatus(const QString& d, const QString& u, bool& x) override
    {
        m_log << QStringLiteral("UserStatus:") + d + u'\\' + u;
        return m_inner.UserStatus(d, u, x);
    }
    // Wraps the inner SysUsers object anew on each call. The call count and the failure flag live
    // in the owner and not in the wrapper, so numbering runs on across separately fetched SysUsers
    // objects.
    std::shared_ptr<users::SysUsersPort> Users() override
    {
        struct Logged final : users::SysUsersPort {
            std::shared_ptr<users::SysUsersPort> inner;
            LoggingAdmin* owner = nullptr;
            qint32 Add(qint32& id, const QString& d, const QString& n) override { return inner->Add(id, d, n); }
            qint32 Update(qint32 id, const QString& set) override
            {
                // Starts with "SysUsers." so that writes("Update"), which compares the beginning
                // of an entry, finds table updates and not these calls.
                owner->m_log << QStringLiteral("SysUsers.Update:%1:").arg(id) + set;
                return inner->Update(id, set);
            }
            qint32 Rename(qint32 id, const QString& d, const QString& n) override
            {
                owner->m_log << QStringLiteral("Rename:%1:").arg(id) + d + u':' + n;
                return inner->Rename(id, d, n);
            }
            qint32 Activate(qint32 id) override { return inner->Activate(id); }
            qint32 Deactivate(qint32 id) override { return inner->Deactivate(id); }
            qint32 Delete(qint32 id) override { return inner->Delete(id); }
            qint32 SetAuditRule(qint32 id, qint32 type, const QString& rule) override
            {
                // The entry reads SetAuditRule:user:type:rule. Clearing a rule sends an empty one,
                // which leaves a trailing colon, as in "SetAuditRule:24:12:".
                owner->m_log << QStringLiteral("SetAuditRule:%1:%2:").arg(id).arg(type) + rule;
                ++owner->m_sets;
                // The count was already raised, so numbering starts at 1 and refused calls are
                // counted too. A call fails when its number equals failSetAt or is listed in
                // failSets; in that case nothing reaches the server.
                if (owner->m_sets == owner->failSetAt || owner->failSets.contains(owner->m_sets)) {
                    owner->m_failed = true;
                    return -1;
                }
                return inner->SetAuditRule(id, type, rule);
            }
        };
        auto users = m_inner.Users();
        // A missing SysUsers object is handed on as null, not wrapped, so the caller sees the same
        // failure as without logging.
        if (!users)
            return nullptr;
        auto logged = std::make_shared<Logged>();
        logged->inner = std::move(users);
        logged->owner = this;
        return logged;
    }
    ErrorInfo errInfo() override
    {
        // Reading the error consumes it: the next errInfo() asks the inner port again. Here it
        // differs from WatchingPort, whose injected error stays.
        if (m_failed) {
            m_failed = false;
            return ErrorInfo{0x800403FEu, QStringLiteral("SysUsers"), QStringLiteral("injected refusal")};
        }
        return m_inner.errInfo();
    }

    // Two ways to name the calls to refuse: a single number, or a list when several calls in a row
    // have to fail. The defaults, 0 and an empty list, refuse nothing, since numbering starts at
    // 1.
    int failSetAt = 0;
    QList<int> failSets;

private:
    users::UserAdminPort& m_inner;
    QStringList& m_log;
    int m_sets = 0;
    bool m_failed = false;
};

// Runs the audit screens against a real server in the same process. A test first fills the tables
// with rule() and carry(), then calls start() to bring up the server and the ports, and open() for
// the audit rule screen. Writes end up in m_watch->log, popups in m_popups and questions in
// m_boxes, while carried() and scalar() read the stored result straight from the fixture's
// database.
class AssignGridsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected captions and messages are English, so the language is pinned whatever the
        // machine uses. Tests that switch it rely on TearDown() to set it back.
        text::setLanguageOverride(text::Language::English);
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
        ui::setMessageBoxPort(m_boxes);
        // Each user's texts are derived from his id: 21 becomes login user21, surname Sur21 and
        // given name Given21, all in domain HOST. The expected columns and log entries further
        // down are built on this pattern.
        for (int uid : {21, 22, 23, 24})
            sql(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_USURNAME, F_UGIVENNAME) "
                               "VALUES (%1, 'HOST', 'user%1', 'User %1', 'Sur%1', 'Given%1')")
                    .arg(uid));
    }
    void TearDown() override
    {
        // Taken down from the top: the screen uses the grids and the watching port, that port uses
        // the one over a session, and the sessions need the server. Closing the server comes last,
        // when its clients are gone.
        m_screen.reset();
        m_lower.reset();
        m_grid.reset();
        m_watch.reset();
        m_ports.clear();
        m_admin.reset();
        m_userAdmin.reset();
        m_managing.reset();
        m_sessions.clear();
        // Null when a test stopped before start() got as far as making the server.
        if (m_server)
            m_server->close();
        ui::setMessageBoxPort(nullptr);
        text::setLanguageOverride(text::Language::English);
    }
    // A failed ASSERT leaves only the function it stands in. Here it ends sql() and marks the test
    // as failed, but the calling test runs on; the same holds for the other void helpers with
    // ASSERTs.
    void sql(const QString& statement) { ASSERT_TRUE(m_fixture.execute(statement)) << statement.toStdString(); }
    QString scalar(const QString& text) { return m_fixture.scalar(text); }
    // Call it after the rows a test needs are in place and before open(). It can run again within
    // one test, once the screen, the server and the sessions of the previous run have been
    // dropped.
    void start(qint32 moduleRights = kAuditRuleRight | kUserRight)
    {
        // Gives the runner exactly the module bits passed in and zeroes his other authority
        // columns, so nothing else widens what he may do. This happens before the server starts
        // and the sessions log in.
        sql(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1, F_RMODULEAUTH = 0, F_UROLES = 0, F_ISDBO = 0, "
                           "F_ISACTIVE = 1 WHERE F_UID = %2")
                .arg(moduleRights)
                .arg(kRunner));
        // Someone keeps the system authority right, as the server wants of every user save.
        sql(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = 1073741824 WHERE F_UID = 1"));
        // The client side gets the same bits as the database row. The screen's own checks and the
        // server's checks thus judge the same user, and a refusal can be traced to the right under
        // test.
        m_rights.modules = moduleRights;
        m_observator = m_fixture.makeObservator();
        // The factory returns the same observator each time it is asked, so what the server serves
        // is the one made from this fixture's database.
        m_server = std::make_unique<datahost::DataHostServer>([observator = m_observator] { return observator; });
        const Status started = m_fixture.startServer(*m_server);
        ASSERT_TRUE(started.ok()) << started.error().description.toStdString();
        // connect() returns null when no data center could be made, which is why the pointer is
        // checked before a port is built over it.
        m_sessions.push_back(connect());
        ASSERT_TRUE(m_sessions.back());
        // Each start() adds an entry, so the code works with back(), the newest, and not with a
        // fixed index.
        m_ports.push_back(auditPortOver(*m_sessions.back()));
        // A new port also means an empty log and an update count back at zero, so failUpdateAt
        // counts from this start().
        m_watch = std::make_unique<WatchingPort>(*m_ports.back());
        // The user administration goes over its own RPC connection and its own login, separate
        // from the data session. Both reach the same server, so each sees what the other has
        // stored.
        auto managingClient = std::make_shared<rpc::RpcClient>();
        ASSERT_TRUE(managingClient->connectLocal(m_server->socketPath()).ok());
        auto managing = proxy::ManagingCenter::create(managingClient);
        ASSERT_TRUE(managing.ok());
        m_managing = std::move(managing).value();
        ASSERT_EQ(m_managing->Login(), 0) << m_managing->ErrInfo().Description().toStdString();
        m_userAdmin = users::userAdminPortOver(*m_managing);
        // Given the log of the WatchingPort just made, so it has to be created after it.
        m_admin = std::make_shared<LoggingAdmin>(*m_userAdmin, m_watch->log);
    }
    // Opens one more logged-in data session, used by start() and by tests whose pickers or screens
    // need their own. Since it returns a value it can't use ASSERT; failures are recorded with
    // EXPECT, and a null pointer comes back when the data center could not be made.
    std::unique_ptr<proxy::DataCenter> connect()
    {
        auto client = std::make_shared<rpc::RpcClient>();
        EXPECT_TRUE(client->connectLocal(m_server->socketPath()).ok());
        auto made = proxy::DataCenter::create(client);
        EXPECT_TRUE(made.ok());
        if (!made.ok())
            return nullptr;
        EXPECT_EQ(made.value()->Login(), 0);
        return std::move(made).value();
    }
    // Builds the audit rule screen with both lower grids plugged in, and may be called again to
    // read everything afresh, for example under another language. The returned reference and the
    // recordsets behind types() and users() last until the next open() or until the screen and
    // grids are dropped.
    frmAudit& open()
    {
        // The old screen goes first, since it still works with the grids that are replaced below.
        m_screen.reset();
        AuditGridSession upper(m_navigation);
        upper.rights = &m_rights;
        upper.admin = m_admin;
        AssignGridsSession lower(m_navigation);
        lower.rights = &m_rights;
        lower.admin = m_admin;
        // Looks at m_pick when the picker is called and not when the screen is built, so a test
        // can change the pick while the screen is open. An empty m_pick acts like a picker closed
        // without a choice.
        lower.pickUsers = [this](ClsRecordset& rs) {
            if (m_pick)
                m_pick(rs);
        };
        // Popups are recorded, not shown. This one keeps the whole list text as id/name:list,
        // which lets a test compare the SELECT and run it; the two below keep just the field name.
        lower.popListID = [this](QWidget*, const controls::Rect&, ClsRecordset*, const QString& id, const QString& name,
                                 const QString& list) { m_popups << id + u'/' + name + u':' + list; };
        lower.popList = [this](QWidget*, const controls::Rect&, ClsRecordset*, const QString& field, const Variant&,
                               const QString&, const QString&) { m_popups << field; };
        lower.popText = [this](QWidget*, const controls::Rect&, ClsRecordset*, const QString& field, const Variant&) {
            m_popups << field;
        };
        m_lower = std::make_shared<AuditAssignGrids>(std::move(lower));
        // The lambda holds its own shared pointer to the lower grids, so they stay alive as long
        // as the upper grid can call them. This is why the lower grids have to be made before the
        // upper one.
        upper.lowerGridsFollow = [lower = m_lower](frmAudit&) { lower->ReloadLowerGrids(); };
        m_grid = std::make_shared<AuditGrid>(std::move(upper));
        // The upper grid's hooks are taken first, and plugInto() then adds those of the lower
        // grids to the same set before the screen receives it.
        frmAudit::GridHooks hooks = AuditGrid::hooksOf(m_grid);
        AuditAssignGrids::plugInto(hooks, m_lower);
        // The screen talks to the watching port and not to the session's port, which is how its
        // writes get into the log and how failUpdateAt can reach them.
        m_screen = std::make_unique<frmAudit>(*m_watch, m_navigation, &m_menu, nullptr, std::move(hooks));
        m_screen->resize(900, 600);
        // Has to be shown, because a widget inside a hidden window never reports itself visible
        // and the tests check which grids appear.
        m_screen->show();
        return *m_screen;
    }
    // A rule with levels, each holding its auditors (user ids); keys are the rule id with -L1, -L1-A1 ...
    void rule(const QString& id, const QList<QList<qint32>>& levels)
    {
        // The description is an empty string and not NULL. The rule picker test depends on this
        // when it checks that '' arrives in the opener's row.
        sql(QStringLiteral("INSERT INTO TBLAUDITRULE (F_AUDITRULEID, F_ARNAME, F_DESCRIPT) VALUES ('%1', 'Rule %1', '')").arg(id));
        for (int l = 0; l < levels.size(); ++l) {
            // Levels are numbered from 1 in list order. For R1 with {{21, 22}, {}} this gives
            // R1-L1 and R1-L2, and the second auditor of the first level becomes R1-L1-A2.
            const QString level = id + QStringLiteral("-L%1").arg(l + 1);
            sql(QStringLiteral("INSERT INTO TBLARNODE (F_ARNODEID, F_PNODEID, F_NODETYPE, F_NODENAME, F_SEQUENCENO, F_DESCRIPT) "
                               "VALUES ('%1', '%2', 65537, 'Level %3', %3, '')")
                    .arg(level, id)
                    .arg(l + 1));
            // An empty inner list makes a level without auditors, which is how tests build a rule
            // that can't be used yet. The auditor's parent is the level, while the level's parent
            // is the rule itself.
            for (int a = 0; a < levels.at(l).size(); ++a)
                sql(QStringLiteral("INSERT INTO TBLARNODE (F_ARNODEID, F_PNODEID, F_NODETYPE, F_SEQUENCENO, F_ADTPSNID) "
                                   "VALUES ('%1-A%2', '%1', 131072, %2, %3)")
                        .arg(level)
                        .arg(a + 1)
                        .arg(levels.at(l).at(a)));
        }
    }
    // These users carry the rule for the type.
    void carry(const QString& ruleId, qint32 type, const QList<qint32>& uids)
    {
        // Updates existing rows and inserts none, so a user needs a row for the type already. A
        // rule he carried for that type before is overwritten, and an empty list changes nothing.
        for (qint32 uid : uids)
            sql(QStringLiteral("UPDATE TBLRECAUTH_U SET F_AUDITRULEID = '%1' WHERE F_UID = %2 AND F_RECTYPEIDX = %3")
                    .arg(ruleId)
                    .arg(uid)
                    .arg(type));
    }
    // Who carries the rule, as "user:type" in that order.
    QString carried(const QString& ruleId)
    {
        // Reads the database directly and not through the screen. The inner query fixes the order
        // before the rows are joined, and IFNULL turns "nobody" into an empty string; two users
        // under one type read "21:12 22:12".
        return scalar(QStringLiteral("SELECT IFNULL(group_concat(F_UID || ':' || F_RECTYPEIDX, ' '), '') FROM (SELECT * FROM "
                                     "TBLRECAUTH_U WHERE F_AUDITRULEID = '%1' ORDER BY F_UID, F_RECTYPEIDX) AS T")
                          .arg(ruleId));
    }
    // Clicks a node of the rule tree the way a user would. The keys are "Root" or those made by
    // rule(); clicking a level such as R1-L1 makes R1 the current rule and reads the lower grids
    // for it.
    void select(const QString& key)
    {
        auto node = m_screen->nodes().Item(key);
        ASSERT_TRUE(node.ok()) << key.toStdString();
        m_screen->NodeClick(node.value());
    }
    ClsRecordset& types() { return *m_lower->rsSaleRecTypeRS(); }
    ClsRecordset& users() { return *m_lower->rsSaleAuditAssignUsersRS(); }
    // Collects one field over all rows, counted from 1, and sorts the texts, so the result doesn't
    // depend on the order the server answers in. Values are joined by a space, so one that
    // contains a space can't be told apart from two.
    static QString column(ClsRecordset& rs, const char* field)
    {
        QStringList values;
        for (qint32 r = 1; r <= rs.Rows(); ++r)
            values << rs.Item(QString::fromLatin1(field))->GetValue(r).displayText();
        values.sort();
        return values.join(u' ');
    }
    // Compares display texts, so numbers have to be passed as strings. GetValue(0) reads the
    // current row, while 1 and up read a given one; the final check catches a value that no row
    // has, since the position then stays where it was.
    void moveTo(ClsRecordset& rs, const char* field, const QString& value)
    {
        for (qint32 r = 1; r <= rs.Rows(); ++r)
            if (rs.Item(QString::fromLatin1(field))->GetValue(r).displayText() == value)
                rs.setAbsolutePosition(r);
        ASSERT_EQ(rs.Item(QString::fromLatin1(field))->GetValue(0).displayText(), value);
    }
    // What the type list does with a chosen line: the id through Modify, then the name.
    void chooseType(qint32 type, const QString& name)
    {
        // Modify and SetValue return true when the change is refused, hence ASSERT_FALSE. The id
        // comes first because the screen reacts to it; the name just fills the visible cell.
        ASSERT_FALSE(types().Modify(QStringLiteral("F_RECTYPEIDX"), Variant::fromLong(type)));
        ASSERT_FALSE(types().Item(QStringLiteral("F_RECTYPENAME"))->SetValue(Variant::fromString(name)));
    }
    // Filters the log by the beginning of the entry and keeps the order of the calls, so tests can
    // compare the whole sequence.
    QStringList writes(const char* prefix) const
    {
        QStringList found;
        for (const QString& entry : m_watch->log)
            if (entry.startsWith(QLatin1String(prefix)))
                found << entry;
        return found;
    }
    // Picks these users in the picker's place: one is written into the row, several handed back.
    void pickUsers(const QList<qint32>& uids)
    {
        // The list is captured by value because the pick runs later, inside NewRecord().
        m_pick = [this, uids](ClsRecordset& parent) {
            // A single user is written straight into the new row of the opener, and the navigation
            // flags report a finished pick. The screen then stores that row itself.
            if (uids.size() == 1) {
                (void)parent.Item(QStringLiteral("F_UID"))->SetValue(Variant::fromLong(uids.first()));
                (void)parent.Item(QStringLiteral("F_ULOGINNAME"))->SetValue(Variant::fromString(QStringLiteral("user%1").arg(uids.first())));
                m_navigation.g_PickDone = true;
                m_navigation.g_PickCancelled = false;
                return;
            }
            // Several users come back as a separate recordset in user mode: it has no query of its
            // own and gets its rows from the listener when it is initialised.
            auto picked = std::make_shared<ClsRecordset>();
            picked->UserOpenMode = datasource::Enum_UserMode::U_User;
            m_supplier = std::make_unique<RowsSupplier>();
            m_supplier->target = picked.get();
            picked->addListener(m_supplier.get());
            auto* field = picked->Add(QStringLiteral("F_UID"));
            field->IsData = true;
            field->FieldType = datasource::Enum_FieldType::F_Numeral;
            Recordset rows(QList<FieldInfo>{FieldInfo{QStringLiteral("F_UID"), VarType::Long, 4, true}});
            for (qint32 uid : uids)
                (void)rows.appendRow({Variant::fromLong(uid)});
            (void)rows.moveFirst();
            m_supplier->rows = std::move(rows);
            (void)picked->InitDataSource();
            // The recordset is handed over and may live longer than this supplier, which the next
            // pick replaces. Removing the listener keeps it from calling an object that is gone.
            picked->removeListener(m_supplier.get());
            (void)picked->SelectAllRows();
            // Handed over as a shared pointer, since the local one ends with this function.
            // g_PickSeveral tells the opener to take the rows from here and not from its own new
            // row.
            m_navigation.g_PickedRows = picked;
            m_navigation.g_PickSeveral = true;
            m_navigation.g_PickDone = true;
            m_navigation.g_PickCancelled = false;
        };
    }

    // Declared first and so destroyed last: the server, sessions and ports below all work on this
    // fixture's database.
    datahost::test::DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
    std::unique_ptr<datahost::DataHostServer> m_server;
    // Sessions opened by start(). A session from connect() that a test passes elsewhere, such as
    // the one behind a picker, is not kept here.
    std::vector<std::unique_ptr<proxy::DataCenter>> m_sessions;
    std::vector<std::unique_ptr<AuditDataPort>> m_ports;
    std::unique_ptr<WatchingPort> m_watch;
    std::unique_ptr<proxy::ManagingCenter> m_managing;
    std::unique_ptr<users::UserAdminPort> m_userAdmin;
    std::shared_ptr<LoggingAdmin> m_admin;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes;
    FakeRights m_rights;
    NavigationState m_navigation;
    QMenu m_menu;
    std::shared_ptr<AuditGrid> m_grid;
    std::shared_ptr<AuditAssignGrids> m_lower;
    std::unique_ptr<frmAudit> m_screen;
    // What the picker does, given the recordset to pick into. Tests replace it between steps; null
    // means the picker is closed without a choice.
    std::function<void(ClsRecordset&)> m_pick;
    QStringList m_popups;
    // Feeds fixed rows to a recordset in user mode: when the recordset is initialised or read
    // again it asks its listeners, and this one assigns the prepared rows. The target has to be
    // set before that first read.
    struct RowsSupplier final : datasource::ClsRecordsetListener {
        ClsRecordset* target = nullptr;
        Recordset rows;
        void DataSourceInitUser(const QString&, const QString&) override { target->SFRecordset = rows; }
    };
    std::unique_ptr<RowsSupplier> m_supplier;
};

// Walks through the display side: which grids appear, which rows they hold, their titles and
// widths, and the exact SELECT texts. The texts are compared literally, so even a change of
// spacing or order in them has to be made here too.
TEST_F(AssignGridsTest, ListsTheRulesTypesAndUsersWithTheirColumnsAndTexts)
{
    rule(QStringLiteral("R1"), {{21}});
    carry(QStringLiteral("R1"), kQuotation, {21, 22});
    carry(QStringLiteral("R1"), kExpense, {23});
    start();
    open();
    // Read once at the load: Price List, Quotation, Contract, Proposal and Expense are auditable.
    EXPECT_EQ(m_lower->auditableRecTypeCount(), 5);
    // The lower grids stay hidden until a rule's node is selected in the tree.
    EXPECT_FALSE(m_screen->gridRecType()->isVisible());
    select(QStringLiteral("R1-L1"));
    EXPECT_TRUE(m_screen->gridRecType()->isVisible());
    EXPECT_EQ(m_screen->m_CurrentRuleID, QStringLiteral("R1"));
    EXPECT_EQ(column(types(), "F_RECTYPENAME"), QStringLiteral("Expense Quotation"));
    // The types' SELECT has no ORDER BY, so either type may come first. The test reads which one
    // is current and derives the users from it: 12 gives user21 and user22, 16 gives user23.
    const qint32 current = m_screen->m_CurrentRecType;
    EXPECT_EQ(current, types().Item(QStringLiteral("F_RECTYPEIDX"))->GetValue(0).toLong().valueOr(0));
    EXPECT_EQ(column(users(), "F_ULOGINNAME"), current == kQuotation ? QStringLiteral("user21 user22") : QStringLiteral("user23"));
    moveTo(types(), "F_RECTYPEIDX", QString::number(kExpense));
    EXPECT_EQ(m_screen->m_CurrentRecType, kExpense);
    EXPECT_EQ(column(users(), "F_ULOGINNAME"), QStringLiteral("user23"));
    // The users' field sizes come from the answer.
    EXPECT_GT(users().Item(QStringLiteral("F_ULOGINNAME"))->DefinedSize, 0);

    struct GridCase {
        grid::Grid* grid;
        QString caption;
        QStringList titles;
        QList<int> widths;
    };
    // Both grids go through the same checks. Adding, changing and deleting are on, while copying
    // and sorting are off.
    const GridCase grids[] = {
        {m_screen->gridRecType(), QStringLiteral("Audit Projects"), {QStringLiteral("Project Name")}, {250}},
        {m_screen->gridAuditAssignUsers(), QStringLiteral("Auditees"),
         {"Login Name", "Last Name", "First Name", "Mr/Ms", "Job Title", "Description"},
         {100, 100, 100, 100, 100, 100}},
    };
    for (const GridCase& g : grids) {
        SCOPED_TRACE(g.caption.toStdString());
        EXPECT_EQ(g.grid->Caption(), g.caption);
        QStringList titles;
        QList<int> widths;
        for (const auto& title : g.grid->GridTitles().NewEnum()) {
            titles << title->DisplayName;
            widths << title->Width;
        }
        EXPECT_EQ(titles, g.titles);
        EXPECT_EQ(widths, g.widths);
        EXPECT_TRUE(g.grid->EditAddNew());
        EXPECT_TRUE(g.grid->EditModify());
        EXPECT_TRUE(g.grid->EditDelete());
        EXPECT_FALSE(g.grid->EditCopy());
        EXPECT_FALSE(g.grid->EnableSortOrder());
    }

    // The texts as sent.
    EXPECT_EQ(AuditAssignGrids::countText(),
              QStringLiteral("SELECT Count(F_RECTYPEIDX) As RecCnt FROM SYSTBLRECTYPE WHERE   (( F_RECBITSMASK & 0x7F000000 ) "
                             "= 0x1000000 OR ( F_RECBITSMASK & 0x7F000000 ) = 0x8000000 ) AND ( F_RECBITSMASK & 0x1000 ) = 0x1000"));
    EXPECT_EQ(AuditAssignGrids::recTypesText(QStringLiteral("R1")),
              QStringLiteral("Select Distinct b.F_RECTYPEIDX, b.F_RECTYPENAME From TBLRECAUTH_U a Inner Join SYSTBLRECTYPE b "
                             "On a.F_RECTYPEIDX = b.F_RECTYPEIDX Where F_AUDITRULEID = 'R1'"));
    EXPECT_EQ(AuditAssignGrids::usersText(QStringLiteral("R1"), 12),
              QStringLiteral("Select b.F_UID As F_UID, b.F_ULOGINNAME, b.F_USURNAME, b.F_UGIVENNAME, b.F_UPREFIX, b.F_UJOBTITLE, "
                             "b.F_UDUTY From TBLRECAUTH_U a Inner Join TBLUSER b On a.F_UID=b.F_UID Where a.F_AUDITRULEID = "
                             "'R1'And a.F_RECTYPEIDX = 12"));

    // The type list: the auditable types the grid does not hold, in the grid's row order.
    controls::Rect rect{};
    m_lower->RecTypeButton(QStringLiteral("F_RECTYPENAME"), rect);
    ASSERT_EQ(m_popups.size(), 1);
    // Not sorted, unlike the results of column(): the exclusion terms have to follow the row order
    // of the grid for the texts to match.
    QStringList held;
    for (qint32 r = 1; r <= types().Rows(); ++r)
        held << QStringLiteral("F_RECTYPEIDX <> ") + types().Item(QStringLiteral("F_RECTYPEIDX"))->GetValue(r).displayText();
    const QString list = QStringLiteral("SELECT F_RECTYPEIDX,F_RECTYPENAME FROM SYSTBLRECTYPE WHERE   (( F_RECBITSMASK & "
                                        "0x7F000000 ) = 0x1000000 OR ( F_RECBITSMASK & 0x7F000000 ) = 0x8000000 ) AND ( "
                                        "F_RECBITSMASK & 0x1000 ) = 0x1000 And ")
        + held.join(QStringLiteral(" And "));
    // The list text is the auditable-type condition followed by one "F_RECTYPEIDX <> n" for each
    // type held. With two of the five types in the grid, three are left to offer.
    EXPECT_EQ(m_popups.at(0), QStringLiteral("F_RECTYPEIDX/F_RECTYPENAME:") + list);
    EXPECT_EQ(held.size(), 2);
    // The server answers it with the three types left.
    Recordset offered;
    // Runs the generated text on the server, which shows that it is valid there as well as equal
    // to the expected string.
    ASSERT_EQ(m_watch->OpenRecordsetByString(offered, list), 0) << m_watch->errInfo().description.toStdString();
    QStringList names;
    for (int r = 0; r < offered.recordCount(); ++r)
        names << offered.value(r, 1).displayText();
    names.sort();
    EXPECT_EQ(names, (QStringList{"Contract", "Price List", "Proposal"}));
    // Other cells have no list; an empty grid's list has no terms.
    m_lower->RecTypeButton(QStringLiteral("F_RECTYPEIDX"), rect);
    EXPECT_EQ(m_popups.size(), 1);
    select(QStringLiteral("Root"));
    // Cleared by hand to bring about the state without a current rule; the reload then leaves the
    // type grid empty, and the list text gets no exclusion terms.
    m_screen->m_CurrentRuleID.clear();
    m_lower->ReloadLowerGrids();
    EXPECT_EQ(types().Rows(), 0);
    EXPECT_FALSE(AuditAssignGrids::recTypeListText(types()).contains(QLatin1String("<>")));
}

// A Chinese system manager reads the audited record types by their Chinese names.
TEST_F(AssignGridsTest, TheTypesAreNamedInTheManagersLanguage)
{
    rule(QStringLiteral("R1"), {{21}});
    carry(QStringLiteral("R1"), kQuotation, {21});
    carry(QStringLiteral("R1"), kExpense, {23});
    start();
    for (const auto& [language, names] :
         {std::pair{text::Language::English, QStringList{"Expense", "Quotation"}},
          std::pair{text::Language::Chinese, QStringList{QString::fromUtf8("费用"), QString::fromUtf8("报价单")}}}) {
        // Set before open(), so that the screen is built and its rows are read under this
        // language. Each round makes a new screen.
        text::setLanguageOverride(language);
        open();
        select(QStringLiteral("R1-L1"));
        // Splitting at the space works because neither of the two names contains one. Both lists
        // are sorted again, so the test needn't know how the Chinese names sort.
        QStringList shown = column(types(), "F_RECTYPENAME").split(u' ');
        QStringList expected = names;
        shown.sort();
        expected.sort();
        EXPECT_EQ(shown, expected);
    }
}

// Goes through no rule, a rule without any auditor, and a rule with an auditor on one level. The
// type grid refuses before a row is made; the user grid refuses after, and takes its row back.
// Nothing may be written in any round.
TEST_F(AssignGridsTest, NewRowsNeedARuleWithAnAuditorAndUsersARecordType)
{
    // R0: two levels without auditors; R1: one level of two with one auditor.
    rule(QStringLiteral("R0"), {{}, {}});
    // The first level is left empty on purpose: a single auditor on any level is enough for the
    // rule to take types.
    rule(QStringLiteral("R1"), {{}, {21}});
    start();
    open();
    BoxRecorder boxes;
    struct Case {
        const char* node;
        bool usable;
    };
    // The root of a screen whose rule grid row is a new one: no current rule.
    for (const Case& c : {Case{"Root", false}, Case{"R0-L1", false}, Case{"R1-L1", true}}) {
        SCOPED_TRACE(c.node);
        select(QString::fromLatin1(c.node));
        if (QLatin1String(c.node) == QLatin1String("Root")) {
            m_screen->m_CurrentRuleID.clear();
            m_lower->ReloadLowerGrids();
        }
        EXPECT_EQ(types().Rows(), 0);
        EXPECT_EQ(users().Rows(), 0);
        boxes.shown.clear();
        // NewRecord() returns false even when the screen refuses the row, so this line alone
        // proves nothing. The box shown and the row count tell the cases apart.
        ASSERT_FALSE(types().NewRecord());
        // The new row is undone right after the check, so that no record type is current when the
        // user grid is tried below.
        if (c.usable) {
            EXPECT_TRUE(boxes.shown.isEmpty());
            EXPECT_EQ(types().EditStatus(), Enum_EditStatus::E_AddNew);
            EXPECT_EQ(types().Rows(), 1);
            (void)types().UndoRecord();
        } else {
            ASSERT_EQ(boxes.shown.size(), 1);
            EXPECT_EQ(boxes.shown.at(0).caption, QStringLiteral("rsSaleRecTypeRS_NewRecordBefore"));
            EXPECT_EQ(boxes.shown.at(0).description,
                      QStringLiteral("Before create a audit object ,you must create a node of audit rule and assign to a "
                                     "valid user !"));
            EXPECT_EQ(types().Rows(), 0);
        }
        boxes.shown.clear();
        // No pick is set up, so the one box expected comes from the screen's own check.
        m_pick = nullptr;
        ASSERT_FALSE(users().NewRecord());
        EXPECT_EQ(users().Rows(), 0);
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown.at(0).caption, QStringLiteral("rsSaleAuditAssignUsersRS_NewRecordAfter"));
        // A usable rule still takes no user while no record type is current.
        EXPECT_EQ(boxes.shown.at(0).description,
                  c.usable ? QStringLiteral("Choose the record type of the row first !")
                           : QStringLiteral("Before assign a audit rule ,you must create a node of audit rule and assign to "
                                            "a valid user !"));
    }
    EXPECT_TRUE(writes("Update").isEmpty());
}

// The limit comes from the count of auditable types, not from a fixed number. The mask set for
// type 8, 134221568, is 0x8000F00: its part under 0x7F000000 still matches 0x8000000, but bit
// 0x1000 is clear, so the condition in countText() no longer holds and four types remain.
TEST_F(AssignGridsTest, ARuleWithEveryAuditableTypeTakesNoOther)
{
    // Price List made no longer auditable: four types are left.
    sql(QStringLiteral("UPDATE SYSTBLRECTYPE SET F_RECBITSMASK = 134221568 WHERE F_RECTYPEIDX = 8"));
    rule(QStringLiteral("R1"), {{21}});
    // One user is enough: a type counts as held by the rule as soon as somebody carries the rule
    // for it.
    for (qint32 type : {12, 13, 14, 16})
        carry(QStringLiteral("R1"), type, {21});
    start();
    BoxRecorder boxes;
    for (const auto& [language, text] :
         {std::pair{text::Language::English, QStringLiteral("Only  4 kind of record can be audited in this system !")},
          std::pair{text::Language::Chinese, QString::fromUtf8("本系统适用于审核的记录类型只有 4 种 ！")}}) {
        text::setLanguageOverride(language);
        open();
        select(QStringLiteral("R1-L1"));
        EXPECT_EQ(types().Rows(), 4);
        boxes.shown.clear();
        // All four types are held, so the row is refused before it is made; the message names the
        // count and the grid keeps its four rows.
        ASSERT_FALSE(types().NewRecord());
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown.at(0).caption, QStringLiteral("rsSaleRecTypeRS_NewRecordBefore"));
        EXPECT_EQ(boxes.shown.at(0).description, text);
        EXPECT_EQ(types().Rows(), 4);
    }
}

// A type belongs to a rule only through users who carry it; there is no stored row for the pair
// itself. Saving a new type without users therefore succeeds with nothing to write, and the row
// lasts until the grid is next read.
TEST_F(AssignGridsTest, ANewTypeRowWithoutUsersWritesNothingAndIsGoneAtTheNextReload)
{
    rule(QStringLiteral("R1"), {{21}});
    carry(QStringLiteral("R1"), kQuotation, {21});
    start();
    open();
    select(QStringLiteral("R1-L1"));
    // The new row has no type yet, so the current type falls to 0 and the user grid empties.
    ASSERT_FALSE(types().NewRecord());
    EXPECT_EQ(m_screen->m_CurrentRecType, 0);
    EXPECT_EQ(users().Rows(), 0);
    // The first type of the new row: current at once, its users (none) shown.
    chooseType(kExpense, QStringLiteral("Expense"));
    EXPECT_EQ(m_screen->m_CurrentRecType, kExpense);
    EXPECT_EQ(users().Rows(), 0);
    // Emptied just before the save, so that the check below covers that save alone.
    m_watch->log.clear();
    EXPECT_EQ(types().UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_TRUE(m_watch->log.isEmpty()) << m_watch->log.join(u'\n').toStdString();
    EXPECT_EQ(types().Rows(), 2);
    // Clicking the same node again reads the grids from the server, where nobody carries R1 for
    // Expense.
    select(QStringLiteral("R1-L1"));
    EXPECT_EQ(column(types(), "F_RECTYPENAME"), QStringLiteral("Quotation"));
    EXPECT_EQ(carried(QStringLiteral("R1")), QStringLiteral("21:12"));
}

// Changing the type of a row means clearing the rule for the old type and setting it for the new
// one, user by user. The first attempt fails halfway and has to leave the data and the pending
// change as they were; the second goes through, and the server then uses the moved rule for a real
// submission.
TEST_F(AssignGridsTest, ChangingATypeMovesItsListedUsersInOneTransaction)
{
    rule(QStringLiteral("R1"), {{21}});
    rule(QStringLiteral("R2"), {{22}});
    carry(QStringLiteral("R1"), kQuotation, {kRunner, 21, 22});
    carry(QStringLiteral("R2"), kExpense, {23});
    // The report is created by the runner, whose rule for Expense is the one the change moves. It
    // is submitted at the end to show that the server follows the move.
    sql(QStringLiteral("INSERT INTO TBLEXPNSRPT (F_EPID, F_EPREQID, F_CREATORID) VALUES ('EP1', %1, %1)").arg(kRunner));
    start();
    open();
    select(QStringLiteral("R1-L1"));
    ASSERT_EQ(m_screen->m_CurrentRecType, kQuotation);
    BoxRecorder boxes;

    // The fourth statement fails: nobody moves, the change stays pending.
    m_watch->failUpdateAt = 4;
    // An existing row behaves differently from a new one here: the current type stays at 12 until
    // the save, because the users to be moved are those listed under the type the server still
    // has.
    chooseType(kExpense, QStringLiteral("Expense"));
    EXPECT_EQ(m_lower->previousRecType(), kQuotation);
    // The users of the type the row has on the server stay listed until the save.
    EXPECT_EQ(m_screen->m_CurrentRecType, kQuotation);
    EXPECT_EQ(users().Rows(), 3);
    // Three users with one clearing and one setting each make six updates. Three have reached the
    // server when the fourth fails, so without the rollback some users would be left half moved.
    EXPECT_EQ(types().UpdateRecord(), Enum_EditRecord::E_Defeat);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown.at(0).description, QStringLiteral("injected failure"));
    EXPECT_EQ(carried(QStringLiteral("R1")), QStringLiteral("5:12 21:12 22:12"));
    EXPECT_FALSE(m_watch->InTransaction());
    EXPECT_EQ(m_watch->log.last(), QStringLiteral("RollbackTrans"));
    // Still pending, so a second UpdateRecord() can try the same change again without choosing the
    // type anew.
    EXPECT_EQ(types().EditStatus(), Enum_EditStatus::E_Modify);

    // Saved: three cleared and three set in one transaction, the users of the new type shown.
    m_watch->failUpdateAt = 0;
    m_watch->log.clear();
    EXPECT_EQ(types().UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(m_watch->log.first(), QStringLiteral("BeginTrans"));
    // BeginTrans, six updates and CommitTrans make eight entries.
    EXPECT_EQ(m_watch->log.count(), 8);
    EXPECT_EQ(m_watch->log.last(), QStringLiteral("CommitTrans"));
    // The six entries between begin and commit. They are looked up one by one, so the order of
    // clearing and setting is left open.
    QStringList statements = m_watch->log.mid(1, 6);
    for (qint32 uid : {kRunner, 21, 22}) {
        EXPECT_TRUE(statements.contains(
            QStringLiteral("Update:TBLRECAUTH_U:F_AUDITRULEID = NULL :F_RECTYPEIDX = 12 And F_UID = %1").arg(uid)));
        EXPECT_TRUE(statements.contains(
            QStringLiteral("Update:TBLRECAUTH_U:F_AUDITRULEID = 'R1':F_RECTYPEIDX = 16 And F_UID = %1").arg(uid)));
    }
    // The listed users 5, 21 and 22 are the ones written. User 23 is not among them, so the rule
    // R2 he carries for Expense is still there, as the next check shows.
    EXPECT_EQ(carried(QStringLiteral("R1")), QStringLiteral("5:16 21:16 22:16"));
    // The user who carried another rule for the new type now carries this one.
    EXPECT_EQ(carried(QStringLiteral("R2")), QStringLiteral("23:16"));
    EXPECT_EQ(m_screen->m_CurrentRecType, kExpense);
    EXPECT_EQ(column(users(), "F_ULOGINNAME").split(u' ').size(), 3);
    // The runner's next submission of an expense report goes under the moved rule.
    proxy::DataCenter& session = *m_sessions.front();
    // Goes through the session directly, as submitting is not part of this screen. The server
    // looks up the rule the creator carries for the table's record type and writes it to the
    // report.
    ASSERT_EQ(session.RequestAuditing(QStringLiteral("TBLEXPNSRPT"), QStringLiteral("EP1")), 0)
        << session.ErrInfo().Description().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_AUDITRULEID FROM TBLEXPNSRPT WHERE F_EPID = 'EP1'")), QStringLiteral("R1"));
}

// Deleting a type row clears the rule for the listed users and that type. R1 for Expense and R2
// for Quotation are set up as neighbours that have to survive, one sharing the user and the other
// sharing the type.
TEST_F(AssignGridsTest, DeletingATypeClearsTheRuleOfExactlyItsListedUsers)
{
    rule(QStringLiteral("R1"), {{21}});
    rule(QStringLiteral("R2"), {{21}});
    carry(QStringLiteral("R1"), kQuotation, {21, 22});
    carry(QStringLiteral("R1"), kExpense, {21});
    carry(QStringLiteral("R2"), kQuotation, {23});
    start();
    open();
    select(QStringLiteral("R1-L1"));
    // Two types are listed and their order isn't fixed, so the row to delete is chosen explicitly.
    moveTo(types(), "F_RECTYPEIDX", QString::number(kQuotation));
    m_watch->log.clear();
    // Cancel keeps the row.
    m_boxes->enqueueAnswer(ui::MessageAnswer::Cancel);
    (void)types().DeleteRecord();
    EXPECT_EQ(types().Rows(), 2);
    EXPECT_TRUE(m_watch->log.isEmpty());
    // The answer is queued before the delete, because the question is asked and answered inside
    // DeleteRecord().
    m_boxes->enqueueAnswer(ui::MessageAnswer::Ok);
    (void)types().DeleteRecord();
    EXPECT_EQ(m_boxes->records().last().request.text, QStringLiteral("Are you sure you want to delete this record ?"));
    // One update for user 21 and one for user 22. User 23 has the same type but carries R2 and is
    // not touched.
    EXPECT_EQ(writes("Update").size(), 2);
    EXPECT_EQ(carried(QStringLiteral("R1")), QStringLiteral("21:16"));
    EXPECT_EQ(carried(QStringLiteral("R2")), QStringLiteral("23:12"));
    EXPECT_EQ(types().Rows(), 1);
    // The remaining row becomes current and the user grid follows it.
    EXPECT_EQ(m_screen->m_CurrentRecType, kExpense);
    EXPECT_EQ(column(users(), "F_ULOGINNAME"), QStringLiteral("user21"));
}

// A user has one rule for each type, so assigning him here takes him away from the rule he had for
// that type and leaves his other types alone. The three parts cover several users picked, one user
// picked, and a picker closed without a choice.
TEST_F(AssignGridsTest, AssigningUsersReplacesTheirRuleForTheType)
{
    rule(QStringLiteral("R1"), {{21}});
    rule(QStringLiteral("R2"), {{21}});
    carry(QStringLiteral("R1"), kQuotation, {21});
    carry(QStringLiteral("R2"), kQuotation, {22});
    carry(QStringLiteral("R2"), kContract, {23});
    start();
    open();
    select(QStringLiteral("R1-L1"));
    BoxRecorder boxes;

    // Several, one of them listed: each given the rule, the new row dropped, the list read again.
    pickUsers({22, 21, 23});
    m_watch->log.clear();
    // The picker runs inside NewRecord(), so by the time it returns the users are assigned and the
    // list has been read again.
    ASSERT_FALSE(users().NewRecord());
    // Sent in the order of the pick. User 21 is sent as well although he already carries the rule;
    // the repeat leaves his row as it was.
    EXPECT_EQ(writes("SetAuditRule"),
              (QStringList{"SetAuditRule:22:12:R1", "SetAuditRule:21:12:R1", "SetAuditRule:23:12:R1"}));
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(carried(QStringLiteral("R1")), QStringLiteral("21:12 22:12 23:12"));
    // User 22 left R2 because his type is the one assigned. User 23 keeps R2 for Contract (13) and
    // gains R1 for Quotation (12).
    EXPECT_EQ(carried(QStringLiteral("R2")), QStringLiteral("23:13"));
    EXPECT_EQ(column(users(), "F_ULOGINNAME"), QStringLiteral("user21 user22 user23"));
    EXPECT_NE(users().EditStatus(), Enum_EditStatus::E_AddNew);

    // One: the new row stored at once.
    pickUsers({24});
    m_watch->log.clear();
    ASSERT_FALSE(users().NewRecord());
    EXPECT_NE(users().EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(writes("SetAuditRule"), QStringList{"SetAuditRule:24:12:R1"});
    // The row was stored by the pick itself, so this save finds nothing to do and the log still
    // holds a single call.
    EXPECT_EQ(users().UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(writes("SetAuditRule").size(), 1);
    EXPECT_EQ(carried(QStringLiteral("R1")), QStringLiteral("21:12 22:12 23:12 24:12"));

    // Closed without a pick: the row taken back, nothing sent.
    m_pick = nullptr;
    m_watch->log.clear();
    // Compared with the count afterwards: the row made for the pick has to be taken back when no
    // user was chosen.
    const qint32 rows = users().Rows();
    ASSERT_FALSE(users().NewRecord());
    EXPECT_EQ(users().Rows(), rows);
    EXPECT_TRUE(m_watch->log.isEmpty());
}

// Users picked together are assigned one call at a time and not in one transaction. What was
// stored before a refusal stays, and the rest is not sent.
TEST_F(AssignGridsTest, AFailingAssignmentStopsTheRestAndTheListedUserIsRefusedByThePicker)
{
    rule(QStringLiteral("R1"), {{21}});
    carry(QStringLiteral("R1"), kQuotation, {21});
    start();
    open();
    select(QStringLiteral("R1-L1"));
    BoxRecorder boxes;
    // The second of three calls fails: user 22 is stored, 23 is refused and 24 is never sent.
    m_admin->failSetAt = 2;
    pickUsers({22, 23, 24});
    m_watch->log.clear();
    ASSERT_FALSE(users().NewRecord());
    EXPECT_EQ(writes("SetAuditRule"), (QStringList{"SetAuditRule:22:12:R1", "SetAuditRule:23:12:R1"}));
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown.at(0).description, QStringLiteral("injected refusal"));
    EXPECT_EQ(carried(QStringLiteral("R1")), QStringLiteral("21:12 22:12"));
    // The list is read again after the failure too, so it shows user 22, who got through.
    EXPECT_EQ(column(users(), "F_ULOGINNAME"), QStringLiteral("user21 user22"));
    EXPECT_NE(users().EditStatus(), Enum_EditStatus::E_AddNew);

    // The real picker in its style for users under a rule: a listed user picked alone is refused.
    std::unique_ptr<DataPort> pickerData = dataPortOver(connect());
    m_pick = [&](ClsRecordset& parent) {
        // The real picker runs over its own data session, but with the same navigation state as
        // the screen, since that is where the result of a pick is reported.
        users::PickUserSession session{*pickerData, *m_admin, &m_rights, m_navigation, {}, nullptr};
        users::frmPickUser picker(session);
        // The picker needs the opener's rows to see that the chosen user is already listed, and
        // for a single pick it writes into the current one.
        picker.rsParent = &parent;
        picker.LoadAuditAssignUserStyle();
        ClsRecordset& list = *picker.rsSalePick();
        for (qint32 r = 1; r <= list.Rows(); ++r)
            if (list.Item(QStringLiteral("F_UID"))->GetValue(r).toLong().valueOr(0) == 21)
                list.setAbsolutePosition(r);
        ASSERT_EQ(list.Item(QStringLiteral("F_UID"))->GetValue(0).toLong().valueOr(0), 21);
        EXPECT_FALSE(picker.Pick());
    };
    boxes.shown.clear();
    m_watch->log.clear();
    ASSERT_FALSE(users().NewRecord());
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown.at(0).description, QStringLiteral("The record has existed, Please select another !"));
    EXPECT_TRUE(writes("SetAuditRule").isEmpty());
    EXPECT_EQ(column(users(), "F_ULOGINNAME"), QStringLiteral("user21 user22"));
}

// Two rights govern one grid. Editing the personal fields of a user needs user management, while
// adding users to the rule and removing them needs just the rule right, so those steps have to
// work in both rounds.
TEST_F(AssignGridsTest, UserCellsFollowUserManagementWhileAddingAndRemovingFollowTheRuleRight)
{
    rule(QStringLiteral("R1"), {{21}});
    carry(QStringLiteral("R1"), kQuotation, {21, 22});
    for (const qint32 modules : {kAuditRuleRight, kAuditRuleRight | kUserRight}) {
        SCOPED_TRACE(modules);
        // True from the second round on. The screen is dropped while its server still runs, then
        // the server and sessions go, and start() brings up new ones with the other rights.
        if (m_server) {
            m_screen.reset();
            m_server->close();
            m_server.reset();
            m_sessions.clear();
        }
        start(modules);
        open();
        select(QStringLiteral("R1-L1"));
        const bool userCells = (modules & kUserRight) != 0;
        for (const char* field : {"F_USURNAME", "F_UGIVENNAME", "F_UPREFIX", "F_UJOBTITLE", "F_UDUTY"})
            EXPECT_EQ(users().Item(QString::fromLatin1(field))->Edit, userCells) << field;
        // The login name can't be edited here under either set of rights.
        EXPECT_FALSE(users().Item(QStringLiteral("F_ULOGINNAME"))->Edit);
        m_popups.clear();
        controls::Rect rect{};
        for (const char* field : {"F_UPREFIX", "F_UJOBTITLE", "F_UDUTY", "F_USURNAME"})
            m_lower->UsersButton(QString::fromLatin1(field), rect);
        EXPECT_EQ(m_popups, (userCells ? QStringList{"F_UPREFIX", "F_UJOBTITLE", "F_UDUTY"} : QStringList{}));
        // Modify() returns true when it refuses, so the two values have to differ: without user
        // management it is true against false, with it false against true.
        EXPECT_TRUE(users().Modify(QStringLiteral("F_USURNAME"), Variant::fromString(QStringLiteral("x"))) != userCells);
        (void)users().UndoRecord();
        // Adding and removing need the rule right alone.
        pickUsers({23, 24});
        ASSERT_FALSE(users().NewRecord());
        EXPECT_EQ(carried(QStringLiteral("R1")), QStringLiteral("21:12 22:12 23:12 24:12"));
        moveTo(users(), "F_UID", QStringLiteral("24"));
        // Login, surname and change counter in one string. If removing the user from the rule
        // saved his user record, the counter would differ afterwards.
        const QString user = scalar(QStringLiteral("SELECT F_ULOGINNAME || F_USURNAME || F_MDFCOUNT FROM TBLUSER WHERE F_UID = 24"));
        m_boxes->enqueueAnswer(ui::MessageAnswer::Ok);
        m_watch->log.clear();
        (void)users().DeleteRecord();
        // Removing is a SetAuditRule with an empty rule, hence the colon at the end of the entry.
        // The server stores it as NULL, as the next check shows.
        EXPECT_EQ(writes("SetAuditRule"), QStringList{"SetAuditRule:24:12:"});
        EXPECT_EQ(scalar(QStringLiteral("SELECT IFNULL(F_AUDITRULEID, 'NULL') FROM TBLRECAUTH_U WHERE F_UID = 24 AND F_RECTYPEIDX = 12")),
                  QStringLiteral("NULL"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT F_ULOGINNAME || F_USURNAME || F_MDFCOUNT FROM TBLUSER WHERE F_UID = 24")), user);
        carry(QStringLiteral("R1"), kQuotation, {});
        // User 24 was cleared by the delete; clearing 23 as well brings back the starting state of
        // 21 and 22 for the next round.
        sql(QStringLiteral("UPDATE TBLRECAUTH_U SET F_AUDITRULEID = NULL WHERE F_UID = 23"));
    }

    // With user management: the five fields through SysUsers.Update, an empty prefix NULL, an empty
    // surname '', a quote kept.
    BoxRecorder boxes;
    // The screen of the last round is still open, and that round had both rights, so the personal
    // fields can be edited.
    moveTo(users(), "F_UID", QStringLiteral("22"));
    ASSERT_FALSE(users().Modify(QStringLiteral("F_USURNAME"), Variant::fromString(QString())));
    ASSERT_FALSE(users().Modify(QStringLiteral("F_UGIVENNAME"), Variant::fromString(QStringLiteral("O'Neil"))));
    ASSERT_FALSE(users().Modify(QStringLiteral("F_UPREFIX"), Variant::fromString(QString())));
    ASSERT_FALSE(users().Modify(QStringLiteral("F_UDUTY"), Variant::fromString(QStringLiteral("Head's clerk"))));
    m_watch->log.clear();
    EXPECT_EQ(users().UpdateRecord(), Enum_EditRecord::E_Succeed);
    // A box would explain why the save failed, so its text is put into the test's output.
    for (const auto& box : boxes.shown)
        ADD_FAILURE() << box.caption.toStdString() << ": " << box.description.toStdString();
    // The five fields go in one call, changed or not, so the untouched empty job title is sent as
    // NULL. Single quotes are doubled in the SQL text: O'Neil becomes 'O''Neil'.
    EXPECT_EQ(m_watch->log, QStringList{QStringLiteral("SysUsers.Update:22:F_USURNAME = '', F_UGIVENNAME = 'O''Neil', "
                                                       "F_UPREFIX = NULL, F_UJOBTITLE = NULL, F_UDUTY = 'Head''s clerk'")});
    // The bars keep empty values visible: the leading one stands after the empty surname. A NULL
    // would have made the whole concatenation NULL, which is why the prefix goes through IFNULL.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_USURNAME || '|' || F_UGIVENNAME || '|' || IFNULL(F_UPREFIX, 'NULL') || '|' || "
                                    "F_UDUTY FROM TBLUSER WHERE F_UID = 22")),
              QStringLiteral("|O'Neil|NULL|Head's clerk"));
    EXPECT_EQ(carried(QStringLiteral("R1")), QStringLiteral("21:12 22:12"));
}

// Bypasses the screen and its own checks to show that the server itself refuses. Without the rule
// right both ways of writing a rule fail; with it, another column of the same table still can't be
// written.
TEST_F(AssignGridsTest, TheServerRefusesRuleWritesWithoutTheRuleRightAndOtherColumnsToAll)
{
    rule(QStringLiteral("R1"), {{21}});
    carry(QStringLiteral("R1"), kQuotation, {21});
    // Rule and F_ARECAUTH of the two users for Quotation in one string, with "-" for no rule. It
    // has to read the same after each round.
    const QString state = QStringLiteral("SELECT group_concat(F_UID || ':' || IFNULL(F_AUDITRULEID, '-') || ':' || F_ARECAUTH, ' ') "
                                         "FROM TBLRECAUTH_U WHERE F_RECTYPEIDX = 12 AND F_UID IN (21, 22)");
    const QString before = scalar(state);
    for (const qint32 modules : {kUserRight, kAuditRuleRight | kUserRight}) {
        SCOPED_TRACE(modules);
        if (m_server) {
            m_screen.reset();
            m_server->close();
            m_server.reset();
            m_sessions.clear();
        }
        start(modules);
        proxy::DataCenter& session = *m_sessions.back();
        if ((modules & kAuditRuleRight) == 0) {
            // Taken from the port below LoggingAdmin, so a refusal seen here comes from the server
            // and can't be an injected one.
            auto sysUsers = m_userAdmin->Users();
            ASSERT_TRUE(sysUsers);
            EXPECT_NE(sysUsers->SetAuditRule(22, kQuotation, QStringLiteral("R1")), 0);
            EXPECT_FALSE(m_userAdmin->errInfo().description.isEmpty());
            // The same change tried as a plain table update, the way the type grid writes it, so
            // that this path is covered by the right as well.
            EXPECT_EQ(session.Update(QStringLiteral("TBLRECAUTH_U"), QStringLiteral("F_AUDITRULEID = NULL "), {},
                                     QStringLiteral("F_RECTYPEIDX = 12 And F_UID = 21")),
                      -1);
            EXPECT_FALSE(session.ErrInfo().Description().isEmpty());
        }
        // Another column is nobody's to write here.
        EXPECT_EQ(session.Update(QStringLiteral("TBLRECAUTH_U"), QStringLiteral("F_ARECAUTH = 0"), {},
                                 QStringLiteral("F_RECTYPEIDX = 12 And F_UID = 21")),
                  -1);
        EXPECT_FALSE(session.ErrInfo().Description().isEmpty());
        EXPECT_EQ(scalar(state), before);
    }
}

// The audit rule picker over the same server: what it lists, the tree of the rule under the
// cursor, and the pick into the opener's row.
TEST_F(AssignGridsTest, ThePickerListsUsableRulesShowsTheirTreeAndWritesAllThreeValues)
{
    // No rule exists yet when the server starts. The rules are added step by step below, and each
    // new picker reads the list afresh.
    start();
    std::unique_ptr<DataPort> data = dataPortOver(connect());
    BoxRecorder boxes;
    // The opener's row.
    ClsRecordset parent;
    // In user mode the recordset takes its rows from the supplier, so the test can hand the picker
    // a row without a screen around it.
    parent.UserOpenMode = datasource::Enum_UserMode::U_User;
    for (const char* name : {"F_RECTYPENAME", "F_ARNAME", "F_DESCRIPT", "F_AUDITRULEID", "F_RECTYPEIDX"}) {
        auto* field = parent.Add(QString::fromLatin1(name));
        field->IsData = true;
        field->EnableNull = true;
        field->FieldType = datasource::Enum_FieldType::F_Text;
    }
    m_supplier = std::make_unique<RowsSupplier>();
    m_supplier->target = &parent;
    // A record type that has no rule yet: its three rule columns are NULL, and these are the ones
    // the pick has to fill.
    Recordset row(QList<FieldInfo>{{QStringLiteral("F_RECTYPENAME"), VarType::String, 50, true},
                                   {QStringLiteral("F_ARNAME"), VarType::String, 64, true},
                                   {QStringLiteral("F_DESCRIPT"), VarType::String, 255, true},
                                   {QStringLiteral("F_AUDITRULEID"), VarType::String, 36, true},
                                   {QStringLiteral("F_RECTYPEIDX"), VarType::Long, 4, true}});
    (void)row.appendRow({Variant::fromString(QStringLiteral("Expense")), Variant::null(), Variant::null(), Variant::null(),
                         Variant::fromLong(kExpense)});
    (void)row.moveFirst();
    m_supplier->rows = std::move(row);
    parent.addListener(m_supplier.get());
    (void)parent.InitDataSource();
    ASSERT_EQ(parent.Rows(), 1);

    // No usable rule: an empty list, the tree under its caption, Pick refused with 1900.
    rule(QStringLiteral("R0"), {{}, {}});
    {
        // Limited to this block, since the list is read when the style is loaded; the next part
        // needs a new picker to see R1.
        frmPickAuditRule picker({*data, m_navigation});
        picker.rsParent = &parent;
        picker.LoadAuditRuleStyle();
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("Pick Audit Rule"));
        EXPECT_EQ(picker.rsPickAudit()->Rows(), 0);
        EXPECT_EQ(picker.tvAuditRule()->Caption(), QStringLiteral("Audit Rule"));
        EXPECT_EQ(picker.tvAuditRule()->TreeNodes().Count(), 0);
        picker.UserCommand(QStringLiteral("Pick"));
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown.at(0).caption, QStringLiteral("gridAuditRule_UserCommand"));
        EXPECT_EQ(boxes.shown.at(0).description,
                  QStringLiteral("No record can be picked ,please create new record and pick it !"));
        // A refused pick leaves the dialog without an accepted result. The navigation flags are
        // settled below, when it is closed.
        EXPECT_EQ(picker.result(), int(QDialog::Rejected));
        // The close box cancels.
        picker.reject();
        EXPECT_TRUE(m_navigation.g_PickCancelled);
        EXPECT_FALSE(m_navigation.g_PickDone);
    }

    // Level 1 with two auditors, level 2 with none: both levels, the second auditor selected.
    rule(QStringLiteral("R1"), {{21, 22}, {}});
    // Gives the first auditor a name of his own, so that the order login, surname, given name can
    // be read off the tree: "jdoe(Doe John)".
    sql(QStringLiteral("UPDATE TBLUSER SET F_ULOGINNAME = 'jdoe', F_USURNAME = 'Doe', F_UGIVENNAME = 'John' WHERE F_UID = 21"));
    frmPickAuditRule picker({*data, m_navigation});
    picker.rsParent = &parent;
    picker.LoadAuditRuleStyle();
    EXPECT_EQ(frmPickAuditRule::pickAuditText().count(QStringLiteral("\r\n")), 8);
    ASSERT_EQ(picker.rsPickAudit()->Rows(), 1);
    other::TreeNodes& nodes = picker.tvAuditRule()->TreeNodes();
    EXPECT_EQ(picker.tvAuditRule()->Caption(), QStringLiteral("Rule R1"));
    // One rule, two levels and two auditors make five nodes. The level without auditors is shown
    // too.
    ASSERT_EQ(nodes.Count(), 5);
    auto top = nodes.Item(QStringLiteral("R1"));
    ASSERT_TRUE(top.ok());
    QStringList levels;
    for (const auto& level : top.value().Children())
        levels << level.Text();
    EXPECT_EQ(levels, (QStringList{"Level 1", "Level 2"}));
    QStringList auditors;
    for (const auto& auditor : top.value().Children().first().Children())
        auditors << auditor.Text();
    EXPECT_EQ(auditors, (QStringList{"jdoe(Doe John)", "user22(Sur22 Given22)"}));
    EXPECT_EQ(picker.tvAuditRule()->TreeView()->currentItem(), nodes.Item(QStringLiteral("R1-L1-A2")).value().item());

    // Pick: the three values, the unchanged row now E_Modify, an empty description as ''.
    picker.DblClick();
    EXPECT_EQ(picker.result(), int(QDialog::Accepted));
    EXPECT_TRUE(m_navigation.g_PickDone);
    EXPECT_FALSE(m_navigation.g_PickCancelled);
    EXPECT_EQ(parent.Item(QStringLiteral("F_AUDITRULEID"))->GetValue(0).displayText(), QStringLiteral("R1"));
    EXPECT_EQ(parent.Item(QStringLiteral("F_ARNAME"))->GetValue(0).displayText(), QStringLiteral("Rule R1"));
    const Variant description = parent.Item(QStringLiteral("F_DESCRIPT"))->GetValue(0);
    // The type is checked as well as the text, because NULL and '' would both display as nothing.
    EXPECT_TRUE(description.isString());
    EXPECT_EQ(description.displayText(), QString());
    EXPECT_EQ(parent.EditStatus(), Enum_EditStatus::E_Modify);
    // A new row keeps E_AddNew.
    parent.setEditStatus(Enum_EditStatus::E_AddNew);
    frmPickAuditRule again({*data, m_navigation});
    again.rsParent = &parent;
    again.LoadAuditRuleStyle();
    again.UserCommand(QStringLiteral("Pick"));
    // The pick turns an unchanged row into a modified one but must not do so with a new row, which
    // would then be saved as a change to a record that doesn't exist yet.
    EXPECT_EQ(parent.EditStatus(), Enum_EditStatus::E_AddNew);
    // The supplier belongs to the fixture while the parent recordset ends with this function, so
    // the two are separated here.
    parent.removeListener(m_supplier.get());
}

// The user audit screen: the user it opens on, the rows it lists, the rule picked and stored at
// once and again on leaving, the refusal that keeps the row, and the pending row saved for its own
// user after the user list moved.
TEST_F(AssignGridsTest, TheUserAuditScreenListsAUsersAuditableTypesAndStoresThePickedRule)
{
    rule(QStringLiteral("R1"), {{21}});
    carry(QStringLiteral("R1"), kExpense, {22});
    // User 23 keeps rows only for types that are not auditable.
    sql(QStringLiteral("DELETE FROM TBLRECAUTH_U WHERE F_UID = 23 AND F_RECTYPEIDX IN (8, 12, 13, 14, 16)"));
    start();
    std::unique_ptr<DataPort> data = dataPortOver(connect());
    BoxRecorder boxes;
    // Opens the screen with whatever g_CurrentUserID and g_UserShowMode hold at that moment, so
    // these have to be set first. The logging administration is passed in, which puts the screen's
    // SetAuditRule calls into the common log.
    const auto openScreen = [&] {
        UserAuditSession session{*data, *m_admin, &m_rights, m_navigation, nullptr, {}, {}, {}, {}};
        session.pickRule = [&](ClsRecordset& rs) {
            if (!m_pick)
                return;
            m_pick(rs);
        };
        auto screen = std::make_unique<frmUserAudit>(std::move(session));
        screen->resize(900, 600);
        screen->show();
        return screen;
    };
    const auto current = [](ClsRecordset& rs, const char* field) {
        return rs.Item(QString::fromLatin1(field))->GetValue(0).displayText();
    };
    // Lists the rows as "type:rule" in their given order, unsorted, because the order is part of
    // what is tested. Nothing follows the colon when the type has no rule.
    const auto names = [](ClsRecordset& rs) {
        QStringList values;
        for (qint32 r = 1; r <= rs.Rows(); ++r)
            values << rs.Item(QStringLiteral("F_RECTYPENAME"))->GetValue(r).displayText() + u':'
                    + rs.Item(QStringLiteral("F_ARNAME"))->GetValue(r).displayText();
        return values;
    };

    // Opens on the remembered user: his auditable types ascending, the rule by outer join.
    m_navigation.g_CurrentUserID = 22;
    auto screen = openScreen();
    // References into this screen's recordsets, valid until the screen is dropped. The later parts
    // fetch their own from the screen they open.
    ClsRecordset& users = *screen->rsSaleUserList();
    ClsRecordset& rows = *screen->rsSaleUserAuditList();
    EXPECT_EQ(current(users, "F_UID"), QStringLiteral("22"));
    // Ordered by record type index, 8, 12, 13, 14, 16, and not by name. Types without a rule are
    // listed as well, since these are the ones a rule can be picked for.
    EXPECT_EQ(names(rows), (QStringList{"Price List:", "Quotation:", "Contract:", "Proposal:", "Expense:Rule R1"}));
    EXPECT_EQ(screen->gridUserAuditList()->Caption(), QStringLiteral("Audit Rule"));
    QStringList titles;
    for (const auto& title : screen->gridUserAuditList()->GridTitles().NewEnum())
        titles << title->DisplayName + u'/' + QString::number(title->Width);
    EXPECT_EQ(titles, (QStringList{"Audit Projects/200", "Audit Rule/200", "Description/200"}));
    // The grid can't be typed into; a rule gets into a row through the picker.
    EXPECT_FALSE(screen->gridUserAuditList()->EditModify());
    EXPECT_TRUE(frmUserAudit::userAuditText(22, {}).endsWith(QLatin1String("Where a.F_UID = 22 Order By b.F_RECTYPEIDX ASC")));
    EXPECT_TRUE(frmUserAudit::userAuditText(22, QStringLiteral("F_ARNAME Desc")).endsWith(QLatin1String(" Order By F_ARNAME Desc")));

    // A user without auditable rows: none; moving on follows him and remembers him.
    for (qint32 r = 1; r <= users.Rows(); ++r)
        if (users.Item(QStringLiteral("F_UID"))->GetValue(r).displayText() == QLatin1String("23"))
            users.setAbsolutePosition(r);
    // The remembered user follows the list as it moves, so a screen opened later starts on him.
    EXPECT_EQ(m_navigation.g_CurrentUserID, 23);
    EXPECT_EQ(rows.Rows(), 0);
    // Back on 22; after a sort the remembered type is current again; one no row has leaves it.
    for (qint32 r = 1; r <= users.Rows(); ++r)
        if (users.Item(QStringLiteral("F_UID"))->GetValue(r).displayText() == QLatin1String("22"))
            users.setAbsolutePosition(r);
    moveTo(rows, "F_RECTYPEIDX", QString::number(kProposalType));
    EXPECT_EQ(screen->rememberedRecType(), kProposalType);
    // Sorted by name downwards, Quotation comes first, which puts the cursor's row elsewhere and
    // gives SeekAfterSort() something to bring back.
    rows.OrderByField1 = QStringLiteral("F_RECTYPENAME");
    rows.OrderByAscending1 = datasource::Enum_Ascending::Descending;
    ASSERT_FALSE(rows.RefreshDataSource());
    EXPECT_EQ(names(rows).first(), QStringLiteral("Quotation:"));
    screen->SeekAfterSort(nullptr);
    EXPECT_EQ(current(rows, "F_RECTYPEIDX"), QString::number(kProposalType));
    rows.OrderByField1.clear();
    // Read again without a sort field, so the rows are back in type order for the steps below.
    ASSERT_FALSE(rows.RefreshDataSource());

    // Picking sends SetAuditRule at once, leaving the grid the same call again; one state stored.
    moveTo(rows, "F_RECTYPEIDX", QString::number(kContract));
    // The real picker is used, with Pick at once: R1 is the one rule in its list, so no row has to
    // be chosen first.
    m_pick = [&](ClsRecordset& rs) {
        frmPickAuditRule picker({*data, m_navigation});
        picker.rsParent = &rs;
        picker.LoadAuditRuleStyle();
        picker.UserCommand(QStringLiteral("Pick"));
    };
    m_watch->log.clear();
    screen->PickAuditRule();
    EXPECT_EQ(writes("SetAuditRule"), QStringList{"SetAuditRule:22:13:R1"});
    EXPECT_EQ(current(rows, "F_ARNAME"), QStringLiteral("Rule R1"));
    // The row counts as changed even after the rule was stored. Leaving the grid therefore sends
    // the same call once more, which changes nothing on the server.
    EXPECT_EQ(rows.EditStatus(), Enum_EditStatus::E_Modify);
    EXPECT_EQ(screen->SaveSheetAndGrid(), 0);
    EXPECT_EQ(writes("SetAuditRule"), (QStringList{"SetAuditRule:22:13:R1", "SetAuditRule:22:13:R1"}));
    EXPECT_EQ(carried(QStringLiteral("R1")), QStringLiteral("22:13 22:16"));
    // Cancelling sends nothing.
    m_pick = nullptr;
    m_watch->log.clear();
    screen->PickAuditRule();
    EXPECT_TRUE(writes("SetAuditRule").isEmpty());

    // Refused: the server's box, the row kept changed, the grid's save and the close refused.
    m_pick = [&](ClsRecordset& rs) {
        frmPickAuditRule picker({*data, m_navigation});
        picker.rsParent = &rs;
        picker.LoadAuditRuleStyle();
        picker.UserCommand(QStringLiteral("Pick"));
    };
    // Moves to a type without a rule, so that a refused pick leaves a difference between the row
    // and the database.
    moveTo(rows, "F_RECTYPEIDX", QString::number(kQuotation));
    m_watch->log.clear();
    m_admin->failSets = {3, 4, 5};
    // The count runs on from the calls above (two), so the next three are refused.
    screen->PickAuditRule();
    ASSERT_FALSE(boxes.shown.isEmpty());
    EXPECT_EQ(boxes.shown.last().description, QStringLiteral("injected refusal"));
    EXPECT_EQ(rows.EditStatus(), Enum_EditStatus::E_Modify);
    // The second refusal: the pending row is tried again, and -1 tells the caller to stay where it
    // is.
    EXPECT_EQ(screen->SaveSheetAndGrid(), -1);
    screen->close();
    // The third refusal comes from closing. The flag tells the opener that the screen wants to
    // stay, and the window is still visible.
    EXPECT_TRUE(m_navigation.g_UnloadCancelled);
    EXPECT_TRUE(screen->isVisible());

    // With the row pending, a filter change that leaves user 22 out saves it for user 22.
    sql(QStringLiteral("UPDATE TBLUSER SET F_ISACTIVE = 0 WHERE F_UID = 21"));
    // In this mode the list holds user 21, who was just made inactive, and leaves out 22, whose
    // audit row is still pending.
    m_navigation.g_UserShowMode = 2;
    m_watch->log.clear();
    screen->UserShowRefresh();
    EXPECT_EQ(current(users, "F_UID"), QStringLiteral("21"));
    EXPECT_EQ(screen->listedUser(), 21);
    // No refusals are left, so the call goes through. It names user 22, for whom the row was read,
    // although the list already stands on 21.
    EXPECT_EQ(writes("SetAuditRule").last(), QStringLiteral("SetAuditRule:22:12:R1"));
    EXPECT_EQ(carried(QStringLiteral("R1")), QStringLiteral("22:12 22:13 22:16"));
    screen.reset();
    m_navigation.g_UserShowMode = 0;

    // Opening with a remembered user whom the filter hides: the list's first user.
    m_navigation.g_UserShowMode = 2;
    m_navigation.g_CurrentUserID = 22;
    screen = openScreen();
    ClsRecordset& hidden = *screen->rsSaleUserList();
    ASSERT_GT(hidden.Rows(), 0);
    // The remembered user isn't in the filtered list, so the screen falls back to the first row
    // and doesn't open empty.
    EXPECT_EQ(hidden.AbsolutePosition(), 1);
    EXPECT_NE(current(hidden, "F_UID"), QStringLiteral("22"));
    screen.reset();
    m_navigation.g_UserShowMode = 0;

    // The user save here renames a changed login without asking about the account.
    m_navigation.g_CurrentUserID = 24;
    screen = openScreen();
    ClsRecordset& list = *screen->rsSaleUserList();
    ASSERT_EQ(current(list, "F_UID"), QStringLiteral("24"));
    EXPECT_EQ(screen->listedUser(), 24);
    m_watch->log.clear();
    // Changes the login through the user list's recordset, as the sheet would. The domain isn't
    // touched, and Rename still sends it along as HOST.
    ASSERT_FALSE(list.Modify(QStringLiteral("F_ULOGINNAME"), Variant::fromString(QStringLiteral("user24b"))));
    EXPECT_EQ(list.UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_TRUE(writes("UserStatus").isEmpty()) << m_watch->log.join(u'\n').toStdString();
    EXPECT_EQ(writes("Rename"), QStringList{"Rename:24:HOST:user24b"});
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_ULOGINNAME FROM TBLUSER WHERE F_UID = 24")), QStringLiteral("user24b"));
    // A new user empties the grid; taking him back shows the rows again.
    const qint32 shown = screen->rsSaleUserAuditList()->Rows();
    // Makes sure there are rows to lose, as the next checks would otherwise hold for an empty grid
    // too.
    ASSERT_GT(shown, 0);
    ASSERT_FALSE(list.NewRecord());
    EXPECT_EQ(screen->rsSaleUserAuditList()->Rows(), 0);
    // The new user has no stored id yet, so no audit rows can be read for him; 0 marks that the
    // grid belongs to nobody.
    EXPECT_EQ(screen->listedUser(), 0);
    (void)list.UndoRecord();
    EXPECT_EQ(screen->rsSaleUserAuditList()->Rows(), shown);
    screen.reset();
}

} // namespace
} // namespace qv::manager::audit
