// One open connection to a PostgreSQL database. It is opened from a server's address (host name,
// address or the folder of its Unix socket, and port), a database, a login (a user with a password,
// or none: the operating-system user by peer authentication on a local socket) and a TLS mode; every
// value goes to libpq as its own keyword, never spliced into a connection text. The session runs
// with DateStyle ISO (month-first input), UTF-8, the command time-out as statement_timeout and the
// lock time-out as lock_timeout.
//
// Statements are PostgreSQL's own SQL with $1.. parameters (or ?1.. as the server's own statements
// are written for both back-ends; see positionalParameters), prepared once per text and parameter
// types and kept in a bounded cache. A text that differs from one met before only in the values
// written into it (a write's checks name their rows' keys) runs unnamed at its first use (parsed,
// bound and run in one round trip, its results in text form) and is prepared only if it comes again,
// so that texts run once neither push the statements used again out of the cache nor cost a
// prepare, a description and a deallocation each. Reads come back as detached, fully
// loaded Recordsets whose field types follow the columns' types (pgvalues.h; the schema's domains qv_bit and qv_tinyint read
// as Boolean and Byte, as BIT and TINYINT do on SQLite), read row by row so that a read past the answer
// limit stops at once. A statement whose result columns all have a binary reader (pgbinaryvalues.h)
// and read cheaper in binary form on the whole has its results sent so, into the same cells as in
// text form; the others in text form. Transactions count levels as the SQLite back-end's do (only the outermost
// reaches the server); a statement that fails inside a transaction leaves it aborted, and every
// statement then fails with TransactionAborted until rollbackTransaction(). A connection the server
// dropped (a restart, an administrator's kill, a cut network, found over TCP by keep-alives) is opened
// again by reconnect() as the same session: its settings, statements and channels on the new one. A
// connection is used by one thread at a time.
#pragma once

#include "db/database.h"

#include "recordset/recordset.h"
#include "value/result.h"
#include "value/variant.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <list>
#include <memory>
#include <unordered_map>
#include <unordered_set>

struct pg_conn;

namespace qv::pg {

struct ConnectOptions {
    QString host;                 // host name, address or socket folder; empty: libpq's default
    int port = 0;                 // 0: the default (5432)
    QString database;
    QString user;                 // empty: the operating-system user (peer authentication)
    QString password;             // in clear, only for the open; never kept or shown
    QString tlsMode;              // libpq's sslmode (disable, allow, prefer, require, verify-ca,
                                  // verify-full); empty: prefer
    int connectTimeoutSeconds = 15;
    int commandTimeoutSeconds = 60; // 0: no limit
    int lockTimeoutMs = 30000;      // 0: wait without limit
    int statementCacheSize = 64;
    // Prepare a text at its first use instead of its second (to compare the two, and for tests that
    // read every statement once in binary form).
    bool prepareAtFirstUse = false;
    QString applicationName = QStringLiteral("QUORVEL DataHost");
    // The role client reads run under (SET LOCAL ROLE), one without privilege on secret columns and
    // with none to change anything; empty: client reads run read-only under the login's own role.
    QString clientRole;
    // The role client writes run under (SET LOCAL ROLE for the client's statement alone), one that may
    // change only the tables clients write and no secret column; empty: under the login's own role.
    QString clientWriteRole;
    // Which results come in libpq's binary form: none; those of statements whose columns read
    // cheaper so on the whole (binaryGain); or every statement whose columns all have a binary reader
    // (the last two to compare the forms).
    enum class ResultForm { Text, Cheaper, Binary };
    ResultForm resultForm = ResultForm::Cheaper;
};

// The TLS modes libpq knows; an entry naming another is refused before anything is sent.
[[nodiscard]] bool isTlsMode(const QString &mode);

// A statement written with SQLite's parameters (?NNN, and ? for one more than the highest so far) in
// PostgreSQL's ($NNN); a text with $NNN already stays as it is. Question marks inside strings, quoted
// names, dollar quotes and comments are left alone.
[[nodiscard]] QString positionalParameters(const QString &sql);

class PgCatalogue;
class PgSchemaCatalogue;

class PgConnection final : public db::Database
{
public:
    [[nodiscard]] static Result<std::unique_ptr<PgConnection>> open(const ConnectOptions &options);

    // Rolls back an open transaction and closes.
    ~PgConnection() override;

    [[nodiscard]] db::Backend backend() const override { return db::Backend::Postgres; }
    [[nodiscard]] const sql::Renderer &renderer() const override;
    [[nodiscard]] const sql::Catalogue &dialectCatalogue() override;
    [[nodiscard]] db::SchemaCatalogue &catalogue() override;

    [[nodiscard]] pg_conn *handle() const { return m_conn; }
    // The server's version as a number (150004 for 15.4).
    [[nodiscard]] int serverVersion() const;

