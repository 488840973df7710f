// Assigning and handing over activities against a running data server, from the activity screens'
// controller and from the agenda list: what each writes into the activity, the copies a
// multiple assignment makes with copies of the public attachments and their stored bytes, who is
// told, the refusals on the fresh row, and that a failure anywhere, or a change of the activity
// between the read and the write, leaves nothing behind and tells nobody. The runner is A; carol
// (B, who also logs in over TLS) and bob (C) receive.
#include "activitiesfixture.h"

#include "frmpopadd.h"

#include <QElapsedTimer>
#include <QThread>

namespace qv::activities::test {
namespace {

// The expected texts below hold user ids as bare digits: carol is 3, bob is 2 and the runner is 5.
constexpr qint32 kCarol = 3;
const QString kPassword = QStringLiteral("Carol-pass-1");
// Both notice texts are compared whole, leading blank included; the agenda cases compare with
// their trimmed() form instead.
const QString kAssignNotice = QStringLiteral(" At least one task has been assigned to you.");
const QString kHandOverNotice = QStringLiteral(" At least one task has been transered to you.");

// Picks which of the two controllers a case drives. controller() and list() must be given the same
// side, or the test would act on one list and check the other.
enum class Side { Screens, Agenda };

// A test usually goes mine(), openOn(), pick(), then the call on controller(), and reads the
// outcome from the database with stored(), notices() and attachmentsOf(). Messages shown to the
// user are collected by the base fixture and must be emptied with takeShown() before the next
// comparison.
class ActivityAssignmentTest : public ActivitiesTest {
protected:
    // The TLS server is needed by the tests in which carol has a session of her own through
    // remoteLogin().
    ActivityAssignmentTest() : ActivitiesTest(true) {}

    void SetUp() override
    {
        // Grants to the receivers come ahead of the base set-up, just as the base grants the
        // runner's before it calls its own base.
        ASSERT_TRUE(execute(datahost::test::DataHostFixture::everyRight(QStringLiteral("2,3"), QStringLiteral("6,18"))));
        ActivitiesTest::SetUp();
        // A failed ASSERT in the base only returns from the base's SetUp, so it has to be asked
        // for here; otherwise this set-up would carry on with a half-built fixture.
        if (HasFatalFailure())
            return;
        // The same day as the F_ACTESDATE that mine() stores. If the two differ, the agenda list
        // does not contain the activity and goTo() fails.
        calendar.day = At(2026, 3, 10);
        // The picker reads picks when it is called, not when it is installed, so a test may call
        // pick() at any time before the action. An empty list stands for a user who picks nobody.
        const auto picker = [this](bool oneRow) {
            askedOneRow << oneRow;
            return picks;
        };
        m_activity.setUserPicker(picker);
        m_agenda.setUserPicker(picker);
    }
    void TearDown() override
    {
        // A test may end while carol's session is the acting one, and that session is a local of
        // the test body, already gone here. The runner's session has to be back before the base
        // closes the recordsets.
        actAs(m_dc.get());
        ActivitiesTest::TearDown();
    }

