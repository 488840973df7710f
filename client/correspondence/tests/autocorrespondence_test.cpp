// The "Auto Correspondence" command against a running data server: the context table; the selected
// contacts with a key become the new request's recipients; no selection or a list in query mode
// gives a request without recipients; on the requests screen the list is read again and lands on
// the new request; a failure after any insert leaves no row; a left-over document gets a counter.
#include "autocorrespondence.h"
#include "clscategoriesrecords.h"
#include "clscorrespondence.h"

#include "childscreen.h"
#include "navigationstate.h"
#include "templatesfixture.h"

namespace qv::correspondence::test {
namespace {

// Stands in for the active screen. Of its answers only the control's name varies between tests, as
// that name is part of what chooses the context; the other members are the least the interface
// accepts, with no widget and no row count.
class FakeScreen : public shell::ChildScreen {
public:
    explicit FakeScreen(QString control) : m_control(std::move(control)) {}
    void FrmChildCommand(const QString&) override {}
    int Save() override { return 0; }
    int GetControlStatus(const QString&) override { return 1; }
    QString ActiveControlName() const override { return m_control; }
    std::optional<qint64> ActiveControlRows() const override { return std::nullopt; }
    QWidget* widget() override { return nullptr; }

private:
    QString m_control;
};

class AutoCorrespondenceTest : public TemplatesTest {
protected:
    void SetUp() override
    {
        TemplatesTest::SetUp();
        // A fatal failure in the base set-up returns only from that function, so it is tested here
        // before its results are used.
        if (HasFatalFailure())
            return;
        m_requests.setFileStore(&m_store);
        contacts.Add(QStringLiteral("F_CNTCTID"));
        // Four rows with the keys c1, Null, c3 and c4. The second lets a test select a contact
        // that has no key; the empty string at its place in the array is not used, because row 2
        // is set to Null.
        contacts.setRows(4);
        const char* keys[] = {"c1", "", "c3", "c4"};
        for (qint32 row = 1; row <= 4; ++row) {
            datasource::QuietAssignment quiet;
            (void)contacts.Item(QStringLiteral("F_CNTCTID"))->SetValue(
                row == 2 ? Variant::null() : Variant::fromString(QLatin1String(keys[row - 1])), row);
        }
        // The contacts that have a key are also put into the server's table, so the recipients
        // refer to contacts that exist there.
        for (const char* id : {"c1", "c3", "c4"})
            ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_SURNAME) VALUES ('%1', '%1')").arg(QLatin1String(id))));
    }
    void TearDown() override
    {
        // The requests are closed first, while what the base fixture set up is still there.
        m_requests.MyCloseRecordset();
        TemplatesTest::TearDown();
    }
    // The context points to members of the fixture and its callbacks capture this, so it is good
    // only within the running test. Tests change single members of the returned copy before they
    // run the command.
    client::AutoCorrespondenceContext context(shell::ChildScreen* screen, const QString& title, const QString& list)
    {
        client::AutoCorrespondenceContext c;
        c.activeScreen = screen;
        c.titleName = title;
        c.listName = list;
        // Only the contact list is known by name; for another instance the command finds no list.
        c.dataSource = [this](const QString& instance) -> ClsRecordset* {
            return instance == QLatin1String("ClsContact") ? &contacts : nullptr;
        };
        c.requests = &m_requests;
        c.store = &m_store;
        c.navigation = &navigation;
        // Notes where the command wanted to go instead of moving there. False reports no failure,
        // as with the other calls here that are checked with ASSERT_FALSE.
        c.selectColumnbar = [this](const QString& t, const QString& l) {
            selected << t + u'/' + l;
            return false;
        };
        c.mainForm = &m_window;
        return c;
    }
    void select(std::initializer_list<qint32> rows)
    {
        // Ctrl adds the row to those already selected, so the rows build up over the loop. A
        // failed ASSERT leaves this helper but not the test that called it.
        for (qint32 row : rows)
            ASSERT_FALSE(contacts.SysSetMutliSelectRows(true, row, datasource::Enum_SelectRow::Ctrl));
    }
    QString recipients()
    {
        // The inner query sorts the keys so that the joined text can be compared as a whole, and
        // COALESCE turns the Null of an empty table into an empty text.
        return scalar(QStringLiteral("SELECT COALESCE(group_concat(F_CNTCTID, ','), '') FROM (SELECT F_CNTCTID FROM "
                                     "TBLRECEIPTOR ORDER BY F_CNTCTID) AS A"));
    }

