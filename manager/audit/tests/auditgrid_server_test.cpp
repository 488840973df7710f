// The audit rule screen's grid against a data server in the test's process: what each mode lists
// and lets edit, the deletion rule of the last auditor, picking several auditors, every save case
// with the rows it leaves, the tree and row after a save, and the checked transaction answers.
#include "auditdataport.h"
#include "auditgrid.h"
#include "fakesession.h"
#include "frmaudit.h"

#include "clsfields.h"
#include "clsgridtitles.h"
#include "clsrecordset.h"
#include "datahostfixture.h"
#include "datahostserver.h"
#include "grid.h"
#include "language.h"
#include "messageboxport.h"
#include "navigationstate.h"
#include "proxy/datacenter.h"
#include "proxy/managingcenter.h"
#include "recordingmessageboxport.h"
#include "recordset.h"
#include "rpcclient.h"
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

// The F_UID whose rights start() rewrites. It is an UPDATE, so the user row must exist by then: a
// statement that matches no row changes nothing and reports no error.
constexpr qint32 kRunner = 5;
constexpr qint32 kAuditRuleRight = 0x100;
// Rights are single bits joined with |, so both together are 0x1000100, and a test asks for one
// with &.
constexpr qint32 kUserRight = 0x1000000;

// Passes every call on, counting what the save sends; chosen calls fail as the server's would.
class WatchingPort : public AuditDataPort {
public:
    // Keeps a reference, so the wrapped port must outlive this one; TearDown() drops m_watch
    // before m_ports for that reason. The counters and the failure flag start afresh with each new
    // WatchingPort over the same inner port.
    explicit WatchingPort(AuditDataPort& inner) : m_inner(inner) {}
    qint32 OpenRecordsetByString(Recordset& rs, const QString& text) override
    {
        // Logged before the failure is decided, so a read that is made to fail still shows in the
        // log.
        log << QStringLiteral("Open:") + text;
        // The isEmpty() test is needed because each string contains the empty string: without it,
        // an unset failReadContaining would fail all reads.
        if (failReadContaining.isEmpty() || !text.contains(failReadContaining))
            return m_inner.OpenRecordsetByString(rs, text);
        return fail();
    }
    Result<QString> NewGUID() override { return m_inner.NewGUID(); }
    qint32 Insert(const QString& t, const QString& f, const QString& v, const QString& g) override
    {
        // The entry keeps the table and the values; the field list and the last argument are
        // passed on but not logged.
        log << QStringLiteral("Insert:") + t + QStringLiteral(":") + v;
        return m_inner.Insert(t, f, v, g);
    }
    qint32 Update(const QString& t, const QString& s, const QString& f, const QString& c) override
    {
        log << QStringLiteral("Update:") + t + QStringLiteral(":") + s;
        return m_inner.Update(t, s, f, c);
    }
    qint32 Delete(const QString& t, const QString& c) override
    {
        // Just the table name is logged, so equal entries can be counted with
        // QStringList::count(), as the rollback test does for TBLARNODE.
        log << QStringLiteral("Delete:") + t;
        // Counts deletes of all tables since this port was built, starting at 1, so the default
        // failDeleteAt of 0 never matches. With 9, eight deletes reach the inner port and the
        // ninth is logged but not run.
        if (++m_deletes == failDeleteAt)
            return fail();
        return m_inner.Delete(t, c);
    }
    qint32 RecordReferenced(const QString& t, const QString& id) override
    {
        log << QStringLiteral("RecordReferenced:") + t;
        return m_inner.RecordReferenced(t, id);
    }
    bool InTransaction() override { return m_inner.InTransaction(); }
    qint32 BeginTrans() override { return m_inner.BeginTrans(); }
    qint32 CommitTrans() override
    {
        // The inner port never sees this commit, so its transaction stays open until the caller
        // rolls back. That is what lets a test check InTransaction() afterwards.
        if (failCommit)
            return fail();
        return m_inner.CommitTrans();
    }
    qint32 RollbackTrans() override { return m_inner.RollbackTrans(); }
    ErrorInfo errInfo() override
    {
        // Once a call was made to fail, the injected text is reported for the rest of this port's
        // life; a test that wants the inner port's errors again builds a new WatchingPort.
        if (m_failed)
            return ErrorInfo{0x800403FFu, QStringLiteral("DataHost"), QStringLiteral("injected failure")};
        return m_inner.errInfo();
    }
    // Everything in the log except reads, in call order. RecordReferenced entries count as writes
    // here, and so do the SysUsers.Update entries that LoggingAdmin puts into the same list.
    QStringList writes() const
    {
        QStringList w;
        for (const QString& entry : log)
            if (!entry.startsWith(QLatin1String("Open:")))
                w << entry;
        return w;
    }

    // Public so that tests can clear it just before the step they watch, and so that LoggingAdmin
    // can append to it.
    QStringList log;
    QString failReadContaining;
    int failDeleteAt = 0;
    bool failCommit = false;

private:
    // Marks the port as failed and gives the non-zero result callers take as an error; errInfo()
    // then supplies the matching text.
    qint32 fail()
    {
        m_failed = true;
        return -1;
    }
    AuditDataPort& m_inner;
    int m_deletes = 0;
    bool m_failed = false;
};

