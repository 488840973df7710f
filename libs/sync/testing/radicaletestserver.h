// A private address-book and calendar server for tests: Debian's radicale run from a temporary folder
// on 127.0.0.1 and a free port, with no installed configuration read (--config ""), its collections
// in that folder and one account in a plain password file there (a fresh random password per run).
// It is started once per test program, waited for (bounded) until a PROPFIND answers, given one
// address book and two calendars (events, tasks), and stopped by SIGTERM, then SIGKILL after a
// bounded wait, by its own process id only; it also dies with the test program (parent-death signal).
//
// When radicale is not installed, tests skip with the reason, unless QUORVEL_REQUIRE_RADICALE=1 (set
// by .ci/run), which makes that a failure. The requests of request() go to the server's address only.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace qv::sync::testing {

struct RawAnswer {
    int status = 0; // 0: no answer
    QByteArray body;
    QByteArray etag;
    QByteArray location;
};

class RadicaleTestServer {
public:
    // The program's one server, started on first use; nullptr when none can run (see reason()).
    [[nodiscard]] static RadicaleTestServer* shared();
    [[nodiscard]] static QString reason();
    [[nodiscard]] static bool required();

    // A server of its own over TLS with the given PEM certificate and key (not the shared one); none
    // and the reason when it cannot run.
    [[nodiscard]] static std::unique_ptr<RadicaleTestServer> startTls(const QString& certificate, const QString& key,
                                                                      QString* why);

    ~RadicaleTestServer();
    RadicaleTestServer(const RadicaleTestServer&) = delete;
    RadicaleTestServer& operator=(const RadicaleTestServer&) = delete;

    [[nodiscard]] QUrl address() const; // http://127.0.0.1:PORT/ (https for a TLS server)
    [[nodiscard]] int port() const { return m_port; }
    [[nodiscard]] static QString user() { return QStringLiteral("quorvel"); }
    [[nodiscard]] QString password() const { return m_password; }
    [[nodiscard]] QString storageFolder() const { return m_dir.filePath(QStringLiteral("collections")); }
    // The collections made at start, as paths on the server.
    [[nodiscard]] static QString contactsPath() { return QStringLiteral("/quorvel/contacts/"); }
    [[nodiscard]] static QString eventsPath() { return QStringLiteral("/quorvel/calendar/"); }
    [[nodiscard]] static QString tasksPath() { return QStringLiteral("/quorvel/tasks/"); }

    // A further address book, or a calendar of one component (VEVENT or VTODO), below the user's home;
    // answers its path, empty when the server refused.
    [[nodiscard]] QString makeAddressBook(const QString& name);
    [[nodiscard]] QString makeCalendar(const QString& name, const QString& component);

    // One request with the account's login (or the given password) and no store code; bounded in time
    // (20 s unless given: radicale's first reading of a huge item takes longer).
    [[nodiscard]] RawAnswer request(const QByteArray& method, const QString& path, const QByteArray& body = {},
                                    const QList<QPair<QByteArray, QByteArray>>& headers = {},
                                    const QString& password = {}, int timeoutMs = 20000) const;

    // Stops the server (SIGTERM, then SIGKILL) and waits until it has gone; startAgain() starts it on the
    // same folder and port and waits until it answers. Each answers why it failed, empty on success.
    [[nodiscard]] QString stop();
    [[nodiscard]] QString startAgain();
    [[nodiscard]] bool running() const;

private:
    RadicaleTestServer() = default;
    [[nodiscard]] QString start();
    [[nodiscard]] QString launch();

    QTemporaryDir m_dir;
    QString m_program;
    QString m_password;
    int m_port = 0;
    int m_pid = -1; // the server process
    QString m_certificate;
    QString m_key;
};

} // namespace qv::sync::testing

// Skips the test, or fails it where the server is required, when none runs; otherwise leaves `server`
// pointing at it.
#define QV_REQUIRE_RADICALE(server)                                                                                 \
    ::qv::sync::testing::RadicaleTestServer* server = ::qv::sync::testing::RadicaleTestServer::shared();            \
    if (!server) {                                                                                                   \
        if (::qv::sync::testing::RadicaleTestServer::required())                                                     \
            FAIL() << "radicale is required here: " << ::qv::sync::testing::RadicaleTestServer::reason().toStdString(); \
        GTEST_SKIP() << "No radicale server for this test: "                                                          \
                     << ::qv::sync::testing::RadicaleTestServer::reason().toStdString();                              \
    }
