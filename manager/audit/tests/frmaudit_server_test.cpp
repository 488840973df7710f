// The audit rule screen against a data server in the test's process: the tree as the server holds
// the rules, the pop-up menu's items by node type, adding rules and levels (numbered last, also by
// two administrators at once), renaming in place, deleting with the gap closed and the next node
// selected, a referenced rule kept, a delete failing half-way leaving every row, and the server's
// refusal of rule writes by a user without the audit rule right.
#include "auditdataport.h"
#include "fakesession.h"
#include "frmaudit.h"

#include "datahostfixture.h"
#include "datahostserver.h"
#include "grid.h"
#include "language.h"
#include "navigationstate.h"
#include "proxy/datacenter.h"
#include "recordset.h"
#include "rpcclient.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

#include <thread>

namespace qv::manager::audit {
namespace {

using testing::BoxRecorder;

// Id of the user whose rights start() sets. The first test also expects it as the creator of a new
// rule, written there as the literal /5, so the two change together.
constexpr qint32 kRunner = 5;
// The module rights start() grants by default. The last test passes 0 instead to take the right
// away.
constexpr qint32 kAuditRuleRight = 0x100;
// The data server's refusal of a rule write without that right.
constexpr quint32 kNoAuditRuleRight = 0x8004028Bu;

// Passes every call on; the Delete numbered failDeleteAt (from 1) fails as the server's would.
class FailingPort : public AuditDataPort {
public:
    // Keeps only a reference, so the inner port must outlive this one. The tests pass *port(),
    // which m_ports owns until TearDown().
    FailingPort(AuditDataPort& inner, int failDeleteAt) : m_inner(inner), m_failAt(failDeleteAt) {}
    qint32 OpenRecordsetByString(Recordset& rs, const QString& text) override { return m_inner.OpenRecordsetByString(rs, text); }
    Result<QString> NewGUID() override { return m_inner.NewGUID(); }
    qint32 Insert(const QString& t, const QString& f, const QString& v, const QString& g) override { return m_inner.Insert(t, f, v, g); }
    qint32 Update(const QString& t, const QString& s, const QString& f, const QString& c) override { return m_inner.Update(t, s, f, c); }
    qint32 Delete(const QString& t, const QString& c) override
    {
        // The count runs over the port's whole life and is compared for equality, so exactly one
        // delete fails. With failDeleteAt 2 the first delete really reaches the server, the second
        // returns -1 without being passed on, and a third would go through again.
        if (++m_deletes == m_failAt) {
            m_failed = true;
            return -1;
        }
        return m_inner.Delete(t, c);
    }
    qint32 RecordReferenced(const QString& t, const QString& id) override { return m_inner.RecordReferenced(t, id); }
    bool InTransaction() override { return m_inner.InTransaction(); }
    qint32 BeginTrans() override { return m_inner.BeginTrans(); }
    qint32 CommitTrans() override { return m_inner.CommitTrans(); }
    qint32 RollbackTrans() override { return m_inner.RollbackTrans(); }
    // Once the injected failure has happened it is reported for good, even after later calls
    // succeed, so a rollback that follows the failed delete cannot hide the error the screen has
    // to show.
    ErrorInfo errInfo() override
    {
        if (m_failed)
            return ErrorInfo{0x800403FFu, QStringLiteral("DataHost"), QStringLiteral("injected failure")};
        return m_inner.errInfo();
    }

private:
    AuditDataPort& m_inner;
    int m_failAt;
    int m_deletes = 0;
    bool m_failed = false;
};

// Rows are written straight into the fixture's database with sql() and rule(), past the server and
// its rights. The usual order is rows first, then start(), then open(), because both port() and
// open() without an argument need a running server.
class AuditScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests compare captions, messages and default node names with English literals, so
        // the language must not depend on the machine.
        text::setLanguageOverride(text::Language::English);
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        // enabledItems() reports these object names in the order they are added here, and the
        // expected lists are compared in that order.
        for (const char* name : {"Mnu_AddAuditNode", "Mnu_AddChildAuditNode", "Mnu_DeleteAuditNode", "Mnu_RenameAuditNode"})
            m_menu.addAction(QString::fromLatin1(name))->setObjectName(QString::fromLatin1(name));
    }
    // Users go before what they use: the screen works through a port, a port is made over a
    // session, and a session talks to the server, which closes last.
    void TearDown() override
    {
        m_screen.reset();
        m_ports.clear();
        m_sessions.clear();
        // A test that stopped before start() has no server to close.
        if (m_server)
            m_server->close();
    }
    void sql(const QString& statement)
    {
        // A fatal assertion in a helper leaves only the helper. The test is marked as failed but
        // its body goes on with the next statement.
        ASSERT_TRUE(m_fixture.execute(statement)) << statement.toStdString();
    }
    // The other right, role and owner columns are set to 0 so that moduleRights is what decides,
    // and the row is written before the server starts and before any login.
    void start(qint32 moduleRights = kAuditRuleRight)
    {
        sql(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1, F_RMODULEAUTH = 0, F_UROLES = 0, F_ISDBO = 0, "
                           "F_ISACTIVE = 1 WHERE F_UID = %2")
                .arg(moduleRights)
                .arg(kRunner));
        m_observator = m_fixture.makeObservator();
        // The lambda holds its own shared pointer, so the observator lives as long as the server
        // may ask for it, and every request gets the same one.
        m_server = std::make_unique<datahost::DataHostServer>([observator = m_observator] { return observator; });
        const Status started = m_fixture.startServer(*m_server);
        ASSERT_TRUE(started.ok()) << started.error().description.toStdString();
    }
    // Each call makes a new connection with its own login. The returned pointer stays owned by the
    // fixture, and m_ports.back() is the port made last, which the failing-delete test uses to
    // look beneath its FailingPort.
    AuditDataPort* port()
    {
        auto client = std::make_shared<rpc::RpcClient>();
        // The checks here are EXPECT because the fatal ASSERT macros only compile in functions
        // returning void. That is why a failed create needs the explicit return below.
        EXPECT_TRUE(client->connectLocal(m_server->socketPath()).ok());
        auto made = proxy::DataCenter::create(client);
        EXPECT_TRUE(made.ok());
        if (!made.ok())
            return nullptr;
        EXPECT_EQ(made.value()->Login(), 0) << made.value()->ErrInfo().Description().toStdString();
        // The port is made over the session object itself, not over the vector's slot, so later
        // growth of the vector does not move what the port was given.
        m_sessions.push_back(std::move(made).value());
        m_ports.push_back(auditPortOver(*m_sessions.back()));
        return m_ports.back().get();
    }
    // Without an argument the screen gets a fresh session. Opening again is how a test makes the
    // tree load rows that were changed directly in the database.
    frmAudit& open(AuditDataPort* over = nullptr)
    {
        // The old screen goes before the new one is built, since both would use the same menu and
        // navigation state.
        m_screen.reset();
        m_screen = std::make_unique<frmAudit>(over ? *over : *port(), m_navigation, &m_menu);
        m_screen->resize(800, 600);
        // A child widget counts as visible only while its window is shown, so the checks on the
        // lower grids need this.
        m_screen->show();
        return *m_screen;
    }
    // A rule with levels, each holding its auditors (user ids); keys are the rule id with -L1, -L1-A1 ...
    void rule(const QString& id, const QString& name, const QList<QList<qint32>>& levels = {})
    {
        // The values are pasted between quotes without escaping, so ids and names given here must
        // not contain an apostrophe.
        sql(QStringLiteral("INSERT INTO TBLAUDITRULE (F_AUDITRULEID, F_ARNAME, F_DESCRIPT) VALUES ('%1', '%2', '')").arg(id, name));
        // Levels are numbered from 1 in list order. For R1 with {{5}, {5, 1}, {5}, {}} this writes
        // R1-L1 to R1-L4 with numbers 1 to 4; R1-L2 gets the auditors R1-L2-A1 for user 5 and
        // R1-L2-A2 for user 1, and R1-L4 gets none.
        for (int l = 0; l < levels.size(); ++l) {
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
    QString scalar(const QString& text) { return m_fixture.scalar(text); }
    // The levels of a rule as "name:number" in the order of their numbers.
    QString levels(const QString& ruleId)
    {
        // The inner query puts the rows in order before they are joined, and IFNULL turns the null
        // of a rule without levels into an empty string. Three levels give "Level 1:1 Level 2:2
        // Level 3:3".
        return scalar(QStringLiteral("SELECT IFNULL(group_concat(F_NODENAME || ':' || F_SEQUENCENO, ' '), '') FROM "
                                     "(SELECT * FROM TBLARNODE WHERE F_PNODEID = '%1' ORDER BY F_SEQUENCENO) AS T")
                          .arg(ruleId));
    }
    // The tree as "text" per node, children in brackets.
    static QString shape(QTreeWidgetItem* item)
    {
        // Calls itself for each child and leaves the brackets off a leaf, for example "All Audit
        // Rule[Four[Level 1,Level 3],One]". Nodes are told apart by their text alone, so keys have
        // to be checked separately.
        QString text = item->text(0);
        if (item->childCount() > 0) {
            QStringList children;
            for (int i = 0; i < item->childCount(); ++i)
                children << shape(item->child(i));
            text += QStringLiteral("[") + children.join(u',') + QStringLiteral("]");
        }
        return text;
    }
    // Starts at the first top-level item, the root node. A second top-level item would not appear
    // in the result.
    QString tree() const { return shape(m_screen->tvwAudit()->topLevelItem(0)); }
    void select(const QString& key)
    {
        auto node = m_screen->nodes().Item(key);
        ASSERT_TRUE(node.ok()) << key.toStdString();
        // Calls the click handler directly, with no mouse press before it, so the node need not be
        // expanded or scrolled into view.
        m_screen->NodeClick(node.value());
    }
    // The enabled items of the pop-up menu.
    QStringList enabledItems() const
    {
        QStringList names;
        for (QAction* action : m_menu.actions())
            if (action->isEnabled())
                names << action->objectName();
        return names;
    }
    // Types into the open label editor and ends the edit with Return.
    void typeLabel(const QString& text)
    {
        QLineEdit* editor = nullptr;
        // Editors that are already closed may still be children of the tree, so only a visible one
        // is taken.
        for (QLineEdit* open : m_screen->tvwAudit()->findChildren<QLineEdit*>())
            if (open->isVisible())
                editor = open;
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        // Qt's item delegate queues the commit that Return triggers, so the new text reaches the
        // screen's rename code only when events are processed.
        QCoreApplication::processEvents();
        // The closed editor goes now, not at the next turn of an event loop the test never runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void rightClickThenSelect(const QString& key)
    {
        // The tree's press with the right button, then the node's click.
        auto node = m_screen->nodes().Item(key);
        ASSERT_TRUE(node.ok());
        // The rectangle is in viewport coordinates, which is why the click goes to the viewport.
        // It is empty for a node under a collapsed parent, so the tree has to be expanded first.
        const QRect place = m_screen->tvwAudit()->visualItemRect(node.value().item());
        QTest::mouseClick(m_screen->tvwAudit()->viewport(), Qt::RightButton, {}, place.center());
    }

    // Declared first and therefore destroyed last, after the server, sessions and screen that work
    // on its database.
    datahost::test::DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
    std::unique_ptr<datahost::DataHostServer> m_server;
    std::vector<std::unique_ptr<proxy::DataCenter>> m_sessions;
    std::vector<std::unique_ptr<AuditDataPort>> m_ports;
    NavigationState m_navigation;
    QMenu m_menu;
    std::unique_ptr<frmAudit> m_screen;
};

TEST_F(AuditScreenTest, WithoutRulesTheRootAloneIsShownAndItsMenuOnlyAddsARule)
{
    start();
    BoxRecorder boxes;
    frmAudit& screen = open();
    EXPECT_EQ(tree(), QStringLiteral("All Audit Rule"));
    EXPECT_EQ(screen.selectedNode().Key(), QStringLiteral("Root"));
    EXPECT_EQ(screen.gridMode(), kRootNode);
    EXPECT_FALSE(screen.gridRecType()->isVisible());
    EXPECT_FALSE(screen.gridAuditAssignUsers()->isVisible());
    EXPECT_EQ(screen.gridRecType()->Caption(), QStringLiteral("Audit Projects"));
    EXPECT_EQ(screen.gridAuditAssignUsers()->Caption(), QStringLiteral("Auditees"));

    rightClickThenSelect(QStringLiteral("Root"));
    EXPECT_TRUE(m_menu.isVisible());
    // The press with the right button sets the flag and the node's click uses it up, so a later
    // selection does not bring the menu back.
    EXPECT_FALSE(screen.rightButtonFlag());
    EXPECT_EQ(enabledItems(), QStringList{QStringLiteral("Mnu_AddChildAuditNode")});
    m_menu.hide();

    screen.Mnu_AddChildAuditNode_Click();
    EXPECT_EQ(tree(), QStringLiteral("All Audit Rule[New Audit Rule]"));
    EXPECT_EQ(screen.selectedNode().Text(), QStringLiteral("New Audit Rule"));
    EXPECT_EQ(screen.gridMode(), kRuleNode);
    EXPECT_TRUE(screen.editingLabel());
    // The description stands in brackets so that an empty one shows as []. A null in any of these
    // columns would make the whole joined value null and fail the comparison, so this also proves
    // that each column was filled.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_AUDITRULEID || '/' || F_ARNAME || '/[' || F_DESCRIPT || ']/' || F_CREATORID "
                                    "FROM TBLAUDITRULE")),
              screen.selectedNode().Key() + QStringLiteral("/New Audit Rule/[]/5"));
    // The typed name is stored with the quote once.
    typeLabel(QStringLiteral("Boss's rule"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_ARNAME FROM TBLAUDITRULE")), QStringLiteral("Boss's rule"));
    EXPECT_EQ(tree(), QStringLiteral("All Audit Rule[Boss's rule]"));
    EXPECT_EQ(screen.gridAudit()->Caption(), QStringLiteral("Boss's rule"));
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(AuditScreenTest, MenuItemsFollowTheClickedNodeAndADismissedMenuStaysHidden)
{
    rule(QStringLiteral("R1"), QStringLiteral("Desk"), {{kRunner}});
    start();
    frmAudit& screen = open();
    // The level's node needs a place on the screen before it can be clicked with the mouse.
    screen.tvwAudit()->expandAll();
    const QStringList all{QStringLiteral("Mnu_AddAuditNode"), QStringLiteral("Mnu_AddChildAuditNode"),
                          QStringLiteral("Mnu_DeleteAuditNode"), QStringLiteral("Mnu_RenameAuditNode")};
    for (const char* key : {"R1", "R1-L1"}) {
        SCOPED_TRACE(key);
        rightClickThenSelect(QString::fromLatin1(key));
        EXPECT_TRUE(m_menu.isVisible());
        EXPECT_EQ(enabledItems(), all);
        m_menu.hide();
    }
    // The loop ended on R1-L1, so these checks see the state of a selected level, the node type
    // that shows the lower grids.
    EXPECT_EQ(screen.gridMode(), kLevelNode);
    EXPECT_TRUE(screen.gridRecType()->isVisible());
    EXPECT_TRUE(screen.gridAuditAssignUsers()->isVisible());
    // The selection runs again after a save in the grid: the menu is not shown again.
    screen.NodeClick(screen.selectedNode());
    EXPECT_FALSE(m_menu.isVisible());
    // A left click selects without the menu; the lower grids go with the level.
    auto rule = screen.nodes().Item(QStringLiteral("R1"));
    ASSERT_TRUE(rule.ok());
    QTest::mouseClick(screen.tvwAudit()->viewport(), Qt::LeftButton, {},
                      screen.tvwAudit()->visualItemRect(rule.value().item()).center());
    EXPECT_FALSE(m_menu.isVisible());
    EXPECT_EQ(screen.gridMode(), kRuleNode);
    EXPECT_FALSE(screen.gridRecType()->isVisible());
    // Only the selected node shows the opened picture, however it was selected.
    for (qint32 i = 1; i <= screen.nodes().Count(); ++i) {
        // The node collection counts from 1 to Count(), not from 0.
        const other::TreeNode node = screen.nodes().Item(i).value();
        EXPECT_EQ(node.Image(), node == screen.selectedNode() ? QStringLiteral("picOpened") : QStringLiteral("picClosed"))
            << node.Key().toStdString();
    }
}

// The second case is the telling one: a sibling added at R1-L1 gets number 4 at the end, not
// number 2 behind the selected level.
TEST_F(AuditScreenTest, NewLevelsAreNumberedLast)
{
    struct Case {
        const char* name;
        const char* select;
        bool sibling;
        const char* ruleId;
        const char* expected;
    };
    const Case cases[] = {
        {"new child of a rule with three levels", "R1", false, "R1",
         "Level 1:1 Level 2:2 Level 3:3 New Audit Flow:4"},
        {"new sibling of the first level", "R1-L1", true, "R1", "Level 1:1 Level 2:2 Level 3:3 New Audit Flow:4"},
        {"new child of a rule without levels", "R2", false, "R2", "New Audit Flow:1"},
    };
    rule(QStringLiteral("R1"), QStringLiteral("Three"), {{kRunner}, {}, {}});
    rule(QStringLiteral("R2"), QStringLiteral("Empty"));
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the level the previous case added, so that each case on R1 starts from three
        // levels again. It must run before open(), which loads the tree from these rows.
        sql(QStringLiteral("DELETE FROM TBLARNODE WHERE F_NODENAME = 'New Audit Flow'"));
        frmAudit& screen = open();
        select(QString::fromLatin1(c.select));
        if (c.sibling)
            screen.Mnu_AddAuditNode_Click();
        else
            screen.Mnu_AddChildAuditNode_Click();
        EXPECT_EQ(levels(QString::fromLatin1(c.ruleId)), QString::fromLatin1(c.expected));
        const other::TreeNode added = screen.selectedNode();
        EXPECT_EQ(added.Text(), QStringLiteral("New Audit Flow"));
        // Whether added as a child of the rule or as a sibling of a level, the new node hangs
        // under the rule.
        EXPECT_EQ(added.Parent().Key(), QString::fromLatin1(c.ruleId));
        EXPECT_EQ(added.Parent().Children().last(), added);
        EXPECT_TRUE(screen.editingLabel());
    }
}

TEST_F(AuditScreenTest, TwoAdministratorsAddingALevelAtOnceGetTwoNumbers)
{
    rule(QStringLiteral("R1"), QStringLiteral("Busy"));
    start();
    constexpr int kEach = 6;
    // Each thread builds its own client and session, because port() appends to vectors that both
    // would share. Failures go into a list per thread and are checked after the join, so neither
    // list is touched by two threads.
    const auto add = [this](QList<QString>* failures) {
        auto client = std::make_shared<rpc::RpcClient>();
        if (!client->connectLocal(m_server->socketPath()).ok()) {
            failures->append(QStringLiteral("connect"));
            return;
        }
        auto made = proxy::DataCenter::create(client);
        if (!made.ok() || made.value()->Login() != 0) {
            failures->append(QStringLiteral("login"));
            return;
        }
        auto session = auditPortOver(*made.value());
        for (int i = 0; i < kEach; ++i) {
            // Calls the storing function without a screen, since Qt widgets may be used only in
            // the main thread.
            auto key = storeNewLevel(*session, QStringLiteral("R1"), QStringLiteral("Level"), QString());
            if (!key.ok())
                failures->append(key.error().description);
        }
    };
    QList<QString> first;
    QList<QString> second;
    std::thread one(add, &first);
    std::thread two(add, &second);
    one.join();
    two.join();
    EXPECT_TRUE(first.isEmpty()) << first.join(u';').toStdString();
    EXPECT_TRUE(second.isEmpty()) << second.join(u';').toStdString();
    // Twelve levels must give 12/12/12: as many different numbers as rows, and the highest equal
    // to both, so the numbers run from 1 to 12 without a gap. Two levels sharing a number would
    // make the first figure smaller than the second.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT F_SEQUENCENO) || '/' || COUNT(*) || '/' || MAX(F_SEQUENCENO) "
                                    "FROM TBLARNODE WHERE F_PNODEID = 'R1'")),
              QStringLiteral("%1/%1/%1").arg(2 * kEach));
}

