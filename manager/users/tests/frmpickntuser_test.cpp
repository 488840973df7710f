// The machine-account picker over a recording administrator session: the server's failures, an
// empty domain, single and several picks with the existing-pair check, a refused write and the
// close box; and the users screen's account button, which adds several picked accounts as users.
#include "usertestsupport.h"

#include "frmpickntuser.h"
#include "frmuser.h"

#include "admintexts.h"
#include "clsgridtitles.h"
#include "clsgridusercommands.h"
#include "frmglobalmain.h"
#include "grid.h"
#include "language.h"

#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace qv::manager::users {
namespace {

using manager::testing::BoxRecorder;
using manager::testing::FakeData;
using manager::testing::FakeManaging;
using testing::RecordingAdmin;
using testing::SaveHarness;
using testing::UserRow;

// A null pointer becomes Null and an empty string stays an empty text, so a test can tell an
// account without a description from one with a blank one. The function shares its name with the
// namespace text; text::setLanguageOverride still resolves, since lookup before :: ignores
// functions.
Variant text(const char* value)
{
    return value ? Variant::fromString(QString::fromUtf8(value)) : Variant::null();
}

// The arguments come in another order than the members of NTAccount: the domain goes last here so
// that it can default to DOM, but first in the aggregate.
NTAccount account(const char* login, const char* full, const char* description, const char* domain = "DOM")
{
    return NTAccount{text(domain), text(login), text(full), text(description)};
}

QString valueAt(datasource::ClsRecordset& rs, const char* field, qint32 row = 0)
{
    const Variant v = rs.Item(QString::fromLatin1(field))->GetValue(row);
    return v.isMissing() ? QStringLiteral("<none>") : v.displayText();
}

// Refuses changes of one field of the caller's rows.
struct RefuseField final : datasource::ClsRecordsetListener {
    // The recordset is given the address of this listener, so a test must remove it before it goes
    // out of scope.
    explicit RefuseField(QString name) : field(std::move(name)) {}
    void ModifyBefore(const QString& FieldName, const Variant&, bool& Cancel) override
    {
        // Cancel is raised here but never lowered, so a refusal that is already set stands.
        if (FieldName.compare(field, Qt::CaseInsensitive) == 0)
            Cancel = true;
    }
    // A test may change this between two picks to move the refusal to another field without
    // registering a second listener.
    QString field;
};

// The members are public because the case table's lambdas reach them through a FrmPickNTUserTest
// reference; from a test class derived by TEST_F, protected members could not be used that way.
class FrmPickNTUserTest : public ::testing::Test {
public:
    // PickCases calls this again for each case, so it assigns whole lists instead of appending to
    // them. It does not clear the session's log.
    void SetUp() override
    {
        text::setLanguageOverride(text::Language::English);
        // The flag of each domain comes back as the second argument of the account query: DOM is
        // logged as DomainUsers(DOM, 1), EMPTY as DomainUsers(EMPTY, 0).
        h.admin.domains = {NTDomain{QStringLiteral("DOM"), true}, NTDomain{QStringLiteral("EMPTY"), false}};
        // Each row serves a purpose: 1 is the caller's current user, 2 is held by the caller's
        // other row, 3 differs from 1 in letter case alone, and 4 has neither full name nor
        // description.
        h.admin.accounts[QStringLiteral("DOM")] = {account("anna", "Anna Lee", "Sales desk"),
                                                   account("bert", "Bert Ode", "Stock"),
                                                   account("Anna", "Anna Second", "Upper case"),
                                                   account("dora", nullptr, nullptr)};
        h.admin.accounts[QStringLiteral("EMPTY")] = {};
    }
    // The override would otherwise carry over into the tests that run after this one.
    void TearDown() override { text::setLanguageOverride(std::nullopt); }

