// Editing and saving activities against a running data server: the checks of a typed value (the
// date ranges to the minute, the alarm, the work amounts, a query value, another account), a new
// activity's due date and priority, the delete check, and every save: the columns an insert
// writes, the agenda's assignment, the fields an assigned activity keeps, a deleted new record, a
// refused insert, a database fault that keeps the typing, and a deletion that takes the
// attachments and their files with it.
#include "activitiesfixture.h"

#include "messageboxport.h"

namespace qv::activities::test {
namespace {

using ui::MessageAnswer;

class ActivitySavingTest : public ActivitiesTest {
protected:
    ClsRecordset& ds() { return m_activity.ActivityRecordset; }
    // The to-do list standing on the activity keyed id.
    void openOn(const QString& id)
    {
        ASSERT_EQ(m_activity.MyOpenRecordset(1), 0);
        goTo(ds(), id);
    }
    Enum_EditRecord save(ClsRecordset& d) { return d.UpdateRecord(); }
    QString stored(const QString& id, const char* columns)
    {
        return rows(QStringLiteral("SELECT %1 FROM TBLACTIVITY WHERE F_ACTID = '%2'").arg(QLatin1String(columns), id));
    }
    QString count(const char* table)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
    }
};

TEST_F(ActivitySavingTest, DateRangesAreCheckedToTheMinute)
{
    const QString id = addActivity(QStringLiteral("Ranges"), kRunner,
                                   {QStringLiteral("F_ACTPETIME='2026-03-12 10:00:00'"),
                                    QStringLiteral("F_ACTSTARTTIME='2026-03-11 08:00:00'")});
    openOn(id);
    const struct {
        const char* field;
        Variant value;
        bool taken;
        const char* message;
    } cases[] = {
        {"F_ACTPSTIME", At(2026, 3, 12, 10, 0), true, nullptr},
        {"F_ACTPSTIME", At(2026, 3, 12, 10, 1), false, "The value  for field  'Planned Start' is required to be <='Due'."},
        {"F_ACTPETIME", At(2026, 3, 12, 9, 59), false, "The value  for field  'Due' is required to be >='Planned Start'."},
        {"F_ACTPETIME", At(2026, 3, 12, 10, 0), true, nullptr},
        {"F_ACTCMPLTTIME", At(2026, 3, 11, 7, 59), false,
         "The value  for field  'Completed On' is required to be >='Actual Start'."},
        {"F_ACTCMPLTTIME", At(2026, 3, 11, 8, 0), true, nullptr},
        {"F_ACTSTARTTIME", At(2026, 3, 11, 8, 1), false,
         "The value  for field  'Actual Start' is required to be <='Completed On'."},
    };
    for (const auto& c : cases) {
        const QString before = text(ds(), c.field);
        EXPECT_EQ(type(ds(), c.field, c.value), c.taken) << c.field << ' ' << c.value.displayText().toStdString();
        EXPECT_EQ(takeShown(), c.message ? QStringLiteral("info|Error|") + QString::fromUtf8(c.message) : QString());
        if (!c.taken) {
            EXPECT_EQ(text(ds(), c.field), before);
        }
    }
    EXPECT_EQ(save(ds()), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(stored(id, "F_ACTPSTIME, F_ACTCMPLTTIME"), QStringLiteral("2026-03-12 10:00:00/2026-03-11 08:00:00"));
}

TEST_F(ActivitySavingTest, AnAlarmNeedsAPlannedStartOrADayWithAStartTime)
{
    const QString scheduled = addActivity(QStringLiteral("Scheduled"), kRunner,
                                          {QStringLiteral("F_ACTESDATE='2026-03-12 00:00:00'"),
                                           QStringLiteral("F_ACTESTIME='1899-12-30 09:30:00'")});
    const QString loose = addActivity(QStringLiteral("Loose"), kRunner);
    const QString refusal = QStringLiteral("info|Error|Alarms cannot be set for an appointment scheduled before the "
                                           "'Planned Start' or 'Date' and 'Start''.");
    openOn(scheduled);
    EXPECT_TRUE(type(ds(), "F_ACTNEEDALRM", Variant::fromLong(1)));
    EXPECT_EQ(takeShown(), QString());
    ASSERT_EQ(save(ds()), Enum_EditRecord::E_Succeed);
    goTo(ds(), loose);
    for (qint32 flag : {1, 0}) {
        EXPECT_FALSE(type(ds(), "F_ACTNEEDALRM", Variant::fromLong(flag))) << flag;
        EXPECT_EQ(takeShown(), refusal) << flag;
    }
    // A planned start is enough.
    ASSERT_TRUE(type(ds(), "F_ACTPSTIME", At(2026, 3, 12, 9, 0)));
    EXPECT_TRUE(type(ds(), "F_ACTNEEDALRM", Variant::fromLong(1)));
    ASSERT_EQ(save(ds()), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(rows(QStringLiteral("SELECT F_ACTID, F_ACTNEEDALRM FROM TBLACTIVITY ORDER BY F_ACTID")),
              scheduled + QStringLiteral("/True,") + loose + QStringLiteral("/True"));
}

TEST_F(ActivitySavingTest, AWorkAmountIsNoQueryValueAndIsRewrittenWhenTyped)
{
    const QString id = addActivity(QStringLiteral("Work"), kRunner);
    openOn(id);
    ASSERT_FALSE(ds().NewQuery());
    EXPECT_FALSE(type(ds(), "F_ACTREALLOAD", S(QStringLiteral("2 hours"))));
    EXPECT_EQ(takeShown(), QStringLiteral("info|Error|'Actual Work' can not be used in a query."));
    EXPECT_TRUE(RecordController::fieldOf(ds(), QStringLiteral("F_ACTREALLOAD"))->QueryValue.isEmpty());
    // The agenda's list says it without the quote.
    calendar.day = At(2026, 3, 10);
    ASSERT_EQ(m_agenda.MyOpenRecordset(), 0);
    ASSERT_FALSE(m_agenda.CalendarActivityListRecordset.NewQuery());
    EXPECT_FALSE(type(m_agenda.CalendarActivityListRecordset, "F_ACTPLANLOAD", S(QStringLiteral("1 hours"))));
    EXPECT_EQ(takeShown(), QStringLiteral("info|Error|Total Work can not be used in a query."));
    // Other fields are query values as ever.
    EXPECT_TRUE(type(ds(), "F_ACTNAME", S(QStringLiteral("Work"))));
    ASSERT_FALSE(ds().ExecuteQuery());
    EXPECT_EQ(keys(ds()), QStringList{id});

    // In a record: an unreadable amount is refused, a readable one shown in its unit.
    EXPECT_FALSE(type(ds(), "F_ACTPLANLOAD", S(QStringLiteral("a while"))));
    EXPECT_NE(takeShown(), QString());
    EXPECT_TRUE(type(ds(), "F_ACTPLANLOAD", S(QStringLiteral("120 minutes"))));
    EXPECT_EQ(text(ds(), "F_ACTPLANLOAD"), QStringLiteral("2hours"));
    ASSERT_EQ(save(ds()), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(stored(id, "F_ACTPLANLOAD, F_ACTREALLOAD"), QStringLiteral("120/<null>"));
}

TEST_F(ActivitySavingTest, AnotherAccountDropsTheOpportunity)
{
    const QString first = addAccount(QStringLiteral("Acme"), kRunner);
    const QString second = addAccount(QStringLiteral("Bolt"), kRunner);
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID) VALUES ('o1', 'Deal', '%1')").arg(first)));
    const QString id = addActivity(QStringLiteral("Call"), kRunner,
                                   {QStringLiteral("F_ACCID='") + first + u'\'', QStringLiteral("F_OPPID='o1'")});
    openOn(id);
    ASSERT_EQ(text(ds(), "OPP_NAME"), QStringLiteral("Deal"));
    ASSERT_TRUE(type(ds(), "F_ACCID", S(second)));
    EXPECT_TRUE(RecordController::valueOf(ds(), QStringLiteral("F_OPPID")).isMissing());
    EXPECT_TRUE(RecordController::valueOf(ds(), QStringLiteral("OPP_NAME")).isMissing());
    ASSERT_EQ(save(ds()), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(stored(id, "F_ACCID, F_OPPID"), second + QStringLiteral("/<null>"));
}

TEST_F(ActivitySavingTest, ANewActivityIsDueTomorrowWithPriorityTwoAndInsertsOnlyWhatItSaves)
{
    ASSERT_EQ(m_activity.MyOpenRecordset(1), 0);
    const Result<double> today = m_dc->GetSysDate().toDate();
    ASSERT_TRUE(today.ok());
    ASSERT_FALSE(ds().NewRecord());
    const Result<double> due = RecordController::valueOf(ds(), QStringLiteral("F_ACTPETIME")).toDate();
    ASSERT_TRUE(due.ok());
    EXPECT_EQ(dates::toQDateTime(due.value()), QDateTime(dates::toDate(today.value()).addDays(1), QTime(9, 0)));
    EXPECT_EQ(text(ds(), "F_ACTPRIORITYIDX"), QStringLiteral("2"));
    EXPECT_EQ(text(ds(), "ACT_PRIORITY"), QStringLiteral("Normal"));
    (void)ds().UndoRecord();

    // With a start time the due date takes it.
    RecordController::fieldOf(ds(), QStringLiteral("F_ACTESTIME"))->DefaultValue =
        Variant::fromDate(dates::fromDateTime(dates::epoch(), QTime(14, 30)).value());
    ASSERT_FALSE(ds().NewRecord());
    const Result<double> dueAtStart = RecordController::valueOf(ds(), QStringLiteral("F_ACTPETIME")).toDate();
    ASSERT_TRUE(dueAtStart.ok());
    EXPECT_EQ(dates::toQDateTime(dueAtStart.value()).time(), QTime(14, 30));
    (void)ds().UndoRecord();

    // Without saved fields the insert writes the key, the two work amounts and the executor (whom
    // an activity must name) alone: every other column keeps the table's default although the
    // record holds values.
    for (ClsFields* f : ds().NewEnum())
        f->SaveToDB = f->Name == QStringLiteral("F_ACTORID");
    ASSERT_FALSE(ds().NewRecord());
    ASSERT_TRUE(type(ds(), "F_ACTNAME", S(QStringLiteral("Not saved"))));
    ASSERT_EQ(save(ds()), Enum_EditRecord::E_Succeed) << takeShown().toStdString();
    const QString key = text(ds(), "F_ACTID");
    ASSERT_FALSE(key.isEmpty());
    EXPECT_EQ(stored(key, "F_ACTNAME, F_ACTPLANLOAD, F_ACTREALLOAD, F_ACTORID, F_ACTASSTYPEIDX, F_ACTPETIME"),
              QStringLiteral("/<null>/<null>/%1/1/<null>").arg(m_dc->UserID));
    EXPECT_EQ(takeShown(), QString());
}

TEST_F(ActivitySavingTest, TheAgendaSavesAnActivityInAnotherUsersCalendarAsAssignedByTheUser)
{
    calendar.day = At(2026, 3, 10);
    ClsRecordset& list = m_agenda.CalendarActivityListRecordset;
    const struct {
        qint32 shown;
        const char* stored;
    } cases[] = {
        {kBob, "2/3/5/5/2026-03-10"},
        {kRunner, "5/1/<null>/5/2026-03-10"},
    };
    for (const auto& c : cases) {
        calendar.user = c.shown;
        ASSERT_EQ(m_agenda.MyOpenRecordset(), 0);
        ASSERT_FALSE(list.NewRecord());
        // No due date of its own in the agenda; the priority as everywhere.
        EXPECT_TRUE(RecordController::valueOf(list, QStringLiteral("F_ACTPETIME")).isMissing());
        EXPECT_EQ(text(list, "F_ACTPRIORITYIDX"), QStringLiteral("2"));
        ASSERT_TRUE(type(list, "F_ACTNAME", S(QStringLiteral("Meeting"))));
        ASSERT_EQ(save(list), Enum_EditRecord::E_Succeed) << takeShown().toStdString();
        EXPECT_EQ(stored(text(list, "F_ACTID"), "F_ACTORID, F_ACTASSTYPEIDX, F_ACTASSPSNID, F_CREATORID, F_ACTESDATE"),
                  QLatin1String(c.stored));
    }
}

TEST_F(ActivitySavingTest, AnActivityAssignedToTheUserKeepsWhatTheAssignerDecided)
{
    const QStringList assignment{QStringLiteral("F_ACTASSTYPEIDX=3"), QStringLiteral("F_ACTASSPSNID=1"),
                                 QStringLiteral("F_CREATORID=1"), QStringLiteral("F_ACTTYPE='Call'"),
                                 QStringLiteral("F_ACTPETIME='2026-03-20 10:00:00'")};
    const QString id = addActivity(QStringLiteral("Given"), kRunner, assignment);
    openOn(id);
    // What the actor decides saves.
    ASSERT_TRUE(type(ds(), "F_ACTSTATUSIDX", Variant::fromLong(1)));
    ASSERT_TRUE(type(ds(), "F_ACTSTARTTIME", At(2026, 3, 18, 9, 0)));
    ASSERT_TRUE(type(ds(), "F_ACTCOMMENT", S(QStringLiteral("On it"))));
    ASSERT_TRUE(type(ds(), "F_ACTREALLOAD", S(QStringLiteral("3 hours"))));
    ASSERT_EQ(save(ds()), Enum_EditRecord::E_Succeed) << takeShown().toStdString();
    const QString kept = QStringLiteral("Given/Call/2026-03-20 10:00:00/<null>/1/2026-03-18 09:00:00/On it/180");
    const char* columns = "F_ACTNAME, F_ACTTYPE, F_ACTPETIME, F_ACTPSTIME, F_ACTSTATUSIDX, F_ACTSTARTTIME, "
                          "F_ACTCOMMENT, F_ACTREALLOAD";
    EXPECT_EQ(stored(id, columns), kept);

    // What the assigner decided is refused at the save, and the whole edit of the record undone.
    const struct {
        const char* field;
        Variant value;
        const char* caption;
    } protectedFields[] = {
        {"F_ACTNAME", S(QStringLiteral("Taken over")), "Description"},
        {"F_ACTTYPE", S(QStringLiteral("Visit")), "Type"},
        {"F_ACTPSTIME", At(2026, 3, 19, 9, 0), "Planned Start"},
        {"F_ACTPETIME", At(2026, 3, 21, 9, 0), "Due"},
    };
    for (const auto& c : protectedFields) {
        ASSERT_TRUE(type(ds(), "F_ACTCOMMENT", S(QStringLiteral("Lost"))));
        ASSERT_TRUE(type(ds(), c.field, c.value)) << c.field;
        EXPECT_EQ(save(ds()), Enum_EditRecord::E_OtherErr) << c.field;
        EXPECT_EQ(takeShown(), QStringLiteral("error|The record is assigned.'%1' can not modified!")
                                   .arg(QLatin1String(c.caption)))
            << c.field;
        EXPECT_EQ(text(ds(), "F_ACTCOMMENT"), QStringLiteral("On it")) << c.field;
        EXPECT_EQ(stored(id, columns), kept) << c.field;
    }

    // Created by the user himself, the same activity changes in every field.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLACTIVITY SET F_ACTASSTYPEIDX = 1 WHERE F_ACTID = '%1'").arg(id)));
    ASSERT_EQ(m_activity.MyOpenRecordset(1), 0);
    ASSERT_TRUE(type(ds(), "F_ACTNAME", S(QStringLiteral("Mine now"))));
    EXPECT_EQ(save(ds()), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(stored(id, "F_ACTNAME"), QStringLiteral("Mine now"));
}

TEST_F(ActivitySavingTest, TheAgendaNamesTheProtectedFieldWithoutTheAssignmentText)
{
    const QString id = addActivity(QStringLiteral("Given"), kRunner,
                                   {QStringLiteral("F_ACTASSTYPEIDX=3"), QStringLiteral("F_ACTASSPSNID=1"),
                                    QStringLiteral("F_ACTESDATE='2026-03-10 09:00:00'")});
    calendar.day = At(2026, 3, 10);
    ClsRecordset& list = m_agenda.CalendarActivityListRecordset;
    ASSERT_EQ(m_agenda.MyOpenRecordset(), 0);
    goTo(list, id);
    ASSERT_TRUE(type(list, "F_ACTNAME", S(QStringLiteral("Mine"))));
    EXPECT_EQ(save(list), Enum_EditRecord::E_OtherErr);
    EXPECT_EQ(takeShown(), QStringLiteral("error|'Description' can not modified!"));
    EXPECT_EQ(text(list, "F_ACTNAME"), QStringLiteral("Given"));
}

TEST_F(ActivitySavingTest, DeletingChecksTheUserAndTakesTheAttachmentsWithTheActivity)
{
    const QString mine = addActivity(QStringLiteral("Mine"), kRunner);
    const QString alices = addActivity(QStringLiteral("Alice's"), kAlice);
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLFILE (F_FILEID, F_FNAME, F_FTYPE, F_FSIZE) VALUES ('f1', 'notes', 'txt', 5)")));
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLATTACHMENT (F_ATTCHID, F_HOSTRECID, F_FILEID, F_CREATORID) "
                                       "VALUES ('at1', '%1', 'f1', 5)")
                            .arg(mine)));
    ASSERT_EQ(m_activity.MyOpenRecordset(4), 0);

    // Somebody else's activity: refused without a question.
    goTo(ds(), alices);
    EXPECT_FALSE(ds().DeleteRecord());
    EXPECT_EQ(takeShown(), QStringLiteral("info|Error|At least one activity included can not be deleted by you."));
    EXPECT_TRUE(m_boxes->records().isEmpty());
    EXPECT_EQ(ds().EditStatus(), Enum_EditStatus::E_Default);

    // The user's own: asked, and No keeps it.
    goTo(ds(), mine);
    m_boxes->enqueueAnswer(MessageAnswer::No);
    EXPECT_FALSE(ds().DeleteRecord());
    EXPECT_EQ(ds().Rows(), 2);
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records().first().request.text, QStringLiteral("Are you sure to delete this record?"));
    m_boxes->enqueueAnswer(MessageAnswer::Yes);
    ASSERT_FALSE(ds().DeleteRecord());
    ASSERT_EQ(save(ds()), Enum_EditRecord::E_Succeed) << takeShown().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT F_ACTID FROM TBLACTIVITY")), alices);
    EXPECT_EQ(count("TBLATTACHMENT"), QStringLiteral("0"));
    EXPECT_EQ(count("TBLFILE"), QStringLiteral("0"));
}

TEST_F(ActivitySavingTest, ANewRecordDeletedBeforeItsSaveWritesNothing)
{
    ASSERT_EQ(m_activity.MyOpenRecordset(1), 0);
    ASSERT_FALSE(ds().NewRecord());
    m_boxes->enqueueAnswer(MessageAnswer::Yes);
    ASSERT_FALSE(ds().DeleteRecord());
    ASSERT_EQ(ds().EditStatus(), Enum_EditStatus::E_AddNewDelete);
    EXPECT_EQ(save(ds()), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(count("TBLACTIVITY"), QStringLiteral("0"));
}

TEST_F(ActivitySavingTest, ARefusedInsertLeavesNoRowAndNoNewRecord)
{
    ASSERT_EQ(m_activity.MyOpenRecordset(1), 0);
    ASSERT_FALSE(ds().NewRecord());
    ASSERT_TRUE(type(ds(), "F_ACTNAME", S(QStringLiteral("Never"))));
    // The server refuses every write of a session no longer logged in (0x80040260).
    ASSERT_EQ(m_dc->DCenterLogout(), 0);
    EXPECT_EQ(save(ds()), Enum_EditRecord::E_OtherErr);
    EXPECT_EQ(takeShown(), QStringLiteral("error|Has not login the Data Center yet."));
    EXPECT_EQ(count("TBLACTIVITY"), QStringLiteral("0"));
    EXPECT_EQ(ds().Rows(), 0);
    EXPECT_EQ(ds().EditStatus(), Enum_EditStatus::E_Default);
}

TEST_F(ActivitySavingTest, ADatabaseFaultDuringAnUpdateKeepsTheTyping)
{
    const QString id = addActivity(QStringLiteral("Call"), kRunner);
    ASSERT_TRUE(refuseCommitsAfter("AFTER UPDATE OF F_ACTCOMMENT", "TBLACTIVITY"));
    openOn(id);
    ASSERT_TRUE(type(ds(), "F_ACTCOMMENT", S(QStringLiteral("Typed"))));
    ASSERT_TRUE(type(ds(), "F_ACTPLANLOAD", S(QStringLiteral("1 days"))));
    EXPECT_EQ(save(ds()), Enum_EditRecord::E_Defeat);
    EXPECT_NE(takeShown(), QString());
    EXPECT_EQ(text(ds(), "F_ACTCOMMENT"), QStringLiteral("Typed"));
    EXPECT_EQ(text(ds(), "F_ACTPLANLOAD"), QStringLiteral("1days"));
    EXPECT_EQ(ds().EditStatus(), Enum_EditStatus::E_Modify);
    EXPECT_EQ(stored(id, "F_ACTCOMMENT, F_ACTPLANLOAD"), QStringLiteral("<null>/<null>"));
}

} // namespace
} // namespace qv::activities::test
