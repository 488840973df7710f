// The calendar controller against a running data server: the calendar users and the shown user,
// a scope's defaults of a new appointment, the fetch of a period with one row per occurrence, the
// fetches that a change of user or day causes and those it does not, and what closing keeps.
#include "calendarfixture.h"

namespace qv::calendar::test {
namespace {

class ClsCalendarTest : public CalendarTest {
protected:
    void SetUp() override
    {
        CalendarTest::SetUp();
        if (HasFatalFailure())
            return;
        // Alice and Bob share their calendars with the runner, and so does Dave, who is inactive.
        ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLUSER SET F_USURNAME = 'Smith', F_UGIVENNAME = 'Ann' WHERE F_UID = 1")));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCLNDSHARE (F_OWNERID, F_SHARERID) VALUES (1, 5), (2, 5), (4, 5)")));
    }
    // "id:display:login" of every entry.
    QStringList users()
    {
        QStringList list;
        for (qint32 i = 0; i < m_cal.UserCount; ++i)
            list << m_cal.GetUserID(i) + u':' + m_cal.GetUserDisplayName(i) + u':' + m_cal.GetLoginName(i);
        list.sort();
        return list;
    }
};

TEST_F(ClsCalendarTest, TheUsersAreTheActiveOnesWhoseCalendarsTheUserMayShow)
{
    EXPECT_FALSE(m_cal.ReadUserInformation());
    ASSERT_EQ(m_cal.UserCount, 3);
    const QString me = m_dc->UserLoginName;
    EXPECT_EQ(users(), (QStringList{QStringLiteral("1:alice(Smith Ann):alice"), QStringLiteral("2:bob( ):bob"),
                                    QStringLiteral("5:%1( ):%1").arg(me)}));
    // The signed-in user is shown first.
    EXPECT_EQ(m_cal.GetUserID(-1), QStringLiteral("5"));
    EXPECT_EQ(m_cal.GetLoginName(-1), me);
    EXPECT_EQ(m_cal.GetUserID(), kRunner);
    for (qint32 outside : {3, 5, -2}) {
        EXPECT_EQ(m_cal.GetUserID(outside), QString()) << outside;
        EXPECT_EQ(m_cal.GetUserDisplayName(outside), QString()) << outside;
        EXPECT_EQ(m_cal.GetLoginName(outside), QString()) << outside;
    }
    // An unknown id shows the signed-in user; a known one its user.
    m_cal.SetUserID(kBob);
    EXPECT_EQ(m_cal.GetLoginName(-1), QStringLiteral("bob"));
    m_cal.SetUserID(99);
    EXPECT_EQ(m_cal.GetUserID(-1), QStringLiteral("5"));
    m_cal.setShownUserId(QStringLiteral("1"));
    EXPECT_EQ(m_cal.GetUserID(), kAlice);
    EXPECT_EQ(m_cal.agendaHost().GetUserID(-1), kAlice);
    EXPECT_EQ(m_cal.agendaHost().GetLoginName(-1), QStringLiteral("alice"));
    EXPECT_EQ(count.fetches, 0);
    // Read once: the lists stay as they are until the scope closes.
    ASSERT_TRUE(execute(QStringLiteral("DELETE FROM TBLCLNDSHARE WHERE F_OWNERID = 2")));
    (void)m_cal.ReadUserInformation();
    EXPECT_EQ(m_cal.UserCount, 3);
    m_cal.MyCloseRecordset();
    (void)m_cal.ReadUserInformation();
    EXPECT_EQ(m_cal.UserCount, 2);
}

TEST_F(ClsCalendarTest, AUserListThatCannotBeReadLeavesTheListsEmpty)
{
    ASSERT_EQ(m_dc->DCenterLogout(), 0);
    EXPECT_FALSE(m_cal.ReadUserInformation());
    EXPECT_EQ(m_cal.UserCount, 0);
    EXPECT_EQ(m_cal.GetUserID(-1), QString());
    EXPECT_NE(takeShown(), QString());
}

TEST_F(ClsCalendarTest, ANewAppointmentStartsAtTheDayStartAndEndsBeforeMidnight)
{
    const struct {
        const char* name;
        QTime start;
        QTime duration;
        const char* times;
    } cases[] = {
        {"within the day", QTime(9, 0), QTime(1, 30), "09:00:00/01:30:00/10:30:00"},
        {"past midnight", QTime(23, 0), QTime(2, 0), "23:00:00/00:59:00/23:59:00"},
    };
    for (const auto& c : cases) {
        setup.AppointmentStartDayTime = c.start;
        setup.AppointmentDuration = c.duration;
        openOn(1, 2003, 6, 4);
        ASSERT_FALSE(ds().NewRecord()) << c.name;
        QStringList times;
        for (const char* field : {"F_ACTESTIME", "ACT_DURATION", "F_ACTEETIME"}) {
            const Result<double> t = RecordController::valueOf(ds(), QLatin1String(field)).toDate();
            times << (t.ok() ? dates::toTime(t.value()).toString(QStringLiteral("hh:mm:ss")) : QString());
        }
        EXPECT_EQ(times.join(u'/'), QLatin1String(c.times)) << c.name;
        EXPECT_EQ(text(ds(), "F_ACTORID"), QStringLiteral("5")) << c.name;
        EXPECT_EQ(text(ds(), "F_CREATORID"), QStringLiteral("5")) << c.name;
        EXPECT_EQ(text(ds(), "CREATOR_LOGINNAME"), m_dc->UserLoginName) << c.name;
        // Due a day after the server's present moment.
        const Result<double> due = RecordController::valueOf(ds(), QStringLiteral("F_ACTPETIME")).toDate();
        const Result<double> now = m_dc->GetSysDateTime().toDate();
        ASSERT_TRUE(due.ok() && now.ok()) << c.name;
        EXPECT_NEAR(due.value() - now.value(), 1.0, 5.0 / 86400) << c.name;
        m_cal.MyCloseRecordset();
    }
}

