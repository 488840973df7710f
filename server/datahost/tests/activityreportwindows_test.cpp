// The activity report windows over a running data server on a temporary socket: the task list over
// the runner's own and his team's activities, the week's calendar with the calendar menu's
// condition and range (one-offs, and every day of a daily series started before the week), and the
// task detail with its look-ups by key, the service request among them; the printed rows are those
// of a direct read in the runner's scope, another account's request stays out, and nothing is written.
#include "datahostfixture.h"
#include "datahostserver.h"

#include "activityreportwindows.h"
#include "listreportwindows.h"
#include "reportstate.h"
#include "rpcclient.h"

#include "proxy/datacenter.h"

#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"
#include "qstringprint.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QSet>

namespace {

using namespace qv;
using namespace qv::datahost::test;

constexpr qint32 kRunner = 5; // team 1 with Alice; Bob is in team 2

class ActivityReportWindowsDataHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        // Every cell of the activities (the team's frame among them); the accounts and requests of his
        // own range only, so Bob's account and its request stay out.
        ASSERT_TRUE(m_fixture.execute(DataHostFixture::everyRight(QString::number(kRunner), QStringLiteral("4"))));
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        auto observator = m_fixture.makeObservator();
        m_server =
            std::make_unique<datahost::DataHostServer>([observator] { return observator; }, datahost::DataHostLimits{});
        const Status started = m_fixture.startServer(*m_server);
        ASSERT_TRUE(started.ok()) << started.error().description.toStdString();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        reports::reportState() = reports::ReportState();
        seed();
        auto client = std::make_shared<rpc::RpcClient>();
        ASSERT_TRUE(client->connectLocal(m_server->socketPath()).ok());
        auto made = proxy::DataCenter::create(client);
        ASSERT_TRUE(made.ok());
        m_session = std::move(made).value();
        ASSERT_EQ(m_session->Login(), 0) << m_session->ErrInfo().Description().toStdString();
        reports::reportState().ReportDataCenter = m_session.get();
    }
    void TearDown() override
    {
        reports::reportState() = reports::ReportState();
        m_session.reset();
        if (m_server)
            m_server->close();
    }

    void exec(const QStringList& statements)
    {
        db::Database* c = m_fixture.connection();
        ASSERT_TRUE(c);
        for (const QString& sql : statements) {
            auto done = c->execute(sql);
            ASSERT_TRUE(done.ok()) << sql.toStdString() << ": " << done.error().description.toStdString();
        }
    }

    // The runner's account ACC1 (his) with contact K1 and request S1; Bob's account ACC2 with his
    // request S2. Activities: the runner's T1 (serving S1, on Thursday 16 October 2003), the daily
    // series D1 from 1 October, a one-off of the week after; Alice's A1 and Bob's B1 in the week.
    // One activity of the runner names Bob's request, which he may not read.
    void seed()
    {
        exec({
            QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME, F_ACCTEL) VALUES ('ACC1', 'Acme', '0451-1'), "
                           "('ACC2', 'Bobco', '0451-2')"),
            QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_ACCID, F_SURNAME, F_GIVENNAME, F_EMAIL) VALUES "
                           "('K1', 'ACC1', 'Ames', 'Ann', 'ann@example.com')"),
            QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('ACC1', 5, 1), ('K1', 5, 1), "
                           "('ACC2', 2, 1)"),
            QStringLiteral("INSERT INTO TBLSRVREQ (F_SRID, F_SRNO, F_SRABSTRACT, F_ACCID, F_SRSEVEREIDX, F_SRSTATUSIDX) "
                           "VALUES ('S1', 'SR-001', 'Pump leaks', 'ACC1', 2, 2), ('S2', 'SR-002', 'Noise', 'ACC2', 1, 1)"),
            QStringLiteral(
                "INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME, F_ACTTYPE, F_ACTORID, F_CREATORID, F_ACCID, F_CNTCTID, "
                "F_SRID, F_ACTESDATE, F_ACTESTIME, F_ACTEETIME, F_ACTNEEDREPT, F_ACTREPTIDX, F_ACTREPTEDATE, "
                "F_CMPLTRATIO) VALUES "
                "('T1', 'Repair', 'Visit', 5, 5, 'ACC1', 'K1', 'S1', '2003-10-16 00:00:00', '2003-10-16 10:00:00', "
                "'2003-10-16 11:30:00', 0, NULL, NULL, 1), "
                "('D1', 'Stand-up', 'Meeting', 5, 5, NULL, NULL, NULL, '2003-10-01 00:00:00', '2003-10-01 09:00:00', "
                "'2003-10-01 09:15:00', 1, 1, '2003-12-31 00:00:00', NULL), "
                "('N1', 'Next week', 'Call', 5, 5, NULL, NULL, NULL, '2003-10-21 00:00:00', NULL, NULL, 0, NULL, NULL, "
                "NULL), "
                "('X1', 'Other request', 'Call', 5, 5, NULL, NULL, 'S2', '2003-10-17 00:00:00', NULL, NULL, 0, NULL, "
                "NULL, NULL), "
                "('A1', 'Alice task', 'Call', 1, 1, NULL, NULL, NULL, '2003-10-15 00:00:00', NULL, NULL, 0, NULL, NULL, "
                "NULL), "
                "('B1', 'Bob task', 'Call', 2, 2, 'ACC2', NULL, 'S2', '2003-10-15 00:00:00', NULL, NULL, 0, NULL, NULL, "
                "NULL)"),
        });
    }

    void request(const QString& report, const QString& frame, qint32 type, const QString& condition,
                 const QString& order = {})
    {
        reports::ReportState& state = reports::reportState();
        state.ReportDataCenter = m_session.get();
        state.ReportName = report;
        state.FrameName = frame;
        state.ReportType = type;
        state.ReportCondition = condition;
        state.ReportSortOrder = order;
        state.ReportGroupTitle.clear();
    }

    QStringList direct(const QString& sql)
    {
        db::Database* c = m_fixture.connection();
        if (!c)
            return {QStringLiteral("no connection")};
        auto rows = c->query(sql);
        if (!rows.ok())
            return {rows.error().description};
        QStringList out;
        for (int r = 0; r < rows.value().recordCount(); ++r)
            out << rows.value().value(r, 0).displayText();
        out.sort();
        return out;
    }

    QString counts()
    {
        return m_fixture.rows(QStringLiteral("SELECT (SELECT COUNT(*) FROM TBLACTIVITY), (SELECT COUNT(*) FROM TBLSRVREQ), "
                                             "(SELECT COUNT(*) FROM TBLACCOUNT)"));
    }

    // The texts of column col of the task lines (rows numbered in column 1; page headings are not).
    static QStringList printed(const reports::ReportBook& book, qint32 col)
    {
        QStringList out;
        const reports::BookSheet& sheet = book.currentSheet();
        for (qint32 row = 7; row < reports::reportState().CurrentRow; ++row)
            if (sheet.text(row, 1).toInt() > 0)
                out << sheet.text(row, col);
        return out;
    }

    DataHostFixture m_fixture;
    std::unique_ptr<datahost::DataHostServer> m_server;
    std::unique_ptr<proxy::DataCenter> m_session;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort m_scopedBoxes{m_boxes};
};

