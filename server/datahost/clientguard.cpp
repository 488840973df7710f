// The guard of the SQL layer does the parsing; this file only holds the server's rules and turns the
// layer's errors into the system's error form.
#include "clientguard.h"

#include "clientrules.h"
#include "db/database.h"
#include "db/dberrors.h"
#include "sql/sqliterenderer.h"


namespace qv::datahost {
namespace {

// The lists themselves are the schema's (clientrules.h), shared with the database roles of client statements.
const QStringList& managedColumns()
{
    return schema::ClientRules::managedColumns();
}

const QList<std::pair<QString, QString>>& secretColumns()
{
    return schema::ClientRules::secretColumns();
}

const QStringList& serverOnlyTables()
{
    return schema::ClientRules::serverOnlyTables();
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

ClientGuard::ClientGuard(db::Database& connection)
    : m_schema(connection.catalogue())
    , m_catalogue(connection.catalogue())
    , m_guard(m_catalogue, rules())
{
}

sql::GuardRules ClientGuard::rules()
{
    sql::GuardRules r;
    for (const auto& [table, column] : secretColumns())
        r.deniedColumns.insert(table + u'.' + column);
    // The password column is refused under any table name (views show it too).
    r.deniedColumns.insert(QStringLiteral("F_ULOGINPSWD"));
    for (const QString& c : managedColumns())
        r.protectedColumns.insert(c);
    return r;
}

const db::ReadPolicy& ClientGuard::readPolicy()
{
    static const db::ReadPolicy policy = [] {
        db::ReadPolicy p;
        for (const auto& [table, column] : secretColumns())
            p.hideColumn(table, column);
        for (const QString& table : serverOnlyTables())
            p.protectTable(table);
        return p;
    }();
    return policy;
}

const db::ReadPolicy& ClientGuard::writePolicy()
{
    static const db::ReadPolicy policy = [] {
        db::ReadPolicy p;
        for (const auto& [table, column] : secretColumns())
            p.denyColumn(table, column);
        for (const QString& table : serverOnlyTables())
            p.protectTable(table);
        return p;
    }();
    return policy;
}

bool ClientGuard::isServerManaged(const QString& column)
{
    const QString c = column.trimmed();
    if (managedColumns().contains(c, Qt::CaseInsensitive))
        return true;
    for (const auto& secret : secretColumns())
        if (secret.second.compare(c, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool ClientGuard::isServerOnlyTable(const QString& table)
{
    return serverOnlyTables().contains(table.trimmed(), Qt::CaseInsensitive);
}

namespace {

// The calendar shares of user: those he gave, and for reading those that name him.
QString calendarShareRule(const QString& user, ClientGuard::RowUse use)
{
    if (use == ClientGuard::RowUse::Read)
        return QStringLiteral("( F_OWNERID = ") + user + QStringLiteral(" OR F_SHARERID = ") + user + QStringLiteral(" )");
    return QStringLiteral("F_OWNERID = ") + user;
}

// The activity types of user: his own, and the shared ones for reading and for an administrator.
QString activityTypeRule(const QString& user, bool administrator, ClientGuard::RowUse use)
{
    if (use == ClientGuard::RowUse::Read || administrator)
        return QStringLiteral("( F_UID = ") + user + QStringLiteral(" OR F_UID = -1 )");
    return QStringLiteral("F_UID = ") + user;
}

} // namespace

QString ClientGuard::rowRule(const QString& table, qint32 uid, bool administrator, RowUse use) const
{
    if (table.trimmed().compare(QLatin1String("TBLCLNDSHARE"), Qt::CaseInsensitive) == 0)
        return calendarShareRule(QString::number(uid), use);
    if (table.trimmed().compare(QLatin1String("TPCACTTYPE"), Qt::CaseInsensitive) == 0)
        return activityTypeRule(QString::number(uid), administrator, use);
    if (administrator) {
        for (const char* kept : {"T_PHBUTTON", "T_PVBUTTON", "T_PMISC", "T_PQUERY"}) {
            if (table.trimmed().compare(QLatin1String(kept), Qt::CaseInsensitive) == 0)
                return {};
        }
    }
    const auto columns = m_schema.columns(table);
    if (!columns.ok())
        return {};
    RuleColumns& has = m_ruleColumns[table.toUpper()];
    if (!db::SchemaCatalogue::sameColumns(has.against, columns.value())) {
        const auto named = [&](const char* name) {
            for (const db::ColumnInfo& c : columns.value())
                if (c.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                    return true;
            return false;
        };
        has = RuleColumns{columns.value(), named("F_QUERYID"), named("F_UID"), named("F_SHAREABLE"), named("F_CREATORID")};
    }
    const QString user = QString::number(uid);
    // A saved query's criteria carry no user of their own: they are the user's whose query they belong to.
    if (table.compare(QStringLiteral("T_PQRFIELD"), Qt::CaseInsensitive) == 0 && has.queryId)
        return QStringLiteral("F_QUERYID IN ( SELECT T_PQUERY.F_QUERYID FROM T_PQUERY WHERE T_PQUERY.F_UID = ") + user
               + QStringLiteral(" )");
    if (table.startsWith(QStringLiteral("T_P"), Qt::CaseInsensitive) && has.user)
        return QStringLiteral("F_UID = ") + user;
    if (has.shareable && has.creator)
        return QStringLiteral("( F_SHAREABLE <> 0 OR F_CREATORID = ") + user + QStringLiteral(" )");
    return {};
}

Result<std::vector<sql::SetItem>> ClientGuard::parseSetList(const QString& text) const
{
    auto items = m_guard.parseSetList(text);
    if (!items.ok())
        return refused(items.error());
    return std::move(items).value();
}

Status ClientGuard::checkSetItems(const std::vector<sql::SetItem>& items, const QString& table) const
{
    return check(m_guard.checkSetItems(items, table));
}

Result<QString> ClientGuard::renderSetItems(const std::vector<sql::SetItem>& items, const QString& table) const
{
    const sql::SqliteRenderer renderer;
    const sql::Scope scope = m_guard.scopeOfTable(table);
    sql::RenderContext context;
    context.catalogue = &m_catalogue;
    context.scope = &scope;
    auto text = renderer.setList(items, table, context);
    if (!text.ok())
        return refused(text.error());
    return text.value();
}

Status ClientGuard::condition(const QString& text, const sql::Scope* scope) const
{
    return check(m_guard.condition(text, scope));
}

Status ClientGuard::select(const QString& text) const
{
    return check(m_guard.select(text));
}

Status ClientGuard::orderBy(const QString& text, const sql::Scope* scope) const
{
    return check(m_guard.orderBy(text, scope));
}

Status ClientGuard::groupBy(const QString& text, const sql::Scope* scope) const
{
    return check(m_guard.groupBy(text, scope));
}

Result<sql::Scope> ClientGuard::scopeOf(const QString& fromSource) const
{
    auto from = m_guard.fromSource(fromSource);
    if (!from.ok())
        return refused(from.error());
    return m_guard.scopeOf(from.value());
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
    // Bounded: a few lists of ordinary length are kept, and all of them are let go when the room is full.
    constexpr qsizetype KeptLists = 32;
    constexpr qsizetype LongestKept = 2048;
    const auto against = m_schema.columns(table);
    const QString key = table.toUpper() + QChar(1) + text;
    if (against.ok()) {
        const auto kept = m_acceptedColumns.constFind(key);
        if (kept != m_acceptedColumns.constEnd() && db::SchemaCatalogue::sameColumns(kept->against, against.value()))
            return kept->columns;
    }
    auto columns = m_guard.columnList(text, table);
    if (!columns.ok())
        return refused(columns.error());
    QStringList upper;
    for (const QString& c : columns.value())
        upper << c.toUpper();
    if (against.ok() && text.size() <= LongestKept) {
        if (m_acceptedColumns.size() >= KeptLists)
            m_acceptedColumns.clear();
        m_acceptedColumns.insert(key, AcceptedColumns{against.value(), upper});
    }
    return upper;
}

Result<std::vector<sql::ExprPtr>> ClientGuard::valueList(const QString& text) const
{
    auto values = m_guard.valueList(text);
    if (!values.ok())
        return refused(values.error());
    return std::move(values).value();
}

QString ClientGuard::literalText(const sql::Expr* value)
{
    return value && value->kind == sql::Expr::Kind::String ? value->text : QString();
}

sql::ExprPtr ClientGuard::stringValue(const QString& text)
{
    sql::ExprPtr value = sql::Expr::make(sql::Expr::Kind::String, -1);
    value->text = text;
    return value;
}

sql::Statement ClientGuard::insertStatement(const QString& table, const QStringList& columns,
                                            std::vector<sql::ExprPtr> values)
{
    auto insert = std::make_unique<sql::InsertStatement>();
    insert->tableParts = QStringList{table};
    insert->columns = columns;
    insert->columnPositions.assign(size_t(columns.size()), -1);
    insert->rows.push_back(std::move(values));
    sql::Statement statement;
    statement.kind = sql::Statement::Kind::Insert;
    statement.insert = std::move(insert);
    return statement;
}

} // namespace qv::datahost
