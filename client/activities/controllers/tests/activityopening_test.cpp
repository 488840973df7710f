// How the activity controllers open and fetch against a running data server: each scope's list and
// field definitions, scope 0 on a closed and on an open controller, the host lists of the tabs
// (their record moving, their states without a record), landing on the remembered activity, the
// work amounts shown as text, and the agenda's day of the shown user.
#include "activitiesfixture.h"

#include "clsaccount.h"
#include "clsopportunity.h"

namespace qv::activities::test {
namespace {

// The helpers look fields up by name in an opened recordset. defaultOf takes the recordset as an
// argument because the agenda keeps a list of its own beside the activity controller's.
class ActivityOpeningTest : public ActivitiesTest {
protected:
    ClsRecordset& ds() { return m_activity.ActivityRecordset; }
    // The field pointer is used unchecked, so the name must be among the definitions of the open
    // scope.
    bool saved(const char* name) { return RecordController::fieldOf(ds(), QLatin1String(name))->SaveToDB; }
    Variant defaultOf(ClsRecordset& d, const char* name) { return RecordController::fieldOf(d, QLatin1String(name))->DefaultValue; }
};

TEST_F(ActivityOpeningTest, EachScopeListsItsFrameOverItsOwnDefinitions)
{
    // One activity for each relation to the runner, whose user id is 5: his own, one he created
    // and assigned to Bob, and one of Alice's. The scopes below differ in which of the three they
    // list.
    const QString mine = addActivity(QStringLiteral("Mine"), kRunner);
    const QString assigned = addActivity(QStringLiteral("Given to Bob"), kBob,
                                         {QStringLiteral("F_ACTASSTYPEIDX=3"), QStringLiteral("F_ACTASSPSNID=5"),
                                          QStringLiteral("F_CREATORID=5")});
    const QString team = addActivity(QStringLiteral("Alice's"), kAlice);
    const struct {
        qint32 scope;
        QStringList rows;
        bool savesAssignment;
    } cases[] = {
        {1, {mine}, false},
        {2, {assigned}, true},
        {3, QStringList{mine, team}, true},
        {4, QStringList{mine, assigned, team}, true},
    };
    // The scopes are opened one after another on the same controller without closing it, so each
    // opening has to replace the definitions of the one before: the save flag goes from false to
    // true between scope 1 and scope 2.
    for (const auto& c : cases) {
        ASSERT_EQ(m_activity.MyOpenRecordset(c.scope), 0) << c.scope;
        EXPECT_EQ(m_activity.State, c.scope);
        // The cases name their rows in reading order; sorting keeps that order out of the
        // comparison.
        QStringList expected = c.rows;
        expected.sort();
        EXPECT_EQ(keys(ds()), expected) << c.scope;
        // The to-do list leaves the assignment to the assignment operations.
        EXPECT_EQ(saved("F_ACTASSTYPEIDX"), c.savesAssignment) << c.scope;
        // These scopes hang on no host list, so there is no key to follow.
        EXPECT_TRUE(m_activity.HostKeyField().isEmpty());
        EXPECT_EQ(defaultOf(ds(), "F_ACTORID").displayText(), QString::number(kRunner));
        EXPECT_EQ(defaultOf(ds(), "CREATOR_LOGINNAME").displayText(), m_dc->UserLoginName);
        // The default is present even in scope 1, which doesn't save the field; only an opening
        // through scope 0 leaves it out, as the next test shows.
        EXPECT_EQ(defaultOf(ds(), "F_ACTASSTYPEIDX").displayText(), QStringLiteral("1"));
    }
    EXPECT_EQ(takeShown(), QString());
}

TEST_F(ActivityOpeningTest, ScopeZeroOpensTheToDoListWhenClosedAndOnlyEndsTheQueryWhenOpen)
{
    const QString mine = addActivity(QStringLiteral("Mine"), kRunner);
    // On a closed controller 0 is a request for the to-do list, and State then reads 1, not 0.
    ASSERT_EQ(m_activity.MyOpenRecordset(0), 0);
    EXPECT_EQ(m_activity.State, 1);
    EXPECT_EQ(keys(ds()), QStringList{mine});
    // No assignment default: the database's own applies.
    EXPECT_TRUE(defaultOf(ds(), "F_ACTASSTYPEIDX").isMissing());
    EXPECT_EQ(defaultOf(ds(), "F_ACTORID").displayText(), QString::number(kRunner));

    // In query mode scope 0 cancels the query and fetches nothing: a new row in the table stays
    // unseen until the next fetch.
    const QString later = addActivity(QStringLiteral("Later"), kRunner);
    // In query mode there is no current activity, so GetValue is empty until the query is
    // cancelled.
    ASSERT_FALSE(ds().NewQuery());
    EXPECT_EQ(m_activity.GetValue().displayText(), QString());
    ASSERT_EQ(m_activity.MyOpenRecordset(0), 0);
    EXPECT_EQ(ds().EditStatus(), Enum_EditStatus::E_Default);
    EXPECT_EQ(keys(ds()), QStringList{mine});
    EXPECT_EQ(m_activity.State, 1);
    // The open scope again fetches without reading the definitions: the defaults stay.
    ASSERT_EQ(m_activity.MyOpenRecordset(1), 0);
    // The row added earlier appears now, so this call did fetch. The default is still missing
    // although opening scope 1 on a closed controller sets it, because State was already 1 and the
    // definitions were kept.
    EXPECT_EQ(keys(ds()), (QStringList{mine, later}));
    EXPECT_TRUE(defaultOf(ds(), "F_ACTASSTYPEIDX").isMissing());
}

TEST_F(ActivityOpeningTest, AFailedReadOfTheDefinitionsKeepsTheScope)
{
    ASSERT_EQ(m_activity.MyOpenRecordset(1), 0);
    // Passed by pointer, so it must live until the real definitions are put back below.
    Recordset none;
    popups::setViewFields(&none);
    // The failure is reported as -1, and State goes on naming the scope that was open before, not
    // the one asked for.
    EXPECT_EQ(m_activity.MyOpenRecordset(4), -1);
    EXPECT_EQ(m_activity.State, 1);
    // s_fields has to be put back for the openings that follow. The checks in between are EXPECTs,
    // so this line is reached even when one of them fails.
    popups::setViewFields(s_fields);
    // Not taken for opened: the next opening reads the definitions.
    ASSERT_EQ(m_activity.MyOpenRecordset(4), 0);
    EXPECT_EQ(m_activity.State, 4);
    // Scope 1 had this flag false, so true means the definitions of scope 4 were really read the
    // second time.
    EXPECT_TRUE(saved("F_ACTASSTYPEIDX"));
}

TEST_F(ActivityOpeningTest, ExitAndReopenLandOnTheSameActivityAndCloseForgetsIt)
{
    addActivity(QStringLiteral("A"), kRunner);
    const QString b = addActivity(QStringLiteral("B"), kRunner);
    addActivity(QStringLiteral("C"), kRunner);
    ASSERT_EQ(m_activity.MyOpenRecordset(1), 0);
    // The activity created between the two others, so landing on it again is less likely to be
    // mere chance.
    goTo(ds(), b);
    m_activity.MyExitRecordset();
    // Leaving the recordset keeps the id of the current activity, which the next opening uses to
    // find its row.
    EXPECT_EQ(m_activity.IDValue.displayText(), b);
    ASSERT_EQ(m_activity.MyOpenRecordset(1), 0);
    EXPECT_EQ(m_activity.GetValue().displayText(), b);
    // Gone meanwhile: the data source's own first row.
    ASSERT_TRUE(execute(QStringLiteral("DELETE FROM TBLACTIVITY WHERE F_ACTID = '%1'").arg(b)));
    ASSERT_EQ(m_activity.MyOpenRecordset(1), 0);
    EXPECT_EQ(ds().Rows(), 2);
    EXPECT_NE(m_activity.GetValue().displayText(), b);
    // The remembered id outlives a reopening that can't find it; the position falls back but
    // IDValue isn't overwritten. Only closing clears it.
    EXPECT_EQ(m_activity.IDValue.displayText(), b);
    m_activity.MyCloseRecordset();
    EXPECT_EQ(m_activity.State, 0);
    EXPECT_EQ(m_activity.IDValue.displayText(), QString());
}

TEST_F(ActivityOpeningTest, WorkAmountsAreShownAsTextOfUpTo255Characters)
{
    const QString id = addActivity(QStringLiteral("Worked"), kRunner,
                                   {QStringLiteral("F_ACTPLANLOAD=960"), QStringLiteral("F_ACTREALLOAD=90")});
    ASSERT_EQ(m_activity.MyOpenRecordset(1), 0);
    goTo(ds(), id);
    // The column holds minutes: 960 is exactly two working days of 480 minutes and is shown as
    // 2days, while 90 is no whole number of hours and stays in minutes.
    EXPECT_EQ(text(ds(), "F_ACTPLANLOAD"), QStringLiteral("2days"));
    EXPECT_EQ(text(ds(), "F_ACTREALLOAD"), QStringLiteral("90minutes"));
    // The amounts are numbers in the table but text in the recordset, so the field size has to be
    // that of a text.
    for (const char* name : {"F_ACTPLANLOAD", "F_ACTREALLOAD"})
        EXPECT_EQ(RecordController::fieldOf(ds(), QLatin1String(name))->DefinedSize, 255);
}

TEST_F(ActivityOpeningTest, TheOpportunityTabFollowsTheOpportunityAndGivesNewActivitiesItsKeys)
{
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLSALEMETHOD (F_SMETHODIDX, F_SMETHODNAME, F_ISPRIMARY) VALUES (1, 'Solution', 1)")));
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLSALESTAGE (F_SSTAGEIDX, F_SMETHODIDX, F_SSTAGEORDER, F_SSTAGENAME) "
                                       "VALUES (11, 1, 1, 'Qualify')")));
    const QString account = addAccount(QStringLiteral("Acme"), kRunner);
    QStringList opportunities;
    // Two opportunities of the same account, so that only the opportunity key, and not the
    // account, can tell their activities apart.
    for (const char* name : {"First", "Second"}) {
        const QString id = QStringLiteral("opp-%1").arg(++m_made);
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID, F_SMETHODIDX, "
                                           "F_SSTAGEIDX) VALUES ('%1', '%2', '%3', 1, 11)")
                                .arg(id, QLatin1String(name), account)));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', 5, 1)").arg(id)));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLOPPFORECAST (F_OPPID, F_UID) VALUES ('%1', 5)").arg(id)));
        opportunities << id;
    }
    // The extra settings are pieces of SQL, so a text value brings its own quotes while the
    // numbers in other tests go without.
    const QString ofFirst = addActivity(QStringLiteral("Call"), kRunner, {QStringLiteral("F_OPPID='") + opportunities[0] + u'\''});
    const QString ofSecond = addActivity(QStringLiteral("Visit"), kRunner, {QStringLiteral("F_OPPID='") + opportunities[1] + u'\''});

    opportunities::ClsOpportunity opportunity;
    ASSERT_EQ(opportunity.MyOpenRecordset(1), 0);
    ClsRecordset& host = opportunity.OpportunityRecordset;
    // The host is registered under the scope that will use it, and before that scope is opened.
    m_activity.setHost(5, &host);
    // Moves the host's current row to the given opportunity. Nothing else is called on the
    // activity controller, so any change in its list comes from following that move.
    const auto showOpportunity = [&](const QString& id) {
        for (qint32 row = 1; row <= host.Rows(); ++row) {
            if (text(host, "F_OPPID", row) == id)
                host.setAbsolutePosition(row);
        }
    };
    showOpportunity(opportunities[0]);
    ASSERT_EQ(m_activity.MyOpenRecordset(5), 0);
    EXPECT_EQ(m_activity.HostKeyField(), QStringLiteral("F_OPPID"));
    EXPECT_EQ(keys(ds()), QStringList{ofFirst});

    // Moving the opportunity sheet fetches that opportunity's activities.
    showOpportunity(opportunities[1]);
    EXPECT_EQ(keys(ds()), QStringList{ofSecond});
    // A new activity in the tab takes its values from the host's current row, now the second
    // opportunity: its key and name, but also its account, method and stage.
    ASSERT_FALSE(ds().NewRecord());
    const struct {
        const char* field;
        QString expected;
    } carried[] = {
        {"F_OPPID", opportunities[1]}, {"OPP_NAME", QStringLiteral("Second")}, {"F_ACCID", account},
        {"ACC_SNAME", QStringLiteral("Acme")}, {"F_STAGEIDX", QStringLiteral("11")},
        {"STAGE_NAME", QStringLiteral("Qualify")}, {"OPP_SMETHODIDX", QStringLiteral("1")},
    };
    for (const auto& c : carried)
        EXPECT_EQ(text(ds(), c.field), c.expected) << c.field;
    (void)ds().UndoRecord();
    EXPECT_EQ(takeShown(), QString());
    m_activity.MyCloseRecordset();
    // The host is a local of this test and is destroyed before the fixture's m_activity, which
    // must not keep a pointer to it.
    m_activity.setHost(5, nullptr);
}

