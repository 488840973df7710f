// Every statement binds its values; the ticket's secret never reaches the database or a log, only
// its digest does.
#include "sessiontickets.h"

#include "datahosterrors.h"

#include <QCryptographicHash>
#include <QDateTime>

#include <sodium.h>

namespace qv::datahost {
namespace {

// Sizes in raw bytes. In hex each doubles, so an id is 32 characters, a secret 64, and a whole
// ticket with its dot 97.
constexpr int kIdBytes = 16;
constexpr int kSecretBytes = 32;

// sodium_init answers 0 on the first success, 1 when the library was already set up and -1 on
// failure, so both 0 and 1 count as ready. The static runs it once even when threads race here,
// and a failure is kept for the life of the process.
bool ticketSodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

QByteArray randomHex(int bytes)
{
    // Left uninitialized because the next call overwrites every byte.
    QByteArray raw(bytes, Qt::Uninitialized);
    randombytes_buf(raw.data(), size_t(raw.size()));
    return raw.toHex();
}

// The hash is taken over the hex text of the secret, not over its raw bytes. issue and find must
// both go through here, or no kept digest would match.
QString secretDigest(QStringView secret)
{
    return QString::fromLatin1(QCryptographicHash::hash(secret.toLatin1(), QCryptographicHash::Sha256).toHex());
}

// Takes lower-case digits only, which is how toHex writes them; the same ticket in upper case is
// refused.
bool isHex(QStringView text, qsizetype length)
{
    if (text.size() != length)
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f')))
            return false;
    }
    return true;
}

// A double holds whole numbers exactly up to 2^53, far above today's milliseconds (about 1.7e12).
// Call numbers are bound through here too, so storing and looking one up convert it alike.
Variant millis(qint64 ms)
{
    return Variant::fromDouble(double(ms));
}

} // namespace

qint64 SessionTickets::nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Checks the part before the first dot and leaves the secret unexamined, so an id returned here
// proves nothing about the ticket. Text without a dot gives an empty view, which fails the length
// check.
QString SessionTickets::idOf(const QString& text)
{
    const qsizetype dot = text.indexOf(u'.');
    const QStringView id = dot < 0 ? QStringView() : QStringView(text).left(dot);
    return isHex(id, 2 * kIdBytes) ? id.toString() : QString();
}

// Takes the user, account, network flag and rights digest from holder; its id and lastUsedMs are
// ignored, since both are made here.
Result<QString> SessionTickets::issue(db::Database& db, const SessionTicket& holder)
{
    if (!ticketSodiumReady())
        return ErrorInfo{0x80004005u, QString::fromLatin1(kSourceDataServer),
                         QStringLiteral("No source of random numbers for the session ticket.")};
    const QString id = QString::fromLatin1(randomHex(kIdBytes));
    const QString secret = QString::fromLatin1(randomHex(kSecretBytes));
    const qint64 now = nowMs();
    // ?8 fills both F_ISSUED and F_LASTUSED, so a new ticket's idle time counts from its issue.
    auto inserted = db.execute(
        QStringLiteral("INSERT INTO SYSTBLSESSIONTICKET (F_TICKETID, F_SECRETHASH, F_UID, F_NTDOMAIN, F_ACCOUNT, "
                       "F_NETWORK, F_RIGHTSHASH, F_ISSUED, F_LASTUSED) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?8)"),
        {Variant::fromString(id), Variant::fromString(secretDigest(secret)), Variant::fromLong(holder.uid),
         Variant::fromString(holder.domain), Variant::fromString(holder.account),
         Variant::fromLong(holder.network ? 1 : 0), Variant::fromString(holder.rightsDigest), millis(now)});
    if (!inserted.ok())
        return inserted.error();
    // The one moment the secret exists as text on this side: it cannot be rebuilt from the row
    // later.
    return id + u'.' + secret;
}

