// The task conversion's system side and the task transfer through a real session of a data server,
// over a folder store in the fixture's home: what a VTODO writes into TBLACTIVITY, and what runs carry
// in each direction, with the rows, links and files after each run.
#include "frmmessage.h"
#include "frmsynchronizeitem.h"
#include "folderstore.h"
#include "goldenfiles.h"
#include "icalitem.h"
#include "language.h"
#include "mdlsyncontact.h"
#include "mdlsyntask.h"
#include "syncsessiontest.h"
#include "syntask.h"
#include "vcardcodec.h"

#include <QPushButton>
#include <QLabel>
#include <QTemporaryDir>

#include <cstdio>
#include <iostream>

#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace qv::sync;
using qv::sync::testing::Runner;
using qv::sync::testing::SyncDialogsTest;
using qv::sync::testing::writeFile;

// Fixture for writing single VTODOs with SaveOlTask. It adds a private copy of the local database,
// known working hours and the field map of TBLACTIVITY to the session, the message box recorder
// and the database helpers it inherits. The expected rows show that the session's user is number
// 5.
class TaskTest : public SyncDialogsTest {
protected:
    void SetUp() override
    {
        SyncDialogsTest::SetUp();
        ASSERT_TRUE(m_local.isValid());
        const QString path = m_local.filePath(QStringLiteral("Base.idb"));
        // The tests work on a copy, so that nothing they write to the local database reaches the
        // file that the build names. QFile::copy fails if the target already exists, which a fresh
        // temporary directory rules out.
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEL_LOCALDB_FILE), path));
        // QFile::copy carries the source's permissions over, so a read-only source would give a
        // copy that cannot be written to.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        synState().LocalCnnString = path;
        // SaveOlTask keeps the date of a VTODO's times and takes the time of day from these two
        // values: a start at 09:10 is stored as 08:30, and a due or completed time as 17:45. The
        // minutes are unlike those in the test items, so an expected row shows where its time came
        // from.
        synState().CalendarStartTime = QDateTime(ClsSynOutlook::zeroDate(), QTime(8, 30));
        synState().CalendarEndTime = QDateTime(ClsSynOutlook::zeroDate(), QTime(17, 45));
        synState().AlarmMinutes = 15;
        ASSERT_EQ(LoadFieldMap(QStringLiteral("TBLACTIVITY"), &m_map), 0);
        // The expected rows depend on which fields are mapped. A changed map stops the setup here
        // instead of showing up later as a puzzling difference in a row.
        ASSERT_EQ(m_map.size(), 14);
    }
    void TearDown() override
    {
        // synState() is shared by the tests of the process, so the reminder minutes must not stay
        // set for the next one. This happens before the base takes its own part down.
        synState().AlarmMinutes = 0;
        SyncDialogsTest::TearDown();
    }
    // Builds a task item with the few fields that the matching and the links need. The other
    // fields keep the defaults of ICalItem, and a start that is left out is a null QDateTime,
    // meaning no start at all.
    static ICalItem vtodo(const char* summary, const char* category, const char* company, const QDateTime& start = {})
    {
        ICalItem item;
        item.kind = ICalKind::Task;
        // The UID follows from the summary: "Call Li" gives "call-li", and put() then writes
        // call-li.ics. Two items whose summaries differ only in letter case would therefore share
        // one file.
        item.uid = QString::fromLatin1(summary).toLower().replace(u' ', u'-');
        item.summary = QString::fromUtf8(summary);
        // An empty category leaves the list empty, which is not the same as a list holding one
        // empty name.
        if (*category) item.categories = {QString::fromUtf8(category)};
        item.company = QString::fromUtf8(company);
        item.start = start;
        return item;
    }
    // Saves a contact through the contact conversion and returns its new key, for tests that link
    // a task to it. It loads the map of TBLCONTACT itself, because m_map belongs to TBLACTIVITY.
    // The checks are EXPECT and not ASSERT, since ASSERT can only be used in a function that
    // returns void.
    QString contact(const char* surname, const char* given)
    {
        VCard card;
        setContactNames(card, QString::fromUtf8(surname), QString::fromUtf8(given));
        QList<SynMapRow> map;
        EXPECT_EQ(LoadFieldMap(QStringLiteral("TBLCONTACT"), &map), 0);
        QString key;
        EXPECT_EQ(SaveOlContact(card, 1, map, {}, &key), 0);
        return key;
    }
    QString activity(const QString& key)
    {
        // Returns the row as one line, the columns separated by slashes in the order of this
        // SELECT and a null shown as <null>. The expected strings rely on that order. The contact
        // and the account come through LEFT JOINs, so an activity without them still gives a row,
        // with <null> in the last two places.
        return m_fixture.rows(QStringLiteral("SELECT T.F_ACTNAME, T.F_ACTORID, T.F_CREATORID, T.F_ACTTYPE, T.F_ACTPSTIME, "
                                             "T.F_ACTPETIME, T.F_ACTSTATUSIDX, T.F_ACTCMPLTTIME, T.F_ACTCOMPLETED, T.F_CMPLTRATIO, "
                                             "T.F_ACTPRIORITYIDX, T.F_ACTNEEDALRM, T.F_ACTPLANLOAD, K.F_SURNAME, A.F_ACCSNAME "
                                             "FROM TBLACTIVITY T LEFT JOIN TBLCONTACT K ON K.F_CNTCTID = T.F_CNTCTID "
                                             "LEFT JOIN TBLACCOUNT A ON A.F_ACCID = T.F_ACCID WHERE T.F_ACTID = '")
                              + key + u'\'');
    }
    // The count comes back as text, so it is compared with literals such as u"4". The table name
    // goes into the statement unquoted, so pass only fixed names.
    QString count(const char* table) { return m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)); }

    QTemporaryDir m_local;
    QList<SynMapRow> m_map;
};

