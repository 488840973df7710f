// The shell's query procedures: the starting criteria a list's data source gets by the road the
// screen was reached, the history query values, the query bar's filling, Find's save step and
// Cancel, and the Verify list's rows through the session (scope, rights, literal wildcards).
#include "screenqueryoperate.h"
#include "queriestestsupport.h"

#include "barquery.h"
#include "childform.h"
#include "childscreen.h"
#include "clsfields.h"
#include "clshistoryqueries.h"
#include "clsrecordset.h"
#include "grid.h"
#include "griderrorbox.h"
#include "mdlprocessqueryoperate.h"
#include "navigationstate.h"

#include <QApplication>
#include <QScopeGuard>

namespace qv::queries {
namespace {

namespace Q = client::MdlProcessQueryOperate;
using datasource::ClsRecordset;
using test::SessionTest;

const QString kOperateAccounts = QStringLiteral("Accounts");
// The order matters: criteria() prints the values in it, and Item counts from 1, so Item(1) is
// F_ACCSNAME and Item(2) is F_SURNAME.
const char* const kFields[] = {"F_ACCSNAME", "F_SURNAME", "F_GIVENNAME", "ACC_SNAME", "F_OPPNAME"};

// Runs ScreenQueryOperate on a real session, with the shell around it replaced by counters and
// lists. closeOtherRecordsets and showVerifyList stay empty; the Verify test runs the text from
// verifyQuery itself.
class ScreenQueryTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        m_nav.CurrentTitleName = kOperateAccounts;
        ScreenQueryContext context;
        context.dataCenter = m_dc.get();
        context.navigation = &m_nav;
        context.barQuery = &m_bar;
        // Reads m_screen at each call, so a test can put a screen in front after SetUp.
        context.activeScreen = [this] { return m_screen; };
        // Counts the dialog and returns at once, which to the caller looks like a dialog closed
        // without a choice.
        context.runDialog = [this](QDialog&) { ++m_dialogsRun; };
        context.unloadActiveScreen = [this] {
            ++m_unloads;
            // False means that the screen in front agreed to go.
            return false;
        };
        context.selectColumnbar = [this](const QString& t, const QString& l) { m_opened << t + u'/' + l; };
        // Rights depend on the list name alone; a test takes one away by adding the name to
        // m_denied.
        context.mayBrowse = [this](const QString&, const QString& list) { return !m_denied.contains(list); };
        context.userId = client::test::kRunner;
        context.teamId = 1;
        m_queries = std::make_unique<ScreenQueryOperate>(std::move(context));
    }
    static void fill(ClsRecordset& ds, const QString& fieldSet = QStringLiteral("AccountsMyAccounts"))
    {
        ds.FieldsInforName = fieldSet;
        for (const char* name : kFields)
            ASSERT_NE(ds.Add(QString::fromLatin1(name)), nullptr);
    }
    // Joins the values with bars in field order: "N%||||" is N% for F_ACCSNAME and nothing for the
    // other four fields.
    static QString criteria(ClsRecordset& ds)
    {
        QStringList out;
        for (const datasource::ClsFields* f : ds.NewEnum())
            out << f->QueryValue;
        return out.join(u'|');
    }
    // The other four fields are saved with empty criteria, so loading such a query also clears
    // whatever those fields held.
    void saveWith(const QString& name, const QString& accountCriterion)
    {
        ClsRecordset ds;
        fill(ds);
        ds.Item(1)->QueryValue = accountCriterion;
        ASSERT_EQ(Q::SaveQuery(*m_dc, kOperateAccounts, name, ds), 0);
    }
    // Runs the Verify list's SELECT and condition as one statement and returns its first column.
    // The names are sorted, so the server's row order does not matter. Only the account text is
    // set, which suits the account kinds 7 to 9.
    QStringList verifyRows(int kind, const QString& account)
    {
        shell::NavigationState state;
        state.FindKind = kind;
        state.FindAccountName = account;
        const auto query = m_queries->verifyQuery(state);
        Recordset rs;
        EXPECT_EQ(m_dc->OpenRecordsetByString(rs, query.select + QStringLiteral(" WHERE ") + query.condition), 0)
            << query.condition.toStdString() << " " << m_dc->ErrInfo().Description().toStdString();
        QStringList names;
        for (int r = 0; r < rs.recordCount(); ++r)
            names << rs.value(r, 0).displayText();
        names.sort();
        return names;
    }

