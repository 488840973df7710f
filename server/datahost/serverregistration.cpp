#include "serverregistration.h"

#include "coordination.h"

#include "db/dberrors.h"

#include <QCoreApplication>
#include <QHostInfo>

#include <functional>
#include <utility>

namespace qv::datahost {
namespace {

// The first key of the advisory locks of registrations; the second is the server id, and 0 is the
// registry's own lock (ids start at 1).
constexpr qint32 kLockClass = 0x51564448;

bool onPostgres(const db::Database& connection)
{
    return connection.backend() == db::Backend::Postgres;
}

Status run(db::Database& connection, const QString& sql, const QList<Variant>& params = {})
{
    auto done = connection.execute(sql, params);
    return done.ok() ? Status() : Status(done.error());
}

QList<Variant> lockKey(qint32 id)
{
    return {Variant::fromLong(kLockClass), Variant::fromLong(id)};
}

// Whether the server with this registration still runs.
Result<bool> alive(db::Database& connection, qint32 id)
{
    if (!onPostgres(connection))
        return false; // this server holds the database's lock file: no other server runs on it
    auto taken = connection.queryValue(QStringLiteral("SELECT pg_try_advisory_lock(?1, ?2)"), lockKey(id));
    if (!taken.ok())
        return taken.error();
    if (!taken.value().toBoolean().valueOr(false))
        return true;
    // Its lock was free: the server has gone. Let go of the lock at once.
    if (const Status s = run(connection, QStringLiteral("SELECT pg_advisory_unlock(?1, ?2)"), lockKey(id)); !s.ok())
        return s.error();
    return false;
}

// Lowers the totals of TEMPCDSTATUS by what server id counted and forgets its openings.
Status takeBack(db::Database& connection, qint32 id)
{
    for (const auto& [flag, column] : {std::pair{1, "F_HOEDITINGCOUNT"}, std::pair{0, "F_COEDITINGCOUNT"}}) {
        const QString count = QLatin1String(column);
        if (const Status s = run(connection,
                                 QStringLiteral("UPDATE TEMPCDSTATUS SET ") + count + QStringLiteral(" = CASE WHEN ") + count
                                     + QStringLiteral(" > O.F_COUNT THEN ") + count
                                     + QStringLiteral(" - O.F_COUNT ELSE 0 END FROM TEMPCDOPENING AS O "
                                                      "WHERE O.F_SERVERID = ?1 AND O.F_ASHOST = ?2 "
                                                      "AND O.F_HOSTRECID = TEMPCDSTATUS.F_HOSTRECID"),
                                 {Variant::fromLong(id), Variant::fromLong(flag)});
            !s.ok())
            return s;
    }
    return run(connection, QStringLiteral("DELETE FROM TEMPCDOPENING WHERE F_SERVERID = ?1"), {Variant::fromLong(id)});
}

QList<qint32> idsOf(const Recordset& rows)
{
    QList<qint32> ids;
    for (int row = 0; row < rows.recordCount(); ++row)
        ids.append(rows.value(row, 0).toLong().valueOr(0));
    return ids;
}

// Runs work in a transaction of its own under the registry's lock. Taking back counts locks the
// status rows of many documents at once, so it may lose a deadlock to a session that holds two of
// them: then it runs again.
Status underRegistryLock(db::Database& connection, const std::function<Status()>& work)
{
    for (int round = 1;; ++round) {
        if (const Status s = connection.beginTransaction(); !s.ok())
            return s;
        Status done;
        if (onPostgres(connection))
            done = run(connection, QStringLiteral("SELECT pg_advisory_xact_lock(?1, ?2)"), lockKey(0));
        if (done.ok())
            done = work();
        if (done.ok())
            done = connection.commitTransaction();
        if (!done.ok() && connection.transactionCount() > 0)
            (void)connection.rollbackTransaction();
        if (done.ok() || round == coordination::kRuns || !coordination::lostRace(done.error()))
            return done;
        coordination::backOff(round + 1);
    }
}

} // namespace

ServerRegistration::ServerRegistration(std::unique_ptr<db::Database> connection, qint32 id)
    : m_connection(std::move(connection)), m_id(id)
{
}

Result<std::unique_ptr<ServerRegistration>> ServerRegistration::enrol(std::unique_ptr<db::Database> connection)
{
    qint32 id = 0;
    const Status done = underRegistryLock(*connection, [&]() -> Status {
        auto made = connection->queryValue(
            QStringLiteral("INSERT INTO TEMPDATAHOST (F_HOSTNAME, F_PID, F_STARTTIME) VALUES (?1, ?2, qv_getdate()) "
                           "RETURNING F_SERVERID"),
            {Variant::fromString(QHostInfo::localHostName().left(255)),
             Variant::fromLong(qint32(QCoreApplication::applicationPid()))});
        if (!made.ok())
            return made.error();
        id = made.value().toLong().valueOr(0);
        if (id <= 0)
            return db::layerError(db::err::NotFound, QStringLiteral("The data server could not register itself."));
        auto swept = sweep(*connection, id);
        if (!swept.ok())
            return swept.error();
        // A session lock: it outlives this transaction and ends with the connection. Taken last, so
        // that a round that lost a race holds none; nobody sees the row before this transaction
        // commits, under the registry's lock.
        if (onPostgres(*connection))
            return run(*connection, QStringLiteral("SELECT pg_advisory_lock(?1, ?2)"), lockKey(id));
        return {};
    });
    if (!done.ok())
        return done.error();
    return std::unique_ptr<ServerRegistration>(new ServerRegistration(std::move(connection), id));
}

Status ServerRegistration::probe()
{
    auto answered = m_connection->queryValue(QStringLiteral("SELECT 1"));
    return answered.ok() ? Status() : Status(answered.error());
}

Status ServerRegistration::reEnrol(std::unique_ptr<db::Database> connection)
{
    const Status done = underRegistryLock(*connection, [&]() -> Status {
        auto rows = connection->queryValue(QStringLiteral("SELECT COUNT(*) FROM TEMPDATAHOST WHERE F_SERVERID = ?1"),
                                           {Variant::fromLong(m_id)});
        if (!rows.ok())
            return rows.error();
        if (rows.value().toLong().valueOr(0) != 1)
            return db::layerError(db::err::NotFound,
                                  QStringLiteral("Another data server took back this server's registration %1.").arg(m_id));
        if (!onPostgres(*connection))
            return {};
        auto taken = connection->queryValue(QStringLiteral("SELECT pg_try_advisory_lock(?1, ?2)"), lockKey(m_id));
        if (!taken.ok())
            return taken.error();
        if (!taken.value().toBoolean().valueOr(false))
            return db::layerError(db::err::NotFound,
                                  QStringLiteral("The lock of registration %1 is held elsewhere.").arg(m_id));
        return {};
    });
    if (!done.ok())
        return done;
    m_connection = std::move(connection);
    return {};
}

ServerRegistration::~ServerRegistration()
{
    // The sessions have released their openings when they ended; what one could not is taken back
    // here. A failure leaves it to the next server that starts.
    (void)underRegistryLock(*m_connection, [this]() -> Status {
        if (const Status s = takeBack(*m_connection, m_id); !s.ok())
            return s;
        return run(*m_connection, QStringLiteral("DELETE FROM TEMPDATAHOST WHERE F_SERVERID = ?1"),
                   {Variant::fromLong(m_id)});
    });
}

Result<QList<qint32>> ServerRegistration::sweep(db::Database& connection, qint32 self)
{
    const QList<Variant> me{Variant::fromLong(self)};
    auto others = connection.query(QStringLiteral("SELECT F_SERVERID FROM TEMPDATAHOST WHERE F_SERVERID <> ?1"), me);
    if (!others.ok())
        return others.error();
    QList<qint32> living;
    QList<qint32> gone;
    for (const qint32 id : idsOf(others.value())) {
        auto live = alive(connection, id);
        if (!live.ok())
            return live.error();
        (live.value() ? living : gone).append(id);
    }
    if (living.isEmpty()) {
        // Alone on the database: no session anywhere holds an opening yet.
        if (const Status s = run(connection, QStringLiteral("UPDATE TEMPCDSTATUS SET F_HOEDITINGCOUNT = 0, "
                                                            "F_COEDITINGCOUNT = 0 WHERE F_HOEDITINGCOUNT <> 0 "
                                                            "OR F_COEDITINGCOUNT <> 0"));
            !s.ok())
            return s.error();
        auto counted = connection.query(
            QStringLiteral("SELECT DISTINCT F_SERVERID FROM TEMPCDOPENING WHERE F_SERVERID <> ?1"), me);
        if (!counted.ok())
            return counted.error();
        for (const qint32 id : idsOf(counted.value())) {
            if (!gone.contains(id))
                gone.append(id);
        }
        if (const Status s = run(connection, QStringLiteral("DELETE FROM TEMPCDOPENING WHERE F_SERVERID <> ?1"), me); !s.ok())
            return s.error();
    } else {
        auto counted = connection.query(
            QStringLiteral("SELECT DISTINCT F_SERVERID FROM TEMPCDOPENING WHERE F_SERVERID <> ?1"), me);
        if (!counted.ok())
            return counted.error();
        for (const qint32 id : idsOf(counted.value())) {
            if (living.contains(id))
                continue;
            if (const Status s = takeBack(connection, id); !s.ok())
                return s.error();
            if (!gone.contains(id))
                gone.append(id);
        }
    }
    for (const qint32 id : gone) {
        if (const Status s = run(connection, QStringLiteral("DELETE FROM TEMPDATAHOST WHERE F_SERVERID = ?1"),
                                 {Variant::fromLong(id)});
            !s.ok())
            return s.error();
    }
    return gone;
}

} // namespace qv::datahost