    // A picker over the harness's rows (current row 1, anna), shown, with the first domain's
    // accounts arrived when there are any.
    // Shown, once its users are listed, or once loaded() says the load ended another way.
    std::unique_ptr<frmPickNTUser> open(bool multi, const std::function<bool()>& loaded = {})
    {
        auto p = std::make_unique<frmPickNTUser>(h.admin, h.navigation);
        // A plain pointer to the harness's rows, which a successful single pick writes into. The
        // harness is a member of the fixture and so outlives the picker a test holds.
        p->rsParent = &h.rs;
        p->MultiSelect = multi;
        p->Load();
        p->show();
        (void)QTest::qWaitFor([&] { return loaded ? loaded() : p->rsPickNTUsers() != nullptr; }, 30000);
        // Lets whatever the load has queued run before the test acts. The wait above gives up
        // after 30 seconds without a word, so a load that never ends shows up in the test's own
        // checks.
        QCoreApplication::processEvents();
        return p;
    }
    NavigationState& nav() { return h.navigation; }

    // The caller's rows: anna in row 1 is the one a pick overwrites, and bert in row 2 is there so
    // that picking bert meets a pair that another row holds.
    SaveHarness h{{{5, QStringLiteral("DOM"), QStringLiteral("anna")}, {6, QStringLiteral("DOM"), QStringLiteral("bert")}},
                  UserSaveOptions::usersScreen()};
};

TEST_F(FrmPickNTUserTest, SetsUpTheDialogAndListsTheFirstDomainsAccounts)
{
    auto p = open(false);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Pick NT User"));
    // At 15 twips to the pixel, 7320 / 15 = 488 and 3360 / 15 = 224.
    EXPECT_EQ(p->size(), QSize(488, 224)); // 7320 x 3360 twips
    grid::Grid* g = p->gridNTUsers();
    EXPECT_EQ(g->geometry(), p->rect());
    EXPECT_EQ(g->Caption(), QStringLiteral("Domain Users"));
    EXPECT_EQ(g->ListCaption(), QStringLiteral("Domain :"));
    EXPECT_TRUE(g->EnableList());
    EXPECT_FALSE(g->EnableSum());
    EXPECT_FALSE(g->EditAddNew() || g->EditDelete() || g->EditCopy() || g->EditModify());
    EXPECT_FALSE(g->MultiSelect());
    // Opening asks for the domains once and then for the accounts of the first one alone; EMPTY is
    // not asked about until it is chosen.
    EXPECT_EQ(h.admin.log, (QStringList{QStringLiteral("Domains"), QStringLiteral("DomainUsers(DOM, 1)")}));
    ASSERT_TRUE(p->rsPickNTUsers() != nullptr);
    EXPECT_EQ(p->rsPickNTUsers()->Rows(), 4);
    EXPECT_EQ(valueAt(*p->rsPickNTUsers(), "LoginName", 3), QStringLiteral("Anna"));
    // Row 4 is dora, whose Null description must arrive in the list as missing and not as an empty
    // text.
    EXPECT_EQ(valueAt(*p->rsPickNTUsers(), "Description", 4), QStringLiteral("<none>"));
    QStringList titles;
    for (const char* name : {"LoginName", "FullName", "Description"})
        titles << g->GridTitles().Item(Variant::fromString(QString::fromLatin1(name)))->DisplayName;
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Login Name"), QStringLiteral("Full Name"), QStringLiteral("Description")}));
    EXPECT_EQ(g->GridUserCommands().Count(), 2);
    EXPECT_FALSE(nav().g_PickDone || nav().g_PickCancelled || nav().g_PickSeveral || nav().g_PickedRows);
}

TEST_F(FrmPickNTUserTest, ChineseTexts)
{
    // Replaces the English set by SetUp and has to come before open(), because the picker takes
    // its texts while it is built and loaded.
    text::setLanguageOverride(text::Language::Chinese);
    auto p = open(false);
    EXPECT_EQ(p->windowTitle(), AdminTexts::text(2300));
    EXPECT_EQ(p->gridNTUsers()->FontName(), QString::fromUtf8("宋体"));
    EXPECT_EQ(p->gridNTUsers()->GridTitles().Item(Variant::fromString(QStringLiteral("LoginName")))->DisplayName, QString::fromUtf8("登录名"));
}

// Each case opens a picker (several allowed or not), acts, then checks the boxes shown, whether the
// dialog stayed open, the pick result and the caller's current row.
TEST_F(FrmPickNTUserTest, PickCases)
{
    struct Case {
        const char* name;
        bool multi;
        std::function<void(FrmPickNTUserTest&)> arrange;
        std::function<void(frmPickNTUser&)> act;
        QString box;       // the description of the one box shown; empty: none
        QString boxSource; // its caption
        bool staysOpen;
        bool done;
        bool several;
        QString rowLogin; // the caller's current row afterwards: login, domain, duty
        QString rowDomain;
        QString rowDuty;
    };
    // The outer lambda only stores the row number. The inner one captures it by value, as it runs
    // much later, when the outer call has long returned.
    const auto pickRow = [](qint32 row) {
        return [row](frmPickNTUser& p) {
            p.rsPickNTUsers()->setAbsolutePosition(row);
            p.UserCommand(QStringLiteral("Pick"));
        };
    };
    const QString none = QStringLiteral("<none>");
    const QString anna = QStringLiteral("anna");
    const QString dom = QStringLiteral("DOM");
    // An empty arrange means the data of SetUp as it stands. In the first case EMPTY becomes the
    // first domain; it still yields a list, one with no rows, so the wait in open() ends normally.
    const std::vector<Case> cases{
        {"domain without accounts", false, [](FrmPickNTUserTest& t) { t.h.admin.domains.removeFirst(); },
         [](frmPickNTUser& p) { p.UserCommand(QStringLiteral("Pick")); }, AdminTexts::text(1900),
         QStringLiteral("gridNTUsers_UserCommand"), true, false, false, anna, dom, none},
        {"one row, several not allowed", false, {}, pickRow(4), {}, {}, false, true, false, QStringLiteral("dora"), dom,
         none},
        {"several allowed, one chosen: the current row", true, {},
         [](frmPickNTUser& p) {
             // A plain click: the row alone is chosen.
             p.rsPickNTUsers()->setAbsolutePosition(2);
             (void)p.rsPickNTUsers()->SysSetMutliSelectRows(true, 2, datasource::Enum_SelectRow::None);
             // One chosen row takes the path of a single pick even when several are allowed. It is
             // bert, whom the caller's second row holds, so the pick is refused and the row keeps
             // anna.
             p.UserCommand(QStringLiteral("Pick"));
         },
         AdminTexts::text(4000), QStringLiteral("Pick NT Domain User"), true, false, false, anna, dom, none},
        {"two chosen: handed back, nothing written", true, {},
         [](frmPickNTUser& p) {
             // None starts a fresh selection with row 1 and Ctrl adds row 2. Both accounts are
             // already in the caller's rows, yet no box is expected: several rows go back without
             // the check for existing pairs.
             p.rsPickNTUsers()->setAbsolutePosition(1);
             (void)p.rsPickNTUsers()->SysSetMutliSelectRows(true, 1, datasource::Enum_SelectRow::None);
             (void)p.rsPickNTUsers()->SysSetMutliSelectRows(true, 2, datasource::Enum_SelectRow::Ctrl);
             p.UserCommand(QStringLiteral("Pick"));
         },
         {}, {}, false, true, true, anna, dom, none},
        {"a pair another row holds", false, {}, pickRow(2), AdminTexts::text(4000), QStringLiteral("Pick NT Domain User"),
         true, false, false, anna, dom, none},
        {"the same pair in other letter case", false, {}, pickRow(3), {}, {}, false, true, false, QStringLiteral("Anna"),
         dom, QStringLiteral("Upper case")},
        {"the current row's own account", false, {}, pickRow(1), AdminTexts::text(4000),
         QStringLiteral("Pick NT Domain User"), true, false, false, anna, dom, none},
        {"double click picks", false, {},
         [](frmPickNTUser& p) {
             // Row 3 passes because the check respects letter case: Anna is another login than the
             // anna of the caller's row.
             p.rsPickNTUsers()->setAbsolutePosition(3);
             p.DblClick();
         },
         {}, {}, false, true, false, QStringLiteral("Anna"), dom, QStringLiteral("Upper case")},
        {"close box", false, {}, [](frmPickNTUser& p) { (void)p.close(); }, {}, {}, false, false, false, anna, dom, none},
        {"Close command", false, {}, [](frmPickNTUser& p) { p.UserCommand(QStringLiteral("Close")); }, {}, {}, false, false,
         false, anna, dom, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework runs SetUp once for the whole test, but the first case removes a domain
        // and the next ones need it back.
        SetUp();
        // Zero means success for both queries; other values make them fail, as the failure test
        // below relies on.
        h.admin.domainsAnswer = 0;
        h.admin.domainUsersAnswer = 0;
        // A successful case leaves its account in row 1, such as dora after the second one. Going
        // back to that row and undoing the edit lets each case begin with anna again.
        h.rs.setAbsolutePosition(1);
        (void)h.rs.UndoRecord();
        if (c.arrange)
            c.arrange(*this);
        // In place before the picker opens, so that a box raised by the load is recorded as well
        // and can then be discarded.
        BoxRecorder boxes;
        auto p = open(c.multi);
        boxes.shown.clear(); // only what the act shows
        c.act(*p);
        if (c.box.isEmpty()) {
            EXPECT_TRUE(boxes.shown.isEmpty());
        } else {
            // A fatal check, as shown[0] is read next. It ends the whole test, so the cases after
            // it do not run.
            ASSERT_EQ(boxes.shown.size(), 1);
            EXPECT_EQ(boxes.shown[0].description, c.box);
            EXPECT_EQ(boxes.shown[0].caption, c.boxSource);
        }
        EXPECT_EQ(p->isVisible(), c.staysOpen);
        EXPECT_EQ(nav().g_PickDone, c.done);
        // There are three endings: picked, still open, or closed without a pick, and only the last
        // counts as cancelled. The close box has done and staysOpen both false, which makes the
        // expected value true.
        EXPECT_EQ(nav().g_PickCancelled, !c.done && !c.staysOpen);
        EXPECT_EQ(nav().g_PickSeveral, c.several);
        EXPECT_EQ(nav().g_PickedRows != nullptr, c.several);
        if (c.several) {
            // The very list of the picker is handed back, not a copy, so the selection marks on
            // rows 1 and 2 come with it.
            EXPECT_EQ(nav().g_PickedRows.get(), p->rsPickNTUsers());
            EXPECT_TRUE(nav().g_PickedRows->GetSelectRow(1) && nav().g_PickedRows->GetSelectRow(2));
        }
        EXPECT_EQ(valueAt(h.rs, "F_ULOGINNAME"), c.rowLogin);
        EXPECT_EQ(valueAt(h.rs, "F_NTDOMAIN"), c.rowDomain);
        EXPECT_EQ(valueAt(h.rs, "F_UDUTY"), c.rowDuty);
        // The navigation state lives on through the loop, so the list is released here and cannot
        // be taken for the result of the next case.
        nav().g_PickedRows.reset();
    }
}

TEST_F(FrmPickNTUserTest, ARefusedWriteStopsTheWritesAfterItAndKeepsTheDialogOpen)
{
    // The row is written in the order domain, login, duty. Refusing first the login and then the
    // domain shows that a refusal at either place stops what follows.
    RefuseField refuse(QStringLiteral("F_ULOGINNAME"));
    h.rs.addListener(&refuse);
    auto p = open(false);
    p->rsPickNTUsers()->setAbsolutePosition(4); // dora, no description
    (void)p->Pick();
    EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(nav().g_PickDone);
    EXPECT_EQ(valueAt(h.rs, "F_NTDOMAIN"), QStringLiteral("DOM"));
    EXPECT_EQ(valueAt(h.rs, "F_ULOGINNAME"), QStringLiteral("anna"));
    // The duty after the refused login is not written either.
    refuse.field = QStringLiteral("F_NTDOMAIN");
    // Row 3 differs from the current row in both login and duty, so a write that went on past the
    // refused domain would show in either field.
    p->rsPickNTUsers()->setAbsolutePosition(3);
    (void)p->Pick();
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(valueAt(h.rs, "F_ULOGINNAME"), QStringLiteral("anna"));
    EXPECT_EQ(valueAt(h.rs, "F_UDUTY"), QStringLiteral("<none>"));
    p->UserCommand(QStringLiteral("Close"));
    EXPECT_TRUE(nav().g_PickCancelled);
    // The listener is a local of this test while the recordset belongs to the fixture and lives
    // longer, so the pointer must not stay registered.
    h.rs.removeListener(&refuse);
}

// The server's failures are shown while the dialog opens, which then stays empty: Pick shows 1900.
TEST_F(FrmPickNTUserTest, ServerFailuresLeaveTheDialogOpenAndEmpty)
{
    struct Case {
        const char* name;
        qint32 domains;
        qint32 users;
        QString source;
        QString description;
        QString number;
        // The list is filled between the two queries: a failure of the first leaves no entries,
        // while a failure of the second comes after DOM and EMPTY were entered.
        qint32 listed; // entries of the domain list
    };
    const std::vector<Case> cases{
        {"Domains", 7, 0, QStringLiteral("NTEnumDomains"), QStringLiteral("ManagerCenter.NTEnumDomains Failed"),
         QStringLiteral("7"), 0},
        {"DomainUsers", 0, -3, QStringLiteral("NTEnumDomainUsers"), QStringLiteral("ManagerCenter.NTEnumDomainUsers Failed"),
         QStringLiteral("-3"), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both answers are set on each pass, as the 7 of the first case would otherwise still fail
        // the domain query in the second.
        h.admin.domainsAnswer = c.domains;
        h.admin.domainUsersAnswer = c.users;
        BoxRecorder boxes;
        // The list pointer stays null after a failure, so the usual condition would use up its
        // full 30 seconds. The first box is the sign that the load has ended.
        auto p = open(true, [&boxes] { return !boxes.shown.empty(); });
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown[0].caption, c.source);
        EXPECT_EQ(boxes.shown[0].description, c.description);
        EXPECT_TRUE(boxes.shown[0].titleLine.endsWith(c.number)) << boxes.shown[0].titleLine.toStdString();
        EXPECT_TRUE(p->isVisible());
        EXPECT_TRUE(p->rsPickNTUsers() == nullptr);
        EXPECT_EQ(p->gridNTUsers()->Cmb_List()->count(), c.listed);
        // Drops the box of the load, so that the count below covers Pick alone.
        boxes.shown.clear();
        p->UserCommand(QStringLiteral("Pick"));
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown[0].description, AdminTexts::text(1900));
        EXPECT_TRUE(p->isVisible());
        EXPECT_FALSE(nav().g_PickDone);
    }
}

TEST_F(FrmPickNTUserTest, ChoosingAnotherDomainFetchesItsAccountsAfresh)
{
    auto p = open(false);
    ASSERT_EQ(p->rsPickNTUsers()->Rows(), 4);
    h.admin.log.clear();
    // The number is the position of the domain in the list, counted from 0: DOM is 0 and EMPTY is
    // 1.
    p->ListCommand(QStringLiteral("EMPTY"), 1);
    EXPECT_EQ(h.admin.log, QStringList{QStringLiteral("DomainUsers(EMPTY, 0)")});
    // A domain without accounts gives a list with no rows. That differs from a null list, which
    // means nothing was fetched, as for the unknown name below.
    ASSERT_TRUE(p->rsPickNTUsers() != nullptr);
    EXPECT_EQ(p->rsPickNTUsers()->Rows(), 0);
    // A name the server did not list (letter case counts) asks nothing and leaves the grid empty.
    p->ListCommand(QStringLiteral("dom"), 0);
    EXPECT_EQ(h.admin.log.size(), 1);
    EXPECT_TRUE(p->rsPickNTUsers() == nullptr);
    // The name is right but the position is negative, which stands for no entry: the log stays at
    // one query.
    p->ListCommand(QStringLiteral("DOM"), -1);
    EXPECT_EQ(h.admin.log.size(), 1);
    p->ListCommand(QStringLiteral("DOM"), 0);
    ASSERT_TRUE(p->rsPickNTUsers() != nullptr);
    EXPECT_EQ(p->rsPickNTUsers()->Rows(), 4);
}

// These texts are the keys under which FakeData finds its rows, and the log repeats them, so they
// must match the screen's query to the letter, the double blank before Order By included.
const QString kActiveRead = QStringLiteral("Select * From VW_USER Where F_ISACTIVE=1  Order By F_ULOGINNAME ASC");
const QString kAllRead = QStringLiteral("Select * From VW_USER  Order By F_ULOGINNAME ASC");

// The users screen's account button: the picker runs in the main window's dialog runner, where
// each test picks as a user would.
class AccountButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        text::setLanguageOverride(text::Language::English);
        // The data source writes into m_log, which the tests clear and read while the main window
        // owns the source.
        auto data = std::make_unique<FakeData>(m_log);
        data->rights->modules = 0x1000000;
        // Must be in place before the screen is created below: the tests start on its filled list
        // without reading first.
        data->reads[kActiveRead] = testing::userRows({{5, QStringLiteral("DOM"), QStringLiteral("anna")}});
        // Kept as a plain pointer because ownership moves into the session a few lines on. It
        // stays good for as long as m_main lives.
        m_data = data.get();
        ManagerSession session;
        session.g_MyInfo = data->rights;
        session.g_DataCenter = std::move(data);
        session.g_ManagingCenter = std::make_unique<FakeManaging>(QStringLiteral("ManagingCenter"), m_log);
        m_main = std::make_unique<frmGlobalMain>(std::move(session));
        // A fixed place and size, against which the centring of the picker is checked.
        m_main->setGeometry(100, 100, 1200, 800);
        auto admin = std::make_unique<RecordingAdmin>();
        m_admin = admin.get();
        m_admin->domains = {NTDomain{QStringLiteral("DOM"), true}};
        m_admin->accounts[QStringLiteral("DOM")] = {account("o'hara", "Ode O'Hara", "O'Hara's desk"),
                                                    account("bert", "Bert Ode", nullptr),
                                                    account("cleo", "Cleo Ray", "Stock")};
        ScreenContext context{*m_main, m_main->session(), m_main->navigation(), m_main->enumTables(),
                              m_main->clientArea()};
        m_screen = std::make_unique<frmUser>(context, std::move(admin));
        // Takes the place of the modal run. It works synchronously, so when press() returns the
        // pick has been made and the screen has dealt with its result.
        m_main->setDialogRunner([this](QDialog& dialog) {
            // A cast to a reference throws for any other dialog, so a wrong one fails the test
            // instead of being passed over.
            auto& picker = dynamic_cast<frmPickNTUser&>(dialog);
            m_multi = picker.MultiSelect;
            // Read before show(), so it is the position the opener gave and not one the window
            // system may have changed.
            m_placed = picker.pos();
            picker.show(); // as the modal run shows it
            (void)QTest::qWaitFor([&] { return picker.rsPickNTUsers() != nullptr; }, 30000);
            if (m_pick)
                m_pick(picker);
        });
    }
    void TearDown() override
    {
        // The screen was built on the main window's session, navigation state and client area, so
        // it goes while they still exist.
        m_screen.reset();
        text::setLanguageOverride(std::nullopt);
    }
    // Presses the login button of the current row.
    void press()
    {
        controls::Rect pressed{1500, 1500, 1740, 1740};
        static_cast<grid::GridListener&>(*m_screen).Button(QStringLiteral("F_ULOGINNAME"), pressed);
    }
    // Row 1 is selected with None, which starts a fresh selection, and the later ones with Ctrl,
    // which adds to it. Being static, the function can be assigned to m_pick as it is.
    static void chooseAll(frmPickNTUser& p)
    {
        for (qint32 row = 1; row <= p.rsPickNTUsers()->Rows(); ++row)
            (void)p.rsPickNTUsers()->SysSetMutliSelectRows(
                true, row, row == 1 ? datasource::Enum_SelectRow::None : datasource::Enum_SelectRow::Ctrl);
        p.UserCommand(QStringLiteral("Pick"));
    }
    datasource::ClsRecordset& rs() { return *m_screen->rsSaleUserList(); }

    // Declared ahead of m_main because members are destroyed in reverse order: the data source
    // inside the main window writes here and must go first.
    QStringList m_log;
    FakeData* m_data = nullptr;
    RecordingAdmin* m_admin = nullptr;
    std::unique_ptr<frmGlobalMain> m_main;
    std::unique_ptr<frmUser> m_screen;
    std::function<void(frmPickNTUser&)> m_pick;
    bool m_multi = false;
    QPoint m_placed;
};

