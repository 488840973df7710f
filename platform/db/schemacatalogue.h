// What the database holds: its tables and views, their columns and the foreign keys between them, read
// from the database's own catalogue and cached until the schema changes. The data server asks it which columns
// reference a table's key (to probe "is this record referenced?" and to cascade deletes); the SQL guard
// asks it whether a name exists. installSystemViews() also offers the catalogue under the names the
// server's statements use (sysobjects, syscolumns, sysforeignkeys and OBJECT_ID) on one connection.
#pragma once

#include "dberrors.h"
#include "value/result.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace qv::db {

// The upper case of names (or a list of them) as QString::toUpper gives it, the way the catalogue keys
// them. Names mostly come upper-cased already and are then taken as they are, without a look at the
// case tables for each character.
[[nodiscard]] QString upperName(const QString &name);

enum class ObjectKind { Table, View };

struct TableInfo {
    QString name;       // as declared
    ObjectKind kind = ObjectKind::Table;
    bool operator==(const TableInfo &) const = default;
};

struct ColumnInfo {
    QString name;           // as declared
    int ordinal = 0;        // 1 for the first column (the column number of the catalogue views)
    QString declaredType;   // as declared, e.g. "VARCHAR(36)"; empty when none
    bool nullable = true;   // false for NOT NULL and for key columns
    int keyPosition = 0;    // place in the primary key, 1-based; 0 when not part of it
    QString defaultText;    // the declared default as SQLite holds it; empty when none
    bool operator==(const ColumnInfo &) const = default;
};

struct ForeignKeyInfo {
    QString table;              // the referencing table
    QString column;             // the referencing column
    QString referencedTable;
    QString referencedColumn;   // resolved to the referenced key column when the key names none
    int constraintId = 0;       // columns of one multi-column key share it
    bool cascadesDelete = false; // ON DELETE CASCADE: the referencing rows go with the referenced one
    bool operator==(const ForeignKeyInfo &) const = default;
};

// One column that refers to a key, with whether it may hold NULL (a cascading delete clears a nullable
// reference and deletes the rows whose reference cannot be cleared) and whether its key is declared
// ON DELETE CASCADE (its rows go with the record they refer to).
struct ReferencingColumn {
    QString table;
    QString column;
    bool nullable = true;
    bool cascadesDelete = false;
    bool operator==(const ReferencingColumn &) const = default;
};

// The look-ups over one reading of the catalogue; each back-end says how the catalogue is read and
// how to tell that the schema changed.
class SchemaCatalogue
{
public:
    virtual ~SchemaCatalogue() = default;

    // Tables and views of the main database, in ascending name order (the engine's own tables left out).
    [[nodiscard]] Result<QList<TableInfo>> tables() const;
    // The table or view of that name, compared without regard to case; none when it does not exist.
    [[nodiscard]] Result<std::optional<TableInfo>> findTable(const QString &name) const;
    // The columns of a table or view in declaration order; NotFound when there is no such object.
    [[nodiscard]] Result<QList<ColumnInfo>> columns(const QString &table) const;
    // True when `kept`, a list columns() answered before and the caller still holds, is the very list
    // it answers now: one reading of the catalogue hands out the same list, and a held copy keeps its
    // storage, so a newer reading's list can never share it. Lets callers keep what they worked out
    // from a table's columns for as long as the columns stay as they were.
    [[nodiscard]] static bool sameColumns(const QList<ColumnInfo> &kept, const QList<ColumnInfo> &now)
    {
        return !kept.isEmpty() && kept.constData() == now.constData() && kept.size() == now.size();
    }
    // The column of that name, compared without regard to case; none when the table lacks it.
    [[nodiscard]] Result<std::optional<ColumnInfo>> findColumn(const QString &table, const QString &column) const;
    // The foreign keys declared on a table, one entry per column pair.
    [[nodiscard]] Result<QList<ForeignKeyInfo>> foreignKeys(const QString &table) const;
    // Every (table, column) whose declared foreign key points at the given key column of the table,
    // without the excluded tables, each pair once, ordered by table and column. Only references to that
    // very column count; keys on other columns of the table are not listed.
    [[nodiscard]] Result<QList<ReferencingColumn>> referencingColumns(const QString &table, const QString &keyColumn,
                                                                    const QStringList &excludedTables = {}) const;