// The user administration, its SysUsers.Update calls logged.
class LoggingAdmin final : public users::UserAdminPort {
public:
    // The log is a reference to the WatchingPort's list, which puts user updates and table writes
    // into one sequence. A test can then prove that a save sent a user update and nothing else.
    LoggingAdmin(users::UserAdminPort& inner, QStringList& log) : m_inner(inner), m_log(log) {}
    qint32 Domains(QList<users::NTDomain>& d) override { return m_inner.Domains(d); }
    qint32 DomainUsers(const QString& n, bool l, QList<users::NTAccount>& u) override { return m_inner.DomainUsers(n, l, u); }
    qint32 UserStatus(const QString& d, const QString& u, bool& x) override { return m_inner.UserStatus(d, u, x); }
    std::shared_ptr<users::SysUsersPort> Users() override
    {
        // Wraps the object that Users() hands out, since the update goes through that object and
        // not through the admin port. The log is a pointer, not a reference, so that make_shared
        // can build the struct without arguments and the members can be filled in after.
        struct Logged final : users::SysUsersPort {
            std::shared_ptr<users::SysUsersPort> inner;
            QStringList* log;
            qint32 Add(qint32& id, const QString& d, const QString& n) override { return inner->Add(id, d, n); }
            // The id is filled into the prefix before the SET text is appended, so a percent sign
            // in that text is not taken for a placeholder. User 22 gives
            // "SysUsers.Update:22:F_USURNAME = ...".
            qint32 Update(qint32 id, const QString& set) override
            {
                *log << QStringLiteral("SysUsers.Update:%1:").arg(id) + set;
                return inner->Update(id, set);
            }
            qint32 Rename(qint32 id, const QString& d, const QString& n) override { return inner->Rename(id, d, n); }
            qint32 Activate(qint32 id) override { return inner->Activate(id); }
            qint32 Deactivate(qint32 id) override { return inner->Deactivate(id); }
            qint32 Delete(qint32 id) override { return inner->Delete(id); }
        };
        auto users = m_inner.Users();
        // A null answer is passed on as null instead of being wrapped, so callers can still tell
        // that no user object was given.
        if (!users)
            return nullptr;
        auto logged = std::make_shared<Logged>();
        logged->inner = std::move(users);
        logged->log = &m_log;
        return logged;
    }
    ErrorInfo errInfo() override { return m_inner.errInfo(); }

private:
    users::UserAdminPort& m_inner;
    QStringList& m_log;
};