TEST_F(TaskTest, AVtodoBecomesAnActivityOfTheUser)
{
    const QString lee = contact("Lee", "Ann");
    // Neither 09:10 here nor 11:00 in the due time below is one of the configured working hours.
    // The expected 08:30 and 17:45 thus prove that only the dates were used.
    ICalItem item = vtodo("Call Li", "Phone", "Acme", QDateTime(QDate(2026, 3, 2), QTime(9, 10)));
    item.due = QDateTime(QDate(2026, 3, 4), QTime(11, 0));
    item.status = QStringLiteral("COMPLETED");
    item.completed = QDateTime(QDate(2026, 3, 3), QTime(10, 0));
    // Percentages are stored as a fraction, 75 as 0.75. The priority below is translated too: 9 in
    // the VTODO becomes index 3 in the row, while the item further down that sets no priority gets
    // 2.
    item.percentComplete = 75;
    item.priority = 9;
    item.alarmMinutesBefore = 10;
    item.totalWork = 90;
    // The contact is looked up by surname and given name written together without a space, so
    // "LeeAnn" finds the contact made above.
    item.contact = QStringLiteral("LeeAnn");
    QString key;
    bool written = false;
    ASSERT_EQ(SaveOlTask(item, 1, m_map, {}, &key, &written), 0) << m_session->ErrInfo().Description().toStdString();
    ASSERT_TRUE(written);
    // The user is executor and creator, the key new; the account made for the company.
    EXPECT_EQ(activity(key).toStdString(),
              "Call Li/5/5/Phone/2026-03-02 08:30:00/2026-03-04 17:45:00/2/2026-03-03 17:45:00/True/0.75/3/True/90/Lee/Acme");
    // The row above shows only the surname, which another contact could share. This checks that
    // the link holds the very key that contact() returned.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_CNTCTID FROM TBLACTIVITY WHERE F_ACTID = '") + key + u'\''), lee);

    // Changed: the key, executor and creator stay; "Lee Ann" finds nobody; no start, no reminder.
    ICalItem changed = vtodo("Call Li again", "", "", {});
    // The reminder needs a start to count back from. This item has minutes but no start, so
    // F_ACTNEEDALRM is expected to be False.
    changed.alarmMinutesBefore = 10;
    // A status other than COMPLETED makes the conversion ignore the completion date set on the
    // next line: the row ends with status 1, a null completion time and False. The first save had
    // 2, a date and True, so the change also has to clear old values.
    changed.status = QStringLiteral("IN-PROCESS");
    changed.completed = QDateTime(QDate(2026, 3, 3), QTime(10, 0));
    changed.contact = QStringLiteral("Lee Ann");
    // Here the existing key goes in, together with 2 in place of the 1 used for a new activity.
    // The pointer for the returned key may be null, because the caller already knows the key.
    ASSERT_EQ(SaveOlTask(changed, 2, m_map, key, nullptr, &written), 0) << m_session->ErrInfo().Description().toStdString();
    EXPECT_EQ(activity(key).toStdString(),
              "Call Li again/5/5/(Unspecified)/<null>/<null>/1/<null>/False/<null>/2/False/<null>/<null>/<null>");

    // An empty subject arrives under "(No title)", rather than being queued again at every run.
    QString untitled;
    ASSERT_EQ(SaveOlTask(vtodo("", "Phone", "Acme"), 1, m_map, {}, &untitled, &written), 0);
    EXPECT_TRUE(written);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_ACTNAME FROM TBLACTIVITY WHERE F_ACTID = '") + untitled + u'\''), u"(No title)");

    // An empty map: only the executor, the key and the links.
    QString bare;
    // The same full item as at the start, so a value missing from the row is missing because of
    // the empty map and not because of the item. Lee and Acme still appear, which shows that the
    // links do not depend on the map.
    ASSERT_EQ(SaveOlTask(item, 1, {}, {}, &bare, &written), 0) << m_session->ErrInfo().Description().toStdString();
    EXPECT_EQ(activity(bare).toStdString(), "/5/5/<null>/<null>/<null>/<null>/<null>/False/<null>/2/False/<null>/Lee/Acme");
    // SaveOlTask reports by its result and the session's error text. None of the four saves above
    // may have opened a message box.
    EXPECT_TRUE(m_boxes->records().isEmpty()) << boxTexts().join(u'|').toStdString();
}

