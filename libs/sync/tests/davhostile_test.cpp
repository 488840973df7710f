// The server store against a server that misbehaves on purpose: a loopback TCP server in the test's
// own thread answers every request with one canned answer, so each case shows what the store does
// with a huge, slow, malformed or misdirecting answer. Multi-status documents are read on their own
// first, from Radicale's own shape to the hostile ones.
#include "davstore.h"
#include "folderstore.h"
#include "davstate.h"
#include "davxml.h"
#include "vcardcodec.h"

#include <QDir>
#include <QElapsedTimer>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "timescale.h"

namespace qv::sync {
namespace {

// Answers each request (read up to its body) with answer, or with what answerOf makes of the
// request's first line, headers and body; counts the requests seen.
class CannedServer {
public:
    using Answerer = std::function<QByteArray(const QByteArray& head, const QByteArray& body)>;
    explicit CannedServer(QByteArray answer) : CannedServer([answer](const QByteArray&, const QByteArray&) { return answer; }) {}
    explicit CannedServer(Answerer answerOf) : m_answerOf(std::move(answerOf))
    {
        (void)m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
                    *buffer += s->readAll();
                    const qsizetype end = buffer->indexOf("\r\n\r\n");
                    if (end < 0) return;
                    const qsizetype at = buffer->toLower().indexOf("content-length:");
                    const qsizetype length = at < 0 ? 0 : buffer->mid(at + 15, buffer->indexOf('\r', at) - at - 15).trimmed().toLongLong();
                    if (buffer->size() < end + 4 + length) return;
                    m_requests << buffer->left(buffer->indexOf('\r'));
                    const QByteArray answer = m_answerOf(buffer->left(end), buffer->mid(end + 4, length));
                    m_bodies << buffer->mid(end + 4, length);
                    buffer->clear();
                    if (!answer.isEmpty()) s->write(answer);
                    s->flush();
                    if (answer.contains("Connection: close")) s->disconnectFromHost(); // once all is written
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    [[nodiscard]] QUrl address() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort())); }
    [[nodiscard]] const QList<QByteArray>& requests() const { return m_requests; }
    [[nodiscard]] const QList<QByteArray>& bodies() const { return m_bodies; }

private:
    QTcpServer m_server;
    Answerer m_answerOf;
    QList<QByteArray> m_requests;
    QList<QByteArray> m_bodies;
};

QByteArray http(const QByteArray& status, const QByteArray& body, const QByteArray& extra = {})
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: text/xml\r\nContent-Length: " + QByteArray::number(body.size())
           + "\r\nConnection: close\r\n" + extra + "\r\n" + body;
}

QByteArray listing(const QByteArray& href)
{
    return "<?xml version=\"1.0\"?><multistatus xmlns=\"DAV:\"><response><href>/u/c/</href><propstat><prop>"
           "<resourcetype><collection/></resourcetype></prop><status>HTTP/1.1 200 OK</status></propstat></response>"
           "<response><href>"
           + href
           + "</href><propstat><prop><getetag>\"1\"</getetag></prop><status>HTTP/1.1 200 OK</status></propstat>"
             "</response></multistatus>";
}