    shell::NavigationState m_nav;
    toolbar::BarQuery m_bar;
    shell::ChildScreen* m_screen = nullptr;
    // Holds pointers to m_nav and m_bar, so it is declared after them and destroyed before them.
    std::unique_ptr<ScreenQueryOperate> m_queries;
    int m_dialogsRun = 0;
    int m_unloads = 0;
    QStringList m_opened;
    QStringList m_denied;
};

TEST_F(ScreenQueryTest, StartingCriteriaFollowTheRoadToTheScreen)
{
    saveWith(QStringLiteral("North"), QStringLiteral("N%"));
    saveWith(QStringLiteral("South"), QStringLiteral("S%"));
    // The bar has to be filled first, as the cases below choose their query from its entries.
    m_queries->FillBarQuery(kOperateAccounts);
    ASSERT_EQ(m_bar.count(), 2);

    struct Case {
        const char* name;
        int kind;
        int findKind;
        QString historyName;
        QString barChoice;
        QString expected; // F_ACCSNAME|F_SURNAME|F_GIVENNAME|ACC_SNAME|F_OPPNAME
    };
    // A null string stands for no history name as well as for no choice in the bar.
    const QString none;
    // Each field starts as "old", so "old" in a result means the field was left alone. A saved
    // query replaces all five, as in "N%||||"; find contacts writes the surname, given name and
    // account fields, and a jump writes the one field it names. In the second case the history
    // name wins over the bar's choice.
    const Case cases[] = {
        {"column bar, bar query", shell::NavColumnBar, 0, none, QStringLiteral("North"), QStringLiteral("N%||||")},
        {"column bar, history query", shell::NavColumnBar, 0, QStringLiteral("South"), QStringLiteral("North"), QStringLiteral("S%||||")},
        {"column bar, nothing chosen", shell::NavColumnBar, 0, none, none, QStringLiteral("old|old|old|old|old")},
        {"menu", shell::NavMenu, 0, none, QStringLiteral("South"), QStringLiteral("S%||||")},
        {"find contacts", shell::NavFind, 2, none, QStringLiteral("North"), QStringLiteral("old|Sur|Giv|Acc|old")},
        {"find opportunities", shell::NavFind, 6, none, none, QStringLiteral("old|old|old|Acc|Opp")},
        {"find accounts", shell::NavFind, 7, none, none, QStringLiteral("Acc|old|old|old|old")},
        {"find nothing", shell::NavFind, 0, none, none, QStringLiteral("old|old|old|old|old")},
        {"jump", shell::NavJump, 0, none, QStringLiteral("North"), QStringLiteral("old|old|old|K-1|old")},
        {"history", shell::NavHistory, 0, QStringLiteral("North"), none, QStringLiteral("N%||||")},
        {"thread", shell::NavThread, 0, QStringLiteral("South"), none, QStringLiteral("S%||||")},
        {"auto correspondence", shell::NavAutoCorrespondence, 0, none, QStringLiteral("North"), QStringLiteral("old|old|old|old|old")},
    };
    for (const Case& c : cases) {
        ClsRecordset ds;
        fill(ds);
        for (datasource::ClsFields* f : ds.NewEnum())
            f->QueryValue = QStringLiteral("old");
        // Clears what the previous case left behind; the title goes with it and is set again on
        // the next line.
        m_nav = {};
        m_nav.CurrentTitleName = kOperateAccounts;
        m_nav.NavigationKind = c.kind;
        m_nav.HistoryQueryName = c.historyName;
        m_nav.HistoryTitleName = kOperateAccounts;
        m_nav.FindKind = c.findKind;
        m_nav.FindSurname = QStringLiteral("Sur");
        m_nav.FindGivenName = QStringLiteral("Giv");
        // The three account texts are alike, so the expected value shows which field was written,
        // not which of the texts was read.
        m_nav.FindContactAccount = m_nav.FindOpportunityAccount = m_nav.FindAccountName = QStringLiteral("Acc");
        m_nav.FindOpportunityName = QStringLiteral("Opp");
        m_nav.JumpFieldName = QStringLiteral("ACC_SNAME");
        m_nav.JumpFieldValue = QStringLiteral("K-1");
        if (c.barChoice.isEmpty())
            m_bar.clearSelect();
        else
            m_bar.selectItem(c.barChoice);
        EXPECT_EQ(m_queries->InitScreenQuery(ds), 0) << c.name;
        EXPECT_EQ(criteria(ds), c.expected) << c.name;
        // A Find also drops the bar's choice, as with "North" in the find contacts case, so the
        // bar does not name a query that is not in use.
        if (c.kind == shell::NavFind) {
            EXPECT_TRUE(m_bar.value(toolbar::BarQuery::ValueOption::Key).isEmpty()) << c.name;
        }
    }
    EXPECT_TRUE(m_shown.isEmpty()) << m_shown.join(u'\n').toStdString();
}