// A host list of its own: the accounts given, supplied by the test instead of the server.
class LocalAccounts : public datasource::ClsRecordsetListener {
public:
    // The rows and the listener must be in place before InitDataSource, which gets the rows by
    // calling back into this object. The field names match the columns of m_rows. A failure is
    // only an EXPECT because a constructor can't use ASSERT.
    explicit LocalAccounts(const QList<std::pair<QString, QString>>& accounts)
        : m_rows({FieldInfo{QStringLiteral("F_ACCID"), VarType::String, 36, true},
                  FieldInfo{QStringLiteral("F_ACCSNAME"), VarType::String, 160, true}})
    {
        for (const char* name : {"F_ACCID", "F_ACCSNAME"}) {
            ClsFields* f = list.Add(QLatin1String(name));
            f->FieldType = datasource::Enum_FieldType::F_Text;
            f->DefinedSize = 160;
            f->EnableNull = true;
            f->Edit = true;
        }
        for (const auto& [id, name] : accounts)
            (void)m_rows.appendRow({Variant::fromString(id), Variant::fromString(name)});
        list.UserOpenMode = datasource::Enum_UserMode::U_User;
        list.addListener(this);
        EXPECT_FALSE(list.InitDataSource());
    }
    // Runs while the list still exists, since members are destroyed after this body; the list then
    // holds no pointer to an object that is going away.
    ~LocalAccounts() override { list.removeListener(this); }
    // Opening and refreshing both hand over the same stored rows, so this host keeps working after
    // the logout from the server and only the activity controller's own calls can fail.
    void DataSourceInitUser(const QString&, const QString&) override { list.SFRecordset = m_rows; }
    void DataSourceRefreshUser(const QString&, const QString&) override { list.SFRecordset = m_rows; }