    // The cast gives both branches of the conditional a common type; the two controllers are
    // siblings, and neither converts to the other.
    ActivityController& controller(Side side)
    {
        return side == Side::Screens ? static_cast<ActivityController&>(m_activity) : m_agenda;
    }
    ClsRecordset& list(Side side)
    {
        return side == Side::Screens ? m_activity.ActivityRecordset : m_agenda.CalendarActivityListRecordset;
    }
    // The users the picker answers next, in the list's order (the first one added last).
    void pick(const QList<qint32>& uids)
    {
        // Looks up each login name in TBLUSER, so a pick pairs a real id with its name. The order
        // is kept and matters: with {kCarol, kBob}, carol is the first row and receives the
        // activity itself.
        picks.clear();
        for (const qint32 uid : uids) {
            const QString login = scalar(QStringLiteral("SELECT F_ULOGINNAME FROM TBLUSER WHERE F_UID = %1").arg(uid));
            picks.append({Variant::fromLong(uid), Variant::fromString(login)});
        }
    }
    // An activity of the runner's on the agenda's day (more: "column=value" pairs).
    QString mine(const QString& name, const QStringList& more = {})
    {
        // The defaults come first because addActivity() lets a later pair replace the value of a
        // column already listed. With more = {"F_ACTASSTYPEIDX=2"} the row is inserted once with
        // 2, not with the 1 given here.
        return addActivity(name, kRunner,
                           QStringList{QStringLiteral("F_ACTESDATE='2026-03-10 00:00:00'"), QStringLiteral("F_ACTASSTYPEIDX=1")}
                               + more);
    }
    // Leaves the activity as the current row, which the assign and hand-over calls work on. An
    // ASSERT in here ends only this helper, not the calling test.
    void openOn(Side side, const QString& id)
    {
        if (side == Side::Screens) {
            ASSERT_EQ(m_activity.MyOpenRecordset(1), 0);
        } else {
            // No scope is passed, since the agenda list ignores it; its rows are chosen by the
            // calendar's user and day.
            ASSERT_EQ(m_agenda.MyOpenRecordset(), 0);
        }
        goTo(list(side), id);
    }
    // By default answers actor, assignment type and assigner, parted by '/'. "3/3/5" is an
    // activity of carol (3) assigned (3) by the runner (5). In these tests type 1 is the runner's
    // own activity, 2 one handed over and 3 one assigned.
    QString stored(const QString& id, const char* columns = "F_ACTORID, F_ACTASSTYPEIDX, F_ACTASSPSNID")
    {
        return rows(QStringLiteral("SELECT %1 FROM TBLACTIVITY WHERE F_ACTID = '%2'").arg(QLatin1String(columns), id));
    }
    // Taken before and after an action, it shows whether copies were made, whoever owns them.
    QString activityCount() { return scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY")); }
    // recipient:text of every notice kept for a user without a receiving session, in order.
    QStringList notices()
    {
        const QString all = m_host.fixture().rows(QStringLiteral(
            "SELECT U.F_ULOGINNAME || ':' || N.F_TEXT FROM SYSTBLNOTICE AS N JOIN TBLUSER AS U ON U.F_UID = "
            "N.F_RECIPIENTID ORDER BY N.F_NOTICEID"));
        // Splitting an empty string would give a list with one empty entry, which never equals the
        // empty QStringList() the tests expect. The split at ',' relies on notice texts without
        // commas.
        return all.isEmpty() ? QStringList() : all.split(u',');
    }
    // An attachment of host (public or personal, the runner's) with a stored file of bytes (hex).
    void attach(const QString& host, const QString& id, bool shareable, const char* name, const char* hex)
    {
        // Two hex digits make one byte: "68656C6C6F" has 10 digits, so F_FSIZE is 5, the size
        // attachmentsOf() later reports.
        const int size = int(qstrlen(hex) / 2);
        // The back-ends write a binary literal differently, so the bytes are given as hex and
        // wrapped in the form each one reads.
        const QString bytes = postgres() ? QStringLiteral("decode('%1', 'hex')").arg(QLatin1String(hex))
                                         : QStringLiteral("X'%1'").arg(QLatin1String(hex));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLFILE (F_FILEID, F_FNAME, F_FTYPE, F_FSIZE, F_FDATA) VALUES "
                                           "('file-%1', '%2', 'txt', %3, %4)")
                                .arg(id, QLatin1String(name))
                                .arg(size)
                                .arg(bytes)));
        // The attachment points to its file by the key derived from its own: id "pub" goes with
        // "file-pub". The id must therefore be new in both tables. The creator 5 is the runner.
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLATTACHMENT (F_ATTCHID, F_HOSTRECID, F_SHAREABLE, F_FILEID, "
                                           "F_ATTDESCRIPT, F_CREATORID) VALUES ('%1', '%2', %3, 'file-%1', 'About %1', 5)")
                                .arg(id, host)
                                .arg(shareable ? 1 : 0)));
    }
    [[nodiscard]] bool postgres() { return m_host.fixture().backend() == db::Backend::Postgres; }
    // The bytes of a blob column in upper-case hexadecimal, in the back-end's words.
    [[nodiscard]] QString hexOf(const char* column)
    {
        // Postgres's encode() answers lower-case digits while hex() answers upper-case ones;
        // upper() lets one expected text serve both.
        return postgres() ? QStringLiteral("upper(encode(%1, 'hex'))").arg(QLatin1String(column))
                          : QStringLiteral("hex(%1)").arg(QLatin1String(column));
    }
    // Each attachment of host: its description, its file's name, type, size and bytes, and whether
    // the attachment and file keys are the original's ("old") or new.
    QString attachmentsOf(const QString& host)
    {
        // Only the keys "pub" and "own", with their files, count as "old", so a test that reads
        // this must call attach() with those ids. Sorting by description puts "About own" before
        // "About pub".
        return rows(QStringLiteral(
                        "SELECT A.F_ATTDESCRIPT, F.F_FNAME, F.F_FTYPE, F.F_FSIZE, %2, A.F_SHAREABLE, "
                        "CASE WHEN A.F_ATTCHID IN ('pub', 'own') THEN 'old' ELSE 'new' END, "
                        "CASE WHEN F.F_FILEID IN ('file-pub', 'file-own') THEN 'old' ELSE 'new' END "
                        "FROM TBLATTACHMENT AS A JOIN TBLFILE AS F ON F.F_FILEID = A.F_FILEID "
                        "WHERE A.F_HOSTRECID = '%1' ORDER BY A.F_ATTDESCRIPT")
                        .arg(host, hexOf("F.F_FDATA")));
    }

    QList<popups::PickedUser> picks;
    // One entry for each time the picker was asked, so its length also shows whether it was asked
    // at all. Clear it before the call to be checked.
    QList<bool> askedOneRow;
};

