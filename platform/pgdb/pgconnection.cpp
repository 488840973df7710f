// Reads use libpq's row-by-row mode: each row is moved into the typed columns as it arrives, so the
// answer limit and the row bound stop a read before the whole answer sits in memory twice. Outside a
// transaction a stopped read is cancelled on the server; inside one the rest is read and dropped,
// because a cancel would abort the caller's transaction.
#include "pgconnection.h"

#include "pgbinaryvalues.h"
#include "pgcatalogue.h"
#include "pgerrors.h"
#include "pgschemacatalogue.h"
#include "pgvalues.h"

#include "db/dberrors.h"
#include "sql/postgresrenderer.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

#include <libpq-fe.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <vector>

namespace qv::pg {

namespace {

// What one cell costs on the wire besides its text: the kind byte and the 8-byte word.
constexpr qint64 kCellWireBytes = 9;

struct ResultGuard {
    PGresult *result;
    explicit ResultGuard(PGresult *r) : result(r) {}
    ResultGuard(const ResultGuard &) = delete;
    ResultGuard &operator=(const ResultGuard &) = delete;
    ~ResultGuard() { PQclear(result); }
};

// Notices are not shown; the one that says the server ends the session (FATAL: a shutdown, an
// administrator's kill), which comes between statements, marks the connection lost.
void noticeReceived(void *serverEnded, const PGresult *notice)
{
    const char *severity = PQresultErrorField(notice, PG_DIAG_SEVERITY_NONLOCALIZED);
    if (severity && (qstrcmp(severity, "FATAL") == 0 || qstrcmp(severity, "PANIC") == 0))
        *static_cast<bool *>(serverEnded) = true;
}

ErrorInfo lostError()
{
    return ErrorInfo::make(err::ConnectionFailure, QStringLiteral("The connection to the database server was lost."),
                           EngineSource);
}

QString settingMs(qint64 ms)
{
    return QString::number(ms < 0 ? 0 : ms);
}

bool partOfName(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'?';
}

// A statement's text with its literal values left out (the contents of its text literals, its numbers
// outside names and parameter markers): texts that differ only in them are one statement with other
// values written in. Only the statement cache reads it; what is sent is the text itself.
QString shapeOf(const QString &sql)
{
    QString shape;
    shape.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'') {
            qsizetype end = i + 1;
            while (end < n && !(sql.at(end) == u'\'' && (end + 1 >= n || sql.at(end + 1) != u'\'')))
                end += sql.at(end) == u'\'' ? 2 : 1;
            shape += QStringLiteral("''");
            i = end;
        } else if (c == u'"') {
            const qsizetype end = sql.indexOf(u'"', i + 1);
            const qsizetype last = end < 0 ? n - 1 : end;
            shape += QStringView(sql).mid(i, last - i + 1);
            i = last;
        } else if (c.isDigit() && (i == 0 || !partOfName(sql.at(i - 1)))) {
            while (i + 1 < n && (sql.at(i + 1).isDigit() || sql.at(i + 1) == u'.'))
                ++i;
            shape += u'0';
        } else {
            shape += c;
        }
    }
    return shape;
}

} // namespace

bool isTlsMode(const QString &mode)
{
    static const char *const modes[] = {"disable", "allow", "prefer", "require", "verify-ca", "verify-full"};
    for (const char *m : modes) {
        if (mode == QLatin1String(m))
            return true;
    }
    return false;
}

QString positionalParameters(const QString &sql)
{
    if (!sql.contains(u'?'))
        return sql;
    QString out;
    out.reserve(sql.size() + 8);
    const qsizetype n = sql.size();
    int highest = 0;
    qsizetype i = 0;
    auto copyUntil = [&](qsizetype end) {
        out += QStringView(sql).mid(i, end - i);
        i = end;
    };
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            // A string or a quoted name; a doubled quote stays inside it.
            qsizetype j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
            copyUntil(j < n ? j : n);
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            copyUntil(end < 0 ? n : end);
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            // PostgreSQL's block comments nest.
            int depth = 0;
            qsizetype j = i;
            while (j < n) {
                if (sql.at(j) == u'/' && j + 1 < n && sql.at(j + 1) == u'*') {
                    ++depth;
                    j += 2;
                } else if (sql.at(j) == u'*' && j + 1 < n && sql.at(j + 1) == u'/') {
                    j += 2;
                    if (--depth == 0)
                        break;
                } else {
                    ++j;
                }
            }
            copyUntil(j < n ? j : n);
        } else if (c == u'$' && (i == 0 || !(sql.at(i - 1).isLetterOrNumber() || sql.at(i - 1) == u'_'))) {
            // $tag$ ... $tag$ (a $n parameter has a digit where a tag would start).
            qsizetype j = i + 1;
            while (j < n && (sql.at(j).isLetter() || sql.at(j) == u'_' || (j > i + 1 && sql.at(j).isDigit())))
                ++j;
            if (j < n && sql.at(j) == u'$') {
                const QString tag = sql.mid(i, j - i + 1);
                const qsizetype end = sql.indexOf(tag, j + 1);
                copyUntil(end < 0 ? n : end + tag.size());
            } else {
                copyUntil(i + 1);
            }
        } else if (c == u'?') {
            qsizetype j = i + 1;
            while (j < n && sql.at(j).isDigit())
                ++j;
            int number = 0;
            if (j > i + 1) {
                number = QStringView(sql).mid(i + 1, j - i - 1).toInt();
            } else {
                number = highest + 1;
            }
            highest = std::max(highest, number);
            out += u'$' + QString::number(number);
            i = j;
        } else {
            copyUntil(i + 1);
        }
    }
    return out;
}

