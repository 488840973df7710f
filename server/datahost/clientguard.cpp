// The guard of the SQL layer does the parsing; this file only holds the server's rules and turns the
// layer's errors into the system's error form.
#include "clientguard.h"

#include "db/connection.h"
#include "db/dberrors.h"

namespace qv::datahost {
namespace {

const QStringList& managedColumns()
{
    static const QStringList columns{
        QStringLiteral("F_CREATORID"), QStringLiteral("F_CREATTIME"),  QStringLiteral("F_MRMPSNID"),
        QStringLiteral("F_MRMTIME"),   QStringLiteral("F_MDFCOUNT"),   QStringLiteral("F_AUDITSTIDX"),
        QStringLiteral("F_ABANDONED"), QStringLiteral("F_SHARED"),     QStringLiteral("F_VALIDITYPSWD")};
    return columns;
}

const QStringList& secretColumns()
{
    static const QStringList columns{QStringLiteral("F_ULOGINPSWD")};
    return columns;
}

ErrorInfo refused(const sql::Error& error)
{
    return db::layerError(db::err::BadArgument,
                          QStringLiteral("The data server refused the SQL text: %1").arg(error.text()));
}

template<class T>
Status check(const sql::Result<T>& result)
{
    if (!result.ok())
        return refused(result.error());
    return {};
}

} // namespace

ClientGuard::ClientGuard(db::Connection& connection)
    : m_catalogue(connection.catalogue())
    , m_guard(m_catalogue, rules())
{
}

sql::GuardRules ClientGuard::rules()
{
    sql::GuardRules r;
    for (const QString& c : secretColumns())
        r.deniedColumns.insert(c);
    for (const QString& c : managedColumns())
        r.protectedColumns.insert(c);
    return r;
}

const db::ReadPolicy& ClientGuard::readPolicy()
{
    static const db::ReadPolicy policy = [] {
        db::ReadPolicy p;
        p.hideColumn(QStringLiteral("TBLUSER"), QStringLiteral("F_ULOGINPSWD"));
        return p;
    }();
    return policy;
}

bool ClientGuard::isServerManaged(const QString& column)
{
    return managedColumns().contains(column.trimmed(), Qt::CaseInsensitive)
           || secretColumns().contains(column.trimmed(), Qt::CaseInsensitive);
}

Status ClientGuard::condition(const QString& text) const
{
    return check(m_guard.condition(text));
}

Status ClientGuard::select(const QString& text) const
{
    return check(m_guard.select(text));
}

Status ClientGuard::orderBy(const QString& text) const
{
    return check(m_guard.orderBy(text));
}

Status ClientGuard::groupBy(const QString& text) const
{
    return check(m_guard.groupBy(text));
}

Status ClientGuard::setList(const QString& text, const QString& table, const QString& fromSource) const
{
    if (fromSource.trimmed().isEmpty())
        return check(m_guard.setList(text, table));
    auto from = m_guard.fromSource(fromSource);
    if (!from.ok())
        return refused(from.error());
    const sql::Scope scope = m_guard.scopeOf(from.value());
    return check(m_guard.setList(text, table, &scope));
}

Status ClientGuard::fromSource(const QString& text) const
{
    return check(m_guard.fromSource(text));
}

Result<QStringList> ClientGuard::columnList(const QString& text, const QString& table) const
{
    auto columns = m_guard.columnList(text, table);
    if (!columns.ok())
        return refused(columns.error());
    QStringList upper;
    for (const QString& c : columns.value())
        upper << c.toUpper();
    return upper;
}

Result<QStringList> ClientGuard::valueLiterals(const QString& text) const
{
    auto values = m_guard.valueList(text);
    if (!values.ok())
        return refused(values.error());
    QStringList literals;
    for (const sql::ExprPtr& e : values.value())
        literals << (e && e->kind == sql::Expr::Kind::String ? e->text : QString());
    return literals;
}

} // namespace qv::datahost