// The first user picked takes over the existing row rather than getting a copy, which is why the
// activity count stays the same.
TEST_F(ActivityAssignmentTest, AssigningToAnotherUserGivesHimTheActivityAndTellsHim)
{
    // The screens record the assigner and take one user; the agenda leaves the assigner and takes
    // several; the notice keeps its leading blank only on the screens.
    struct Case {
        Side side;
        const char* after;
        bool oneRow;
        QString notice;
    };
    const Case cases[] = {
        {Side::Screens, "3/3/5", true, QStringLiteral("carol:") + kAssignNotice},
        {Side::Agenda, "3/3/<null>", false, QStringLiteral("carol:") + kAssignNotice.trimmed()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side == Side::Screens ? "screens" : "agenda");
        // notices() reads the whole table, so the first side's notice would otherwise show up in
        // the second side's result.
        ASSERT_TRUE(execute(QStringLiteral("DELETE FROM SYSTBLNOTICE")));
        askedOneRow.clear();
        // The apostrophe is doubled by addActivity() for the insert only; the stored name, which
        // the assignment then has to cope with, holds a single one.
        const QString id = mine(QStringLiteral("Call O'Brien"));
        const QString before = activityCount();
        openOn(c.side, id);
        pick({kCarol});
        EXPECT_EQ(controller(c.side).AssignedToUser(), 0);
        // One update of the row: its change count moves by one.
        EXPECT_EQ(stored(id, "F_MDFCOUNT"), QStringLiteral("1"));
        EXPECT_EQ(takeShown(), QString());
        EXPECT_EQ(askedOneRow, QList<bool>{c.oneRow});
        EXPECT_EQ(stored(id), QLatin1String(c.after));
        EXPECT_EQ(activityCount(), before);
        EXPECT_EQ(notices(), QStringList{c.notice});
        // The list was fetched again: the activity is no longer the runner's.
        EXPECT_FALSE(keys(list(c.side)).contains(id));
    }
}