// An update of an activity whose executor is somebody else must fail as a whole, including the
// account that was created on the way to it.
TEST_F(TaskTest, AnotherExecutorsActivityIsRefusedAndRolledBack)
{
    // Executor 1 is not the session's user 5. The row is inserted by plain SQL, as the test needs
    // an owner that saving through the session would not give it. The doubled quote stands for the
    // one in the name Alice's.
    exec(QStringLiteral("INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME, F_ACTORID) VALUES ('alice-1', 'Alice''s', 1)"));
    // The count is taken before the call, so the test does not depend on how many accounts the
    // fixture's database starts with.
    const QString accounts = count("TBLACCOUNT");
    // The company must be one that has no account yet. Otherwise no account would be created and
    // the rollback would have nothing to show.
    ICalItem item = vtodo("Taken over", "Phone", "New Company Ltd");
    // Starts as true, so that the check below proves the call itself set it to false.
    bool written = true;
    EXPECT_EQ(SaveOlTask(item, 2, m_map, QStringLiteral("alice-1"), nullptr, &written), -1);
    EXPECT_FALSE(written);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_ACTNAME FROM TBLACTIVITY WHERE F_ACTID = 'alice-1'")), u"Alice's");
    // The account made for it went with the refused write.
    EXPECT_EQ(count("TBLACCOUNT"), accounts);
}