TEST(DavXml, ReadsOnlyWhatItAskedFor)
{
    const QByteArray radicale =
        "<?xml version='1.0' encoding='utf-8'?>\n<multistatus xmlns=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\" "
        "xmlns:CR=\"urn:ietf:params:xml:ns:carddav\"><response><href>/u/</href><propstat><prop><resourcetype><principal/>"
        "<collection/></resourcetype></prop><status>HTTP/1.1 200 OK</status></propstat><propstat><prop><displayname/>"
        "</prop><status>HTTP/1.1 404 Not Found</status></propstat></response><response><href>/u/tasks/</href><propstat>"
        "<prop><resourcetype><C:calendar/><collection/></resourcetype><displayname>Tasks &amp; more</displayname>"
        "<C:supported-calendar-component-set><C:comp name=\"VTODO\"/></C:supported-calendar-component-set></prop>"
        "<status>HTTP/1.1 200 OK</status></propstat></response><response><href>/u/c/a.vcf</href><propstat><prop>"
        "<getetag>\"e1\"</getetag><CR:address-data>BEGIN:VCARD\nEND:VCARD\n</CR:address-data></prop>"
        "<status>HTTP/1.1 200 OK</status></propstat></response><response><href>/u/c/gone.vcf</href>"
        "<status>HTTP/1.1 404 Not Found</status></response></multistatus>";
    QList<dav::DavResponse> out;
    QString error;
    ASSERT_TRUE(dav::readMultiStatus(radicale, &out, &error)) << error.toStdString();
    ASSERT_EQ(out.size(), 4);
    EXPECT_TRUE(out.at(0).collection);
    EXPECT_TRUE(out.at(0).displayName.isEmpty()); // from the 404 propstat: not taken
    EXPECT_TRUE(out.at(1).calendar);
    EXPECT_EQ(out.at(1).displayName, u"Tasks & more");
    EXPECT_EQ(out.at(1).components, QStringList{QStringLiteral("VTODO")});
    EXPECT_EQ(out.at(2).etag, u"\"e1\"");
    EXPECT_EQ(out.at(2).data, "BEGIN:VCARD\nEND:VCARD\n");
    EXPECT_EQ(out.at(3).status, 404);
    EXPECT_FALSE(out.at(3).found);

    struct Bad {
        const char* name;
        QByteArray xml;
    };
    QByteArray deep = "<multistatus xmlns=\"DAV:\">";
    for (int i = 0; i < 100; ++i) deep += "<x>";
    const Bad bad[] = {
        {"an entity declared in a document type", "<?xml version=\"1.0\"?><!DOCTYPE m [<!ENTITY a \"aaaa\">]>"
                                                  "<multistatus xmlns=\"DAV:\"><response><href>&a;</href></response></multistatus>"},
        {"another root", "<propfind xmlns=\"DAV:\"/>"},
        {"nesting without end", deep},
        {"not XML", "HTTP/1.1 200 OK"},
        {"an empty answer", ""},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        EXPECT_FALSE(dav::readMultiStatus(b.xml, &out, &error));
        EXPECT_TRUE(out.isEmpty());
    }
}

// A server copies a card's control characters (a form feed a quoted-printable value decoded to) into
// its multiget as they are: the card is read with them, and so are the other cards of the answer.
TEST(DavXml, ReadsAnItemWithRawControlCharacters)
{
    // Line ends as XML reads them (CRLF as LF).
    const QByteArray card = "BEGIN:VCARD\nFBURL:a\x0c\x01" "b\nEND:VCARD\n";
    const QByteArray answer = "<?xml version='1.0' encoding='utf-8'?>\n<multistatus xmlns=\"DAV:\" "
                              "xmlns:CR=\"urn:ietf:params:xml:ns:carddav\"><response><href>/u/c/a.vcf</href><propstat><prop>"
                              "<getetag>\"e1\"</getetag><CR:address-data>"
                              + card
                              + "</CR:address-data></prop><status>HTTP/1.1 200 OK</status></propstat></response>"
                                "<response><href>/u/c/b.vcf</href><propstat><prop><getetag>\"e2\"</getetag>"
                                "<CR:address-data>BEGIN:VCARD\nFN:\u00e9\nEND:VCARD\n</CR:address-data></prop>"
                                "<status>HTTP/1.1 200 OK</status></propstat></response></multistatus>";
    QList<dav::DavResponse> out;
    QString error;
    ASSERT_TRUE(dav::readMultiStatus(answer, &out, &error)) << error.toStdString();
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out.at(0).data, card);
    EXPECT_EQ(out.at(1).data, QByteArray("BEGIN:VCARD\nFN:\u00e9\nEND:VCARD\n"));
}