Result<std::unique_ptr<PgConnection>> PgConnection::open(const ConnectOptions &options)
{
    if (!options.tlsMode.isEmpty() && !isTlsMode(options.tlsMode))
        return db::layerError(db::err::BadArgument,
                              QStringLiteral("'%1' is not a TLS mode (disable, allow, prefer, require, verify-ca, "
                                             "verify-full).")
                                  .arg(options.tlsMode));
    if (options.database.isEmpty())
        return db::layerError(db::err::BadArgument, QStringLiteral("The connection names no database."));

    // Each value is its own keyword; the database name is never read as a connection text.
    std::vector<QByteArray> keys;
    std::vector<QByteArray> values;
    auto add = [&](const char *key, const QString &value) {
        if (value.isEmpty())
            return;
        keys.emplace_back(key);
        values.push_back(value.toUtf8());
    };
    add("host", options.host);
    add("port", options.port > 0 ? QString::number(options.port) : QString());
    add("dbname", options.database);
    add("user", options.user);
    add("password", options.password);
    add("sslmode", options.tlsMode);
    add("connect_timeout", options.connectTimeoutSeconds > 0 ? QString::number(options.connectTimeoutSeconds) : QString());
    // Over TCP a server that went away without a word (a cut network) is found within about half a
    // minute, idle or in the middle of a statement, rather than when the system gives up (minutes).
    add("keepalives", QStringLiteral("1"));
    add("keepalives_idle", QStringLiteral("10"));
    add("keepalives_interval", QStringLiteral("5"));
    add("keepalives_count", QStringLiteral("3"));
    add("tcp_user_timeout", QStringLiteral("25000"));
    add("application_name", options.applicationName);
    add("client_encoding", QStringLiteral("UTF8"));
    std::vector<const char *> keyPointers;
    std::vector<const char *> valuePointers;
    for (size_t i = 0; i < keys.size(); ++i) {
        keyPointers.push_back(keys[i].constData());
        valuePointers.push_back(values[i].constData());
    }
    keyPointers.push_back(nullptr);
    valuePointers.push_back(nullptr);

    std::unique_ptr<PgConnection> connection(new PgConnection());
    connection->m_conn = PQconnectdbParams(keyPointers.data(), valuePointers.data(), 0);
    // The password's copy is overwritten before the buffers go.
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == "password")
            values[i].fill('\0');
    }
    if (!connection->m_conn)
        return db::layerError(db::err::NotOpen, QStringLiteral("No memory for a database connection."));
    if (PQstatus(connection->m_conn) != CONNECTION_OK)
        return connectionError(connection->m_conn);
    PQsetNoticeReceiver(connection->m_conn, noticeReceived, &connection->m_serverEnded);
    connection->m_connectTimeoutMs = options.connectTimeoutSeconds > 0 ? options.connectTimeoutSeconds * 1000 : 0;
    connection->m_commandTimeoutSeconds = options.commandTimeoutSeconds < 0 ? 0 : options.commandTimeoutSeconds;
    connection->m_lockTimeoutMs = options.lockTimeoutMs < 0 ? 0 : options.lockTimeoutMs;
    connection->m_cacheSize = options.statementCacheSize < 1 ? 1 : options.statementCacheSize;
    connection->m_prepareAtFirstUse = options.prepareAtFirstUse;
    connection->m_clientRole = options.clientRole;
    connection->m_clientWriteRole = options.clientWriteRole;
    connection->m_resultForm = options.resultForm;
    connection->m_dialectCatalogue = std::make_unique<PgCatalogue>(*connection);
    connection->m_catalogue = std::make_unique<PgSchemaCatalogue>(*connection);
    if (Status s = connection->applySettings(); !s.ok())
        return s.error();
    return connection;
}

PgConnection::~PgConnection()
{
    if (!m_conn)
        return;
    if (m_transactionCount > 0 && PQstatus(m_conn) == CONNECTION_OK)
        PQclear(PQexec(m_conn, "ROLLBACK"));
    PQfinish(m_conn);
}

const sql::Renderer &PgConnection::renderer() const
{
    static const sql::PostgresRenderer writer;
    return writer;
}

const sql::Catalogue &PgConnection::dialectCatalogue()
{
    return *m_dialectCatalogue;
}

db::SchemaCatalogue &PgConnection::catalogue()
{
    return *m_catalogue;
}

int PgConnection::serverVersion() const
{
    return m_conn ? PQserverVersion(m_conn) : 0;
}

bool PgConnection::isTransactionAborted() const
{
    if (m_transactionCount == 0 || !m_conn)
        return false;
    if (PQstatus(m_conn) != CONNECTION_OK)
        return true;
    // Failed inside the transaction, or it is gone (the server ended it on its own).
    const PGTransactionStatusType status = PQtransactionStatus(m_conn);
    return status == PQTRANS_INERROR || status == PQTRANS_IDLE || status == PQTRANS_UNKNOWN;
}

Status PgConnection::checkUsable() const
{
    if (!m_conn)
        return db::layerError(db::err::NotOpen, QStringLiteral("The database connection is not open."));
    if (PQstatus(m_conn) != CONNECTION_OK)
        return lostError();
    if (isTransactionAborted())
        return db::layerError(db::err::TransactionAborted,
                              QStringLiteral("The transaction was aborted by an earlier failure; roll it back first."));
    return {};
}

