// Installs an SQLite authorizer on a connection for the lifetime of one statement that carries client
// text. A read may only read (no writes, schema changes, transactions, attachments or pragmas beyond
// the catalogue's read-only table functions); a client write may in addition change the one table it
// names, in the one way it names. The ReadPolicy decides table by table and column by column what
// may be read, and in a write a hidden column is refused outright: a write must not copy a secret,
// not even as NULL. SQLite consults the authorizer while it prepares and while it steps a statement,
// so the scope must cover both.
#pragma once

#include "readpolicy.h"

#include <QString>

#include <optional>

struct sqlite3;

namespace qv::db {

// The one change a client write may make.
struct WriteTarget {
    enum class Action { Insert, Update, Delete };
    QString table;
    Action action = Action::Update;
};

class ReadAuthorizer
{
public:
    ReadAuthorizer(sqlite3 *db, const ReadPolicy &policy);
    ReadAuthorizer(sqlite3 *db, const ReadPolicy &policy, WriteTarget write);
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
    int decideWrite(int action, const char *a1, const char *a2);

    sqlite3 *m_db;
    const ReadPolicy &m_policy;
    std::optional<WriteTarget> m_write;
    QString m_refusal;
};

} // namespace qv::db