    ClsRecordset list;

private:
    Recordset m_rows;
};

TEST_F(ActivityOpeningTest, AHostWithoutARecordListsNothingAndAsksTheServerNothing)
{
    const QString acme = addAccount(QStringLiteral("Acme"), kRunner);
    const QString bolt = addAccount(QStringLiteral("Bolt"), kRunner);
    const QString call = addActivity(QStringLiteral("Call"), kRunner, {QStringLiteral("F_ACCID='") + acme + u'\''});
    // Acme is the first row and the only account with an activity, so the opening below lists one
    // row when the host's current record is followed.
    LocalAccounts accounts({{acme, QStringLiteral("Acme")}, {bolt, QStringLiteral("Bolt")}});
    ClsRecordset& host = accounts.list;
    m_activity.setHost(6, &host);
    ASSERT_EQ(m_activity.MyOpenRecordset(6), 0);
    EXPECT_EQ(m_activity.HostKeyField(), QStringLiteral("F_ACCID"));
    ASSERT_EQ(keys(ds()), QStringList{call});
    ASSERT_FALSE(ds().NewRecord());
    EXPECT_EQ(text(ds(), "F_ACCID"), acme);
    EXPECT_EQ(text(ds(), "ACC_SNAME"), QStringLiteral("Acme"));
    (void)ds().UndoRecord();

    // From here every call to the server fails and shows its error: none may be made.
    ASSERT_EQ(m_dc->DCenterLogout(), 0);
    // Each case puts the host into a state in which it has no key to offer, and undo brings it
    // back to a record. The last case needs no undo because nothing after it uses the host's rows.
    const struct {
        const char* state;
        std::function<void()> make;
        std::function<void()> undo;
    } hostless[] = {
        {"query mode", [&] { ASSERT_FALSE(host.NewQuery()); }, [&] { (void)host.CancelQuery(); }},
        {"a new record without key", [&] { ASSERT_FALSE(host.NewRecord()); }, [&] { (void)host.UndoRecord(); }},
        {"no rows", [&] { host.setRows(0); }, [] {}},
    };
    for (const auto& c : hostless) {
        // An ASSERT inside these lambdas leaves only the lambda; the loop goes on and the failure
        // is still recorded.
        c.make();
        // No record in the host is a normal state and not an error: the opening returns 0 with an
        // empty list.
        ASSERT_EQ(m_activity.MyOpenRecordset(6), 0) << c.state;
        EXPECT_EQ(ds().Rows(), 0) << c.state;
        EXPECT_EQ(takeShown(), QString()) << c.state;
        // Back on a record the tab fetches again, and the trap shows it.
        c.undo();
        (void)takeShown();
    }
    // The counter-check: scope 1 has no host to hold it back, so it does ask the server and a
    // message must appear. Without it, the empty messages above could also mean that errors aren't
    // shown at all. The opening returns 0 even so.
    ASSERT_EQ(m_activity.MyOpenRecordset(1), 0);
    EXPECT_NE(takeShown(), QString());
    m_activity.MyCloseRecordset();
    // The host belongs to this test's local object, so it is detached before that is destroyed.
    m_activity.setHost(6, nullptr);
}

