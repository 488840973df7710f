// The links an activity written from a calendar item gets, through a real session of a data server:
// its contact by the item's contact text, its account by the item's company under the user's rights,
// and on the store side the contact's vCard found or made once in the default contact collection.
#include "synactivitylinks.h"

#include "folderstore.h"
#include "icalitem.h"
#include "language.h"
#include "mdlsyncalendar.h"
#include "mdlsyncontact.h"
#include "mdlsyntask.h"
#include "recordwrite.h"
#include "syncsessiontest.h"
#include "vcardcodec.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace qv::sync;
using qv::sync::testing::SyncDialogsTest;
using qv::sync::testing::writeFile;

class ActivityLinksTest : public SyncDialogsTest {
protected:
    void SetUp() override
    {
        SyncDialogsTest::SetUp();
        ASSERT_TRUE(m_local.isValid());
        const QString path = m_local.filePath(QStringLiteral("Base.idb"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEL_LOCALDB_FILE), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        synState().LocalCnnString = path;
    }
    QString scalar(const QString& sql) { return m_fixture.scalar(sql); }
    QString contactRow(const char* surname, const char* given)
    {
        QString key;
        VCard card;
        setContactNames(card, QString::fromUtf8(surname), QString::fromUtf8(given));
        QList<SynMapRow> map;
        EXPECT_EQ(LoadFieldMap(QStringLiteral("TBLCONTACT"), &map), 0);
        EXPECT_EQ(SaveOlContact(card, 1, map, {}, &key), 0) << m_session->ErrInfo().Description().toStdString();
        return key;
    }
    QTemporaryDir m_local;
};

TEST(WeekdayMask, DayNumbersBecomeDayBits)
{
    const struct {
        qint16 day;
        qint32 mask;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 8}, {5, 16}, {6, 32}, {7, 64}, {8, 0}, {-1, 0}, {32767, 0}};
    for (const auto& c : cases) EXPECT_EQ(WeekdayMask(c.day), c.mask) << c.day;
}

// A row's cells as the record write is handed them: "column=text:value", "column=Null".
QString cellsOf(const recordwrite::RecordRow& row)
{
    QStringList parts;
    for (const recordwrite::RecordCell& c : row.cells()) {
        const bool text = c.kind == datasource::Enum_FieldType::F_Text;
        parts << c.column + u'=' + (c.value.isMissing() ? QStringLiteral("Null") : QString::fromLatin1(text ? "text:" : "other:") + c.value.displayText());
    }
    return parts.join(u',');
}

TEST_F(ActivityLinksTest, TheContactIsTheSurnameFollowedByTheGivenName)
{
    const QString lee = contactRow("Lee", "Ann");
    ASSERT_FALSE(lee.isEmpty());
    const struct {
        const char* names;
        QString cell;
    } cases[] = {
        {"LeeAnn", QStringLiteral("F_CNTCTID=text:") + lee},
        {"Lee Ann", QStringLiteral("F_CNTCTID=Null")},
        {"", QStringLiteral("F_CNTCTID=Null")},
        {"O'Brien", QStringLiteral("F_CNTCTID=Null")},
    };
    for (const auto& c : cases) {
        recordwrite::RecordRow row;
        row.text(QStringLiteral("F_ACTNAME"), QStringLiteral("x"));
        ASSERT_EQ(ChangeTaskContact(QString::fromUtf8(c.names), row), 0) << c.names;
        EXPECT_EQ(cellsOf(row), QStringLiteral("F_ACTNAME=text:x,") + c.cell) << c.names;
    }
    EXPECT_TRUE(m_boxes->records().isEmpty()) << boxTexts().join(u'|').toStdString();
    // Without the right to modify contacts: its warning, nothing appended, still 0.
    exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = F_ARECAUTH & ~4 WHERE F_UID = 5 AND F_RECTYPEIDX = 2"));
    restartSession();
    recordwrite::RecordRow row;
    ASSERT_EQ(ChangeTaskContact(QStringLiteral("LeeAnn"), row), 0);
    EXPECT_TRUE(row.isEmpty());
    EXPECT_EQ(boxTexts().size(), 1);
}

