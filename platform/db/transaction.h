// A scope that holds a transaction: begun when the guard is made, rolled back when the guard goes out of
// scope without commit(). Inside a transaction that is already open (the client's, say) the guard opens
// a savepoint instead, so its rollback undoes only its own work and its commit leaves the outer
// transaction to its owner. The server's multi-step writes run inside one guard each.
#pragma once

#include "value/errorinfo.h"
#include "value/result.h"

#include <QString>

namespace qv::db {

class Database;

class Transaction
{
public:
    explicit Transaction(Database &connection);
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    ~Transaction();

    // Whether the transaction (or savepoint) was begun; when not, error() says why and nothing will be
    // committed or rolled back.
    [[nodiscard]] bool ok() const { return !m_error.isError(); }
    [[nodiscard]] const ErrorInfo &error() const { return m_error; }
    // True when the guard holds a savepoint inside an outer transaction.
    [[nodiscard]] bool isNested() const { return !m_savepoint.isEmpty(); }
    [[nodiscard]] bool isActive() const { return m_active; }

    // Makes the work permanent (or releases the savepoint into the outer transaction). Fails when the
    // guard never began, was already ended, or its transaction was ended underneath it.
    [[nodiscard]] Status commit();
    // Undoes the work now rather than at the end of the scope.
    [[nodiscard]] Status rollback();

private:
    [[nodiscard]] Status checkStillOpen() const;

    Database &m_connection;
    ErrorInfo m_error;
    QString m_savepoint;
    quint64 m_generation = 0;
    bool m_active = false;
};

} // namespace qv::db
