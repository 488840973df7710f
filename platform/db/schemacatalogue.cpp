// The catalogue is read in one sweep (sqlite_master, then table_info and foreign_key_list of every object,
// one statement each) and kept until PRAGMA schema_version moves, which SQLite bumps on every schema
// change by any connection. Readings are shared by the process's connections whose schema text reads
// the same (the few last ones are kept), so a new connection reads only sqlite_master.
// Names are matched upper-cased: the database compares names without regard to case.
#include "schemacatalogue.h"

#include "preparedstatement.h"
#include "readauthorizer.h"

#include <QHash>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <mutex>

namespace qv::db {

namespace {

// The text is fetched before its byte count, because sqlite3_column_text may convert the value and
// the count must be that of the converted text. A NULL gives a null QString.
QString text(sqlite3_stmt *stmt, int column)
{
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
    return data ? QString::fromUtf8(data, sqlite3_column_bytes(stmt, column)) : QString();
}

ErrorInfo stepError(sqlite3 *db, const QString &)
{
    return engineError(db);
}


// OBJECT_ID(name): the id under which sysobjects lists the table or view, NULL when there is none.
void objectIdFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // The lookup runs on the connection that is executing the outer statement, so a ReadAuthorizer
    // in scope judges this inner statement as well.
    sqlite3 *db = sqlite3_context_db_handle(context);
    sqlite3_stmt *stmt = nullptr;
    const char *sql = "SELECT rowid FROM main.sqlite_master WHERE type IN ('table','view') "
                      "AND name = ?1 COLLATE NOCASE";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        // sqlite3_result_error takes its own copy of the message, so finalizing afterwards cannot
        // spoil it.
        sqlite3_result_error(context, sqlite3_errmsg(db), -1);
        sqlite3_finalize(stmt);
        return;
    }
    // A name may come schema-qualified ("dbo.TBLUSER"); only the last part names the object.
    QByteArray name(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])), sqlite3_value_bytes(argv[0]));
    // "[dbo].[TBLUSER]" has its last dot at index 5, which leaves "[TBLUSER]", and removing the
    // brackets leaves "TBLUSER". A plain name passes through both steps unchanged.
    const qsizetype dot = name.lastIndexOf('.');
    if (dot >= 0)
        name = name.mid(dot + 1);
    if (name.startsWith('[') && name.endsWith(']'))
        name = name.mid(1, name.size() - 2);
    sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(stmt) == SQLITE_ROW)
        sqlite3_result_int64(context, sqlite3_column_int64(stmt, 0));
    else
        sqlite3_result_null(context);
    sqlite3_finalize(stmt);
}

} // namespace

QString upperName(const QString &name)
{
    // A name that is already upper-case ASCII is returned as it is, sharing its data and sparing a
    // new string. The first lower-case letter or non-ASCII character sends the whole name through
    // toUpper, so the result equals the toUpper keys of the snapshot.
    for (const QChar c : name) {
        if (c.unicode() >= 0x80 || (c >= u'a' && c <= u'z'))
            return name.toUpper();
    }
    return name;
}

SqliteCatalogue::SqliteCatalogue(sqlite3 *db, const AuthorizerGate *gate) : m_db(db), m_gate(gate)
{
    // SQLite keeps one commit hook and one rollback hook per connection and calls them with this
    // pointer, so the object must stay at its address while they are set. Without a gate nothing
    // is counted and versionHolds() cannot become true.
    if (m_gate) {
        sqlite3_commit_hook(m_db, &SqliteCatalogue::transactionEnded, this);
        sqlite3_rollback_hook(m_db, &SqliteCatalogue::transactionRolledBack, this);
    }
}

SqliteCatalogue::~SqliteCatalogue()
{
    // Both hooks are taken off while the connection is still open, otherwise a later commit would
    // call into a destroyed object.
    if (m_gate) {
        sqlite3_commit_hook(m_db, nullptr, nullptr);
        sqlite3_rollback_hook(m_db, nullptr, nullptr);
    }
}

int SqliteCatalogue::transactionEnded(void *self)
{
    // The hook runs before the commit is complete. If the commit then fails, the count has still
    // moved, which costs no more than asking for the version again.
    ++static_cast<SqliteCatalogue *>(self)->m_transactionsEnded;
    return 0; // the commit goes ahead
}

void SqliteCatalogue::transactionRolledBack(void *self)
{
    ++static_cast<SqliteCatalogue *>(self)->m_transactionsEnded;
}

