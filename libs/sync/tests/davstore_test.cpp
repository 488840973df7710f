// The server store against a private radicale (libs/sync/testing): discovery and listing, create,
// replace and the conflict, a second listing that reads nothing, batched reads, a refused password,
// the server stopped in the middle of a run, and every written item fetched back by the test itself
// and read by Debian's python3-vobject and python3-icalendar.
#include "davstore.h"
#include "folderstore.h"
#include "goldenfiles.h"
#include "icalitem.h"
#include "radicaletestserver.h"
#include "storepasswords.h"
#include "syncstores.h"
#include "vcardcodec.h"
#include "timescale.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace qv::sync {
namespace {

using testing::RadicaleTestServer;

DavAccount accountOf(const RadicaleTestServer& server, const QString& password = {})
{
    return DavAccount{server.address(), RadicaleTestServer::user(), password.isEmpty() ? server.password() : password, {}};
}

QByteArray card(const QString& uid, const QString& family, const QString& given)
{
    VCard c;
    c.uid = uid;
    c.name.family = family;
    c.name.given = given;
    c.formattedName = given + u' ' + family;
    c.emails << VCardTyped{{QStringLiteral("work")}, uid + QStringLiteral("@example.com")};
    return writeVCard(c);
}

ICalItem calendarItem(ICalKind kind, const QString& uid, const QString& summary)
{
    ICalItem item;
    item.kind = kind;
    item.uid = uid;
    item.summary = summary;
    const QDateTime start(QDate(2027, 3, 8), QTime(9, 30));
    item.start = start;
    if (kind == ICalKind::Event) item.end = start.addSecs(3600);
    else item.due = start.addDays(2);
    return item;
}

// The hrefs and ETags of a collection as the server lists them to the test (no store code).
QMap<QString, QString> rawListing(const RadicaleTestServer& server, const QString& path)
{
    const testing::RawAnswer a = server.request(
        "PROPFIND", path, "<?xml version=\"1.0\"?><propfind xmlns=\"DAV:\"><prop><getetag/></prop></propfind>",
        {{"Depth", "1"}});
    QMap<QString, QString> out;
    static const QRegularExpression entry(QStringLiteral("<href>([^<]+)</href><propstat><prop><getetag>([^<]+)</getetag>"));
    for (auto it = entry.globalMatch(QString::fromUtf8(a.body)); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1) != path) out.insert(m.captured(1), m.captured(2).replace(QStringLiteral("&quot;"), QStringLiteral("\"")));
    }
    return out;
}

QString kindsText(const QList<ItemKind>& kinds)
{
    QStringList names;
    for (ItemKind k : kinds) names << (k == ItemKind::Contact ? QStringLiteral("contact") : k == ItemKind::Task ? QStringLiteral("task") : QStringLiteral("event"));
    return names.join(u',');
}

