// The folder store on a private folder: one table of steps run in order on one store, each step
// naming what it does and what the store must answer, then a hand-made vdir as other programs leave it.
#include "folderstore.h"
#include "vcardcodec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace qv::sync {
namespace {

// Exercises FolderStore on private temporary folders, checking both what it answers and what is on
// disk afterwards. The helpers build cards through the codec and read or write files directly, so
// a test can play the part of another program that changes a folder behind the store's back. An
// ETag travels from a listing, a create or a replace into the next replace, which is refused once
// the item's content has changed. Within a test the order of calls matters, since later calls
// build on the files, ETags and warnings left by earlier ones; between tests nothing is shared.
QByteArray card(const QString& uid, const QString& name)
{
    VCard c;
    c.uid = uid;
    c.formattedName = name;
    return writeVCard(c);
}

// Opening with WriteOnly truncates the file and rewrites it in place, with no temporary file and
// no rename; the rewrite test depends on that. A short write counts as failure. The file is closed
// when f goes out of scope, so the store sees the new content on its next call.
bool writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// A file that cannot be opened reads as empty, the same as an empty file, so a contains() check on
// a missing file fails instead of passing by accident.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(FolderStore, StepsOnOneCollection)
{
    QTemporaryDir dir;
    // The root lies one level below the temporary folder, so a name that climbed out of the
    // collection or the store would still land inside dir, where the checks look for x.vcf and
    // y.vcf.
    const QString root = dir.filePath(QStringLiteral("store"));
    FolderStore store(root);
    QString error;
    ASSERT_TRUE(store.createCollection(QStringLiteral("Contacts"), QStringLiteral("联系人"), &error)) << error.toStdString();
    const QString contacts = QDir(root).filePath(QStringLiteral("Contacts"));

    // These two carry state between the steps. The first step fills first, whose ETag is never
    // updated and so becomes the stale one after the replace; etag holds the result of that
    // replace. Steps that expect a refusal write into locals of their own, to leave both
    // untouched.
    StoreItemRef first;
    QString etag;
    // One row of the table: run acts on the store, its result is compared with expected, and check
    // then looks at the files or warnings before the next row changes them.
    struct Step {
        const char* what;
        std::function<StoreResult()> run;
        StoreResult expected;
        std::function<bool()> check;
    };
    // The lambdas capture by reference, so a row reads first and etag when it runs, not when the
    // table is built. Moving or removing a row changes what the later ones find.
    const Step steps[] = {
        {"create an item named after its UID",
         [&] { return store.create(QStringLiteral("Contacts"), ItemKind::Contact, QStringLiteral("li-1"),
                                   card(QStringLiteral("li-1"), QStringLiteral("Li")), &first, &error); },
         StoreResult::Ok, [&] { return first.href == u"li-1.vcf" && QFile::exists(contacts + QStringLiteral("/li-1.vcf")); }},
        {"create the same UID again is refused",
         [&] { StoreItemRef r; return store.create(QStringLiteral("Contacts"), ItemKind::Contact, QStringLiteral("li-1"),
                                                   card(QStringLiteral("li-1"), QStringLiteral("Other")), &r, &error); },
         StoreResult::Exists, [&] { return readFile(contacts + QStringLiteral("/li-1.vcf")).contains("FN:Li\r\n"); }},
        {"list shows the item with its ETag",
         [&] { QList<StoreItemRef> refs;
               // Ok needs both a successful call and a list equal to exactly the created item,
               // ETag included; anything else is turned into Failed so that the comparison in the
               // loop catches it.
               const bool ok = store.items(QStringLiteral("Contacts"), &refs, &error);
               return ok && refs == QList<StoreItemRef>{first} ? StoreResult::Ok : StoreResult::Failed; },
         StoreResult::Ok, [] { return true; }},
        {"replace with the right ETag",
         [&] { return store.replace(QStringLiteral("Contacts"), first.href, first.etag,
                                    card(QStringLiteral("li-1"), QStringLiteral("Li Ming")), &etag, &error); },
         StoreResult::Ok, [&] { return etag != first.etag && readFile(contacts + QStringLiteral("/li-1.vcf")).contains("FN:Li Ming"); }},
        {"replace with the stale ETag is a conflict and writes nothing",
         [&] { QString e; return store.replace(QStringLiteral("Contacts"), first.href, first.etag,
                                               card(QStringLiteral("li-1"), QStringLiteral("Stale")), &e, &error); },
         StoreResult::Conflict, [&] { return readFile(contacts + QStringLiteral("/li-1.vcf")).contains("FN:Li Ming"); }},
        {"an outside edit changes the ETag, so the last one is stale",
         [&] { if (!writeFile(contacts + QStringLiteral("/li-1.vcf"), card(QStringLiteral("li-1"), QStringLiteral("Edited")))) {
                   // Failed differs from the expected Conflict, so a broken setup cannot pass for
                   // the refusal under test.
                   return StoreResult::Failed;
               }
               // etag matches the content "Li Ming" from the earlier replace, while the file now
               // says "Edited". The store has to notice the change from the file itself, as no
               // call of its own made it.
               QString e; return store.replace(QStringLiteral("Contacts"), first.href, etag,
                                               card(QStringLiteral("li-1"), QStringLiteral("Mine")), &e, &error); },
         StoreResult::Conflict, [&] { return readFile(contacts + QStringLiteral("/li-1.vcf")).contains("FN:Edited"); }},
        {"a UID of ../x stays inside the collection",
         [&] { StoreItemRef r;
               // Dots and slash are escaped byte by byte: "../x" becomes "%2E%2E%2Fx", a plain
               // file name with no path in it. Any other href is turned into Failed, even when the
               // creation itself succeeded.
               const StoreResult res = store.create(QStringLiteral("Contacts"), ItemKind::Contact, QStringLiteral("../x"),
                                                    card(QStringLiteral("../x"), QStringLiteral("Dots")), &r, &error);
               return res == StoreResult::Ok && r.href == u"%2E%2E%2Fx.vcf" ? res : StoreResult::Failed; },
         StoreResult::Ok, [&] { return QFile::exists(contacts + QStringLiteral("/%2E%2E%2Fx.vcf")) && !QFile::exists(root + QStringLiteral("/x.vcf"))
                                       && !QFile::exists(dir.filePath(QStringLiteral("x.vcf"))); }},
        {"a bad file is skipped and reported once",
         [&] { if (!writeFile(contacts + QStringLiteral("/broken.vcf"), "BEGIN:VCARD\r\nno colon\r\n")) return StoreResult::Failed;
               // Two items are expected, li-1 and ../x, with broken.vcf left out. Using one list
               // for both rounds also shows that items() replaces the list's content, as appending
               // would give 4 the second time. The second round must not repeat the warning.
               QList<StoreItemRef> refs;
               for (int i = 0; i < 2; ++i) {
                   if (!store.items(QStringLiteral("Contacts"), &refs, &error) || refs.size() != 2) return StoreResult::Failed;
               }
               return StoreResult::Ok; },
         StoreResult::Ok, [&] { return store.warnings().size() == 1 && store.warnings().first().contains(u"broken.vcf"); }},
        {"a task in a collection of contacts is refused",
         [&] { StoreItemRef r; return store.create(QStringLiteral("Contacts"), ItemKind::Task, QStringLiteral("t-1"),
                                                   "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n", &r, &error); },
         StoreResult::Failed, [&] { return !QFile::exists(contacts + QStringLiteral("/t-1.ics")); }},
        {"a href that leaves the collection is not read",
         [&] { QByteArray d; QString e; return store.fetch(QStringLiteral("Contacts"), QStringLiteral("../displayname"), &d, &e, &error); },
         StoreResult::Missing, [] { return true; }},
        {"a collection id that leaves the store is not one",
         [&] { StoreItemRef r; return store.create(QStringLiteral(".."), ItemKind::Contact, QStringLiteral("y"),
                                                   card(QStringLiteral("y"), QStringLiteral("Y")), &r, &error); },
         StoreResult::Missing, [&] { return !QFile::exists(dir.filePath(QStringLiteral("y.vcf"))); }},
    };
    // The steps add up to the file count tested after the loop: li-1.vcf, the escaped ../x card
    // and broken.vcf are three of the four, and the refused steps must add none.
    for (const Step& s : steps) {
        // Cleared so that a message found below comes from this step and not from an earlier
        // refusal.
        error.clear();
        // The streamed text is evaluated only after the comparison has failed, so it shows the
        // message run() just left in error.
        EXPECT_EQ(s.run(), s.expected) << s.what << ": " << error.toStdString();
        EXPECT_TRUE(s.check()) << s.what;
        // A refusal has to say why: each result other than Ok must leave a message in error.
        if (s.expected != StoreResult::Ok) {
            EXPECT_FALSE(error.isEmpty()) << s.what;
        }
    }
    // No temporary file is left behind by the exclusive creation.
    EXPECT_EQ(QDir(contacts).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

TEST(FolderStore, ReadsAHandMadeVdir)
{
    QTemporaryDir dir;
    QDir root(dir.path());
    // mkpath also creates work itself. The hidden folder inside it must not turn up as an item, a
    // kind or a warning.
    ASSERT_TRUE(root.mkpath(QStringLiteral("work/.cache")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("personal")));
    // A folder without items is still a collection, with an empty set of kinds.
    ASSERT_TRUE(root.mkpath(QStringLiteral("empty")));
    // The line break at the end is not part of the name: the expected name below is "工作 Work"
    // without it.
    ASSERT_TRUE(writeFile(root.filePath(QStringLiteral("work/displayname")), "工作 Work\n"));
    ASSERT_TRUE(writeFile(root.filePath(QStringLiteral("work/a.vcf")), card(QStringLiteral("a"), QStringLiteral("A"))));
    // A file with a foreign extension must neither add a kind to the collection nor cause a
    // warning.
    ASSERT_TRUE(writeFile(root.filePath(QStringLiteral("work/notes.txt")), "not an item"));
    // One event and one task in the same folder, so that the collection reports both kinds.
    ASSERT_TRUE(writeFile(root.filePath(QStringLiteral("personal/meet.ics")),
                          "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:m-1\r\nDTSTAMP:20260101T000000Z\r\n"
                          "DTSTART:20260105T090000Z\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"));
    ASSERT_TRUE(writeFile(root.filePath(QStringLiteral("personal/todo.ics")),
                          "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTODO\r\nUID:t-1\r\nDTSTAMP:20260101T000000Z\r\n"
                          "END:VTODO\r\nEND:VCALENDAR\r\n"));
    // The store is opened on a folder that already has content, and no createCollection is called:
    // the folders alone make the collections.
    FolderStore store(dir.path());
    QList<StoreCollection> collections;
    QString error;
    ASSERT_TRUE(store.collections(&collections, &error)) << error.toStdString();
    // The comparison depends on order, so the collections must come sorted by folder name. Without
    // a displayname file the folder name serves as the name, as for empty and personal.
    const QList<StoreCollection> expected{
        {QStringLiteral("empty"), QStringLiteral("empty"), {}},
        {QStringLiteral("personal"), QStringLiteral("personal"), {ItemKind::Event, ItemKind::Task}},
        {QStringLiteral("work"), QStringLiteral("工作 Work"), {ItemKind::Contact}},
    };
    EXPECT_EQ(collections, expected);
    QList<StoreItemRef> refs;
    ASSERT_TRUE(store.items(QStringLiteral("personal"), &refs, &error));
    ASSERT_EQ(refs.size(), 2);
    EXPECT_EQ(refs.at(0).uid, u"m-1");
    EXPECT_EQ(refs.at(1).kind, ItemKind::Task);
    QByteArray data;
    QString etag;
    // The ETag can be recomputed from the fetched bytes alone with etagOf, so it depends on the
    // content and not on the file's time or name.
    ASSERT_EQ(store.fetch(QStringLiteral("work"), QStringLiteral("a.vcf"), &data, &etag, &error), StoreResult::Ok);
    EXPECT_EQ(etag, FolderStore::etagOf(data));
    EXPECT_TRUE(store.warnings().isEmpty());
}

TEST(FolderStore, FileNamesKeepDistinctUidsApart)
{
    // An empty name means that no exact result is expected and only the limits below apply. The
    // percent sign is itself escaped, so "a%2Fb" becomes "a%252Fb" and cannot meet "a/b", which
    // becomes "a%2Fb". A letter outside ASCII is escaped per UTF-8 byte: 李 is E6 9D 8E.
    const struct {
        QString uid;
        QString name;
    } cases[] = {
        {QStringLiteral("abc-1_2"), QStringLiteral("abc-1_2.vcf")},
        {QStringLiteral("../x"), QStringLiteral("%2E%2E%2Fx.vcf")},
        {QStringLiteral("a%2Fb"), QStringLiteral("a%252Fb.vcf")},
        {QStringLiteral("a/b"), QStringLiteral("a%2Fb.vcf")},
        {QString::fromUtf8("李"), QStringLiteral("%E6%9D%8E.vcf")},
        {QString(300, u'a'), QString()},
    };
    for (const auto& c : cases) {
        const QString name = FolderStore::fileNameOf(c.uid, ItemKind::Contact);
        if (!c.name.isEmpty()) {
            EXPECT_EQ(name, c.name);
        }
        // File systems commonly limit a name to 255 bytes, not characters, hence the UTF-8 size.
        // The UID of 300 letters would give 304 with its extension, so its name has to be
        // shortened.
        EXPECT_LE(name.toUtf8().size(), 255);
        EXPECT_FALSE(name.contains(u'/'));
    }
}

TEST(FolderStore, AFileRewrittenInPlaceIsListedWithItsNewContent)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("store"));
    FolderStore store(root);
    QString error;
    ASSERT_TRUE(store.createCollection(QStringLiteral("Contacts"), {}, &error)) << error.toStdString();
    const QString path = QDir(root).filePath(QStringLiteral("Contacts/other.vcf"));
    // The file is called other.vcf while its UID is o-1: an item is found by its content, whatever
    // its file is called.
    ASSERT_TRUE(writeFile(path, card(QStringLiteral("o-1"), QStringLiteral("Before"))));
    // A bad file beside the good one, to see that a repeated listing does not report it again.
    ASSERT_TRUE(writeFile(QDir(root).filePath(QStringLiteral("Contacts/broken.vcf")), QByteArrayLiteral("not a card")));
    // Files older than the file system's clock tick are taken from what the last listing read.
    std::this_thread::sleep_for(std::chrono::milliseconds(2200));
    // First listing after the wait, with both files old enough for the next one to reuse what is
    // read here.
    QList<StoreItemRef> before;
    ASSERT_TRUE(store.items(QStringLiteral("Contacts"), &before, &error)) << error.toStdString();
    ASSERT_EQ(before.size(), 1);
    // Taken after the first listing, so only warnings added by the second one would make a
    // difference.
    const qsizetype warned = store.warnings().size();
    QList<StoreItemRef> again;
    ASSERT_TRUE(store.items(QStringLiteral("Contacts"), &again, &error));
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(again.first().etag, before.first().etag);
    EXPECT_EQ(store.warnings().size(), warned);
    // Another program writes the same file again, same length, no rename: the folder's time stays.
    const QByteArray after = card(QStringLiteral("o-2"), QStringLiteral("Afters"));
    // Checks the test's own premise: "o-1" with "Before" and "o-2" with "Afters" must give equally
    // long cards, or the file size alone would reveal the change.
    ASSERT_EQ(after.size(), card(QStringLiteral("o-1"), QStringLiteral("Before")).size());
    ASSERT_TRUE(writeFile(path, after));
    QList<StoreItemRef> listed;
    ASSERT_TRUE(store.items(QStringLiteral("Contacts"), &listed, &error)) << error.toStdString();
    ASSERT_EQ(listed.size(), 1);
    // The path is the same but the UID is new, so nothing remembered from the earlier content may
    // be listed.
    EXPECT_EQ(listed.first().uid, u"o-2");
    EXPECT_EQ(listed.first().etag, FolderStore::etagOf(after));
    EXPECT_NE(listed.first().etag, before.first().etag);
    // A file that turns into something that is not one item leaves the listing; one removed too.
    ASSERT_TRUE(writeFile(path, QByteArrayLiteral("not a card")));
    // listed still holds the earlier item, so an empty result also shows that items() clears the
    // list it is given.
    ASSERT_TRUE(store.items(QStringLiteral("Contacts"), &listed, &error));
    EXPECT_TRUE(listed.isEmpty());
    // Valid content brings the item back: having once been bad must not keep a file out of later
    // listings.
    ASSERT_TRUE(writeFile(path, after));
    ASSERT_TRUE(store.items(QStringLiteral("Contacts"), &listed, &error));
    EXPECT_EQ(listed.size(), 1);
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(store.items(QStringLiteral("Contacts"), &listed, &error));
    EXPECT_TRUE(listed.isEmpty());
}

TEST(FolderStore, EachCardOfAnAddressBookFileIsAnItemAndAWriteKeepsTheOthers)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("store"));
    FolderStore store(root);
    QString error;
    ASSERT_TRUE(store.createCollection(QStringLiteral("Contacts"), {}, &error)) << error.toStdString();
    const QString path = QDir(root).filePath(QStringLiteral("Contacts/export.vcf"));
    // The UID contains "@" to show that the part of the href after "#" is escaped too: "a@b" gives
    // "a%40b".
    const QByteArray first = card(QStringLiteral("a@b"), QStringLiteral("Ann"));
    const QByteArray second = card(QStringLiteral("b-2"), QStringLiteral("Bob"));
    // Written by hand because it must have no UID at all; the item can then be addressed only by
    // its place in the file.
    const QByteArray third = QByteArrayLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:No Uid\r\nN:Uid;No;;;\r\nEND:VCARD\r\n");
    ASSERT_TRUE(writeFile(path, first + second + third));

    QList<StoreItemRef> listed;
    ASSERT_TRUE(store.items(QStringLiteral("Contacts"), &listed, &error)) << error.toStdString();
    QStringList hrefs;
    for (const StoreItemRef& r : listed)
        hrefs << r.href;
    // For a file with several cards the href is the file name, "#", and the escaped UID. The card
    // without a UID gets its place counted from 1, here 3.
    EXPECT_EQ(hrefs, (QStringList{QStringLiteral("export.vcf#a%40b"), QStringLiteral("export.vcf#b-2"),
                                   QStringLiteral("export.vcf#3")}));
    EXPECT_TRUE(store.warnings().isEmpty()) << store.warnings().join(u'\n').toStdString();
    // Guards the indexing below, which uses entries 0 to 2.
    ASSERT_EQ(listed.size(), 3);
    EXPECT_EQ(listed[0].uid, u"a@b");
    // The place is used in the href only and is not passed off as a UID.
    EXPECT_TRUE(listed[2].uid.isEmpty());

    // Each card reads as itself, under the ETag the listing gave.
    const QByteArray expected[] = {first, second, third};
    for (int i = 0; i < 3; ++i) {
        QByteArray data;
        QString etag;
        // Each fetch must return just its own card, byte for byte, out of the shared file.
        ASSERT_EQ(store.fetch(QStringLiteral("Contacts"), listed[i].href, &data, &etag, &error), StoreResult::Ok);
        EXPECT_EQ(data, expected[i]) << i;
        EXPECT_EQ(etag, listed[i].etag) << i;
    }
    // The second card written back: the file keeps the other two as they were.
    const QByteArray changed = card(QStringLiteral("b-2"), QStringLiteral("Robert"));
    QString newEtag;
    // The refusal must leave the card as it was: the next call succeeds with the ETag from the
    // listing, which would no longer match had anything been written.
    EXPECT_EQ(store.replace(QStringLiteral("Contacts"), listed[1].href, QStringLiteral("stale"), changed, &newEtag, &error),
              StoreResult::Conflict);
    ASSERT_EQ(store.replace(QStringLiteral("Contacts"), listed[1].href, listed[1].etag, changed, &newEtag, &error),
              StoreResult::Ok)
        << error.toStdString();
    // Exact bytes are compared. "Robert" is longer than "Bob", so the third card moves within the
    // file and must still come through whole.
    EXPECT_EQ(readFile(path), first + changed + third);
    QList<StoreItemRef> again;
    ASSERT_TRUE(store.items(QStringLiteral("Contacts"), &again, &error));
    ASSERT_EQ(again.size(), 3);
    // ETags belong to the card and not to the file: although the file was rewritten, the first and
    // third keep theirs, and the second has the one replace() returned.
    EXPECT_EQ(again[0].etag, listed[0].etag);
    EXPECT_EQ(again[1].etag, newEtag);
    EXPECT_NE(again[1].etag, listed[1].etag);
    EXPECT_EQ(again[2].etag, listed[2].etag);
    // A card no longer in its file is missing, not another card.
    QByteArray data;
    QString etag;
    EXPECT_EQ(store.fetch(QStringLiteral("Contacts"), QStringLiteral("export.vcf#gone"), &data, &etag, &error),
              StoreResult::Missing);
    EXPECT_TRUE(data.isEmpty());
}

