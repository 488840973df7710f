// SessionContext: what every concern service of a DataCenter session works in. It holds the
// session's database connection, its user and the state object, the client guard and the state of
// the transaction that all calls share, and offers the statements every service needs once:
// bound statements of the server's own, the client's statements under the client rule set, the
// selection of the rows a client condition meets, the row rule checks and the operation log.
//
// The session front (DataCenter) fills it at log-in and empties it at log-out; the services only
// read it. It is used by one thread at a time, like the session.
#pragma once

#include "connectionpool.h"
#include "datahosterrors.h"

#include "serverhealth.h"

#include "db/dialectstatements.h"
#include "db/readauthorizer.h"
#include "sql/renderer.h"

#include "recordset.h"
#include "result.h"
#include "variant.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>
#include <vector>
#include <memory>
#include <optional>

namespace qv::db {
class Database;
}
namespace qv::config {
class TGlobalSettings;
class TConnInfo;
} // namespace qv::config
namespace qv::observa {
class TObservator;
class TDBUser;
class TLogFile;
struct TTableInfo;
} // namespace qv::observa

namespace qv::datahost {

class CallGate;
class ClientGuard;
class DataCenter;
class ReadScope;
class DocBundleCoordinator;

class SessionContext {
public:
    SessionContext();
    ~SessionContext();
    SessionContext(const SessionContext&) = delete;
    SessionContext& operator=(const SessionContext&) = delete;

    // ---- the session's state (valid between log-in and log-out)
    // The connection and its guard are lent to the session for a call (see ConnectionPool): from the
    // start of the call's frame (keepConnected) to its end, or to the end of a transaction.
    [[nodiscard]] bool hasConnection() const { return m_connection != nullptr; }
    [[nodiscard]] db::Database& connection() const { return *m_connection; }
    [[nodiscard]] ClientGuard& guard() const { return *m_guard; }
    // The rows of the record tables the user may read and the frames he may open (as at log-in), shared
    // with the user's other sessions.
    [[nodiscard]] const ReadScope& readScope() const { return *m_readScope; }
    [[nodiscard]] bool hasReadScope() const { return m_readScope != nullptr; }
    [[nodiscard]] observa::TObservator& observator() const { return *m_observator; }
    [[nodiscard]] std::shared_ptr<observa::TObservator> sharedObservator() const { return m_observator; }
    [[nodiscard]] observa::TDBUser& user() const { return *m_user; }
    [[nodiscard]] qint32 uid() const;
    [[nodiscard]] bool memberOfAdmins() const;
    // The session's bookkeeping of open combined documents (made by the front on first use).
    [[nodiscard]] DocBundleCoordinator& docBundle() const { return m_docBundle(); }
    // The document number the session holds for a numbered field (taken by its SerialNumber's Peep),
    // as a client writes it ("EP1-007"); empty when it holds none.
    [[nodiscard]] QString takenNumber(const QString& field) const { return m_takenNumber ? m_takenNumber(field) : QString(); }
    // The session's number for the field went into a row: the next Peep takes a new one.
    void numberUsed(const QString& field) const
    {
        if (m_numberUsed)
            m_numberUsed(field);
    }
    // The registration of the data server the session runs in (ServerRegistration); 0 outside one.
    [[nodiscard]] qint32 serverId() const { return m_serverId; }
    // Refuses while the server has lost its registration (or ended it); success otherwise.
    [[nodiscard]] Status mayWrite() const;
    // Refuses once the server could not register again.
    [[nodiscard]] Status mayServe() const;
    // At the start of each call: a connection the database server dropped (a restart, an
    // administrator's kill, a cut network) is replaced, so that the session goes on as the same user
    // with the same rights, which are the state object's, not the connection's. While the server's
    // watch finds the database away nobody here tries (RegistrationLost at once); once it has
    // registered again the next call tries at once, else the connection paces its own tries. A
    // client transaction that was open is gone: this call answers TransactionLost, and so do its
    // writes and its commit until the client rolls it back. A session that holds no connection is
    // lent one first; one that cannot be opened answers RegistrationLost, as a failed reconnection.
    [[nodiscard]] Status keepConnected();
    // One call of the session: the connection lent during it goes back to the pool when the outermost
    // call ends, unless a transaction is open (the client's, also an aborted one).
    class Call {
    public:
        explicit Call(SessionContext& session)
            : m_session(session)
        {
            ++m_session.m_calls;
        }
        ~Call()
        {
            if (--m_session.m_calls == 0)
                m_session.callEnded();
        }
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