TEST_F(ActivityOpeningTest, TheAgendaListsTheShownUsersActivitiesOfTheShownDay)
{
    // Owner 2 is Bob and sharer 5 is the runner, who opens Bob's calendar further down.
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCLNDSHARE (F_OWNERID, F_SHARERID) VALUES (2, 5)")));
    // The times lie on the edges of the day: 23:59 and 00:00 of March 10 belong to it, 00:00 of
    // March 11 doesn't.
    const QString lastMinute = addActivity(QStringLiteral("Late"), kRunner, {QStringLiteral("F_ACTESDATE='2026-03-10 23:59:00'")});
    addActivity(QStringLiteral("Next day"), kRunner, {QStringLiteral("F_ACTESDATE='2026-03-11 00:00:00'")});
    const QString first = addActivity(QStringLiteral("Early"), kRunner, {QStringLiteral("F_ACTESDATE='2026-03-10 00:00:00'")});
    const QString bobs = addActivity(QStringLiteral("Bob's"), kBob, {QStringLiteral("F_ACTESDATE='2026-03-10 10:00:00'")});
    calendar.day = At(2026, 3, 10);
    ASSERT_EQ(m_agenda.MyOpenRecordset(), 0);
    ClsRecordset& list = m_agenda.CalendarActivityListRecordset;
    EXPECT_EQ(keys(list), (QStringList{lastMinute, first}));
    // The day is a half-open range from its midnight to the next, so no time of the day is lost
    // and none is counted twice. Dates are written month first and the user is part of the
    // condition.
    EXPECT_EQ(m_agenda.dayCondition(),
              QStringLiteral("(F_ACTESDATE>='03/10/2026 0:0:0' and F_ACTESDATE<'03/11/2026 0:0:0') and F_ACTORID=5"));

    // Bob's calendar shows his activity; a new one is his, created by the runner, on that day.
    calendar.user = kBob;
    // The name goes with the id: the user supplies both the condition and the defaults, so both
    // are set before the list is opened again.
    calendar.login = QStringLiteral("bob");
    ASSERT_EQ(m_agenda.MyOpenRecordset(), 0);
    EXPECT_EQ(keys(list), QStringList{bobs});
    // Actor and creator part here: the activity belongs to the user whose calendar is shown, while
    // its creator stays the one logged in.
    EXPECT_EQ(defaultOf(list, "F_ACTORID").displayText(), QStringLiteral("2"));
    EXPECT_EQ(defaultOf(list, "ACTOR_LOGINNAME").displayText(), QStringLiteral("bob"));
    EXPECT_EQ(defaultOf(list, "F_CREATORID").displayText(), QString::number(kRunner));
    EXPECT_EQ(defaultOf(list, "CREATOR_LOGINNAME").displayText(), m_dc->UserLoginName);
    // The conversion can fail, so its result is tested before the value is read.
    const Result<double> day = defaultOf(list, "F_ACTESDATE").toDate();
    ASSERT_TRUE(day.ok());
    EXPECT_EQ(dates::toQDateTime(day.value()), QDateTime(QDate(2026, 3, 10), QTime(0, 0)));

    // The list's own condition narrows the day's.
    calendar.user = kRunner;
    // The calendar went back to the runner without a new opening. That the query finds his
    // activity shows that the day's condition is built anew for the fetch, and the typed name then
    // cuts his two activities of the day down to one.
    ASSERT_FALSE(list.NewQuery());
    ASSERT_TRUE(type(list, "F_ACTNAME", S(QStringLiteral("Late"))));
    ASSERT_FALSE(list.ExecuteQuery());
    EXPECT_EQ(keys(list), QStringList{lastMinute});
    EXPECT_EQ(takeShown(), QString());

    // Without a calendar the list is empty.
    m_agenda.HostCalendarRecorset = nullptr;
    // A missing calendar isn't an error: the opening returns 0 and lists nothing.
    ASSERT_EQ(m_agenda.MyOpenRecordset(), 0);
    EXPECT_EQ(list.Rows(), 0);
}

} // namespace
} // namespace qv::activities::test
