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

// The refusals of this class go out through here, so a caller gets one code, BadArgument, with the
// reason of the guard or the renderer after the colon.
ErrorInfo refused(const sql::Error& error)
{
    return db::layerError(db::err::BadArgument,
                          QStringLiteral("The data server refused the SQL text: %1").arg(error.text()));
}

// Keeps only the verdict and drops the parsed value. Methods whose caller needs the tree test ok()
// themselves and move the value out instead.
template<class T>
Status check(const sql::Result<T>& result)
{
    if (!result.ok())
        return refused(result.error());
    return {};
}

} // namespace

// The guard is built over m_catalogue, so m_catalogue must stay declared before m_guard in the
// class. Both read the connection's catalogue, so the connection must outlive this object.
ClientGuard::ClientGuard(db::Database& connection)
    : m_schema(connection.catalogue())
    , m_catalogue(connection.catalogue())
    , m_guard(m_catalogue, rules())
{
}

sql::GuardRules ClientGuard::rules()
{
    sql::GuardRules r;
    // Secret pairs are entered qualified: the pair (T, C) becomes "T.C", which leaves a column C
    // of another table alone.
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
    // Built on the first call and shared by all guards from then on; the language runs this
    // initializer once even when several threads arrive together.
    static const db::ReadPolicy policy = [] {
        db::ReadPolicy p;
        for (const auto& [table, column] : secretColumns())
            p.hideColumn(table, column);
        for (const QString& table : serverOnlyTables())
            p.protectTable(table);
        for (const QString& table : schema::ClientRules::unreadableTables())
            p.denyTable(table);
        return p;
    }();
    return policy;
}

const db::ReadPolicy& ClientGuard::writePolicy()
{
    static const db::ReadPolicy policy = [] {
        db::ReadPolicy p;
        // Secret columns are denied here but only hidden in readPolicy(). The loops over the other
        // two lists are the same in both policies and must be kept in step.
        for (const auto& [table, column] : secretColumns())
            p.denyColumn(table, column);
        for (const QString& table : serverOnlyTables())
            p.protectTable(table);
        for (const QString& table : schema::ClientRules::unreadableTables())
            p.denyTable(table);
        // A write of the users and rights raises the state number by trigger (step 1720).
        p.allowTriggerReads(QStringLiteral("SYSTBLSTATEVERSION"));
        return p;
    }();
    return policy;
}

QStringList ClientGuard::readableColumns(db::Database& connection, const QString& table)
{
    QStringList secret;
    for (const auto& [owner, column] : secretColumns())
        if (owner.compare(table, Qt::CaseInsensitive) == 0)
            secret << column;
    // An empty answer means that the table has no secret columns, so the catalogue is not asked
    // for an ordinary table.
    if (secret.isEmpty())
        return {};
    auto columns = connection.catalogue().columns(table);
    if (!columns.ok())
        return {};
    // The catalogue's order is kept. With columns A, B, C and the secret column b, the answer is
    // A, C.
    QStringList out;
    for (const db::ColumnInfo& column : columns.value())
        if (!secret.contains(column.name, Qt::CaseInsensitive))
            out << column.name;
    return out;
}