// Shared setup for the tests. SetUp() fills the database, rule() adds rules, start() sets the
// runner's rights and connects both sessions, and open() builds the screen over them. start() must
// come before open(), which needs m_watch and m_admin. Results are then read from the database
// through scalar(), past the grid, so a wrong display cannot hide a wrong write.
class AuditGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests compare English titles and messages word for word, so the language must not
        // depend on the machine.
        text::setLanguageOverride(text::Language::English);
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
        ui::setMessageBoxPort(m_boxes);
        // Each %1 in the statement takes the same id, so 21 becomes user21, User 21, Sur21 and
        // Given21. Title, prefix and duty are not given; the save test later sees the prefix and
        // duty of user 22 sent as NULL.
        for (int uid : {21, 22, 23, 24})
            sql(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_USURNAME, F_UGIVENNAME) "
                               "VALUES (%1, 'HOST', 'user%1', 'User %1', 'Sur%1', 'Given%1')")
                    .arg(uid));
    }
    // Takes things down from the user to the used: the screen before the port it was built over,
    // the port before its session, the admin wrappers before the managing session, and the server
    // last. Changing the order would leave an object referring to one already destroyed.
    void TearDown() override
    {
        m_screen.reset();
        m_watch.reset();
        m_ports.clear();
        m_admin.reset();
        m_userAdmin.reset();
        m_managing.reset();
        m_sessions.clear();
        // Null when a test stopped before start() had built the server.
        if (m_server)
            m_server->close();
        ui::setMessageBoxPort(nullptr);
    }
    // A failed ASSERT in a helper returns from that helper alone; the calling test goes on, marked
    // as failed. The same holds for start(), select(), moveTo() and set().
    void sql(const QString& statement) { ASSERT_TRUE(m_fixture.execute(statement)) << statement.toStdString(); }
    QString scalar(const QString& text) { return m_fixture.scalar(text); }
    void start(qint32 moduleRights = kAuditRuleRight | kUserRight)
    {
        // The role, owner and second module columns are set to 0 so that the rights passed in are
        // the ones the outcome depends on.
        sql(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1, F_RMODULEAUTH = 0, F_UROLES = 0, F_ISDBO = 0, "
                           "F_ISACTIVE = 1 WHERE F_UID = %2")
                .arg(moduleRights)
                .arg(kRunner));
        // Someone keeps the system authority right, as the server wants of every user save.
        sql(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = 1073741824 WHERE F_UID = 1"));
        // The screen asks this fake while the server reads the table, so both must get the same
        // bits for the locked cells and the server's answers to agree.
        m_rights.modules = moduleRights;
        m_observator = m_fixture.makeObservator();
        // The lambda holds its own shared_ptr copy, so the observator lives as long as the server
        // can ask for it, and each request gets the same one.
        m_server = std::make_unique<datahost::DataHostServer>([observator = m_observator] { return observator; });
        const Status started = m_fixture.startServer(*m_server);
        ASSERT_TRUE(started.ok()) << started.error().description.toStdString();
        // The data session and the managing session each get their own client on the same socket,
        // and each logs in by itself.
        auto client = std::make_shared<rpc::RpcClient>();
        ASSERT_TRUE(client->connectLocal(m_server->socketPath()).ok());
        auto made = proxy::DataCenter::create(client);
        ASSERT_TRUE(made.ok());
        ASSERT_EQ(made.value()->Login(), 0);
        // Sessions and ports are added, not replaced, because start() can run twice in one test.
        // They are held by pointer, so the references taken here stay valid when the vectors grow.
        m_sessions.push_back(std::move(made).value());
        m_ports.push_back(auditPortOver(*m_sessions.back()));
        m_watch = std::make_unique<WatchingPort>(*m_ports.back());
        auto managingClient = std::make_shared<rpc::RpcClient>();
        ASSERT_TRUE(managingClient->connectLocal(m_server->socketPath()).ok());
        auto managing = proxy::ManagingCenter::create(managingClient);
        ASSERT_TRUE(managing.ok());
        m_managing = std::move(managing).value();
        ASSERT_EQ(m_managing->Login(), 0) << m_managing->ErrInfo().Description().toStdString();
        m_userAdmin = users::userAdminPortOver(*m_managing);
        // Built after m_watch because it writes into that port's log.
        m_admin = std::make_shared<LoggingAdmin>(*m_userAdmin, m_watch->log);
    }
    // Builds a new screen and grid over the current m_watch and m_admin, so it must be called
    // again after either the port or the server is replaced.
    frmAudit& open()
    {
        // The old screen goes first, so that two screens never share the menu and the navigation
        // state.
        m_screen.reset();
        AuditGridSession session(m_navigation);
        session.rights = &m_rights;
        session.admin = m_admin;
        // Looks at m_pick when the picker is called, not when the screen is opened, so a test can
        // change the pick between two new rows. An empty m_pick behaves like a picker closed
        // without a choice.
        session.pickAuditors = [this](ClsRecordset& rs) {
            if (m_pick)
                m_pick(rs);
        };
        // Both pop-up hooks open nothing and note the field name, which keeps the test from
        // waiting on a window and shows which cells would have opened one.
        session.popList = [this](QWidget*, const controls::Rect&, ClsRecordset*, const QString& field, const Variant&,
                                 const QString&, const QString&) { m_popups << field; };
        session.popText = [this](QWidget*, const controls::Rect&, ClsRecordset*, const QString& field, const Variant&) {
            m_popups << field;
        };
        // The fixture keeps its own share of the grid so that tests can call Button(), ExitFocus()
        // and TransactAuditRecord() on it directly.
        m_grid = std::make_shared<AuditGrid>(std::move(session));
        m_screen = std::make_unique<frmAudit>(*m_watch, m_navigation, &m_menu, nullptr, AuditGrid::hooksOf(m_grid));
        m_screen->resize(900, 600);
        m_screen->show();
        return *m_screen;
    }
    // A rule with levels, each holding its auditors (user ids); keys are the rule id with -L1, -L1-A1 ...
    void rule(const QString& id, const QString& name, const QList<QList<qint32>>& levels = {})
    {
        // The id and name go into the SQL literal as they are, so neither may hold a quote.
        sql(QStringLiteral("INSERT INTO TBLAUDITRULE (F_AUDITRULEID, F_ARNAME, F_DESCRIPT) VALUES ('%1', '%2', '')").arg(id, name));
        for (int l = 0; l < levels.size(); ++l) {
            // For R1 with {{21, 999}, {22}} this gives the levels R1-L1 and R1-L2 and the auditors
            // R1-L1-A1, R1-L1-A2 and R1-L2-A1, numbered from 1 within their parent. Levels and
            // auditors share TBLARNODE and differ in F_NODETYPE; an empty inner list makes a level
            // without auditors.
            const QString level = id + QStringLiteral("-L%1").arg(l + 1);
            sql(QStringLiteral("INSERT INTO TBLARNODE (F_ARNODEID, F_PNODEID, F_NODETYPE, F_NODENAME, F_SEQUENCENO, F_DESCRIPT) "
                               "VALUES ('%1', '%2', 65537, 'Level %3', %3, '')")
                    .arg(level, id)
                    .arg(l + 1));
            for (int a = 0; a < levels.at(l).size(); ++a)
                sql(QStringLiteral("INSERT INTO TBLARNODE (F_ARNODEID, F_PNODEID, F_NODETYPE, F_SEQUENCENO, F_ADTPSNID) "
                                   "VALUES ('%1-A%2', '%1', 131072, %2, %3)")
                        .arg(level)
                        .arg(a + 1)
                        .arg(levels.at(l).at(a)));
        }
    }
    // Calls the tree's click handler directly, which makes the grid load the list for that node. A
    // key that is not in the tree fails here, before any click.
    void select(const QString& key)
    {
        auto node = m_screen->nodes().Item(key);
        ASSERT_TRUE(node.ok()) << key.toStdString();
        m_screen->NodeClick(node.value());
    }
    // Tests fetch the recordset through this on each use instead of keeping a reference across a
    // change of node.
    ClsRecordset& rs() { return *m_grid->rsSaleAuditRS(); }
    // Rows count from 1; the default 0 reads the current row.
    QString cell(const char* field, qint32 row = 0)
    {
        return rs().Item(QString::fromLatin1(field))->GetValue(row).displayText();
    }
    void moveTo(const char* field, const QString& value)
    {
        // Reads by row number, so moving the position inside the loop does not disturb the search.
        // It runs to the end, so with equal values the last match becomes current; with none, the
        // check below fails.
        for (qint32 r = 1; r <= rs().Rows(); ++r)
            if (cell(field, r) == value)
                rs().setAbsolutePosition(r);
        ASSERT_EQ(cell(field), value);
    }
    void set(const char* field, const Variant& value)
    {
        // Here, as with NewRecord() and RefreshDataSource(), false is the answer that means the
        // call went through.
        ASSERT_FALSE(rs().Modify(QString::fromLatin1(field), value)) << field;
    }
    // The auditors of a level as "user:number", in number order.
    QString auditors(const QString& level)
    {
        // The inner select sorts before the rows are joined, and IFNULL turns a level without
        // auditors into an empty text instead of NULL. Users 21 and 22 numbered 1 and 2 read "21:1
        // 22:2".
        return scalar(QStringLiteral("SELECT IFNULL(group_concat(F_ADTPSNID || ':' || F_SEQUENCENO, ' '), '') FROM "
                                     "(SELECT * FROM TBLARNODE WHERE F_PNODEID = '%1' ORDER BY F_SEQUENCENO) AS T")
                          .arg(level));
    }
    // Works like auditors(), with names in place of user ids. Auditors do not show up, since their
    // parent is the level and not the rule.
    QString levels(const QString& ruleId)
    {
        return scalar(QStringLiteral("SELECT IFNULL(group_concat(F_NODENAME || ':' || F_SEQUENCENO, ' '), '') FROM "
                                     "(SELECT * FROM TBLARNODE WHERE F_PNODEID = '%1' ORDER BY F_SEQUENCENO) AS T")
                          .arg(ruleId));
    }
    // Picks these users in the picker's place: one is written into the row, several handed back.
    void pickUsers(const QList<qint32>& uids)
    {
        // Only stores the pick; it runs later, inside NewRecord(). The ids are captured by value
        // because the caller's list is gone by then.
        m_pick = [this, uids](ClsRecordset& parent) {
            // The picker takes the focus from the grid first, as the real dialog does.
            bool cancel = false;
            m_grid->ExitFocus(cancel);
            // One id goes into the new row itself, which stays unsaved until the test calls
            // UpdateRecord(). Several ids are left in m_navigation instead, and NewRecord() stores
            // them without a further save.
            if (uids.size() == 1) {
                (void)parent.Item(QStringLiteral("F_UID"))->SetValue(Variant::fromLong(uids.first()));
                (void)parent.Item(QStringLiteral("F_ULOGINNAME"))->SetValue(Variant::fromString(QStringLiteral("user%1").arg(uids.first())));
                m_navigation.g_PickDone = true;
                m_navigation.g_PickCancelled = false;
                return;
            }
            // A recordset of its own, filled and fully selected the way a picker with several
            // chosen rows would return it.
            auto picked = std::make_shared<ClsRecordset>();
            picked->UserOpenMode = datasource::Enum_UserMode::U_User;
            // Kept as a member because the recordset holds a plain pointer to its listener, and
            // taken off again once the rows are loaded.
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
            // Must be set before InitDataSource(), which calls back into DataSourceInitUser() for
            // the rows.
            m_supplier->rows = std::move(rows);
            (void)picked->InitDataSource();
            picked->removeListener(m_supplier.get());
            (void)picked->SelectAllRows();
            EXPECT_EQ(picked->Rows(), uids.size());
            EXPECT_TRUE(picked->GetSelectRow(1));
            m_navigation.g_PickedRows = picked;
            m_navigation.g_PickSeveral = true;
            m_navigation.g_PickDone = true;
            m_navigation.g_PickCancelled = false;
        };
    }

    datahost::test::DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
    std::unique_ptr<datahost::DataHostServer> m_server;
    // Declared before the ports, as those are before m_watch: members are destroyed in reverse
    // order, so the users go first even without TearDown().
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
    std::unique_ptr<frmAudit> m_screen;
    std::function<void(ClsRecordset&)> m_pick;
    QStringList m_popups;
    // Hands a picker's rows to its data source.
    struct RowsSupplier final : datasource::ClsRecordsetListener {
        ClsRecordset* target = nullptr;
        Recordset rows;
        // Called during InitDataSource(); puts the prepared rows where the recordset takes its
        // data from, with no server involved.
        void DataSourceInitUser(const QString&, const QString&) override { target->SFRecordset = rows; }
    };
    std::unique_ptr<RowsSupplier> m_supplier;
};