TEST_F(AuditScreenTest, RenamingWritesOnlyTheNameAndRefusesEmptyNamesAndTheRoot)
{
    rule(QStringLiteral("R1"), QStringLiteral("Desk"), {{kRunner}});
    start();
    BoxRecorder boxes;
    frmAudit& screen = open();
    // Description and number are read before the rename and compared after it, which shows that
    // the update left them alone.
    const QString before = scalar(QStringLiteral("SELECT F_DESCRIPT || '/' || F_SEQUENCENO FROM TBLARNODE WHERE F_ARNODEID = 'R1-L1'"));

    select(QStringLiteral("R1-L1"));
    screen.Mnu_RenameAuditNode_Click();
    typeLabel(QStringLiteral("Chief's check"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_NODENAME FROM TBLARNODE WHERE F_ARNODEID = 'R1-L1'")), QStringLiteral("Chief's check"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_DESCRIPT || '/' || F_SEQUENCENO FROM TBLARNODE WHERE F_ARNODEID = 'R1-L1'")), before);

    struct Case {
        const char* key;
        const char* caption;
        const char* text;
        const char* kept;
    };
    const Case cases[] = {
        {"R1", "Modify Audit Rule Name", "Audit rule's name can not be null !",
         "SELECT F_ARNAME FROM TBLAUDITRULE WHERE F_AUDITRULEID = 'R1'"},
        {"R1-L1", "Modify Audit Rule Node Name", "Audit rule node's name can not be null !",
         "SELECT F_NODENAME FROM TBLARNODE WHERE F_ARNODEID = 'R1-L1'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        boxes.shown.clear();
        select(QString::fromLatin1(c.key));
        // Read from the tree rather than written as a literal, because R1-L1 already carries the
        // name given above. After the refusal both the tree and the table must still hold it.
        const QString name = screen.selectedNode().Text();
        screen.Mnu_RenameAuditNode_Click();
        typeLabel(QString());
        // Fatal on purpose: with no box recorded, at(0) below would be out of range.
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown.at(0).kind, QStringLiteral("error"));
        EXPECT_EQ(boxes.shown.at(0).caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(boxes.shown.at(0).description, QString::fromLatin1(c.text));
        EXPECT_EQ(screen.selectedNode().Text(), name);
        EXPECT_EQ(scalar(QString::fromLatin1(c.kept)), name);
    }

    boxes.shown.clear();
    select(QStringLiteral("Root"));
    screen.Mnu_RenameAuditNode_Click();
    // The root is refused before an editor opens, unlike an empty name, which is refused only when
    // the edit ends.
    EXPECT_FALSE(screen.editingLabel());
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown.at(0).kind, QStringLiteral("information"));
    EXPECT_EQ(boxes.shown.at(0).description, QStringLiteral("Can't modify name of root !"));
}

TEST_F(AuditScreenTest, DeletingClosesTheGapAndSelectsTheNextNode)
{
    rule(QStringLiteral("R1"), QStringLiteral("Four"), {{kRunner}, {kRunner, 1}, {kRunner}, {}});
    rule(QStringLiteral("R2"), QStringLiteral("One"), {{kRunner}});
    start();
    BoxRecorder boxes;
    frmAudit& screen = open();
    struct Step {
        const char* remove;
        const char* selected; // the node selected afterwards
        const char* tree;
    };
    // The rules come in the server's order, which the tree shows as it is.
    const QString first = screen.tvwAudit()->topLevelItem(0)->child(0)->text(0);
    // The expected trees and the node selected after R2 is deleted depend on this order, so the
    // test stops here if the server returns another.
    ASSERT_EQ(first, QStringLiteral("Four"));
    // Each step works on the tree the one before left. R1-L2 hands the selection to its next
    // sibling R1-L3; R2-L1 has no sibling, so its parent R2 is taken; R2 is the last rule, so the
    // one before it, R1, is taken; and after R1 only the root remains.
    const Step steps[] = {
        {"R1-L2", "R1-L3", "All Audit Rule[Four[Level 1,Level 3,Level 4],One[Level 1]]"},
        {"R2-L1", "R2", "All Audit Rule[Four[Level 1,Level 3,Level 4],One]"},
        {"R2", "R1", "All Audit Rule[Four[Level 1,Level 3,Level 4]]"},
        {"R1", "Root", "All Audit Rule"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.remove);
        select(QString::fromLatin1(s.remove));
        screen.Mnu_DeleteAuditNode_Click();
        EXPECT_EQ(screen.selectedNode().Key(), QString::fromLatin1(s.selected));
        EXPECT_EQ(screen.selectedNodeKey(), QString::fromLatin1(s.selected));
        EXPECT_EQ(tree(), QString::fromLatin1(s.tree));
        if (QString::fromLatin1(s.remove) == u"R1-L2") {
            // Level 3 moves from number 3 to 2 and Level 4 from 4 to 3. The names stay, so the
            // text shows which row got which number.
            EXPECT_EQ(levels(QStringLiteral("R1")), QStringLiteral("Level 1:1 Level 3:2 Level 4:3"));
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLARNODE WHERE F_PNODEID = 'R1-L2'")), QStringLiteral("0"));
        }
    }
    // Deleting the rules one by one must leave no level or auditor row behind whose parent is
    // gone.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLAUDITRULE")) + u'/' + scalar(QStringLiteral("SELECT COUNT(*) FROM TBLARNODE")),
              QStringLiteral("0/0"));
    EXPECT_TRUE(boxes.shown.isEmpty());
    // The root is never deleted.
    screen.Mnu_DeleteAuditNode_Click();
    // The last step left the root selected, so the handler was called on the root itself.
    EXPECT_EQ(tree(), QStringLiteral("All Audit Rule"));
}

TEST_F(AuditScreenTest, ADeleteThatFailsOrIsReferencedLeavesEveryRow)
{
    rule(QStringLiteral("R1"), QStringLiteral("Two"), {{kRunner, 1}, {kRunner}});
    rule(QStringLiteral("R2"), QStringLiteral("Carried"), {{kRunner}});
    // Makes R2 a referenced rule by pointing an existing row at it. Nothing is inserted, so the
    // row has to be in the fixture's database already.
    sql(QStringLiteral("UPDATE TBLRECAUTH_U SET F_AUDITRULEID = 'R2' WHERE F_UID = 1 AND F_RECTYPEIDX = 12"));
    start();
    // Joins key and number of every node row, sorted by key, so that a lost row and a changed
    // number both show up in one comparison.
    const QString rows = QStringLiteral("SELECT group_concat(F_ARNODEID || ':' || F_SEQUENCENO, ' ') FROM "
                                        "(SELECT * FROM TBLARNODE ORDER BY F_ARNODEID) AS T");
    const QString before = scalar(rows);
    {
        BoxRecorder boxes;
        frmAudit& screen = open();
        select(QStringLiteral("R2"));
        const QString shown = tree();
        screen.Mnu_DeleteAuditNode_Click();
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown.at(0).kind, QStringLiteral("information"));
        EXPECT_EQ(boxes.shown.at(0).caption, QStringLiteral("Info"));
        EXPECT_EQ(boxes.shown.at(0).description, QStringLiteral("Sorry. You can not delete the referenced audit rule record."));
        EXPECT_EQ(tree(), shown);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLAUDITRULE WHERE F_AUDITRULEID = 'R2'")), QStringLiteral("1"));
    }
    // The second, third and fourth delete of a rule's transaction fail in turn.
    for (int failAt : {2, 3, 4}) {
        SCOPED_TRACE(failAt);
        BoxRecorder boxes;
        FailingPort failing(*port(), failAt);
        frmAudit& screen = open(&failing);
        select(QStringLiteral("R1"));
        const QString shown = tree();
        screen.Mnu_DeleteAuditNode_Click();
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown.at(0).description, QStringLiteral("injected failure"));
        EXPECT_EQ(tree(), shown);
        EXPECT_EQ(screen.selectedNode().Key(), QStringLiteral("R1"));
        EXPECT_EQ(scalar(rows), before);
        // Asks the real port under the failing one: a transaction left open would still hold the
        // session after the error.
        EXPECT_FALSE(m_ports.back()->InTransaction());
    }
    // And a level's.
    BoxRecorder boxes;
    FailingPort failing(*port(), 2);
    frmAudit& screen = open(&failing);
    select(QStringLiteral("R1-L1"));
    screen.Mnu_DeleteAuditNode_Click();
    EXPECT_EQ(scalar(rows), before);
    EXPECT_EQ(screen.selectedNode().Key(), QStringLiteral("R1-L1"));
}