TEST_F(AccountButtonTest, SeveralAccountsOfANewRowBecomeUsersAndTheListIsReadAgain)
{
    // NewRecord answers false when the row was begun. A new row is what makes the button allow
    // several accounts.
    ASSERT_FALSE(rs().NewRecord());
    m_pick = chooseAll;
    // What the server holds afterwards, under the active filter.
    m_data->reads[kActiveRead] = testing::userRows({{5, QStringLiteral("DOM"), QStringLiteral("anna")},
                                                     {42, QStringLiteral("DOM"), QStringLiteral("o'hara")},
                                                     {43, QStringLiteral("DOM"), QStringLiteral("bert")},
                                                     {44, QStringLiteral("DOM"), QStringLiteral("cleo")}});
    m_log.clear();
    BoxRecorder boxes;
    press();
    EXPECT_TRUE(m_multi);
    EXPECT_TRUE(boxes.shown.isEmpty());
    // Apostrophes doubled in every text; no description gives an empty duty, not Null; no
    // account check and no save of the new row.
    EXPECT_EQ(m_admin->log, (QStringList{QStringLiteral("Domains"), QStringLiteral("DomainUsers(DOM, 1)"),
                                         QStringLiteral("Add(DOM, o''hara)"), QStringLiteral("Update(42)"),
                                         QStringLiteral("Add(DOM, bert)"), QStringLiteral("Update(42)"),
                                         QStringLiteral("Add(DOM, cleo)"), QStringLiteral("Update(42)")}));
    // The recording session answers 42 to each Add, so the three updates carry the same number and
    // the order of these set lists is what ties them to their accounts.
    EXPECT_EQ(m_admin->setLists, (QStringList{QStringLiteral("F_UDUTY = 'O''Hara''s desk'"), QStringLiteral("F_UDUTY = ''"),
                                              QStringLiteral("F_UDUTY = 'Stock'")}));
    EXPECT_EQ(rs().EditStatus() == datasource::Enum_EditStatus::E_AddNew, false);
    EXPECT_EQ(rs().Rows(), 4);
    EXPECT_EQ(m_log.count(QStringLiteral("read ") + kActiveRead), 2); // the query, then the refresh
    EXPECT_FALSE(m_main->navigation().g_PickCancelled);
}