TEST_F(ActivityLinksTest, TheAccountFollowsTheRights)
{
    QString acme;
    ASSERT_EQ(AddAccount(QStringLiteral("Acme"), acme), 0);
    ASSERT_FALSE(acme.isEmpty());
    // The cells an activity gets, new or changed alike.
    const auto add = [](const char* company) {
        recordwrite::RecordRow row;
        const qint16 r = ChangeTaskAccount(QString::fromUtf8(company), row);
        return QString::number(r) + u'|' + cellsOf(row);
    };
    const int before = scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACCOUNT")).toInt();
    const auto accounts = [&] { return scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACCOUNT")).toInt() - before + 1; };
    // Both rights: an empty company is no account, a known one is linked, a new one is made once.
    EXPECT_EQ(add(""), QStringLiteral("0|F_ACCID=Null"));
    EXPECT_EQ(add(""), QStringLiteral("0|F_ACCID=Null"));
    EXPECT_EQ(add("Acme"), QStringLiteral("0|F_ACCID=text:") + acme);
    EXPECT_EQ(add("acme"), QStringLiteral("0|F_ACCID=text:") + acme);
    EXPECT_EQ(accounts(), 1);
    const QString made = add("Beta & Söhne");
    EXPECT_EQ(accounts(), 2);
    const QString beta = scalar(QStringLiteral("SELECT F_ACCID FROM TBLACCOUNT WHERE F_ACCSNAME = 'Beta & Söhne'"));
    EXPECT_EQ(made, QStringLiteral("0|F_ACCID=text:") + beta);
    EXPECT_EQ(add("Beta & Söhne"), QStringLiteral("0|F_ACCID=text:") + beta);
    EXPECT_EQ(accounts(), 2);
    EXPECT_TRUE(m_boxes->records().isEmpty()) << boxTexts().join(u'|').toStdString();

    // Only the right to add: the empty company is looked up like any name, and never made.
    exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = F_ARECAUTH & ~4 WHERE F_UID = 5 AND F_RECTYPEIDX = 1"));
    restartSession();
    EXPECT_EQ(add(""), QStringLiteral("0|F_ACCID=Null"));
    EXPECT_EQ(add("Acme"), QStringLiteral("0|F_ACCID=text:") + acme);
    EXPECT_EQ(accounts(), 2);
    EXPECT_EQ(boxTexts().size(), 2) << "the modify warning, once for each activity";

    // Neither: nothing appended, the two warnings.
    exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = F_ARECAUTH & ~2 WHERE F_UID = 5 AND F_RECTYPEIDX = 1"));
    restartSession();
    m_boxes->clear();
    EXPECT_EQ(add("Gamma"), QStringLiteral("0|"));
    EXPECT_EQ(add("gamma"), QStringLiteral("0|"));
    EXPECT_EQ(accounts(), 2);
    EXPECT_EQ(boxTexts().size(), 4);
}

TEST_F(ActivityLinksTest, TheContactsCardIsFoundOrMadeOnce)
{
    const QString contacts = root(QStringLiteral("Local")) + QStringLiteral("/Contacts");
    ASSERT_TRUE(QDir().mkpath(contacts));
    QString error;
    ASSERT_TRUE(SyncStores().save({QStringLiteral("Local"), QStringLiteral("folder"), root(QStringLiteral("Local")), {}}, &error));
    exec(QStringLiteral("INSERT INTO T_POutlookSyncFolder (F_UID, TransObjectID, OutlookFolder, IsDefault) VALUES (5, 10, 'Local\\Contacts', 1)"));
    // An English user's card of Lee Ann: the surname in the given name.
    VCard lee;
    lee.uid = QStringLiteral("lee-1");
    setContactNames(lee, QStringLiteral("Lee"), QStringLiteral("Ann"));
    ASSERT_TRUE(writeFile(contacts + QStringLiteral("/lee-1.vcf"), writeVCard(lee)));

    ActivityContactBook book;
    ActivityContact found;
    ASSERT_EQ(book.link(QStringLiteral("lee "), QStringLiteral("ANN"), &found, &error), 0) << error.toStdString();
    EXPECT_EQ(found, (ActivityContact{QStringLiteral("lee ANN"), QStringLiteral("urn:uuid:lee-1")}));
    ActivityContact made;
    ASSERT_EQ(book.link(QStringLiteral("Wang"), QStringLiteral("Fang"), &made, &error), 0) << error.toStdString();
    ActivityContact again;
    ASSERT_EQ(book.link(QStringLiteral("Wang"), QStringLiteral("Fang"), &again, &error), 0);
    EXPECT_EQ(made, again);
    EXPECT_EQ(made.text, QStringLiteral("WangFang"));
    EXPECT_EQ(book.created(), 1);
    const QStringList files = QDir(contacts).entryList({QStringLiteral("*.vcf")}, QDir::Files);
    ASSERT_EQ(files.size(), 2);
    // The card made reads as the contact conversion writes an English user's contact.
    FolderStore store(root(QStringLiteral("Local")));
    QList<StoreItemRef> refs;
    ASSERT_TRUE(store.items(QStringLiteral("Contacts"), &refs, &error));
    bool seen = false;
    for (const StoreItemRef& ref : refs) {
        if (QStringLiteral("urn:uuid:") + ref.uid != made.uri) continue;
        QByteArray data;
        QString etag;
        ASSERT_EQ(store.fetch(QStringLiteral("Contacts"), ref.href, &data, &etag, &error), StoreResult::Ok);
        QList<VCard> cards;
        ASSERT_TRUE(readVCards(data, &cards, &error));
        ASSERT_EQ(cards.size(), 1);
        EXPECT_EQ(cards.first().name.family, u"Wang");
        EXPECT_EQ(cards.first().name.given, u"Fang");
        EXPECT_TRUE(IsSameContact(cards.first(), {Variant::fromString(QStringLiteral("Wang")),
                                                  Variant::fromString(QStringLiteral("Fang")), Variant::null()}));
        seen = true;
    }
    EXPECT_TRUE(seen);
    // A second run's book finds the card made by the first.
    ActivityContactBook next;
    ActivityContact later;
    ASSERT_EQ(next.link(QStringLiteral("Wang"), QStringLiteral("Fang"), &later, &error), 0);
    EXPECT_EQ(later, made);
    EXPECT_EQ(next.created(), 0);

    // The item carries it as CONTACT with ALTREP, read back by python3-icalendar.
    ICalItem item;
    item.kind = ICalKind::Task;
    item.uid = QStringLiteral("t1");
    item.summary = QStringLiteral("Call");
    setItemContact(item, made);
    ICalItem read;
    ASSERT_TRUE(readICalItem(writeICalItem(item), &read, &error));
    EXPECT_EQ(itemContact(read), made);
    setItemContact(item, {});
    EXPECT_FALSE(writeICalItem(item).contains("CONTACT"));
}

TEST_F(ActivityLinksTest, NoContactCollectionFailsTheLink)
{
    ActivityContactBook book;
    ActivityContact contact;
    QString error;
    EXPECT_EQ(book.link(QStringLiteral("Wang"), QStringLiteral("Fang"), &contact, &error), -1);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(contact, ActivityContact{});
}

} // namespace

