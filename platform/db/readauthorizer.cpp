// Everything not named here is refused: a new SQLite action must be allowed on purpose, never by default.
#include "readauthorizer.h"

#include <sqlite3.h>

namespace qv::db {

namespace {

// The pragmas that SQLite lets a SELECT reach as table functions and that our catalogue views use.
bool isCatalogueTableFunction(const char *pragma)
{
    const QByteArray name = QByteArray(pragma ? pragma : "").toLower();
    return name == "table_info" || name == "table_xinfo" || name == "foreign_key_list";
}

// Actions that change a schema other than the temporary one, or the number SQLite keeps of its changes.
bool changesSchema(int action, const char *a1, const char *a2)
{
    switch (action) {
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_ALTER_TABLE:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_VTABLE:
        return true;
    case SQLITE_PRAGMA:
        return a2 && (qstricmp(a1, "schema_version") == 0 || qstricmp(a1, "writable_schema") == 0);
    default:
        return false;
    }
}

} // namespace

AuthorizerGate::AuthorizerGate(sqlite3 *db) : m_db(db)
{
    sqlite3_set_authorizer(m_db, &AuthorizerGate::callback, this);
}

AuthorizerGate::~AuthorizerGate()
{
    sqlite3_set_authorizer(m_db, nullptr, nullptr);
}

int AuthorizerGate::callback(void *self, int action, const char *a1, const char *a2, const char *, const char *inner)
{
    auto *gate = static_cast<AuthorizerGate *>(self);
    if (changesSchema(action, a1, a2))
        gate->m_schemaStatementSeen = true;
    ReadAuthorizer *current = gate->m_current;
    if (!current)
        return SQLITE_OK;
    // A change made inside a trigger or view is the schema's own (a view cannot change anything, so
    // it is a trigger's: the totals the database keeps). No client text can create one.
    if (inner && (action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE))
        return SQLITE_OK;
    // So may its reads of the tables the policy leaves to them; SQLite names a view there too, and
    // no view reads such a table.
    if (inner && action == SQLITE_READ && current->m_policy.triggersRead(QString::fromUtf8(a1 ? a1 : "")))
        return SQLITE_OK;
    return current->decide(action, a1, a2);
}

ReadAuthorizer::ReadAuthorizer(AuthorizerGate &gate, const ReadPolicy &policy)
    : m_gate(gate), m_outer(gate.m_current), m_policy(policy)
{
    m_gate.m_current = this;
}

ReadAuthorizer::ReadAuthorizer(AuthorizerGate &gate, const ReadPolicy &policy, WriteTarget write)
    : m_gate(gate), m_outer(gate.m_current), m_policy(policy), m_write(std::move(write))
{
    m_gate.m_current = this;
}

ReadAuthorizer::~ReadAuthorizer()
{
    m_gate.m_current = m_outer;
}

int ReadAuthorizer::decideWrite(int action, const char *a1, const char *a2)
{
    const QString table = QString::fromUtf8(a1 ? a1 : "");
    const bool wanted = (action == SQLITE_INSERT && m_write->action == WriteTarget::Action::Insert)
                        || (action == SQLITE_UPDATE && m_write->action == WriteTarget::Action::Update)
                        || (action == SQLITE_DELETE && m_write->action == WriteTarget::Action::Delete);
    if (!wanted || table.compare(m_write->table, Qt::CaseInsensitive) != 0) {
        m_refusal = QStringLiteral("Changing the table %1 is not allowed here.").arg(table);
        return SQLITE_DENY;
    }
    if (!m_policy.isWritable(table)) {
        m_refusal = QStringLiteral("The table %1 is kept by the server and cannot be changed by clients.").arg(table);
        return SQLITE_DENY;
    }
    if (action == SQLITE_UPDATE && m_policy.columnAccess(table, QString::fromUtf8(a2 ? a2 : "")) != ReadPolicy::Access::Allowed) {
        m_refusal = QStringLiteral("Changing %1.%2 is not allowed.").arg(table, QString::fromUtf8(a2 ? a2 : ""));
        return SQLITE_DENY;
    }
    return SQLITE_OK;
}

int ReadAuthorizer::decide(int action, const char *a1, const char *a2)
{
    if (m_write && (action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE))
        return decideWrite(action, a1, a2);
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_READ: {
        const QString table = QString::fromUtf8(a1 ? a1 : "");
        const QString column = QString::fromUtf8(a2 ? a2 : "");
        switch (m_policy.columnAccess(table, column)) {
        case ReadPolicy::Access::Allowed:
            return SQLITE_OK;
        case ReadPolicy::Access::Hidden:
            if (!m_write)
                return SQLITE_IGNORE;
            m_refusal = QStringLiteral("Reading %1.%2 is not allowed.").arg(table, column);
            return SQLITE_DENY;
        case ReadPolicy::Access::Denied:
            m_refusal = column.isEmpty() || m_policy.tableAccess(table) == ReadPolicy::Access::Denied
                            ? QStringLiteral("Reading the table %1 is not allowed.").arg(table)
                            : QStringLiteral("Reading %1.%2 is not allowed.").arg(table, column);
            return SQLITE_DENY;
        }
        return SQLITE_DENY;
    }
    case SQLITE_PRAGMA:
        if (isCatalogueTableFunction(a1))
            return SQLITE_OK;
        m_refusal = QStringLiteral("The pragma %1 is not allowed in a read.").arg(QString::fromUtf8(a1 ? a1 : ""));
        return SQLITE_DENY;
    default:
        m_refusal = m_write ? QStringLiteral("Only the one change asked for is allowed here.")
                            : QStringLiteral("Only reading is allowed here.");
        return SQLITE_DENY;
    }
}

} // namespace qv::db
