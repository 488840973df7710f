// Each exchange runs a local event loop until the reply finishes or a bound is met. Redirects are not
// left to Qt: each hop is checked (same host, no step down from TLS) and sent again with the same
// method and body, as a WebDAV request must be. The answer is read as it arrives and the reply
// aborted the moment it passes the size bound, whatever Content-Length said.
#include "davclient.h"

#include "synctexts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>

#include <atomic>

namespace qv::sync::dav {

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

DavClient::DavClient(QUrl base, QString user, QString password, QString caFile, DavLimits limits)
    : m_base(std::move(base)), m_user(std::move(user)), m_password(std::move(password)), m_caFile(std::move(caFile)),
      m_limits(limits), m_network(std::make_unique<QNetworkAccessManager>())
{
    // No cookie or credential of one server is kept for another, nor anything on disk.
    m_network->setCookieJar(nullptr);
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

DavClient::~DavClient()
{
    dropPending();
}

bool DavClient::sameHost(const QUrl& url) const
{
    return url.host().compare(m_base.host(), Qt::CaseInsensitive) == 0;
}

QString DavClient::sendable(const QUrl& url) const
{
    const QString scheme = url.scheme().toLower();
    if ((scheme != u"http" && scheme != u"https") || url.host().isEmpty()) return syncText(500, {url.toDisplayString()});
    if (!m_user.isEmpty() && scheme != u"https" && !isLoopbackHost(url.host()))
        return syncText(501, {m_user, url.toDisplayString(QUrl::RemoveUserInfo)});
    return {};
}

namespace {

// A store may ask for a collection's token on a second thread while it lists: the count is shared.
QMutex& allMethodsLock()
{
    static QMutex s_lock;
    return s_lock;
}

QList<QByteArray>& allMethods()
{
    static QList<QByteArray> s_methods;
    return s_methods;
}

std::atomic<qint64>& exchangeNsecs()
{
    static std::atomic<qint64> s_nsecs{0};
    return s_nsecs;
}

// Adds an exchange's wall time to the process's total whichever way it ends.
struct ExchangeClock {
    QElapsedTimer clock;
    ExchangeClock() { clock.start(); }
    ~ExchangeClock() { exchangeNsecs() += clock.nsecsElapsed(); }
    ExchangeClock(const ExchangeClock&) = delete;
    ExchangeClock& operator=(const ExchangeClock&) = delete;
};

} // namespace

qint64 DavClient::exchangeNsecsByAll()
{
    return exchangeNsecs().load();
}

int DavClient::sentByAll(const QByteArray& method)
{
    const QMutexLocker lock(&allMethodsLock());
    return method.isEmpty() ? int(allMethods().size()) : int(allMethods().count(method));
}

int DavClient::sent(const QByteArray& method) const
{
    return method.isEmpty() ? int(m_methods.size()) : int(m_methods.count(method));
}

QNetworkReply* DavClient::startHop(const QByteArray& method, const QUrl& target, const QByteArray& body,
                                   const QList<QPair<QByteArray, QByteArray>>& headers)
{
    QNetworkRequest request(target);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // The idle bound is kept here rather than by Qt: a server composes a listing or a multiget
    // whole before its first byte, so the wait for that byte has a bound of its own.
    request.setTransferTimeout(0);
    if (!m_user.isEmpty()) {
        request.setRawHeader("Authorization", "Basic " + (m_user + u':' + m_password).toUtf8().toBase64());
    }
    for (const auto& [name, value] : headers) request.setRawHeader(name, value);
    if (target.scheme().toLower() == u"https") {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setProtocol(QSsl::TlsV1_2OrLater);
        tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
        if (!m_caFile.isEmpty()) {
            QList<QSslCertificate> trusted = tls.caCertificates();
            trusted << QSslCertificate::fromPath(m_caFile, QSsl::Pem);
            tls.setCaCertificates(trusted);
        }
        request.setSslConfiguration(tls);
    }

    m_methods << method;
    {
        const QMutexLocker lock(&allMethodsLock());
        allMethods() << method;
    }
    QNetworkReply* reply = m_network->sendCustomRequest(request, method, body);
    // Qt stops reading from the socket while this much waits unread, so memory stays bounded too.
    reply->setReadBufferSize(1024 * 1024);
    // TLS faults are gathered from the start, whenever the exchange is taken up.
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [reply](const QList<QSslError>& errors) {
        QStringList seen = reply->property("quorvelTlsErrors").toStringList();
        for (const QSslError& e : errors) seen << e.errorString();
        reply->setProperty("quorvelTlsErrors", seen);
    });
    return reply;
}

namespace {
// The longest begin() runs the event loop for its request to go out.
constexpr qint64 kBeginMs = 50;
// The part of a streamed answer handed on at a time.
constexpr qint64 kStreamPart = 64 * 1024;
} // namespace

void DavClient::begin(const QByteArray& method, const QUrl& url, const QByteArray& body,
                      const QList<QPair<QByteArray, QByteArray>>& headers)
{
    dropPending();
    // Only what send() would send at once: a URL it refuses is left to it to refuse.
    if (!sendable(url).isEmpty() || (url.scheme().toLower() == u"https" && !QSslSocket::supportsSsl())) return;
    m_pending = std::make_unique<Pending>();
    m_pending->method = method;
    m_pending->url = url;
    m_pending->body = body;
    m_pending->headers = headers;
    m_pending->clock.start();
    m_pending->reply = startHop(method, url, body, headers);
    // Qt hands the request to its network thread, and its body over, from this thread's event loop:
    // run here until the request is out (briefly, user input left alone), so the server works at it
    // while the caller does not run the loop.
    QNetworkReply* reply = m_pending->reply;
    bool out = false;
    const QMetaObject::Connection sentAll = QObject::connect(reply, &QNetworkReply::uploadProgress, reply,
                                                             [&out](qint64 sent, qint64 total) { out = out || (total > 0 && sent >= total); });
    // An answer begun means the request is out too.
    const QMetaObject::Connection answering = QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&out] { out = true; });
    QElapsedTimer waited;
    waited.start();
    while (!out && !reply->isFinished() && waited.elapsed() < kBeginMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents, 5);
    QObject::disconnect(sentAll);
    QObject::disconnect(answering);
}

