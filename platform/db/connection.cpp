// Opening settings: WAL so that readers never block the writer, foreign keys on (SQLite leaves them off
// per connection), extended result codes so that errors name the kind of constraint, the defensive
// flag so that no statement can corrupt the schema, and no loadable extensions.
// Paths are made absolute before opening: this SQLite treats names beginning with "file:" as URIs,
// and a database name should never be able to change how the file is opened.
#include "connection.h"

#include "columnvalues.h"
#include "preparedstatement.h"
#include "readauthorizer.h"
#include "schemacatalogue.h"
#include "statementcache.h"
#include "value/datevalue.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <climits>
#include <limits>
#include <type_traits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "sqlcatalogue.h"

#include "sql/sqlitefunctions.h"
#include "sql/sqliterenderer.h"
#include "sql/statementclock.h"

#include <sqlite3.h>

namespace qv::db {

namespace {

constexpr int ProgressInterval = 10000; // virtual-machine steps between two looks at the clock
// A cell on the wire besides its text takes at most a kind byte and an 8-byte word (a column in its
// own layout often less); the answer limit counts the most, so nothing past the limit gets through.
constexpr qint64 kCellWireBytes = 9;

// A new database is the owner's alone whatever the umask (it holds password hashes); SQLite gives
// its journal, WAL and shared-memory files the database file's mode. An existing file is left as is.
void createPrivateFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    (void)::fchmod(fd, 0600);
    ::close(fd);
}

// A statement the authorizer stopped fails with the authorizer's reason, not the engine's words.
ErrorInfo withRefusal(const ReadAuthorizer &authorizer, ErrorInfo error)
{
    if (!authorizer.refusal().isEmpty())
        error.description = authorizer.refusal();
    return error;
}

// A name of the catalogue as SQLite reads it whatever it holds.
QString quotedName(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool isMemoryPath(const QString &path)
{
    return path == QLatin1String(":memory:");
}

// A whole number cell in the range of T, as the read's own loop appends it; false for any other.
template<class T>
bool wholeOf(const StoredCell &cell, T &out)
{
    if (cell.storage != SQLITE_INTEGER)
        return false;
    const qint64 value = sqlite3_value_int64(cell.value);
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
        return false;
    out = T(value);
    return true;
}


} // namespace

struct ResultDescription {
    struct Column {
        QString name;
        DeclaredType declared;
        bool nullable = true;
    };
    QList<Column> columns;
    int preparation = 0; // SQLite's count of the statement's preparations again when it was described
    // The size of the statement's last answer, its rows and each column's text bytes: the next read
    // of a list is most often as long, so its columns start at that size instead of growing to it by
    // doubling (a copy of the column at each step once a freed block is taken up). Only the thread
    // that holds the statement reads and writes them.
    mutable int lastRows = 0;
    mutable std::vector<qsizetype> lastTextBytes;
};

Result<std::unique_ptr<Connection>> Connection::open(const Options &options)
{
    if (options.path.isEmpty())
        return layerError(err::BadArgument, QStringLiteral("No database file was named."));
    const bool memory = isMemoryPath(options.path);
    const QString path = memory ? options.path : QFileInfo(options.path).absoluteFilePath();
    if (!memory && !options.create && !QFileInfo::exists(path))
        return layerError(err::NotFound, QStringLiteral("The database file %1 does not exist.").arg(path));

    // A connection is used by one thread at a time, so SQLite need not lock it on every call (a read
    // calls it several times per cell).
    int flags = (options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    if (options.create && !options.readOnly) {
        flags |= SQLITE_OPEN_CREATE;
        if (!memory && options.privateFile)
            createPrivateFile(path);
    }
    sqlite3 *db = nullptr;
    const QByteArray utf8 = path.toUtf8();
    const int rc = sqlite3_open_v2(utf8.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        ErrorInfo error = db ? engineError(db) : engineError(rc, QString::fromUtf8(sqlite3_errstr(rc)));
        error.description = QStringLiteral("Cannot open the database %1: %2").arg(path, error.description);
        sqlite3_close_v2(db);
        return error;
    }

    std::unique_ptr<Connection> connection(new Connection());
    connection->m_db = db;
    connection->m_path = path;
    // Before any statement is prepared: setting it expires the statements the connection holds.
    connection->m_authorizer = std::make_unique<AuthorizerGate>(db);
    connection->m_cache = std::make_unique<StatementCache>(db, options.statementCacheSize);
    connection->m_catalogue = std::make_unique<SqliteCatalogue>(db, connection->m_authorizer.get());
    connection->m_dialectCatalogue = std::make_unique<SqlCatalogue>(*connection->m_catalogue);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    // A double-quoted word is a name, never a string: an unknown name must fail, not turn into text.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_progress_handler(db, ProgressInterval, &Connection::progressHandler, connection.get());
    connection->setBusyTimeout(options.busyTimeoutMs);

    QString setup = QStringLiteral("PRAGMA foreign_keys = ON;");
    // WAL needs a file that this process may write; a read-only or in-memory database keeps its mode.
    if (!memory && !options.readOnly && options.writeAheadLog)
        setup += QStringLiteral("PRAGMA journal_mode = WAL;");
    if (Status s = connection->executeScript(setup); !s.ok())
        return s.error();
    // The dialect's functions (GETDATE, DATEADD, NEWID, LIKE with classes ...) that translated
    // statements call.
    if (auto registered = sql::registerFunctions(db); !registered.ok())
        return layerError(err::BadArgument, registered.error().text());
    if (options.systemViews) {
        if (Status s = connection->m_catalogue->installSystemViews(); !s.ok())
            return s.error();
    }
    return connection;
}

Connection::~Connection()
{
    if (!m_db)
        return;
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_cache.reset();
    m_dialectCatalogue.reset();
    m_catalogue.reset();
    m_authorizer.reset();
    sqlite3_close_v2(m_db);
}

void Connection::setBusyTimeout(int milliseconds)
{
    m_busyTimeoutMs = milliseconds < 0 ? 0 : milliseconds;
    sqlite3_busy_timeout(m_db, m_busyTimeoutMs);
}

Status Connection::setLockTimeout(int milliseconds)
{
    setBusyTimeout(milliseconds < 0 ? INT_MAX : milliseconds);
    return {};
}

Status Connection::setCommandTimeout(int seconds)
{
    m_commandTimeoutSeconds = seconds < 0 ? 0 : seconds;
    return {};
}

const sql::Renderer &Connection::renderer() const
{
    static const sql::SqliteRenderer writer;
    return writer;
}

const sql::Catalogue &Connection::dialectCatalogue()
{
    return *m_dialectCatalogue;
}

void Connection::startCommandClock()
{
    m_timedOut = false;
    m_commandStartNs = sql::StatementClock::now();
    sql::StatementClock::start(m_commandStartNs, m_commandTimeoutSeconds);
}

bool Connection::commandTimePassed() const
{
    return m_commandTimeoutSeconds > 0 && m_commandStartNs >= 0
           && sql::StatementClock::now() - m_commandStartNs >= qint64(m_commandTimeoutSeconds) * 1'000'000'000;
}

int Connection::progressHandler(void *self)
{
    auto *connection = static_cast<Connection *>(self);
    if (!connection->commandTimePassed())
        return 0;
    connection->m_timedOut = true;
    return 1;
}

Status Connection::checkUsable() const
{
    if (!m_db)
        return layerError(err::NotOpen, QStringLiteral("The database connection is not open."));
    // A transaction that SQLite no longer holds (ended by a failure or by a stray COMMIT) is aborted.
    if (m_transactionCount > 0 && !m_transactionAborted && sqlite3_get_autocommit(m_db)) {
        m_transactionAborted = true;
        ++m_transactionGeneration;
    }
    if (m_transactionAborted)
        return layerError(err::TransactionAborted,
                          QStringLiteral("The database rolled the transaction back; roll it back before going on."));
    return {};
}

ErrorInfo Connection::stepFailure(int rc)
{
    // A dialect function that found the time-out passed stops the statement the same way.
    if (commandTimePassed())
        m_timedOut = true;
    ErrorInfo error = m_timedOut
        ? layerError(err::EngineBase + SQLITE_INTERRUPT,
                     QStringLiteral("The statement did not finish within the command time-out of %1 seconds.")
                         .arg(m_commandTimeoutSeconds))
        : engineError(rc == SQLITE_ERROR ? sqlite3_extended_errcode(m_db) : rc, QString::fromUtf8(sqlite3_errmsg(m_db)));
    // SQLite ends a transaction by itself after some failures; everything that follows must not run
    // as if the transaction were still open.
    if (m_transactionCount > 0 && sqlite3_get_autocommit(m_db)) {
        m_transactionAborted = true;
        ++m_transactionGeneration;
    }
    return error;
}

// Values of a few KiB in all may stay bound while a statement waits in the cache: every use binds
// each of its parameters again. Larger ones are let go when it comes back.
constexpr qsizetype KeptBoundChars = 4096;

Status Connection::bindAll(PreparedStatement &statement, const QList<Variant> &parameters)
{
    const int expected = sqlite3_bind_parameter_count(statement.handle());
    if (expected != parameters.size())
        return layerError(err::BadArgument, QStringLiteral("The statement takes %1 parameters but %2 were given.")
                                                .arg(expected)
                                                .arg(parameters.size()));
    qsizetype chars = 0;
    for (int i = 0; i < parameters.size(); ++i) {
        const Variant &value = parameters.at(i);
        if (value.type() == VarType::String)
            chars += value.stringRef().size();
        else if (value.type() == VarType::Binary)
            chars += KeptBoundChars + 1;
        if (Status s = bindValue(statement.handle(), i + 1, value); !s.ok())
            return s;
    }
    statement.keepBindings(chars <= KeptBoundChars);
    return {};
}

Status Connection::bindViews(PreparedStatement &statement, std::span<const ViewParameter> parameters)
{
    const int expected = sqlite3_bind_parameter_count(statement.handle());
    if (expected != qsizetype(parameters.size()))
        return layerError(err::BadArgument, QStringLiteral("The statement takes %1 parameters but %2 were given.")
                                                .arg(expected)
                                                .arg(parameters.size()));
    // The texts of ASCII are bound from one block without a copy each (SQLite's own copy of a bound
    // text costs an allocation): the block stays as it is while the statement is leased, and its
    // bindings are cleared when it goes back to the cache, before the next bind reuses the block.
    qsizetype room = 1;
    for (const ViewParameter &parameter : parameters)
        room += parameter.text.size();
    if (m_bindScratch.size() < room)
        m_bindScratch.resize(std::max<qsizetype>(room, 1024));
    char *block = m_bindScratch.data();
    qsizetype used = 0;
    for (size_t i = 0; i < parameters.size(); ++i) {
        const ViewParameter &parameter = parameters[i];
        if (parameter.kind == ViewParameter::Kind::Integer) {
            if (sqlite3_bind_int64(statement.handle(), int(i) + 1, parameter.integer) != SQLITE_OK)
                return engineError(m_db);
            continue;
        }
        if (Status s = bindTextView(statement.handle(), int(i) + 1, parameter.text, parameter.doubled, block + used, used);
            !s.ok())
            return s;
    }
    statement.keepBindings(false);
    return {};
}

template <class Bind>
Result<qint64> Connection::executeBound(const QString &sql, const Bind &bind)
{
    if (Status s = checkUsable(); !s.ok())
        return s.error();
    auto statement = m_cache->acquire(sql);
    if (!statement.ok())
        return statement.error();
    PreparedStatement prepared = std::move(statement).value();
    if (Status s = bind(prepared); !s.ok())
        return s.error();
    startCommandClock();
    int rc;
    while ((rc = sqlite3_step(prepared.handle())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        return stepFailure(rc);
    // SQLite keeps the count of the last writing statement; a read changed nothing.
    return prepared.isReadOnly() ? qint64(0) : qint64(sqlite3_changes64(m_db));
}

Result<qint64> Connection::execute(const QString &sql, const QList<Variant> &parameters)
{
    return executeBound(sql, [&](PreparedStatement &prepared) { return bindAll(prepared, parameters); });
}

Result<qint64> Connection::executeViews(const QString &sql, std::span<const ViewParameter> parameters)
{
    return executeBound(sql, [&](PreparedStatement &prepared) { return bindViews(prepared, parameters); });
}

Status Connection::executeScript(const QString &sql)
{
    if (Status s = checkUsable(); !s.ok())
        return s;
    startCommandClock();
    char *message = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_exec(m_db, utf8.constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        ErrorInfo error = stepFailure(sqlite3_extended_errcode(m_db));
        if (message && !m_timedOut)
            error.description = QString::fromUtf8(message);
        sqlite3_free(message);
        return error;
    }
    return {};
}

Result<Recordset> Connection::query(const QString &sql, const QList<Variant> &parameters)
{
    if (Status s = checkUsable(); !s.ok())
        return s.error();
    auto statement = m_cache->acquire(sql);
    if (!statement.ok())
        return statement.error();
    PreparedStatement prepared = std::move(statement).value();
    if (Status s = bindAll(prepared, parameters); !s.ok())
        return s.error();
    return readAll(prepared);
}

Result<Variant> Connection::queryValue(const QString &sql, const QList<Variant> &parameters)
{
    auto rows = query(sql, parameters);
    if (!rows.ok())
        return rows.error();
    const Recordset &recordset = rows.value();
    if (recordset.recordCount() == 0 || recordset.fieldCount() == 0)
        return Variant::null();
    return recordset.value(0, 0);
}

Result<PreparedStatement> Connection::acquireClient(const QString &sql, const ReadPolicy &policy,
                                                    const WriteTarget *target)
{
    // What the authorizer decided is part of the prepared statement, so it is only used again for
    // the same decisions: an equal policy and the same target. SQLite prepares it again by itself
    // when the schema changes, while it steps, which the caller does under the same authorizer.
    constexpr size_t MaxPolicies = 8;
    size_t tag = 0;
    while (tag < m_clientPolicies.size() && !(m_clientPolicies[tag] == policy))
        ++tag;
    if (tag == m_clientPolicies.size()) {
        if (tag >= MaxPolicies)
            return PreparedStatement::prepare(m_db, sql);
        m_clientPolicies.push_back(policy);
    }
    const int action = target ? int(target->action) : -1;
    const QString &named = target ? target->table : QString();
    if (!m_lastClientTag || m_lastClientTag->policy != tag || m_lastClientTag->action != action
        || m_lastClientTag->table != named) {
        // Made by hand at its size.
        const QString table = named.toUpper();
        QString key;
        key.reserve(12 + table.size() + 8);
        key += QLatin1String("client ");
        key += QString::number(tag);
        key += u' ';
        if (target) {
            key += QString::number(action);
            key += u' ';
            key += table;
        }
        m_lastClientTag = ClientTag{tag, action, named, std::move(key)};
    }
    return m_cache->acquire(m_lastClientTag->tag, sql);
}

Result<Recordset> Connection::queryReadOnly(const QString &sql, const ReadPolicy &policy,
                                            const QList<Variant> &parameters, RowParts *parts)
{
    if (Status s = checkUsable(); !s.ok())
        return s.error();
    ReadAuthorizer authorizer(*m_authorizer, policy);
    auto statement = acquireClient(sql, policy, nullptr);
    if (!statement.ok())
        return withRefusal(authorizer, statement.error());
    PreparedStatement prepared = std::move(statement).value();
    if (!prepared.isReadOnly())
        return layerError(err::ReadOnly, QStringLiteral("Only reading is allowed here."));
    if (Status s = bindAll(prepared, parameters); !s.ok())
        return s.error();
    auto rows = readAll(prepared, parts);
    if (!rows.ok())
        return withRefusal(authorizer, rows.error());
    return rows;
}

template <class Bind>
Result<qint64> Connection::executeClientBound(const QString &sql, const ReadPolicy &policy, const WriteTarget &target,
                                              const Bind &bind)
{
    if (Status s = checkUsable(); !s.ok())
        return s.error();
    ReadAuthorizer authorizer(*m_authorizer, policy, target);
    auto statement = acquireClient(sql, policy, &target);
    if (!statement.ok())
        return withRefusal(authorizer, statement.error());
    PreparedStatement prepared = std::move(statement).value();
    if (Status s = bind(prepared); !s.ok())
        return s.error();
    startCommandClock();
    int rc;
    while ((rc = sqlite3_step(prepared.handle())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        return withRefusal(authorizer, stepFailure(rc));
    return qint64(sqlite3_changes64(m_db));
}

Result<qint64> Connection::executeClient(const QString &sql, const ReadPolicy &policy, const WriteTarget &target,
                                         const QList<Variant> &parameters)
{
    return executeClientBound(sql, policy, target,
                              [&](PreparedStatement &prepared) { return bindAll(prepared, parameters); });
}

Result<qint64> Connection::executeClientViews(const QString &sql, const ReadPolicy &policy, const WriteTarget &target,
                                              std::span<const ViewParameter> parameters)
{
    return executeClientBound(sql, policy, target,
                              [&](PreparedStatement &prepared) { return bindViews(prepared, parameters); });
}

Result<Recordset> Connection::insertClient(const QString &sql, const ReadPolicy &policy, const WriteTarget &target,
                                           const QStringList &returning, const QList<Variant> &parameters)
{
    if (target.action != WriteTarget::Action::Insert || returning.isEmpty())
        return layerError(err::BadArgument, QStringLiteral("Only an insert answers the columns of its rows."));
    if (Status s = checkUsable(); !s.ok())
        return s.error();
    // The rows are told by SQLite's own reports of each row it writes, and their columns read back by
    // rowid afterwards: a RETURNING clause would build and drop a temporary table for every insert.
    // Rows a trigger writes to the same table are reported too, so they are told apart by count.
    struct Written {
        QByteArray table;
        std::vector<sqlite3_int64> rowids;
        static void report(void *self, int op, const char *, const char *table, sqlite3_int64 rowid)
        {
            auto *written = static_cast<Written *>(self);
            if ((op == SQLITE_INSERT || op == SQLITE_UPDATE) && qstricmp(table, written->table.constData()) == 0
                && std::find(written->rowids.begin(), written->rowids.end(), rowid) == written->rowids.end())
                written->rowids.push_back(rowid);
        }
    } written{target.table.trimmed().toUtf8(), {}};
    {
        ReadAuthorizer authorizer(*m_authorizer, policy, target);
        auto statement = acquireClient(sql, policy, &target);
        if (!statement.ok())
            return withRefusal(authorizer, statement.error());
        PreparedStatement prepared = std::move(statement).value();
        if (Status s = bindAll(prepared, parameters); !s.ok())
            return s.error();
        startCommandClock();
        sqlite3_update_hook(m_db, &Written::report, &written);
        int rc;
        while ((rc = sqlite3_step(prepared.handle())) == SQLITE_ROW) {
        }
        sqlite3_update_hook(m_db, nullptr, nullptr);
        if (rc != SQLITE_DONE)
            return withRefusal(authorizer, stepFailure(rc));
    }
    const qint64 direct = sqlite3_changes64(m_db);
    std::vector<sqlite3_int64> rows;
    if (direct == qint64(written.rowids.size())) {
        rows = std::move(written.rowids);
    } else if (direct == 1) {
        // The statement's own row is the last one inserted once its triggers are over.
        rows.push_back(sqlite3_last_insert_rowid(m_db));
        if (std::find(written.rowids.begin(), written.rowids.end(), rows.front()) == written.rowids.end())
            rows.clear();
    }
    if (qint64(rows.size()) != direct)
        return layerError(err::BadArgument, QStringLiteral("The rows an insert wrote to %1 cannot be told from those its "
                                                           "triggers wrote there.")
                                                .arg(target.table));

    QStringList names;
    for (const QString &column : returning)
        names << quotedName(column);
    QString read = QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                   + quotedName(target.table.trimmed()) + QStringLiteral(" WHERE rowid ");
    QList<Variant> rowids;
    if (rows.size() == 1) {
        // A rowid takes 64 bits; the text of the number is exact where a bound long would not be.
        read += QStringLiteral("= CAST( ?1 AS INTEGER )");
        rowids << Variant::fromString(QString::number(rows.front()));
    } else {
        QString list;
        for (const sqlite3_int64 rowid : rows)
            list += (list.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(rowid);
        read += QStringLiteral("IN ( SELECT value FROM json_each(?1) )");
        rowids << Variant::fromString(u'[' + list + u']');
    }
    return query(read, rowids);
}

Result<Recordset> Connection::readAll(PreparedStatement &statement, RowParts *parts)
{
    sqlite3_stmt *stmt = statement.handle();
    // The first step comes before the columns are described: a statement kept from before a schema
    // change is prepared again by it, and is then described as it reads now.
    startCommandClock();
    int rc = sqlite3_step(stmt);
    const int columnCount = sqlite3_column_count(stmt);
    // Worked out once per preparation: a schema change that makes SQLite prepare the text again
    // is seen by its count of preparations.
    const int preparation = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (!statement.description() || statement.description()->preparation != preparation
        || statement.description()->columns.size() != columnCount) {
        auto described = std::make_shared<ResultDescription>();
        described->preparation = preparation;
        described->columns.resize(columnCount);
        for (int c = 0; c < columnCount; ++c) {
            ResultDescription::Column &column = described->columns[c];
            column.name = QString::fromUtf8(sqlite3_column_name(stmt, c));
            column.declared = declaredType(QString::fromUtf8(sqlite3_column_decltype(stmt, c)));
            const char *table = sqlite3_column_table_name(stmt, c);
            const char *origin = sqlite3_column_origin_name(stmt, c);
            if (table && origin) {
                int notNull = 0;
                int primaryKey = 0;
                if (sqlite3_table_column_metadata(m_db, sqlite3_column_database_name(stmt, c), table, origin, nullptr,
                                                  nullptr, &notNull, &primaryKey, nullptr) == SQLITE_OK)
                    column.nullable = !notNull && !primaryKey;
            }
        }
        statement.describe(std::move(described));
    }
    const QList<ResultDescription::Column> &columns = statement.description()->columns;

    // Cells go straight from the statement into typed columns. A column without a declared type
    // takes its type from its values, so it is held as stored first and converted at the end.
    std::vector<Column> cells(static_cast<size_t>(columnCount));
    const ResultDescription &description = *statement.description();
    if (description.lastRows > 0 && description.lastTextBytes.size() == cells.size()) {
        for (size_t c = 0; c < cells.size(); ++c)
            cells[c].reserve(description.lastRows, description.lastTextBytes[c]);
    }
    std::vector<ColumnFiller> fillers;
    fillers.reserve(cells.size());
    for (Column &column : cells)
        fillers.emplace_back(column);
    std::vector<VarType> types(static_cast<size_t>(columnCount));
    for (int c = 0; c < columnCount; ++c)
        types[size_t(c)] = columns.at(c).declared.type;
    // A column without a declared type takes its type from all its values at the end, so such a
    // read is never split.
    if (parts && std::find(types.cbegin(), types.cend(), VarType::Empty) != types.cend())
        parts = nullptr;
    const qint64 partBytes = parts ? std::max<qint64>(parts->partBytes(), 1) : 0;
    qint64 held = 0;
    // The first part gathers eight times as much: a read that ends before it goes whole, as it
    // would anyway, without parts to join on the other end.
    qint64 heldAtPart = 7 * partBytes;
    int rowCount = 0;   // of the whole read
    int partStart = 0;  // the read's row the columns' first row is
    // The columns' own text bytes so far, over the parts handed on.
    std::vector<qsizetype> textBytesHandedOn(parts ? cells.size() : 0, 0);
    // The fields as declared (a column without a declared type is given its type at the end).
    const auto fieldsOf = [&columns, columnCount] {
        QList<FieldInfo> fields;
        fields.reserve(columnCount);
        for (int c = 0; c < columnCount; ++c) {
            const ResultDescription::Column &column = columns.at(c);
            fields.append(FieldInfo{column.name, column.declared.type, column.declared.definedSize, column.nullable});
        }
        return fields;
    };
    // Hands the rows read since the last part on, and starts new columns of the same size.
    const auto handOn = [&]() -> Status {
        const int partRows = rowCount - partStart;
        std::vector<qsizetype> textBytes(cells.size());
        for (size_t c = 0; c < cells.size(); ++c) {
            textBytes[c] = qsizetype(ColumnWire::data(cells[c]).text.size());
            textBytesHandedOn[c] += textBytes[c];
        }
        {
            auto part = Recordset::fromColumns(fieldsOf(), std::move(cells), partRows);
            if (!part.ok())
                return part.error();
            if (Status taken = parts->take(part.value()); !taken.ok())
                return taken;
        }
        // The part is gone with its storage, which the next one takes up again.
        cells = std::vector<Column>(static_cast<size_t>(columnCount));
        for (size_t c = 0; c < cells.size(); ++c)
            cells[c].reserve(partRows, textBytes[c] + textBytes[c] / 8);
        fillers.clear();
        for (Column &column : cells)
            fillers.emplace_back(column);
        partStart = rowCount;
        heldAtPart = held;
        return {};
    };
    // A row's cells are appended a declared type at a time, each type's columns in one loop of its
    // own: the order the columns are taken in changes nothing (each has its own filler, and SQLite
    // has the whole row once it has stepped), and a branch on the column's type for every cell is
    // mispredicted often enough to cost more than the rest of the cell's work.
    std::array<std::vector<int>, 8> byType;
    enum Group { Texts, Longs, Integers, Flags, Doubles, Money, Dates, Others };
    for (int c = 0; c < columnCount; ++c) {
        switch (types[size_t(c)]) {
        case VarType::String: byType[Texts].push_back(c); break;
        case VarType::Long: byType[Longs].push_back(c); break;
        case VarType::Integer: byType[Integers].push_back(c); break;
        case VarType::Boolean: byType[Flags].push_back(c); break;
        case VarType::Double: byType[Doubles].push_back(c); break;
        case VarType::Currency: byType[Money].push_back(c); break;
        case VarType::Date: byType[Dates].push_back(c); break;
        default: byType[Others].push_back(c); break;
        }
    }
    int failedColumn = 0;
    // What the answer carries for a cell: its kind byte and word, and its text or bytes. Only texts
    // and bytes are measured: asking a number for its bytes would print it.
    const auto cellAt = [stmt, &held](int c) {
        StoredCell cell;
        cell.value = sqlite3_column_value(stmt, c);
        cell.storage = sqlite3_value_type(cell.value);
        if (cell.storage == SQLITE_TEXT || cell.storage == SQLITE_BLOB) {
            // The bytes are asked for after the text or blob itself, as SQLite advises, and once.
            cell.data = cell.storage == SQLITE_TEXT ? reinterpret_cast<const char *>(sqlite3_value_text(cell.value))
                                                    : static_cast<const char *>(sqlite3_value_blob(cell.value));
            cell.size = sqlite3_value_bytes(cell.value);
        }
        held += kCellWireBytes + cell.size;
        return cell;
    };
    // The commonest cells are appended here, as appendCell appends them, without its calls a cell: a
    // Null, a well-formed text in a text column, a whole number in a column of whole numbers of its
    // range or of flags, a double in a column of doubles, a number in a column of money, a date's text
    // of the two forms the database writes in a date column. The rest take appendCell.
    const auto appendGroup = [&]<Group G>(std::integral_constant<Group, G>) -> bool {
        for (const int c : byType[G]) {
            const StoredCell cell = cellAt(c);
            ColumnFiller &filler = fillers[size_t(c)];
            if (cell.storage == SQLITE_NULL) {
                filler.appendNull();
                continue;
            }
            bool appended = false;
            if constexpr (G == Texts) {
                appended = cell.storage == SQLITE_TEXT && isValidUtf8(cell.data, cell.size)
                           && filler.appendText(cell.data, cell.size);
            } else if constexpr (G == Longs) {
                qint32 value = 0;
                if ((appended = wholeOf(cell, value)))
                    filler.appendLong(value);
            } else if constexpr (G == Integers) {
                qint16 value = 0;
                if ((appended = wholeOf(cell, value)))
                    filler.appendInteger(value);
            } else if constexpr (G == Flags) {
                if ((appended = cell.storage == SQLITE_INTEGER))
                    filler.appendBoolean(sqlite3_value_int64(cell.value) != 0);
            } else if constexpr (G == Doubles) {
                if ((appended = cell.storage == SQLITE_FLOAT))
                    filler.appendDouble(sqlite3_value_double(cell.value));
            } else if constexpr (G == Money) {
                if (cell.storage == SQLITE_FLOAT || cell.storage == SQLITE_INTEGER) {
                    const double number = cell.storage == SQLITE_FLOAT ? sqlite3_value_double(cell.value)
                                                                       : double(sqlite3_value_int64(cell.value));
                    if (qint64 scaled = 0; Currency::scaledFromDouble(number, scaled)) {
                        filler.appendCurrency(scaled);
                        appended = true;
                    }
                }
            } else if constexpr (G == Dates) {
                if (double day = 0; cell.storage == SQLITE_TEXT && dates::readFixedIsoUtf8(cell.data, cell.size, day)) {
                    filler.appendDate(day);
                    appended = true;
                }
            }
            if (appended)
                continue;
            if (!appendCell(stmt, c, cell, types[size_t(c)], filler)) {
                failedColumn = c;
                return false;
            }
        }
        return true;
    };
    const auto appendRow = [&] {
        return appendGroup(std::integral_constant<Group, Texts>{}) && appendGroup(std::integral_constant<Group, Longs>{})
               && appendGroup(std::integral_constant<Group, Integers>{})
               && appendGroup(std::integral_constant<Group, Flags>{})
               && appendGroup(std::integral_constant<Group, Doubles>{})
               && appendGroup(std::integral_constant<Group, Money>{})
               && appendGroup(std::integral_constant<Group, Dates>{})
               && appendGroup(std::integral_constant<Group, Others>{});
    };
    for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
        if (rowCount == INT_MAX - 1) {
            sqlite3_reset(stmt);
            return layerError(err::BadArgument, QStringLiteral("The result has more rows than a recordset holds."));
        }
        if (!appendRow()) {
            sqlite3_reset(stmt);
            return layerError(err::BadArgument, QStringLiteral("The texts of column %1 are larger than a recordset holds.")
                                                    .arg(columns.at(failedColumn).name));
        }
        ++rowCount;
        if (m_answerLimit > 0 && held > m_answerLimit) {
            sqlite3_reset(stmt);
            return layerError(err::BadArgument,
                              QStringLiteral("The answer is larger than the limit of %1 bytes; narrow the read.")
                                  .arg(m_answerLimit));
        }
        if (partBytes > 0 && held - heldAtPart >= partBytes) [[unlikely]] {
            if (Status handed = handOn(); !handed.ok()) {
                sqlite3_reset(stmt);
                return handed.error();
            }
        }
    }
    if (rc != SQLITE_DONE)
        return stepFailure(rc);
    description.lastRows = rowCount;
    description.lastTextBytes.resize(cells.size());
    for (size_t c = 0; c < cells.size(); ++c)
        description.lastTextBytes[c] = qsizetype(ColumnWire::data(cells[c]).text.size())
                                       + (textBytesHandedOn.empty() ? 0 : textBytesHandedOn[c]);
    // The rows after the last part.
    rowCount -= partStart;

    QList<FieldInfo> fields = fieldsOf();
    for (int c = 0; c < columnCount; ++c) {
        FieldInfo &field = fields[c];
        Column &values = cells[size_t(c)];
        if (field.type == VarType::Empty) {
            field.type = VarType::String;
            bool found = false;
            bool mixed = false;
            for (int row = 0; row < rowCount; ++row) {
                const VarType t = values.typeAt(row);
                if (t == VarType::Null)
                    continue;
                if (!found) {
                    field.type = t;
                    found = true;
                } else if (t != field.type) {
                    mixed = true;
                    const bool numbers = (t == VarType::Long || t == VarType::Double)
                                         && (field.type == VarType::Long || field.type == VarType::Double);
                    field.type = numbers ? VarType::Double : VarType::String;
                }
            }
            field.definedSize = field.type == VarType::Long ? 4 : field.type == VarType::Double ? 8 : 0;
            if (mixed) {
                qv::Column converted;
                converted.reserve(rowCount);
                for (int row = 0; row < rowCount; ++row) {
                    if (!converted.append(typedValue(values.value(row), field.type)))
                        return layerError(err::BadArgument,
                                          QStringLiteral("The texts of column %1 are larger than a recordset holds.")
                                              .arg(field.name));
                }
                values = std::move(converted);
            }
        }
        values.squeeze();
    }
    auto recordset = Recordset::fromColumns(fields, std::move(cells), rowCount);
    if (!recordset.ok())
        return recordset.error();
    return std::move(recordset).value();
}

qint64 Connection::lastInsertRowId() const
{
    return m_db ? qint64(sqlite3_last_insert_rowid(m_db)) : 0;
}

void Connection::takeOver(qint64 lastInsertRowId)
{
    if (m_db)
        sqlite3_set_last_insert_rowid(m_db, sqlite3_int64(lastInsertRowId));
}

Status Connection::beginTransaction()
{
    if (Status s = checkUsable(); !s.ok())
        return s;
    if (m_transactionCount == 0) {
        auto begun = execute(QStringLiteral("BEGIN IMMEDIATE"));
        if (!begun.ok())
            return begun.error();
    }
    ++m_transactionCount;
    return {};
}

Status Connection::commitTransaction()
{
    if (!m_db)
        return layerError(err::NotOpen, QStringLiteral("The database connection is not open."));
    if (m_transactionCount == 0)
        return layerError(err::NoTransaction, QStringLiteral("There is no open transaction to commit."));
    if (Status s = checkUsable(); !s.ok())
        return s;
    if (m_transactionCount > 1) {
        --m_transactionCount;
        return {};
    }
    // A failed COMMIT (a busy reader, a deferred constraint) leaves the transaction open so that the
    // caller can retry or roll back; only success ends it.
    auto committed = execute(QStringLiteral("COMMIT"));
    if (!committed.ok())
        return committed.error();
    m_transactionCount = 0;
    ++m_transactionGeneration;
    return {};
}

Status Connection::rollbackTransaction()
{
    if (!m_db)
        return layerError(err::NotOpen, QStringLiteral("The database connection is not open."));
    if (m_transactionCount == 0)
        return layerError(err::NoTransaction, QStringLiteral("There is no open transaction to roll back."));
    ErrorInfo failure;
    if (!sqlite3_get_autocommit(m_db)) {
        char *message = nullptr;
        if (sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, &message) != SQLITE_OK)
            failure = engineError(sqlite3_extended_errcode(m_db), QString::fromUtf8(message ? message : ""));
        sqlite3_free(message);
    }
    // Whatever SQLite answered, a transaction it no longer holds is over for us too.
    if (sqlite3_get_autocommit(m_db)) {
        if (!m_transactionAborted)
            ++m_transactionGeneration;
        m_transactionCount = 0;
        m_transactionAborted = false;
    }
    if (failure.isError())
        return failure;
    return {};
}

} // namespace qv::db