    // Runs one statement and answers the number of rows it changed (0 for other statements).
    [[nodiscard]] Result<qint64> execute(const QString &sql, const QList<Variant> &parameters = {}) override;
    // Runs a text of several statements without parameters (schema scripts), in one round trip.
    [[nodiscard]] Status executeScript(const QString &sql) override;
    // Runs one statement and reads all its rows into a detached recordset.
    [[nodiscard]] Result<Recordset> query(const QString &sql, const QList<Variant> &parameters = {}) override;
    // The first column of the first row; Null when there is no row.
    [[nodiscard]] Result<Variant> queryValue(const QString &sql, const QList<Variant> &parameters = {}) override;

    // A client read: inside a read-only transaction (a savepoint made read-only within an open one) under
    // the client role, so that the database refuses any change and any secret column whatever the
    // statement says. The policy has been applied by the server's guard. The rows come in one answer
    // (libpq reads them whole), so parts are not used.
    [[nodiscard]] Result<Recordset> queryReadOnly(const QString &sql, const db::ReadPolicy &policy,
                                                  const QList<Variant> &parameters = {},
                                                  db::RowParts *parts = nullptr) override;
    // A client write as the server's guard accepted it (its target and rights checked on the tree), run
    // under the client-write role: the database refuses a change of a table or column the role may not
    // change whatever the statement says. The statement alone runs under the role (a savepoint inside an
    // open transaction, undone when it fails, so that a failed write leaves the transaction usable as on
    // SQLite); the server's own statements around it run as the login.
    [[nodiscard]] Result<qint64> executeClient(const QString &sql, const db::ReadPolicy &policy,
                                               const db::WriteTarget &target,
                                               const QList<Variant> &parameters = {}) override;
    // The same for an insert, with RETURNING for the named columns.
    [[nodiscard]] Result<Recordset> insertClient(const QString &sql, const db::ReadPolicy &policy,
                                                 const db::WriteTarget &target, const QStringList &returning,
                                                 const QList<Variant> &parameters = {}) override;
    // PostgreSQL keeps no row number for an insert: always 0 (statements say RETURNING what they need).
    [[nodiscard]] qint64 lastInsertRowId() const override { return 0; }
    // The sequences' last values of this connection (lastval(), which @@IDENTITY reads) are forgotten
    // once it may have taken any: PostgreSQL keeps them per connection and offers no way to set them.
    void takeOver(qint64 lastInsertRowId) override;

    // ---- transactions
    [[nodiscard]] Status beginTransaction() override;
    [[nodiscard]] Status commitTransaction() override;
    [[nodiscard]] Status rollbackTransaction() override;
    [[nodiscard]] int transactionCount() const override { return m_transactionCount; }
    [[nodiscard]] bool isTransactionAborted() const override;
    [[nodiscard]] quint64 transactionGeneration() const override { return m_transactionGeneration; }

    // ---- session settings (kept across a rollback that would otherwise undo them)
    [[nodiscard]] Status setCommandTimeout(int seconds) override;
    [[nodiscard]] int commandTimeout() const override { return m_commandTimeoutSeconds; }
    // A negative wait has no limit; 0 waits the shortest time PostgreSQL knows (its 0 means no limit).
    [[nodiscard]] Status setLockTimeout(int milliseconds) override;
    [[nodiscard]] int lockTimeout() const override { return m_lockTimeoutMs; }
    // The most a read may collect, in bytes of its answer on the wire (0 = no limit).
    void setAnswerLimit(qint64 bytes) override { m_answerLimit = bytes < 0 ? 0 : bytes; }
    [[nodiscard]] qint64 answerLimit() const override { return m_answerLimit; }

    // ---- notices: LISTEN on a channel, and waiting on the connection's socket for them
    [[nodiscard]] Status listen(const QString &channel) override;
    [[nodiscard]] QStringList takeHeardChannels() override;
    [[nodiscard]] Result<bool> awaitNotification(int timeoutMs) override;

    // ---- a connection the server dropped (see db::Database); reconnect() opens it again with
    // libpq's own copy of the open's parameters (no other copy of the password is kept), each try
    // bounded by the connect time-out and at most kReconnectTryMs.
    static constexpr int kReconnectTryMs = 3000;
    [[nodiscard]] bool connectionLost() override;
    [[nodiscard]] Status reconnect(bool now = false) override;

    // The statements prepared on the server for this connection now.
    [[nodiscard]] int preparedCount() const { return int(m_prepared.size()); }
    // What the statement cache did since the open: statements prepared, prepared statements
    // deallocated to make room, and statements run unnamed.
    struct StatementCounts {
        quint64 prepared = 0;
        quint64 deallocated = 0;
        quint64 unnamed = 0;
    };
    [[nodiscard]] StatementCounts statementCounts() const { return m_counts; }
    // Whether the last read's results came in binary form.
    [[nodiscard]] bool lastResultsInBinary() const { return m_lastResultsInBinary; }

private:
    struct Prepared {
        enum class Form { Unknown, Text, Binary };
        QByteArray name;
        std::list<QString>::iterator age;
        Form results = Form::Unknown; // decided at the first read
    };
    struct Bound {
        QList<QByteArray> values;
        QList<unsigned> types;
        QList<int> lengths;
        QList<int> formats;
        QList<bool> nulls;
    };