// An error means the query failed; a refused ticket is a success holding nothing. Idle time and
// rights are not judged here: the caller gets lastUsedMs and rightsDigest to compare.
Result<std::optional<SessionTicket>> SessionTickets::find(db::Database& db, const QString& text)
{
    const QString id = idOf(text);
    // Skips the 32 id characters and the dot. The rest must be exactly 64 digits, so trailing text
    // or a second dot is refused before the database is asked.
    const QStringView secret = id.isEmpty() ? QStringView() : QStringView(text).mid(id.size() + 1);
    if (id.isEmpty() || !isHex(secret, 2 * kSecretBytes))
        return std::optional<SessionTicket>{};
    auto rows = db.query(QStringLiteral("SELECT F_SECRETHASH, F_UID, F_NTDOMAIN, F_ACCOUNT, F_NETWORK, F_RIGHTSHASH, "
                                        "F_LASTUSED FROM SYSTBLSESSIONTICKET WHERE F_TICKETID = ?1"),
                         {Variant::fromString(id)});
    if (!rows.ok())
        return rows.error();
    const Recordset& found = rows.value();
    if (found.recordCount() != 1)
        return std::optional<SessionTicket>{};
    const QByteArray kept = found.value(0, 0).displayText().toLatin1();
    // The sizes are compared first because sodium_memcmp reads the same number of bytes from both
    // buffers.
    const QByteArray given = secretDigest(secret).toLatin1();
    // Compared in constant time: how long the refusal takes tells nothing of the secret.
    if (kept.size() != given.size() || sodium_memcmp(kept.constData(), given.constData(), size_t(kept.size())) != 0)
        return std::optional<SessionTicket>{};
    SessionTicket ticket;
    ticket.id = id;
    ticket.uid = found.value(0, 1).toLong().valueOr(0);
    ticket.domain = found.value(0, 2).displayText();
    ticket.account = found.value(0, 3).displayText();
    ticket.network = found.value(0, 4).toBoolean().valueOr(false);
    ticket.rightsDigest = found.value(0, 5).displayText();
    ticket.lastUsedMs = qint64(found.value(0, 6).toDouble().valueOr(0));
    return std::optional<SessionTicket>{ticket};
}

// Writes on every call; spacing by kTouchIntervalMs is up to the caller. An id without a row
// changes nothing and still succeeds.
Status SessionTickets::touch(db::Database& db, const QString& id)
{
    auto done = db.execute(QStringLiteral("UPDATE SYSTBLSESSIONTICKET SET F_LASTUSED = ?2 WHERE F_TICKETID = ?1"),
                           {Variant::fromString(id), millis(nowMs())});
    if (!done.ok())
        return done.error();
    return {};
}

// Calls go before the ticket: if the second delete fails, the ticket row is still there and the
// withdrawal can be repeated.
Status SessionTickets::withdraw(db::Database& db, const QString& id)
{
    auto calls = db.execute(QStringLiteral("DELETE FROM SYSTBLSESSIONCALL WHERE F_TICKETID = ?1"), {Variant::fromString(id)});
    if (!calls.ok())
        return calls.error();
    auto ticket = db.execute(QStringLiteral("DELETE FROM SYSTBLSESSIONTICKET WHERE F_TICKETID = ?1"), {Variant::fromString(id)});
    if (!ticket.ok())
        return ticket.error();
    return {};
}

Status SessionTickets::sweep(db::Database& db, qint64 idleMs)
{
    // Taken once so that both deletes use the same limit. A ticket last used exactly at the limit
    // stays, as the comparison is strict.
    const Variant before = millis(nowMs() - idleMs);
    // Must run first, since the subselect finds the calls through ticket rows that the next
    // statement deletes.
    auto calls = db.execute(QStringLiteral("DELETE FROM SYSTBLSESSIONCALL WHERE F_TICKETID IN (SELECT F_TICKETID FROM "
                                           "SYSTBLSESSIONTICKET WHERE F_LASTUSED < ?1)"),
                            {before});
    if (!calls.ok())
        return calls.error();
    auto tickets = db.execute(QStringLiteral("DELETE FROM SYSTBLSESSIONTICKET WHERE F_LASTUSED < ?1"), {before});
    if (!tickets.ok())
        return tickets.error();
    return {};
}