// The two empty name texts are written as empty criteria and replace "old" in fields 2 and 3.
// F_ACCSNAME and F_OPPNAME do not belong to this kind and keep their value.
TEST_F(ScreenQueryTest, FindCriteriaWithEmptyTextsSetEmptyCriteria)
{
    ClsRecordset ds;
    fill(ds);
    for (datasource::ClsFields* f : ds.NewEnum())
        f->QueryValue = QStringLiteral("old");
    m_nav.NavigationKind = shell::NavFind;
    m_nav.FindKind = 1;
    m_nav.FindContactAccount = QStringLiteral("Acme");
    EXPECT_EQ(m_queries->InitScreenQuery(ds), 0);
    EXPECT_EQ(criteria(ds), QStringLiteral("old|||Acme|old"));
}

TEST_F(ScreenQueryTest, HistoryValuesReachOnlyTheirOwnFieldSet)
{
    auto mine = std::make_shared<toolbar::ClsHistoryQueries>();
    mine->fieldsInforName = QStringLiteral("AccountsMyAccounts");
    ASSERT_TRUE(mine->add(QStringLiteral("F_OPPNAME"), Variant::fromString(QStringLiteral("Deal"))).ok());
    // The data source has no such field; InitScreenQuery still answers 0, so an unknown name in
    // the history is passed over.
    ASSERT_TRUE(mine->add(QStringLiteral("NO_SUCH_FIELD"), Variant::fromString(QStringLiteral("x"))).ok());
    auto other = std::make_shared<toolbar::ClsHistoryQueries>();
    other->fieldsInforName = QStringLiteral("ContactsMyContacts");
    // The data source does have F_ACCSNAME, so the field set's name is all that keeps "Other" out.
    ASSERT_TRUE(other->add(QStringLiteral("F_ACCSNAME"), Variant::fromString(QStringLiteral("Other"))).ok());
    saveWith(QStringLiteral("North"), QStringLiteral("N%"));
    m_queries->FillBarQuery(kOperateAccounts);
    m_bar.selectItem(QStringLiteral("North"));

    ClsRecordset ds;
    fill(ds);
    // This value is gone from the result although the history does not mention the field: the old
    // criteria are cleared before the history values go in.
    ds.Item(2)->QueryValue = QStringLiteral("old");
    m_nav.NavigationKind = shell::NavHistory;
    // The set that fits is put second, to show that a mismatch in the first does not end the
    // search.
    m_nav.HistoryQueries1 = other;
    m_nav.HistoryQueries2 = mine;
    EXPECT_EQ(m_queries->InitScreenQuery(ds), 0);
    EXPECT_EQ(criteria(ds), QStringLiteral("||||Deal"));
    // A place without a query name clears the bar's choice.
    EXPECT_TRUE(m_bar.value(toolbar::BarQuery::ValueOption::Key).isEmpty());
}