TEST(DavStore, FindsTheCollectionsFromTheServerAddress)
{
    QV_REQUIRE_RADICALE(server);
    struct Case {
        const char* name;
        QString path; // the address as the user gives it
        int propfinds; // discovery and the homes' listing
    };
    const Case cases[] = {
        {"the server's bare address, by its well-known address (redirected to the root)", QString(), 4},
        {"the server's root, by its well-known address too", QStringLiteral("/"), 4},
        {"the user's own folder", QStringLiteral("/quorvel/"), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DavAccount account = accountOf(*server);
        account.address.setPath(c.path);
        DavStore store(account);
        QList<StoreCollection> found;
        QString error;
        ASSERT_TRUE(store.collections(&found, &error)) << error.toStdString();
        QStringList table;
        for (const StoreCollection& col : found) table << col.id + u' ' + col.name + u' ' + kindsText(col.kinds);
        EXPECT_EQ(table.join(u'\n').toStdString(), "/quorvel/calendar/ calendar event\n"
                                                   "/quorvel/contacts/ contacts contact\n"
                                                   "/quorvel/tasks/ tasks task");
        EXPECT_EQ(store.requests("PROPFIND"), c.propfinds);
        // What a contact chooser offers: only the address book.
        QStringList contacts;
        for (const StoreCollection& col : found) {
            if (col.kinds.contains(ItemKind::Contact)) contacts << col.id;
        }
        EXPECT_EQ(contacts, QStringList{RadicaleTestServer::contactsPath()});
    }
}

TEST(DavStore, CreatesReplacesAndMeetsTheConflict)
{
    QV_REQUIRE_RADICALE(server);
    DavStore store(accountOf(*server));
    QList<StoreCollection> found;
    QString error;
    ASSERT_TRUE(store.collections(&found, &error)) << error.toStdString();
    const QString contacts = RadicaleTestServer::contactsPath();

    StoreItemRef first;
    QString etag;
    int sentBefore = 0;
    struct Step {
        const char* what;
        std::function<StoreResult()> run;
        StoreResult expected;
        std::function<bool()> check;
    };
    const Step steps[] = {
        {"create a contact named after its UID",
         [&] { return store.create(contacts, ItemKind::Contact, QStringLiteral("li@1"), card(QStringLiteral("li@1"), QStringLiteral("Li"), QStringLiteral("Ming")), &first, &error); },
         StoreResult::Ok,
         [&] { return first.href == u"/quorvel/contacts/li%401.vcf" && rawListing(*server, contacts).value(first.href) == first.etag; }},
        {"the same UID again is refused by If-None-Match",
         [&] { StoreItemRef r; return store.create(contacts, ItemKind::Contact, QStringLiteral("li@1"), card(QStringLiteral("li@1"), QStringLiteral("Other"), QString()), &r, &error); },
         StoreResult::Exists, [&] { return rawListing(*server, contacts).value(first.href) == first.etag; }},
        {"a UID the server holds under another name is refused too",
         [&] { const auto put = server->request("PUT", contacts + QStringLiteral("elsewhere.vcf"), card(QStringLiteral("wang-2"), QStringLiteral("Wang"), QStringLiteral("Fang")), {{"Content-Type", "text/vcard"}});
               if (put.status != 201) return StoreResult::Failed;
               StoreItemRef r; return store.create(contacts, ItemKind::Contact, QStringLiteral("wang-2"), card(QStringLiteral("wang-2"), QStringLiteral("Wang"), QString()), &r, &error); },
         StoreResult::Exists, [&] { return rawListing(*server, contacts).size() == 2; }},
        {"a task does not go into the address book",
         [&] { StoreItemRef r; return store.create(contacts, ItemKind::Task, QStringLiteral("t-1"), writeICalItem(calendarItem(ICalKind::Task, QStringLiteral("t-1"), QStringLiteral("Call"))), &r, &error); },
         StoreResult::Failed, [&] { return rawListing(*server, contacts).size() == 2; }},
        {"replace under the current ETag",
         [&] { return store.replace(contacts, first.href, first.etag, card(QStringLiteral("li@1"), QStringLiteral("Li"), QStringLiteral("Ming Hua")), &etag, &error); },
         StoreResult::Ok,
         [&] { return etag != first.etag && rawListing(*server, contacts).value(first.href) == etag
                      && server->request("GET", first.href).body.contains("FN:Ming Hua Li"); }},
        {"replace under a stale ETag is the conflict and writes nothing",
         [&] { QString e; return store.replace(contacts, first.href, first.etag, card(QStringLiteral("li@1"), QStringLiteral("Stale"), QString()), &e, &error); },
         StoreResult::Conflict, [&] { return server->request("GET", first.href).body.contains("FN:Ming Hua Li"); }},
        {"a write by another program between the listing and the replace is the conflict",
         [&] { const auto put = server->request("PUT", first.href, card(QStringLiteral("li@1"), QStringLiteral("Li"), QStringLiteral("Elsewhere")), {{"Content-Type", "text/vcard"}});
               if (put.status != 201 && put.status != 204) return StoreResult::Failed;
               QString e; return store.replace(contacts, first.href, etag, card(QStringLiteral("li@1"), QStringLiteral("Li"), QStringLiteral("Mine")), &e, &error); },
         StoreResult::Conflict, [&] { return server->request("GET", first.href).body.contains("FN:Elsewhere Li"); }},
        {"an item the server cannot read is refused and not kept",
         [&] { StoreItemRef r; return store.create(contacts, ItemKind::Contact, QStringLiteral("broken"), "BEGIN:VCARD\r\nnot a card\r\n", &r, &error); },
         StoreResult::Failed, [&] { return rawListing(*server, contacts).size() == 2 && error.contains(u"400") && !store.storeFailed(); }},
        {"an href outside the collection is refused before anything is sent",
         [&] { sentBefore = store.requests();
               QString e; return store.replace(contacts, QStringLiteral("../calendar/x.ics"), etag, "x", &e, &error); },
         StoreResult::Failed, [&] { return store.requests() == sentBefore; }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        error.clear();
        EXPECT_EQ(s.run(), s.expected) << error.toStdString();
        EXPECT_TRUE(s.check());
    }
}

TEST(DavStore, AnUnchangedCollectionIsListedByOneRequestAndReadByNone)
{
    QV_REQUIRE_RADICALE(server);
    DavStore store(accountOf(*server));
    const QString tasks = RadicaleTestServer::tasksPath();
    QString error;
    QList<StoreItemRef> created;
    for (int i = 0; i < 5; ++i) {
        StoreItemRef r;
        const QString uid = QStringLiteral("task-%1").arg(i);
        ASSERT_EQ(store.create(tasks, ItemKind::Task, uid, writeICalItem(calendarItem(ICalKind::Task, uid, QStringLiteral("Task %1").arg(i))), &r, &error),
                  StoreResult::Ok) << error.toStdString();
        created << r;
    }
    const int before = store.requests();
    QList<StoreItemRef> first;
    ASSERT_TRUE(store.items(tasks, &first, &error)) << error.toStdString();
    store.keepTokens();
    QList<StoreItemRef> second;
    ASSERT_TRUE(store.items(tasks, &second, &error)) << error.toStdString();
    // A collection not described yet: the first listing by PROPFIND with the token asked for after
    // it (once that came), the second one request: a calendar's report of no changes since it.
    EXPECT_EQ(store.requests() - before, 3);
    EXPECT_EQ(store.requests("REPORT"), 1);
    EXPECT_EQ(store.requests("PROPFIND"), 2);
    EXPECT_EQ(first, second);
    ASSERT_EQ(first.size(), 5);
    for (const StoreItemRef& r : first) {
        EXPECT_EQ(r.kind, ItemKind::Task);
        EXPECT_TRUE(r.uid.isEmpty()); // the listing reads no item
        EXPECT_TRUE(std::any_of(created.cbegin(), created.cend(), [&](const StoreItemRef& c) { return c.href == r.href && c.etag == r.etag; }));
    }

    // Another program's change shows as that one item's new ETag, read back in one request.
    const QString changed = created.at(2).href;
    ASSERT_EQ(server->request("PUT", changed, writeICalItem(calendarItem(ICalKind::Task, QStringLiteral("task-2"), QStringLiteral("Changed"))), {{"Content-Type", "text/calendar"}}).status, 201);
    QList<StoreItemRef> third;
    ASSERT_TRUE(store.items(tasks, &third, &error));
    QStringList differ;
    for (const StoreItemRef& r : third) {
        if (!first.contains(r)) differ << r.href;
    }
    EXPECT_EQ(differ, QStringList{changed});
    // The listing's answer carried the changed item's data: a run's read of it asks nothing more.
    const int listed = store.requests();
    QList<StoreFetched> carried;
    ASSERT_TRUE(store.fetchMany(tasks, {changed}, &carried, &error)) << error.toStdString();
    EXPECT_EQ(store.requests(), listed);
    ASSERT_EQ(carried.size(), 1);
    EXPECT_EQ(carried.first().result, StoreResult::Ok);
    ICalItem fromListing;
    ASSERT_TRUE(readICalItem(carried.first().data, &fromListing, &error)) << error.toStdString();
    EXPECT_EQ(fromListing.summary, u"Changed");
    // One read for a write asks the server as it is now.
    QByteArray data;
    QString etag;
    ASSERT_EQ(store.fetch(tasks, changed, &data, &etag, &error), StoreResult::Ok) << error.toStdString();
    EXPECT_EQ(store.requests(), listed + 1);
    ICalItem read;
    ASSERT_TRUE(readICalItem(data, &read, &error)) << error.toStdString();
    EXPECT_EQ(read.summary, u"Changed");
    EXPECT_EQ(etag, third.at(third.indexOf(*std::find_if(third.cbegin(), third.cend(), [&](const StoreItemRef& r) { return r.href == changed; }))).etag);
}

QMap<QString, QString> listingOf(const QList<StoreItemRef>& refs)
{
    QMap<QString, QString> out;
    for (const StoreItemRef& r : refs) out.insert(r.href, r.etag);
    return out;
}

// The state files of a store kept in folder (one account: its discovery, and a file per listing).
QStringList stateFiles(const QString& folder)
{
    QStringList files = QDir(folder).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (QString& f : files) f = QDir(folder).filePath(f);
    return files;
}

// A new session: another folder holding the state files as the last session left them, so the store
// reads them from there (the process's memory knows nothing of the folder), each changed by edit.
QString copiedState(const QString& from, const QTemporaryDir& to, const std::function<void(QByteArray*)>& edit = {})
{
    const QStringList files = stateFiles(from);
    if (files.isEmpty()) return {};
    for (const QString& file : files) {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) return {};
        QByteArray bytes = in.readAll();
        if (edit) edit(&bytes);
        QFile out(QDir(to.path()).filePath(QFileInfo(in.fileName()).fileName()));
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) return {};
    }
    return to.path();
}

