// The expense report and the expense summary over in-process DataHost sessions of two users (each
// reading his own expense reports only): the day grid and the three lists of a report with days, a
// two-night hotel item, an auto and a miscellaneous item, as a direct read of its rows gives them;
// the summary by account for each user; the days and items of another user's report stay unread.
#include "datacenter.h"
#include "datahostfixture.h"
#include "localsession.h"

#include "expensereportwindows.h"
#include "reportstate.h"
#include "tobservator.h"

#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"
#include "qstringprint.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLocale>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

// Both windows' reads on one in-process session.
class SessionPort final : public reports::ReportDataPort, public reports::ExpenseDetailDataPort {
public:
    // The port holds a plain reference, so the session must live as long as the port stays
    // installed; TearDown takes the port out before the fixture's sessions are destroyed.
    explicit SessionPort(DataCenter& session) : m_session(session) {}
    qint32 GetReport(Recordset& groups, Recordset& detail, const QString& reportName, const QString& frameName,
                     const QString& condition, const QString& orderBy) override
    {
        return m_session.GetReport(groups, detail, reportName, frameName, condition, orderBy);
    }
    qint32 OpenRecordset(Recordset& rs, const QString& frameName, const QString& master, const QString& condition,
                         const QString& orderBy) override
    {
        // The session's call takes one more argument than the port's, between the condition and
        // the order; it is left empty here.
        return m_session.OpenRecordset(rs, frameName, master, condition, {}, orderBy);
    }
    qint32 OpenRecordsetByString(Recordset& rs, const QString& query) override
    {
        return m_session.OpenRecordsetByString(rs, query);
    }
    // Turns the session's error object into the plain value the windows know, its number as
    // unsigned. It describes the session's last error, so it belongs right after the call that
    // failed.
    ErrorInfo lastError() override
    {
        const auto e = m_session.ErrInfo();
        return ErrorInfo{quint32(e->Number()), e->Source(), e->Description()};
    }

private:
    DataCenter& m_session;
};