// The mark stored by schemaVersion() is the count of ended transactions plus one, which leaves 0
// to mean "not asked in a write transaction". With 3 ended the mark is 4; after the next commit 4
// have ended, 5 is expected and the mark no longer fits. Without a gate the mark is 0, so the
// comparison fails before m_gate is used.
bool SqliteCatalogue::versionHolds() const
{
    // Asked in this very write transaction (no commit or rollback since, an implicit one included),
    // which still holds the write lock, and the connection never prepared a schema change.
    return m_askedInTransaction == m_transactionsEnded + 1 && !m_gate->schemaStatementSeen()
           && sqlite3_txn_state(m_db, "main") == SQLITE_TXN_WRITE;
}

Result<std::optional<qint64>> SqliteCatalogue::schemaVersion() const
{
    // The probe is prepared once and then reused for every question. Its deleter finalizes it,
    // which must happen before the connection is closed.
    if (!m_versionProbe) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v3(m_db, "PRAGMA schema_version", -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
            ErrorInfo error = engineError(m_db);
            sqlite3_finalize(stmt);
            return error;
        }
        m_versionProbe.reset(stmt, [](sqlite3_stmt *s) { sqlite3_finalize(s); });
    }
    sqlite3_stmt *stmt = m_versionProbe.get();
    const int rc = sqlite3_step(stmt);
    // The value has to be taken before the reset, which ends the row.
    const int version = rc == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
    // The reset comes before the error check so that the probe never stays active and holds a read
    // open. The step's error remains on the connection after it, so engineError still reports it.
    sqlite3_reset(stmt);
    if (rc != SQLITE_ROW)
        return engineError(m_db);
    // Only an answer obtained under the write lock is marked as lasting, since no other connection
    // can change the schema then. In every other state the mark is 0 and the next call asks again.
    m_askedInTransaction = m_gate && sqlite3_txn_state(m_db, "main") == SQLITE_TXN_WRITE ? m_transactionsEnded + 1 : 0;
    return std::optional<qint64>(version);
}

void SchemaCatalogue::invalidate() const
{
    // This drops only this catalogue's share of the reading; other holders keep theirs. The next
    // snapshot() call reads again, and for SQLite that may find the same kept reading by its
    // schema text.
    m_snapshot.reset();
}

Result<const SchemaCatalogue::Snapshot *> SchemaCatalogue::snapshot() const
{
    // The stored reading is used without asking when the version was already asked in an open
    // reading scope, or when versionHolds() vouches for it. The returned pointer is good only
    // until m_snapshot is replaced or reset.
    if (m_snapshot && (m_versionAsked || versionHolds()))
        return static_cast<const Snapshot *>(m_snapshot.get());
    // The version is asked before the reading is made. Should the schema move in between, the
    // older number is stored with the newer reading, and the next question leads to another read
    // instead of a missed change.
    auto version = schemaVersion();
    if (!version.ok())
        return version.error();
    // A catalogue that has no version to offer returns an empty optional, and its first reading
    // then stays until invalidate(). With a version, a stored 12 against an answered 13 causes a
    // new reading.
    if (!m_snapshot || (version.value() && m_snapshotVersion != *version.value())) {
        auto fresh = read();
        if (!fresh.ok())
            return fresh.error();
        // The old reading is replaced only after the new one succeeded, so a failed read leaves
        // the previous state whole.
        m_snapshot = std::move(fresh).value();
        m_snapshotVersion = version.value().value_or(-1);
    }
    // The answer is remembered only while a reading scope is open; outside one the flag stays
    // false.
    m_versionAsked = m_readingScopes > 0;
    return static_cast<const Snapshot *>(m_snapshot.get());
}

