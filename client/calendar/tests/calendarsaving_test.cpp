// Saving appointments against a running data server: the insert of a new appointment in one's own
// and in another user's calendar with the message after the commit, every deletion of a repeating
// appointment, the modify of a first and of a later occurrence, the guard of an assigned
// appointment, and the failures: a refused insert keeps the edit, a failed commit fails, another
// session's new group end survives a deletion, a removed group takes its attachments and files.
#include "calendarfixture.h"

namespace qv::calendar::test {
namespace {

// Runs the saving tests on the shared calendar fixture. Expected results are mostly read back from
// the tables by SQL, so a test tells what was stored apart from what the data source shows.
class CalendarSavingTest : public CalendarTest {
protected:
    // Hides the fixture member of the same name, which the screen tests read as count.fetches. The
    // number comes back as text, so callers compare it with "0" or "2". The table name goes into
    // the SQL as it stands.
    QString count(const char* table)
    {
        return m_host.fixture().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
    }
    // Reads recipient and text in the order of the notice keys, with a slash between columns. An
    // empty table gives an empty string, which is how a test states that nobody was told.
    QString notices()
    {
        return rows(QStringLiteral("SELECT F_RECIPIENTID, F_TEXT FROM SYSTBLNOTICE ORDER BY F_NOTICEID"));
    }
    // A new appointment on the day shown, named name.
    void newOn(const char* name)
    {
        // NewRecord answers false when the new row has been started. A failed ASSERT leaves only
        // this helper, not the test that called it.
        ASSERT_FALSE(ds().NewRecord());
        ASSERT_TRUE(type(ds(), "F_ACTESDATE", At(2003, 6, 4)));
        ASSERT_TRUE(type(ds(), "F_ACTNAME", S(QLatin1String(name))));
    }
};

TEST_F(CalendarSavingTest, ANewAppointmentInTheOwnCalendarIsSelfCreated)
{
    openOn(1, 2003, 6, 4);
    // A view that saves none of its columns: only the calendar's own columns are written (the
    // subject keeps the table's default).
    for (ClsFields* f : ds().NewEnum())
        f->SaveToDB = false;
    newOn("Mine");
    ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << takeShown().toStdString();
    // The typed name "Mine" comes back empty because its column is not saved, while the date is
    // still written. The rest reads: no repeat end, no loads, assignment type 1 with no assigner,
    // actor 5 (the runner) and a key of 36 characters.
    EXPECT_EQ(rows(QStringLiteral("SELECT F_ACTESDATE, F_ACTREPTEDATE, F_ACTNAME, F_ACTPLANLOAD, F_ACTREALLOAD, "
                                  "F_ACTASSTYPEIDX, F_ACTASSPSNID, F_ACTORID, length(F_ACTID) FROM TBLACTIVITY")),
              QStringLiteral("2003-06-04/<null>//<null>/<null>/1/<null>/5/36"));
    // Nobody is notified about an appointment in one's own calendar.
    EXPECT_EQ(notices(), QString());
    // Fetched again: the saved row is shown under its key.
    ASSERT_EQ(ds().Rows(), 1);
    EXPECT_EQ(text(ds(), "F_ACTID"), scalar(QStringLiteral("SELECT F_ACTID FROM TBLACTIVITY")));
}

TEST_F(CalendarSavingTest, AnAppointmentInAnotherUsersCalendarIsAssignedAndAnnouncedAfterTheCommit)
{
    // Owner 2 is Bob and 5 is the signed-in runner, so this row opens Bob's calendar to the
    // runner.
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCLNDSHARE (F_OWNERID, F_SHARERID) VALUES (2, 5)")));
    m_cal.SetUserID(kBob);
    openOn(1, 2003, 6, 4);
    newOn("For Bob");
    ASSERT_TRUE(type(ds(), "F_ACTPLANLOAD", S(QStringLiteral("2 hours"))));
    ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << takeShown().toStdString();
    // The typed "2 hours" is stored as 120 minutes. Assignment type 3 with assigner 5 marks the
    // row as handed over by the runner, with Bob (2) as the actor and the runner as the creator.
    EXPECT_EQ(rows(QStringLiteral("SELECT F_ACTNAME, F_ACTPLANLOAD, F_ACTASSTYPEIDX, F_ACTASSPSNID, F_ACTORID, "
                                  "F_CREATORID FROM TBLACTIVITY")),
              QStringLiteral("For Bob/120/3/5/2/5"));
    // The notice goes to the owner of the calendar, not to the one who typed the appointment.
    EXPECT_EQ(notices(), QStringLiteral("2/At least one task has been assigned to you."));

    // A copy is announced too.
    ASSERT_EQ(ds().Rows(), 1);
    // The copy starts from the row that was just saved and fetched again, hence the check that
    // exactly one row is shown.
    ASSERT_FALSE(ds().CopyRecord());
    ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << takeShown().toStdString();
    EXPECT_EQ(count("TBLACTIVITY"), QStringLiteral("2"));
    EXPECT_EQ(count("SYSTBLNOTICE"), QStringLiteral("2"));

    // A commit that fails stores nothing, announces nothing and keeps the typing.
    ASSERT_TRUE(refuseCommitsAfter("AFTER INSERT", "TBLACTIVITY"));
    newOn("Never");
    // Here the insert itself passes and the commit fails, so a notice written before the commit
    // would show up in the counts below.
    EXPECT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Defeat);
    EXPECT_NE(takeShown(), QString());
    // The edit is still a new record with its text, so the user can try the save again.
    EXPECT_EQ(ds().EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(text(ds(), "F_ACTNAME"), QStringLiteral("Never"));
    EXPECT_EQ(count("TBLACTIVITY"), QStringLiteral("2"));
    EXPECT_EQ(count("SYSTBLNOTICE"), QStringLiteral("2"));
}

TEST_F(CalendarSavingTest, ARefusedInsertKeepsTheEdit)
{
    ASSERT_TRUE(m_host.fixture().refuseWrites(QStringLiteral("no_appointments"), QStringLiteral("TBLACTIVITY"),
                                              QStringLiteral("INSERT"), QStringLiteral("disk full"))
                    .ok());
    openOn(1, 2003, 6, 4);
    newOn("Kept");
    // Unlike the failed commit, the server refuses the INSERT statement itself; the outcome for
    // the user must be the same.
    EXPECT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Defeat);
    EXPECT_NE(takeShown(), QString());
    EXPECT_EQ(ds().EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(text(ds(), "F_ACTNAME"), QStringLiteral("Kept"));
    EXPECT_EQ(count("TBLACTIVITY"), QStringLiteral("0"));
}

TEST_F(CalendarSavingTest, DeletingAnOccurrenceShortensMovesSplitsOrRemovesItsGroup)
{
    // Weekly groups from Wednesday 4 June 2003; the occurrence deleted and how.
    const struct {
        // Used only in failure messages, to tell which case went wrong.
        const char* name;
        const char* until;
        const char* occurrence;
        // The answer given to the repeat question: 0 deletes this occurrence only, 1 deletes it
        // and the later ones.
        qint32 mode;
        // Expected groups as start/end/name in order of start. Deleting 11 June from 4 to 25 June
        // ends the old group on 10 June and starts a new one at the next occurrence, 18 June,
        // which keeps the end of 25 June. With an end of 10 June the second occurrence would fall
        // on 11 June, past the end, so deleting the first removes the group.
        const char* rows;
    } cases[] = {
        {"a group of one day", "2003-06-04", "2003-06-04", 0, ""},
        {"the first with a second left", "2003-06-11", "2003-06-04", 0, "2003-06-11/2003-06-11/W"},
        {"the first without a second", "2003-06-10", "2003-06-04", 0, ""},
        {"inside", "2003-06-25", "2003-06-11", 0, "2003-06-04/2003-06-10/W,2003-06-18/2003-06-25/W"},
        {"the last on the end day", "2003-06-25", "2003-06-25", 0, "2003-06-04/2003-06-24/W"},
        {"the last before an end on another day", "2003-06-27", "2003-06-25", 0,
         "2003-06-04/2003-06-24/W,2003-07-02/2003-06-27/W"},
        {"the first and every later one", "2003-06-25", "2003-06-04", 1, ""},
        {"a later one and every later one", "2003-06-25", "2003-06-18", 1, "2003-06-04/2003-06-17/W"},
    };
    for (const auto& c : cases) {
        // Each case needs an empty table, since the comparison below covers all stored groups.
        ASSERT_TRUE(execute(QStringLiteral("DELETE FROM TBLACTIVITY")));
        const QString id = addSeries(QStringLiteral("W"), "2003-06-04", c.until, 2,
                                     {QStringLiteral("F_ACTPLANLOAD=90"), QStringLiteral("F_ACTCOMMENT='kept'")});
        openOn(3, 2003, 6, 4);
        goTo(ds(), id, QLatin1String(c.occurrence));
        question.answer = c.mode;
        EXPECT_FALSE(ds().DeleteRecord()) << c.name;
        EXPECT_EQ(takeShown(), QString()) << c.name;
        EXPECT_EQ(stored(), QLatin1String(c.rows)) << c.name;
        EXPECT_EQ(ds().EditStatus(), Enum_EditStatus::E_Default) << c.name;
    }
    // The split's new group carries the deleted row's values, work load included, as assigned now.
    EXPECT_EQ(question.asked, int(std::size(cases)));
    ASSERT_TRUE(execute(QStringLiteral("DELETE FROM TBLACTIVITY")));
    const QString id = addSeries(QStringLiteral("W"), "2003-06-04", "2003-06-25", 2,
                                 {QStringLiteral("F_ACTPLANLOAD=90"), QStringLiteral("F_ACTCOMMENT='kept'"),
                                  QStringLiteral("F_ACTASSTYPEIDX=2")});
    openOn(3, 2003, 6, 4);
    goTo(ds(), id, QStringLiteral("2003-06-11"));
    question.answer = 0;
    ASSERT_FALSE(ds().DeleteRecord());
    // The first column is 1 for the row that kept the old key and 0 for the new group. The old
    // part keeps assignment type 2 while the new one gets 1. The text from position 12 of the
    // start time is the clock time, 10:00:00, which both parts share.
    EXPECT_EQ(rows(QStringLiteral("SELECT F_ACTID = '%1', F_ACTCOMMENT, F_ACTPLANLOAD, F_ACTNEEDREPT, F_ACTREPTIDX, "
                                  "F_ACTASSTYPEIDX, substr(F_ACTESTIME, 12) FROM TBLACTIVITY ORDER BY F_ACTESDATE")
                       .arg(id)),
              QStringLiteral("1/kept/90/True/2/2/10:00:00,0/kept/90/True/2/1/10:00:00"));
    // The calendar shows what is stored now.
    EXPECT_EQ(ds().Rows(), 3);
}

TEST_F(CalendarSavingTest, ASingleAppointmentAndAWholeGroupGoWithTheirAttachmentsAndFiles)
{
    // The single appointment and the group each get one attachment with one file, so both ways of
    // deleting have something to clear.
    const QString single = addAppointment(QStringLiteral("S"), kRunner, {QStringLiteral("F_ACTESDATE='2003-06-05 00:00:00'")});
    const QString group = addSeries(QStringLiteral("G"), "2003-06-04", "2003-06-25", 2);
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLFILE (F_FILEID, F_FNAME, F_FTYPE, F_FSIZE) VALUES "
                                       "('f1', 'a', 'txt', 1), ('f2', 'b', 'txt', 1)")));
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLATTACHMENT (F_ATTCHID, F_HOSTRECID, F_FILEID, F_CREATORID) "
                                       "VALUES ('at1', '%1', 'f1', 5), ('at2', '%2', 'f2', 5)")
                            .arg(single, group)));
    openOn(3, 2003, 6, 4);
    goTo(ds(), single, QStringLiteral("2003-06-05"));
    ASSERT_FALSE(ds().DeleteRecord());
    // A single appointment is deleted without the repeat question.
    EXPECT_EQ(question.asked, 0);
    goTo(ds(), group, QStringLiteral("2003-06-04"));
    // Answer 1 on the first occurrence leaves nothing of the group, so its attachment and file
    // must go as well.
    question.answer = 1;
    ASSERT_FALSE(ds().DeleteRecord());
    EXPECT_EQ(takeShown(), QString());
    EXPECT_EQ(count("TBLACTIVITY"), QStringLiteral("0"));
    EXPECT_EQ(count("TBLATTACHMENT"), QStringLiteral("0"));
    EXPECT_EQ(count("TBLFILE"), QStringLiteral("0"));
}