// Covers live delivery: the receiver is logged in, so the notice is taken from her session and not
// read from the notice table.
TEST_F(ActivityAssignmentTest, TheNoticeReachesTheReceiversClient)
{
    ASSERT_TRUE(setPassword(kPassword, {kCarol}));
    auto carol = remoteLogin(QStringLiteral("carol"), kPassword, kCarol);
    ASSERT_TRUE(carol);
    // Must come before the assignment: a notice for a user without a receiving session is kept in
    // the table instead.
    ASSERT_EQ(carol->DataCenter().ReceiveNotifications(), 0);
    const QString id = mine(QStringLiteral("Visit"));
    openOn(Side::Screens, id);
    pick({kCarol});
    ASSERT_EQ(m_activity.AssignedToUser(), 0);
    QList<proxy::DataCenter::Notification> got;
    QElapsedTimer timer;
    timer.start();
    // Delivery is asynchronous, so the loop processes this thread's events and polls every 10 ms
    // until something arrives or a minute has passed.
    while (got.isEmpty() && timer.elapsed() < 60000) { // the bound is for a busy machine
        QCoreApplication::processEvents();
        got += carol->DataCenter().TakeNotifications();
        if (got.isEmpty())
            QThread::msleep(10);
    }
    // Has to be fatal, as first() must not be called on an empty list.
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got.first().text, kAssignNotice);
    EXPECT_EQ(got.first().senderLogin, m_dc->UserLoginName);
}

// The runner stays the actor and the type stays 1. The screens still write him as assigner (5),
// while the agenda leaves that column null.
TEST_F(ActivityAssignmentTest, AssigningToOneselfOnlyWritesTheAssignerAndTellsNobody)
{
    const std::pair<Side, const char*> cases[] = {{Side::Screens, "5/1/5"}, {Side::Agenda, "5/1/<null>"}};
    for (const auto& [side, after] : cases) {
        const QString id = mine(QStringLiteral("Own"));
        const QString before = activityCount();
        openOn(side, id);
        pick({kRunner});
        EXPECT_EQ(controller(side).AssignedToUser(), 0);
        EXPECT_EQ(stored(id), QLatin1String(after));
        EXPECT_EQ(activityCount(), before);
    }
    EXPECT_EQ(notices(), QStringList());
    EXPECT_EQ(takeShown(), QString());
}

TEST_F(ActivityAssignmentTest, AssigningToSeveralGivesEachFurtherUserACopyWithThePublicAttachments)
{
    const QString id = mine(QStringLiteral("Prepare offer"), {QStringLiteral("F_ACTCOMMENT='Bring the samples'"),
                                                              QStringLiteral("F_ACTPLANLOAD=90")});
    // One public and one personal attachment, so that the copy can show which of them travels.
    attach(id, QStringLiteral("pub"), true, "offer.txt", "68656C6C6F");
    attach(id, QStringLiteral("own"), false, "notes.txt", "00FF10");
    openOn(Side::Agenda, id);
    // Carol was added last (the first row), bob before her; the runner is not among them.
    pick({kCarol, kBob});
    ASSERT_EQ(m_agenda.AssignedToUser(), 0);
    EXPECT_EQ(takeShown(), QString());
    // Carol, the first pick, has the original row, and both attachments remain on it with their
    // old keys.
    EXPECT_EQ(stored(id), QStringLiteral("3/3/<null>"));
    EXPECT_EQ(attachmentsOf(id), QStringLiteral("About own/notes.txt/txt/3/00FF10/False/old/old,"
                                                "About pub/offer.txt/txt/5/68656C6C6F/True/old/old"));
    // Bob had no activity before, so the row with actor 2 must be the copy.
    const QString copy = scalar(QStringLiteral("SELECT F_ACTID FROM TBLACTIVITY WHERE F_ACTORID = 2"));
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_NE(copy, id);
    EXPECT_EQ(stored(copy, "F_ACTNAME, F_ACTCOMMENT, F_ACTPLANLOAD, F_ACTASSTYPEIDX, F_ACTASSPSNID, date(F_ACTESDATE)"),
              QStringLiteral("Prepare offer/Bring the samples/90/3/<null>/2026-03-10"));
    // Only the public attachment is copied. It gets a new attachment key and a new file key with
    // equal bytes, so the copy does not share the original's file row.
    EXPECT_EQ(attachmentsOf(copy), QStringLiteral("About pub/offer.txt/txt/5/68656C6C6F/True/new/new"));
    // Only the receiver of the activity itself has a notice; bob's copy comes without one.
    EXPECT_EQ(notices(), QStringList{QStringLiteral("carol:") + kAssignNotice.trimmed()});
}