    ClsCorrespondence m_requests;
    ClsRecordset contacts;
    shell::NavigationState navigation;
    QStringList selected;
};

TEST_F(AutoCorrespondenceTest, TheContextFollowsTheTitleListAndControl)
{
    struct Case {
        const char* title;
        const char* list;
        const char* control;
        const char* answer;
    };
    // Neighbouring rows differ in one input to show what decides: Contacts with Activities gives
    // Contact on Contact1 but Activity on Grid1, and the Contacts list under Opportunities has a
    // context on Grid1 and none on Sheet1. An empty answer means no context, as for an unknown
    // list.
    const Case cases[] = {
        {"Contacts", "MyContacts", "Grid1", "Contact"},
        {"Contacts", "Activities", "Contact1", "Contact"},
        {"Contacts", "Activities", "Grid1", "Activity"},
        {"Opportunities", "Contacts", "Grid1", "HostContact"},
        {"Opportunities", "Contacts", "Sheet1", ""},
        {"Accounts", "Quotes", "Grid1", "Quote"},
        {"Calendar", "Daily", "Grid2", "CalendarActivityList"},
        {"Calendar", "Daily", "Grid1", "Activity"},
        {"Correspondence", "MyCorrespondenceRequests", "Grid2", "Correspondence"},
        {"Expenses", "MyExpenses", "Grid1", ""},
        {"Contacts", "NoSuchList", "Grid1", ""},
        {"Categories", "Contact", "Grid1", "CateContact"},
        {"Categories", "Account", "Grid1", ""},
    };
    // EXPECT lets the remaining cases run after a mismatch, and the message names the three inputs
    // of the one that failed.
    for (const Case& c : cases)
        EXPECT_EQ(client::GetCorrespondenceName(QLatin1String(c.title), QLatin1String(c.list), QLatin1String(c.control)),
                  QLatin1String(c.answer))
            << c.title << '/' << c.list << '/' << c.control;
}

TEST_F(AutoCorrespondenceTest, TheSelectedContactsWithAKeyBecomeTheRecipients)
{
    FakeScreen screen(QStringLiteral("Grid1"));
    // Row 2 has no key and must drop out, while row 4 has one but is not selected, so c1 and c3
    // are what should remain.
    select({1, 2, 3});
    ASSERT_EQ(client::RunAutoCorrespondence(context(&screen, QStringLiteral("Contacts"), QStringLiteral("MyContacts"))), 0)
        << shown.join(u'\n').toStdString();
    EXPECT_EQ(count("TBLCRSPD"), QStringLiteral("1"));
    EXPECT_EQ(recipients(), QStringLiteral("c1,c3"));
    const QString request = scalar(QStringLiteral("SELECT F_CRSPDID FROM TBLCRSPD"));
    // The controller must hold the key of the request just made, not merely have written its row.
    EXPECT_EQ(m_requests.IDValue.displayText(), request);
    // Joins the two tables and puts the facts into one text: the request's name, its creator, the
    // file's name and type, and 1 when the stored file is not empty. A request whose F_FILEID
    // matched no file would give no row and fail here too.
    EXPECT_EQ(scalar(QStringLiteral("SELECT C.F_CRSPDNAME || ':' || C.F_CREATORID || ':' || F.F_FNAME || '.' || F.F_FTYPE "
                                    "|| ':' || (F.F_FSIZE > 0) FROM TBLCRSPD AS C JOIN TBLFILE AS F ON F.F_FILEID = C.F_FILEID")),
              QStringLiteral("New Word:%1:New Documents.docx:1").arg(kRunner));
    // The server's clock, to the second.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                    .match(scalar(QStringLiteral("SELECT F_CREATTIME FROM TBLCRSPD")))
                    .hasMatch());
    // One jump, to the requests list, since the command started from another screen.
    EXPECT_EQ(selected, QStringList{QStringLiteral("Correspondence/MyCorrespondenceRequests")});
    EXPECT_EQ(navigation.NavigationKind, int(shell::NavAutoCorrespondence));
    // No working file may stay noted in the store once the request is made.
    EXPECT_TRUE(m_store.TempFile().isEmpty());