TEST_F(CalendarSavingTest, AnotherSessionsNewGroupEndIsNotOverwritten)
{
    const QString id = addSeries(QStringLiteral("W"), "2003-06-04", "2003-06-18", 2);
    openOn(3, 2003, 6, 4);
    // Read as ending on 18 June; meanwhile the group was made to run to 2 July.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLACTIVITY SET F_ACTREPTEDATE = '2003-07-02 00:00:00'")));
    // In the rows read earlier this is the last occurrence, so deleting it by the old end would
    // only shorten the group.
    goTo(ds(), id, QStringLiteral("2003-06-18"));
    question.answer = 0;
    ASSERT_FALSE(ds().DeleteRecord());
    // The split uses the stored end: the old part stops on 17 June and a new one runs from 25 June
    // to 2 July. With the end as read, the occurrences of 25 June and 2 July would be lost.
    EXPECT_EQ(stored(), QStringLiteral("2003-06-04/2003-06-17/W,2003-06-25/2003-07-02/W"));
}

TEST_F(CalendarSavingTest, EditingTheFirstOccurrenceChangesTheGroupAndALaterOneSplitsIt)
{
    const QString id = addSeries(QStringLiteral("W"), "2003-06-04", "2003-06-25", 2);
    openOn(3, 2003, 6, 4);
    goTo(ds(), id, QStringLiteral("2003-06-04"));
    ASSERT_TRUE(type(ds(), "F_ACTNAME", S(QStringLiteral("All"))));
    ASSERT_TRUE(type(ds(), "F_ACTREALLOAD", S(QStringLiteral("1 hours"))));
    ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << takeShown().toStdString();
    // An edit of the first occurrence changes the group in place: one row, same dates, new name.
    EXPECT_EQ(stored(), QStringLiteral("2003-06-04/2003-06-25/All"));
    // "1 hours" is stored as 60 minutes.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_ACTREALLOAD FROM TBLACTIVITY")), QStringLiteral("60"));

    goTo(ds(), id, QStringLiteral("2003-06-18"));
    ASSERT_TRUE(type(ds(), "F_ACTNAME", S(QStringLiteral("Later"))));
    ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << takeShown().toStdString();
    // The old group ends the day before the edited occurrence, and the new one starts on it and
    // keeps the old end.
    EXPECT_EQ(stored(), QStringLiteral("2003-06-04/2003-06-17/All,2003-06-18/2003-06-25/Later"));
    // The two groups together still show four days: 4, 11, 18 and 25 June.
    EXPECT_EQ(ds().Rows(), 4);

    // A group no longer stored fails and keeps the edit.
    ASSERT_TRUE(execute(QStringLiteral("DELETE FROM TBLACTIVITY WHERE F_ACTID = '%1'").arg(id)));
    // The data source still holds the rows of its last fetch, so the deleted group can be gone to
    // and edited; only the save finds out.
    goTo(ds(), id, QStringLiteral("2003-06-11"));
    ASSERT_TRUE(type(ds(), "F_ACTNAME", S(QStringLiteral("Gone"))));
    EXPECT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Defeat);
    EXPECT_EQ(takeShown(), QStringLiteral("error|The appointment is no longer stored as it was read; the calendar is "
                                          "read again."));
    EXPECT_EQ(text(ds(), "F_ACTNAME"), QStringLiteral("Gone"));
}