TEST_F(ClsCalendarTest, AWeekShowsEveryOccurrenceOfItsSeriesAndTheDaysSingles)
{
    const QString weekly = addSeries(QStringLiteral("Weekly"), "2003-05-01", "2003-06-05", 2,
                                     {QStringLiteral("F_ACTPLANLOAD=120")});
    const QString daily = addSeries(QStringLiteral("Daily"), "2003-06-06", "2003-06-20", 1);
    const QString single = addAppointment(QStringLiteral("Single"), kRunner,
                                          {QStringLiteral("F_ACTESDATE='2003-06-03 00:00:00'")});
    const QString before = addAppointment(QStringLiteral("Before"), kRunner,
                                          {QStringLiteral("F_ACTESDATE='2003-06-01 00:00:00'")});
    const QString bobs = addAppointment(QStringLiteral("Bobs"), kBob, {QStringLiteral("F_ACTESDATE='2003-06-03 00:00:00'")});
    openOn(2, 2003, 6, 4);
    EXPECT_EQ(shownRows(ds()), (QStringList{single + QStringLiteral(" 2003-06-03"), weekly + QStringLiteral(" 2003-06-05"),
                                            daily + QStringLiteral(" 2003-06-06"), daily + QStringLiteral(" 2003-06-07"),
                                            daily + QStringLiteral(" 2003-06-08")}));
    EXPECT_EQ(dates::toDate(m_cal.Min_Date.toDate().value()), QDate(2003, 6, 2));
    EXPECT_EQ(dates::toDate(m_cal.Max_Date.toDate().value()), QDate(2003, 6, 9));
    // Work loads are shown as text; a series keeps its frequency.
    goTo(ds(), weekly, QStringLiteral("2003-06-05"));
    EXPECT_EQ(text(ds(), "F_ACTPLANLOAD"), QStringLiteral("2hours"));
    EXPECT_FALSE(RecordController::fieldOf(ds(), QStringLiteral("F_ACTREPTIDX"))->Edit);
    goTo(ds(), single, QStringLiteral("2003-06-03"));
    EXPECT_TRUE(RecordController::fieldOf(ds(), QStringLiteral("FR_NAME"))->Edit);

    // A new day fetches its period; the same user index fetches nothing; another user his rows.
    const int fetched = count.fetches;
    m_cal.setCalendarDate(At(2003, 6, 1));
    EXPECT_EQ(count.fetches, fetched + 1);
    // A Sunday belongs to the week that began six days earlier.
    EXPECT_EQ(shownRows(ds()), (QStringList{weekly + QStringLiteral(" 2003-05-29"), before + QStringLiteral(" 2003-06-01")}));
    m_cal.setUserIndex(m_cal.UserIndex());
    EXPECT_EQ(count.fetches, fetched + 1);
    m_cal.SetUserID(kBob);
    const qint32 bob = m_cal.UserIndex();
    m_cal.SetUserID(kRunner);
    EXPECT_EQ(count.fetches, fetched + 1);
    m_cal.setUserIndex(bob);
    EXPECT_EQ(count.fetches, fetched + 2);
    m_cal.setCalendarDate(At(2003, 6, 4));
    EXPECT_EQ(shownRows(ds()), (QStringList{bobs + QStringLiteral(" 2003-06-03")}));
    EXPECT_EQ(m_cal.agendaHost().CalendarDate(), At(2003, 6, 4));

    // Closing forgets the lists and the scope; the user and the day stay for the next screen.
    m_cal.MyCloseRecordset();
    EXPECT_EQ(m_cal.State, 0);
    EXPECT_EQ(m_cal.UserCount, 0);
    EXPECT_EQ(m_cal.UserIndex(), bob);
    EXPECT_EQ(m_cal.CalendarDate(), At(2003, 6, 4));
    EXPECT_EQ(m_cal.GetUserID(-1), QString());
}

TEST_F(ClsCalendarTest, AMonthFetchesItsWeeksAndAListMonthTheMonthAlone)
{
    const QString monthly = addSeries(QStringLiteral("Monthly"), "2003-01-31", "2003-12-31", 3);
    openOn(5, 2003, 3, 10);
    EXPECT_EQ(shownRows(ds()), (QStringList{monthly + QStringLiteral(" 2003-03-31")}));
    openOn(3, 2003, 2, 10);
    // 27 January to 2 March: the first day and the February day the month lacks.
    EXPECT_EQ(shownRows(ds()), (QStringList{monthly + QStringLiteral(" 2003-01-31"), monthly + QStringLiteral(" 2003-02-28")}));
    EXPECT_EQ(m_cal.State, 3);
    // Scope 0 opens the open scope again.
    ASSERT_EQ(m_cal.MyOpenRecordset(0), 0);
    EXPECT_EQ(m_cal.State, 3);
    EXPECT_EQ(ds().Rows(), 2);
}

} // namespace
} // namespace qv::calendar::test
