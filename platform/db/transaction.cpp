// Savepoint names are numbered per process so that nested guards never release each other's savepoint.
#include "transaction.h"

#include "database.h"
#include "dberrors.h"

#include <atomic>

namespace qv::db {

namespace {
// Atomic, so guards made on different threads draw different numbers. The increment comes before
// the use, which makes the first name qv_guard_1.
std::atomic<quint64> s_savepointNumber{0};
}

// Every early return leaves m_active false, so a guard that failed to begin does nothing in its
// destructor.
Transaction::Transaction(Database &connection) : m_connection(connection)
{
    if (m_connection.transactionCount() > 0) {
        if (m_connection.isTransactionAborted()) {
            m_error = layerError(err::TransactionAborted,
                                 QStringLiteral("The database rolled the transaction back; roll it back before going on."));
            return;
        }
        m_savepoint = QStringLiteral("qv_guard_%1").arg(++s_savepointNumber);
        auto opened = m_connection.execute(QStringLiteral("SAVEPOINT ") + m_savepoint);
        if (!opened.ok()) {
            m_error = opened.error();
            // isNested() reads this name, so it must not stay set for a savepoint that was never
            // opened.
            m_savepoint.clear();
            return;
        }
    } else if (Status begun = m_connection.beginTransaction(); !begun.ok()) {
        m_error = begun.error();
        return;
    }
    // Read only after the begin or the savepoint succeeded, so the number belongs to the
    // transaction this guard works in.
    m_generation = m_connection.transactionGeneration();
    m_active = true;
}

Transaction::~Transaction()
{
    // A destructor cannot return the status, so it is dropped. A commit that failed in the
    // database leaves m_active set and ends up here as well.
    if (m_active)
        (void)rollback();
}

Status Transaction::checkStillOpen() const
{
    if (!m_active)
        return layerError(err::NoTransaction, m_error.isError() ? m_error.description
                                                                : QStringLiteral("The transaction has already ended."));
    // The count alone is not enough: if the transaction was ended and another begun, the count is
    // 1 again, and only the generation shows that it is a different one.
    if (m_connection.transactionGeneration() != m_generation || m_connection.transactionCount() == 0)
        return layerError(err::NoTransaction, QStringLiteral("The transaction was ended by someone else."));
    return {};
}

Status Transaction::commit()
{
    if (Status s = checkStillOpen(); !s.ok()) {
        m_active = false;
        return s;
    }
    if (isNested()) {
        auto released = m_connection.execute(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
        // The guard stays active after a failed release, so the destructor still undoes the
        // savepoint's work.
        if (!released.ok())
            return released.error();
        m_active = false;
        return {};
    }
    if (Status s = m_connection.commitTransaction(); !s.ok())
        return s; // still active: the scope's end rolls it back
    m_active = false;
    return {};
}

Status Transaction::rollback()
{
    if (Status s = checkStillOpen(); !s.ok()) {
        m_active = false;
        // An aborted outer transaction still has to be rolled back by its owner; a guard that began
        // it is that owner.
        if (!isNested() && m_connection.isTransactionAborted() && m_connection.transactionCount() > 0)
            return m_connection.rollbackTransaction();
        return s;
    }
    // Cleared before the statements run, so the destructor does not repeat a rollback that failed.
    m_active = false;
    if (isNested()) {
        auto undone = m_connection.execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_savepoint);
        if (!undone.ok())
            return undone.error();
        // ROLLBACK TO undoes the work but keeps the savepoint on the stack; the release removes
        // it.
        auto released = m_connection.execute(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
        if (!released.ok())
            return released.error();
        return {};
    }
    return m_connection.rollbackTransaction();
}

} // namespace qv::db