    private:
        SessionContext& m_session;
    };

    // ---- the shared transaction
    [[nodiscard]] bool inTransaction() const { return m_inTransaction; }
    // True while the open transaction is one call's own, not the client's.
    [[nodiscard]] bool methodTransaction() const { return m_methodTransaction; }
    [[nodiscard]] bool aborted() const { return m_aborted; }
    [[nodiscard]] bool clientTransactionOpen() const { return m_inTransaction && !m_methodTransaction && !m_aborted; }
    // Why the aborted client transaction takes no more writes: its connection was lost, or a write failed.
    [[nodiscard]] ErrorInfo abortedError() const;
    [[nodiscard]] bool isAbortedError(const ErrorInfo& error) const;
    // Work that must wait until the current write is committed (at the end of the call, or with the
    // client's transaction); a rollback drops it. Outside a transaction it runs at once.
    void afterCommit(std::function<void()> work);
    // The client's transaction committed: the work waiting for it runs.
    void committed();
    // The numbered write the current call is (its session ticket and call number): the transaction
    // that commits it records, before it commits, that it was applied (SessionTickets), so the record
    // is in the database exactly when the write is. Set for the call by the session's front.
    struct CallMark {
        QString ticket;
        qint64 number = 0;
        QString method;
    };
    void markCall(std::optional<CallMark> mark) { m_callMark = std::move(mark); }
    // Writes the pending mark into the open transaction (nothing when none is pending); the commit
    // that follows lets it go.
    [[nodiscard]] Status recordCallMark();
    // Rolls the open transaction back. A client's transaction rolled back because one of its
    // writes failed stays open as aborted unless the client itself asked for the rollback.
    void rollback(bool clientAsked);

    // ---- the server's own statements, values bound
    [[nodiscard]] Status run(const QString& sql, const QList<Variant>& params = {});
    // The same with parameters bound from where they lie (see db::ViewParameter).
    [[nodiscard]] Status runViews(const QString& sql, std::span<const db::ViewParameter> params);
    // The rows the statement changed.
    [[nodiscard]] Result<qint64> changed(const QString& sql, const QList<Variant>& params = {});
    [[nodiscard]] Result<Recordset> rows(const QString& sql, const QList<Variant>& params = {});
    // True when the select answers at least one row.
    [[nodiscard]] Result<bool> exists(const QString& sql, const QList<Variant>& params = {});
    // A session statement of the dialect (BEGIN/COMMIT/ROLLBACK TRANSACTION).
    [[nodiscard]] Status sessionStatement(const QString& text);
    // RecordNotFound unless table has a row whose keyColumn is id.
    [[nodiscard]] Status requireRow(const QString& table, const QString& keyColumn, const QString& id);
    // The same within the user's read scope: a row he may not read is not there for him.
    [[nodiscard]] Status requireReadableRow(const QString& table, const QString& keyColumn, const QString& id);
    // The statement that stamps the creator of the row of table whose keyColumn is the second
    // parameter (the user is the first). Rows are written one after the other into one table, so
    // the text of the last table is kept: the same string each row is found by the statement cache
    // without being made and hashed again.
    [[nodiscard]] const QString& creatorStamp(const QString& table, const QString& keyColumn);
    // Stamps the rows of table that meet filter as changed now by the session's user.
    [[nodiscard]] Status stampUpdated(const QString& table, const QString& filter, const QList<Variant>& params = {});
    // The session's user as the owner in the access list of a new record.
    [[nodiscard]] Status addOwner(const QString& recordId);
    // A new record id; fails as a call, also before log-in.
    [[nodiscard]] Result<QString> newId();

