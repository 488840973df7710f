// The HTTP exchanges of the server store, one at a time and waited for (the item store's callers are
// synchronous; one may be begun early and is then taken up by its send()), on QNetworkAccessManager. Everything a server sends is bounded: the answer's size
// (checked as it arrives, so a huge answer is cut off rather than read), the time without progress and
// the time in all. TLS is 1.2 or later with the peer always verified. The password is kept in memory
// only and goes out (HTTP Basic) only over TLS or to this machine's loopback address; redirects are
// followed only on the same host, never from TLS to plain text, and a bounded number of times.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace qv::sync::dav {

struct DavLimits {
    qint64 maxAnswerBytes = 16 * 1024 * 1024;
    int idleMs = 30000;   // no byte for this long ends the exchange
    int firstByteMs = 90000; // the wait for an answer's first byte (a server composes it first)
    int totalMs = 120000; // one exchange, redirects included
    int maxRedirects = 5;
};

struct DavAnswer {
    int status = 0;
    QByteArray body;
    QByteArray etag; // the ETag header, quotes kept
    QUrl url;        // where the answer came from, after redirects
};

// Why an exchange failed, for the caller's choice of result.
enum class DavFailure { None, Unauthorized, Network, Timeout, TooLarge, Refused };

class DavClient {
public:
    // caFile: PEM certificates trusted besides the system's (a private authority); empty for none.
    DavClient(QUrl base, QString user, QString password, QString caFile = {}, DavLimits limits = {});
    ~DavClient();
    DavClient(const DavClient&) = delete;
    DavClient& operator=(const DavClient&) = delete;

    [[nodiscard]] const QUrl& base() const { return m_base; }
    [[nodiscard]] const DavLimits& limits() const { return m_limits; }
    // A URL is sent to only when it is on the base's host (the password's check in sendable()).
    [[nodiscard]] bool sameHost(const QUrl& url) const;
    // Empty when the password may go to url; else the reason.
    [[nodiscard]] QString sendable(const QUrl& url) const;

    // One exchange; false with the user's text of the fault (and failure()) when no answer was read or
    // the server refused the login (401). An answer of any other status is true: the caller decides
    // what 404 or 412 mean.
    // multiStatus, when given, takes the body of a 207 answer part by part as it arrives instead of
    // answer->body (the size bound counted over the parts); false from it stops the reading (the
    // answer is then true, 207, and what the sink said is the caller's to tell).
    [[nodiscard]] bool send(const QByteArray& method, const QUrl& url, const QByteArray& body,
                            const QList<QPair<QByteArray, QByteArray>>& headers, DavAnswer* answer, QString* error,
                            const std::function<bool(const QByteArray&)>& multiStatus = {});
    [[nodiscard]] DavFailure failure() const { return m_failure; }
    // Sends the exchange now without waiting for it: the send() of the same exchange that follows
    // takes it up where it stands (the answer read then, the bounds counted from now), so the
    // server works at it while the caller does its own work. Any other send() lets it go; one
    // exchange is begun at a time.
    void begin(const QByteArray& method, const QUrl& url, const QByteArray& body,
               const QList<QPair<QByteArray, QByteArray>>& headers);
    // Exchanges sent since the client was made (each redirect counts), by method.
    [[nodiscard]] int sent(const QByteArray& method = {}) const;
    // The same over every client of this process (a run opens its own store).
    [[nodiscard]] static int sentByAll(const QByteArray& method = {});
    // The wall time every client of this process spent in its exchanges so far, in nanoseconds: what
    // the server's answers took as this side waited for them (the benchmark's limit of a run).
    [[nodiscard]] static qint64 exchangeNsecsByAll();

private:
    struct Pending {
        QByteArray method;
        QUrl url;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        QElapsedTimer clock;
        QNetworkReply* reply = nullptr;
    };
    // One hop of an exchange sent (counted, its TLS faults gathered), not waited for.
    QNetworkReply* startHop(const QByteArray& method, const QUrl& target, const QByteArray& body,
                            const QList<QPair<QByteArray, QByteArray>>& headers);
    void dropPending();

    QUrl m_base;
    QString m_user;
    QString m_password;
    QString m_caFile;
    DavLimits m_limits;
    std::unique_ptr<QNetworkAccessManager> m_network;
    DavFailure m_failure = DavFailure::None;
    QList<QByteArray> m_methods;
    std::unique_ptr<Pending> m_pending;
};

// True for 127.0.0.0/8, ::1 and "localhost".
[[nodiscard]] bool isLoopbackHost(const QString& host);

} // namespace qv::sync::dav