// Visits the root, a rule and a level in turn and compares what the grid shows for each, then the
// query texts character by character, double and trailing spaces included.
TEST_F(AuditGridTest, EachModeListsItsFieldsTitlesAndRows)
{
    // No user 999 exists, so the second auditor of R1-L1 tests the outer join: an inner join would
    // list one row there instead of two.
    rule(QStringLiteral("R1"), QStringLiteral("Desk"), {{21, 999}, {22}});
    start();
    open();
    struct Case {
        const char* key;
        qint32 mode;
        QStringList fields;
        QStringList titles;
        qint32 rows;
    };
    // There are more fields than titles because key and link columns are loaded but not shown: 8
    // against 7 for the root, 6 against 3 for a rule, 11 against 7 for a level.
    const Case cases[] = {
        {"Root", 1,
         {"F_AUDITRULEID", "F_ARNAME", "F_DESCRIPT", "F_CREATERNAME", "F_CREATTIME", "F_UPDATERNAME", "F_MRMTIME", "F_MDFCOUNT"},
         {"Name", "Description", "Created By", "Created", "Last Update By", "Last Updated", "Updates"},
         1},
        {"R1", 2,
         {"F_ARNODEID", "F_PNODEID", "F_SEQUENCENO", "F_NODETYPE", "F_NODENAME", "F_DESCRIPT"},
         {"No.", "Name", "Description"},
         2},
        {"R1-L1", 3,
         {"F_ARNODEID", "F_PNODEID", "F_NODETYPE", "F_SEQUENCENO", "F_UID", "F_ULOGINNAME", "F_USURNAME", "F_UGIVENNAME",
          "F_UPREFIX", "F_UJOBTITLE", "F_UDUTY"},
         {"No.", "Auditor", "Last Name", "First Name", "Mr/Ms", "Job Title", "Description"},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        select(QString::fromLatin1(c.key));
        EXPECT_EQ(m_screen->gridMode(), c.mode);
        QStringList fields;
        // Fields are numbered from 1, so the last index equals Count().
        for (qint32 i = 1; i <= rs().Count(); ++i)
            fields << rs().fieldAt(i)->Name;
        EXPECT_EQ(fields, c.fields);
        QStringList titles;
        for (const auto& title : m_screen->gridAudit()->GridTitles().NewEnum()) {
            titles << title->DisplayName;
            // Times to the second take 130; a header longer than its column widens it.
            const bool time = title->Name == u"F_CREATTIME" || title->Name == u"F_MRMTIME";
            EXPECT_GE(title->Width, time ? 130 : 100) << title->Name.toStdString();
        }
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(rs().Rows(), c.rows);
        EXPECT_FALSE(m_screen->gridAudit()->EditCopy());
        EXPECT_TRUE(m_screen->gridAudit()->EditAddNew());
        EXPECT_EQ(m_screen->gridAudit()->Caption(), m_screen->selectedNode().Text());
    }
    // The auditor without a user row is listed with empty user columns.
    EXPECT_EQ(cell("F_ULOGINNAME", 1), QStringLiteral("user21"));
    // This and the checks around it need R1-L1 selected, which holds because it is the last case
    // of the loop.
    EXPECT_EQ(cell("F_ULOGINNAME", 2), QString());
    EXPECT_EQ(cell("F_SEQUENCENO", 2), QStringLiteral("2"));
    // A level is selected, yet the current rule is the one above it.
    EXPECT_EQ(m_screen->m_CurrentRuleID, QStringLiteral("R1"));
    // The texts as sent.
    EXPECT_EQ(AuditGrid::queryText(2, QStringLiteral("R1")),
              QStringLiteral("Select * From TBLARNODE  Where F_PNODEID = 'R1' Order By F_SEQUENCENO ASC "));
    EXPECT_EQ(AuditGrid::queryText(3, QStringLiteral("R1-L1")),
              QStringLiteral("Select a.*, b.F_UID, b.F_ULOGINNAME, b.F_USURNAME, b.F_UGIVENNAME, b.F_UJOBTITLE, b.F_UPREFIX, "
                             "b.F_UDUTY From TBLARNODE a Left Outer Join TblUser b On a.F_ADTPSNID = b.F_UID Where "
                             "a.F_PNODEID = 'R1-L1' Order By a.F_SEQUENCENO ASC "));
    EXPECT_EQ(AuditGrid::queryText(1, {}),
              QStringLiteral("Select a.* ,b.F_ULOGINNAME As F_CREATERNAME ,c.F_ULOGINNAME As F_UPDATERNAME From TBLAUDITRULE a "
                             "Left Outer Join TBLUSER b On a.F_CREATORID = b.F_UID Left Outer Join TBLUSER c On "
                             "a.F_MRMPSNID = c.F_UID "));
    // A refresh with a condition and order still lists every auditor of the level in number order.
    ASSERT_FALSE(rs().RefreshDataSource());
    EXPECT_EQ(rs().Rows(), 2);
}

// Runs the same level twice, without and with the user right, over one database. The name cells
// and their pop-ups must follow the right, while the login name stays locked in both passes.
TEST_F(AuditGridTest, AuditorCellsNeedUserManagement)
{
    rule(QStringLiteral("R1"), QStringLiteral("Desk"), {{21}});
    for (const qint32 modules : {kAuditRuleRight, kAuditRuleRight | kUserRight}) {
        SCOPED_TRACE(modules);
        // The second pass needs a new server, because start() changes the rights in the table and
        // logs in afresh. The screen goes before its server; on the first pass there is nothing to
        // close.
        if (m_server) {
            m_screen.reset();
            m_server->close();
            m_server.reset();
        }
        start(modules);
        open();
        select(QStringLiteral("R1-L1"));
        const bool users = (modules & kUserRight) != 0;
        for (const char* field : {"F_USURNAME", "F_UGIVENNAME", "F_UPREFIX", "F_UJOBTITLE", "F_UDUTY"})
            EXPECT_EQ(rs().Item(QString::fromLatin1(field))->Edit, users) << field;
        EXPECT_FALSE(rs().Item(QStringLiteral("F_ULOGINNAME"))->Edit);
        m_popups.clear();
        controls::Rect rect{};
        // F_USURNAME is asked too although it is in neither expected list: a plain text cell opens
        // no pop-up even where it may be edited.
        for (const char* field : {"F_UPREFIX", "F_UJOBTITLE", "F_UDUTY", "F_USURNAME"})
            m_grid->Button(QString::fromLatin1(field), rect);
        const QStringList expected = users ? QStringList{"F_UPREFIX", "F_UJOBTITLE", "F_UDUTY"} : QStringList{};
        EXPECT_EQ(m_popups, expected);
    }
}

// The limit counts the auditors of the whole rule, not of one level, so a level may become empty
// as long as another level still has one.
TEST_F(AuditGridTest, TheLastAuditorOfARuleIsNeverDeleted)
{
    rule(QStringLiteral("R1"), QStringLiteral("One"), {{21}});
    rule(QStringLiteral("R2"), QStringLiteral("Two"), {{21}, {22}});
    start();
    open();
    BoxRecorder boxes;
    // One level with one auditor: refused.
    select(QStringLiteral("R1-L1"));
    // The answer is queued first because DeleteRecord() asks its question and waits inside the
    // call.
    m_boxes->enqueueAnswer(ui::MessageAnswer::Ok);
    (void)rs().DeleteRecord();
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown.at(0).caption, QStringLiteral("rsSaleAuditRS_DeleteRecordBefore"));
    EXPECT_EQ(boxes.shown.at(0).description, QStringLiteral("At least one auditor must be applied to a audit rule !"));
    EXPECT_EQ(auditors(QStringLiteral("R1-L1")), QStringLiteral("21:1"));
    // Two levels with one each: the first goes at once, the second is refused.
    select(QStringLiteral("R2-L1"));
    m_boxes->enqueueAnswer(ui::MessageAnswer::Ok);
    rs().DeleteRecord();
    EXPECT_EQ(auditors(QStringLiteral("R2-L1")), QString());
    // Still 1: the question before a deletion is recorded in m_boxes, while this recorder counts
    // the error boxes.
    EXPECT_EQ(boxes.shown.size(), 1);
    select(QStringLiteral("R2-L2"));
    m_boxes->enqueueAnswer(ui::MessageAnswer::Ok);
    rs().DeleteRecord();
    // The same action as on R2-L1 is now refused, because that level was emptied and user 22 is
    // the rule's last auditor.
    EXPECT_EQ(boxes.shown.size(), 2);
    EXPECT_EQ(auditors(QStringLiteral("R2-L2")), QStringLiteral("22:1"));
    // Cancel deletes nothing, and asks nothing more of the server.
    select(QStringLiteral("Root"));
    // Cleared after the click, so what follows in the log comes from the deletion alone.
    m_watch->log.clear();
    m_boxes->enqueueAnswer(ui::MessageAnswer::Cancel);
    rs().DeleteRecord();
    EXPECT_TRUE(m_watch->writes().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLAUDITRULE")), QStringLiteral("2"));
    EXPECT_EQ(m_boxes->records().last().request.text, QStringLiteral("Are you sure you want to delete this record ?"));
}

TEST_F(AuditGridTest, PickingSeveralAddsTheNewOnesLastAndSkipsPresentAuditors)
{
    rule(QStringLiteral("R1"), QStringLiteral("Desk"), {{21}, {}});
    // Number 4 on a single auditor tells the two ways of numbering apart: counting rows would give
    // the next one 2, the highest number plus one gives 5.
    sql(QStringLiteral("UPDATE TBLARNODE SET F_SEQUENCENO = 4 WHERE F_ARNODEID = 'R1-L1-A1'"));
    start();
    open();
    BoxRecorder boxes;
    select(QStringLiteral("R1-L1"));
    // User 21 is already there and stands in the middle on purpose. Being skipped must not use up
    // a number, so 23 gets 5 and 22 gets 6.
    pickUsers({23, 21, 22});
    ASSERT_FALSE(rs().NewRecord());
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(auditors(QStringLiteral("R1-L1")), QStringLiteral("21:4 23:5 22:6"));
    EXPECT_EQ(rs().Rows(), 3);
    // The rows are already stored, so no new row may be left waiting for a save.
    EXPECT_NE(rs().EditStatus(), Enum_EditStatus::E_AddNew);
    // An empty level's first auditor gets 1; one of another level may be taken.
    select(QStringLiteral("R1-L2"));
    // User 21 sits in R1-L1 already, but presence is checked within one level, so both are added
    // here, from 1.
    pickUsers({21, 24});
    ASSERT_FALSE(rs().NewRecord());
    EXPECT_EQ(auditors(QStringLiteral("R1-L2")), QStringLiteral("21:1 24:2"));
    // The picker closed without a pick takes the new row back.
    m_pick = nullptr;
    // Taken before the attempt, so the comparison shows that the abandoned row is gone from the
    // grid as well as from the table.
    const qint32 rows = rs().Rows();
    (void)rs().NewRecord();
    EXPECT_EQ(rs().Rows(), rows);
    EXPECT_EQ(auditors(QStringLiteral("R1-L2")), QStringLiteral("21:1 24:2"));
}

// One long sequence in which later steps rely on the rows, numbers and selected node left by
// earlier ones, so a step cannot be moved or removed alone. Rule R2 is there to show that changes
// to R1 do not spread.
TEST_F(AuditGridTest, SavesWriteWhatTheRowHolds)
{
    rule(QStringLiteral("R1"), QStringLiteral("Desk"), {{21, 22}, {21}, {22}});
    sql(QStringLiteral("UPDATE TBLARNODE SET F_SEQUENCENO = 5 WHERE F_ARNODEID = 'R1-L3'"));
    rule(QStringLiteral("R2"), QStringLiteral("Other"), {{21}, {22}});
    start();
    open();
    BoxRecorder boxes;

    // A rule without description: NULL; a quote kept.
    ASSERT_FALSE(rs().NewRecord());
    set("F_ARNAME", Variant::fromString(QStringLiteral("O'Hara's rule")));
    // The description was never set; the query below uses IFNULL to tell a stored NULL from an
    // empty text.
    EXPECT_EQ(rs().UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(scalar(QStringLiteral("SELECT IFNULL(F_DESCRIPT, 'NULL') FROM TBLAUDITRULE WHERE F_ARNAME = 'O''Hara''s rule'")),
              QStringLiteral("NULL"));
    // The tree holds the new rule, the root still selected.
    EXPECT_EQ(m_screen->selectedNode().Key(), QStringLiteral("Root"));
    EXPECT_EQ(m_screen->tvwAudit()->topLevelItem(0)->childCount(), 3);
    EXPECT_EQ(rs().Rows(), 3);

    // A cleared rule name: 3800, nothing written, the edit kept.
    moveTo("F_AUDITRULEID", QStringLiteral("R2"));
    m_watch->log.clear();
    set("F_ARNAME", Variant::fromString(QString()));
    EXPECT_EQ(rs().UpdateRecord(), Enum_EditRecord::E_Defeat);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown.at(0).caption, QStringLiteral("TransactAuditRecord:Modify"));
    EXPECT_EQ(boxes.shown.at(0).description, QStringLiteral("Audit rule's name can not be null !"));
    // The name is checked before anything is sent, so there is nothing to roll back.
    EXPECT_TRUE(m_watch->writes().isEmpty());
    EXPECT_EQ(rs().EditStatus(), Enum_EditStatus::E_Modify);
    (void)rs().UndoRecord();

    // Levels 1, 2, 5: the new one gets 6.
    select(QStringLiteral("R1"));
    ASSERT_FALSE(rs().NewRecord());
    set("F_NODENAME", Variant::fromString(QStringLiteral("Last")));
    set("F_DESCRIPT", Variant::fromString(QStringLiteral("it's last")));
    EXPECT_EQ(rs().UpdateRecord(), Enum_EditRecord::E_Succeed);
    // The new level takes the highest number plus one, 5 + 1 = 6, and not 4, the count plus one;
    // the gap between 2 and 5 stays.
    EXPECT_EQ(levels(QStringLiteral("R1")), QStringLiteral("Level 1:1 Level 2:2 Level 3:5 Last:6"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_DESCRIPT FROM TBLARNODE WHERE F_NODENAME = 'Last'")), QStringLiteral("it's last"));
    EXPECT_EQ(m_screen->selectedNode().Key(), QStringLiteral("R1"));

    // A renamed level: selected, its auditors shown.
    moveTo("F_ARNODEID", QStringLiteral("R1-L2"));
    set("F_NODENAME", Variant::fromString(QStringLiteral("Second")));
    EXPECT_EQ(rs().UpdateRecord(), Enum_EditRecord::E_Succeed);
    // Saving a new level left the rule selected, but saving a changed one moves to that level. The
    // next step relies on this: its new row belongs to R1-L2.
    EXPECT_EQ(m_screen->selectedNode().Key(), QStringLiteral("R1-L2"));
    EXPECT_EQ(m_screen->gridMode(), 3);
    EXPECT_EQ(rs().Rows(), 1);

    // An auditor already present: no insert, success, the grid on the existing row.
    pickUsers({21});
    // Cleared before NewRecord(), so an insert sent while picking would be caught as well as one
    // sent by the save.
    m_watch->log.clear();
    ASSERT_FALSE(rs().NewRecord());
    EXPECT_EQ(rs().UpdateRecord(), Enum_EditRecord::E_Succeed);
    // Looks for inserts alone; other entries are allowed here.
    for (const QString& write : m_watch->writes())
        EXPECT_FALSE(write.startsWith(QLatin1String("Insert:"))) << write.toStdString();
    EXPECT_EQ(auditors(QStringLiteral("R1-L2")), QStringLiteral("21:1"));

    // One new auditor: inserted last, the saved row current, the tree unchanged.
    select(QStringLiteral("R1-L1"));
    pickUsers({24});
    ASSERT_FALSE(rs().NewRecord());
    // A single pick fills the row without storing it, so this save is what writes it, with number
    // 3 after 1 and 2.
    EXPECT_EQ(rs().UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(auditors(QStringLiteral("R1-L1")), QStringLiteral("21:1 22:2 24:3"));
    EXPECT_EQ(cell("F_SEQUENCENO"), QStringLiteral("3"));
    EXPECT_EQ(m_screen->selectedNode().Key(), QStringLiteral("R1-L1"));

    // An auditor's names: only SysUsers.Update, a cleared surname as ''.
    moveTo("F_ULOGINNAME", QStringLiteral("user22"));
    m_watch->log.clear();
    // The box about the empty rule name is still in the list and would be reported below.
    boxes.shown.clear();
    set("F_USURNAME", Variant::fromString(QString()));
    set("F_UJOBTITLE", Variant::fromString(QStringLiteral("Head's clerk")));
    EXPECT_EQ(rs().UpdateRecord(), Enum_EditRecord::E_Succeed);
    for (const auto& box : boxes.shown)
        ADD_FAILURE() << box.caption.toStdString() << ": " << box.description.toStdString();
    // One entry, so no table was written directly. All five columns are sent although two changed:
    // the given name goes back as it was, untouched empty columns go as NULL, the cleared surname
    // as '', and the quote is doubled.
    EXPECT_EQ(m_watch->writes(),
              QStringList{QStringLiteral("SysUsers.Update:22:F_USURNAME = '', F_UGIVENNAME = 'Given22', F_UPREFIX = NULL, "
                                         "F_UJOBTITLE = 'Head''s clerk', F_UDUTY = NULL")});
    // Joining with NULL would make the whole result NULL, so the text before the bar proves that
    // the surname is stored as an empty string.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_USURNAME || '|' || F_UJOBTITLE FROM TBLUSER WHERE F_UID = 22")),
              QStringLiteral("|Head's clerk"));

    // An auditor's deletion never asks RecordReferenced, and closes the gap.
    moveTo("F_ULOGINNAME", QStringLiteral("user21"));
    m_watch->log.clear();
    m_boxes->enqueueAnswer(ui::MessageAnswer::Ok);
    rs().DeleteRecord();
    EXPECT_EQ(auditors(QStringLiteral("R1-L1")), QStringLiteral("22:1 24:2"));
    for (const QString& write : m_watch->writes())
        EXPECT_FALSE(write.startsWith(QLatin1String("RecordReferenced"))) << write.toStdString();
    // The grid still shows the old numbers; the next deletion closes the gap all the same.
    moveTo("F_ULOGINNAME", QStringLiteral("user22"));
    m_boxes->enqueueAnswer(ui::MessageAnswer::Ok);
    rs().DeleteRecord();
    // The table has 22 at 1 and 24 at 2, while the grid still shows 2 for user 22. Moving down
    // what lies above the shown 2 would leave 24 at 2; the result 24:1 needs the stored number.
    EXPECT_EQ(auditors(QStringLiteral("R1-L1")), QStringLiteral("24:1"));

    // The second of three levels deleted: the later ones move down, other rules untouched.
    sql(QStringLiteral("UPDATE TBLARNODE SET F_SEQUENCENO = 3 WHERE F_ARNODEID = 'R1-L3'"));
    select(QStringLiteral("R1"));
    moveTo("F_ARNODEID", QStringLiteral("R1-L2"));
    m_boxes->enqueueAnswer(ui::MessageAnswer::Ok);
    rs().DeleteRecord();
    // Numbers above the deleted 2 go down by one: Level 3 from 3 to 2, Last from 6 to 5. They are
    // shifted and not counted anew, so the gap before Last remains.
    EXPECT_EQ(levels(QStringLiteral("R1")), QStringLiteral("Level 1:1 Level 3:2 Last:5"));
    // Level 2 of this rule would have become 1 if the shift were not limited to the deleted
    // level's own rule.
    EXPECT_EQ(levels(QStringLiteral("R2")), QStringLiteral("Level 1:1 Level 2:2"));
    // The level's auditors go with it, or they would stay behind under a parent that no longer
    // exists.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLARNODE WHERE F_PNODEID = 'R1-L2'")), QStringLiteral("0"));
    // The selection moves to the deleted level's next sibling.
    EXPECT_EQ(m_screen->selectedNode().Key(), QStringLiteral("R1-L3"));
}

// The save must report success for these statuses without sending anything but reads.
TEST_F(AuditGridTest, StatusesWithoutARowToWriteSendNothing)
{
    rule(QStringLiteral("R1"), QStringLiteral("Desk"), {{21}});
    start();
    open();
    for (const Enum_EditStatus status : {Enum_EditStatus::E_Copy, Enum_EditStatus::E_AddNewDelete, Enum_EditStatus::E_CopyDelete,
                                         Enum_EditStatus::E_Default, Enum_EditStatus::E_Nothing}) {
        SCOPED_TRACE(qint32(status));
        m_watch->log.clear();
        // Sets the status directly and calls the save itself, so the answer depends on the status
        // alone and not on how a user would reach it.
        rs().setEditStatus(status);
        EXPECT_EQ(m_grid->TransactAuditRecord(), Enum_EditRecord::E_Succeed);
        EXPECT_TRUE(m_watch->writes().isEmpty());
    }
}

// Makes a delete, a commit and a read-back fail in turn and checks that the tables are as before
// and that no transaction is left open. The box counts build up across the steps.
TEST_F(AuditGridTest, ADeleteOrAnAddThatFailsLeavesNothingBehind)
{
    rule(QStringLiteral("R1"), QStringLiteral("Two"), {{21, 22, 23}, {21, 22, 23}});
    rule(QStringLiteral("R2"), QStringLiteral("Carried"), {{21}});
    // Makes a user's record right point at R2, so that this rule counts as referenced and R1 does
    // not.
    sql(QStringLiteral("UPDATE TBLRECAUTH_U SET F_AUDITRULEID = 'R2' WHERE F_UID = 1 AND F_RECTYPEIDX = 12"));
    start();
    open();
    // Joins the rules and nodes with their numbers into one text, so a single comparison notices a
    // missing row as well as a changed number.
    const QString all = QStringLiteral("SELECT (SELECT group_concat(F_AUDITRULEID, ' ') FROM TBLAUDITRULE) || '/' || "
                                       "(SELECT group_concat(F_ARNODEID || ':' || F_SEQUENCENO, ' ') FROM TBLARNODE)");
    const QString before = scalar(all);
    BoxRecorder boxes;
    // The ninth delete of the rule's nine fails: all rolled back.
    moveTo("F_AUDITRULEID", QStringLiteral("R1"));
    // Rule R1 takes nine deletes: six auditors, two levels and the rule. Failing at the last one
    // means that all the others must be undone.
    m_watch->failDeleteAt = 9;
    m_boxes->enqueueAnswer(ui::MessageAnswer::Ok);
    rs().DeleteRecord();
    EXPECT_EQ(scalar(all), before);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown.at(0).description, QStringLiteral("injected failure"));
    // The failed delete is logged too, so eight entries for the nodes show that the ninth was for
    // another table, after all nodes.
    EXPECT_EQ(m_watch->writes().count(QStringLiteral("Delete:TBLARNODE")), 8);
    EXPECT_FALSE(m_watch->InTransaction());
    // A new port clears the delete counter and the injected error text, so the next box shows the
    // real reason. The screen was built over the old port and is opened again for the new one.
    m_watch = std::make_unique<WatchingPort>(*m_ports.back());
    open();

    // A referenced rule: 6002, the row back.
    moveTo("F_AUDITRULEID", QStringLiteral("R2"));
    m_boxes->enqueueAnswer(ui::MessageAnswer::Ok);
    rs().DeleteRecord();
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_EQ(boxes.shown.at(1).description, QStringLiteral("Sorry. You can not delete the referenced audit rule record."));
    EXPECT_EQ(scalar(all), before);
    EXPECT_EQ(rs().Rows(), 2);

    // A commit that fails: the box, the rule not stored, the row still new.
    ASSERT_FALSE(rs().NewRecord());
    set("F_ARNAME", Variant::fromString(QStringLiteral("Failing")));
    m_watch->failCommit = true;
    EXPECT_EQ(rs().UpdateRecord(), Enum_EditRecord::E_Defeat);
    EXPECT_EQ(boxes.shown.size(), 3);
    // The row keeps its new status after the failed commit, so the same row can be saved again,
    // which the next step does.
    EXPECT_EQ(rs().EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLAUDITRULE WHERE F_ARNAME = 'Failing'")), QStringLiteral("0"));
    EXPECT_FALSE(m_watch->InTransaction());
    // A read-back that fails: no rule left; the next save stores exactly one.
    m_watch->failCommit = false;
    // The rule list's own query says "As F_CREATERNAME" and does not contain this text, so
    // reloading the list still works and it is the read after the insert that fails.
    m_watch->failReadContaining = QStringLiteral("As F_CREATOR");
    EXPECT_EQ(rs().UpdateRecord(), Enum_EditRecord::E_Defeat);
    // The insert itself succeeded this time, so a count of 0 shows that it was rolled back when
    // the rule could not be read again.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLAUDITRULE WHERE F_ARNAME = 'Failing'")), QStringLiteral("0"));
    m_watch = std::make_unique<WatchingPort>(*m_ports.back());
    open();
    ASSERT_FALSE(rs().NewRecord());
    set("F_ARNAME", Variant::fromString(QStringLiteral("Failing")));
    EXPECT_EQ(rs().UpdateRecord(), Enum_EditRecord::E_Succeed);
    // Exactly one: a leftover from either failed attempt would make it two or more.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLAUDITRULE WHERE F_ARNAME = 'Failing'")), QStringLiteral("1"));
}

// Goes past the grid's locked cells to show that the server checks the user right by itself.
TEST_F(AuditGridTest, TheServerRefusesAnAuditorsRecordWithoutUserManagement)
{
    rule(QStringLiteral("R1"), QStringLiteral("Desk"), {{21, 22}});
    start(kAuditRuleRight);
    open();
    BoxRecorder boxes;
    select(QStringLiteral("R1-L1"));
    const QString before = scalar(QStringLiteral("SELECT F_USURNAME FROM TBLUSER WHERE F_UID = 21"));
    // The cell is locked here; the server is asked directly all the same.
    auto users = m_admin->Users();
    // The refusal may already come as a null user object. The checks after this block hold in both
    // cases: an error text is given and the surname in the table is unchanged.
    if (users) {
        EXPECT_NE(users->Update(21, QStringLiteral("F_USURNAME = 'Changed'")), 0);
    }
    // Refused, with the server's text.
    EXPECT_FALSE(m_admin->errInfo().description.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_USURNAME FROM TBLUSER WHERE F_UID = 21")), before);
}

} // namespace
} // namespace qv::manager::audit