// A calendar exported whole: each UID is an item (a repeating event and its overridden instance are
// one), an event without a UID is one by its place; one written back keeps the file's others and its
// time zone, and a zone it names that the file lacks is added beside it.
TEST(FolderStore, EveryItemOfACalendarFile)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("store"));
    FolderStore store(root);
    QString error;
    ASSERT_TRUE(store.createCollection(QStringLiteral("Calendar"), {}, &error)) << error.toStdString();
    const QString path = QDir(root).filePath(QStringLiteral("Calendar/export.ics"));
    const QByteArray zone = "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:STANDARD\r\nDTSTART:19701025T030000\r\n"
                            "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";
    // The series names a zone by TZID, so the item makes sense only together with the VTIMEZONE
    // above.
    const QByteArray series = "BEGIN:VEVENT\r\nUID:s@x\r\nDTSTART;TZID=Europe/Berlin:20260105T090000\r\nRRULE:FREQ=WEEKLY\r\n"
                              "SUMMARY:Series\r\nEND:VEVENT\r\n";
    const QByteArray task = "BEGIN:VTODO\r\nUID:t-1\r\nSUMMARY:Task\r\nEND:VTODO\r\n";
    // The overridden instance of the series: same UID, with RECURRENCE-ID naming the occurrence it
    // replaces. It stands after the task in the file, so components must be grouped by UID and not
    // by being neighbours.
    const QByteArray moved = "BEGIN:VEVENT\r\nUID:s@x\r\nRECURRENCE-ID;TZID=Europe/Berlin:20260112T090000\r\n"
                             "DTSTART;TZID=Europe/Berlin:20260112T110000\r\nSUMMARY:Series moved\r\nEND:VEVENT\r\n";
    // No UID, and a time in UTC, so this event needs no zone.
    const QByteArray bare = "BEGIN:VEVENT\r\nDTSTART:20260107T100000Z\r\nSUMMARY:No UID\r\nEND:VEVENT\r\n";
    const QByteArray head = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\n";
    const QByteArray tail = "END:VCALENDAR\r\n";
    ASSERT_TRUE(writeFile(path, head + zone + series + task + moved + bare + tail));

    QList<StoreItemRef> listed;
    ASSERT_TRUE(store.items(QStringLiteral("Calendar"), &listed, &error)) << error.toStdString();
    EXPECT_TRUE(store.warnings().isEmpty()) << store.warnings().join(u'\n').toStdString();
    QStringList hrefs;
    // Href, UID and kind are put in one string per item, so that a mismatch shows all three at
    // once.
    for (const StoreItemRef& r : listed)
        hrefs << r.href + u' ' + r.uid + u' ' + QString::number(int(r.kind));
    // The kind is printed as its number, 2 for the events and 1 for the task. The two spaces in
    // the last entry enclose an empty UID. Its 3 counts items, not components: the event is the
    // fourth one after the zone, but the series and its moved instance share one item.
    EXPECT_EQ(hrefs, (QStringList{QStringLiteral("export.ics#s%40x s@x 2"), QStringLiteral("export.ics#t-1 t-1 1"),
                                   QStringLiteral("export.ics#3  2")}));
    ASSERT_EQ(listed.size(), 3);
    // mid(17) drops "BEGIN:VCALENDAR" and its line break, 15 + 2 bytes, which the comparison below
    // puts back. Each item comes as a whole calendar with the file's properties and its zone, even
    // the task and the event that name no zone.
    const QByteArray expected[] = {head.mid(17) + zone + series + moved, head.mid(17) + zone + task, head.mid(17) + zone + bare};
    for (int i = 0; i < 3; ++i) {
        QByteArray data;
        QString etag;
        ASSERT_EQ(store.fetch(QStringLiteral("Calendar"), listed[i].href, &data, &etag, &error), StoreResult::Ok);
        EXPECT_EQ(data.toStdString(), ("BEGIN:VCALENDAR\r\n" + expected[i] + tail).toStdString()) << i;
        EXPECT_EQ(etag, listed[i].etag) << i;
    }
    // The series written back as one component naming another zone: it takes the place of both of its
    // components, the zone joins the file's, the task and the event without a UID stay.
    const QByteArray otherZone = "BEGIN:VTIMEZONE\r\nTZID:Asia/Shanghai\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
                                 "TZOFFSETFROM:+0800\r\nTZOFFSETTO:+0800\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";
    // Only one component for the UID, so the moved instance has to disappear from the file as
    // well.
    const QByteArray rewritten = "BEGIN:VEVENT\r\nUID:s@x\r\nDTSTART;TZID=Asia/Shanghai:20260105T160000\r\nRRULE:FREQ=WEEKLY\r\n"
                                 "SUMMARY:Series\r\nEND:VEVENT\r\n";
    QString newEtag;
    // Both zones are passed, the new one first, although the file already has the Berlin one.
    EXPECT_EQ(store.replace(QStringLiteral("Calendar"), listed[0].href, QStringLiteral("stale"),
                            "BEGIN:VCALENDAR\r\n" + otherZone + zone + rewritten + tail, &newEtag, &error),
              StoreResult::Conflict);
    ASSERT_EQ(store.replace(QStringLiteral("Calendar"), listed[0].href, listed[0].etag,
                            "BEGIN:VCALENDAR\r\n" + otherZone + zone + rewritten + tail, &newEtag, &error),
              StoreResult::Ok)
        << error.toStdString();
    // The file's own zone stays first and is not doubled, and the new one follows it. The
    // rewritten event stands where the series stood. The Berlin zone is kept even though no
    // remaining component names it.
    EXPECT_EQ(readFile(path).toStdString(), (head + zone + otherZone + rewritten + task + bare + tail).toStdString());
    QList<StoreItemRef> again;
    ASSERT_TRUE(store.items(QStringLiteral("Calendar"), &again, &error));
    ASSERT_EQ(again.size(), 3);
    // The ETag returned by replace() is the one a fresh listing gives, so a caller can go on
    // without listing again.
    EXPECT_EQ(again[0].etag, newEtag);
    EXPECT_NE(again[0].etag, listed[0].etag);
    QByteArray data;
    QString etag;
    EXPECT_EQ(store.fetch(QStringLiteral("Calendar"), QStringLiteral("export.ics#gone"), &data, &etag, &error),
              StoreResult::Missing);
}

