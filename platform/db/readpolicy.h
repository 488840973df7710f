// What a client's read may see: tables it may not read at all, columns whose reading fails the statement
// and columns that read as NULL (so that "SELECT *" still works while the secret stays hidden). Names
// compare without regard to case, as the database's do. A value type: the data server builds one policy
// and hands it to every client read.
#pragma once

#include <QSet>
#include <QString>

namespace qv::db {

class ReadPolicy
{
public:
    enum class Access { Allowed, Hidden, Denied };

    // Every column of the table is refused.
    void denyTable(const QString &table);
    // Naming or reading the column fails the statement.
    void denyColumn(const QString &table, const QString &column);
    // The column reads as NULL, in the select list and in conditions alike.
    void hideColumn(const QString &table, const QString &column);

    // The table can be read but never changed by a client statement.
    void protectTable(const QString &table);
    [[nodiscard]] bool isWritable(const QString &table) const;

    // The schema's triggers may read the table while a client statement fires them (a number they
    // raise); the client's own text still may not.
    void allowTriggerReads(const QString &table);
    [[nodiscard]] bool triggersRead(const QString &table) const;

    [[nodiscard]] Access tableAccess(const QString &table) const;
    [[nodiscard]] Access columnAccess(const QString &table, const QString &column) const;
    [[nodiscard]] bool isEmpty() const;

    bool operator==(const ReadPolicy &other) const = default;

private:
    static QString key(const QString &table, const QString &column);

    QSet<QString> m_deniedTables;
    QSet<QString> m_deniedColumns;
    QSet<QString> m_hiddenColumns;
    QSet<QString> m_protectedTables;
    QSet<QString> m_triggerReadTables;
};

} // namespace qv::db
