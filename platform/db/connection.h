// One open SQLite database, and the only way the programs open one: the data server's connection to
// the sales database, and the client's read-only look at its local configuration file. It opens in WAL mode
// with foreign keys enforced and a busy time-out (the lock time-out of the connection entry), keeps a
// cache of prepared statements, runs statements with bound Variant parameters, and reads result sets
// into detached, fully loaded Recordsets whose field types follow the columns' declared types.
// Transactions nest the way the server's "BEGIN/COMMIT TRANSACTION" with @@TRANCOUNT do: only the
// outermost level reaches SQLite. Client reads run read-only under an authorizer (ReadPolicy).
// A connection is used by one thread at a time.
#pragma once

#include "database.h"
#include "dberrors.h"
#include "readauthorizer.h"
#include "readpolicy.h"
#include "schemacatalogue.h"
#include "statementcache.h"
#include "recordset/recordset.h"
#include "value/result.h"
#include "value/variant.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

namespace qv::db {

class PreparedStatement;
class SqlCatalogue;

class Connection final : public Database
{
public:
    struct Options {
        QString path;                   // database file; ":memory:" for a private in-memory database
        bool create = false;            // create the file when it does not exist
        bool readOnly = false;
        int busyTimeoutMs = 30000;      // how long a statement waits for another writer's lock
        int statementCacheSize = 64;
        bool systemViews = true;        // offer sysobjects/syscolumns/sysforeignkeys and OBJECT_ID
        bool writeAheadLog = true;      // WAL; off for a file that is shipped and opened read-only
        bool privateFile = true;        // a created file is the owner's alone; off for a file others read
    };

    // Opens the database. A missing file is an error unless create is set.
    [[nodiscard]] static Result<std::unique_ptr<Connection>> open(const Options &options);

    // Rolls back an open transaction and closes.
    ~Connection() override;

    [[nodiscard]] Backend backend() const override { return Backend::Sqlite; }
    [[nodiscard]] const sql::Renderer &renderer() const override;
    [[nodiscard]] const sql::Catalogue &dialectCatalogue() override;

    [[nodiscard]] const QString &path() const { return m_path; }
    [[nodiscard]] sqlite3 *handle() const { return m_db; }
    [[nodiscard]] SqliteCatalogue &catalogue() override { return *m_catalogue; }
    [[nodiscard]] StatementCache &statementCache() { return *m_cache; }

    // ---- statements in SQLite's own dialect, with ?1.. parameters
    // Runs one statement and answers the number of rows it changed.
    [[nodiscard]] Result<qint64> execute(const QString &sql, const QList<Variant> &parameters = {}) override;
    // The same with its parameters bound straight from their UTF-16 (see Database::executeViews).
    [[nodiscard]] Result<qint64> executeViews(const QString &sql, std::span<const ViewParameter> parameters) override;
    // Runs a text of several statements without parameters (schema scripts).
    [[nodiscard]] Status executeScript(const QString &sql) override;
    // Runs one statement and reads all its rows into a detached recordset.
    [[nodiscard]] Result<Recordset> query(const QString &sql, const QList<Variant> &parameters = {}) override;
    // The first column of the first row; Null when there is no row.
    [[nodiscard]] Result<Variant> queryValue(const QString &sql, const QList<Variant> &parameters = {}) override;
    // A read on behalf of a client: prepared under an authorizer that allows reading only and
    // applies the policy; a refusal answers err::ReadOnly or the engine's authorization error with
    // the policy's reason. The prepared statement is kept for the same text under an equal policy.
    [[nodiscard]] Result<Recordset> queryReadOnly(const QString &sql, const ReadPolicy &policy,
                                                  const QList<Variant> &parameters = {},
                                                  RowParts *parts = nullptr) override;
    // A write on behalf of a client: prepared under an authorizer that lets it read what the
    // policy allows and change only `target`; answers the rows changed. A refusal answers the
    // engine's authorization error with the policy's reason. The prepared statement is kept for the
    // same text, policy and target.
    [[nodiscard]] Result<qint64> executeClient(const QString &sql, const ReadPolicy &policy, const WriteTarget &target,
                                               const QList<Variant> &parameters = {}) override;
    // The same with its parameters bound straight from their UTF-16 (see Database::executeClientViews).
    [[nodiscard]] Result<qint64> executeClientViews(const QString &sql, const ReadPolicy &policy,
                                                    const WriteTarget &target,
                                                    std::span<const ViewParameter> parameters) override;
    // A client insert under the same authorizer; the named columns of the rows it wrote are read back
    // by rowid. An insert whose own rows cannot be told from rows its triggers wrote to the same
    // table fails after writing; the caller's transaction undoes it.
    [[nodiscard]] Result<Recordset> insertClient(const QString &sql, const ReadPolicy &policy, const WriteTarget &target,
                                                 const QStringList &returning,
                                                 const QList<Variant> &parameters = {}) override;
    // The rowid of the last row inserted on this connection.
    [[nodiscard]] qint64 lastInsertRowId() const override;
    // The row identity of the last insert becomes the session's own (@@IDENTITY answers it).
    void takeOver(qint64 lastInsertRowId) override;