    // A document of that name left over: the next one gets a counter.
    writeFile(inWorkingFolder(QStringLiteral("New Documents.docx")), "left over");
    // The same selection again makes a second request, so the query below has two file names to
    // join, sorted to make their order certain.
    ASSERT_EQ(client::RunAutoCorrespondence(context(&screen, QStringLiteral("Contacts"), QStringLiteral("MyContacts"))), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(F_FNAME, ',') FROM (SELECT F.F_FNAME FROM TBLCRSPD AS C JOIN "
                                    "TBLFILE AS F ON F.F_FILEID = C.F_FILEID ORDER BY F.F_FNAME) AS A")),
              QStringLiteral("New Documents,New Documents1"));
}

TEST_F(AutoCorrespondenceTest, OnTheContactsByCategoryTheBrowsersSelectedContactsBecomeTheRecipients)
{
    // Three contacts of the runner, c1 and c4 under two categories each: the browser lists one row
    // per assignment, so a contact selected on two of its rows is still one recipient.
    for (const char* id : {"c1", "c3", "c4"})
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', %2, 1)")
                                .arg(QLatin1String(id))
                                .arg(kRunner)));
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCATEGORY (F_CATID, F_UID, F_ISPUBLIC, F_CATNAME, F_CATTYPEIDX) "
                                       "VALUES ('C-KIND', %1, 1, 'Kind', 3), ('C-AREA', %1, 1, 'Area', 3)")
                            .arg(kRunner)));
    // c1 and c4 get two assignments each and c3 gets one, which makes the five rows expected
    // below.
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLRECCAT (F_HOSTRECID, F_CATID) VALUES ('c1', 'C-KIND'), "
                                       "('c1', 'C-AREA'), ('c3', 'C-KIND'), ('c4', 'C-AREA'), ('c4', 'C-KIND')")));
    categories::ClsCategoriesRecords browser(categories::ClsCategoriesRecords::Kind::Contact);
    ASSERT_EQ(browser.MyOpenRecordset(), 0);
    ClsRecordset& rows = browser.CategoryRecordset;
    ASSERT_EQ(rows.Rows(), 5);
    for (qint32 row = 1; row <= rows.Rows(); ++row) {
        const QString contact = RecordController::valueOf(rows, QStringLiteral("F_CNTCTID"), row).displayText();
        // Selects the four rows of c1 and c4. Taken row by row they would give c1 and c4 twice
        // each, so the expected text c1,c4 shows that doubles are dropped.
        if (contact != QLatin1String("c3")) {
            ASSERT_FALSE(rows.SysSetMutliSelectRows(true, row, datasource::Enum_SelectRow::Ctrl));
        }
    }
    FakeScreen screen(QStringLiteral("Grid1"));
    client::AutoCorrespondenceContext c = context(&screen, QStringLiteral("Categories"), QStringLiteral("Contact"));
    // The program finds the list by the controller's registered name.
    const QString instance = categories::ClsCategoriesRecords::tableOf(categories::ClsCategoriesRecords::Kind::Contact).instance;
    // Replaces the fixture's lookup with one that knows only the browser. It captures by
    // reference, so instance and browser must live as long as c is used.
    c.dataSource = [&](const QString& name) -> ClsRecordset* { return name == instance ? browser.dataSource(0) : nullptr; };
    ASSERT_EQ(client::RunAutoCorrespondence(c), 0) << shown.join(u'\n').toStdString();
    EXPECT_EQ(count("TBLCRSPD"), QStringLiteral("1"));
    EXPECT_EQ(recipients(), QStringLiteral("c1,c4"));
    EXPECT_EQ(selected, QStringList{QStringLiteral("Correspondence/MyCorrespondenceRequests")});

    // The browser in query mode: a request without recipients.
    ASSERT_FALSE(rows.NewQuery());
    ASSERT_EQ(client::RunAutoCorrespondence(c), 0);
    EXPECT_EQ(count("TBLCRSPD"), QStringLiteral("2"));
    // Still the two recipients of the first run, so the second request added none, although rows
    // had been selected before the query began.
    EXPECT_EQ(count("TBLRECEIPTOR"), QStringLiteral("2"));
    // The browser is local to this test, so TearDown does not close it.
    browser.MyCloseRecordset();
}