TEST_F(ActivityReportWindowsDataHostTest, TheTaskListPrintsTheActivitiesOfItsScope)
{
    const QString before = counts();
    struct Case {
        const char* frame;
        const char* sql;
    };
    const Case cases[] = {
        {"ActivityMyActivity", "SELECT F_ACTNAME FROM TBLACTIVITY WHERE F_ACTORID = 5"},
        {"ActivityMyTeamActivity",
         "SELECT F_ACTNAME FROM TBLACTIVITY WHERE F_ACTORID IN (SELECT F_UID FROM TBLUSER WHERE F_TEAMID = 1)"},
    };
    for (const Case& c : cases) {
        request(QStringLiteral("ActivityList"), QString::fromLatin1(c.frame), 4, QString());
        reports::ListReportWindow window(reports::taskListDesign());
        window.load();
        ASSERT_TRUE(m_boxes->records().isEmpty()) << c.frame << ": " << m_boxes->records().front().request.text.toStdString();
        QStringList names = printed(window.workBook(), 13);
        names.sort();
        EXPECT_EQ(names, direct(QString::fromLatin1(c.sql))) << c.frame;
        EXPECT_FALSE(names.contains(QStringLiteral("Bob task")));
    }
    EXPECT_EQ(counts(), before);
}

TEST_F(ActivityReportWindowsDataHostTest, TheWeekPrintsTheCalendarMenusRangeWithEveryRepeat)
{
    const QString before = counts();
    // The calendar menu's condition for the week of 15 October 2003 and the runner's calendar.
    const QString condition = QStringLiteral(
        "((F_ACTESDATE>='10/13/2003 0:0:0' and F_ACTESDATE<'10/20/2003 0:0:0') or (F_ACTNEEDREPT=1 and "
        "(F_ACTESDATE<'10/20/2003 0:0:0' and F_ACTREPTEDATE>='10/13/2003 0:0:0'))) and F_ACTORID=5");
    request(QStringLiteral("CalendarList"), QStringLiteral("Calendar"), 2, condition,
            QStringLiteral("F_ACTESDATE ASC"));
    reports::reportState().ReportBeginDate = QDate(2003, 10, 13);
    reports::reportState().ReportEndDate = QDate(2003, 10, 20);
    reports::CalendarReportWindow window(reports::calendarDesign());
    window.load();
    ASSERT_TRUE(m_boxes->records().isEmpty()) << m_boxes->records().front().request.text.toStdString();
    const reports::BookSheet& sheet = window.workBook().currentSheet();
    EXPECT_EQ(sheet.text(4, 1), QStringLiteral("10/13/03 - 10/19/03"));
    QStringList lines;
    for (qint32 row = 7; row < reports::reportState().CurrentRow; ++row)
        lines << sheet.text(row, 1) + u' ' + sheet.text(row, 3) + u' ' + sheet.text(row, 7);
    // The runner's one-offs of the week and the series' seven days, by date; nothing of Alice's,
    // Bob's or the next week.
    QStringList expected;
    for (int day = 13; day <= 19; ++day) {
        expected << QStringLiteral("2003-10-%1 09:00 Stand-up").arg(day);
        if (day == 16)
            expected << QStringLiteral("2003-10-16 10:00 Repair");
        if (day == 17)
            expected << QStringLiteral("2003-10-17  Other request");
    }
    QStringList sortedLines = lines;
    QStringList sortedExpected = expected;
    sortedLines.sort();
    sortedExpected.sort();
    EXPECT_EQ(sortedLines, sortedExpected);
    // The same activities as a direct read of the runner's rows in the range.
    EXPECT_EQ(direct(QStringLiteral("SELECT F_ACTID FROM TBLACTIVITY WHERE F_ACTORID = 5 AND ((F_ACTESDATE >= "
                                    "'2003-10-13' AND F_ACTESDATE < '2003-10-20') OR (F_ACTNEEDREPT = 1 AND "
                                    "F_ACTESDATE < '2003-10-20' AND F_ACTREPTEDATE >= '2003-10-13'))")),
              QStringList({"D1", "T1", "X1"}));
    EXPECT_EQ(counts(), before);
}