TEST(DavStore, TheListingKeptBetweenSessionsAsksTheServerOnlyWhatChanged)
{
    QV_REQUIRE_RADICALE(server);
    const QString book = server->makeAddressBook(QStringLiteral("kept"));
    ASSERT_FALSE(book.isEmpty());
    QTemporaryDir first;
    DavAccount account = accountOf(*server);
    account.stateFolder = first.path();
    account.knownCollections = true;
    DavStore store(account);
    QString error;
    QList<StoreCollection> collections;
    ASSERT_TRUE(store.collections(&collections, &error)) << error.toStdString();
    QStringList hrefs;
    for (int i = 0; i < 20; ++i) {
        StoreItemRef r;
        const QString uid = QStringLiteral("k%1").arg(i, 2, 10, QChar(u'0'));
        ASSERT_EQ(store.create(book, ItemKind::Contact, uid, card(uid, QStringLiteral("Family %1").arg(i), QStringLiteral("王")), &r, &error), StoreResult::Ok);
        hrefs << r.href;
    }
    QList<StoreItemRef> listed;
    ASSERT_TRUE(store.items(book, &listed, &error)) << error.toStdString();
    EXPECT_EQ(listingOf(listed), rawListing(*server, book));
    store.keepTokens(); // as the run's end would: the token asked for after the listing kept with it
    ASSERT_FALSE(stateFiles(first.path()).isEmpty());
    for (const QString& file : stateFiles(first.path())) {
        QFile kept(file);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_FALSE(kept.readAll().contains(server->password().toUtf8())) << file.toStdString();
    }

    // The next session: the collections from what was found, the listing by one report.
    QTemporaryDir second;
    account.stateFolder = copiedState(first.path(), second);
    ASSERT_FALSE(account.stateFolder.isEmpty());
    {
        DavStore next(account);
        QList<StoreCollection> again;
        ASSERT_TRUE(next.collections(&again, &error)) << error.toStdString();
        EXPECT_EQ(again, collections);
        EXPECT_EQ(next.requests(), 0);
        QList<StoreItemRef> unchanged;
        ASSERT_TRUE(next.items(book, &unchanged, &error)) << error.toStdString();
        EXPECT_EQ(next.requests(), 1); // the CTag, unchanged
        EXPECT_EQ(next.requests("REPORT"), 0);
        EXPECT_EQ(unchanged, listed);

        // Another program changes one card, removes one and adds one: the CTag moved, then one report
        // of what changed since the token, and the listing is the server's.
        ASSERT_EQ(server->request("PUT", hrefs.at(3), card(QStringLiteral("k03"), QStringLiteral("Changed"), QString()), {{"Content-Type", "text/vcard"}}).status, 201);
        ASSERT_EQ(server->request("DELETE", hrefs.at(7)).status, 200);
        ASSERT_EQ(server->request("PUT", book + QStringLiteral("new.vcf"), card(QStringLiteral("new"), QStringLiteral("New"), QString()), {{"Content-Type", "text/vcard"}}).status, 201);
        QList<StoreItemRef> changed;
        ASSERT_TRUE(next.items(book, &changed, &error)) << error.toStdString();
        EXPECT_EQ(next.requests(), 3);
        EXPECT_EQ(next.requests("REPORT"), 1);
        EXPECT_EQ(listingOf(changed), rawListing(*server, book));
        EXPECT_EQ(changed.size(), 20);
        // And the CTag kept with that report answers the next run alone.
        QList<StoreItemRef> after;
        ASSERT_TRUE(next.items(book, &after, &error)) << error.toStdString();
        EXPECT_EQ(next.requests(), 4);
        EXPECT_EQ(after, changed);
    }

    // A kept state the server or the store cannot take is listed again in full, and right.
    struct Case {
        const char* name;
        std::function<void(QByteArray*)> edit;
        int requests;
    };
    const Case cases[] = {
        {"a token the server does not know: the CTag moved, the token refused, then everything", [](QByteArray* b) {
             const QRegularExpression token(QStringLiteral("\"token\":\"[^\"]*\""));
             *b = QString::fromUtf8(*b).replace(token, QStringLiteral("\"token\":\"http://radicale.org/ns/sync/0000\"")).toUtf8();
         }, 4},
        {"an href outside the collection: the kept listing is not used", [&](QByteArray* b) {
             b->replace(hrefs.at(0).toUtf8(), "/elsewhere/k00.vcf");
         }, 2},
        {"a damaged file: nothing kept", [](QByteArray* b) { b->truncate(b->size() / 2); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        account.stateFolder = copiedState(first.path(), folder, c.edit);
        ASSERT_FALSE(account.stateFolder.isEmpty());
        DavStore again(account);
        QList<StoreItemRef> relisted;
        ASSERT_TRUE(again.items(book, &relisted, &error)) << error.toStdString();
        again.keepTokens(); // the listing's token with it
        EXPECT_EQ(again.requests(), c.requests);
        EXPECT_EQ(listingOf(relisted), rawListing(*server, book));
    }

    // The collection gone: the run is told so, and the collections are found again next time.
    ASSERT_EQ(server->request("DELETE", book).status, 200);
    account.stateFolder = first.path();
    DavStore after(account);
    EXPECT_FALSE(after.items(book, &listed, &error));
    EXPECT_TRUE(error.contains(book)) << error.toStdString();
    const int before = after.requests();
    ASSERT_TRUE(after.collections(&collections, &error)) << error.toStdString();
    EXPECT_GT(after.requests(), before);
    EXPECT_FALSE(std::any_of(collections.cbegin(), collections.cend(), [&](const StoreCollection& c) { return c.id == book; }));
}

// The first listing's token is asked for beside the listing, so a change may fall between the two:
// the token then stands for a state the run never listed, and keeping it would hide that change from
// every later run. The run does not wait for its token: a run that ended before it came asks the
// collection's CTag next time (one request while nothing changed) and the token again beside it.
// Each case makes its change exactly between a listing and its token (or none), in the first run or
// in such a next one, and looks at the session after.
TEST(DavStore, AChangeBetweenTheFirstListingAndItsTokenIsSeenByTheNextRun)
{
    QV_REQUIRE_RADICALE(server);
    struct Case {
        const char* name;
        const char* change; // "" none, "put" a card changed, "delete" one removed, "add" one added
        bool tokenLate;     // the first run's process ended before its token came: the next run asks it
        QList<QByteArray> next; // the methods of the session after, its token probe among them
    };
    const QList<QByteArray> unchanged{"PROPFIND"};                        // the CTag, as the token's
    const QList<QByteArray> relisted{"PROPFIND", "REPORT", "PROPFIND"}; // the CTag, the listing, its token
    const Case cases[] = {
        {"nothing in between: the token kept, the next run one report", "", false, unchanged},
        {"a card changed in between: the token not kept, listed again", "put", false, relisted},
        {"a card removed in between", "delete", false, relisted},
        {"a card added in between", "add", false, relisted},
        {"the token not come before the run's end: the next run asks the CTag, then the token", "", true, unchanged},
        {"a card changed between that CTag and its token: not kept", "put", true, relisted},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString book = server->makeAddressBook(QStringLiteral("between%1").arg(round++));
        ASSERT_FALSE(book.isEmpty());
        QTemporaryDir folder;
        DavAccount account = accountOf(*server);
        account.stateFolder = folder.path();
        QString error;
        QStringList hrefs;
        {
            DavStore maker(accountOf(*server));
            for (int i = 0; i < 4; ++i) {
                StoreItemRef r;
                const QString uid = QStringLiteral("b%1").arg(i);
                ASSERT_EQ(maker.create(book, ItemKind::Contact, uid, card(uid, QStringLiteral("Family %1").arg(i), QString()), &r, &error), StoreResult::Ok)
                    << error.toStdString();
                hrefs << r.href;
            }
        }
        const auto change = [&] {
            const QString kind = QString::fromLatin1(c.change);
            if (kind == u"put") {
                EXPECT_EQ(server->request("PUT", hrefs.at(1), card(QStringLiteral("b1"), QStringLiteral("Changed"), QString()), {{"Content-Type", "text/vcard"}}).status, 201);
            } else if (kind == u"delete") {
                EXPECT_EQ(server->request("DELETE", hrefs.at(2)).status, 200);
            } else if (kind == u"add") {
                EXPECT_EQ(server->request("PUT", book + QStringLiteral("late.vcf"), card(QStringLiteral("late"), QStringLiteral("Late"), QString()), {{"Content-Type", "text/vcard"}}).status, 201);
            }
        };
        QTemporaryDir late; // the state as a process left it that ended before its token came
        QMap<QString, QString> listedFirst;
        {
            DavStore store(account);
            store.setBetweenListingAndToken([&] {
                if (c.tokenLate) ASSERT_FALSE(copiedState(folder.path(), late).isEmpty());
                else change();
            });
            QList<StoreItemRef> listed;
            ASSERT_TRUE(store.items(book, &listed, &error)) << error.toStdString();
            EXPECT_EQ(store.requests(), 1); // the token is asked for once the run is done
            listedFirst = listingOf(listed);
            ASSERT_EQ(listedFirst.size(), 4);
        } // the run's end: its token asked for, not waited for
        DavStore::waitForTokens();
        if (c.tokenLate) {
            // The session after the one that lost its token: the CTag, the token asked for beside it
            // (where the case changes a card, between the two).
            account.stateFolder = late.path();
            DavStore second(account);
            second.setBetweenListingAndToken(change);
            QList<StoreItemRef> unchanged;
            ASSERT_TRUE(second.items(book, &unchanged, &error)) << error.toStdString();
            EXPECT_EQ(listingOf(unchanged), listedFirst);
            second.keepTokens();
            EXPECT_EQ(second.requests("PROPFIND"), 2);
            EXPECT_EQ(second.requests(), 2);
        }
        const QMap<QString, QString> now = rawListing(*server, book);
        EXPECT_EQ(now != listedFirst, *c.change != 0);
        DavStore next(account);
        QList<StoreItemRef> again;
        ASSERT_TRUE(next.items(book, &again, &error)) << error.toStdString();
        next.keepTokens();
        EXPECT_EQ(listingOf(again), now);
        EXPECT_EQ(next.requests(), int(c.next.size()));
        EXPECT_EQ(next.requests("REPORT"), int(c.next.count("REPORT")));
        // And whatever came before, a token stands for that listing now: after another change, the
        // CTag and one report of it.
        ASSERT_EQ(server->request("PUT", hrefs.at(0), card(QStringLiteral("b0"), QStringLiteral("Later"), QString()), {{"Content-Type", "text/vcard"}}).status, 201);
        const int before = next.requests();
        QList<StoreItemRef> third;
        ASSERT_TRUE(next.items(book, &third, &error)) << error.toStdString();
        EXPECT_EQ(listingOf(third), rawListing(*server, book));
        EXPECT_NE(listingOf(third), now);
        EXPECT_EQ(next.requests() - before, 2);
        EXPECT_EQ(next.requests("REPORT"), 1 + int(c.next.count("REPORT")));
    }
}

// A calendar's first listing is the calendar-query report carrying every event (its CTag read first),
// so the run reads none again; its token is asked for once the run is done, over the listing as the
// run's own writes left it, and kept only where nothing else changed.
TEST(DavStore, ACalendarsFirstListingCarriesItsEventsAndItsTokenComesAfterTheWrites)
{
    QV_REQUIRE_RADICALE(server);
    struct Case {
        const char* name;
        bool otherChange; // another program changes an event between the run's writes and its token
        int nextRequests, nextReports; // the next session's listing (its own token's probe among them)
    };
    const Case cases[] = {
        {"nothing else changed: the next run is one report of no changes", false, 1, 1},
        {"another program's change before the token: not kept, the next run lists again (the CTag, the report, its token)", true, 3, 1},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString calendar = server->makeCalendar(QStringLiteral("firstlisting%1").arg(round++), QStringLiteral("VEVENT"));
        ASSERT_FALSE(calendar.isEmpty());
        QString error;
        QStringList hrefs;
        {
            DavStore maker(accountOf(*server));
            for (int i = 0; i < 3; ++i) {
                StoreItemRef r;
                const QString uid = QStringLiteral("first-%1").arg(i);
                ASSERT_EQ(maker.create(calendar, ItemKind::Event, uid, writeICalItem(calendarItem(ICalKind::Event, uid, QStringLiteral("Event %1").arg(i))), &r, &error),
                          StoreResult::Ok) << error.toStdString();
                hrefs << r.href;
            }
        }
        QTemporaryDir folder;
        DavAccount account = accountOf(*server);
        account.stateFolder = folder.path();
        {
            DavStore store(account);
            QList<StoreCollection> found;
            ASSERT_TRUE(store.collections(&found, &error)) << error.toStdString();
            store.setBetweenListingAndToken([&] {
                if (!c.otherChange) return;
                EXPECT_EQ(server->request("PUT", hrefs.at(1), writeICalItem(calendarItem(ICalKind::Event, QStringLiteral("first-1"), QStringLiteral("Other"))),
                                          {{"Content-Type", "text/calendar"}}).status, 201);
            });
            const int before = store.requests();
            QList<StoreItemRef> listed;
            ASSERT_TRUE(store.items(calendar, &listed, &error)) << error.toStdString();
            EXPECT_EQ(store.requests() - before, 2); // the CTag, the report with the events
            EXPECT_EQ(store.requests("REPORT"), 1);
            ASSERT_EQ(listed.size(), 3);
            QStringList all;
            for (const StoreItemRef& r : listed) all << r.href;
            QList<StoreFetched> fetched;
            ASSERT_TRUE(store.fetchMany(calendar, all, &fetched, &error)) << error.toStdString();
            EXPECT_EQ(store.requests() - before, 2); // no event read twice
            for (const StoreFetched& f : fetched) {
                ICalItem e;
                EXPECT_EQ(f.result, StoreResult::Ok);
                EXPECT_TRUE(readICalItem(f.data, &e, &error)) << error.toStdString();
                EXPECT_EQ(f.etag, listingOf(listed).value(f.href));
            }
            // The run's writes go out without waiting for the token.
            StoreItemRef added;
            ASSERT_EQ(store.create(calendar, ItemKind::Event, QStringLiteral("first-new"),
                                   writeICalItem(calendarItem(ICalKind::Event, QStringLiteral("first-new"), QStringLiteral("New"))), &added, &error),
                      StoreResult::Ok) << error.toStdString();
            QString etag;
            ASSERT_EQ(store.replace(calendar, hrefs.at(0), listingOf(listed).value(hrefs.at(0)),
                                    writeICalItem(calendarItem(ICalKind::Event, QStringLiteral("first-0"), QStringLiteral("Mine"))), &etag, &error),
                      StoreResult::Ok) << error.toStdString();
            ASSERT_EQ(store.remove(calendar, hrefs.at(2), listingOf(listed).value(hrefs.at(2)), &error), StoreResult::Ok) << error.toStdString();
            EXPECT_EQ(store.requests() - before, 5);
        } // the run's end: its token asked for now
        DavStore::waitForTokens();
        DavStore next(account);
        QList<StoreItemRef> again;
        ASSERT_TRUE(next.items(calendar, &again, &error)) << error.toStdString();
        next.keepTokens();
        EXPECT_EQ(listingOf(again), rawListing(*server, calendar));
        EXPECT_EQ(again.size(), 3);
        EXPECT_EQ(next.requests(), c.nextRequests);
        EXPECT_EQ(next.requests("REPORT"), c.nextReports);
    }
}

// The listing's first question, begun while the run reads its own side, is taken up by the listing
// and not asked twice; a store asked something else first lets it go and lists as before. A first
// listing carries the items' data, so no item is read twice.
TEST(DavStore, TheListingsFirstQuestionBegunEarlyIsTakenUpOnce)
{
    QV_REQUIRE_RADICALE(server);
    struct Case {
        const char* name;
        bool calendar;
        int first, unchanged, changed; // the listing's requests: first, unchanged, one item changed
    };
    const Case cases[] = {
        {"an address book: the CTag, then the report; the CTag alone; the CTag and the changes", false, 2, 1, 2},
        {"a calendar: the CTag, then the report; the changes since the token, then the same", true, 2, 1, 1},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("begun%1").arg(round++);
        const QString collection = c.calendar ? server->makeCalendar(name, QStringLiteral("VEVENT")) : server->makeAddressBook(name);
        ASSERT_FALSE(collection.isEmpty());
        const auto itemData = [&](int i, const QString& text) {
            const QString uid = QStringLiteral("begun-%1").arg(i);
            return c.calendar ? writeICalItem(calendarItem(ICalKind::Event, uid, text)) : card(uid, text, QStringLiteral("李"));
        };
        QString error;
        QStringList hrefs;
        {
            DavStore maker(accountOf(*server));
            for (int i = 0; i < 3; ++i) {
                StoreItemRef r;
                ASSERT_EQ(maker.create(collection, c.calendar ? ItemKind::Event : ItemKind::Contact, QStringLiteral("begun-%1").arg(i),
                                       itemData(i, QStringLiteral("Item %1").arg(i)), &r, &error),
                          StoreResult::Ok) << error.toStdString();
                hrefs << r.href;
            }
        }
        QTemporaryDir folder;
        DavAccount account = accountOf(*server);
        account.stateFolder = folder.path();
        account.knownCollections = true;
        const auto listWithBegun = [&](int requests, const std::function<void(DavStore&)>& between = {}, bool readAll = false) {
            DavStore store(account);
            QList<StoreCollection> found;
            EXPECT_TRUE(store.collections(&found, &error)) << error.toStdString();
            const int before = store.requests();
            store.prepareListing(collection);
            if (between) between(store);
            QList<StoreItemRef> listed;
            EXPECT_TRUE(store.items(collection, &listed, &error)) << error.toStdString();
            EXPECT_EQ(store.requests() - before, requests);
            EXPECT_EQ(listingOf(listed), rawListing(*server, collection));
            if (readAll) {
                // The first listing carried every item's data: none is read twice.
                QStringList all;
                for (const StoreItemRef& r : listed) all << r.href;
                QList<StoreFetched> fetched;
                EXPECT_TRUE(store.fetchMany(collection, all, &fetched, &error)) << error.toStdString();
                EXPECT_EQ(store.requests() - before, requests);
                EXPECT_EQ(fetched.size(), all.size());
                for (const StoreFetched& f : fetched) {
                    EXPECT_EQ(f.result, StoreResult::Ok) << f.href.toStdString();
                    EXPECT_EQ(f.etag, listingOf(listed).value(f.href));
                    EXPECT_TRUE(f.data.contains("begun-")) << f.href.toStdString();
                }
            }
            store.keepTokens();
        };
        listWithBegun(c.first, {}, true);
        listWithBegun(c.unchanged);
        ASSERT_EQ(server->request("PUT", hrefs.at(1), itemData(1, QStringLiteral("Changed")),
                                  {{"Content-Type", c.calendar ? "text/calendar" : "text/vcard"}}).status, 201);
        listWithBegun(c.changed);
        // Something else asked first: the begun question goes unanswered, the listing asks again.
        listWithBegun(c.unchanged + 2, [&](DavStore& store) {
            QByteArray data;
            QString etag;
            EXPECT_EQ(store.fetch(collection, hrefs.at(0), &data, &etag, &error), StoreResult::Ok) << error.toStdString();
        });
    }
}

// Several store objects of one account keep their state in one file; each keeps only what it
// changed, so a later save from an object that loaded the state earlier loses nothing another kept.
TEST(DavStore, StoreObjectsOfOneAccountKeepEachOthersState)
{
    QV_REQUIRE_RADICALE(server);
    const QString one = server->makeAddressBook(QStringLiteral("merged-one"));
    const QString two = server->makeAddressBook(QStringLiteral("merged-two"));
    ASSERT_FALSE(one.isEmpty());
    ASSERT_FALSE(two.isEmpty());
    QString error;
    QStringList hrefs;
    {
        DavStore maker(accountOf(*server));
        for (int i = 0; i < 6; ++i) {
            StoreItemRef r;
            const QString uid = QStringLiteral("m%1").arg(i);
            ASSERT_EQ(maker.create(i % 2 ? two : one, ItemKind::Contact, uid, card(uid, QStringLiteral("Family %1").arg(i), QString()), &r, &error),
                      StoreResult::Ok) << error.toStdString();
            hrefs << r.href;
        }
    }
    QTemporaryDir folder;
    DavAccount account = accountOf(*server);
    account.stateFolder = folder.path();
    account.knownCollections = true;
    DavStore a(account);
    DavStore b(account);
    QList<StoreCollection> collections;
    // Both load the state (the collections) before either lists.
    ASSERT_TRUE(a.collections(&collections, &error)) << error.toStdString();
    ASSERT_TRUE(b.collections(&collections, &error)) << error.toStdString();
    QList<StoreItemRef> listedOne;
    QList<StoreItemRef> listedTwo;
    ASSERT_TRUE(a.items(one, &listedOne, &error)) << error.toStdString();
    a.keepTokens();                                         // a's token of one into the file
    ASSERT_TRUE(b.items(two, &listedTwo, &error)) << error.toStdString(); // b, loaded before, saves two
    QList<StoreFetched> read;
    ASSERT_TRUE(a.fetchMany(one, {listedOne.first().href}, &read, &error)) << error.toStdString(); // a saves sizes
    b.keepTokens();                                         // b's token of two
    ASSERT_TRUE(a.collections(&collections, &error)) << error.toStdString(); // a saves the collections again
    // The next session, from the file alone: both listings and their tokens kept.
    QTemporaryDir copy;
    account.stateFolder = copiedState(folder.path(), copy);
    ASSERT_FALSE(account.stateFolder.isEmpty());
    DavStore next(account);
    QList<StoreItemRef> againOne;
    QList<StoreItemRef> againTwo;
    ASSERT_TRUE(next.items(one, &againOne, &error)) << error.toStdString();
    ASSERT_TRUE(next.items(two, &againTwo, &error)) << error.toStdString();
    EXPECT_EQ(againOne, listedOne);
    EXPECT_EQ(againTwo, listedTwo);
    EXPECT_EQ(next.requests(), 2); // each the CTag, unchanged
    // And the file holds both tokens, each kept by its own object.
    const dav::ServerState kept = dav::loadServerState(
        dav::serverStateKey(server->address().toDisplayString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment),
                            RadicaleTestServer::user()),
        copy.path());
    EXPECT_FALSE(kept.listings.value(one).syncToken.isEmpty());
    EXPECT_FALSE(kept.listings.value(two).syncToken.isEmpty());
    EXPECT_EQ(kept.collections, collections);

}

TEST(DavStore, ReadsManyItemsInBatches)
{
    QV_REQUIRE_RADICALE(server);
    DavStore store(accountOf(*server));
    const QString book = server->makeAddressBook(QStringLiteral("many"));
    ASSERT_FALSE(book.isEmpty());
    QString error;
    QStringList hrefs;
    for (int i = 0; i < 120; ++i) {
        StoreItemRef r;
        const QString uid = QStringLiteral("c%1").arg(i, 3, 10, QChar(u'0'));
        ASSERT_EQ(store.create(book, ItemKind::Contact, uid, card(uid, QStringLiteral("Family %1").arg(i), QStringLiteral("张")), &r, &error), StoreResult::Ok) << error.toStdString();
        hrefs << r.href;
    }
    hrefs.insert(60, book + QStringLiteral("gone.vcf"));
    const int reports = store.requests("REPORT");
    QList<StoreFetched> got;
    ASSERT_TRUE(store.fetchMany(book, hrefs, &got, &error)) << error.toStdString();
    EXPECT_EQ(store.requests("REPORT") - reports, 1); // 121 hrefs, well within the answer's bound
    ASSERT_EQ(got.size(), hrefs.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got.at(i).href, hrefs.at(i));
        if (i == 60) {
            EXPECT_EQ(got.at(i).result, StoreResult::Missing);
            continue;
        }
        ASSERT_EQ(got.at(i).result, StoreResult::Ok) << got.at(i).error.toStdString();
        QList<VCard> cards;
        ASSERT_TRUE(readVCards(got.at(i).data, &cards, &error));
        ASSERT_EQ(cards.size(), 1);
        EXPECT_EQ(FolderStore::fileNameOf(cards.first().uid, ItemKind::Contact), hrefs.at(i).section(u'/', -1));
        EXPECT_FALSE(got.at(i).etag.isEmpty());
    }
}

