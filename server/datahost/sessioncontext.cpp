// The statements every concern service shares, and the scoped transaction of one call. The
// server's own statements are SQLite text with their values bound; only client text (already
// accepted by the guard as a tree) goes through the dialect's translation, under the client rule
// set. Filters handed between services are either bound or the key values of rows the server selected.
#include "sessioncontext.h"

#include "rowkeys.h"

#include <atomic>
#include <optional>
#include <utility>

#include "callgate.h"
#include "clientguard.h"
#include "datahosterrors.h"
#include "readscope.h"
#include "sessiontickets.h"

#include "tconninfo.h"
#include "db/connection.h"
#include "db/dberrors.h"
#include "db/dialectstatements.h"
#include "logenums.h"
#include "tdbuser.h"
#include "tglobalsettings.h"
#include "tlogfile.h"
#include "tobservator.h"
#include "ttableinfo.h"

namespace qv::datahost {

namespace {

// Numbers log sessions across the whole process: the counter is a static atomic, so sessions made
// on different threads at once still get different numbers. A number can come back only after the
// 32-bit counter has wrapped.
quint32 nextLogSession()
{
    static std::atomic<quint32> counter{0};
    quint32 number = ++counter;
    // 0 stands for "no session" in the log.
    while (number == 0)
        number = ++counter;
    return number;
}

// Counts apart from nextLogSession(), because one session may use up several holder numbers:
// endHolding() draws a new one while the log session stays. Zero is skipped here too when the
// counter wraps.
quint32 nextHolder()
{
    static std::atomic<quint32> counter{0};
    quint32 number = ++counter;
    while (number == 0)
        number = ++counter;
    return number;
}

} // namespace

SessionContext::SessionContext()
    : m_holder(nextHolder())
    , m_logSession(nextLogSession())
{
}
SessionContext::~SessionContext()
{
    // Gives back the place in the gate as well as the connection, so a session that dies in the
    // middle of a call keeps neither from the others.
    returnConnection();
}

qint32 SessionContext::uid() const
{
    // Without a user the id is 0, and stampUpdated() and addOwner() would write that 0 into the
    // row. Methods that stamp rows need the user set first.
    return m_user ? m_user->UID() : 0;
}

bool SessionContext::memberOfAdmins() const
{
    return m_user && m_user->MemberOfAdmins();
}

// ---- transactions

void SessionContext::afterCommit(std::function<void()> work)
{
    // Inside a transaction the work waits for committed(), and rollback() drops it unrun; outside
    // one there is nothing to wait for, so it runs before this call returns.
    if (m_inTransaction)
        m_afterCommit.push_back(std::move(work));
    else
        work();
}

void SessionContext::committed()
{
    // The list is moved out before it is walked, since a piece of work may itself call
    // afterCommit() and would otherwise change the vector under the loop. The clear() gives the
    // moved-from vector a known, empty state.
    auto waiting = std::move(m_afterCommit);
    m_afterCommit.clear();
    for (const auto& work : waiting)
        work();
}

// Ends two kinds of transaction differently. One opened by a MethodTransaction is simply over
// afterwards. One the client opened, when it fails without the client asking, leaves
// m_inTransaction and m_aborted both set; a later rollback with clientAsked true clears them.
void SessionContext::rollback(bool clientAsked)
{
    m_afterCommit.clear();
    // Has to be worked out before m_methodTransaction is cleared below, or a call's own
    // transaction would pass for the client's and leave the session aborted.
    const bool clientTransaction = m_inTransaction && !m_methodTransaction;
    if (m_rolledBack)
        m_rolledBack(clientTransaction);
    // A connection that was just replaced has no open transaction, so the count is checked first.
    // The result is dropped because the session's own state must be reset whether or not the
    // database could still answer.
    if (m_connection && m_connection->transactionCount() > 0)
        (void)sessionStatement(QStringLiteral("IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION"));
    m_methodTransaction = false;
    if (clientTransaction && !clientAsked) {
        m_aborted = true; // stays "in transaction" until the client rolls back
        // Remembers why the transaction went, for abortedError(): a dropped connection is told to
        // the client as TransactionLost, anything else as TransactionAborted.
        m_transactionLost = m_connection && m_connection->connectionLost();
        // The earlier writes of this transaction were logged when they succeeded.
        logCall(observa::dcRollbackTrans, {});
        return;
    }
    m_inTransaction = false;
    m_aborted = false;
}

// Asks mayServe() first, so when both flags are set the caller hears RegistrationEnded and not
// RegistrationLost. A session without a ServerHealth passes both checks.
Status SessionContext::mayWrite() const
{
    if (const Status s = mayServe(); !s.ok())
        return s;
    if (m_health && m_health->lost.load())
        return makeError(errors::RegistrationLost);
    return {};
}

Status SessionContext::mayServe() const
{
    if (m_health && m_health->ended.load())
        return makeError(errors::RegistrationEnded);
    return {};
}

// Takes a place in the gate first and a connection second, and gives the place back if the pool
// lends none. Calling it again while a connection is held does nothing.
Status SessionContext::borrowConnection()
{
    // A connection kept for an open transaction is used again without passing the gate:
    // callEnded() gave up the place but not the connection, and the next call of that transaction
    // does not wait here.
    if (m_lent)
        return {};
    if (!m_pool || !m_connInfo)
        return makeError(errors::InvalidSystemUser);
    if (m_gate && !m_inGate) {
        if (!m_gate->enter(std::chrono::milliseconds(m_gateWaitMs)))
            return makeError(errors::ServerBusy);
        m_inGate = true;
    }
    // The last insert id saved by returnConnection() is handed over with the holder number, so the
    // value the session saw on its previous connection can follow it to this one.
    auto lent = m_pool->lend(server::ConnectionEntry::from(*m_connInfo), m_holder, m_lastInsertRowId);
    if (!lent.ok()) {
        leaveGate();
        return lent.error();
    }
    m_lent = std::move(lent).value();
    // Both are plain pointers into the loan and are valid only as long as m_lent is held;
    // returnConnection() sets them to null before it gives the loan back.
    m_connection = m_lent->connection.get();
    m_guard = m_lent->guard.get();
    return {};
}

void SessionContext::leaveGate()
{
    // The exchange makes a second call harmless, which matters because callEnded() leaves the gate
    // and then may call returnConnection(), which leaves it again. m_inGate is set only after
    // m_gate let the session in, so the pointer needs no test.
    if (std::exchange(m_inGate, false))
        m_gate->leave();
}

void SessionContext::returnConnection()
{
    // Comes before the test of m_lent, so the place is given up even when no connection is held.
    leaveGate();
    if (!m_lent)
        return;
    // Must be read while the connection is still the session's; after giveBack() another session
    // may be using it.
    m_lastInsertRowId = m_connection->lastInsertRowId();
    m_connection = nullptr;
    m_guard = nullptr;
    if (m_pool)
        m_pool->giveBack(std::move(m_lent));
    // borrowConnection() takes a filled m_lent for a connection in hand, so it must be empty from
    // here on, also when there is no pool to take the loan back.
    m_lent.reset();
}

// Cuts the tie to earlier loans: the next one is asked for under a new holder number and with no
// last insert id. The id is zeroed after returnConnection(), which would otherwise store the old
// value again.
void SessionContext::endHolding()
{
    returnConnection();
    m_lastInsertRowId = 0;
    m_holder = nextHolder();
}

void SessionContext::callEnded()
{
    leaveGate();
    // An open transaction lives on its connection, so the connection stays with the session until
    // a call ends outside a transaction. An aborted client transaction counts as open here, as
    // m_inTransaction is still set.
    if (m_lent && !m_inTransaction)
        returnConnection();
}

// Makes sure of a working connection before a call goes on. It borrows one if none is held,
// reconnects one that dropped, and reports TransactionLost when the drop took an open client
// transaction with it.
Status SessionContext::keepConnected()
{
    if (!m_connection && m_pool) {
        // Opening failed where a connection of the session's own would have failed to reconnect; a
        // call that found no place in the database says so as it is.
        if (const Status s = borrowConnection(); !s.ok())
            return s.error().number == errors::ServerBusy.number ? s : makeError(errors::RegistrationLost);
    }
    if (!m_connection || !m_connection->connectionLost())
        return {};
    // While the server's own registration is lost the session does not try to reconnect. It notes
    // that it was refused, and the first attempt after the registration is back passes true to
    // reconnect(); later ones pass false again.
    if (m_health && m_health->lost.load()) {
        m_waitedForServer = true;
        return makeError(errors::RegistrationLost);
    }
    const bool now = std::exchange(m_waitedForServer, false);
    // Noted before reconnecting, because only a transaction open on the old connection can have
    // been lost with it.
    const bool hadTransaction = m_inTransaction;
    if (const Status s = m_connection->reconnect(now); !s.ok())
        return makeError(errors::RegistrationLost);
    // A transaction already aborted was rolled back (and logged so) when it failed.
    if (!hadTransaction || m_aborted)
        return {};
    // Nothing to roll back on the new connection: what the session counted in the transaction goes.
    rollback(false);
    // rollback(false) has ended a call's own transaction completely, so the call may start afresh.
    // A client's transaction is still marked open and aborted, and its owner has to be told.
    if (!m_inTransaction)
        return {};
    // rollback() took this flag from connectionLost(), which it asked of the connection after the
    // reconnect. Without setting it here, abortedError() could later say TransactionAborted for a
    // transaction that was really lost.
    m_transactionLost = true;
    return makeError(errors::TransactionLost);
}

ErrorInfo SessionContext::abortedError() const
{
    return makeError(m_transactionLost ? errors::TransactionLost : errors::TransactionAborted);
}

// Compares numbers only, so an error counts as one of these two whatever its text says.
bool SessionContext::isAbortedError(const ErrorInfo& error) const
{
    return error.number == errors::TransactionAborted.number || error.number == errors::TransactionLost.number;
}

MethodTransaction::MethodTransaction(SessionContext& session)
    : m_session(session)
    , m_own(!session.m_inTransaction)
{
    // Writes of the client's transaction are refused as well as the call's own.
    m_status = m_session.mayWrite();
    // With m_own false neither commit() nor the destructor touches the session. commit() then
    // answers success without doing anything, so a caller must look at status() before it writes,
    // as writeMatchingRows() does.
    if (!m_status.ok()) {
        m_own = false;
        return;
    }
    if (!m_own)
        return; // the client's transaction is open: the call joins it and commits nothing itself
    m_status = m_session.sessionStatement(QStringLiteral("BEGIN TRANSACTION"));
    if (!m_status.ok()) {
        m_own = false;
        return;
    }
    // Set only after BEGIN succeeded. The second flag tells rollback() that this transaction
    // belongs to a call, and a MethodTransaction made inside it sees the first and joins.
    m_session.m_inTransaction = true;
    m_session.m_methodTransaction = true;
}

// The test of m_methodTransaction avoids a second rollback: if the session already rolled this
// transaction back, for example in keepConnected(), the flag is down.
MethodTransaction::~MethodTransaction()
{
    // A call that leaves without committing takes its statements back with it.
    if (m_own && !m_committed && m_session.m_methodTransaction)
        m_session.rollback(false);
}

// Writes the mark on the session's connection. As commit() calls it before COMMIT, the mark and
// the call's writes are kept or undone together. A call without a mark passes.
Status SessionContext::recordCallMark()
{
    if (!m_callMark || !m_connection)
        return {};
    return SessionTickets::recordApplied(*m_connection, m_callMark->ticket, m_callMark->number, m_callMark->method);
}

Status MethodTransaction::commit()
{
    if (!m_own || m_committed)
        return {};
    // If the mark or the COMMIT fails, m_committed stays false and the destructor rolls everything
    // back, so the caller need only return the error.
    if (const Status s = m_session.recordCallMark(); !s.ok())
        return s;
    if (const Status s = m_session.sessionStatement(QStringLiteral("IF @@TRANCOUNT > 0 COMMIT TRANSACTION")); !s.ok())
        return s;
    // Both flags go down before committed() runs the waiting work: work that calls afterCommit()
    // then runs at once, and work that opens a MethodTransaction gets one of its own.
    m_session.m_inTransaction = false;
    m_session.m_methodTransaction = false;
    m_committed = true;
    // Later transactions of the same call are not the write the mark stands for.
    m_session.m_callMark.reset();
    m_session.committed();
    return {};
}

// ---- the server's own statements

Status SessionContext::run(const QString& sql, const QList<Variant>& params)
{
    // m_connection is used untested here, as in rows(), changed() and exists(), so
    // borrowConnection() must have succeeded earlier in the call.
    auto done = m_connection->execute(sql, params);
    if (!done.ok())
        return done.error();
    return {};
}

Status SessionContext::runViews(const QString& sql, std::span<const db::ViewParameter> params)
{
    auto done = m_connection->executeViews(sql, params);
    if (!done.ok())
        return done.error();
    return {};
}

Result<qint64> SessionContext::changed(const QString& sql, const QList<Variant>& params)
{
    return m_connection->execute(sql, params);
}

Result<Recordset> SessionContext::rows(const QString& sql, const QList<Variant>& params)
{
    return m_connection->query(sql, params);
}

// Takes a complete SELECT and puts it inside EXISTS, so the database can stop at the first match.
// A null or unreadable answer counts as no row.
Result<bool> SessionContext::exists(const QString& sql, const QList<Variant>& params)
{
    auto found = m_connection->query(QStringLiteral("SELECT EXISTS ( ") + sql + QStringLiteral(" )"), params);
    if (!found.ok())
        return found.error();
    return found.value().value(0, 0).toLong().valueOr(0) != 0;
}

Status SessionContext::sessionStatement(const QString& text)
{
    auto done = db::DialectStatements::execute(*m_connection, text);
    if (!done.ok())
        return done.error();
    return {};
}

// Sees every row of the table, whoever the user is. Where the answer goes by what the user may
// read, requireReadableRow() is the one to use.
Status SessionContext::requireRow(const QString& table, const QString& keyColumn, const QString& id)
{
    // Names come from fixed lists and the dictionary; the id is bound.
    auto found = exists(QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE ") + keyColumn
                            + QStringLiteral(" = ?"),
                        {Variant::fromString(id)});
    if (!found.ok())
        return found.error();
    return found.value() ? Status() : Status(makeError(errors::RecordNotFound));
}

// Runs under the user's row filter, so a row hidden from him gives the same RecordNotFound as a
// row that does not exist; the error does not tell the two apart.
Status SessionContext::requireReadableRow(const QString& table, const QString& keyColumn, const QString& id)
{
    // Names come from fixed lists and the dictionary; the id is a literal that the rendering binds.
    const sql::RowFilter rows = rowFilter();
    auto found = db::DialectStatements::queryReadOnly(*m_connection,
                                                      QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE ")
                                                          + keyColumn + QStringLiteral(" = ") + sql::textLiteral(id),
                                                      ClientGuard::readPolicy(), &rows);
    if (!found.ok())
        return found.error();
    return found.value().recordCount() > 0 ? Status() : Status(makeError(errors::RecordNotFound));
}

// Keeps the text for the last table and key column, so stamping many rows of one table builds it
// once. The reference is to the member: a call with another table changes the text behind it. Bind
// the creator's id first, then the key.
const QString& SessionContext::creatorStamp(const QString& table, const QString& keyColumn)
{
    if (m_creatorStamp.text.isEmpty() || m_creatorStamp.table != table || m_creatorStamp.keyColumn != keyColumn)
        m_creatorStamp = CreatorStamp{table, keyColumn,
                                      QStringLiteral("UPDATE ") + table + QStringLiteral(" SET F_CREATORID = ? WHERE ")
                                          + keyColumn + QStringLiteral(" = ?")};
    return m_creatorStamp.text;
}

Status SessionContext::stampUpdated(const QString& table, const QString& filter, const QList<Variant>& params)
{
    // The marks are filled in order, and the one in SET stands before those of the filter. With
    // the filter "F_RECID = ?" and one id, the list is the user id, then that id. The filter may
    // not be empty, since WHERE is always written.
    QList<Variant> bound{Variant::fromLong(uid())};
    bound += params;
    return run(QStringLiteral("UPDATE ") + table
                   + QStringLiteral(" SET F_MRMPSNID = ?, F_MRMTIME = qv_getdate(), F_MDFCOUNT = F_MDFCOUNT + 1 WHERE ")
                   + filter,
               bound);
}

Status SessionContext::addOwner(const QString& recordId)
{
    return run(QStringLiteral("INSERT INTO TBLACL ( F_RECID, F_UID, F_ISPRIMARY ) VALUES ( ?, ?, 1 )"),
               {Variant::fromString(recordId), Variant::fromLong(uid())});
}

Result<QString> SessionContext::newId()
{
    if (!m_connection)
        return db::layerError(db::err::NotOpen, QStringLiteral("The session has no database connection."));
    auto id = m_connection->queryValue(QStringLiteral("SELECT qv_newid()"));
    if (!id.ok())
        return id.error();
    // A null or empty id is turned into an error here, so callers never use a blank key for a new
    // row.
    if (id.value().isNull() || id.value().isEmpty())
        return db::layerError(db::err::NotFound, QStringLiteral("The database gave no new id."));
    return id.value().displayText();
}

// ---- client text

Status SessionContext::executeClient(const QString& text, const db::WriteTarget& target)
{
    // An insert reads nothing of its own table; an update names it in its own FROM.
    const sql::RowFilter rows = target.action == db::WriteTarget::Action::Update ? rowFilter(target.table) : rowFilter();
    auto done = db::DialectStatements::executeClient(*m_connection, text, ClientGuard::writePolicy(), target, &rows);
    if (!done.ok())
        return done.error();
    return {};
}

// Answers an empty optional when the caller did not ask for the row's name, otherwise a condition
// on the key that picks out the inserted row.
Result<std::optional<QString>> SessionContext::insertRow(const QString& table, const QStringList& columns,
                                                         std::vector<sql::ExprPtr> values, bool namesRows)
{
    if (!namesRows) {
        // Tries an insert text kept from earlier rows first. No result means that none could be
        // used, and the statement is built in full below; that is why the values are moved only
        // there.
        if (auto kept = db::DialectStatements::executeKeptInsert(*m_connection, table, columns, values, ClientGuard::writePolicy(),
                                                                 {table, db::WriteTarget::Action::Insert}, m_insertTexts)) {
            if (!kept->ok())
                return kept->error();
            return std::optional<QString>();
        }
    }
    sql::Statement statement = ClientGuard::insertStatement(table, columns, std::move(values));
    return insertClient(statement, table, namesRows);
}

// Only fills row; insertKeptRow() runs it. False means that row is not to be used, which is also
// the answer when the session holds no connection.
bool SessionContext::keptInsertRow(const QString& table, const QStringList& columns,
                                   const QList<db::ColumnInfo>& against, std::span<const sql::PlainLiteral> literals,
                                   db::KeptRow& row)
{
    return m_connection && db::DialectStatements::keptRow(*m_connection, table, columns, literals, against, m_insertTexts, row);
}

Status SessionContext::insertKeptRow(const QString& table, const db::KeptRow& row)
{
    auto done = m_connection->executeClientViews(row.sql(), ClientGuard::writePolicy(),
                                                 {table, db::WriteTarget::Action::Insert}, row.parameters());
    if (!done.ok())
        return done.error();
    return {};
}

Result<std::optional<QString>> SessionContext::insertClient(sql::Statement& statement, const QString& table,
                                                            bool namesRows)
{
    if (!namesRows) {
        const sql::RowFilter rows = rowFilter();
        auto done = db::DialectStatements::executeClient(*m_connection, statement, ClientGuard::writePolicy(),
                                                         {table, db::WriteTarget::Action::Insert}, &rows,
                                                         &m_insertTexts);
        if (!done.ok())
            return done.error();
        return std::optional<QString>();
    }
    // The key columns are looked up before the insert, as insertClient() needs them to hand back
    // their values. A table whose key cannot be found therefore fails with nothing inserted.
    auto key = rowKeyOf(*m_connection, table);
    if (!key.ok())
        return key.error();
    const sql::RowFilter rows = rowFilter();
    auto inserted = db::DialectStatements::insertClient(*m_connection, statement, ClientGuard::writePolicy(),
                                                        {table, db::WriteTarget::Action::Insert}, key.value().columns, &rows,
                                                        &m_insertTexts);
    if (!inserted.ok())
        return inserted.error();
    auto named = keyCondition(key.value(), inserted.value());
    if (!named.ok())
        return named.error();
    return std::optional<QString>(std::move(named).value());
}

// Turns a client's condition into one on the keys of the rows it matches now, so that later
// statements work on exactly those rows. For a table T with key F_RECID and no fromSrc it reads
// "SELECT DISTINCT T.F_RECID FROM T WHERE ( condition )". A blank condition matches all rows the
// filter lets through.
Result<QString> SessionContext::matchingRows(const QString& table, const QString& fromSrc, const QString& condition)
{
    auto key = rowKeyOf(*m_connection, table);
    if (!key.ok())
        return key.error();
    QStringList columns;
    for (const QString& column : key.value().columns)
        columns << table + u'.' + column;
    // A join in fromSrc can give the same row several times; DISTINCT names it once.
    QString text = QStringLiteral("SELECT DISTINCT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                   + (fromSrc.trimmed().isEmpty() ? table : fromSrc);
    if (!condition.trimmed().isEmpty())
        text += QStringLiteral(" WHERE ( ") + condition + QStringLiteral(" )");
    // A table of personal rows is read whole when written (its rows are checked against the rule
    // next, and another user's refuses the write); a record table is read within the user's scope,
    // so a condition never reaches a record he may not read. Other tables of the condition are read
    // within the scope alike.
    const sql::RowFilter visible = rowFilter(hasRowRule(table) ? table : QString(), 1);
    auto rows = db::DialectStatements::queryReadOnly(*m_connection, text, ClientGuard::writePolicy(), &visible);
    if (!rows.ok())
        return rows.error();
    return keyCondition(key.value(), rows.value());
}

// The frame of a write by condition: check the text, open or join a transaction, fix the keys, let
// write() work on them, commit, log. The keys are read inside the transaction that changes them.
// An early return leaves the undoing to the transaction's destructor.
Status SessionContext::writeMatchingRows(const QString& table, const QString& fromSrc, const QString& condition,
                                         qint32 method, const QStringList& logParams,
                                         const std::function<Status(const QString& keys)>& write)
{
    if (const Status s = filterChecks(condition); !s.ok())
        return s;
    MethodTransaction transaction(*this);
    if (const Status s = transaction.status(); !s.ok())
        return s;
    auto keys = matchingRows(table, fromSrc, condition);
    if (!keys.ok())
        return keys.error();
    if (const Status s = write(keys.value()); !s.ok())
        return s;
    if (const Status s = transaction.commit(); !s.ok())
        return s;
    // Logged after the commit, so a call whose own commit failed leaves no entry.
    logCall(method, logParams);
    return {};
}

bool SessionContext::hasRowRule(const QString& table) const
{
    return m_readScope && m_readScope->hasPersonalRule(table);
}

// Refuses a write when at least one row it would touch belongs to someone else; one such row is
// enough, hence TOP 1. The filter is followed directly by AND NOT, so a filter with OR in it must
// bring its own brackets.
Status SessionContext::checkRowRule(const QString& table, const QString& filter, bool withShared)
{
    const QString rule = m_readScope ? m_readScope->personalRule(table, withShared) : QString();
    if (rule.isEmpty())
        return {};
    // The rule is the declaration's own text of the session user's rows, in the dialect.
    auto foreign = db::DialectStatements::query(*m_connection, QStringLiteral("SELECT TOP 1 NULL FROM ") + table
                                                                   + QStringLiteral(" WHERE ") + filter
                                                                   + QStringLiteral(" AND NOT ") + rule);
    if (!foreign.ok())
        return foreign.error();
    return foreign.value().recordCount() > 0 ? Status(makeError(errors::OthersPersonalRows)) : Status();
}

// Counts the same rows twice, once without limits and once as the user sees them. If 3 rows match
// and he can read 2, the record behind one is hidden from him and the error is returned. The rows
// must be in the table when this runs; a filter that matches none gives 0 and 0 and passes.
Status SessionContext::checkHangsOnReadable(const QString& table, const QString& filter, const DataHostError& error)
{
    // Personal rows (notes, attachments) may be hidden from their writer on purpose by their own
    // rules; what is judged here is the record a row hangs on.
    if (!m_readScope || !m_readScope->hanging(table) || m_readScope->hasPersonalRule(table))
        return {};
    const QString count = QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + filter;
    auto all = db::DialectStatements::query(*m_connection, count);
    if (!all.ok())
        return all.error();
    auto readable = clientRead(count);
    if (!readable.ok())
        return readable.error();
    const qint64 written = all.value().recordCount() > 0 ? all.value().value(0, 0).displayText().toLongLong() : 0;
    const qint64 seen = readable.value().recordCount() > 0 ? readable.value().value(0, 0).displayText().toLongLong() : 0;
    return seen < written ? Status(makeError(error)) : Status();
}

Result<Recordset> SessionContext::clientRead(const QString& text, db::RowParts* parts)
{
    const sql::RowFilter rows = rowFilter();
    return db::DialectStatements::queryReadOnly(*m_connection, text, ClientGuard::readPolicy(), &rows, parts);
}

Result<Recordset> SessionContext::clientRead(sql::Statement& statement, db::RowParts* parts)
{
    const sql::RowFilter rows = rowFilter();
    return db::DialectStatements::queryReadOnly(*m_connection, statement, ClientGuard::readPolicy(), &rows, parts);
}

// The callbacks hold plain pointers to the read scope and the current connection, so a filter must
// not outlive either. Build it after borrowing, and use it within the call. Without a read scope
// the rule callbacks answer null.
sql::RowFilter SessionContext::rowFilter(const QString& unfiltered, int depth) const
{
    const ReadScope* scope = m_readScope.get();
    db::Database* connection = m_connection;
    return sql::RowFilter{[scope](const QString& table) { return scope ? scope->rule(table) : nullptr; }, unfiltered,
                          depth, [scope](const QString& table) { return scope ? scope->hanging(table) : nullptr; },
                          [connection](const QString& table) {
                              return connection ? ClientGuard::readableColumns(*connection, table) : QStringList();
                          }};
}

Status SessionContext::filterChecks(const QString& condition, const QString& groupBy, const QString& orderBy,
                                    const QString& overSources)
{
    // The sources are parsed only when there is a clause to check against them, so a call with
    // nothing but blank clauses passes without touching the guard.
    const bool blank = condition.trimmed().isEmpty() && groupBy.trimmed().isEmpty() && orderBy.trimmed().isEmpty();
    std::optional<sql::Scope> scope;
    if (!blank && !overSources.trimmed().isEmpty()) {
        auto sources = m_guard->scopeOf(overSources);
        if (!sources.ok())
            return sources.error();
        scope = std::move(sources).value();
    }
    // Null when no sources were given; the guard then judges the clauses without knowing their
    // tables. The pointer leads into the local optional and is good only for this call.
    const sql::Scope* in = scope ? &*scope : nullptr;
    if (!condition.trimmed().isEmpty()) {
        if (const Status s = m_guard->condition(condition, in); !s.ok())
            return s;
    }
    if (!groupBy.trimmed().isEmpty()) {
        if (const Status s = m_guard->groupBy(groupBy, in); !s.ok())
            return s;
    }
    if (!orderBy.trimmed().isEmpty()) {
        if (const Status s = m_guard->orderBy(orderBy, in); !s.ok())
            return s;
    }
    return {};
}

// ---- dictionary and log

Result<std::shared_ptr<const observa::TTableInfo>> SessionContext::tableInfo(const QString& name)
{
    return m_observator->TableInfo(name);
}

bool SessionContext::tableExists(const QString& name) const
{
    const auto found = m_connection->catalogue().findTable(name);
    // A failed lookup in the catalogue also reads as "no such table"; callers cannot tell the two
    // apart.
    return found.ok() && found.value().has_value();
}

bool SessionContext::logsCalls() const
{
    // Needs the settings, the switch in them and an open log file object; logSubCall() tests this
    // itself, so callers may log without asking first.
    return m_settings && m_settings->LogRequired() && m_logFile;
}

void SessionContext::logCall(qint32 method, const QStringList& params)
{
    logSubCall(observa::dsiDataCenter, method, params);
}

void SessionContext::logSubCall(qint32 interface, qint32 method, const QStringList& params)
{
    // The log is a record of what succeeded; its own failure never fails the call.
    if (!logsCalls())
        return;
    (void)m_logFile->LogInterfaceCall(interface, method, qint32(params.size()), params, m_logSession);
}

} // namespace qv::datahost