// Holds one database, a logged-in session for each of two users and a recorder for message boxes.
// A test picks a session through expenseReport() or summary(), which install its port, fill the
// shared report state and load a window.
class ExpenseReportWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        // The expected texts, such as $669.00, are written the US way, so the machine's own locale
        // must not be the default.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The report state is shared by the whole process, so both SetUp and TearDown put it back
        // to its initial values; otherwise one test's report name or condition could reach the
        // next.
        reports::reportState() = reports::ReportState();
        // The currency's index is looked up and then spliced into the report rows as %2. An empty
        // answer would leave a gap in their VALUES lists, hence the assertion before it is used.
        const QString usd = m_fixture.scalar(QStringLiteral("SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'USD'"));
        ASSERT_FALSE(usd.isEmpty());
        // Rows go in parents first: accounts, reports, items, nights. The hotel item IH1 is
        // written with amount 0; its value comes from its two nights of 100 + 15 + 25 + 4.5 =
        // 144.50, so 289. Bob's flight has the same date and type as Alice's, and its 999 would
        // stand out in any of her sums.
        exec({
            QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('ACC1', 'Acme'), ('ACC2', 'Bolt')"),
            QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('ACC1', %1, 1), ('ACC2', %2, 1)")
                .arg(kAlice)
                .arg(kBob),
            QStringLiteral("INSERT INTO TBLEXPNSRPT (F_EPID, F_EPNO, F_EPTITLE, F_ACCID, F_CREATORID, F_EPTTCURRIDX, "
                           "F_EPADVCURRIDX, F_EPADVPAID, F_ORGCHARGENO) VALUES "
                           "('EA1', 'EP-A1', 'Lyon fair', 'ACC1', %1, %2, %2, 100, 'CH-7'), "
                           "('EA2', 'EP-A2', 'Visit', 'ACC1', %1, %2, NULL, NULL, NULL), "
                           "('EB1', 'EP-B1', 'Bob trip', 'ACC2', %3, %2, NULL, NULL, NULL)")
                .arg(kAlice)
                .arg(usd)
                .arg(kBob),
            // Types: 1 air, 9 hotel, 7 other auto, 5 miscellaneous, 2 breakfast.
            QStringLiteral("INSERT INTO TBLEXPNSITEM (F_EPIID, F_EPID, F_EPISDATE, F_EPITYPEIDX, F_EPIAMOUNT, "
                           "F_EPIDESCRIPT, F_EPICITY, F_EPIESTABLISH, F_CREATORID) VALUES "
                           "('IA1', 'EA1', '2026-03-02 00:00:00', 1, 300, 'Flight', 'Lyon', NULL, %1), "
                           "('IH1', 'EA1', '2026-03-02 00:00:00', 9, 0, 'Fair stay', 'Lyon', 'Hotel Rhone', %1), "
                           "('IO1', 'EA1', '2026-03-04 00:00:00', 7, 20, 'Parking', 'Lyon', NULL, %1), "
                           "('IM1', 'EA1', '2026-03-04 00:00:00', 5, 60, 'Visa fee', 'Lyon', NULL, %1), "
                           "('IA2', 'EA2', '2026-04-01 00:00:00', 2, 12.5, 'Breakfast', 'Bern', NULL, %1), "
                           "('IB1', 'EB1', '2026-03-02 00:00:00', 1, 999, 'Bob flight', 'Oslo', NULL, %2)")
                .arg(kAlice)
                .arg(kBob),
            QStringLiteral("INSERT INTO TBLHOTELEPI (F_HEPITEMID, F_EPIID, F_HEPIDATE, F_ROOMRATE, F_BREAKFAST, "
                           "F_DINNER, F_BUSINESSPHN, F_HEPIMEMO) VALUES "
                           "('N1', 'IH1', '2026-03-02 00:00:00', 100, 15, 25, 4.5, 'Room 12 phone'), "
                           "('N2', 'IH1', '2026-03-03 00:00:00', 100, 15, 25, 4.5, 'Room 12 phone')"),
        });
        m_observator = m_fixture.makeObservator();
        m_alice = loggedInSession(m_observator, QStringLiteral("alice"));
        m_bob = loggedInSession(m_observator, QStringLiteral("bob"));
    }
    void TearDown() override
    {
        // The installed port refers to a session of this fixture, and the setters are global.
        // Clearing them here comes before the members are destroyed, so no port is left pointing
        // at a session that is gone.
        reports::setReportDataPort(nullptr);
        reports::setExpenseDetailDataPort(nullptr);
        reports::reportState() = reports::ReportState();
    }

    // Writes on the fixture's own connection, not through a user's session. The first statement
    // that fails ends the batch, and its SQL is printed with the error.
    void exec(const QStringList& statements)
    {
        db::Database* c = m_fixture.connection();
        ASSERT_TRUE(c);
        for (const QString& sql : statements) {
            auto done = c->execute(sql);
            ASSERT_TRUE(done.ok()) << sql.toStdString() << ": " << done.error().description.toStdString();
        }
    }
    void use(DataCenter& session)
    {
        // One object serves both interfaces, so the two setters share it. Calling this again with
        // another session replaces the port for later reads.
        auto port = std::make_shared<SessionPort>(session);
        reports::setReportDataPort(port);
        reports::setExpenseDetailDataPort(port);
    }
    // The window takes no arguments: report, frame and key reach it through the shared state,
    // which is therefore filled before load(). ReportCondition carries the bare report key here,
    // not an SQL condition.
    std::unique_ptr<reports::ExpenseDetailWindow> expenseReport(DataCenter& session, const QString& key)
    {
        use(session);
        reports::ReportState& state = reports::reportState();
        state.ReportName = QStringLiteral("ExpenseList");
        state.FrameName = QStringLiteral("ExpenseReportSummary");
        state.ReportCondition = key;
        auto window = std::make_unique<reports::ExpenseDetailWindow>();
        window->load();
        return window;
    }
    // The condition is cleared so that the session's rights alone decide which reports come back,
    // and the order by F_EPNO puts EP-A1 above EP-A2. ReportGroupTitle ends up in the heading, as
    // "Expense Summary: By Account".
    std::unique_ptr<reports::ExpenseSummaryWindow> summary(DataCenter& session,
                                                           const QString& report = QStringLiteral("ExpenseSummaryByAccount"))
    {
        use(session);
        reports::ReportState& state = reports::reportState();
        state.ReportName = report;
        state.FrameName = QStringLiteral("ExpenseMyExpenseReport");
        state.ReportGroupTitle = QStringLiteral("By Account");
        state.ReportCondition.clear();
        state.ReportSortOrder = QStringLiteral("F_EPNO");
        auto window = std::make_unique<reports::ExpenseSummaryWindow>();
        window->load();
        return window;
    }
    // Cells of rows first to last at the columns, joined by '/', rows by ','.
    static QString cells(const reports::BookSheet& sheet, qint32 first, qint32 last, std::initializer_list<qint32> columns)
    {
        // Empty cells stay in the result as empty texts: a blank row read at nine columns gives
        // eight slashes. The tests read one row past the end of a list to show that nothing
        // follows it.
        QStringList rows;
        for (qint32 row = first; row <= last; ++row) {
            QStringList texts;
            for (qint32 column : columns)
                texts << sheet.text(row, column);
            rows << texts.join(u'/');
        }
        return rows.join(u',');
    }
    QString counts()
    {
        // Gives one row of three numbers, 3/6/2 after SetUp: reports, items and hotel nights.
        return m_fixture.rows(QStringLiteral("SELECT (SELECT COUNT(*) FROM TBLEXPNSRPT), (SELECT COUNT(*) FROM "
                                             "TBLEXPNSITEM), (SELECT COUNT(*) FROM TBLHOTELEPI)"));
    }

    // Members are destroyed in reverse order, so the declaration order matters: the sessions go
    // before the observator they were logged in with, and the database goes last.
    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
    std::unique_ptr<DataCenter> m_alice;
    std::unique_ptr<DataCenter> m_bob;
    // Message boxes are recorded instead of shown, so a test can check their text. The scoped port
    // is built from this pointer and must stay declared after it.
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort m_scopedBoxes{m_boxes};
};

