// The sales database as the data server uses it, whatever holds it: the embedded SQLite file
// (Connection) or a PostgreSQL server (pg::PgConnection). The server's own statements are written once,
// with ?1.. parameters, in the SQL both back-ends read; client text is translated from the system's
// dialect by the back-end's renderer against its catalogue (DialectStatements does both). Transactions
// count levels the same way on both (only the outermost reaches the database), and a transaction the
// database ended by itself stays aborted until it is rolled back. A database is used by one thread at
// a time.
#pragma once

#include "readauthorizer.h"
#include "readpolicy.h"
#include "rowparts.h"
#include "schemacatalogue.h"

#include "recordset/recordset.h"
#include "value/result.h"
#include "value/variant.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>

namespace qv::sql {
class Catalogue;
class Renderer;
}

namespace qv::db {

enum class Backend { Sqlite, Postgres };

// A parameter bound from where its value lies (a client's literal in the text of its call): a text
// in UTF-16, each quote in it written twice when `doubled`, or a whole number.
struct ViewParameter {
    enum class Kind : char { Text, Integer };
    Kind kind = Kind::Text;
    bool doubled = false;
    QStringView text;
    qint64 integer = 0;
    // The value as the other parameters carry it: the text with each doubled quote once; a number
    // as a Long, or as a whole Currency when it needs more than 32 bits (it binds as the same integer).
    [[nodiscard]] Variant variant() const;
};
// A whole number bound as a parameter, as ViewParameter::variant() gives it.
[[nodiscard]] Variant wholeNumberVariant(qint64 number);

class Database
{
public:
    virtual ~Database() = default;

    [[nodiscard]] virtual Backend backend() const = 0;
    // Writes the system's dialect for this back-end.
    [[nodiscard]] virtual const sql::Renderer &renderer() const = 0;
    // The tables, columns and their dialect types, as the dialect's translation asks for them.
    [[nodiscard]] virtual const sql::Catalogue &dialectCatalogue() = 0;
    // Tables, columns and foreign keys, as the server's own logic asks for them.
    [[nodiscard]] virtual SchemaCatalogue &catalogue() = 0;

    // ---- the server's own statements, with ?1.. parameters
    // Runs one statement and answers the number of rows it changed.
    [[nodiscard]] virtual Result<qint64> execute(const QString &sql, const QList<Variant> &parameters = {}) = 0;
    // The same with parameters bound from where they lie, without a Variant each.
    [[nodiscard]] virtual Result<qint64> executeViews(const QString &sql, std::span<const ViewParameter> parameters);
    // Runs a text of several statements without parameters (schema scripts).
    [[nodiscard]] virtual Status executeScript(const QString &sql) = 0;
    // Runs one statement and reads all its rows into a detached recordset.
    [[nodiscard]] virtual Result<Recordset> query(const QString &sql, const QList<Variant> &parameters = {}) = 0;
    // The first column of the first row; Null when there is no row.
    [[nodiscard]] virtual Result<Variant> queryValue(const QString &sql, const QList<Variant> &parameters = {}) = 0;

    // ---- statements carrying client text, already written by renderer()
    // A read on behalf of a client: it may read what the policy allows and change nothing. With
    // parts, a back-end that can hands a long read's rows on in parts as it reads them (see RowParts).
    [[nodiscard]] virtual Result<Recordset> queryReadOnly(const QString &sql, const ReadPolicy &policy,
                                                          const QList<Variant> &parameters = {},
                                                          RowParts *parts = nullptr) = 0;
    // A write on behalf of a client: it may read what the policy allows and change only `target`;
    // answers the rows changed.
    [[nodiscard]] virtual Result<qint64> executeClient(const QString &sql, const ReadPolicy &policy,
                                                       const WriteTarget &target,
                                                       const QList<Variant> &parameters = {}) = 0;
    // The same with parameters bound from where they lie, without a Variant each: what a row of a
    // kept insert takes. The same decisions and answers as executeClient with their variant()s.
    [[nodiscard]] virtual Result<qint64> executeClientViews(const QString &sql, const ReadPolicy &policy,
                                                            const WriteTarget &target,
                                                            std::span<const ViewParameter> parameters);
    // A client INSERT (as executeClient, target.action Insert) that also answers, one row per row it
    // inserted, the values of `returning`: columns of the target named as the catalogue names them.
    [[nodiscard]] virtual Result<Recordset> insertClient(const QString &sql, const ReadPolicy &policy,
                                                         const WriteTarget &target, const QStringList &returning,
                                                         const QList<Variant> &parameters = {}) = 0;
    // The row identity (what renderer() writes for the dialect's row identity) of the last row inserted
    // on this connection; 0 when the back-end keeps none.
    [[nodiscard]] virtual qint64 lastInsertRowId() const = 0;