void DavClient::dropPending()
{
    if (!m_pending) return;
    if (m_pending->reply) {
        m_pending->reply->abort();
        m_pending->reply->deleteLater();
    }
    m_pending.reset();
}

bool DavClient::send(const QByteArray& method, const QUrl& url, const QByteArray& body,
                     const QList<QPair<QByteArray, QByteArray>>& headers, DavAnswer* answer, QString* error,
                     const std::function<bool(const QByteArray&)>& multiStatus)
{
    *answer = DavAnswer();
    m_failure = DavFailure::None;
    const QString server = m_base.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery);
    auto failWith = [&](DavFailure failure, const QString& text) {
        m_failure = failure;
        *error = text;
        return false;
    };

    // The exchange begun before, when it is this one, is taken up where it stands (its time counted
    // from its start); any other is let go.
    QNetworkReply* begun = nullptr;
    QElapsedTimer clock;
    clock.start();
    ExchangeClock timed;
    if (m_pending && m_pending->reply && m_pending->method == method && m_pending->url == url && m_pending->body == body
        && m_pending->headers == headers) {
        begun = m_pending->reply;
        clock = m_pending->clock;
        timed.clock = m_pending->clock;
        m_pending->reply = nullptr;
    }
    dropPending();
    QUrl target = url;
    for (int hop = 0;; ++hop) {
        if (const QString why = sendable(target); !why.isEmpty()) return failWith(DavFailure::Refused, why);
        if (target.scheme().toLower() == u"https" && !QSslSocket::supportsSsl())
            return failWith(DavFailure::Refused, syncText(516));

        QNetworkReply* reply = begun ? begun : startHop(method, target, body, headers);
        begun = nullptr;
        QEventLoop loop;
        QByteArray received;
        bool tooLarge = false;
        bool timedOut = false;
        const qint64 left = m_limits.totalMs - clock.elapsed();
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, reply, [&] {
            timedOut = true;
            reply->abort();
        });
        deadline.start(int(std::max<qint64>(1, left)));
        QTimer idle;
        idle.setSingleShot(true);
        QObject::connect(&idle, &QTimer::timeout, reply, [&] {
            timedOut = true;
            reply->abort();
        });
        idle.start(std::max(m_limits.idleMs, m_limits.firstByteMs));
        const auto progressed = [&] { idle.start(m_limits.idleMs); };
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, progressed);
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, progressed);
        QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [&](qint64 sent, qint64 total) {
            // While the request goes out, the idle bound; once it is out, the wait for the answer.
            idle.start(sent < total ? m_limits.idleMs : std::max(m_limits.idleMs, m_limits.firstByteMs));
        });
        qint64 receivedBytes = 0;
        bool sinkStopped = false;
        auto take = [&] {
            if (sinkStopped) {
                (void)reply->readAll();
                return;
            }
            // A multi-status answer to the caller's reader as it comes, in small parts (a large part
            // and its decoded text would each need a fresh block of the heap, which grows by them);
            // any other kept whole.
            const bool streamed = multiStatus && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 207;
            do {
                const qint64 room = m_limits.maxAnswerBytes + 1 - receivedBytes;
                // Never more than has come: a read allocates what it is asked for before it reads.
                const QByteArray part = reply->read(std::min<qint64>(streamed ? std::min<qint64>(kStreamPart, room) : room, reply->bytesAvailable()));
                if (part.isEmpty()) break;
                receivedBytes += part.size();
                if (receivedBytes > m_limits.maxAnswerBytes) {
                    tooLarge = true;
                    reply->abort();
                    return;
                }
                if (!streamed) {
                    received += part;
                } else if (!multiStatus(part)) {
                    sinkStopped = true;
                    reply->abort();
                    return;
                }
            } while (streamed && reply->bytesAvailable() > 0);
        };
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
            bool known = false;
            const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
            if (known && length > m_limits.maxAnswerBytes) {
                tooLarge = true;
                reply->abort();
            }
        });
        QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (!tooLarge && !sinkStopped && reply->isOpen()) take();
        deadline.stop();
        idle.stop();
        const QStringList tlsErrors = reply->property("quorvelTlsErrors").toStringList();

        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QNetworkReply::NetworkError fault = reply->error();
        const QString faultText = reply->errorString();
        const QByteArray location = reply->rawHeader("Location");
        const QByteArray etag = reply->rawHeader("ETag");
        // An answer shorter than its Content-Length was cut off, whatever Qt made of the closed
        // connection; a compressed answer's length is that of its compressed bytes.
        bool lengthKnown = false;
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&lengthKnown);
        const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
        const bool cutShort = !sinkStopped && lengthKnown && (encoding.isEmpty() || encoding == "identity") && receivedBytes < announced;
        // Deleted at once: a later deletion waits for an event loop the run does not return to
        // before it ends, so every answer's buffers would stay with it until then.
        delete reply;

        if (tooLarge) {
            return failWith(DavFailure::TooLarge,
                            syncText(506, {server, QString::number(m_limits.maxAnswerBytes / (1024 * 1024))}));
        }
        if (sinkStopped) {
            answer->status = status;
            answer->url = target;
            return true;
        }
        if (timedOut || fault == QNetworkReply::TimeoutError || fault == QNetworkReply::OperationCanceledError) {
            return failWith(DavFailure::Timeout, syncText(505, {server, QString::number(m_limits.totalMs / 1000)}));
        }
        if (!tlsErrors.isEmpty()) return failWith(DavFailure::Refused, syncText(507, {server, tlsErrors.join(u"; ")}));
        // Connection, proxy and protocol faults (an answer cut short) fail the exchange even where a
        // status line came. The content and server faults are only the HTTP status, which the caller
        // judges, and so is ProtocolInvalidOperationError: Qt's name for a 400.
        const int code = int(fault);
        const bool transportFault = (code >= 1 && code < 200) || fault == QNetworkReply::ProtocolUnknownError
                                    || fault == QNetworkReply::ProtocolFailure;
        if (status == 0 || transportFault || cutShort)
            return failWith(DavFailure::Network, syncText(504, {server, cutShort ? syncText(517) : faultText}));

        if (status == 301 || status == 302 || status == 303 || status == 307 || status == 308) {
            const QUrl next = target.resolved(QUrl::fromEncoded(location));
            const bool downgrade = target.scheme().toLower() == u"https" && next.scheme().toLower() != u"https";
            if (location.isEmpty() || !next.isValid() || !sameHost(next) || downgrade)
                return failWith(DavFailure::Refused,
                                syncText(502, {server, next.toDisplayString(QUrl::RemoveUserInfo)}));
            if (hop >= m_limits.maxRedirects)
                return failWith(DavFailure::Refused, syncText(503, {server, QString::number(m_limits.maxRedirects)}));
            target = next;
            continue;
        }
        answer->status = status;
        answer->body = received;
        answer->etag = etag;
        answer->url = target;
        if (status == 401) return failWith(DavFailure::Unauthorized, syncText(508, {server, m_user}));
        return true;
    }
}

} // namespace qv::sync::dav