TEST_F(AuditScreenTest, ClosingAsksTheGridsToSave)
{
    start();
    frmAudit& screen = open();
    // Set beforehand so that the check for false below proves that closing clears it.
    m_navigation.g_UnloadCancelled = true;
    EXPECT_TRUE(screen.close());
    EXPECT_FALSE(m_navigation.g_UnloadCancelled);
    EXPECT_EQ(screen.gridMode(), 0);
    EXPECT_TRUE(screen.selectedNodeKey().isEmpty());
}

TEST_F(AuditScreenTest, LayoutPutsTheTreeInAQuarterAndKeepsATinyScreen)
{
    rule(QStringLiteral("R1"), QStringLiteral("Desk"), {{kRunner}});
    start();
    frmAudit& screen = open();
    screen.resize(815, 610);
    QCoreApplication::processEvents();
    // The width less three margins of 5 is 800, of which the tree's frame gets a quarter, 200, and
    // the grid the other 600. The height is 610 less two margins, 600. The tree lies 2 pixels
    // inside its frame on each side, hence 196 by 596.
    EXPECT_EQ(screen.Shape1()->geometry(), QRect(5, 5, 200, 600));
    EXPECT_EQ(screen.tvwAudit()->geometry(), QRect(7, 7, 196, 596));
    EXPECT_EQ(screen.gridAudit()->geometry(), QRect(210, 5, 600, 600));
    select(QStringLiteral("R1-L1"));
    // With a level selected, the grid shares its area with the two lower ones. Half of 600 less a
    // gap of 5 is 297.5, which appears as 297 in the heights and 298 in the widths. The lower
    // grids therefore start at 5 + 297 + 5 = 307, and the right one at 210 + 298 + 5 = 513.
    EXPECT_EQ(screen.gridAudit()->geometry(), QRect(210, 5, 600, 297));
    EXPECT_EQ(screen.gridRecType()->geometry(), QRect(210, 307, 298, 297));
    EXPECT_EQ(screen.gridAuditAssignUsers()->geometry(), QRect(513, 307, 298, 297));
    screen.resize(40, 600);
    QCoreApplication::processEvents();
    // At 40 pixels wide a quarter would leave the tree almost no room, so the frame keeps the
    // geometry of the last layout.
    EXPECT_EQ(screen.Shape1()->geometry(), QRect(5, 5, 200, 600));
}