namespace {

// The schema as its text tells it: every row of the main and the temporary sqlite_master (the
// pragmas look a name up in the temporary schema first), each value with its length before it.
// Two connections whose schemas read the same get the same catalogue from SQLite's pragmas.
Result<QByteArray> schemaText(sqlite3 *db)
{
    const QString sql = QStringLiteral("SELECT type, name, tbl_name, sql FROM main.sqlite_master UNION ALL "
                                       "SELECT type, name, tbl_name, sql FROM temp.sqlite_master");
    auto stmt = PreparedStatement::prepare(db, sql);
    if (!stmt.ok())
        return stmt.error();
    sqlite3_stmt *h = stmt.value().handle();
    QByteArray out;
    int rc;
    while ((rc = sqlite3_step(h)) == SQLITE_ROW) {
        for (int column = 0; column < 4; ++column) {
            const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(h, column));
            // The lengths keep neighbouring values apart: "ab","c" and "a","bc" would both join to
            // "abc", but are written with 2,1 and 1,2. A length of -1 tells a NULL, such as the
            // sql of an automatic index, from an empty text with length 0.
            const int size = data ? sqlite3_column_bytes(h, column) : -1;
            out.append(reinterpret_cast<const char *>(&size), sizeof size);
            if (data)
                out.append(data, size);
        }
    }
    // Any end other than SQLITE_DONE means the text is incomplete, and an incomplete text must not
    // serve as a key.
    if (rc != SQLITE_DONE)
        return stepError(db, sql);
    return out;
}

// The last readings of the process's SQLite catalogues by the schema text they were read from: every
// connection a data server opens (one a log-in) would otherwise read the same catalogue again.
class KeptReadings
{
public:
    using Snapshot = std::shared_ptr<void>;
    // The readings are stored without their type, so T must be the very type that was passed to
    // keep(); the cast does not check it.
    template<class T>
    std::shared_ptr<T> find(const QByteArray &schema)
    {
        const std::lock_guard lock(m_mutex);
        for (qsizetype i = 0; i < m_kept.size(); ++i) {
            if (m_kept.at(i).first == schema) {
                // The entry is copied before removeAt, which would leave a reference dangling.
                // Moving it to the front makes the end of the list the entry unused for longest,
                // and the function returns at once, so the shifted indexes do no harm.
                auto found = m_kept.at(i);
                m_kept.removeAt(i);
                m_kept.prepend(found);
                return std::static_pointer_cast<T>(found.second);
            }
        }
        return nullptr;
    }
    void keep(const QByteArray &schema, Snapshot reading)
    {
        const std::lock_guard lock(m_mutex);
        // An equal text is not looked for. Two connections that miss at the same moment may both
        // store their reading; find() then returns the one nearer the front.
        m_kept.prepend({schema, std::move(reading)});
        // A fifth entry pushes out the last one. Catalogues that still use that reading hold it
        // through their own shared pointer.
        while (m_kept.size() > kKept)
            m_kept.removeLast();
    }

private:
    static constexpr qsizetype kKept = 4; // a few databases at once (a test's, a template's)
    std::mutex m_mutex;
    QList<std::pair<QByteArray, Snapshot>> m_kept;
};

KeptReadings &keptReadings()
{
    // Built on first use, and C++ makes that safe when several threads arrive together.
    static KeptReadings kept;
    return kept;
}

} // namespace

// SQLite numbers the databases of a connection with main as 0 and temp as 1, so a name at index 2
// exists only when something is attached. The schema text does not cover attached databases, and
// under an authorizer the rows could be filtered by a policy; neither reading may reach other
// connections.
Result<std::shared_ptr<SchemaCatalogue::Snapshot>> SqliteCatalogue::read() const
{
    // A reading made while an authorizer judges the connection, or over attached databases, stays
    // the connection's own.
    if ((m_gate && m_gate->judging()) || sqlite3_db_name(m_db, 2))
        return readAfresh();
    auto schema = schemaText(m_db);
    if (!schema.ok())
        return schema.error();
    if (auto kept = keptReadings().find<Snapshot>(schema.value()))
        return kept;
    auto fresh = readAfresh();
    // Only a successful reading is shared. From here on other connections may read it without a
    // lock, so a snapshot must not be changed once it is kept.
    if (fresh.ok())
        keptReadings().keep(schema.value(), fresh.value());
    return fresh;
}