TEST_F(ExpenseReportWindowsTest, TheExpenseReportPrintsItsDaysAndListsAsItsRowsHoldThem)
{
    // Taken before the window loads and compared at the end, to show that printing a report adds
    // and removes no rows.
    const QString before = counts();
    auto window = expenseReport(*m_alice, QStringLiteral("EA1"));
    // A read that fails is reported in a message box. An empty record list is checked first, so
    // that a failure shows its own text rather than a row of wrong cells.
    ASSERT_TRUE(m_boxes->records().isEmpty()) << m_boxes->records().value(0).request.text.toStdString();
    EXPECT_EQ(window->displayBook().CellText(1, 2), QStringLiteral("Expense Report"));
    // The sheet belongs to the window's book, so the reference is good only while the window
    // lives.
    const reports::BookSheet& work = window->workBook().currentSheet();
    EXPECT_EQ(work.text(2, 21), QStringLiteral("EP-A1"));
    EXPECT_EQ(work.text(4, 10), QStringLiteral("Acme"));
    EXPECT_EQ(work.text(5, 10), QStringLiteral("CH-7"));
    // The report row stores just the currency's index; the name printed here has to be looked up
    // from it.
    EXPECT_EQ(work.text(5, 17), QStringLiteral("US Dollar"));
    // Date, city, hotel, air, other auto, breakfast, dinner, misc, daily total: the hotel nights on
    // their own dates, their meals and phone in their columns.
    EXPECT_EQ(cells(work, 11, 14, {2, 3, 4, 6, 13, 15, 17, 22, 23}),
              QStringLiteral("2026-03-02/Lyon/100.00/300.00//15.00/25.00/4.50/444.50,"
                             "2026-03-03/Lyon/100.00///15.00/25.00/4.50/144.50,"
                             "2026-03-04/Lyon///20.00///60.00/80.00,////////"));
    // The lists: other auto; miscellaneous (the nights' phone, then the item), meals of the nights.
    EXPECT_EQ(cells(work, 24, 25, {2, 3, 5, 9}), QStringLiteral("2026-03-04/Other Auto Expense/Parking/20.00,///"));
    // The phone charges carry the memo of their night, the visa fee the description of its item.
    // The amounts 4.50, 4.50 and 60.00 are those of the day grid's miscellaneous column.
    EXPECT_EQ(cells(work, 24, 27, {12, 14, 17}),
              QStringLiteral("2026-03-02/Room 12 phone/4.50,2026-03-03/Room 12 phone/4.50,2026-03-04/Visa fee/60.00,//"));
    // Two nights with a breakfast and a dinner give four lines, each dated by its night, while
    // hotel and description come from the item IH1. The fifth row is blank.
    EXPECT_EQ(cells(work, 33, 37, {2, 3, 5, 10, 17}),
              QStringLiteral("2026-03-02/Breakfast at Hotel/Hotel Rhone/Fair stay/15.00,"
                             "2026-03-02/Dinner at Hotel/Hotel Rhone/Fair stay/25.00,"
                             "2026-03-03/Breakfast at Hotel/Hotel Rhone/Fair stay/15.00,"
                             "2026-03-03/Dinner at Hotel/Hotel Rhone/Fair stay/25.00,////"));
    // The printed total is the report's total as the database keeps it; nothing was written.
    EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT F_EPTTAMOUNT FROM TBLEXPNSRPT WHERE F_EPID = 'EA1'")),
              QStringLiteral("669"));
    // 300 flight + 289 hotel + 20 parking + 60 visa fee = 669, which is also the sum of the daily
    // totals 444.50 + 144.50 + 80.00.
    EXPECT_EQ(window->ExpenseTotal, 669);
    EXPECT_EQ(work.text(23, 23), QStringLiteral("$100.00"));
    EXPECT_EQ(work.text(25, 23), QStringLiteral("$669.00"));
    // What remains after the advance: 669 - 100 = 569. The report row names no advance exchange
    // rate, and the advance counts at its face value.
    EXPECT_EQ(work.text(27, 23), QStringLiteral("$569.00"));
    EXPECT_EQ(window->pageBox().count(), 1);
    EXPECT_EQ(counts(), before);
}

