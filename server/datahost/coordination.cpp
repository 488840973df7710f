/*
 * Locks the rows of a decision on PostgreSQL, recognises by error number the failures worth
 * another run, and pauses before one; other back-ends lock nothing, and a build without PostgreSQL
 * reports no lost race.
 */
#include "coordination.h"

#ifdef QUORVEL_HAS_POSTGRES
#include "pgdb/pgerrors.h"
#endif

#include <QRandomGenerator>
#include <QThread>

#include <algorithm>

namespace qv::datahost::coordination {

Status lockRows(db::Database& connection, const QString& table, const QString& filter, const QList<Variant>& params,
                const QString& orderBy)
{
    if (connection.backend() != db::Backend::Postgres)
        return {};
    auto locked = connection.execute(QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE ") + filter
                                         + QStringLiteral(" ORDER BY ") + orderBy + QStringLiteral(" FOR UPDATE"),
                                     params);
    return locked.ok() ? Status() : Status(locked.error());
}

bool lostRace(const ErrorInfo& error)
{
#ifdef QUORVEL_HAS_POSTGRES
    return error.number == pg::err::Deadlock || error.number == pg::err::SerializationFailure;
#else
    Q_UNUSED(error)
    return false;
#endif
}

void backOff(int run)
{
    // 2, 4, 8 ... ms at most, spread so that the two losers of a deadlock do not meet again at once.
    const int ceiling = 1 << std::min(run, 7);
    // Run 2 has a ceiling of 4, so it sleeps 1 to 4 ms; from run 7 on the ceiling stays at 128.
    QThread::msleep(1 + QRandomGenerator::global()->bounded(ceiling));
}

} // namespace qv::datahost::coordination