// Fixture for whole runs of SynTask. It sets up a folder store with a Tasks and a Contacts folder,
// answers the review dialog by a queued step and compares rows, links and files before and after.
// Tests call settings(), choose the Task row in the window and then call run().
class TaskRunTest : public TaskTest {
protected:
    void SetUp() override
    {
        TaskTest::SetUp();
        m_tasks = root(QStringLiteral("Local")) + QStringLiteral("/Tasks");
        // A task run needs the contacts folder as well: an activity linked to a contact gets a
        // card for that contact written there.
        m_contacts = root(QStringLiteral("Local")) + QStringLiteral("/Contacts");
        ASSERT_TRUE(QDir().mkpath(m_tasks));
        ASSERT_TRUE(QDir().mkpath(m_contacts));
        QString error;
        // The name given here is the first part of the folder paths inserted below, where
        // 'Local\\Tasks' in the source is Local\Tasks in the database. The store name must stay
        // the same in both places. Object 20 is mapped to the tasks folder and 10 to the contacts
        // folder.
        ASSERT_TRUE(SyncStores().save({QStringLiteral("Local"), QStringLiteral("folder"), root(QStringLiteral("Local")), {}}, &error));
        ASSERT_TRUE(SyncStores().setDefault(QStringLiteral("Local"), &error));
        exec(QStringLiteral("INSERT INTO T_POutlookSyncFolder (F_UID, TransObjectID, OutlookFolder, IsDefault) VALUES "
                            "(5, 20, 'Local\\Tasks', 1), (5, 10, 'Local\\Contacts', 1)"));
    }
    // Sets what the next run does. Type 1 carries into the system, 2 into the store and 3 both
    // ways. In a conflict, option 4 lets the activity win and 5 the VTODO. Range 0 takes every
    // task and 1 only those not completed.
    void settings(int type, int option, int range = 0)
    {
        SetSynParamenter(SynRunParam(), QStringLiteral("Task"));
        // UPDATE changes only a row that already exists for this user and object. The parameters
        // are loaded again after it, because a run reads SynRunParam() and would otherwise not see
        // the new values.
        exec(QStringLiteral("UPDATE T_POutlookSyncParam SET IsTrans = 1, TransSource = 'Outlook', TransType = %1, "
                            "TransConflictOption = %2, TaskTransItem = %3 WHERE F_UID = 5 AND TransObject = 'Task'")
                 .arg(type)
                 .arg(option)
                 .arg(range));
        SetSynParamenter(SynRunParam(), QStringLiteral("Task"));
        ASSERT_TRUE(SynRunParam().IsTrans);
    }
    // Adds an activity with the user as executor, through the session and under a new key. A null
    // start or an empty contact key is stored as NULL. The texts go into the statement as they
    // are, so a name must not contain a single quote.
    QString insert(const char* name, const char* type, const char* start, const QString& contactKey = {}, bool completed = false)
    {
        const Result<QString> key = m_session->NewGUID();
        EXPECT_TRUE(key.ok());
        // The call of arg with six strings replaces the places in one pass, so a percent sign in a
        // name is not taken for another place.
        const QString values = QStringLiteral("'%1','%2',5,'%3',%4,%5,%6")
                                   .arg(key.value(), QString::fromUtf8(name), QString::fromUtf8(type),
                                        start ? u'\'' + QString::fromLatin1(start) + u'\'' : QStringLiteral("NULL"),
                                        contactKey.isEmpty() ? QStringLiteral("NULL") : u'\'' + contactKey + u'\'',
                                        completed ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(m_session->Insert(QStringLiteral("TBLACTIVITY"),
                                    QStringLiteral("F_ACTID,F_ACTNAME,F_ACTORID,F_ACTTYPE,F_ACTPSTIME,F_CNTCTID,F_ACTCOMPLETED"),
                                    values, key.value()),
                  0)
            << m_session->ErrInfo().Description().toStdString();
        return key.value();
    }
    // The file is named after the UID, so putting an item with the same UID again replaces its
    // file. The tests use this to change a VTODO between two runs.
    void put(const ICalItem& item) { ASSERT_TRUE(writeFile(m_tasks + u'/' + item.uid + QStringLiteral(".ics"), writeICalItem(item))); }
    QStringList files(const QString& dir) const
    {
        QStringList out;
        for (const QString& name : QDir(dir).entryList(QDir::Files, QDir::Name)) {
            QFile f(dir + u'/' + name);
            // Each entry joins the file name with the start of its content's etag. Two equal lists
            // therefore mean the same files with the same content, not just the same names. The
            // sorting by name makes the lists comparable.
            if (f.open(QIODevice::ReadOnly)) out << name + u'=' + FolderStore::etagOf(f.readAll()).left(8);
        }
        return out;
    }
    ICalItem file(const QString& name) const
    {
        QFile f(m_tasks + u'/' + name);
        ICalItem item;
        QString error;
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(readICalItem(f.readAll(), &item, &error)) << error.toStdString();
        return item;
    }
    QString rows()
    {
        // F_MDFCOUNT is part of the line because it tells a row the run changed from one it left
        // alone: after the first run the paired call has 1 and the other rows have 0. The expected
        // order, "call li" before "From the phone", relies on a sort that ignores letter case.
        return m_fixture.rows(QStringLiteral("SELECT F_ACTNAME, F_ACTTYPE, F_ACTPSTIME, F_CMPLTRATIO, F_ACTORID, F_MDFCOUNT "
                                             "FROM TBLACTIVITY ORDER BY F_ACTNAME"));
    }
    QString links()
    {
        return m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM T_PSYNCLINK WHERE F_UID = 5"));
    }
    // The tables after a run, for the record of what it wrote.
    void show(const char* after)
    {
        std::printf("-- %s\nTBLACTIVITY: %s\nT_PSYNCLINK: %s\n", after,
                    m_fixture.rows(QStringLiteral("SELECT F_ACTID, F_ACTNAME, F_ACTTYPE, F_ACTPSTIME, F_CMPLTRATIO, F_ACTORID, "
                                                  "F_CREATORID, F_CNTCTID, F_MDFCOUNT FROM TBLACTIVITY ORDER BY F_ACTNAME"))
                        .toUtf8()
                        .constData(),
                    m_fixture.rows(QStringLiteral("SELECT * FROM T_PSYNCLINK ORDER BY 1, 2, 3, 4"))
                        .toUtf8()
                        .constData());
    }
    // One run, the review answered by accept (or cancelled), between which during runs.
    qint32 run(bool accept = true, const std::function<void()>& during = {})
    {
        // The answer is queued before SynTask starts, because SynTask does not return until the
        // review is closed. The cast to a reference throws if another kind of dialog turns up, so
        // a wrong dialog cannot be answered by mistake.
        m_runner.steps << [this, accept, during](QDialog& d) {
            auto& review = dynamic_cast<FrmMessage&>(d);
            // The four counts are kept as new and changed into the store, then new and changed
            // into the system. "Addtions:2|be modified:0|Addtions:1|be modified:1" thus means two
            // new VTODOs, one new activity and one changed activity.
            m_reviews << review.lblToStoreNew->text() + u'|' + review.lblToStoreModify->text() + u'|'
                             + review.lblToSystemNew->text() + u'|' + review.lblToSystemModify->text();
            // At this moment the changes are collected but not yet written. Whatever during does
            // happens behind the back of the run, which then works from a list that is out of
            // date.
            if (during) during();
            (accept ? review.cmdAccept : review.cmdCancel)->click();
        };
        // Starts at -1, so a run that never sets the number of failed writes cannot pass for one
        // with no failures.
        qint32 failed = -1;
        EXPECT_EQ(SynTask(*m_window, &failed), 0);
        return failed;
    }
    QString m_tasks;
    QString m_contacts;
    Runner m_runner;
    QStringList m_reviews;
    // Built together with the fixture object, so before SetUp has saved the store and the folder
    // rows. Tests choose the category only after settings().
    std::unique_ptr<FrmSynchronizeItem> m_window = std::make_unique<FrmSynchronizeItem>();
};

TEST_F(TaskRunTest, SynchronizationWithTheStoreWinningCarriesEachSideOnce)
{
    const QString lee = contact("Lee", "Ann");
    // Same day as the VTODO below but at 06:00 instead of 15:00, and in other letter case. The two
    // must still be paired, so the match goes by name, category and date.
    const QString call = insert("Call Li", "Phone", "2026-03-02 06:00:00");
    const QString quote = insert("Quote", "Mail", nullptr);
    const QString visit = insert("Visit", "Visit", "2026-03-05 14:00:00", lee);
    // The store: the call (another letter case, another hour, 40 percent done) and a new one.
    ICalItem known = vtodo("call li", "PHONE", "", QDateTime(QDate(2026, 3, 2), QTime(15, 0)));
    known.percentComplete = 40;
    put(known);
    put(vtodo("From the phone", "Phone", "", QDateTime(QDate(2026, 3, 6), QTime(9, 0))));
    // Both ways with the store winning. The pair has no link yet and so counts as changed on both
    // sides, which makes this option decide that the VTODO overwrites the activity.
    settings(3, 5);
    m_window->lvCategory_ItemClick(m_window->row(QStringLiteral("Task")));

    EXPECT_EQ(run(), 0);
    show("first run");
    ASSERT_EQ(m_reviews.size(), 1);
    // Quote and Visit go into the store, "From the phone" comes into the system, and the paired
    // call is changed in the system.
    EXPECT_EQ(m_reviews.last().toStdString(), "Addtions:2|be modified:0|Addtions:1|be modified:1");
    EXPECT_EQ(rows().toStdString(),
              "call li/PHONE/2026-03-02 08:30:00/0.4/5/1,"
              "From the phone/Phone/2026-03-06 08:30:00/<null>/5/0,"
              "Quote/Mail/<null>/<null>/5/0,"
              "Visit/Visit/2026-03-05 14:00:00/<null>/5/0");
    EXPECT_EQ(links(), u"4");
    const QStringList afterFirst = files(m_tasks);
    // The two files put there by the test and the two written for Quote and Visit. A fifth file
    // would mean that the paired call had been copied as well.
    ASSERT_EQ(afterFirst.size(), 4) << afterFirst.join(u' ').toStdString();
    // A new VTODO's UID is its activity's key; the visit names its contact, whose card was made once.
    const ICalItem visitItem = file(FolderStore::fileNameOf(visit, ItemKind::Task));
    EXPECT_EQ(visitItem.uid, visit);
    // The name is written in the same joined form by which SaveOlTask finds a contact, so the
    // VTODO can lead back to the same person.
    EXPECT_EQ(visitItem.contact, u"LeeAnn");
    EXPECT_TRUE(visitItem.contactUri.startsWith(u"urn:uuid:"));
    EXPECT_EQ(files(m_contacts).size(), 1);
    EXPECT_TRUE(QFile::exists(m_tasks + u'/' + FolderStore::fileNameOf(quote, ItemKind::Task)));
    EXPECT_FALSE(QFile::exists(m_tasks + u'/' + FolderStore::fileNameOf(call, ItemKind::Task))) << "paired, not copied";

    // Nothing changed: nothing queued, nothing written.
    const QString rowsBefore = rows();
    EXPECT_EQ(run(), 0);
    show("second run");
    EXPECT_EQ(m_reviews.last().toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:0");
    // Compares content as well as names, so rewriting a file with different bytes would be noticed
    // even though the number of files stays at four.
    EXPECT_EQ(files(m_tasks), afterFirst);
    EXPECT_EQ(rows(), rowsBefore);
    EXPECT_EQ(files(m_contacts).size(), 1);

    // The VTODO changed, and the activity is given to another user before the write: the server
    // refuses it, it is counted, and nothing else changes.
    ICalItem edited = file(known.uid + QStringLiteral(".ics"));
    edited.percentComplete = 90;
    put(edited);
    // Taken after put(), so the test's own edit is part of the state that the refused run must
    // leave alone.
    const QStringList filesBefore = files(m_tasks);
    // The run has already queued the activity as one of user 5 when the executor becomes 1. The
    // write is refused at that point and the run returns one failure.
    EXPECT_EQ(run(true, [this, call] {
                  exec(QStringLiteral("UPDATE TBLACTIVITY SET F_ACTORID = 1 WHERE F_ACTID = '") + call + u'\'');
              }),
              1);
    show("third run, the activity given to another user mid-run");
    EXPECT_EQ(m_reviews.last().toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:1");
    // Still the 40 percent of the first run and not the 90 of the edited VTODO.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_CMPLTRATIO FROM TBLACTIVITY WHERE F_ACTID = '") + call + u'\''), u"0.4");
    EXPECT_EQ(files(m_tasks), filesBefore);
    EXPECT_EQ(count("TBLACTIVITY"), u"4");
    EXPECT_TRUE(m_boxes->records().isEmpty()) << boxTexts().join(u'|').toStdString();
}

// The range applies to both sides: it must leave out the completed activity as well as the
// completed VTODO.
TEST_F(TaskRunTest, ThePendingRangeLeavesCompletedTasksOutAndAnUnknownRangeCollectsNothing)
{
    insert("Open", "Phone", nullptr);
    insert("Done", "Phone", nullptr, {}, true);
    ICalItem finished = vtodo("Finished", "Phone", "");
    finished.status = QStringLiteral("COMPLETED");
    put(finished);
    put(vtodo("Waiting", "Phone", ""));
    settings(3, 4, 1);
    m_window->lvCategory_ItemClick(m_window->row(QStringLiteral("Task")));
    // Cancelled on purpose. Nothing is written or linked, so the next settings start from the same
    // two activities and two files.
    EXPECT_EQ(run(false), 0);
    EXPECT_EQ(m_reviews.last().toStdString(), "Addtions:1|be modified:0|Addtions:1|be modified:0") << "Open and Waiting only";
    EXPECT_EQ(count("TBLACTIVITY"), u"2") << "cancelled: nothing written";

    settings(3, 4, 0);
    EXPECT_EQ(run(false), 0);
    // With range 0, Done and Finished join Open and Waiting, which gives two new ones in each
    // direction.
    EXPECT_EQ(m_reviews.last().toStdString(), "Addtions:2|be modified:0|Addtions:2|be modified:0");

    settings(3, 4, 7);
    // This run is accepted, so the unchanged count at the end comes from having collected nothing
    // and not from a cancelled review. The two message texts are compared exactly, including their
    // letter case.
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(m_reviews.last().toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:0");
    EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("err"), QStringLiteral("Err")}));
    EXPECT_EQ(count("TBLACTIVITY"), u"2");
}

// Both activities match the VTODO by name, category and date. The first may take it, and the
// second must neither be changed nor be linked to the same file.
TEST_F(TaskRunTest, TwoActivitiesMatchingOneVtodoPairItWithTheFirstInRecordsetOrder)
{
    const QString first = insert("Call Li", "Phone", "2026-03-02 09:00:00");
    const QString second = insert("call li", "phone", "2026-03-02 16:00:00");
    ICalItem item = vtodo("Call Li", "Phone", "", QDateTime(QDate(2026, 3, 2), QTime(11, 0)));
    item.percentComplete = 30;
    put(item);
    // Into the system, the store winning: the VTODO pairs with the first row only.
    settings(1, 5);
    m_window->lvCategory_ItemClick(m_window->row(QStringLiteral("Task")));
    EXPECT_EQ(run(), 0);
    // Only the half about the system is checked, since this run goes in that one direction.
    EXPECT_TRUE(m_reviews.last().endsWith(u"|Addtions:0|be modified:1")) << m_reviews.last().toStdString();
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_CMPLTRATIO FROM TBLACTIVITY WHERE F_ACTID = '") + first + u'\''), u"0.3");
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_CMPLTRATIO FROM TBLACTIVITY WHERE F_ACTID = '") + second + u'\''), u"<null>");
    // The link decides which activity later runs compare with the file, so it must name the first
    // row and not merely exist.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_RECID FROM T_PSYNCLINK WHERE F_UID = 5 AND F_HREF = 'call-li.ics'")), first);
    // Both ways: the second row, left without a partner, becomes a VTODO of its own.
    settings(3, 4);
    EXPECT_EQ(run(), 0);
    // The first activity is now linked and unchanged, so it stays out of the counts. The one
    // addition is the second activity.
    EXPECT_EQ(m_reviews.last().toStdString(), "Addtions:1|be modified:0|Addtions:0|be modified:0");
    EXPECT_TRUE(QFile::exists(m_tasks + u'/' + FolderStore::fileNameOf(second, ItemKind::Task)));
}

} // namespace