TEST_F(ExpenseReportWindowsTest, AnotherUsersReportYieldsNoDaysAndNoItems)
{
    // The read of a foreign report succeeds and comes back empty; it is not refused. Bob's read of
    // the same key is the counter-check that there was a day to find.
    Recordset days;
    ASSERT_EQ(m_alice->OpenRecordset(days, QStringLiteral("ExpenseReportSummary"), QStringLiteral("EB1")), 0)
        << m_alice->ErrInfo()->Description().toStdString();
    EXPECT_EQ(days.recordCount(), 0);
    ASSERT_EQ(m_bob->OpenRecordset(days, QStringLiteral("ExpenseReportSummary"), QStringLiteral("EB1")), 0);
    EXPECT_EQ(days.recordCount(), 1);
    Recordset items;
    // The same rule for a query sent as text instead of a frame name: IB1 is an item of type 1 in
    // EB1, so the select matches it, yet Alice gets no row.
    ASSERT_EQ(m_alice->OpenRecordsetByString(items, reports::expenseItemSelect(QStringLiteral("EB1"), QStringLiteral("1"))),
              0)
        << m_alice->ErrInfo()->Description().toStdString();
    EXPECT_EQ(items.recordCount(), 0);
    ASSERT_EQ(m_bob->OpenRecordsetByString(items, reports::expenseItemSelect(QStringLiteral("EB1"), QStringLiteral("1"))),
              0);
    EXPECT_EQ(items.recordCount(), 1);
    // Alice's window for Bob's key finds no head row and says so.
    auto window = expenseReport(*m_alice, QStringLiteral("EB1"));
    // An assertion, because the next line reads the first record.
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records().at(0).request.text, QStringLiteral("The expense report EB1 cannot be read."));
    EXPECT_EQ(window->pageBox().count(), 0);
}