Status PgConnection::applySettings()
{
    const QByteArray statement = settingMs(qint64(m_commandTimeoutSeconds) * 1000).toLatin1();
    const QByteArray lock = settingMs(m_lockTimeoutMs).toLatin1();
    const char *values[] = {statement.constData(), lock.constData()};
    // Floats in their shortest exact digits and bytea in hex: the text form then reads into the same
    // values as the binary form (and as they are stored), whatever the database's defaults say.
    ResultGuard r(PQexecParams(m_conn,
                               "SELECT set_config('DateStyle', 'ISO, MDY', false), "
                               "set_config('standard_conforming_strings', 'on', false), "
                               "set_config('extra_float_digits', '1', false), set_config('bytea_output', 'hex', false), "
                               "set_config('statement_timeout', $1, false), set_config('lock_timeout', $2, false)",
                               2, nullptr, values, nullptr, nullptr, 0));
    if (PQresultStatus(r.result) != PGRES_TUPLES_OK)
        return resultError(r.result);
    return {};
}

Status PgConnection::setCommandTimeout(int seconds)
{
    m_commandTimeoutSeconds = seconds < 0 ? 0 : seconds;
    if (m_transactionCount > 0)
        m_settingsChangedInTransaction = true;
    if (Status s = checkUsable(); !s.ok())
        return m_transactionCount > 0 && isTransactionAborted() ? Status{} : s;
    return applySettings();
}

Status PgConnection::setLockTimeout(int milliseconds)
{
    m_lockTimeoutMs = milliseconds < 0 ? 0 : milliseconds == 0 ? 1 : milliseconds;
    if (m_transactionCount > 0)
        m_settingsChangedInTransaction = true;
    if (Status s = checkUsable(); !s.ok())
        return m_transactionCount > 0 && isTransactionAborted() ? Status{} : s;
    return applySettings();
}

Result<PgConnection::Bound> PgConnection::bind(const QList<Variant> &parameters) const
{
    if (parameters.size() > 65535)
        return db::layerError(db::err::BadArgument, QStringLiteral("A statement takes at most 65535 parameters."));
    Bound bound;
    for (const Variant &value : parameters) {
        auto p = toParameter(value);
        if (!p.ok())
            return p.error();
        bound.types << p.value().typeOid;
        bound.lengths << int(p.value().value.size());
        bound.formats << (p.value().binary ? 1 : 0);
        bound.nulls << p.value().null;
        bound.values << std::move(p.value().value);
    }
    return bound;
}

Result<PgConnection::Prepared *> PgConnection::prepared(const QString &sql, const Bound &bound)
{
    QString key = sql;
    key += QChar(1);
    for (const unsigned type : bound.types)
        key += QString::number(type) + u',';
    if (auto found = m_prepared.find(key); found != m_prepared.end()) {
        m_ages.splice(m_ages.begin(), m_ages, found->second.age);
        return &found->second;
    }
    if (!m_prepareAtFirstUse && runsUnnamed(sql, key))
        return nullptr;
    const QByteArray name = "qv_s" + QByteArray::number(++m_nextStatement);
    const QByteArray text = positionalParameters(sql).toUtf8();
    ResultGuard r(PQprepare(m_conn, name.constData(), text.constData(), int(bound.types.size()),
                            bound.types.isEmpty() ? nullptr : bound.types.constData()));
    if (PQresultStatus(r.result) != PGRES_COMMAND_OK)
        return resultError(r.result);
    ++m_counts.prepared;
    while (int(m_prepared.size()) >= m_cacheSize && !m_ages.empty()) {
        const auto oldest = m_prepared.find(m_ages.back());
        if (oldest != m_prepared.end()) {
            // A statement the server cannot drop now (a failed transaction) is dropped with the session.
            PQclear(PQexec(m_conn, ("DEALLOCATE " + oldest->second.name).constData()));
            ++m_counts.deallocated;
            m_prepared.erase(oldest);
        }
        m_ages.pop_back();
    }
    m_ages.push_front(key);
    return &m_prepared.emplace(key, Prepared{name, m_ages.begin()}).first->second;
}

bool PgConnection::runsUnnamed(const QString &sql, const QString &key)
{
    // Room for the texts run once between two uses of a statement used again, far more than the cache
    // holds (a hash each); both sets are let go whole when full.
    const size_t room = size_t(qMax(1024, 16 * m_cacheSize));
    const auto remember = [room](std::unordered_set<size_t> &set, size_t hash) {
        if (set.size() >= room)
            set.clear();
        set.insert(hash);
    };
    // A text run unnamed before is used again: prepared now.
    const size_t text = qHash(key);
    if (m_metOnce.erase(text) > 0)
        return false;
    // The first text of its shape is prepared at once (a statement whose values are bound comes
    // back as the same text); another of the same shape with other values written in (a write's
    // check naming its rows' keys) is most likely run once.
    QString shape = shapeOf(sql);
    shape += QStringView(key).mid(sql.size());
    const size_t shapeHash = qHash(shape);
    if (!m_shapes.contains(shapeHash)) {
        remember(m_shapes, shapeHash);
        return false;
    }
    remember(m_metOnce, text);
    return true;
}