// Kind 1 needs the surname, given name and account fields, and this data source has none of them.
// Unlike an unknown name in the history, that makes the call fail with -1.
TEST_F(ScreenQueryTest, FindMissingFieldIsAnError)
{
    ClsRecordset ds;
    ds.FieldsInforName = QStringLiteral("AccountsMyAccounts");
    ASSERT_NE(ds.Add(QStringLiteral("F_ACCSNAME")), nullptr);
    m_nav.NavigationKind = shell::NavFind;
    m_nav.FindKind = 1;
    EXPECT_EQ(m_queries->InitScreenQuery(ds), -1);
}

// A screen whose answer to Save the test decides; -1 stands for a save that failed, 0 for one that
// went through.
class RefusingScreen : public shell::ChildScreen {
public:
    void FrmChildCommand(const QString&) override {}
    int Save() override { return saveAnswer; }
    int GetControlStatus(const QString&) override { return 1; }
    QString ActiveControlName() const override { return {}; }
    std::optional<qint64> ActiveControlRows() const override { return std::nullopt; }
    QWidget* widget() override { return nullptr; }
    int saveAnswer = -1;
};

TEST_F(ScreenQueryTest, FindStopsAtAScreenThatCannotSaveAndCancelKeepsTheScreen)
{
    RefusingScreen screen;
    m_screen = &screen;
    m_nav.NavigationKind = shell::NavColumnBar;
    // Find answers 0 although it stopped: the refusal is the screen's affair and not an error of
    // Find. No dialog has been run.
    EXPECT_EQ(m_queries->Find(), 0);
    EXPECT_EQ(m_dialogsRun, 0);

    // The dialog closed without a choice (as Cancel leaves it): nothing is left, nothing opens.
    screen.saveAnswer = 0;
    // Set to something other than the expected value, so that the check at the end proves Find
    // wrote it.
    m_nav.LastNavigationKind = shell::NavMenu;
    EXPECT_EQ(m_queries->Find(), 0);
    EXPECT_EQ(m_dialogsRun, 1);
    // The screen is unloaded after a kind has been chosen and not before, so closing the dialog
    // leaves the user where they were.
    EXPECT_EQ(m_unloads, 0);
    EXPECT_TRUE(m_opened.isEmpty());
    EXPECT_EQ(m_nav.NavigationKind, shell::NavColumnBar);
    EXPECT_EQ(m_nav.LastNavigationKind, shell::NavColumnBar);
}

// A grid that takes queries and keeps the commands it is given instead of running them.
class RecordingGrid : public grid::Grid {
public:
    // Reports every command as available, so a command that does not arrive was held back by
    // RunBarQuery and not by the grid's status.
    controls::ControlStatus GetControlStatus(const QString&) override { return controls::ControlStatus::U_Yes; }
    bool ControlCommand(const QString& command) override
    {
        commands << command;
        return false;
    }
    QStringList commands;
};