namespace {

// The real-world files' to-dos, every one of every file (beside the files' events, which a task
// collection leaves alone): each arrives once with its due, completion, percentage, status and
// priority, a repeating one is named, and runs with nothing changed write nothing either side.
TEST_F(TaskRunTest, EveryRealWorldToDoArrivesOnceAndUnchangedRunsWriteNothing)
{
    // The environment variable goes before the folder set at build time. An unset and an empty
    // variable are treated alike.
    const QByteArray corpusEnv = qgetenv("QUORVEL_CORPUS_DIR");
    const QDir corpus(corpusEnv.isEmpty() ? QStringLiteral(QUORVEL_CORPUS_DIR) : QString::fromLocal8Bit(corpusEnv));
    if (!corpus.exists()) GTEST_SKIP() << "the real-world files are not beside the project: " << corpus.path().toStdString();
    for (const qv::sync::testing::CorpusFolder& folder : qv::sync::testing::calendarCorpusFolders(corpus)) {
        const QDir& dir = folder.dir;
        for (const QString& name : dir.entryList({QStringLiteral("*.ics")}, QDir::Files)) {
            QFile f(dir.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray data = f.readAll();
            // Names in iCalendar files may be written in either case, hence the upper-case copy
            // for the search. Files without a to-do are not copied.
            if (data.toUpper().contains("BEGIN:VTODO")) {
                // The folder's name is put in front, so files of the same name from two folders do
                // not overwrite each other.
                ASSERT_TRUE(writeFile(m_tasks + u'/' + folder.name + u'-' + name, data));
            }
        }
    }
    FolderStore store(root(QStringLiteral("Local")));
    QList<StoreItemRef> listed;
    QString error;
    ASSERT_TRUE(store.items(QStringLiteral("Tasks"), &listed, &error)) << error.toStdString();
    const qsizetype todos = std::count_if(listed.begin(), listed.end(), [](const StoreItemRef& r) { return r.kind == ItemKind::Task; });
    // Guards against a folder that exists but holds next to nothing, with which the comparisons
    // below would pass without testing much.
    ASSERT_GE(todos, 5);
    settings(3, 4);
    QStringList notTaken;
    m_runner.steps << [&](QDialog& d) {
        auto& review = dynamic_cast<FrmMessage&>(d);
        // The names of the to-dos that need a remark are in the label's tooltip, one on a line.
        // The label is checked for being hidden first, because splitting an empty text would give
        // a list with one empty name and spoil the count.
        notTaken = review.lblNotTaken->isHidden() ? QStringList() : review.lblNotTaken->toolTip().split(u'\n');
        review.cmdAccept->click();
    };
    qint32 failed = -1;
    EXPECT_EQ(SynTask(*m_window, &failed), 0);
    EXPECT_EQ(failed, 0);
    // A repeating to-do is named in the list although it does arrive, so it must not be
    // subtracted. With 10 to-dos listed and 3 names, one of them marked as taken once, 10 - (3 -
    // 1) = 8 activities are expected.
    const qsizetype once = std::count_if(notTaken.begin(), notTaken.end(), [](const QString& n) { return n.contains(u"taken once"); });
    std::cerr << todos << " to-dos listed, " << notTaken.size() - once << " not taken, " << once << " repeating ones taken once, "
              << failed << " writes failed\n";
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY")).toLongLong(), todos - (notTaken.size() - once))
        << notTaken.join(u'\n').toStdString();
    // The to-do of vobject's file as it has it: due and not completed, once for each of its two copies.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) || '/' || MIN(substr(CAST(F_ACTPETIME AS TEXT), 1, 10)) || '/' || MAX(F_ACTCOMPLETED) "
                                              "FROM TBLACTIVITY WHERE F_ACTNAME = 'Submit Quebec Income Tax Return for 2006'")),
              u"2/2007-05-01/0");
    // Starts at 2 because the run above was the first. The state is recorded anew before each run,
    // so a failure points to the run that wrote something.
    for (int i = 2; i <= 3; ++i) {
        const QStringList before = files(m_tasks);
        const QString rowsBefore = rows();
        run();
        EXPECT_EQ(m_reviews.last().toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:0") << "run " << i;
        EXPECT_EQ(files(m_tasks), before) << "run " << i;
        EXPECT_EQ(rows(), rowsBefore) << "run " << i;
    }
}

} // namespace