TEST_F(AccountButtonTest, TheFirstRefusalStopsTheRunAndTheListShowsWhatTheServerHolds)
{
    // Mode 0 drops the condition on active users, so the screen now reads by kAllRead. The refresh
    // below brings the list in line with it before the new row is begun.
    m_main->navigation().g_UserShowMode = 0;
    m_data->reads[kAllRead] = testing::userRows({{5, QStringLiteral("DOM"), QStringLiteral("anna")}});
    rs().RefreshDataSource();
    ASSERT_FALSE(rs().NewRecord());
    // Lets the first Add pass and refuses the second. bert's Add is therefore logged without an
    // Update after it, and cleo is not asked for at all.
    m_admin->failOnCall[QStringLiteral("Add")] = 2;
    m_pick = chooseAll;
    // What the server would hold after the refusal: o'hara was added before it and stays, as the
    // run takes nothing back.
    m_data->reads[kAllRead] = testing::userRows({{5, QStringLiteral("DOM"), QStringLiteral("anna")},
                                                  {42, QStringLiteral("DOM"), QStringLiteral("o'hara")}});
    m_log.clear();
    BoxRecorder boxes;
    press();
    EXPECT_EQ(m_admin->log, (QStringList{QStringLiteral("Domains"), QStringLiteral("DomainUsers(DOM, 1)"),
                                         QStringLiteral("Add(DOM, o''hara)"), QStringLiteral("Update(42)"),
                                         QStringLiteral("Add(DOM, bert)")}));
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("SysUsers.Add"));
    EXPECT_EQ(boxes.shown[0].description, QStringLiteral("refused Add"));
    // The re-read follows the filter in force (all users here), and the new row is gone unsaved.
    EXPECT_EQ(m_log.count(QStringLiteral("read ") + kAllRead), 2);
    EXPECT_EQ(m_log.count(QStringLiteral("read ") + kActiveRead), 0);
    EXPECT_EQ(rs().Rows(), 2);
    EXPECT_EQ(valueAt(rs(), "F_ULOGINNAME", 2), QStringLiteral("o'hara"));
    EXPECT_NE(rs().EditStatus(), datasource::Enum_EditStatus::E_AddNew);
}