    PgConnection() = default;
    [[nodiscard]] Status checkUsable() const;
    [[nodiscard]] Result<Bound> bind(const QList<Variant> &parameters) const;
    // The prepared statement for a text and parameter types, prepared now when not yet cached and met
    // before; null for a text met for the first time, which runs unnamed.
    [[nodiscard]] Result<Prepared *> prepared(const QString &sql, const Bound &bound);
    // Whether a text not in the cache (`key`: with its parameter types) runs unnamed: one met before
    // is prepared, and so is the first of its shape (the text without its literal values); another of
    // a shape met before runs unnamed, and is remembered.
    [[nodiscard]] bool runsUnnamed(const QString &sql, const QString &key);
    // Whether the statement's results come in binary form: every column's type has a binary reader
    // and, unless every such statement takes it, the form is cheaper for its columns (their types
    // asked of the server once per statement).
    [[nodiscard]] bool resultsInBinary(Prepared &statement);
    // Whether a type the readers do not know is sent as its text (citext), asked once per type.
    [[nodiscard]] bool sentAsText(unsigned type);
    // Sends the prepared statement, or with none the text unnamed, with its parameters.
    [[nodiscard]] Status send(const Prepared *statement, const QString &sql, const Bound &bound, bool rowByRow,
                              bool binary = false);
    [[nodiscard]] Result<Recordset> readRows(bool binary);
    [[nodiscard]] Status applySettings();
    [[nodiscard]] Status simple(const char *command);
    // `role` quoted as a name; empty when it cannot be.
    [[nodiscard]] QByteArray quotedRole(const QString &role) const;
    // Runs `write` as one client statement under the client-write role (see executeClient).
    template<class T>
    [[nodiscard]] Result<T> asClientWriter(const std::function<Result<T>()> &write);
    struct TableColumn;
    [[nodiscard]] const QList<TableColumn> &tableColumns(unsigned table);
    // Discards the answers still pending after a read was stopped.
    void drain();
    void forgetTransaction();
    // One try at opening the connection again, within timeoutMs.
    [[nodiscard]] Status reopen(int timeoutMs);

    pg_conn *m_conn = nullptr;
    QString m_clientRole;
    QString m_clientWriteRole;
    std::unique_ptr<PgCatalogue> m_dialectCatalogue;
    std::unique_ptr<PgSchemaCatalogue> m_catalogue;
    int m_transactionCount = 0;
    // The channels of the notices taken since takeHeardChannels() last asked.
    QStringList m_heardChannels;
    quint64 m_transactionGeneration = 0;
    int m_commandTimeoutSeconds = 0;
    int m_lockTimeoutMs = 0;
    bool m_settingsChangedInTransaction = false;
    // A statement that may have taken a number of a sequence ran since the last takeOver().
    bool m_mayHaveTakenNumbers = false;
    qint64 m_answerLimit = 0;
    int m_cacheSize = 64;
    ConnectOptions::ResultForm m_resultForm = ConnectOptions::ResultForm::Cheaper;
    bool m_lastResultsInBinary = false;
    quint64 m_nextStatement = 0;
    std::unordered_map<QString, Prepared> m_prepared;
    std::list<QString> m_ages; // most recently used first
    bool m_prepareAtFirstUse = false;
    // The hashes of the texts (with their parameter types) run unnamed once, and of the shapes of the
    // texts met; let go whole when full (a text forgotten so is prepared or runs unnamed once more).
    std::unordered_set<size_t> m_metOnce;
    std::unordered_set<size_t> m_shapes;
    StatementCounts m_counts;
    // What the catalogue says of a table's columns, by column number, read once per table: whether
    // they accept NULL, and the field type a domain of the schema declares (qv_bit, qv_tinyint).
    struct TableColumn {
        bool nullable = true;
        VarType declared = VarType::Empty;
        int size = 0; // a case-insensitive text's declared length (its domain's); 0: the result's own
    };
    std::unordered_map<unsigned, QList<TableColumn>> m_tableColumns;
    std::unordered_map<unsigned, bool> m_sentAsText;
    // The channels listened to, to listen to again on a new connection.
    QStringList m_channels;
    // Set by the notice receiver when the server said it ends the session (FATAL, while idle).
    bool m_serverEnded = false;
    int m_connectTimeoutMs = 0;
    // The pacing of reconnect(): the pause after the last failed try, and when the next may start.
    int m_reconnectPauseMs = 0;
    qint64 m_nextReconnectMs = 0;
    ErrorInfo m_reconnectFailure;
};

} // namespace qv::pg