TEST_F(ActivityAssignmentTest, AssigningToOneselfAndOthersKeepsTheActivityAndCopiesForTheOthers)
{
    const QString id = mine(QStringLiteral("Team call"));
    attach(id, QStringLiteral("pub"), true, "agenda.txt", "414243");
    openOn(Side::Agenda, id);
    // The runner stands in the middle on purpose: being among the picks is enough to keep the
    // activity, whatever his position.
    pick({kCarol, kRunner, kBob});
    ASSERT_EQ(m_agenda.AssignedToUser(), 0);
    EXPECT_EQ(stored(id), QStringLiteral("5/1/<null>"));
    EXPECT_EQ(rows(QStringLiteral("SELECT F_ACTORID, F_ACTASSTYPEIDX, F_ACTNAME FROM TBLACTIVITY WHERE F_ACTID <> '%1' "
                                  "ORDER BY F_ACTORID")
                       .arg(id)),
              QStringLiteral("2/3/Team call,3/3/Team call"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLATTACHMENT AS A JOIN TBLACTIVITY AS T ON T.F_ACTID = "
                                    "A.F_HOSTRECID JOIN TBLFILE AS F ON F.F_FILEID = A.F_FILEID WHERE T.F_ACTORID IN "
                                    "(2, 3) AND %1 = '414243'")
                         .arg(hexOf("F.F_FDATA"))),
              QStringLiteral("2"));
    // Three files: the original's and one for each of the two copies.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT F_FILEID) FROM TBLATTACHMENT")), QStringLiteral("3"));
    // The activity did not change hands, and copies alone send no notice.
    EXPECT_EQ(notices(), QStringList());
}

// The row starts with type 2 and assigner 4, so the third column shows whether the assigner was
// emptied or left alone.
TEST_F(ActivityAssignmentTest, HandingOverGivesThePickedUserTheActivity)
{
    // Screens empty the assigner, the agenda keeps it; several picked: only the one added last.
    const std::pair<Side, const char*> cases[] = {{Side::Screens, "3/2/<null>"}, {Side::Agenda, "3/2/4"}};
    for (const auto& [side, after] : cases) {
        ASSERT_TRUE(execute(QStringLiteral("DELETE FROM SYSTBLNOTICE")));
        askedOneRow.clear();
        const QString id =
            mine(QStringLiteral("Follow up"), {QStringLiteral("F_ACTASSTYPEIDX=2"), QStringLiteral("F_ACTASSPSNID=4")});
        const QString before = activityCount();
        openOn(side, id);
        pick({kCarol, kBob});
        EXPECT_EQ(controller(side).TransferedToUser(), 0);
        // Unlike assigning, handing over lets the picker take several rows on both sides, although
        // just the first pick is used.
        EXPECT_EQ(askedOneRow, QList<bool>{false});
        EXPECT_EQ(stored(id), QLatin1String(after));
        // One update of the row: its change count moves by one.
        EXPECT_EQ(stored(id, "F_MDFCOUNT"), QStringLiteral("1"));
        EXPECT_EQ(activityCount(), before);
        const QString text = side == Side::Screens ? kHandOverNotice : kHandOverNotice.trimmed();
        EXPECT_EQ(notices(), QStringList{QStringLiteral("carol:") + text});
    }
    EXPECT_EQ(takeShown(), QString());
}