TEST(DavStore, AWrongPasswordIsAClearErrorAndWritesNothing)
{
    QV_REQUIRE_RADICALE(server);
    const QString book = server->makeAddressBook(QStringLiteral("refused"));
    ASSERT_FALSE(book.isEmpty());
    DavStore store(accountOf(*server, QStringLiteral("not-the-password")));
    int forgotten = 0;
    store.setOnUnauthorized([&] { ++forgotten; });
    QList<StoreCollection> found;
    QString error;
    EXPECT_FALSE(store.collections(&found, &error));
    EXPECT_EQ(error, QStringLiteral("The server %1 refused the account quorvel or its password.").arg(server->address().toDisplayString(QUrl::RemovePath)));
    StoreItemRef r;
    EXPECT_EQ(store.create(book, ItemKind::Contact, QStringLiteral("x"), card(QStringLiteral("x"), QStringLiteral("X"), QString()), &r, &error), StoreResult::Failed);
    EXPECT_EQ(forgotten, 2);
    EXPECT_TRUE(store.storeFailed());
    EXPECT_TRUE(rawListing(*server, book).isEmpty());
}

TEST(DavStore, TheServerStoppedMidRunFailsTheRunAndKeepsWhatWasWritten)
{
    QV_REQUIRE_RADICALE(server);
    DavStore store(accountOf(*server));
    const QString events = RadicaleTestServer::eventsPath();
    QString error;
    QList<StoreItemRef> written;
    StoreResult last = StoreResult::Ok;
    for (int i = 0; i < 10 && last == StoreResult::Ok; ++i) {
        if (i == 5) {
            ASSERT_EQ(server->stop(), QString());
        }
        const QString uid = QStringLiteral("event-%1").arg(i);
        StoreItemRef r;
        last = store.create(events, ItemKind::Event, uid, writeICalItem(calendarItem(ICalKind::Event, uid, QStringLiteral("Visit %1").arg(i))), &r, &error);
        if (last == StoreResult::Ok) written << r;
    }
    EXPECT_EQ(last, StoreResult::Failed);
    EXPECT_TRUE(store.storeFailed()) << "the server's fault, not the item's";
    EXPECT_TRUE(error.startsWith(QStringLiteral("The server %1 cannot be reached").arg(server->address().toDisplayString(QUrl::RemovePath)))) << error.toStdString();
    ASSERT_EQ(server->startAgain(), QString());
    const QMap<QString, QString> listed = rawListing(*server, events);
    QMap<QString, QString> reported;
    for (const StoreItemRef& r : written) reported.insert(r.href, r.etag);
    EXPECT_EQ(written.size(), 5);
    EXPECT_EQ(listed, reported);
}