TEST(DavStore, RefusesWhatAHostileServerAnswers)
{
    struct Case {
        const char* name;
        QByteArray answer;
        QString expected; // the start of the error
        qint64 maxAnswer = 16 * 1024 * 1024;
        int idleMs = 30000;
    };
    const QByteArray big(50 * 1024 * 1024, 'x');
    const QString server = QStringLiteral("The server http://127.0.0.1:%1");
    const Case cases[] = {
        {"a 50 MB answer announced by its length", http("207 Multi-Status", big),
         QStringLiteral("The answer of the server http://127.0.0.1:%1 is larger than 16 MB and was refused.")},
        {"a 50 MB answer without a length",
         "HTTP/1.1 207 Multi-Status\r\nContent-Type: text/xml\r\nConnection: close\r\n\r\n" + big,
         QStringLiteral("The answer of the server http://127.0.0.1:%1 is larger than 16 MB and was refused.")},
        {"an answer cut short",
         "HTTP/1.1 207 Multi-Status\r\nContent-Type: text/xml\r\nContent-Length: 5000\r\nConnection: close\r\n\r\n"
             + listing("/u/c/x.vcf"),
         server + QStringLiteral(" cannot be reached")},
        {"an answer that never comes", QByteArray(), server + QStringLiteral(" did not answer"), 16 * 1024 * 1024, 800},
        {"an item above the collection", http("207 Multi-Status", listing("/u/x.vcf")), server + QStringLiteral(" named /u/x.vcf")},
        {"an item in another collection", http("207 Multi-Status", listing("/u/d/x.vcf")), server + QStringLiteral(" named /u/d/x.vcf")},
        {"a step upwards", http("207 Multi-Status", listing("/u/c/../../etc/x.vcf")), server + QStringLiteral(" named /u/c/../../etc/x.vcf")},
        {"an encoded step upwards", http("207 Multi-Status", listing("/u/c/%2e%2e/d/x.vcf")), server + QStringLiteral(" named /u/c/%2e%2e/d/x.vcf")},
        {"an encoded slash", http("207 Multi-Status", listing("/u/c/a%2Fb.vcf")), server + QStringLiteral(" named /u/c/a%2Fb.vcf")},
        {"another host", http("207 Multi-Status", listing("http://198.51.100.7/u/c/x.vcf")), server + QStringLiteral(" named http://198.51.100.7/u/c/x.vcf")},
        {"a redirect to another host", http("301 Moved", {}, "Location: http://198.51.100.7/u/c/\r\n"), server + QStringLiteral(" redirected to http://198.51.100.7/u/c/")},
        {"an answer that is no document", http("207 Multi-Status", "<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><x>&e;</x>"),
         QStringLiteral("The answer of the server http://127.0.0.1:%1 cannot be read")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CannedServer canned(c.answer);
        QUrl address = canned.address();
        const QString expected = c.expected.arg(address.port());
        dav::DavLimits limits;
        limits.maxAnswerBytes = c.maxAnswer;
        limits.idleMs = c.idleMs;
        limits.firstByteMs = c.idleMs;
        DavStore store(DavAccount{address, QStringLiteral("u"), QStringLiteral("secret"), {}}, limits);
        QList<StoreItemRef> items;
        QString error;
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(store.items(QStringLiteral("/u/c/"), &items, &error));
        EXPECT_TRUE(items.isEmpty());
        EXPECT_TRUE(error.startsWith(expected)) << error.toStdString();
        EXPECT_LT(clock.elapsed(), qv::testing::scaledMs(20000)) << "bound stretched by " << qv::testing::timeScale() << " for this run's load";
    }
}

TEST(DavStore, KeepsThePasswordOffPlainNetworks)
{
    CannedServer canned(http("207 Multi-Status", listing("/u/c/x.vcf")));
    struct Case {
        const char* name;
        QUrl address;
        bool sent;
    };
    const Case cases[] = {
        {"plain text to this machine", canned.address(), true},
        {"plain text to another machine", QUrl(QStringLiteral("http://198.51.100.7:%1/").arg(canned.address().port())), false},
        {"not a web address", QUrl(QStringLiteral("ftp://127.0.0.1/")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DavStore store(DavAccount{c.address, QStringLiteral("u"), QStringLiteral("secret"), {}});
        QList<StoreCollection> found;
        QList<StoreItemRef> items;
        QString error;
        EXPECT_EQ(store.items(QStringLiteral("/u/c/"), &items, &error), c.sent) << error.toStdString();
        EXPECT_EQ(store.requests() > 0, c.sent);
        if (!c.sent) {
            EXPECT_FALSE(error.isEmpty());
        }
    }
    // The one address it may go to: the listing and the token asked for after it (the run does not
    // wait for that one; the test does).
    DavStore::waitForTokens();
    EXPECT_EQ(canned.requests().size(), 2);
}

// A server that gives a sync token but no CTag (the listing cannot be tied to its token by the
// CTag): the token is asked for by a sync-collection report from nothing, and kept only when that
// report's members carry the listing's ETags. Each case answers that report differently and looks
// at what the next session asks.
TEST(DavStore, KeepsTheTokenOfAServerWithoutCTag)
{
    const QByteArray token = "http://example.com/sync/1";
    const auto member = [](const QByteArray& name, const QByteArray& etag) {
        return "<response><href>/u/c/" + name + "</href><propstat><prop><getetag>" + etag
               + "</getetag><getcontenttype>text/vcard</getcontenttype></prop><status>HTTP/1.1 200 OK</status></propstat></response>";
    };
    const QByteArray collection = "<response><href>/u/c/</href><propstat><prop><resourcetype><collection/>"
                                  "<CR:addressbook/></resourcetype></prop><status>HTTP/1.1 200 OK</status></propstat></response>";
    const auto multistatus = [](const QByteArray& inside) {
        return http("207 Multi-Status", "<?xml version=\"1.0\"?><multistatus xmlns=\"DAV:\" "
                                        "xmlns:CR=\"urn:ietf:params:xml:ns:carddav\">" + inside + "</multistatus>");
    };
    struct Case {
        const char* name;
        QByteArray fromNothing; // the answer to the sync-collection report without a token
        QList<QByteArray> next; // the methods of the next session's listing
        bool tokenKept;
        bool noQuery = false; // the server refuses the addressbook-query report
    };
    const Case cases[] = {
        {"the report's ETags are the listing's: the token kept, the next run one report",
         multistatus(member("a.vcf", "\"a1\"") + member("b.vcf", "\"b1\"") + "<sync-token>" + token + "</sync-token>"), {"REPORT"}, true},
        {"a card changed between the listing and the token: not kept, listed again",
         multistatus(member("a.vcf", "\"a1\"") + member("b.vcf", "\"b2\"") + "<sync-token>" + token + "</sync-token>"),
         {"PROPFIND", "REPORT", "REPORT"}, false},
        {"a card added in between",
         multistatus(member("a.vcf", "\"a1\"") + member("b.vcf", "\"b1\"") + member("c.vcf", "\"c1\"") + "<sync-token>" + token
                     + "</sync-token>"),
         {"PROPFIND", "REPORT", "REPORT"}, false},
        {"no sync-collection: the full listing from now on, no report", http("403 Forbidden", ""), {"PROPFIND"}, false},
        {"no addressbook-query: its refusal, then the listing by PROPFIND",
         multistatus(member("a.vcf", "\"a1\"") + member("b.vcf", "\"b2\"") + "<sync-token>" + token + "</sync-token>"),
         {"PROPFIND", "REPORT", "PROPFIND", "REPORT"}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CannedServer server([&](const QByteArray& head, const QByteArray& body) {
            if (head.startsWith("PROPFIND")) return multistatus(collection + member("a.vcf", "\"a1\"") + member("b.vcf", "\"b1\""));
            if (head.startsWith("REPORT") && body.contains("addressbook-query"))
                return c.noQuery ? http("501 Not Implemented", "") : multistatus(member("a.vcf", "\"a1\"") + member("b.vcf", "\"b1\""));
            if (head.startsWith("REPORT") && body.contains(token)) return multistatus("<sync-token>" + token + "</sync-token>");
            if (head.startsWith("REPORT")) return c.fromNothing;
            return http("400 Bad Request", "");
        });
        QTemporaryDir folder;
        DavAccount account{server.address(), QStringLiteral("u"), QStringLiteral("secret"), {}, folder.path()};
        QList<StoreItemRef> first;
        QString error;
        {
            DavStore store(account);
            ASSERT_TRUE(store.items(QStringLiteral("/u/c/"), &first, &error)) << error.toStdString();
            ASSERT_EQ(first.size(), 2);
            store.keepTokens();
            EXPECT_EQ(store.requests(), 2);
        }
        ASSERT_EQ(server.requests().size(), 2);
        EXPECT_TRUE(server.requests().at(1).startsWith("REPORT"));
        // The next session reads the state from the file (the memory of this process set aside).
        QTemporaryDir copy;
        const QStringList files = QDir(folder.path()).entryList({QStringLiteral("*.json")}, QDir::Files);
        ASSERT_FALSE(files.isEmpty());
        for (const QString& f : files) ASSERT_TRUE(QFile::copy(QDir(folder.path()).filePath(f), QDir(copy.path()).filePath(f)));
        account.stateFolder = copy.path();
        DavStore next(account);
        QList<StoreItemRef> again;
        ASSERT_TRUE(next.items(QStringLiteral("/u/c/"), &again, &error)) << error.toStdString();
        next.keepTokens();
        EXPECT_EQ(again, first);
        QList<QByteArray> methods;
        for (const QByteArray& line : server.requests().mid(2)) methods << line.left(line.indexOf(' '));
        EXPECT_EQ(methods, c.next);
        EXPECT_EQ(server.bodies().last().contains(token), c.tokenKept);
    }
}

// Several store objects (and processes) of one account: each collection's listing is a file of its
// own, written whole by a new file renamed into place, so a write of one never takes another's, and
// a change is made to the state the files hold now, not to what this process read of them earlier.
TEST(DavState, EachCollectionsStateIsAFileOfItsOwnWrittenWhole)
{
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    const QString account = dav::serverStateKey(QStringLiteral("http://127.0.0.1:1"), QStringLiteral("u"));
    const auto add = [](const QString& collection) {
        return [collection](dav::ServerState& s) {
            dav::CachedListing l;
            l.syncToken = collection + QStringLiteral("-token");
            l.items << dav::CachedItem{collection + QStringLiteral("x.vcf"), QStringLiteral("\"1\""), ItemKind::Contact, 10};
            s.listings.insert(collection, l);
        };
    };
    const auto files = [](const QString& dir) { return QDir(dir).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name); };
    // The other process's file of one collection, written where it keeps it and put in place, as a
    // rename would.
    const auto otherProcessWrites = [&](const QString& collection) {
        const QStringList before = files(elsewhere.path());
        (void)dav::updateServerState(account, elsewhere.path(), add(collection));
        QStringList written = files(elsewhere.path());
        for (const QString& f : before) written.removeOne(f);
        ASSERT_EQ(written.size(), 1);
        const QString target = QDir(folder.path()).filePath(written.first());
        ASSERT_TRUE(QFile::copy(QDir(elsewhere.path()).filePath(written.first()), target + QStringLiteral(".tmp")));
        ASSERT_TRUE(QFile::rename(target + QStringLiteral(".tmp"), target));
    };
    (void)dav::updateServerState(account, folder.path(), add(QStringLiteral("/u/a/")));
    ASSERT_EQ(files(folder.path()).size(), 1); // a's listing alone: no discovery to keep yet
    otherProcessWrites(QStringLiteral("/u/b/"));
    // Not in this process's memory: read from the files before the change, and nothing lost.
    const dav::ServerState after = dav::updateServerState(account, folder.path(), add(QStringLiteral("/u/c/")));
    QStringList kept = after.listings.keys();
    kept.sort();
    EXPECT_EQ(kept, (QStringList{QStringLiteral("/u/a/"), QStringLiteral("/u/b/"), QStringLiteral("/u/c/")}));
    EXPECT_EQ(after.listings.value(QStringLiteral("/u/b/")).syncToken, u"/u/b/-token");
    otherProcessWrites(QStringLiteral("/u/d/"));
    kept = dav::loadServerState(account, folder.path()).listings.keys();
    kept.sort();
    EXPECT_EQ(kept, (QStringList{QStringLiteral("/u/a/"), QStringLiteral("/u/b/"), QStringLiteral("/u/c/"), QStringLiteral("/u/d/")}));
    EXPECT_EQ(files(folder.path()).size(), 4);
    // A change of one listing writes its file alone; the discovery its own; a listing dropped, its file.
    const QStringList before = files(folder.path());
    QHash<QString, QByteArray> bytes;
    for (const QString& f : before) {
        QFile in(QDir(folder.path()).filePath(f));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        bytes.insert(f, in.readAll());
    }
    (void)dav::updateServerState(account, folder.path(), [](dav::ServerState& s) {
        s.listings[QStringLiteral("/u/c/")].syncToken = QStringLiteral("later");
        s.homes = {QStringLiteral("http://127.0.0.1:1/u/")};
        s.collections = {{QStringLiteral("/u/a/"), QStringLiteral("A"), {ItemKind::Contact}}};
        s.listings.remove(QStringLiteral("/u/d/"));
    });
    const QStringList now = files(folder.path());
    EXPECT_EQ(now.size(), 4); // the discovery's file come, d's gone
    int unchanged = 0;
    for (const QString& f : now) {
        QFile in(QDir(folder.path()).filePath(f));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        unchanged += bytes.value(f) == in.readAll();
    }
    EXPECT_EQ(unchanged, 2); // a's and b's as they were
    EXPECT_FALSE(QDir(folder.path()).entryList(QDir::Files).join(u' ').contains(u".tmp")) << "no file left half written";
}

// What a run finds that cannot be trusted whole is no state: the collection is listed again in full
// (a full comparison), never taken as holding fewer items than it does. And the one file of an
// earlier version, with every listing in it, is carried over part by part on first read.
TEST(DavState, AStateThatCannotBeReadWholeIsNoneAndTheSharedFileOfBeforeIsCarriedOver)
{
    const QString account = dav::serverStateKey(QStringLiteral("http://127.0.0.1:1"), QStringLiteral("u"));
    const auto listingOf = [](const char* collection) {
        dav::CachedListing l;
        l.syncToken = QStringLiteral("token-") + QString::fromLatin1(collection);
        l.ctag = QStringLiteral("ctag");
        l.kinds = {ItemKind::Contact};
        l.items << dav::CachedItem{QString::fromLatin1(collection) + QStringLiteral("x.vcf"), QStringLiteral("\"1\""), ItemKind::Contact, 10}
                << dav::CachedItem{QString::fromLatin1(collection) + QStringLiteral("y.vcf"), QStringLiteral("\"2\""), ItemKind::Contact, -1};
        return l;
    };
    QTemporaryDir written;
    (void)dav::updateServerState(account, written.path(), [&](dav::ServerState& s) { s.listings.insert(QStringLiteral("/u/a/"), listingOf("/u/a/")); });
    const QStringList names = QDir(written.path()).entryList({QStringLiteral("*.json")}, QDir::Files);
    ASSERT_EQ(names.size(), 1);
    QFile in(QDir(written.path()).filePath(names.first()));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray good = in.readAll();
    const struct {
        const char* name;
        QByteArray bytes;
    } damaged[] = {
        {"cut short", good.left(good.size() / 2)},
        {"a row with a cell missing", QByteArray(good).replace("\"c\",10]", "10]")},
        {"a row of another shape", QByteArray(good).replace("[\"/u/a/y.vcf\",\"\\\"2\\\"\",\"c\",-1]", "\"/u/a/y.vcf\"")},
        {"an item without an href", QByteArray(good).replace("\"/u/a/y.vcf\"", "\"\"")},
        {"another account's", QByteArray(good).replace("http://127.0.0.1:1", "http://127.0.0.1:2")},
        {"no items at all", QByteArray(good).replace("\"items\":", "\"things\":")},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.name);
        ASSERT_NE(d.bytes, good);
        QTemporaryDir folder;
        QFile out(QDir(folder.path()).filePath(names.first()));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(d.bytes);
        out.close();
        EXPECT_FALSE(dav::loadServerState(account, folder.path()).listings.contains(QStringLiteral("/u/a/")));
    }
    {
        QTemporaryDir folder;
        ASSERT_TRUE(QFile::copy(in.fileName(), QDir(folder.path()).filePath(names.first())));
        EXPECT_EQ(dav::loadServerState(account, folder.path()).listings.value(QStringLiteral("/u/a/")), listingOf("/u/a/"));
    }

    // The shared file of before: discovery and two listings in one file, named by the account.
    QJsonArray rows;
    for (const dav::CachedItem& i : listingOf("/u/b/").items) rows << QJsonArray{i.href, i.etag, QStringLiteral("c"), double(i.size)};
    const QJsonObject listingJson{{QStringLiteral("token"), QStringLiteral("token-/u/b/")}, {QStringLiteral("ctag"), QStringLiteral("ctag")},
                                  {QStringLiteral("noSyncReport"), false}, {QStringLiteral("kinds"), QJsonArray{QStringLiteral("c")}},
                                  {QStringLiteral("items"), rows}};
    QJsonObject otherListing = listingJson;
    otherListing.insert(QStringLiteral("token"), QStringLiteral("token-/u/c/"));
    QJsonArray otherRows;
    for (const dav::CachedItem& i : listingOf("/u/c/").items) otherRows << QJsonArray{i.href, i.etag, QStringLiteral("c"), double(i.size)};
    otherListing.insert(QStringLiteral("items"), otherRows);
    const QJsonObject shared{{QStringLiteral("format"), 1}, {QStringLiteral("account"), account},
                             {QStringLiteral("homes"), QJsonArray{QStringLiteral("http://127.0.0.1:1/u/")}},
                             {QStringLiteral("collections"), QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("/u/b/")},
                                                                                    {QStringLiteral("name"), QStringLiteral("B")},
                                                                                    {QStringLiteral("kinds"), QJsonArray{QStringLiteral("c")}}}}},
                             {QStringLiteral("listings"), QJsonObject{{QStringLiteral("/u/b/"), listingJson}, {QStringLiteral("/u/c/"), otherListing}}}};
    QTemporaryDir upgraded;
    const QString accountFile = QDir(upgraded.path()).filePath(
        QString::fromLatin1(QCryptographicHash::hash(account.toUtf8(), QCryptographicHash::Sha256).toHex().left(32)) + QStringLiteral(".json"));
    QFile old(accountFile);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QJsonDocument(shared).toJson());
    old.close();
    const dav::ServerState read = dav::loadServerState(account, upgraded.path());
    EXPECT_EQ(read.homes, QStringList{QStringLiteral("http://127.0.0.1:1/u/")});
    EXPECT_EQ(read.collections, (QList<StoreCollection>{{QStringLiteral("/u/b/"), QStringLiteral("B"), {ItemKind::Contact}}}));
    EXPECT_EQ(read.listings.value(QStringLiteral("/u/b/")), listingOf("/u/b/"));
    EXPECT_EQ(read.listings.value(QStringLiteral("/u/c/")), listingOf("/u/c/"));
    // Written out part by part at once: a later change of one part keeps the others, and another
    // process (a fresh read of the files) finds them all.
    EXPECT_EQ(QDir(upgraded.path()).entryList({QStringLiteral("*.json")}, QDir::Files).size(), 3);
    (void)dav::updateServerState(account, upgraded.path(), [](dav::ServerState& s) { s.listings[QStringLiteral("/u/b/")].syncToken = QStringLiteral("later"); });
    QTemporaryDir fresh;
    for (const QString& f : QDir(upgraded.path()).entryList({QStringLiteral("*.json")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(QDir(upgraded.path()).filePath(f), QDir(fresh.path()).filePath(f)));
    const dav::ServerState again = dav::loadServerState(account, fresh.path());
    EXPECT_EQ(again.homes, read.homes);
    EXPECT_EQ(again.collections, read.collections);
    EXPECT_EQ(again.listings.value(QStringLiteral("/u/b/")).syncToken, u"later");
    EXPECT_EQ(again.listings.value(QStringLiteral("/u/c/")), listingOf("/u/c/"));
}

// The run ends without waiting for the token it asked for after its listing: here the server never
// answers that request, and the store (the run) is done at once all the same; the token, never
// come, is not kept, and the next session lists again.
TEST(DavStore, TheRunDoesNotWaitForItsToken)
{
    const QByteArray listed = http("207 Multi-Status", listing("/u/c/x.vcf"));
    CannedServer server([&](const QByteArray& head, const QByteArray&) { return head.startsWith("PROPFIND") ? listed : QByteArray(); });
    QTemporaryDir folder;
    dav::DavLimits limits;
    limits.idleMs = 1500;
    limits.firstByteMs = 1500;
    limits.totalMs = 2000;
    const DavAccount account{server.address(), QStringLiteral("u"), QStringLiteral("secret"), {}, folder.path()};
    QElapsedTimer clock;
    clock.start();
    {
        DavStore store(account, limits);
        QList<StoreItemRef> items;
        QString error;
        ASSERT_TRUE(store.items(QStringLiteral("/u/c/"), &items, &error)) << error.toStdString();
        EXPECT_EQ(items.size(), 1);
        EXPECT_EQ(store.requests(), 1); // the token is asked for once the run is done
    } // here, and not waited for
    EXPECT_LT(clock.elapsed(), qv::testing::scaledMs(1000)) << "bound stretched by " << qv::testing::timeScale() << " for this run's load";
    DavStore::waitForTokens(); // the probe gives up at its time bound
    EXPECT_GE(clock.elapsed(), 1000);
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_TRUE(server.requests().at(1).startsWith("REPORT"));
    DavStore next(account, limits);
    QList<StoreItemRef> again;
    QString error;
    ASSERT_TRUE(next.items(QStringLiteral("/u/c/"), &again, &error)) << error.toStdString();
    EXPECT_EQ(again.size(), 1);
    next.keepTokens(); // the listing again, and its token asked again
    EXPECT_EQ(next.requests(), 2);
    ASSERT_EQ(server.requests().size(), 4);
    EXPECT_TRUE(server.requests().at(2).startsWith("PROPFIND"));
    EXPECT_TRUE(server.requests().at(3).startsWith("REPORT"));
}

// The hostile card inputs of the fuzzing corpus as a server sends them: each file (and its lines
// inside a card's BEGIN and END) as the address data of a multiget, its octets as they stand but for
// the XML's own marks. The store hands out the item or a clear error, and the card reader reads it or
// says why not, each within a second.
TEST(DavStore, HostileCardsAsAServerSendsThemEndInAClearErrorOrAReadWithinASecond)
{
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
    qint64 slowest = -1;
    QString slowestName;
    int cards = 0;
    int refused = 0;
    for (const auto& [name, data] : std::as_const(inputs)) {
        QByteArray escaped = data;
        escaped.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
        const QByteArray multiget = "<?xml version=\"1.0\"?><multistatus xmlns=\"DAV:\" xmlns:CR=\"urn:ietf:params:xml:ns:carddav\">"
                                    "<response><href>/u/c/x.vcf</href><propstat><prop><getetag>\"1\"</getetag><CR:address-data>"
                                    + escaped
                                    + "</CR:address-data></prop><status>HTTP/1.1 200 OK</status></propstat></response></multistatus>";
        CannedServer server([&](const QByteArray& head, const QByteArray&) {
            return head.startsWith("REPORT") ? http("207 Multi-Status", multiget) : http("207 Multi-Status", listing("/u/c/x.vcf"));
        });
        DavStore store(DavAccount{server.address(), QStringLiteral("u"), QStringLiteral("secret"), {}});
        QElapsedTimer clock;
        clock.start();
        QList<StoreItemRef> listed;
        QString error;
        ASSERT_TRUE(store.items(QStringLiteral("/u/c/"), &listed, &error)) << error.toStdString();
        ASSERT_EQ(listed.size(), 1);
        QList<StoreFetched> read;
        // An answer the store cannot read at all (octets that are not the XML's UTF-8) fails the read
        // with the server named and why; else each item is handed out or refused with its reason.
        if (!store.fetchMany(QStringLiteral("/u/c/"), {listed.first().href}, &read, &error)) {
            EXPECT_FALSE(error.trimmed().isEmpty()) << name.toStdString();
            ++refused;
            read.clear();
        }
        for (const StoreFetched& f : std::as_const(read)) {
            if (f.result != StoreResult::Ok) {
                EXPECT_FALSE(f.error.trimmed().isEmpty()) << name.toStdString();
                ++refused;
                continue;
            }
            QList<VCard> got;
            QString why;
            if (readVCards(f.data, &got, &why)) {
                cards += int(got.size());
            } else {
                EXPECT_FALSE(why.trimmed().isEmpty()) << name.toStdString();
                ++refused;
            }
        }
        const qint64 ms = clock.elapsed();
        EXPECT_LT(ms, qv::testing::scaledMs(1000)) << name.toStdString() << " (bound stretched by " << qv::testing::timeScale() << " for this run's load)";
        if (ms > slowest) {
            slowest = ms;
            slowestName = name;
        }
    }
    std::printf("[ hostile ] %lld inputs sent: %d cards read, %d refused with their reason; slowest %s, %lld ms\n",
                qlonglong(inputs.size()), cards, refused, qPrintable(slowestName), qlonglong(slowest));
}

} // namespace
} // namespace qv::sync