TEST_F(ActivityReportWindowsDataHostTest, TheTaskDetailLooksUpWhatTheRunnerMayRead)
{
    const QString before = counts();
    request(QStringLiteral("ActivityList"), QStringLiteral("ActivityMyActivity"), 1, QStringLiteral("T1"));
    reports::reportState().ReportGroupTitle = QStringLiteral("Task Detail");
    reports::TaskDetailWindow window;
    window.load();
    ASSERT_TRUE(m_boxes->records().isEmpty()) << m_boxes->records().front().request.text.toStdString();
    const reports::BookSheet& sheet = window.workBook().currentSheet();
    EXPECT_EQ(sheet.text(8, 1), QStringLiteral("Repair"));
    EXPECT_EQ(sheet.text(16, 4), QStringLiteral("10:00"));
    EXPECT_EQ(sheet.text(16, 5), QStringLiteral("01:30"));
    EXPECT_EQ(sheet.text(6, 9), QStringLiteral("100.00%"));
    EXPECT_EQ(sheet.text(27, 1), QStringLiteral("Acme"));
    EXPECT_EQ(sheet.text(33, 1), QStringLiteral("0451-1"));
    EXPECT_EQ(sheet.text(38, 5), QStringLiteral("ann@example.com"));
    EXPECT_EQ(sheet.text(51, 1), QStringLiteral("Pump leaks"));
    EXPECT_EQ(sheet.text(56, 1), QStringLiteral("SR-001"));
    EXPECT_EQ(sheet.text(56, 3), QStringLiteral("Serious"));
    EXPECT_EQ(sheet.text(58, 5), QStringLiteral("In progress"));

    // His activity that names Bob's request, which he may not read: neither its number nor its facts
    // are printed.
    request(QStringLiteral("ActivityList"), QStringLiteral("ActivityMyActivity"), 1, QStringLiteral("X1"));
    reports::TaskDetailWindow other;
    other.load();
    ASSERT_TRUE(m_boxes->records().isEmpty());
    const reports::BookSheet& otherSheet = other.workBook().currentSheet();
    EXPECT_EQ(otherSheet.text(8, 1), QStringLiteral("Other request"));
    EXPECT_EQ(otherSheet.text(51, 1), QString());
    EXPECT_EQ(otherSheet.text(56, 1), QString());
    EXPECT_EQ(otherSheet.text(58, 5), QString());
    EXPECT_EQ(counts(), before);
}

} // namespace