bool PgConnection::resultsInBinary(Prepared &statement)
{
    if (statement.results == Prepared::Form::Unknown) {
        // A statement's result columns keep their types for its life (the server refuses to run it
        // once a change of a table would alter them).
        statement.results = Prepared::Form::Text;
        ResultGuard r(PQdescribePrepared(m_conn, statement.name.constData()));
        const int count = PQresultStatus(r.result) == PGRES_COMMAND_OK ? PQnfields(r.result) : 0;
        bool binary = count > 0;
        int gain = 0;
        for (int c = 0; c < count && binary; ++c) {
            const unsigned type = PQftype(r.result, c);
            binary = readsInBinary(type) || sentAsText(type);
            gain += binaryGain(type);
        }
        if (binary && (gain > 0 || m_resultForm == ConnectOptions::ResultForm::Binary))
            statement.results = Prepared::Form::Binary;
    }
    return statement.results == Prepared::Form::Binary;
}

bool PgConnection::sentAsText(unsigned type)
{
    // The built-in types are known; below the first number of an object made later, no other is.
    constexpr unsigned kFirstNormalObject = 16384;
    if (type < kFirstNormalObject)
        return false;
    if (const auto known = m_sentAsText.find(type); known != m_sentAsText.end())
        return known->second;
    // A type whose send and output functions are the server's own for text (citext's are).
    const QByteArray number = QByteArray::number(type);
    const char *values[] = {number.constData()};
    ResultGuard r(PQexecParams(m_conn,
                               "SELECT s.prosrc = 'textsend' AND sl.lanname = 'internal' AND o.prosrc = 'textout' "
                               "AND ol.lanname = 'internal' FROM pg_type t "
                               "JOIN pg_proc s ON s.oid = t.typsend JOIN pg_language sl ON sl.oid = s.prolang "
                               "JOIN pg_proc o ON o.oid = t.typoutput JOIN pg_language ol ON ol.oid = o.prolang "
                               "WHERE t.oid = $1::oid AND t.typtype = 'b'",
                               1, nullptr, values, nullptr, nullptr, 0));
    const bool text = PQresultStatus(r.result) == PGRES_TUPLES_OK && PQntuples(r.result) == 1
                      && PQgetvalue(r.result, 0, 0)[0] == 't';
    m_sentAsText.emplace(type, text);
    return text;
}

Status PgConnection::send(const Prepared *statement, const QString &sql, const Bound &bound, bool rowByRow,
                          bool binary)
{
    std::vector<const char *> values;
    values.reserve(size_t(bound.values.size()));
    for (qsizetype i = 0; i < bound.values.size(); ++i)
        values.push_back(bound.nulls.at(i) ? nullptr : bound.values.at(i).constData());
    const int count = int(values.size());
    const char *const *valueData = values.empty() ? nullptr : values.data();
    const int *lengths = bound.lengths.isEmpty() ? nullptr : bound.lengths.constData();
    const int *formats = bound.formats.isEmpty() ? nullptr : bound.formats.constData();
    bool sent = false;
    if (statement) {
        sent = PQsendQueryPrepared(m_conn, statement->name.constData(), count, valueData, lengths, formats, binary ? 1 : 0);
    } else {
        ++m_counts.unnamed;
        const QByteArray text = positionalParameters(sql).toUtf8();
        sent = PQsendQueryParams(m_conn, text.constData(), count, bound.types.isEmpty() ? nullptr : bound.types.constData(),
                                 valueData, lengths, formats, 0);
    }
    if (!sent)
        return connectionError(m_conn);
    if (rowByRow)
        PQsetSingleRowMode(m_conn);
    return {};
}

void PgConnection::drain()
{
    while (PGresult *r = PQgetResult(m_conn))
        PQclear(r);
}

Result<qint64> PgConnection::execute(const QString &sql, const QList<Variant> &parameters)
{
    if (Status s = checkUsable(); !s.ok())
        return s.error();
    m_mayHaveTakenNumbers = true;
    auto bound = bind(parameters);
    if (!bound.ok())
        return bound.error();
    auto statement = prepared(sql, bound.value());
    if (!statement.ok())
        return statement.error();
    if (Status s = send(statement.value(), sql, bound.value(), false); !s.ok())
        return s.error();
    qint64 changed = 0;
    ErrorInfo failure;
    while (PGresult *r = PQgetResult(m_conn)) {
        const ResultGuard guard(r);
        const ExecStatusType status = PQresultStatus(r);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
            // A read changed nothing (PostgreSQL counts the rows it answered).
            changed = QByteArray(PQcmdStatus(r)).startsWith("SELECT") ? 0 : QByteArray(PQcmdTuples(r)).toLongLong();
        } else if (!failure.isError()) {
            failure = resultError(r);
        }
    }
    if (failure.isError())
        return failure;
    return changed;
}

Status PgConnection::executeScript(const QString &sql)
{
    if (Status s = checkUsable(); !s.ok())
        return s;
    m_mayHaveTakenNumbers = true;
    // A script changes tables; statements prepared before it are prepared again when next used.
    ResultGuard dropped(PQexec(m_conn, "DEALLOCATE ALL"));
    m_prepared.clear();
    m_ages.clear();
    m_metOnce.clear();
    m_shapes.clear();
    m_tableColumns.clear();
    m_sentAsText.clear();
    const QByteArray text = sql.toUtf8();
    ResultGuard r(PQexec(m_conn, text.constData()));
    const ExecStatusType status = PQresultStatus(r.result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY)
        return resultError(r.result);
    return {};
}