TEST_F(AutoCorrespondenceTest, NoSelectionOrAQueryGivesARequestWithoutRecipients)
{
    FakeScreen screen(QStringLiteral("Grid1"));
    // First run: the list is in its normal mode and nothing is selected.
    ASSERT_EQ(client::RunAutoCorrespondence(context(&screen, QStringLiteral("Contacts"), QStringLiteral("MyContacts"))), 0);
    // The rows are selected before the query starts, so the second run shows that query mode
    // itself keeps recipients out and not a missing selection.
    select({1, 3});
    ASSERT_FALSE(contacts.NewQuery());
    // Makes sure the list really is in query mode; otherwise the next run would test something
    // else.
    ASSERT_EQ(contacts.EditStatus(), datasource::Enum_EditStatus::E_Query);
    ASSERT_EQ(client::RunAutoCorrespondence(context(&screen, QStringLiteral("Contacts"), QStringLiteral("MyContacts"))), 0);
    EXPECT_EQ(count("TBLCRSPD"), QStringLiteral("2"));
    // Counted after both runs, so neither of them may have added a recipient.
    EXPECT_EQ(count("TBLRECEIPTOR"), QStringLiteral("0"));
    // Without a screen there is no context, but the request is made all the same.
    ASSERT_EQ(client::RunAutoCorrespondence(context(nullptr, QString(), QString())), 0);
    EXPECT_EQ(count("TBLCRSPD"), QStringLiteral("3"));
}

TEST_F(AutoCorrespondenceTest, OnTheRequestsScreenTheListLandsOnTheNewRequest)
{
    // The list is opened before the request exists, so the row found further down can only come
    // from the command reading it again.
    ASSERT_EQ(m_requests.MyOpenRecordset(), 0);
    FakeScreen screen(QStringLiteral("Grid1"));
    ASSERT_EQ(client::RunAutoCorrespondence(
                  context(&screen, QStringLiteral("Correspondence"), QStringLiteral("MyCorrespondenceRequests"))),
              0);
    // The requests screen is already the active one, so no jump may be asked for.
    EXPECT_TRUE(selected.isEmpty());
    ClsRecordset& list = m_requests.Correspondence;
    ASSERT_EQ(list.Rows(), 1);
    // Compares the key in the list with the one in the table, which ties the row to the new
    // request and not just to a matching count.
    EXPECT_EQ(RecordController::valueOf(list, QStringLiteral("F_CRSPDID")).displayText(),
              scalar(QStringLiteral("SELECT F_CRSPDID FROM TBLCRSPD")));
}

TEST_F(AutoCorrespondenceTest, AFailureAfterAnyInsertLeavesNoRow)
{
    FakeScreen screen(QStringLiteral("Grid1"));
    // Contacts with keys are needed here: without recipients nothing would be inserted into
    // TBLRECEIPTOR, and the pass for that table would not fail.
    select({1, 3});
    // Taken as the starting point because the file table need not be empty before the command
    // runs; the other two tables are expected to hold nothing.
    const QString files = count("TBLFILE");
    // One pass per table, with the failure placed after that table's insert. As each pass must
    // leave the counts as they were, the next one starts from the same state.
    for (const char* table : {"TBLFILE", "TBLCRSPD", "TBLRECEIPTOR"}) {
        client::AutoCorrespondenceContext c = context(&screen, QStringLiteral("Contacts"), QStringLiteral("MyContacts"));
        // Answers true for the table of this pass, which makes the command fail right after that
        // insert.
        c.failAfterInsert = [table](const QString& t) { return t == QLatin1String(table); };
        // EXPECT keeps the loop going, so one run shows which tables fail, each named in its
        // message.
        EXPECT_EQ(client::RunAutoCorrespondence(c), -1) << table;
        EXPECT_EQ(count("TBLFILE"), files) << table;
        EXPECT_EQ(count("TBLCRSPD"), QStringLiteral("0")) << table;
        EXPECT_EQ(count("TBLRECEIPTOR"), QStringLiteral("0")) << table;
        // An open transaction would hide the rows' true state and take the next pass into it.
        EXPECT_FALSE(m_dc->DataCenter().InTransaction()) << table;
    }
    // Checked once after the loop: none of the three failed runs may have moved to the requests
    // list.
    EXPECT_TRUE(selected.isEmpty());
}

} // namespace
} // namespace qv::correspondence::test