// The change count of 0 proves that the row was not even rewritten with equal values.
TEST_F(ActivityAssignmentTest, HandingOverToOneselfWritesAndSendsNothing)
{
    for (const Side side : {Side::Screens, Side::Agenda}) {
        const QString id = mine(QStringLiteral("Stay"));
        openOn(side, id);
        pick({kRunner});
        EXPECT_EQ(controller(side).TransferedToUser(), 0);
        EXPECT_EQ(stored(id, "F_ACTORID, F_ACTASSTYPEIDX, F_MDFCOUNT"), QStringLiteral("5/1/0"));
    }
    EXPECT_EQ(notices(), QStringList());
}

// An activity handed over (type 2) may be handed on by its receiver, whereas one assigned (type 3)
// is refused in the next test.
TEST_F(ActivityAssignmentTest, TheReceiverPassesTheActivityOnAgain)
{
    ASSERT_TRUE(setPassword(kPassword, {kCarol}));
    auto carol = remoteLogin(QStringLiteral("carol"), kPassword, kCarol);
    ASSERT_TRUE(carol);
    const QString id = mine(QStringLiteral("Pass it on"));
    openOn(Side::Screens, id);
    pick({kCarol});
    ASSERT_EQ(m_activity.TransferedToUser(), 0);
    ASSERT_EQ(stored(id), QStringLiteral("3/2/<null>"));
    // The list was fetched in the runner's session, so it is closed before carol's session takes
    // over and opens its own.
    m_activity.MyCloseRecordset();
    actAs(carol.get());
    openOn(Side::Screens, id);
    pick({kBob});
    EXPECT_EQ(m_activity.TransferedToUser(), 0);
    EXPECT_EQ(takeShown(), QString());
    EXPECT_EQ(stored(id), QStringLiteral("2/2/<null>"));
}