TEST_F(ExpenseReportWindowsTest, TheSummaryByAccountHoldsEachUsersOwnReports)
{
    // No key is given, so this summary covers the reports Alice may read: EP-A1 and EP-A2, both
    // under the account Acme.
    auto window = summary(*m_alice);
    ASSERT_TRUE(m_boxes->records().isEmpty()) << m_boxes->records().value(0).request.text.toStdString();
    const reports::BookSheet& work = window->workBook().currentSheet();
    EXPECT_EQ(work.text(1, 1), QStringLiteral("Expense Summary: By Account"));
    EXPECT_EQ(work.text(3, 1), QStringLiteral("Acme"));
    // Meals, lodging (a hotel item whole, its nights' meals too), travel (air and other auto), other, total.
    EXPECT_EQ(cells(work, 6, 7, {1, 3, 5, 7, 9, 11, 13}),
              QStringLiteral("EP-A1/Lyon fair//$289.00/$320.00/$60.00/$669.00,EP-A2/Visit/$12.50////$12.50"));
    // The group's total stands in its caption row: 669.00 + 12.50 = 681.50.
    EXPECT_EQ(work.text(3, 13), QStringLiteral("$681.50"));
    // Two for Alice's two report lines; Bob's single line gives one further down.
    EXPECT_EQ(window->DetailOffset, 2);
    EXPECT_EQ(reports::reportState().CurrentRow, 13);

    // Assigning the new window destroys Alice's, and the reference work dies with it; Bob's sheet
    // is therefore read through a new reference.
    window = summary(*m_bob);
    const reports::BookSheet& bob = window->workBook().currentSheet();
    EXPECT_EQ(bob.text(3, 1), QStringLiteral("Bolt"));
    EXPECT_EQ(cells(bob, 6, 6, {1, 9, 13}), QStringLiteral("EP-B1/$999.00/$999.00"));
    EXPECT_EQ(window->DetailOffset, 1);
}

TEST_F(ExpenseReportWindowsTest, TheSummaryByServiceGroupsByTheRequestsNumber)
{
    // EA1 is tied to a service request and EA2 is left without one, so Alice's two reports fall
    // into different groups although they share an account.
    exec({QStringLiteral("INSERT INTO TBLSRVREQ (F_SRID, F_SRNO, F_ACCID) VALUES ('S1', 'SR-0001', 'ACC1')"),
          QStringLiteral("UPDATE TBLEXPNSRPT SET F_SRID = 'S1' WHERE F_EPID = 'EA1'")});
    auto window = summary(*m_alice, QStringLiteral("ExpenseSummaryByService"));
    ASSERT_TRUE(m_boxes->records().isEmpty()) << m_boxes->records().value(0).request.text.toStdString();
    const reports::BookSheet& work = window->workBook().currentSheet();
    // Two groups of one line each (the report without a request in the group without a number), in
    // the back-end's order of the number: each caption row carries its own report's total.
    QStringList groups;
    // Rows 3 and 9 are the captions of the two groups, and the first report line of a group stands
    // three rows below its caption, in rows 6 and 12.
    for (qint32 row : {3, 9})
        groups << work.text(row, 1) + u'=' + work.text(row, 13) + u'=' + work.text(row + 3, 1);
    // Sorting makes the check independent of where the back-end puts the empty number. The sign =
    // sorts before S, so the group without a request comes first in the expected list.
    groups.sort();
    EXPECT_EQ(groups, QStringList({"=$12.50=EP-A2", "SR-0001=$669.00=EP-A1"}));
    EXPECT_EQ(window->DetailOffset, 2);
    // The request is kept while a report names it.
    EXPECT_EQ(m_alice->RecordReferenced(QStringLiteral("TBLSRVREQ"), QStringLiteral("S1")), 1)
        << m_alice->ErrInfo()->Description().toStdString();
}

} // namespace