TEST_F(ScreenQueryTest, OpenQueryOfAnotherFieldSetRunsNothingAndLeavesQueryMode)
{
    saveWith(QStringLiteral("North"), QStringLiteral("N%"));
    m_queries->FillBarQuery(kOperateAccounts);
    m_bar.selectItem(QStringLiteral("North"));

    // Both data sources are declared before the form and so outlive the grid that points at them.
    ClsRecordset allAccounts;
    fill(allAccounts, QStringLiteral("AccountsAllAccounts"));
    ClsRecordset myAccounts;
    fill(myAccounts);
    QStringList gridBoxes;
    grid::setGridErrorBoxRunner([&gridBoxes](dialogs::FrmShowErr& box) { gridBoxes << box.description(); });
    // Runs on each way out of the test, a failed ASSERT included, and before gridBoxes is
    // destroyed, to which the runner holds a reference.
    const auto forgetRunner = qScopeGuard([] { grid::setGridErrorBoxRunner({}); });
    screens::ChildForm form(QStringLiteral("FrmAccountsList"));
    auto* grid = new RecordingGrid;
    // The form becomes the grid's parent and deletes it, so the plain new needs no matching
    // delete.
    grid->setParent(&form);
    (void)grid->GridTitles().Add(QStringLiteral("F_ACCSNAME"));
    grid->setGridRecordset(&allAccounts);
    form.addContentControl(QStringLiteral("Grid1"), grid, grid);
    m_screen = &form;

    // A query being typed on the other field set: its criteria give way to those it started from.
    allAccounts.Item(1)->QueryValue = QStringLiteral("before");
    // False is the good answer here: the data source is now in query mode.
    ASSERT_FALSE(allAccounts.NewQuery());
    allAccounts.Item(2)->QueryValue = QStringLiteral("typed");
    m_queries->RunBarQuery();
    EXPECT_TRUE(grid->commands.isEmpty()) << grid->commands.join(u',').toStdString();
    EXPECT_EQ(allAccounts.EditStatus(), datasource::Enum_EditStatus::E_Default);
    // "typed" is gone and "before" is back, so leaving query mode restored the earlier criteria,
    // and nothing of the saved "N%" got in.
    EXPECT_EQ(criteria(allAccounts), QStringLiteral("before||||"));
    EXPECT_TRUE(m_shown.isEmpty()) << m_shown.join(u'\n').toStdString();
    EXPECT_TRUE(m_boxes->records().isEmpty());

    // The same query on the field set it was saved from is read and run.
    grid->setGridRecordset(&myAccounts);
    m_queries->RunBarQuery();
    EXPECT_EQ(grid->commands, QStringList{QStringLiteral("Execute Query")});
    EXPECT_EQ(criteria(myAccounts), QStringLiteral("N%||||"));
    EXPECT_TRUE(gridBoxes.isEmpty()) << gridBoxes.join(u'\n').toStdString();
}

TEST_F(ScreenQueryTest, VerifyListsTheScopesRecordsTheUserMayBrowseMatchingTextLiterally)
{
    // "500 units" is the bait: with % read as a wildcard, the text "50%" would match it too.
    // "Acme_1" does the same service for the underscore.
    for (const char* name : {"50% off", "500 units", "Acme_1"}) {
        const auto id = m_dc->NewGUID();
        ASSERT_TRUE(id.ok());
        ASSERT_EQ(m_dc->Insert(QStringLiteral("TBLACCOUNT"), QStringLiteral("F_ACCID, F_ACCSNAME"),
                               QStringLiteral("'%1', '%2'").arg(id.value(), QString::fromLatin1(name)), id.value()),
                  0)
            << m_dc->ErrInfo().Description().toStdString();
    }
    // Written directly to the database and given to user 1, so the record belongs to someone other
    // than the session's user.
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('ALICE-1', '50% alice')")));
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('ALICE-1', 1, 1)")));

    // Kind 7 leaves out "50% alice", which is another user's record; kind 9 below lists it.
    EXPECT_EQ(verifyRows(7, QStringLiteral("50%")), QStringList{QStringLiteral("50% off")});
    EXPECT_EQ(verifyRows(9, QStringLiteral("50%")), (QStringList{QStringLiteral("50% alice"), QStringLiteral("50% off")}));
    // The text may stand anywhere in the name, as "e_1" does in "Acme_1".
    EXPECT_EQ(verifyRows(9, QStringLiteral("e_1")), QStringList{QStringLiteral("Acme_1")});
    // An empty text matches every record in scope. "50% off" sorts before "500 units" because %
    // comes before 0 in character order.
    EXPECT_EQ(verifyRows(7, QString()), (QStringList{QStringLiteral("50% off"), QStringLiteral("500 units"),
                                                     QStringLiteral("Acme_1")}));
    m_denied << QStringLiteral("AllAccounts");
    // Without the right to browse, the condition is still valid SQL but matches no row; verifyRows
    // would report a statement that failed to open.
    EXPECT_TRUE(verifyRows(9, QStringLiteral("50%")).isEmpty());
    // The quote must reach the database as part of the text and not end the string. No name holds
    // one, so the list is empty. The denial above covers AllAccounts and does not affect kind 7.
    EXPECT_EQ(verifyRows(7, QStringLiteral("'")), QStringList());
}

} // namespace
} // namespace qv::queries