// Address books other programs exported, read where they lie: every card of every file is listed as
// an item, or named (file and card) in a warning.
TEST(FolderStore, EveryCardOfRealWorldFilesIsListedOrNamed)
{
    // The folder is fixed at build time by a macro; where it is absent the test is skipped and not
    // failed.
    const QDir corpus(QStringLiteral(QUORVEL_CORPUS_DIR));
    if (!corpus.exists())
        GTEST_SKIP() << "the real-world files are not beside the project: " << corpus.path().toStdString();
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("store"));
    FolderStore store(root);
    QString error;
    ASSERT_TRUE(store.createCollection(QStringLiteral("Contacts"), {}, &error)) << error.toStdString();
    int cards = 0;
    for (const QString& folder : corpus.entryList({QStringLiteral("vcard-*")}, QDir::Dirs)) {
        const QDir files(corpus.filePath(folder));
        for (const QString& name : files.entryList({QStringLiteral("*.vcf")}, QDir::Files)) {
            const QByteArray data = readFile(files.filePath(name));
            // Counted in upper case, so that a card opened as "begin:vcard" is counted too.
            cards += int(data.toUpper().count("BEGIN:VCARD"));
            // The folder name goes in front, because files of the same name in two folders would
            // otherwise overwrite each other and leave the count too high.
            ASSERT_TRUE(writeFile(QDir(root).filePath(QStringLiteral("Contacts/") + folder + u'-' + name), data));
        }
    }
    // Without this, a corpus with no matching files would pass the checks below with nothing
    // tested.
    ASSERT_GT(cards, 20);
    QList<StoreItemRef> listed;
    ASSERT_TRUE(store.items(QStringLiteral("Contacts"), &listed, &error)) << error.toStdString();
    // Each card must end up in exactly one of the two places; one dropped silently makes the sum
    // too small.
    EXPECT_EQ(listed.size() + store.warnings().size(), cards) << store.warnings().join(u'\n').toStdString();
    // Every card is one item that reads whole (the old cards' quoted-printable values and charsets too).
    EXPECT_TRUE(store.warnings().isEmpty()) << store.warnings().join(u'\n').toStdString();
    for (const StoreItemRef& item : listed) {
        QByteArray data;
        QString etag;
        ASSERT_EQ(store.fetch(QStringLiteral("Contacts"), item.href, &data, &etag, &error), StoreResult::Ok)
            << item.href.toStdString();
        EXPECT_EQ(etag, item.etag) << item.href.toStdString();
        QList<VCard> cards;
        // The fetched bytes are parsed and written out again, so a value left encoded by the
        // reader would show up in the output.
        ASSERT_TRUE(readVCards(data, &cards, &error)) << item.href.toStdString() << ": " << error.toStdString();
        ASSERT_EQ(cards.size(), 1) << item.href.toStdString();
        // A quoted-printable value is read decoded.
        EXPECT_FALSE(writeVCard(cards.first()).contains("=E6=")) << item.href.toStdString();
    }
}

} // namespace
} // namespace qv::sync