TEST(DavStore, WrittenItemsAreReadByIndependentReaders)
{
    QV_REQUIRE_RADICALE(server);
    DavStore store(accountOf(*server));
    QTemporaryDir dir;
    QString error;

    VCard c;
    c.uid = QStringLiteral("zh-1");
    c.name.family = QStringLiteral("王");
    c.name.given = QStringLiteral("小明");
    c.formattedName = QStringLiteral("王小明");
    c.organization = {QStringLiteral("北京贸易有限公司"), QStringLiteral("销售部")};
    c.title = QStringLiteral("经理");
    c.birthday = QDate(1980, 2, 29);
    c.rev = QDateTime(QDate(2026, 12, 1), QTime(8, 0), QTimeZone::utc());
    c.phones << VCardTyped{{QStringLiteral("work"), QStringLiteral("voice")}, QStringLiteral("(010) 8888-1234 ext 5")};
    c.emails << VCardTyped{{QStringLiteral("work")}, QStringLiteral("wang@example.cn")};
    c.addresses << VCardAddress{{QStringLiteral("work")}, {}, {}, QStringLiteral("长安街 1 号"), QStringLiteral("北京"), {}, QStringLiteral("100000"), QStringLiteral("中国")};
    const ICalItem event = calendarItem(ICalKind::Event, QStringLiteral("ev-1"), QStringLiteral("拜访客户; review"));
    ICalItem task = calendarItem(ICalKind::Task, QStringLiteral("todo-1"), QStringLiteral("Send the quote"));
    task.priority = 1;
    task.percentComplete = 50;
    task.status = QStringLiteral("IN-PROCESS");

    struct Case {
        const char* name;
        QString collection;
        ItemKind kind;
        QString uid;
        QByteArray data;
        QString script;
        QString expected;
    };
    const Case cases[] = {
        {"a contact", RadicaleTestServer::contactsPath(), ItemKind::Contact, c.uid, writeVCard(c), QStringLiteral("vcard_dump.py"), testing::dumpVCard(c)},
        {"an event", RadicaleTestServer::eventsPath(), ItemKind::Event, event.uid, writeICalItem(event), QStringLiteral("ical_dump.py"), testing::dumpICalItem(event)},
        {"a task", RadicaleTestServer::tasksPath(), ItemKind::Task, task.uid, writeICalItem(task), QStringLiteral("ical_dump.py"), testing::dumpICalItem(task)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        StoreItemRef r;
        ASSERT_EQ(store.create(k.collection, k.kind, k.uid, k.data, &r, &error), StoreResult::Ok) << error.toStdString();
        const testing::RawAnswer got = server->request("GET", r.href);
        ASSERT_EQ(got.status, 200);
        const QString file = dir.filePath(k.uid + (k.kind == ItemKind::Contact ? QStringLiteral(".vcf") : QStringLiteral(".ics")));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(got.body) == got.body.size());
        f.close();
        EXPECT_EQ(testing::runPythonDump(k.script, file).trimmed().toStdString(), k.expected.trimmed().toStdString());
    }
}

} // namespace
} // namespace qv::sync