    // ---- client text (already accepted by the guard)
    // Runs one write that carries client text under the client rule set: it reads what a client may
    // read and changes only target.
    [[nodiscard]] Status executeClient(const QString& text, const db::WriteTarget& target);
    // Runs one client INSERT (a tree built from the pieces the guard accepted) the same way. With
    // namesRows it answers the rows it inserted as a filter on exactly those (their key values, see
    // rowkeys.h), for the server's own statements of the same write; without, it reads nothing back.
    [[nodiscard]] Result<std::optional<QString>> insertClient(sql::Statement& statement, const QString& table,
                                                              bool namesRows);
    // The same for one row of literals into the listed columns of table: a row of a shape written
    // before runs from its kept text without the statement's tree being built.
    [[nodiscard]] Result<std::optional<QString>> insertRow(const QString& table, const QStringList& columns,
                                                           std::vector<sql::ExprPtr> values, bool namesRows);
    // A row of the client's plain literals into the listed columns of table (`against`: the table's
    // columns in the call's reading) bound for the text kept for its shape, where the literals lie;
    // false when no text of its shape is kept or a value does not fit it (see db::DialectStatements::keptRow).
    [[nodiscard]] bool keptInsertRow(const QString& table, const QStringList& columns,
                                     const QList<db::ColumnInfo>& against, std::span<const sql::PlainLiteral> literals,
                                     db::KeptRow& row);
    // Runs that row as a client INSERT into table; it reads nothing back.
    [[nodiscard]] Status insertKeptRow(const QString& table, const db::KeptRow& row);
    // The rows of table that meet the client's condition (over its FROM source when one is given),
    // selected once under the client rule set, as a filter on exactly those rows that the server's own
    // statements of the same write use: the values of the table's key (see rowkeys.h). Rights are
    // checked and the write is done on these rows, so a condition that answers differently each time
    // cannot widen a write.
    [[nodiscard]] Result<QString> matchingRows(const QString& table, const QString& fromSrc, const QString& condition);
    // One write on the rows a client condition meets: the condition passes the guard, the call's
    // transaction begins, the rows are chosen once (matchingRows), write acts on exactly those, and
    // the call is logged as method with logParams once it has committed.
    [[nodiscard]] Status writeMatchingRows(const QString& table, const QString& fromSrc, const QString& condition,
                                           qint32 method, const QStringList& logParams,
                                           const std::function<Status(const QString& keys)>& write);
    // Whether table holds personal rows for the session's user (see ReadScope).
    [[nodiscard]] bool hasRowRule(const QString& table) const;
    // Refuses when a row that filter selects is another user's personal row (see ReadScope).
    [[nodiscard]] Status checkRowRule(const QString& table, const QString& filter, bool withShared = false);
    // Refuses (error) when a row that filter selects hangs on a record the session's user may not
    // read: a row written into another's record, or moved there, would be his to change no more.
    [[nodiscard]] Status checkHangsOnReadable(const QString& table, const QString& filter, const DataHostError& error);
    // With parts, a long read's rows may go to the client in parts as they are read (db::RowParts).
    [[nodiscard]] Result<Recordset> clientRead(const QString& text, db::RowParts* parts = nullptr);
    // The same for a SELECT the guard accepted as this tree (used up).
    [[nodiscard]] Result<Recordset> clientRead(sql::Statement& statement, db::RowParts* parts = nullptr);
    // The session user's read scope (see ReadScope) for a statement with client text; unfiltered
    // names the table a write changes, at the query depth where the write names it (its rows are
    // checked, not hidden).
    [[nodiscard]] sql::RowFilter rowFilter(const QString& unfiltered = {}, int depth = 0) const;
    // The guard's checks of a read's or a write's condition, group by and order by (blank ones pass).
    // Over sources (a report's FROM text) the fragments' names are checked in their scope, so that
    // they may name the sources' columns by their aliases.
    [[nodiscard]] Status filterChecks(const QString& condition, const QString& groupBy = {}, const QString& orderBy = {},
                                      const QString& overSources = {});