Result<Recordset> PgConnection::query(const QString &sql, const QList<Variant> &parameters)
{
    if (Status s = checkUsable(); !s.ok())
        return s.error();
    auto bound = bind(parameters);
    if (!bound.ok())
        return bound.error();
    auto statement = prepared(sql, bound.value());
    if (!statement.ok())
        return statement.error();
    const bool binary = statement.value() && m_resultForm != ConnectOptions::ResultForm::Text
                        && resultsInBinary(*statement.value());
    m_lastResultsInBinary = binary;
    if (Status s = send(statement.value(), sql, bound.value(), true, binary); !s.ok())
        return s.error();
    return readRows(binary);
}

Result<Recordset> PgConnection::readRows(bool binary)
{
    struct ResultColumn {
        QString name;
        unsigned typeOid = 0;
        unsigned table = 0;
        int tableColumn = 0;
        ColumnType type;
    };
    QList<ResultColumn> columns;
    std::vector<Column> cells;
    bool described = false;
    int rowCount = 0;
    qint64 held = 0;
    ErrorInfo failure;
    bool stopped = false;

    auto describe = [&](const PGresult *r) {
        const int count = PQnfields(r);
        columns.resize(count);
        cells.resize(size_t(count));
        for (int c = 0; c < count; ++c) {
            ResultColumn &column = columns[c];
            column.name = QString::fromUtf8(PQfname(r, c));
            // The schema's names are stored folded to lower case; they read as SQLite gives them.
            if (column.name == column.name.toLower())
                column.name = column.name.toUpper();
            column.typeOid = PQftype(r, c);
            column.table = PQftable(r, c);
            column.tableColumn = PQftablecol(r, c);
            column.type = columnType(column.typeOid, PQfmod(r, c), column.table == 0);
        }
        described = true;
    };
    auto stop = [&](ErrorInfo why) {
        failure = std::move(why);
        stopped = true;
        // Outside a transaction the server's work is cancelled; inside one the rest is read and
        // dropped, which leaves the caller's transaction as it was.
        if (m_transactionCount == 0) {
            if (PGcancel *cancel = PQgetCancel(m_conn)) {
                char message[256];
                PQcancel(cancel, message, int(sizeof message));
                PQfreeCancel(cancel);
            }
        }
    };

    while (PGresult *r = PQgetResult(m_conn)) {
        const ResultGuard guard(r);
        const ExecStatusType status = PQresultStatus(r);
        if (stopped)
            continue;
        if (status == PGRES_SINGLE_TUPLE || status == PGRES_TUPLES_OK) {
            if (!described)
                describe(r);
            const int rows = PQntuples(r);
            for (int row = 0; row < rows && !stopped; ++row) {
                if (rowCount == INT_MAX - 1) {
                    stop(db::layerError(db::err::BadArgument,
                                        QStringLiteral("The result has more rows than a recordset holds.")));
                    break;
                }
                for (int c = 0; c < columns.size(); ++c) {
                    Column &column = cells[size_t(c)];
                    if (PQgetisnull(r, row, c)) {
                        column.appendNull();
                        held += kCellWireBytes;
                        continue;
                    }
                    const int size = PQgetlength(r, row, c);
                    held += kCellWireBytes + size;
                    const ResultColumn &info = columns.at(c);
                    const BinaryCell read =
                        binary ? appendBinaryCell(PQgetvalue(r, row, c), size, info.typeOid, info.type, column)
                        : appendTextCell(PQgetvalue(r, row, c), size, info.typeOid, info.type, column)
                            ? BinaryCell::Appended
                            : BinaryCell::TextsFull;
                    if (read == BinaryCell::TextsFull) {
                        stop(db::layerError(db::err::BadArgument,
                                            QStringLiteral("The texts of column %1 are larger than a recordset holds.")
                                                .arg(info.name)));
                        break;
                    }
                    if (read == BinaryCell::Malformed) {
                        stop(ErrorInfo::make(err::ConnectionFailure,
                                             QStringLiteral("The database server sent a value of column %1 that is not "
                                                            "of its type.")
                                                 .arg(info.name),
                                             EngineSource));
                        break;
                    }
                }
                ++rowCount;
                if (!stopped && m_answerLimit > 0 && held > m_answerLimit)
                    stop(db::layerError(db::err::BadArgument,
                                        QStringLiteral("The answer is larger than the limit of %1 bytes; narrow the read.")
                                            .arg(m_answerLimit)));
            }
        } else if (status == PGRES_COMMAND_OK) {
            described = true; // a statement without rows: an empty recordset without fields
        } else {
            failure = resultError(r);
            stopped = true;
        }
    }
    if (failure.isError())
        return failure;

    // What the catalogue says of the tables' columns: read once per table, after the answer is complete.
    QList<FieldInfo> fields;
    fields.reserve(columns.size());
    for (int c = 0; c < columns.size(); ++c) {
        const ResultColumn &column = columns.at(c);
        TableColumn described;
        if (column.table != 0 && column.tableColumn > 0) {
            const QList<TableColumn> &table = tableColumns(column.table);
            if (column.tableColumn <= table.size())
                described = table.at(column.tableColumn - 1);
        }
        Column &values = cells[size_t(c)];
        VarType type = settleColumn(column.type, values, rowCount);
        int size = type == VarType::Long ? 4 : column.type.definedSize;
        if (type == VarType::String && described.size > 0)
            size = described.size;
        if (described.declared != VarType::Empty && described.declared != type) {
            type = described.declared;
            size = type == VarType::Boolean ? 2 : 1;
            Column converted;
            converted.reserve(rowCount);
            for (int row = 0; row < rowCount; ++row) {
                const Variant v = values.value(row);
                if (v.isMissing())
                    converted.appendNull();
                else if (type == VarType::Boolean)
                    converted.appendBoolean(v.toLong().valueOr(0) != 0);
                else if (const auto byte = v.toByte(); byte.ok())
                    (void)converted.append(Variant::fromByte(byte.value()));
                else
                    (void)converted.append(v);
            }
            values = std::move(converted);
        }
        values.squeeze();
        fields.append(FieldInfo{column.name, type, size, described.nullable});
    }
    auto recordset = Recordset::fromColumns(fields, std::move(cells), rowCount);
    if (!recordset.ok())
        return recordset.error();
    return std::move(recordset).value();
}