namespace qv::sync {
namespace {

QByteArray allBytesBelow(const QString& folder)
{
    QByteArray all;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (info.isDir()) {
            all += allBytesBelow(info.filePath());
            continue;
        }
        QFile f(info.filePath());
        if (f.open(QIODevice::ReadOnly)) all += f.readAll();
    }
    return all;
}

// The store keeps what it learnt of a server (its collections) below the user's home, keyed by the
// server's address: a test on the real home would meet what an earlier or a parallel program left
// there for a server on the same port, so this one has a home of its own.
class ScopedHome {
public:
    explicit ScopedHome(const QString& path) : m_old(qgetenv("QUORVEL_HOME")), m_had(qEnvironmentVariableIsSet("QUORVEL_HOME"))
    {
        qputenv("QUORVEL_HOME", path.toUtf8());
    }
    ~ScopedHome()
    {
        if (m_had) qputenv("QUORVEL_HOME", m_old);
        else qunsetenv("QUORVEL_HOME");
    }
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;

private:
    QByteArray m_old;
    bool m_had;
};

TEST(DavStoreAccount, AsksThePasswordOncePerSessionAndNeverWritesIt)
{
    QV_REQUIRE_RADICALE(server);
    QTemporaryDir registry;
    const ScopedHome home(registry.filePath(QStringLiteral("home")));
    SyncStores stores(registry::RegistryStore(registry.filePath(QStringLiteral("machine")), registry.filePath(QStringLiteral("user"))));
    const StoreAccount account{QStringLiteral("Team server"), kServerKind, server->address().toString(), RadicaleTestServer::user()};
    QString error;
    ASSERT_TRUE(stores.save(account, &error)) << error.toStdString();
    ASSERT_TRUE(stores.setDefault(account.name, &error)) << error.toStdString();

    QStringList answers{QStringLiteral("wrong"), server->password()};
    int asked = 0;
    setStorePasswordPrompt([&](const StoreAccount& a, QString* password) {
        EXPECT_EQ(a, account);
        ++asked;
        if (answers.isEmpty()) return false;
        *password = answers.takeFirst();
        return true;
    });
    forgetSessionPasswords();

    struct Step {
        const char* what;
        bool opens;
        int askedSoFar;
    };
    const Step steps[] = {
        {"the first use asks; the server refuses the wrong password and it is forgotten", false, 1},
        {"the next use asks again and the right password opens the store", true, 2},
        {"a second use in the session asks nothing", true, 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        std::unique_ptr<ItemStore> store = stores.openDefault(&error);
        ASSERT_TRUE(store) << error.toStdString();
        QList<StoreCollection> found;
        EXPECT_EQ(store->collections(&found, &error), s.opens) << error.toStdString();
        EXPECT_EQ(asked, s.askedSoFar);
    }
    // Cancelling the dialog opens nothing.
    forgetSessionPasswords();
    EXPECT_FALSE(stores.openDefault(&error));
    EXPECT_EQ(error, u"No password was given for the server store Team server.");

    QList<StoreAccount> saved;
    ASSERT_TRUE(stores.accounts(&saved, &error));
    EXPECT_EQ(saved, QList<StoreAccount>{account});
    // The registry and the home, where the server's state was kept.
    const QString stateFolder = QDir::cleanPath(SyncStores::serverStateFolder());
    EXPECT_TRUE(stateFolder.startsWith(registry.path()));
    EXPECT_FALSE(QDir(stateFolder).isEmpty());
    const QByteArray written = allBytesBelow(registry.path());
    EXPECT_FALSE(written.isEmpty());
    EXPECT_FALSE(written.contains(server->password().toUtf8()));
    EXPECT_FALSE(written.contains(QByteArray("wrong")));
    setStorePasswordPrompt({});
    forgetSessionPasswords();
}

} // namespace
} // namespace qv::sync