    // ---- transactions
    // Opens a transaction level; the outermost level starts a writing transaction.
    [[nodiscard]] virtual Status beginTransaction() = 0;
    // Closes one level; the outermost commits. NoTransaction when none is open.
    [[nodiscard]] virtual Status commitTransaction() = 0;
    // Rolls back every level. NoTransaction when none is open.
    [[nodiscard]] virtual Status rollbackTransaction() = 0;
    // The number of open levels (the server's @@TRANCOUNT).
    [[nodiscard]] virtual int transactionCount() const = 0;
    // True when the database ended an open transaction by itself; every statement then fails with
    // err::TransactionAborted until rollbackTransaction().
    [[nodiscard]] virtual bool isTransactionAborted() const = 0;
    // Changes each time the outermost transaction ends; guards use it to tell whether theirs still exists.
    [[nodiscard]] virtual quint64 transactionGeneration() const = 0;

    // ---- session settings
    // How long a statement waits for a lock held by another connection, in milliseconds (0: no limit
    // on PostgreSQL, no wait on SQLite).
    [[nodiscard]] virtual Status setLockTimeout(int milliseconds) = 0;
    [[nodiscard]] virtual int lockTimeout() const = 0;
    // How long one statement may run, in seconds; 0 = no limit.
    [[nodiscard]] virtual Status setCommandTimeout(int seconds) = 0;
    [[nodiscard]] virtual int commandTimeout() const = 0;
    // The most a read may collect, in bytes of its answer on the wire (0 = no limit).
    virtual void setAnswerLimit(qint64 bytes) = 0;
    [[nodiscard]] virtual qint64 answerLimit() const = 0;
    // The ANSI_NULLS session setting of the system's dialect, kept for the dialect's translation.
    void setAnsiNulls(bool on) { m_ansiNulls = on; }
    [[nodiscard]] bool ansiNulls() const { return m_ansiNulls; }

    // ---- notices between the connections of one database (PostgreSQL's LISTEN and NOTIFY; an SQLite
    // file has one server, so nobody there needs telling: NotSupported)
    // Listens from now on to `channel`, a name of lower-case letters, digits and '_'.
    [[nodiscard]] virtual Status listen(const QString &channel);
    // The channels of the notices awaitNotification took since the last ask, each once; none where
    // the database does not say.
    [[nodiscard]] virtual QStringList takeHeardChannels();
    // Waits at most timeoutMs for a notice on a channel listened to and takes every notice pending;
    // answers whether any came. Fails when the connection is lost.
    [[nodiscard]] virtual Result<bool> awaitNotification(int timeoutMs);

    // ---- a connection its database server dropped (a restart, an administrator's kill, a cut network;
    // an SQLite file stays open: never lost, and NotSupported)
    // Whether the server has closed the connection: a statement found it so, or the socket holds the
    // server's farewell. Asks the server nothing (one look at the socket).
    [[nodiscard]] virtual bool connectionLost();
    // Opens a lost connection again as it was opened, with the same settings, and makes it the same
    // session again (statements prepared anew, the channels listened to again); a transaction that was
    // open is gone (transactionCount() 0, the generation moves). Tries are paced: after a failed one,
    // the next is refused at once, without trying, until a pause has passed that grows with each
    // failure (up to a second); `now` tries at once (the database is known to be back).
    [[nodiscard]] virtual Status reconnect(bool now = false);

    // ---- one connection for one session after another (the data server lends its connections)
    // The connection runs the statements of another session from now on: what the one before left in
    // it that a statement can see is not seen. The row identity of the last insert becomes the new
    // session's own (its lastInsertRowId() when it last gave a connection back); a back-end that
    // cannot set it forgets the last one's.
    virtual void takeOver(qint64 lastInsertRowId);

protected:
    Database() = default;
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

private:
    bool m_ansiNulls = true;
};

} // namespace qv::db