// The order of the three sweeps matters: the foreign keys are completed from the table index and
// the columns, so both must be filled before. Any failure returns at once and the half-filled
// snapshot is dropped.
Result<std::shared_ptr<SchemaCatalogue::Snapshot>> SqliteCatalogue::readAfresh() const
{
    auto fresh = std::make_shared<Snapshot>();
    {
        // In LIKE an underscore matches any character. Escaped, it excludes only names that begin
        // with "sqlite_", so a table called "sqlites" is still listed.
        const QString sql = QStringLiteral(
            "SELECT name, type FROM main.sqlite_master WHERE type IN ('table','view') "
            "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name COLLATE NOCASE");
        auto stmt = PreparedStatement::prepare(m_db, sql);
        if (!stmt.ok())
            return stmt.error();
        int rc;
        while ((rc = sqlite3_step(stmt.value().handle())) == SQLITE_ROW) {
            TableInfo info{text(stmt.value().handle(), 0),
                           text(stmt.value().handle(), 1) == QLatin1String("view") ? ObjectKind::View : ObjectKind::Table};
            // The size before the append is the position the entry is about to take.
            fresh->tableIndex.insert(info.name.toUpper(), int(fresh->tables.size()));
            fresh->tables.append(info);
        }
        if (rc != SQLITE_DONE)
            return stepError(m_db, sql);
    }
    // The columns and the keys of every object in one statement each, the object's name the
    // pragma's argument: preparing one statement per table cost more than reading them.
    {
        const QString sql = QStringLiteral(
            "SELECT o.name, c.cid, c.name, c.type, c.\"notnull\", c.pk, c.dflt_value "
            "FROM main.sqlite_master o, pragma_table_info(o.name) c "
            "WHERE o.type IN ('table','view') AND o.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
            "ORDER BY o.rowid, c.cid");
        auto stmt = PreparedStatement::prepare(m_db, sql);
        if (!stmt.ok())
            return stmt.error();
        sqlite3_stmt *h = stmt.value().handle();
        QString owner;
        QList<ColumnInfo> *columns = nullptr;
        int rc;
        while ((rc = sqlite3_step(h)) == SQLITE_ROW) {
            const QString table = text(h, 0);
            // The rows of one object arrive together, so the hash is looked up only when the name
            // changes. The pointer is fetched anew after each such lookup, because inserting a key
            // may move the hash's values.
            if (!columns || table != owner) {
                owner = table;
                columns = &fresh->columns[table.toUpper()];
            }
            ColumnInfo column;
            // SQLite counts columns from 0 and the catalogue from 1, as colid does in syscolumns.
            column.ordinal = sqlite3_column_int(h, 1) + 1;
            column.name = text(h, 2);
            column.declaredType = text(h, 3);
            column.keyPosition = sqlite3_column_int(h, 5);
            // A primary key column counts as not nullable even where SQLite reports no NOT NULL
            // for it, the same rule as isnullable in syscolumns. The key position must therefore
            // be set first.
            column.nullable = sqlite3_column_int(h, 4) == 0 && column.keyPosition == 0;
            column.defaultText = text(h, 6);
            columns->append(column);
        }
        if (rc != SQLITE_DONE)
            return stepError(m_db, sql);
        // An object the pragma gave no row for is still listed, without columns.
        for (const TableInfo &table : std::as_const(fresh->tables))
            if (!fresh->columns.contains(table.name.toUpper()))
                fresh->columns.insert(table.name.toUpper(), {});
    }
    {
        const QString sql = QStringLiteral(
            "SELECT o.name, k.id, k.seq, k.\"table\", k.\"from\", k.\"to\", k.on_delete "
            "FROM main.sqlite_master o, pragma_foreign_key_list(o.name) k "
            "WHERE o.type = 'table' AND o.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
            "ORDER BY o.rowid, k.id, k.seq");
        auto stmt = PreparedStatement::prepare(m_db, sql);
        if (!stmt.ok())
            return stmt.error();
        sqlite3_stmt *h = stmt.value().handle();
        QString owner;
        QList<ForeignKeyInfo> *keys = nullptr;
        int rc;
        while ((rc = sqlite3_step(h)) == SQLITE_ROW) {
            const QString table = text(h, 0);
            if (!keys || table != owner) {
                owner = table;
                keys = &fresh->foreignKeys[table.toUpper()];
            }
            ForeignKeyInfo key;
            key.constraintId = sqlite3_column_int(h, 1) + 1;
            // seq counts the columns of one key from 0, while keyPosition counts from 1 and is 0
            // outside the primary key.
            const int seq = sqlite3_column_int(h, 2);
            key.table = table;
            key.column = text(h, 4);
            key.referencedTable = text(h, 3);
            key.referencedColumn = text(h, 5);
            key.cascadesDelete = text(h, 6).compare(QLatin1String("CASCADE"), Qt::CaseInsensitive) == 0;
            // A key that names no column refers to the referenced table's primary key, column by column.
            if (key.referencedColumn.isEmpty()) {
                // In a two-column key the second row has seq 1 and so takes the column whose
                // keyPosition is 2.
                for (const ColumnInfo &column : fresh->columns.value(key.referencedTable.toUpper())) {
                    if (column.keyPosition == seq + 1)
                        key.referencedColumn = column.name;
                }
            }
            // Use the declared spelling of both sides so that callers can compare names as listed.
            const int referenced = fresh->tableIndex.value(key.referencedTable.toUpper(), -1);
            // A key may refer to a table that does not exist; its name then stays as the key
            // spells it.
            if (referenced >= 0)
                key.referencedTable = fresh->tables.at(referenced).name;
            for (const ColumnInfo &column : fresh->columns.value(key.referencedTable.toUpper())) {
                if (column.name.compare(key.referencedColumn, Qt::CaseInsensitive) == 0)
                    key.referencedColumn = column.name;
            }
            keys->append(key);
        }
        if (rc != SQLITE_DONE)
            return stepError(m_db, sql);
        // Each table gets an entry even when it has no keys. Views get none, and foreignKeys()
        // answers an empty list for them.
        for (const TableInfo &table : std::as_const(fresh->tables)) {
            if (table.kind == ObjectKind::Table && !fresh->foreignKeys.contains(table.name.toUpper()))
                fresh->foreignKeys.insert(table.name.toUpper(), {});
        }
    }
    return fresh;
}