namespace qv::sync {
namespace {

// Over TLS the server's certificate is verified: trusted, the store works; not trusted, nothing is
// sent past the handshake (the password included).
TEST(DavStoreTls, VerifiesTheServersCertificate)
{
    QV_REQUIRE_RADICALE(shared);
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty()) GTEST_SKIP() << "the openssl program is not installed, so no test certificate can be made";
    QTemporaryDir dir;
    const QString cert = dir.filePath(QStringLiteral("server.pem"));
    const QString key = dir.filePath(QStringLiteral("server.key"));
    QProcess make;
    make.start(openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                         QStringLiteral("-nodes"), QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert,
                         QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                         QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    ASSERT_TRUE(make.waitForFinished(60000) && make.exitCode() == 0) << make.readAllStandardError().toStdString();
    QString why;
    std::unique_ptr<RadicaleTestServer> server = RadicaleTestServer::startTls(cert, key, &why);
    ASSERT_TRUE(server) << why.toStdString();

    struct Case {
        const char* name;
        QString caFile;
        bool opens;
    };
    const Case cases[] = {
        {"the certificate trusted", cert, true},
        {"the certificate unknown", QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DavStore store(DavAccount{server->address(), RadicaleTestServer::user(), server->password(), c.caFile});
        QList<StoreCollection> found;
        QString error;
        EXPECT_EQ(store.collections(&found, &error), c.opens) << error.toStdString();
        if (c.opens) {
            EXPECT_EQ(found.size(), 3);
        } else {
            EXPECT_TRUE(error.startsWith(QStringLiteral("The certificate of the server %1 could not be verified").arg(server->address().toDisplayString(QUrl::RemovePath)))) << error.toStdString();
        }
    }
}

// The hostile card inputs of the fuzzing corpus served by the server: each file put into an address
// book's folder of the server as it stands (and its lines inside a card's BEGIN and END), then listed
// and read by a store of its own. The listing and the read end in a clear error (the server's refusal
// with its status, or the reader's text) or a card that reads, each within a second; the store keeps
// no state of a listing that failed.
TEST(DavStore, HostileCardsServedEndInAClearErrorOrAReadWithinASecond)
{
    QV_REQUIRE_RADICALE(server);
    const QByteArray env = qgetenv("QUORVEL_CORPUS_DIR");
    const QDir fuzz(QDir(env.isEmpty() ? QStringLiteral(QUORVEL_CORPUS_DIR) : QString::fromLocal8Bit(env))
                        .filePath(QStringLiteral("new/fuzz-libical")));
    if (!fuzz.exists()) GTEST_SKIP() << "the fuzzing folder is not beside the project: " << fuzz.path().toStdString();
    QList<std::pair<QString, QByteArray>> inputs;
    for (const QString& name : fuzz.entryList({QStringLiteral("vcard*")}, QDir::Files, QDir::Name)) {
        QFile f(fuzz.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray data = f.readAll();
        inputs.append({name, data});
        inputs.append({name + QStringLiteral("-in-a-card"), "BEGIN:VCARD\r\nVERSION:3.0\r\n" + data + "\r\nEND:VCARD\r\n"});
    }
    ASSERT_GE(inputs.size(), 20);
    const QString book = server->makeAddressBook(QStringLiteral("hostile"));
    ASSERT_FALSE(book.isEmpty());
    const QDir folder(QDir(server->storageFolder()).filePath(QStringLiteral("collection-root") + book));
    ASSERT_TRUE(folder.exists()) << folder.path().toStdString();
    qint64 slowest = -1;
    QString slowestName;
    QStringList outcomes;
    for (const auto& [name, data] : std::as_const(inputs)) {
        for (const QString& old : folder.entryList({QStringLiteral("*.vcf")}, QDir::Files)) ASSERT_TRUE(QFile::remove(folder.filePath(old)));
        QFile item(folder.filePath(name + QStringLiteral(".vcf")));
        ASSERT_TRUE(item.open(QIODevice::WriteOnly));
        item.write(data);
        item.close();
        QTemporaryDir state;
        DavAccount account = accountOf(*server);
        account.stateFolder = state.path();
        DavStore store(account);
        QElapsedTimer clock;
        clock.start();
        QList<StoreItemRef> listed;
        QString error;
        QString outcome;
        if (!store.items(book, &listed, &error)) {
            EXPECT_FALSE(error.trimmed().isEmpty()) << name.toStdString();
            outcome = QStringLiteral("listing refused: ") + error;
        } else {
            QStringList hrefs;
            for (const StoreItemRef& r : listed) hrefs << r.href;
            QList<StoreFetched> read;
            if (!hrefs.isEmpty() && !store.fetchMany(book, hrefs, &read, &error)) {
                EXPECT_FALSE(error.trimmed().isEmpty()) << name.toStdString();
                outcome = QStringLiteral("read refused: ") + error;
            }
            for (const StoreFetched& f : std::as_const(read)) {
                if (f.result != StoreResult::Ok) {
                    EXPECT_FALSE(f.error.trimmed().isEmpty()) << name.toStdString();
                    outcome += QStringLiteral("item refused: ") + f.error;
                    continue;
                }
                QList<VCard> cards;
                QString why;
                if (readVCards(f.data, &cards, &why)) {
                    EXPECT_EQ(cards.size(), 1) << name.toStdString();
                    outcome += QStringLiteral("read, %1 card(s)").arg(cards.size());
                } else {
                    EXPECT_FALSE(why.trimmed().isEmpty()) << name.toStdString();
                    outcome += QStringLiteral("not a card: ") + why;
                }
            }
            if (outcome.isEmpty()) outcome = QStringLiteral("listed no item");
        }
        const qint64 ms = clock.elapsed();
        EXPECT_LT(ms, qv::testing::scaledMs(1000)) << name.toStdString() << " (bound stretched by " << qv::testing::timeScale() << " for this run's load)";
        if (ms > slowest) {
            slowest = ms;
            slowestName = name;
        }
        // No state of a listing that was refused, and nothing left half written.
        const QStringList kept = QDir(state.path()).entryList(QDir::Files | QDir::Hidden);
        EXPECT_FALSE(kept.join(u' ').contains(u".tmp") || kept.join(u' ').contains(u"~")) << kept.join(u' ').toStdString();
        if (outcome.startsWith(u"listing refused")) {
            EXPECT_FALSE(kept.join(u' ').contains(u"-")) << kept.join(u' ').toStdString();
        }
        outcomes << name + QStringLiteral(": ") + outcome.left(140);
    }
    for (const QString& o : std::as_const(outcomes)) std::printf("[ hostile ] %s\n", qPrintable(o));
    std::printf("[ hostile ] %lld inputs served; slowest %s, %lld ms\n", qlonglong(inputs.size()), qPrintable(slowestName),
                qlonglong(slowest));
}

} // namespace
} // namespace qv::sync