TEST_F(AuditScreenTest, RuleWritesWithoutTheAuditRuleRightAreRefused)
{
    rule(QStringLiteral("R1"), QStringLiteral("Desk"), {{kRunner}});
    // The rule above went straight into the database, so it exists although this user may not
    // write rules.
    start(0);
    AuditDataPort* session = port();
    ASSERT_NE(session, nullptr);
    const QString rows = QStringLiteral("SELECT (SELECT COUNT(*) FROM TBLAUDITRULE) || '/' || (SELECT COUNT(*) FROM TBLARNODE)");
    const QString before = scalar(rows);
    // Goes through the session without a screen, so the refusal tested is the server's own and not
    // one made by the menu or the tree.
    EXPECT_LT(session->Insert(QStringLiteral("TBLAUDITRULE"), QStringLiteral("F_AUDITRULEID, F_ARNAME, F_DESCRIPT"),
                              QStringLiteral("'X1', 'Mine', ''"), QStringLiteral("X1")),
              0);
    // Kept as a copy because the delete below sets the session's error anew, and the two
    // descriptions are then compared.
    const ErrorInfo inserted = session->errInfo();
    EXPECT_EQ(inserted.number, kNoAuditRuleRight);
    EXPECT_FALSE(inserted.description.isEmpty());
    EXPECT_LT(session->Delete(QStringLiteral("TBLARNODE"), QStringLiteral("F_ARNODEID = 'R1-L1'")), 0);
    EXPECT_EQ(session->errInfo().number, kNoAuditRuleRight);
    EXPECT_EQ(session->errInfo().description, inserted.description);
    // Still one rule and two node rows, the level and its auditor, so neither refused call left a
    // trace.
    EXPECT_EQ(scalar(rows), before);
}

} // namespace
} // namespace qv::manager::audit