TEST_F(CalendarSavingTest, AnAppointmentAssignedToTheUserKeepsItsGuardedColumns)
{
    const QString id = addAppointment(QStringLiteral("Given"), kRunner,
                                      {QStringLiteral("F_ACTESDATE='2003-06-04 00:00:00'"), QStringLiteral("F_ACTASSTYPEIDX=3"),
                                       QStringLiteral("F_ACTASSPSNID=1")});
    openOn(1, 2003, 6, 4);
    goTo(ds(), id, QStringLiteral("2003-06-04"));
    // The comment is not a guarded column, so the runner may change it although user 1 assigned
    // the appointment.
    ASSERT_TRUE(type(ds(), "F_ACTCOMMENT", S(QStringLiteral("Mine"))));
    ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << takeShown().toStdString();
    goTo(ds(), id, QStringLiteral("2003-06-04"));
    ASSERT_TRUE(type(ds(), "F_ACTNAME", S(QStringLiteral("Taken"))));
    // The refusal is E_OtherErr, not the E_Defeat of a save that failed in the database.
    EXPECT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_OtherErr);
    EXPECT_EQ(takeShown(), QStringLiteral("error|'Description' can not modified!"));
    // The guarded column falls back to its stored value, whereas a failed save keeps what was
    // typed.
    EXPECT_EQ(text(ds(), "F_ACTNAME"), QStringLiteral("Given"));
    EXPECT_EQ(rows(QStringLiteral("SELECT F_ACTNAME, F_ACTCOMMENT FROM TBLACTIVITY")), QStringLiteral("Given/Mine"));
}

TEST_F(CalendarSavingTest, EditStatesWithNothingPendingWriteNothing)
{
    openOn(1, 2003, 6, 4);
    // With no edit open, saving succeeds and does nothing.
    EXPECT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed);
    newOn("Dropped");
    // Deleting a new record that was never saved just drops the edit, so the save that follows has
    // nothing to write.
    ASSERT_FALSE(ds().DeleteRecord());
    EXPECT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(ds().EditStatus(), Enum_EditStatus::E_Default);
    EXPECT_EQ(count("TBLACTIVITY"), QStringLiteral("0"));
    EXPECT_EQ(takeShown(), QString());
}

} // namespace
} // namespace qv::calendar::test