bool ClientGuard::isServerManaged(const QString& column)
{
    const QString c = column.trimmed();
    if (managedColumns().contains(c, Qt::CaseInsensitive))
        return true;
    // Only a name is given, so the owning table cannot be considered: a column that shares its
    // name with a secret one answers true in whatever table it stands.
    for (const auto& secret : secretColumns())
        if (secret.second.compare(c, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool ClientGuard::isServerOnlyTable(const QString& table)
{
    return serverOnlyTables().contains(table.trimmed(), Qt::CaseInsensitive);
}

// First of three steps: parseSetList, checkSetItems, renderSetItems. The text for the database is
// written from the items and not from the client's string, so the check must see the same items
// that are rendered.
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
    // Rendering asks the guard for the table's scope only and checks no rule, so checkSetItems
    // must have accepted the items before. The context holds plain pointers to scope and
    // m_catalogue, which both last until setList returns.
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

Result<sql::Statement> ClientGuard::acceptedSelect(const QString& text) const
{
    auto accepted = m_guard.select(text);
    if (!accepted.ok())
        return refused(accepted.error());
    return std::move(accepted).value();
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
    // With a blank source the guard gets no scope. Otherwise the source is checked first, so a bad
    // FROM text is refused with its own reason before the SET list is looked at.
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

// Asks the list accepted last, then the kept lists, then the guard. Refusals are not kept, so a
// refused list is parsed again each time. The kept lists change inside this const method without a
// lock, so one guard must not be used by two threads at once.
Result<QStringList> ClientGuard::columnList(const QString& text, const QString& table) const
{
    // Bounded: a few lists of ordinary length are kept, and all of them are let go when the room is full.
    constexpr qsizetype KeptLists = 32;
    // Counted in characters of the text, not in columns. A longer list is checked and answered
    // like the others, only not kept.
    constexpr qsizetype LongestKept = 2048;
    // Read anew on each call, because an accepted list counts only while the table's columns are
    // unchanged. If the catalogue cannot answer, nothing kept is used or added and the guard
    // decides alone.
    const auto against = m_schema.columns(table);
    if (against.ok() && m_lastAccepted && m_lastAccepted->table == table && m_lastAccepted->text == text
        && db::SchemaCatalogue::sameColumns(m_lastAccepted->accepted.against, against.value()))
        return m_lastAccepted->accepted.columns;
    // The table is upper-cased but the text is not: "t" and "T" with "A,B" share an entry, while
    // "a,b" makes another. The separator keeps table "AB" with text "C" apart from table "A" with
    // text "BC".
    QString key;
    key.reserve(table.size() + 1 + text.size());
    key += table.toUpper();
    key += QChar(1);
    key += text;
    if (against.ok()) {
        const auto kept = m_acceptedColumns.constFind(key);
        if (kept != m_acceptedColumns.constEnd() && db::SchemaCatalogue::sameColumns(kept->against, against.value())) {
            // Moved to the front place, so that the next row with the same list is answered before
            // a key is made.
            m_lastAccepted = LastAccepted{table, text, *kept};
            return kept->columns;
        }
    }
    auto columns = m_guard.columnList(text, table);
    if (!columns.ok())
        return refused(columns.error());
    QStringList upper;
    for (const QString& c : columns.value())
        upper << c.toUpper();
    if (against.ok() && text.size() <= LongestKept) {
        // At 32 lists the whole table is emptied before the new one goes in, so it never grows
        // past 32. m_lastAccepted has its own copy and is not touched by this.
        if (m_acceptedColumns.size() >= KeptLists)
            m_acceptedColumns.clear();
        m_acceptedColumns.insert(key, AcceptedColumns{against.value(), upper});
        m_lastAccepted = LastAccepted{table, text, AcceptedColumns{against.value(), upper}};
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
    // A null pointer and every kind other than String give the null QString; no other value is
    // converted to text.
    return value && value->kind == sql::Expr::Kind::String ? value->text : QString();
}

sql::ExprPtr ClientGuard::stringValue(const QString& text)
{
    sql::ExprPtr value = sql::Expr::make(sql::Expr::Kind::String, -1);
    value->text = text;
    return value;
}

// Takes over values as the single row. Their number is not compared with columns here, so the
// caller must pass one value for each column, in the same order.
sql::Statement ClientGuard::insertStatement(const QString& table, const QStringList& columns,
                                            std::vector<sql::ExprPtr> values)
{
    auto insert = std::make_unique<sql::InsertStatement>();
    insert->tableParts = QStringList{table};
    insert->columns = columns;
    // Kept as long as columns: three columns give three entries of -1.
    insert->columnPositions.assign(size_t(columns.size()), -1);
    insert->rows.push_back(std::move(values));
    sql::Statement statement;
    statement.kind = sql::Statement::Kind::Insert;
    statement.insert = std::move(insert);
    return statement;
}

} // namespace qv::datahost