const QList<PgConnection::TableColumn> &PgConnection::tableColumns(unsigned table)
{
    if (const auto known = m_tableColumns.find(table); known != m_tableColumns.end())
        return known->second;
    QList<TableColumn> described;
    const QByteArray oid = QByteArray::number(table);
    const char *values[] = {oid.constData()};
    ResultGuard r(PQexecParams(m_conn,
                               "SELECT a.attnum, a.attnotnull, CASE WHEN t.typtype = 'd' THEN t.typname ELSE '' END "
                               "FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid "
                               "WHERE a.attrelid = $1::oid AND a.attnum > 0 ORDER BY a.attnum",
                               1, nullptr, values, nullptr, nullptr, 0));
    if (PQresultStatus(r.result) == PGRES_TUPLES_OK) {
        for (int row = 0; row < PQntuples(r.result); ++row) {
            const int number = QByteArray(PQgetvalue(r.result, row, 0)).toInt();
            if (number <= 0 || number > 1600)
                continue;
            if (described.size() < number)
                described.resize(number);
            TableColumn &column = described[number - 1];
            column.nullable = PQgetvalue(r.result, row, 1)[0] != 't';
            const QByteArray domain(PQgetvalue(r.result, row, 2));
            if (domain == "qv_bit")
                column.declared = VarType::Boolean;
            else if (domain == "qv_tinyint")
                column.declared = VarType::Byte;
            else if (domain.startsWith("qv_civarchar_"))
                // A VARCHAR(n) COLLATE NOCASE column: a citext whose length its domain checks, which
                // the result describes as text without one.
                column.size = domain.mid(13).toInt();
        }
    }
    return m_tableColumns.emplace(table, described).first->second;
}

Result<Variant> PgConnection::queryValue(const QString &sql, const QList<Variant> &parameters)
{
    auto rows = query(sql, parameters);
    if (!rows.ok())
        return rows.error();
    const Recordset &r = rows.value();
    if (r.fieldCount() == 0 || r.recordCount() == 0)
        return Variant::null();
    return r.value(0, 0);
}

QByteArray PgConnection::quotedRole(const QString &role) const
{
    const QByteArray name = role.toUtf8();
    char *quoted = PQescapeIdentifier(m_conn, name.constData(), size_t(name.size()));
    if (!quoted)
        return {};
    QByteArray out(quoted);
    PQfreemem(quoted);
    return out;
}

Result<Recordset> PgConnection::queryReadOnly(const QString &sql, const db::ReadPolicy &policy,
                                              const QList<Variant> &parameters, db::RowParts *parts)
{
    Q_UNUSED(parts);
    // The guard applied the policy to the statement's tree; the role's column privileges stand for it here.
    Q_UNUSED(policy);
    if (Status s = checkUsable(); !s.ok())
        return s.error();
    // A transaction the caller began itself (a read snapshot) is one to nest in too.
    const bool nested = m_transactionCount > 0 || PQtransactionStatus(m_conn) == PQTRANS_INTRANS;
    QByteArray enter = nested ? QByteArrayLiteral("SAVEPOINT qv_client_read; SET LOCAL transaction_read_only = on")
                              : QByteArrayLiteral("BEGIN READ ONLY");
    if (!m_clientRole.isEmpty()) {
        const QByteArray role = quotedRole(m_clientRole);
        if (role.isEmpty())
            return connectionError(m_conn);
        enter += QByteArrayLiteral("; SET LOCAL ROLE ") + role;
    }
    if (Status s = simple(enter.constData()); !s.ok()) {
        if (!nested)
            (void)simple("ROLLBACK");
        return s.error();
    }
    auto rows = query(sql, parameters);
    // Nothing was changed; undoing the savepoint also clears a failure, so that a refused read leaves
    // the caller's transaction as usable as it is on SQLite.
    const Status left = simple(nested ? "ROLLBACK TO SAVEPOINT qv_client_read; RELEASE SAVEPOINT qv_client_read"
                                      : "ROLLBACK");
    if (!rows.ok())
        return rows.error();
    if (!left.ok())
        return left.error();
    return rows;
}