namespace {

// The records a sync run makes are the records the screens make: the same write, the same server
// rules, the same defaults of a new account.
class SyncRecordsTest : public ActivityLinksTest {};

TEST_F(SyncRecordsTest, ACardsContactAndAccountGetTheScreensOutcome)
{
    // An own company whose currency is neither language's default: a new account takes it.
    exec(QStringLiteral("UPDATE TBLACCOUNT SET F_ACCCURRIDX = 3 WHERE F_ACCID = (SELECT F_ACCID FROM TBLSYSINFO)"));
    QString acme;
    ASSERT_EQ(AddAccount(QStringLiteral("Acme O'Neil"), acme), 0) << m_session->ErrInfo().Description().toStdString();
    ASSERT_FALSE(acme.isEmpty());
    const QString where = QStringLiteral(" WHERE F_ACCID = '") + acme + u'\'';
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_ACCSNAME FROM TBLACCOUNT") + where), QStringLiteral("Acme O'Neil"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_ACCCURRIDX FROM TBLACCOUNT") + where), QStringLiteral("3"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACCINFO") + where), QStringLiteral("1"));
    const QString user = scalar(QStringLiteral("SELECT F_UID FROM TBLUSER WHERE F_UID = 5"));
    ASSERT_EQ(user, QStringLiteral("5"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_CREATORID FROM TBLACCOUNT") + where), user);

    const QString contact = contactRow("Holmes", "Sherlock");
    ASSERT_FALSE(contact.isEmpty());
    const QString mine = QStringLiteral(" WHERE F_CNTCTID = '") + contact + u'\'';
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_SURNAME || '|' || F_GIVENNAME FROM TBLCONTACT") + mine),
              QStringLiteral("Holmes|Sherlock"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_CREATORID FROM TBLCONTACT") + mine), user);
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_UID || '|' || F_ISPRIMARY FROM TBLACL WHERE F_RECID = '") + contact + u'\''),
              QStringLiteral("5|1"))
        << "owned by the user who ran the sync, as a contact typed on the screen";

    // Without the right to add contacts the data server refuses the card's contact, as the screen's save;
    // the account and address made for its company in the same transaction go with it.
    exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = F_ARECAUTH & ~2 WHERE F_UID = 5 AND F_RECTYPEIDX = 2"));
    restartSession();
    const QString counts = QStringLiteral("SELECT (SELECT COUNT(*) FROM TBLCONTACT) || '|' || (SELECT COUNT(*) FROM TBLACCOUNT) "
                                          "|| '|' || (SELECT COUNT(*) FROM TBLADDRESS) || '|' || (SELECT COUNT(*) FROM TBLACCINFO)");
    const QString before = scalar(counts);
    VCard card;
    setContactNames(card, QStringLiteral("Watson"), QStringLiteral("John"));
    card.organization = {QStringLiteral("Baker Street")};
    card.addresses = {{{QStringLiteral("work")}, {}, {}, QStringLiteral("221B Baker Street"), QStringLiteral("London"), {}, {}, {}}};
    QList<SynMapRow> map;
    ASSERT_EQ(LoadFieldMap(QStringLiteral("TBLCONTACT"), &map), 0);
    QString key;
    EXPECT_EQ(SaveOlContact(card, 1, map, {}, &key), -1);
    EXPECT_TRUE(key.isEmpty()) << key.toStdString();
    EXPECT_EQ(scalar(counts), before);
}

// An appointment or task taken from a store is written as one typed on its screen: the user its
// executor and (by the data server's stamp) its creator, self-created, read back through his own
// calendar and activity lists; a change to another executor's activity is refused as the screen's
// save refuses it, the account made for the item going with it; the rights decide the account.
TEST_F(SyncRecordsTest, AnItemsActivityGetsTheScreensOutcome)
{
    QList<SynMapRow> calendar;
    ASSERT_EQ(LoadFieldMap(QStringLiteral("VW_CALENDAR"), &calendar), 0);
    QList<SynMapRow> tasks;
    ASSERT_EQ(LoadFieldMap(QStringLiteral("TBLACTIVITY"), &tasks), 0);
    ICalItem event;
    event.kind = ICalKind::Event;
    event.summary = QStringLiteral("Visit O'Neil");
    event.start = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
    event.end = QDateTime(QDate(2026, 3, 2), QTime(10, 0));
    event.company = QStringLiteral("Acme");
    ICalItem task;
    task.kind = ICalKind::Task;
    task.summary = QStringLiteral("Call O'Neil");
    task.start = QDateTime(QDate(2026, 3, 3), QTime(9, 0));
    task.company = QStringLiteral("Acme");
    const QString holmes = contactRow("Holmes", "Sherlock");
    task.contact = QStringLiteral("HolmesSherlock");

    QString appointment;
    ASSERT_EQ(SaveOlAppointment(event, 1, calendar, {}, &appointment), 0) << m_session->ErrInfo().Description().toStdString();
    QString todo;
    bool written = false;
    ASSERT_EQ(SaveOlTask(task, 1, tasks, {}, &todo, &written), 0) << m_session->ErrInfo().Description().toStdString();
    ASSERT_TRUE(written);
    const QString acme = scalar(QStringLiteral("SELECT F_ACCID FROM TBLACCOUNT WHERE F_ACCSNAME = 'Acme'"));
    ASSERT_FALSE(acme.isEmpty());
    const auto outcome = [this](const QString& key) {
        return scalar(QStringLiteral("SELECT F_ACTNAME || '|' || F_ACTORID || '|' || F_CREATORID || '|' || F_ACTASSTYPEIDX || '|' "
                                     "|| COALESCE(F_ACCID, '') || '|' || COALESCE(F_CNTCTID, '') FROM TBLACTIVITY WHERE F_ACTID = '")
                      + key + u'\'');
    };
    EXPECT_EQ(outcome(appointment), QStringLiteral("Visit O'Neil|5|5|1|") + acme + u'|');
    EXPECT_EQ(outcome(todo), QStringLiteral("Call O'Neil|5|5|1|") + acme + u'|' + holmes);
    // Read back by the user as his own, through the lists the screens show.
    for (const auto& [frame, key] : {std::pair{QStringLiteral("Calendar"), appointment},
                                     std::pair{QStringLiteral("ActivityMyActivity"), todo}}) {
        Recordset rows;
        ASSERT_GE(m_session->OpenRecordset(rows, frame, QString(),
                                           sqlliteral::RowText().text(QStringLiteral("F_ACTID"), key).equalities()),
                  0)
            << frame.toStdString() << ' ' << m_session->ErrInfo().Description().toStdString();
        EXPECT_EQ(rows.recordCount(), 1) << frame.toStdString();
    }

    // Handed to another user since: the changes of the store are refused, nothing is left behind.
    exec(QStringLiteral("UPDATE TBLACTIVITY SET F_ACTORID = 1, F_ACTASSTYPEIDX = 2 WHERE F_ACTID IN ('") + appointment
         + QStringLiteral("', '") + todo + QStringLiteral("')"));
    const QString accounts = scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACCOUNT"));
    ICalItem moved = event;
    moved.summary = QStringLiteral("Moved");
    moved.company = QStringLiteral("Newco");
    EXPECT_EQ(SaveOlAppointment(moved, 2, calendar, appointment), -1);
    ICalItem renamed = task;
    renamed.summary = QStringLiteral("Renamed");
    renamed.company = QStringLiteral("Newco");
    EXPECT_EQ(SaveOlTask(renamed, 2, tasks, todo, nullptr, &written), -1);
    EXPECT_FALSE(written);
    EXPECT_EQ(outcome(appointment), QStringLiteral("Visit O'Neil|1|5|2|") + acme + u'|');
    EXPECT_EQ(outcome(todo), QStringLiteral("Call O'Neil|1|5|2|") + acme + u'|' + holmes);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACCOUNT")), accounts);

    // Without the right to add accounts (every user adds his own activities) the appointment is
    // written without an account for its unknown company, and none is made.
    exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = F_ARECAUTH & ~2 WHERE F_UID = 5 AND F_RECTYPEIDX = 1"));
    restartSession();
    QString plain;
    ASSERT_EQ(SaveOlAppointment(moved, 1, calendar, {}, &plain), 0) << m_session->ErrInfo().Description().toStdString();
    EXPECT_EQ(outcome(plain), QStringLiteral("Moved|5|5|1||"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACCOUNT")), accounts);
}

} // namespace