Result<QList<TableInfo>> SchemaCatalogue::tables() const
{
    auto snap = snapshot();
    if (!snap.ok())
        return snap.error();
    // The list is returned by value, so the caller's copy outlives a later change of snapshot.
    return snap.value()->tables;
}

Result<std::optional<TableInfo>> SchemaCatalogue::findTable(const QString &name) const
{
    auto snap = snapshot();
    if (!snap.ok())
        return snap.error();
    // An unknown name is an ordinary answer here, an empty optional, and not an error as in
    // columns().
    const int index = snap.value()->tableIndex.value(upperName(name), -1);
    if (index < 0)
        return std::optional<TableInfo>();
    return std::optional<TableInfo>(snap.value()->tables.at(index));
}

Result<QList<ColumnInfo>> SchemaCatalogue::columns(const QString &table) const
{
    auto snap = snapshot();
    if (!snap.ok())
        return snap.error();
    // The sweep enters listed objects even without columns, so a missing entry means that the name
    // is unknown and not that the object is empty.
    const auto it = snap.value()->columns.constFind(upperName(table));
    if (it == snap.value()->columns.constEnd())
        return layerError(err::NotFound, QStringLiteral("There is no table or view named %1.").arg(table));
    return *it;
}

Result<std::optional<ColumnInfo>> SchemaCatalogue::findColumn(const QString &table, const QString &column) const
{
    auto all = columns(table);
    if (!all.ok()) {
        // Only the unknown table is turned into "no such column"; failures of the engine are
        // passed on.
        if (all.error().number == err::NotFound)
            return std::optional<ColumnInfo>();
        return all.error();
    }
    for (const ColumnInfo &info : std::as_const(all.value())) {
        if (info.name.compare(column, Qt::CaseInsensitive) == 0)
            return std::optional<ColumnInfo>(info);
    }
    return std::optional<ColumnInfo>();
}

Result<QList<ForeignKeyInfo>> SchemaCatalogue::foreignKeys(const QString &table) const
{
    auto snap = snapshot();
    if (!snap.ok())
        return snap.error();
    // The index is asked first because value() below returns an empty list both for a table
    // without keys and for a name that does not exist.
    if (!snap.value()->tableIndex.contains(table.toUpper()))
        return layerError(err::NotFound, QStringLiteral("There is no table or view named %1.").arg(table));
    return snap.value()->foreignKeys.value(table.toUpper());
}