// Hashes the results of four queries in a fixed order. Changing a query, its columns or its
// sorting changes the digests, and those kept with tickets stop matching. A user without rows
// still gets a digest, not an error.
Result<QString> SessionTickets::rightsDigest(db::Database& db, qint32 uid)
{
    QCryptographicHash digest(QCryptographicHash::Sha256);
    const QList<Variant> user{Variant::fromLong(uid)};
    const auto add = [&](const QString& sql) -> Status {
        auto rows = db.query(sql, user);
        if (!rows.ok())
            return rows.error();
        const Recordset& found = rows.value();
        for (int row = 0; row < found.recordCount(); ++row) {
            for (int col = 0; col < found.fieldCount(); ++col) {
                const Variant value = found.value(row, col);
                // NULL gets a mark of its own, so it differs from an empty text, which adds no
                // bytes.
                digest.addData(value.isNull() ? QByteArrayView("\x01N") : QByteArrayView(value.displayText().toUtf8()));
                // Ends each value, so that "ab","c" and "a","bc" hash differently; the marks below
                // end each row and each query in the same way.
                digest.addData(QByteArrayView("\x1f", 1));
            }
            digest.addData(QByteArrayView("\x1e", 1));
        }
        digest.addData(QByteArrayView("\x1d", 1));
        return {};
    };
    // Roles are bit masks: F_UROLES 5 meets the masks 1 and 4 but not 2. Queries that can answer
    // several rows are sorted, so the order of reading does not alter the digest.
    for (const QString& sql :
         {QStringLiteral("SELECT F_NTDOMAIN, F_ULOGINNAME, F_ULOGINPSWD, F_VALIDITYPSWD, F_ISACTIVE, F_ISDBO, F_UROLES, "
                         "F_RMODULEAUTH, F_AMODULEAUTH, F_TEAMID, F_PSWDMUSTCHANGE FROM TBLUSER WHERE F_UID = ?1"),
          QStringLiteral("SELECT F_RECTYPEIDX, F_RRECAUTH, F_ARECAUTH FROM TBLRECAUTH_U WHERE F_UID = ?1 "
                         "ORDER BY F_RECTYPEIDX"),
          QStringLiteral("SELECT R.F_RMASK, R.F_RMODULEAUTH FROM TBLROLE R, TBLUSER U WHERE U.F_UID = ?1 AND "
                         "(U.F_UROLES & R.F_RMASK) <> 0 ORDER BY R.F_RMASK"),
          QStringLiteral("SELECT A.F_RMASK, A.F_RECTYPEIDX, A.F_RRECAUTH FROM TBLRECAUTH_R A, TBLUSER U WHERE "
                         "U.F_UID = ?1 AND (U.F_UROLES & A.F_RMASK) <> 0 ORDER BY A.F_RMASK, A.F_RECTYPEIDX")}) {
        if (const Status s = add(sql); !s.ok())
            return s.error();
    }
    return QString::fromLatin1(digest.result().toHex());
}

// Answers false also for a write whose record recordApplied has already trimmed.
Result<bool> SessionTickets::applied(db::Database& db, const QString& id, qint64 callNo)
{
    auto found = db.queryValue(QStringLiteral("SELECT COUNT(*) FROM SYSTBLSESSIONCALL WHERE F_TICKETID = ?1 AND F_CALLNO = ?2"),
                               {Variant::fromString(id), millis(callNo)});
    if (!found.ok())
        return found.error();
    return found.value().toDouble().valueOr(0) > 0;
}

Status SessionTickets::recordApplied(db::Database& db, const QString& id, qint64 callNo, const QString& method)
{
    auto kept = db.execute(QStringLiteral("INSERT INTO SYSTBLSESSIONCALL (F_TICKETID, F_CALLNO, F_METHOD, F_DONE) "
                                          "VALUES (?1, ?2, ?3, ?4)"),
                           {Variant::fromString(id), millis(callNo), Variant::fromString(method), millis(nowMs())});
    if (!kept.ok())
        return kept.error();
    // Keeps a window of kKeptCalls numbers: recording call 100 deletes up to 36 and leaves 37 to
    // 100. Up to call 64 the limit is 0 or less, so nothing numbered from 1 goes.
    auto older = db.execute(QStringLiteral("DELETE FROM SYSTBLSESSIONCALL WHERE F_TICKETID = ?1 AND F_CALLNO <= ?2"),
                            {Variant::fromString(id), millis(callNo - kKeptCalls)});
    if (!older.ok())
        return older.error();
    return {};
}

} // namespace qv::datahost
