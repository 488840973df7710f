// Hostile inputs (fuzzing finds that once crashed or hung a parser), read where they lie, as the
// calendar files of a folder store and as the events a CalDAV server sends: each is listed and read
// to a clear error or to an item, read in part only where the read says so, within a second, and
// the store's folder (or the server store's kept state) holds afterwards what it held before.
#include "davstore.h"
#include "folderstore.h"
#include "icalitem.h"
#include "timescale.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <memory>

#include <libical/ical.h>

#include <gtest/gtest.h>

#include <iostream>

namespace qv::sync {
namespace {

QDir fuzzCorpus()
{
    const QByteArray named = qgetenv("QUORVEL_CORPUS_DIR");
    return QDir((named.isEmpty() ? QStringLiteral(QUORVEL_CORPUS_DIR) : QString::fromLocal8Bit(named)) + QStringLiteral("/new/fuzz-libical"));
}

// The iCalendar inputs of the folder: every file but the cards' and the licences.
QStringList calendarInputs(const QDir& dir)
{
    QStringList out;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        if (name.startsWith(u"vcard") || name.endsWith(u".txt")) continue;
        out << name;
    }
    return out;
}

TEST(HostileCalendarFiles, EachEndsInAClearErrorOrAReportedReadWithinASecond)
{
    const QDir corpus = fuzzCorpus();
    if (!corpus.exists()) GTEST_SKIP() << "the real-world files are not beside the project: " << corpus.path().toStdString();
    const QStringList inputs = calendarInputs(corpus);
    ASSERT_GT(inputs.size(), 30);
    QTemporaryDir dir;
    FolderStore store(dir.path());
    QString error;
    ASSERT_TRUE(store.createCollection(QStringLiteral("c"), {}, &error));
    QString slowest;
    qint64 slowestMs = -1;
    QStringList libicalSlow;
    int errors = 0;
    int read = 0;
    int inPart = 0;
    for (const QString& name : inputs) {
        SCOPED_TRACE(name.toStdString());
        QFile in(corpus.filePath(name));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        // Each on its own in the collection, as a user drops one file there.
        for (const QString& old : QDir(dir.filePath(QStringLiteral("c"))).entryList(QDir::Files)) QFile::remove(dir.filePath(QStringLiteral("c/") + old));
        {
            QFile out(dir.filePath(QStringLiteral("c/") + name + QStringLiteral(".ics")));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            ASSERT_EQ(out.write(bytes), bytes.size());
        }
        QElapsedTimer clock;
        clock.start();
        QList<StoreItemRef> listed;
        const bool listedOk = store.items(QStringLiteral("c"), &listed, &error);
        QStringList outcomes;
        for (const StoreItemRef& ref : listed) {
            QByteArray data;
            QString etag;
            QString why;
            if (store.fetch(QStringLiteral("c"), ref.href, &data, &etag, &why) != StoreResult::Ok) {
                EXPECT_FALSE(why.trimmed().isEmpty());
                outcomes << QStringLiteral("fetch refused: ") + why;
                continue;
            }
            ICalItem item;
            if (!readICalItem(data, &item, &why)) {
                ++errors;
                // A clear error: it says what is wrong, never that there is no error.
                EXPECT_FALSE(why.trimmed().isEmpty());
                EXPECT_FALSE(why.contains(u"No error", Qt::CaseInsensitive)) << why.toStdString();
                outcomes << why;
                continue;
            }
            ++read;
            if (!item.readNotes.isEmpty()) ++inPart;
            // What a run does next with an item: its occurrences over two years, and its write-back.
            QList<ICalOccurrence> occurrences;
            if (item.start.isValid()) (void)icalSeriesOccurrences(item, item.start.addSecs(-1), item.start.addDays(731), &occurrences, &why);
            const QByteArray written = writeICalItem(item);
            ICalItem again;
            EXPECT_TRUE(readICalItem(written, &again, &why)) << "what is written is read again: " << why.toStdString();
            outcomes << (item.readNotes.isEmpty() ? QStringLiteral("read") : QStringLiteral("read in part: ") + item.readNotes.join(u"; "));
        }
        const qint64 ms = clock.elapsed();
        if (!listedOk) outcomes << QStringLiteral("not listed: ") + error;
        // A file the listing leaves out is named with its reason, which says what is wrong.
        for (const QString& file : store.skipped(QStringLiteral("c"))) {
            ++errors;
            EXPECT_TRUE(file.startsWith(name + QStringLiteral(".ics"))) << file.toStdString();
            const QString why = file.section(QStringLiteral(": "), 1);
            EXPECT_FALSE(why.trimmed().isEmpty()) << file.toStdString();
            EXPECT_FALSE(why.contains(u"No error", Qt::CaseInsensitive)) << file.toStdString();
            outcomes << QStringLiteral("left out: ") + why;
        }
        EXPECT_FALSE(outcomes.isEmpty()) << "every file ends in an outcome";
        // A file the listing leaves out is named in its warning; one it lists ends in an outcome each.
        EXPECT_TRUE(listedOk || !error.isEmpty());
        EXPECT_LT(ms, qv::testing::scaledMs(1000)) << "the file took " << ms << " ms" << " (bound stretched by " << qv::testing::timeScale() << " for this run's load)";
        if (ms > slowestMs) {
            slowestMs = ms;
            slowest = name;
        }
        // Where the time is libical's own parse, the test names libical.
        clock.restart();
        if (icalcomponent* c = icalparser_parse_string(bytes.left(bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0')).constData()))
            icalcomponent_free(c);
        if (const qint64 own = clock.elapsed(); own >= 500) libicalSlow << name + QStringLiteral(" (") + QString::number(own) + QStringLiteral(" ms)");
        // The folder holds the one file as it was put there: nothing written, nothing half written.
        const QStringList after = QDir(dir.filePath(QStringLiteral("c"))).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(after, QStringList{name + QStringLiteral(".ics")});
        std::cerr << name.toStdString() << ": " << ms << " ms, " << outcomes.join(QStringLiteral(" | ")).left(160).toStdString()
                  << '\n';
    }
    std::cerr << inputs.size() << " hostile calendar files: " << read << " items read (" << inPart << " in part, said so), " << errors
              << " refused with their reason; the slowest " << slowest.toStdString() << " in " << slowestMs << " ms\n";
    if (!libicalSlow.isEmpty())
        std::cerr << "libical " << ICAL_VERSION << " itself takes half a second or more to parse: " << libicalSlow.join(u", ").toStdString() << '\n';
}

// A CalDAV server of one calendar holding one event, the bytes given, as text: it answers the
// listing (PROPFIND) and the read (calendar-multiget); a sync report it refuses, as a server without
// one does.
class OneEventServer {
public:
    explicit OneEventServer(const QByteArray& event)
    {
        // A server keeps text: the bytes as UTF-8 (what is not becomes U+FFFD), escaped for XML.
        const QByteArray text = QString::fromUtf8(event).toUtf8().replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
        const auto multistatus = [](const QByteArray& inside) {
            const QByteArray body = "<?xml version=\"1.0\"?><multistatus xmlns=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\">"
                                    + inside + "</multistatus>";
            return "HTTP/1.1 207 Multi-Status\r\nContent-Type: text/xml\r\nContent-Length: " + QByteArray::number(body.size())
                   + "\r\nConnection: close\r\n\r\n" + body;
        };
        const QByteArray member = "<response><href>/u/c/x.ics</href><propstat><prop><getetag>\"1\"</getetag>"
                                  "<getcontenttype>text/calendar</getcontenttype></prop><status>HTTP/1.1 200 OK</status></propstat></response>";
        m_listing = multistatus("<response><href>/u/c/</href><propstat><prop><resourcetype><collection/><C:calendar/></resourcetype>"
                                "<C:supported-calendar-component-set><C:comp name=\"VEVENT\"/></C:supported-calendar-component-set>"
                                "</prop><status>HTTP/1.1 200 OK</status></propstat></response>"
                                + member);
        m_data = multistatus("<response><href>/u/c/x.ics</href><propstat><prop><getetag>\"1\"</getetag><C:calendar-data>" + text
                             + "</C:calendar-data></prop><status>HTTP/1.1 200 OK</status></propstat></response>");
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
                    const QByteArray head = buffer->left(end);
                    const QByteArray body = buffer->mid(end + 4, length);
                    buffer->clear();
                    s->write(head.startsWith("PROPFIND") ? m_listing
                             : body.contains("calendar-multiget")
                                 ? m_data
                                 : QByteArray("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"));
                    s->flush();
                    s->disconnectFromHost();
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    [[nodiscard]] QUrl address() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort())); }

private:
    QTcpServer m_server;
    QByteArray m_listing;
    QByteArray m_data;
};

TEST(HostileCalendarFiles, EachAServerSendsEndsInAClearErrorOrAReportedReadWithinASecond)
{
    const QDir corpus = fuzzCorpus();
    if (!corpus.exists()) GTEST_SKIP() << "the real-world files are not beside the project: " << corpus.path().toStdString();
    const QStringList inputs = calendarInputs(corpus);
    ASSERT_GT(inputs.size(), 30);
    QString slowest;
    qint64 slowestMs = -1;
    int errors = 0;
    int read = 0;
    for (const QString& name : inputs) {
        SCOPED_TRACE(name.toStdString());
        QFile in(corpus.filePath(name));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        OneEventServer server(in.readAll());
        QTemporaryDir state;
        const DavAccount account{server.address(), QStringLiteral("u"), QStringLiteral("secret"), {}, state.path()};
        QElapsedTimer clock;
        clock.start();
        QString outcome;
        {
            DavStore store(account);
            QList<StoreItemRef> listed;
            QString error;
            ASSERT_TRUE(store.items(QStringLiteral("/u/c/"), &listed, &error)) << error.toStdString();
            ASSERT_EQ(listed.size(), 1);
            QByteArray data;
            QString etag;
            const StoreResult fetched = store.fetch(QStringLiteral("/u/c/"), listed.first().href, &data, &etag, &error);
            if (fetched != StoreResult::Ok) {
                // The server's answer refused as a whole: said with its reason.
                ++errors;
                EXPECT_FALSE(error.trimmed().isEmpty());
                outcome = QStringLiteral("answer refused: ") + error;
            } else {
                ICalItem item;
                QString why;
                if (!readICalItem(data, &item, &why)) {
                    ++errors;
                    EXPECT_FALSE(why.trimmed().isEmpty());
                    EXPECT_FALSE(why.contains(u"No error", Qt::CaseInsensitive)) << why.toStdString();
                    outcome = why;
                } else {
                    ++read;
                    QList<ICalOccurrence> occurrences;
                    if (item.start.isValid()) (void)icalSeriesOccurrences(item, item.start.addSecs(-1), item.start.addDays(731), &occurrences, &why);
                    outcome = item.readNotes.isEmpty() ? QStringLiteral("read") : QStringLiteral("read in part: ") + item.readNotes.join(u"; ");
                }
            }
            store.keepTokens();
        }
        const qint64 ms = clock.elapsed();
        EXPECT_LT(ms, qv::testing::scaledMs(1000)) << "the item took " << ms << " ms" << " (bound stretched by " << qv::testing::timeScale() << " for this run's load)";
        if (ms > slowestMs) {
            slowestMs = ms;
            slowest = name;
        }
        // What the store kept of the server is whole: every file of its state folder reads as JSON.
        DavStore::waitForTokens();
        for (const QString& file : QDir(state.path()).entryList({QStringLiteral("*.json")}, QDir::Files)) {
            QFile kept(QDir(state.path()).filePath(file));
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            QJsonParseError parsed;
            (void)QJsonDocument::fromJson(kept.readAll(), &parsed);
            EXPECT_EQ(parsed.error, QJsonParseError::NoError) << file.toStdString();
        }
        std::cerr << name.toStdString() << ": " << ms << " ms, " << outcome.left(160).toStdString() << '\n';
    }
    std::cerr << inputs.size() << " hostile events from a server: " << read << " read, " << errors << " refused with their reason; the slowest "
              << slowest.toStdString() << " in " << slowestMs << " ms\n";
}

} // namespace
} // namespace qv::sync