TEST_F(AccountButtonTest, OneAccountIsWrittenIntoTheRowAndNoPickUndoesTheRow)
{
    // An existing row: one account only, written into the row, which is saved later like any edit.
    m_pick = [](frmPickNTUser& p) {
        p.rsPickNTUsers()->setAbsolutePosition(3);
        p.UserCommand(QStringLiteral("Pick"));
    };
    press();
    EXPECT_FALSE(m_multi);
    // Centred on the main window.
    const QRect main = m_main->frameGeometry();
    // For a frame at 100, 100 of 1200 by 800 this gives 100 + (1200 - 488) / 2 = 456 and 100 +
    // (800 - 224) / 2 = 388. The frame is asked for because a platform may add borders.
    EXPECT_EQ(m_placed, QPoint(main.left() + (main.width() - 488) / 2, main.top() + (main.height() - 224) / 2));
    EXPECT_EQ(valueAt(rs(), "F_ULOGINNAME"), QStringLiteral("cleo"));
    EXPECT_EQ(valueAt(rs(), "F_UDUTY"), QStringLiteral("Stock"));
    EXPECT_EQ(rs().EditStatus(), datasource::Enum_EditStatus::E_Modify);
    EXPECT_TRUE(m_admin->log.filter(QStringLiteral("Add")).isEmpty());

    // Closed without a pick: the row's changes are dropped; a new row goes.
    m_pick = [](frmPickNTUser& p) { (void)p.close(); };
    // The row still holds cleo from the first press, unsaved. Closing the picker undoes that edit
    // too, so the login reads anna again.
    press();
    EXPECT_TRUE(m_main->navigation().g_PickCancelled);
    EXPECT_EQ(valueAt(rs(), "F_ULOGINNAME"), QStringLiteral("anna"));
    ASSERT_FALSE(rs().NewRecord());
    ASSERT_EQ(rs().Rows(), 2);
    // The same closing on a new row removes it, taking the list from two rows back to one. The
    // flag is true this time because the row is new.
    press();
    EXPECT_TRUE(m_multi);
    EXPECT_EQ(rs().Rows(), 1);
    EXPECT_TRUE(m_admin->log.filter(QStringLiteral("Add")).isEmpty());
}

} // namespace
} // namespace qv::manager::users