// The list still shows the activity as it was when opened, so the controller can refuse the later
// changes only by reading the row again.
TEST_F(ActivityAssignmentTest, TheFreshRowIsCheckedAndARefusalWritesNothing)
{
    struct Case {
        const char* what;
        Side side;
        bool assign;
        QStringList columns;   // the activity's as stored beside the server
        // Either the word DELETE, or the SET clause of an UPDATE; empty for no change.
        QString change;        // made beside the server once the list shows the activity
        // A key for the message expected, resolved in the loop; the "gone-" keys stand for a row
        // that no longer exists.
        const char* shown;
    };
    const QString assignRefused = QStringLiteral("info|Assign|The record(s) can not be assigned.");
    const QString transferRefused = QStringLiteral("info|Transfer|You can not transfer this record.");
    // Type 3 blocks assigning on the screens only, so the agenda appears here just with the
    // transfer. In the "another's meanwhile" cases the runner is still the creator, which does not
    // help him once the actor is bob.
    const Case cases[] = {
        {"locked", Side::Screens, true, {QStringLiteral("F_LOCKED=1")}, {}, "assign"},
        {"locked", Side::Agenda, false, {QStringLiteral("F_LOCKED=1")}, {}, "transfer"},
        {"assigned to the user", Side::Screens, true, {QStringLiteral("F_ACTASSTYPEIDX=3")}, {}, "assign"},
        {"assigned to the user", Side::Screens, false, {QStringLiteral("F_ACTASSTYPEIDX=3")}, {}, "transfer"},
        {"assigned to the user", Side::Agenda, false, {QStringLiteral("F_ACTASSTYPEIDX=3")}, {}, "transfer"},
        {"another's meanwhile", Side::Screens, true, {}, QStringLiteral("SET F_ACTORID = 2, F_CREATORID = 5"), "assign"},
        {"another's meanwhile", Side::Agenda, false, {}, QStringLiteral("SET F_ACTORID = 2, F_CREATORID = 5"), "transfer"},
        {"deleted meanwhile", Side::Screens, true, {}, QStringLiteral("DELETE"), "gone-assign"},
        {"deleted meanwhile", Side::Agenda, false, {}, QStringLiteral("DELETE"), "gone-transfer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (c.assign ? " assign" : " transfer"));
        const QString id = mine(QStringLiteral("Guarded"), c.columns);
        openOn(c.side, id);
        if (c.change == QLatin1String("DELETE")) {
            ASSERT_TRUE(execute(QStringLiteral("DELETE FROM TBLACTIVITY WHERE F_ACTID = '%1'").arg(id)));
        } else if (!c.change.isEmpty()) {
            ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLACTIVITY %1 WHERE F_ACTID = '%2'").arg(c.change, id)));
        }
        // Taken after the outside change and before the call, so an equal result means that the
        // refusal wrote nothing and left that change in place.
        const QString changed = rows(QStringLiteral("SELECT * FROM TBLACTIVITY ORDER BY F_ACTID"));
        pick({kCarol});
        const qint32 answer = c.assign ? controller(c.side).AssignedToUser() : controller(c.side).TransferedToUser();
        EXPECT_EQ(answer, -1);
        const QString shown = QLatin1String(c.shown);
        const QString expected = shown == QLatin1String("assign")     ? assignRefused
            : shown == QLatin1String("transfer")                      ? transferRefused
            : shown == QLatin1String("gone-assign")                   ? QStringLiteral("info|Assign|No record be found.You need refresh rescords.")
                                                                      : QStringLiteral("info|Transfer|No record(s) can be transfered.");
        EXPECT_EQ(takeShown(), expected);
        EXPECT_EQ(rows(QStringLiteral("SELECT * FROM TBLACTIVITY ORDER BY F_ACTID")), changed);
        m_activity.MyCloseRecordset();
        m_agenda.MyCloseRecordset();
    }
    EXPECT_EQ(notices(), QStringList());
}

// The agenda permits what the screens refuse for type 3. It also leaves the assigner as it was:
// the 2 stored at the start is still there in "3/3/2".
TEST_F(ActivityAssignmentTest, TheAgendaAssignsOnAnActivityAssignedToTheUser)
{
    const QString id = mine(QStringLiteral("Given to me"), {QStringLiteral("F_ACTASSTYPEIDX=3"), QStringLiteral("F_ACTASSPSNID=2")});
    openOn(Side::Agenda, id);
    pick({kCarol});
    EXPECT_EQ(m_agenda.AssignedToUser(), 0);
    EXPECT_EQ(stored(id), QStringLiteral("3/3/2"));
}

// A refused write is provoked inside the database, so what is tested is that all earlier steps of
// the same assignment are undone.
TEST_F(ActivityAssignmentTest, AFailureAnywhereLeavesNothingAndTellsNobody)
{
    struct Case {
        const char* what;
        const char* event;
        const char* message;
        const char* condition;
    };
    const Case cases[] = {
        // The second copy (bob's) cannot be stored.
        {"second copy", "INSERT", "no copy for bob", "NEW.F_ACTORID = 2"},
        // A database fault on the activity's own update.
        {"own update", "UPDATE", "no owner change", "NEW.F_ACTORID <> OLD.F_ACTORID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString id = mine(QStringLiteral("Fragile"));
        // Rows of the first case stay in the database, so the ids must differ: "pub-sec" for the
        // first case and "pub-own" for the second.
        attach(id, QStringLiteral("pub-") + QLatin1String(c.what).left(3), true, "a.txt", "41");
        ASSERT_TRUE(m_host.fixture()
                        .refuseWrites(QStringLiteral("refuse_copy"), QStringLiteral("TBLACTIVITY"), QLatin1String(c.event),
                                      QLatin1String(c.message), QLatin1String(c.condition))
                        .ok());
        const QString activities = rows(QStringLiteral("SELECT * FROM TBLACTIVITY ORDER BY F_ACTID"));
        const QString files = rows(QStringLiteral("SELECT F_FILEID FROM TBLFILE ORDER BY F_FILEID"));
        openOn(Side::Agenda, id);
        // Carol is to get the activity, alice the first copy and bob the second. When bob's insert
        // is refused, alice's copy and its file have to vanish as well.
        pick({kCarol, kAlice, kBob});
        EXPECT_EQ(m_agenda.AssignedToUser(), -1);
        EXPECT_TRUE(takeShown().startsWith(QStringLiteral("error|"))) << c.what;
        EXPECT_EQ(rows(QStringLiteral("SELECT * FROM TBLACTIVITY ORDER BY F_ACTID")), activities);
        EXPECT_EQ(rows(QStringLiteral("SELECT F_FILEID FROM TBLFILE ORDER BY F_FILEID")), files);
        // A transaction left open would carry over into the next case.
        EXPECT_FALSE(m_dc->DataCenter().InTransaction());
        // The refusal has the same name in both cases, so it must be gone before the next one is
        // set up.
        ASSERT_TRUE(m_host.fixture().dropRefusal(QStringLiteral("refuse_copy"), QStringLiteral("TBLACTIVITY")).ok());
        m_agenda.MyCloseRecordset();
    }
    EXPECT_EQ(notices(), QStringList());
}

// The preceding checks change the row before the action begins; here the change falls after the
// controller has read the row, so its write itself must notice it.
TEST_F(ActivityAssignmentTest, AnActivityChangedBetweenTheReadAndTheWriteIsRefused)
{
    struct Case {
        bool assign;
        const char* change;
        const char* shown;
    };
    const Case cases[] = {
        {true, "UPDATE TBLACTIVITY SET F_ACTORID = 2 WHERE F_ACTID = '%1'", "info|Assign|The record(s) can not be assigned."},
        {false, "UPDATE TBLACTIVITY SET F_LOCKED = 1 WHERE F_ACTID = '%1'", "info|Transfer|You can not transfer this record."},
        {false, "UPDATE TBLACTIVITY SET F_ACTASSTYPEIDX = 3 WHERE F_ACTID = '%1'",
         "info|Transfer|You can not transfer this record."},
        {true, "DELETE FROM TBLACTIVITY WHERE F_ACTID = '%1'", "info|Assign|No record be found.You need refresh rescords."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const QString id = mine(QStringLiteral("Raced"));
        openOn(Side::Screens, id);
        QString changed;
        // The hook makes the change and takes the snapshot right after it. If it never ran,
        // changed would stay empty and the comparison with the table would fail.
        m_activity.setBeforeWrite([&] {
            EXPECT_TRUE(execute(QString::fromLatin1(c.change).arg(id)));
            changed = rows(QStringLiteral("SELECT * FROM TBLACTIVITY ORDER BY F_ACTID"));
        });
        pick({kCarol, kBob});
        const qint32 answer = c.assign ? m_activity.AssignedToUser() : m_activity.TransferedToUser();
        // The hook holds references to locals of this pass, so it must not outlive it.
        m_activity.setBeforeWrite({});
        EXPECT_EQ(answer, -1);
        EXPECT_EQ(takeShown(), QLatin1String(c.shown));
        EXPECT_EQ(rows(QStringLiteral("SELECT * FROM TBLACTIVITY ORDER BY F_ACTID")), changed);
        EXPECT_FALSE(m_dc->DataCenter().InTransaction());
        m_activity.MyCloseRecordset();
    }
    EXPECT_EQ(notices(), QStringList());
}

// Picking nobody counts as success (0). Without an open list the answer is -1, given before the
// picker is asked, and neither outcome shows a message.
TEST_F(ActivityAssignmentTest, NothingPickedOrNothingToStandOnDoesNothing)
{
    const QString id = mine(QStringLiteral("Idle"));
    openOn(Side::Screens, id);
    picks.clear();
    EXPECT_EQ(m_activity.AssignedToUser(), 0);
    EXPECT_EQ(m_activity.TransferedToUser(), 0);
    m_activity.MyCloseRecordset();
    pick({kCarol});
    // Drops the entries of the two calls above, so the empty list expected below speaks for the
    // last call alone.
    askedOneRow.clear();
    EXPECT_EQ(m_activity.AssignedToUser(), -1);
    EXPECT_EQ(askedOneRow, QList<bool>());
    EXPECT_EQ(stored(id), QStringLiteral("5/1/<null>"));
    EXPECT_EQ(takeShown(), QString());
}

} // namespace
} // namespace qv::activities::test