    // ---- dictionary and log
    [[nodiscard]] Result<std::shared_ptr<const observa::TTableInfo>> tableInfo(const QString& name);
    [[nodiscard]] bool tableExists(const QString& name) const;
    // False when no call is logged: the caller need not put its parameters together.
    [[nodiscard]] bool logsCalls() const;
    // Records a succeeded call in the operation log; the log's failure never fails the call.
    void logCall(qint32 method, const QStringList& params);
    void logSubCall(qint32 interface, qint32 method, const QStringList& params);
    // The number the operation log knows this session by: unique among the sessions of the
    // process, so that a reader can rebuild each session's transactions from interleaved records.
    [[nodiscard]] quint32 logSession() const { return m_logSession; }

private:
    // The front fills and empties the state, begins and ends the client's transactions.
    friend class DataCenter;
    friend class MethodTransaction;

    // A connection from the pool unless the session holds one; the pool's failure as it is.
    [[nodiscard]] Status borrowConnection();
    // The connection goes back to the pool (none: nothing happens).
    void returnConnection();
    // The same at the end of a log-in: what the session's statements left in its connections is
    // not seen by its next log-in, which the pool takes for another session.
    void endHolding();
    // The outermost call ended: the connection goes back unless a transaction holds it.
    void callEnded();
    void leaveGate();

    std::shared_ptr<observa::TObservator> m_observator;
    std::shared_ptr<config::TGlobalSettings> m_settings;
    std::shared_ptr<config::TConnInfo> m_connInfo;
    std::shared_ptr<observa::TLogFile> m_logFile;
    std::shared_ptr<observa::TDBUser> m_user;
    // Lends the connections; set while the session is logged in (or logging in).
    std::shared_ptr<ConnectionPool> m_pool;
    std::unique_ptr<ConnectionPool::Lent> m_lent;
    // The lent connection and its guard (none while the session holds none).
    db::Database* m_connection = nullptr;
    ClientGuard* m_guard = nullptr;
    std::shared_ptr<const ReadScope> m_readScope;
    // The row identity of the session's last insert, as its connection answered when it went back.
    qint64 m_lastInsertRowId = 0;
    // The number the pool knows the session by while it is logged in (a new one for each log-in).
    quint32 m_holder = 0;
    int m_calls = 0;
    // The texts of the client's inserts, written once a shape of row (see db::InsertTexts).
    db::InsertTexts m_insertTexts;
    // Told of a rollback (whether it was the client's transaction), so that what the session's
    // sub-objects counted in it goes with it.
    std::function<void(bool clientTransaction)> m_rolledBack;
    std::function<DocBundleCoordinator&()> m_docBundle;
    std::function<QString(const QString& field)> m_takenNumber;
    std::function<void(const QString& field)> m_numberUsed;
    std::vector<std::function<void()>> m_afterCommit;
    std::optional<CallMark> m_callMark;
    struct CreatorStamp {
        QString table;
        QString keyColumn;
        QString text;
    };
    CreatorStamp m_creatorStamp;

    qint32 m_serverId = 0;
    std::shared_ptr<const ServerHealth> m_health;
    // Bounds the server's calls in the database (none: unbounded). The session holds a place from
    // taking a connection to the end of the call; a client transaction's later calls, which keep
    // their connection, take none (they may hold locks that calls with places wait for).
    std::shared_ptr<CallGate> m_gate;
    int m_gateWaitMs = 30000;
    bool m_inGate = false;
    bool m_inTransaction = false;
    bool m_methodTransaction = false;
    bool m_aborted = false;
    // The aborted transaction was lost with the connection.
    bool m_transactionLost = false;
    // A call was refused while the server's watch found the database away.
    bool m_waitedForServer = false;
    quint32 m_logSession = 0;
};

// The transaction of one call, begun when made. When the client's transaction is open the call
// joins it and commits nothing of its own. commit() ends the call's own transaction; one left
// without commit() is rolled back (a failed write's rollback of the client's transaction stays
// with the front's frame).
class MethodTransaction {
public:
    explicit MethodTransaction(SessionContext& session);
    ~MethodTransaction();
    MethodTransaction(const MethodTransaction&) = delete;
    MethodTransaction& operator=(const MethodTransaction&) = delete;
    // Why the transaction could not begin; success otherwise.
    [[nodiscard]] const Status& status() const { return m_status; }
    [[nodiscard]] Status commit();

private:
    SessionContext& m_session;
    Status m_status;
    bool m_own = false;
    bool m_committed = false;
};

} // namespace qv::datahost