    // Forgets the cached catalogue (a back-end that can tell schema changes also drops it by itself).
    void invalidate() const;

    // While one is held, the catalogue answers from one reading: the first look-up asks the schema's
    // version as always, the later ones in the scope use that reading without asking again. For one
    // call of a client, whose statements never change the schema: a change another connection makes
    // meanwhile is seen by the next call, as if it had come a moment later. Scopes nest (the
    // outermost one decides); invalidate() still forgets the reading at once.
    class OneReading
    {
    public:
        explicit OneReading(const SchemaCatalogue &catalogue) : m_catalogue(catalogue) { ++m_catalogue.m_readingScopes; }
        ~OneReading()
        {
            if (--m_catalogue.m_readingScopes == 0)
                m_catalogue.m_versionAsked = false;
        }
        OneReading(const OneReading &) = delete;
        OneReading &operator=(const OneReading &) = delete;

    private:
        const SchemaCatalogue &m_catalogue;
    };

protected:
    // Never changed once read: SQLite's catalogues hand one reading to every connection whose schema
    // reads the same.
    struct Snapshot {
        QList<TableInfo> tables;
        QHash<QString, int> tableIndex;                       // upper-cased name -> index into tables
        QHash<QString, QList<ColumnInfo>> columns;            // upper-cased table name -> columns
        QHash<QString, QList<ForeignKeyInfo>> foreignKeys;    // upper-cased table name -> keys declared on it
    };

    SchemaCatalogue() = default;
    // The schema's version now, when the back-end can tell it cheaply: a kept reading of another
    // version is read again. None: the reading is kept until invalidate().
    [[nodiscard]] virtual Result<std::optional<qint64>> schemaVersion() const = 0;
    // Reads the whole catalogue.
    [[nodiscard]] virtual Result<std::shared_ptr<Snapshot>> read() const = 0;
    // Whether the back-end knows, without asking, that the version it last told still holds.
    [[nodiscard]] virtual bool versionHolds() const { return false; }

private:
    [[nodiscard]] Result<const Snapshot *> snapshot() const;

    mutable std::shared_ptr<Snapshot> m_snapshot;
    mutable qint64 m_snapshotVersion = -1; // the schema's version when m_snapshot was taken
    mutable int m_readingScopes = 0;    // OneReading scopes held
    mutable bool m_versionAsked = false; // the version was asked in the scopes held
};

// The catalogue of an SQLite database, read from its own catalogue and followed by PRAGMA schema_version.
// While the connection holds a write transaction, no other connection can change the schema, so the
// version asked in it holds until the transaction ends, unless the connection itself has ever
// prepared a schema change (its AuthorizerGate tells).
class AuthorizerGate;

class SqliteCatalogue final : public SchemaCatalogue
{
public:
    // Without a gate the version is asked before every look-up.
    explicit SqliteCatalogue(sqlite3 *db, const AuthorizerGate *gate = nullptr);
    ~SqliteCatalogue() override;
    SqliteCatalogue(const SqliteCatalogue &) = delete;
    SqliteCatalogue &operator=(const SqliteCatalogue &) = delete;

    // Creates, on this connection only, the temporary views sysobjects (name, id, xtype), syscolumns
    // (name, id, colid, isnullable, typename) and sysforeignkeys (constid, fkeyid, fkey, rkeyid, rkey,
    // keyno) and the function OBJECT_ID(name), so that statements written against those names run.
    [[nodiscard]] Status installSystemViews();

private:
    [[nodiscard]] Result<std::optional<qint64>> schemaVersion() const override;
    [[nodiscard]] Result<std::shared_ptr<Snapshot>> read() const override;
    [[nodiscard]] Result<std::shared_ptr<Snapshot>> readAfresh() const;
    [[nodiscard]] bool versionHolds() const override;
    static int transactionEnded(void *self);
    static void transactionRolledBack(void *self);

    sqlite3 *m_db;
    const AuthorizerGate *m_gate;
    // "PRAGMA schema_version", asked before every look-up, prepared once (finalized with the catalogue).
    mutable std::shared_ptr<sqlite3_stmt> m_versionProbe;
    quint64 m_transactionsEnded = 0;          // commits and rollbacks, counted by SQLite's hooks
    mutable quint64 m_askedInTransaction = 0; // 1 + that count when the version was asked in a write transaction, else 0
};

} // namespace qv::db