template<class T>
Result<T> PgConnection::asClientWriter(const std::function<Result<T>()> &write)
{
    const bool nested = m_transactionCount > 0;
    if (m_clientWriteRole.isEmpty() && !nested)
        return write();
    if (Status s = checkUsable(); !s.ok())
        return s.error();
    QByteArray enter = nested ? QByteArrayLiteral("SAVEPOINT qv_client_write") : QByteArrayLiteral("BEGIN");
    if (!m_clientWriteRole.isEmpty()) {
        const QByteArray role = quotedRole(m_clientWriteRole);
        if (role.isEmpty())
            return connectionError(m_conn);
        enter += QByteArrayLiteral("; SET LOCAL ROLE ") + role;
    }
    if (Status s = simple(enter.constData()); !s.ok()) {
        (void)simple(nested ? "ROLLBACK TO SAVEPOINT qv_client_write; RELEASE SAVEPOINT qv_client_write" : "ROLLBACK");
        return s.error();
    }
    // Counted as a level while it runs, so that a stopped read inside it is drained, never cancelled.
    ++m_transactionCount;
    Result<T> done = write();
    --m_transactionCount;
    if (!done.ok()) {
        (void)simple(nested ? "ROLLBACK TO SAVEPOINT qv_client_write; RELEASE SAVEPOINT qv_client_write" : "ROLLBACK");
        return done;
    }
    // The login's own role returns before anything else runs in the transaction.
    const char *leave = !nested ? "COMMIT"
                        : m_clientWriteRole.isEmpty() ? "RELEASE SAVEPOINT qv_client_write"
                                                      : "SET LOCAL ROLE NONE; RELEASE SAVEPOINT qv_client_write";
    if (Status s = simple(leave); !s.ok()) {
        if (!nested)
            (void)simple("ROLLBACK");
        return s.error();
    }
    return done;
}

Result<qint64> PgConnection::executeClient(const QString &sql, const db::ReadPolicy &policy,
                                           const db::WriteTarget &target, const QList<Variant> &parameters)
{
    // The guard checked the statement's tree against the policy and the target before it was written;
    // the role's privileges stand for them here.
    Q_UNUSED(policy);
    Q_UNUSED(target);
    return asClientWriter<qint64>([&] { return execute(sql, parameters); });
}

Result<Recordset> PgConnection::insertClient(const QString &sql, const db::ReadPolicy &policy,
                                             const db::WriteTarget &target, const QStringList &returning,
                                             const QList<Variant> &parameters)
{
    Q_UNUSED(policy);
    if (target.action != db::WriteTarget::Action::Insert || returning.isEmpty())
        return db::layerError(db::err::BadArgument, QStringLiteral("Only an insert answers the columns of its rows."));
    QStringList names;
    for (const QString &column : returning) {
        // The schema's names are stored folded to lower case.
        const QByteArray name = column.toLower().toUtf8();
        char *quoted = PQescapeIdentifier(m_conn, name.constData(), size_t(name.size()));
        if (!quoted)
            return connectionError(m_conn);
        names << QString::fromUtf8(quoted);
        PQfreemem(quoted);
    }
    const QString text = sql + QStringLiteral(" RETURNING ") + names.join(QStringLiteral(", "));
    m_mayHaveTakenNumbers = true;
    return asClientWriter<Recordset>([&] { return query(text, parameters); });
}

void PgConnection::takeOver(qint64 lastInsertRowId)
{
    Q_UNUSED(lastInsertRowId);
    if (!m_mayHaveTakenNumbers || !m_conn || m_transactionCount > 0)
        return;
    // A failure leaves the flag set, to try again; a lost connection is found by its next statement.
    if (simple("DISCARD SEQUENCES").ok())
        m_mayHaveTakenNumbers = false;
}

QStringList PgConnection::takeHeardChannels()
{
    QStringList heard;
    heard.swap(m_heardChannels);
    return heard;
}

Status PgConnection::simple(const char *command)
{
    ResultGuard r(PQexec(m_conn, command));
    if (PQresultStatus(r.result) != PGRES_COMMAND_OK)
        return resultError(r.result);
    return {};
}

Status PgConnection::listen(const QString &channel)
{
    if (Status s = checkUsable(); !s.ok())
        return s;
    // The channel goes into the statement as a name: only a plain one is taken.
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
    if (!plain.match(channel).hasMatch())
        return db::layerError(db::err::BadArgument, QStringLiteral("\"%1\" is no channel name.").arg(channel));
    if (Status s = simple(QByteArray("LISTEN " + channel.toLatin1()).constData()); !s.ok())
        return s;
    if (!m_channels.contains(channel))
        m_channels << channel;
    return {};
}

Result<bool> PgConnection::awaitNotification(int timeoutMs)
{
    if (Status s = checkUsable(); !s.ok())
        return s.error();
    const auto takePending = [this] {
        bool any = false;
        while (PGnotify *notice = PQnotifies(m_conn)) {
            any = true;
            if (const QString channel = QString::fromUtf8(notice->relname); !m_heardChannels.contains(channel))
                m_heardChannels.append(channel);
            PQfreemem(notice);
        }
        return any;
    };
    const auto lost = [] { return lostError(); };
    if (PQconsumeInput(m_conn) == 0)
        return lost();
    if (takePending())
        return true;
    pollfd socket{PQsocket(m_conn), POLLIN, 0};
    if (socket.fd < 0)
        return lost();
    const int ready = ::poll(&socket, 1, qMax(0, timeoutMs));
    if (ready < 0)
        return errno == EINTR ? Result<bool>(false) : Result<bool>(lost());
    if (ready == 0)
        return false;
    // A closed socket is readable too: consuming tells it from a notice.
    if (PQconsumeInput(m_conn) == 0 || PQstatus(m_conn) != CONNECTION_OK)
        return lost();
    return takePending();
}

