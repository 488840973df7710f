// Installs an SQLite authorizer on a connection for the lifetime of one statement that carries client
// text (through the connection's AuthorizerGate). A read may only read (no writes, schema changes, transactions, attachments or pragmas beyond
// the catalogue's read-only table functions); a client write may in addition change the one table it
// names, in the one way it names, and the schema's triggers what they change in turn. The ReadPolicy decides table by table and column by column what
// may be read, and in a write a hidden column is refused outright: a write must not copy a secret,
// not even as NULL. SQLite consults the authorizer while it prepares a statement, and again when a
// schema change makes it prepare a kept statement afresh during a step, so the scope must cover both.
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

class ReadAuthorizer;

// The one authorizer of a connection, set when it opens and never replaced: it asks the
// ReadAuthorizer in scope and allows everything outside one, as no authorizer would. SQLite expires
// every prepared statement of a connection whenever an authorizer is set, so setting one for each
// client statement made every kept statement of the connection compile again at its next step.
class AuthorizerGate
{
public:
    explicit AuthorizerGate(sqlite3 *db);
    AuthorizerGate(const AuthorizerGate &) = delete;
    AuthorizerGate &operator=(const AuthorizerGate &) = delete;
    ~AuthorizerGate();

    // Whether a statement that changes the main schema (or its version) was ever prepared on the
    // connection, with or without a scope: from then on nothing may take the schema as unchanged
    // without asking.
    [[nodiscard]] bool schemaStatementSeen() const { return m_schemaStatementSeen; }
    // True while a ReadAuthorizer judges the connection's statements.
    [[nodiscard]] bool judging() const { return m_current != nullptr; }

private:
    friend class ReadAuthorizer;
    static int callback(void *self, int action, const char *a1, const char *a2, const char *db,
                        const char *trigger);

    sqlite3 *m_db;
    ReadAuthorizer *m_current = nullptr;
    bool m_schemaStatementSeen = false;
};

class ReadAuthorizer
{
public:
    ReadAuthorizer(AuthorizerGate &gate, const ReadPolicy &policy);
    ReadAuthorizer(AuthorizerGate &gate, const ReadPolicy &policy, WriteTarget write);
    ReadAuthorizer(const ReadAuthorizer &) = delete;
    ReadAuthorizer &operator=(const ReadAuthorizer &) = delete;
    ~ReadAuthorizer();

    // Why the last refusal happened ("Reading TBLUSER.F_ULOGINPSWD is not allowed."); empty when
    // nothing was refused.
    [[nodiscard]] const QString &refusal() const { return m_refusal; }

private:
    friend class AuthorizerGate;
    int decide(int action, const char *a1, const char *a2);
    int decideWrite(int action, const char *a1, const char *a2);

    AuthorizerGate &m_gate;
    ReadAuthorizer *m_outer;
    const ReadPolicy &m_policy;
    std::optional<WriteTarget> m_write;
    QString m_refusal;
};

} // namespace qv::db