    // ---- transactions
    // Opens a transaction level. The outermost level starts an immediate (writing) transaction.
    [[nodiscard]] Status beginTransaction() override;
    // Closes one level; the outermost commits. NoTransaction when none is open.
    [[nodiscard]] Status commitTransaction() override;
    // Rolls back every level, as the server's ROLLBACK TRANSACTION does. NoTransaction when none is open.
    [[nodiscard]] Status rollbackTransaction() override;
    // The number of open levels (the server's @@TRANCOUNT).
    [[nodiscard]] int transactionCount() const override { return m_transactionCount; }
    // True when SQLite rolled an open transaction back on its own (after an I/O error, a full disk, ...).
    // Every statement then fails with err::TransactionAborted until rollbackTransaction() is called,
    // so that later statements never run outside the transaction the caller believes open.
    [[nodiscard]] bool isTransactionAborted() const override { return m_transactionAborted; }
    // Changes each time the outermost transaction ends (commit or rollback); guards use it to tell
    // whether their transaction still exists.
    [[nodiscard]] quint64 transactionGeneration() const override { return m_transactionGeneration; }

    // ---- session settings
    // How long a statement waits for a lock held by another connection, in milliseconds.
    void setBusyTimeout(int milliseconds);
    [[nodiscard]] int busyTimeout() const { return m_busyTimeoutMs; }
    // The busy time-out; a negative wait is the longest SQLite knows.
    [[nodiscard]] Status setLockTimeout(int milliseconds) override;
    [[nodiscard]] int lockTimeout() const override { return m_busyTimeoutMs; }
    // How long one statement may run before it is interrupted, in seconds; 0 = no limit.
    [[nodiscard]] Status setCommandTimeout(int seconds) override;
    [[nodiscard]] int commandTimeout() const override { return m_commandTimeoutSeconds; }
    // The most a read may collect, in bytes of its answer on the wire (0 = no limit): rows stop being read, and
    // the read fails, as soon as the answer passes it.
    void setAnswerLimit(qint64 bytes) override { m_answerLimit = bytes < 0 ? 0 : bytes; }
    [[nodiscard]] qint64 answerLimit() const override { return m_answerLimit; }

private:
    Connection() = default;
    [[nodiscard]] Status checkUsable() const;
    // A statement for client text, prepared under the authorizer in place, from the cache when one
    // was prepared for the same text under an equal policy and the same target.
    [[nodiscard]] Result<PreparedStatement> acquireClient(const QString &sql, const ReadPolicy &policy,
                                                          const WriteTarget *target);
    [[nodiscard]] Status bindAll(PreparedStatement &statement, const QList<Variant> &parameters);
    [[nodiscard]] Status bindViews(PreparedStatement &statement, std::span<const ViewParameter> parameters);
    // execute and executeClient with the parameters bound by `bind` (a PreparedStatement& to a Status).
    template <class Bind>
    [[nodiscard]] Result<qint64> executeBound(const QString &sql, const Bind &bind);
    template <class Bind>
    [[nodiscard]] Result<qint64> executeClientBound(const QString &sql, const ReadPolicy &policy,
                                                    const WriteTarget &target, const Bind &bind);
    // With parts, every column of a declared type, the rows go in parts (RowParts) as they are read.
    [[nodiscard]] Result<Recordset> readAll(PreparedStatement &statement, RowParts *parts = nullptr);
    [[nodiscard]] ErrorInfo stepFailure(int rc);
    void startCommandClock();
    // True once the statement running has used up the command time-out.
    [[nodiscard]] bool commandTimePassed() const;
    static int progressHandler(void *self);

    sqlite3 *m_db = nullptr;
    QString m_path;
    std::unique_ptr<AuthorizerGate> m_authorizer;
    std::unique_ptr<StatementCache> m_cache;
    QByteArray m_bindScratch; // the UTF-8 of texts bound from where they lie, kept between binds
    std::unique_ptr<SqliteCatalogue> m_catalogue;
    std::unique_ptr<SqlCatalogue> m_dialectCatalogue;
    int m_transactionCount = 0;
    mutable bool m_transactionAborted = false;
    mutable quint64 m_transactionGeneration = 0;
    int m_busyTimeoutMs = 0;
    int m_commandTimeoutSeconds = 0;
    qint64 m_commandStartNs = -1; // the steady clock when the running statement began; -1: none yet
    bool m_timedOut = false;
    qint64 m_answerLimit = 0;
    // The policies client statements were prepared under; a statement's cache key names its policy's
    // place here. Few: the server hands out one read and one write policy.
    std::vector<ReadPolicy> m_clientPolicies;
    // The cache tag of the last client statement, kept for the next one of the same policy and
    // target: rows inserted one after the other ask for the same tag each time.
    struct ClientTag {
        size_t policy = 0;
        int action = -1; // -1: a read
        QString table;   // as the target named it
        QString tag;
    };
    std::optional<ClientTag> m_lastClientTag;
};

} // namespace qv::db