bool PgConnection::connectionLost()
{
    if (!m_conn)
        return false;
    if (m_serverEnded || PQstatus(m_conn) != CONNECTION_OK)
        return true;
    // Between statements the server sends nothing unasked but notices and its farewell, and a closed
    // socket reads as ready too: what came is read and parsed (notices wait for awaitNotification).
    pollfd socket{PQsocket(m_conn), POLLIN, 0};
    if (socket.fd < 0)
        return true;
    for (int look = 0; look < 4 && ::poll(&socket, 1, 0) > 0; ++look) {
        if (PQconsumeInput(m_conn) == 0)
            return true;
        (void)PQisBusy(m_conn);
        if (m_serverEnded || PQstatus(m_conn) != CONNECTION_OK)
            return true;
    }
    return false;
}

Status PgConnection::reconnect(bool now)
{
    if (!m_conn)
        return db::layerError(db::err::NotOpen, QStringLiteral("The database connection is not open."));
    const qint64 clock =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    if (!now && m_reconnectFailure.isError() && clock < m_nextReconnectMs)
        return m_reconnectFailure;
    const int tryMs = m_connectTimeoutMs > 0 ? qMin(m_connectTimeoutMs, kReconnectTryMs) : kReconnectTryMs;
    if (Status s = reopen(tryMs); !s.ok()) {
        m_reconnectPauseMs = qBound(100, m_reconnectPauseMs * 2, 1000);
        m_nextReconnectMs = clock + m_reconnectPauseMs;
        m_reconnectFailure = s.error();
        return s;
    }
    m_reconnectPauseMs = 0;
    m_reconnectFailure = ErrorInfo{};
    return {};
}

Status PgConnection::reopen(int timeoutMs)
{
    // What the old session held on the server ended with it.
    m_prepared.clear();
    m_ages.clear();
    m_metOnce.clear();
    m_shapes.clear();
    m_tableColumns.clear();
    m_sentAsText.clear();
    m_dialectCatalogue->forget();
    if (m_transactionCount > 0) {
        m_transactionCount = 0;
        ++m_transactionGeneration;
    }
    m_settingsChangedInTransaction = false;
    m_serverEnded = false;

    if (PQresetStart(m_conn) == 0)
        return connectionError(m_conn);
    QDeadlineTimer deadline(timeoutMs);
    PostgresPollingStatusType state = PGRES_POLLING_WRITING;
    while (state != PGRES_POLLING_OK) {
        if (state == PGRES_POLLING_FAILED)
            return connectionError(m_conn);
        pollfd socket{PQsocket(m_conn), short(state == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        const qint64 left = deadline.remainingTime();
        if (socket.fd < 0 || left <= 0)
            return ErrorInfo::make(
                err::ConnectionFailure,
                QStringLiteral("The database server did not take a new connection within %1 ms.").arg(timeoutMs),
                EngineSource);
        const int ready = ::poll(&socket, 1, int(left));
        if (ready < 0 && errno != EINTR)
            return lostError();
        if (ready > 0)
            state = PQresetPoll(m_conn);
    }
    if (Status s = applySettings(); !s.ok())
        return s;
    for (const QString &channel : std::as_const(m_channels)) {
        if (Status s = simple(QByteArray("LISTEN " + channel.toLatin1()).constData()); !s.ok())
            return s;
    }
    return {};
}

void PgConnection::forgetTransaction()
{
    m_transactionCount = 0;
    ++m_transactionGeneration;
    if (m_settingsChangedInTransaction && m_conn && PQstatus(m_conn) == CONNECTION_OK) {
        // A rollback undid the settings changed inside the transaction; the connection keeps ours.
        (void)applySettings();
    }
    m_settingsChangedInTransaction = false;
}

Status PgConnection::beginTransaction()
{
    if (Status s = checkUsable(); !s.ok())
        return s;
    if (m_transactionCount == 0) {
        if (Status s = simple("BEGIN"); !s.ok())
            return s;
    }
    ++m_transactionCount;
    return {};
}

Status PgConnection::commitTransaction()
{
    if (!m_conn)
        return db::layerError(db::err::NotOpen, QStringLiteral("The database connection is not open."));
    if (m_transactionCount == 0)
        return db::layerError(db::err::NoTransaction, QStringLiteral("There is no open transaction to commit."));
    if (Status s = checkUsable(); !s.ok())
        return s;
    if (m_transactionCount > 1) {
        --m_transactionCount;
        return {};
    }
    // A failed COMMIT (a deferred constraint, a serialization failure) ends the transaction on the
    // server: it is rolled back there, and so it is over here too.
    ResultGuard r(PQexec(m_conn, "COMMIT"));
    const bool committed = PQresultStatus(r.result) == PGRES_COMMAND_OK
                           && QByteArray(PQcmdStatus(r.result)) == "COMMIT";
    const ErrorInfo failure = committed ? ErrorInfo{} : resultError(r.result);
    m_settingsChangedInTransaction = m_settingsChangedInTransaction && !committed;
    forgetTransaction();
    if (!committed)
        return failure.isError() ? failure
                                 : db::layerError(db::err::TransactionAborted,
                                                  QStringLiteral("The transaction had failed and was rolled back."));
    return {};
}

Status PgConnection::rollbackTransaction()
{
    if (!m_conn)
        return db::layerError(db::err::NotOpen, QStringLiteral("The database connection is not open."));
    if (m_transactionCount == 0)
        return db::layerError(db::err::NoTransaction, QStringLiteral("There is no open transaction to roll back."));
    Status result;
    if (PQstatus(m_conn) == CONNECTION_OK && PQtransactionStatus(m_conn) != PQTRANS_IDLE)
        result = simple("ROLLBACK");
    // Whatever the server answered, the transaction is over for us too.
    forgetTransaction();
    return result;
}

} // namespace qv::pg