Result<QList<ReferencingColumn>> SchemaCatalogue::referencingColumns(const QString &table, const QString &keyColumn,
                                                                     const QStringList &excludedTables) const
{
    auto snap = snapshot();
    if (!snap.ok())
        return snap.error();
    QList<ReferencingColumn> found;
    QSet<QString> seen;
    QSet<QString> excluded;
    // Excluded names are trimmed and upper-cased, so " tblUser " excludes TBLUSER.
    for (const QString &name : excludedTables)
        excluded.insert(name.trimmed().toUpper());
    for (const TableInfo &info : snap.value()->tables) {
        if (excluded.contains(info.name.toUpper()))
            continue;
        for (const ForeignKeyInfo &key : snap.value()->foreignKeys.value(info.name.toUpper())) {
            if (key.referencedTable.compare(table, Qt::CaseInsensitive) != 0
                || key.referencedColumn.compare(keyColumn, Qt::CaseInsensitive) != 0)
                continue;
            // A column that refers to the same key through two constraints is reported once, with
            // the cascade setting of the constraint met first.
            const QString id = key.table.toUpper() + QLatin1Char('.') + key.column.toUpper();
            if (seen.contains(id))
                continue;
            seen.insert(id);
            // The column counts as nullable unless its entry is found and says otherwise.
            bool nullable = true;
            for (const ColumnInfo &column : snap.value()->columns.value(key.table.toUpper())) {
                if (column.name.compare(key.column, Qt::CaseInsensitive) == 0)
                    nullable = column.nullable;
            }
            found.append(ReferencingColumn{key.table, key.column, nullable, key.cascadesDelete});
        }
    }
    // Sorting by table and then column, without regard to case, makes the result independent of
    // the order in which the constraints were declared.
    std::sort(found.begin(), found.end(), [](const ReferencingColumn &a, const ReferencingColumn &b) {
        const int byTable = a.table.compare(b.table, Qt::CaseInsensitive);
        return byTable != 0 ? byTable < 0 : a.column.compare(b.column, Qt::CaseInsensitive) < 0;
    });
    return found;
}

Status SqliteCatalogue::installSystemViews()
{
    // The views live in the connection's temporary schema, so the database file is not changed and
    // AuthorizerGate does not count them as a schema change. Their text is part of schemaText(),
    // so connections with and without them do not share a reading. In sysforeignkeys a key that
    // names no target column joins through the primary key position: seq 1 meets pk 2.
    static const char *const script =
        "CREATE TEMP VIEW IF NOT EXISTS sysobjects AS "
        "  SELECT o.name COLLATE NOCASE AS name, o.rowid AS id, "
        "         CASE o.type WHEN 'table' THEN 'U' ELSE 'V' END AS xtype "
        "  FROM main.sqlite_master o "
        "  WHERE o.type IN ('table','view') AND o.name NOT LIKE 'sqlite\\_%' ESCAPE '\\';"
        "CREATE TEMP VIEW IF NOT EXISTS syscolumns AS "
        "  SELECT c.name COLLATE NOCASE AS name, o.rowid AS id, c.cid + 1 AS colid, "
        "         CASE WHEN c.\"notnull\" = 0 AND c.pk = 0 THEN 1 ELSE 0 END AS isnullable, "
        "         c.type AS typename "
        "  FROM main.sqlite_master o, pragma_table_info(o.name) c "
        "  WHERE o.type IN ('table','view') AND o.name NOT LIKE 'sqlite\\_%' ESCAPE '\\';"
        "CREATE TEMP VIEW IF NOT EXISTS sysforeignkeys AS "
        "  SELECT f.id + 1 AS constid, o.rowid AS fkeyid, fc.cid + 1 AS fkey, "
        "         r.rowid AS rkeyid, rc.cid + 1 AS rkey, f.seq + 1 AS keyno "
        "  FROM main.sqlite_master o, pragma_foreign_key_list(o.name) f "
        "       JOIN main.sqlite_master r ON r.type = 'table' AND r.name = f.\"table\" COLLATE NOCASE "
        "       JOIN pragma_table_info(o.name) fc ON fc.name = f.\"from\" COLLATE NOCASE "
        "       JOIN pragma_table_info(r.name) rc "
        "            ON (f.\"to\" IS NULL AND rc.pk = f.seq + 1) OR rc.name = f.\"to\" COLLATE NOCASE "
        "  WHERE o.type = 'table';";
    char *message = nullptr;
    if (sqlite3_exec(m_db, script, nullptr, nullptr, &message) != SQLITE_OK) {
        // The message is copied into the error before it is freed. Views created before the
        // failing statement remain, and IF NOT EXISTS lets a repeated call pass over them.
        ErrorInfo error = engineError(sqlite3_extended_errcode(m_db), QString::fromUtf8(message ? message : "unknown error"));
        sqlite3_free(message);
        return error;
    }
    // The function is registered for this connection alone. It is not flagged as deterministic,
    // because its answer follows the schema; the rowid it returns is the id column of sysobjects.
    const int rc = sqlite3_create_function_v2(m_db, "OBJECT_ID", 1, SQLITE_UTF8, nullptr, &objectIdFunction,
                                              nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return engineError(rc, QString::fromUtf8(sqlite3_errmsg(m_db)));
    return {};
}

} // namespace qv::db
