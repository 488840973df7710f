// Installs an SQLite authorizer on a connection for the lifetime of one client read: only reading is
// allowed (no writes, schema changes, transactions, attachments or pragmas beyond the catalogue's
// read-only table functions), and the ReadPolicy decides table by table and column by column. SQLite
// consults the authorizer while it prepares and while it steps a statement, so the scope must cover both.
#pragma once

#include "readpolicy.h"

#include <QString>

struct sqlite3;

namespace qv::db {

class ReadAuthorizer
{
public:
    ReadAuthorizer(sqlite3 *db, const ReadPolicy &policy);
    ReadAuthorizer(const ReadAuthorizer &) = delete;
    ReadAuthorizer &operator=(const ReadAuthorizer &) = delete;
    ~ReadAuthorizer();

    // Why the last refusal happened ("Reading TBLUSER.F_ULOGINPSWD is not allowed."); empty when
    // nothing was refused.
    [[nodiscard]] const QString &refusal() const { return m_refusal; }

private:
    static int callback(void *self, int action, const char *a1, const char *a2, const char *db,
                        const char *trigger);
    int decide(int action, const char *a1, const char *a2);

    sqlite3 *m_db;
    const ReadPolicy &m_policy;
    QString m_refusal;
};

} // namespace qv::db
