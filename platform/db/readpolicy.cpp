// Keys are upper-cased "TABLE.COLUMN" texts: cheap to look up from the authorizer's callback, which runs
// for every column a statement touches.
#include "readpolicy.h"

namespace qv::db {

// For example "tblUser" and "f_Name" give "TBLUSER.F_NAME". Every column set is filled and
// searched through this one form.
QString ReadPolicy::key(const QString &table, const QString &column)
{
    return table.toUpper() + QLatin1Char('.') + column.toUpper();
}

void ReadPolicy::denyTable(const QString &table)
{
    m_deniedTables.insert(table.toUpper());
}

void ReadPolicy::denyColumn(const QString &table, const QString &column)
{
    // Denying outranks hiding whichever is called first: this drops an earlier hiding, and
    // hideColumn leaves a denied column alone.
    m_hiddenColumns.remove(key(table, column));
    m_deniedColumns.insert(key(table, column));
}

void ReadPolicy::hideColumn(const QString &table, const QString &column)
{
    if (!m_deniedColumns.contains(key(table, column)))
        m_hiddenColumns.insert(key(table, column));
}

void ReadPolicy::protectTable(const QString &table)
{
    m_protectedTables.insert(table.toUpper());
}

bool ReadPolicy::isWritable(const QString &table) const
{
    // Only the table's own entries count here. Denied and hidden columns are left to columnAccess,
    // which decideWrite asks for each updated column.
    return !m_protectedTables.contains(table.toUpper()) && tableAccess(table) == Access::Allowed;
}

void ReadPolicy::allowTriggerReads(const QString &table)
{
    m_triggerReadTables.insert(table.toUpper());
}

bool ReadPolicy::triggersRead(const QString &table) const
{
    return m_triggerReadTables.contains(table.toUpper());
}

ReadPolicy::Access ReadPolicy::tableAccess(const QString &table) const
{
    return m_deniedTables.contains(table.toUpper()) ? Access::Denied : Access::Allowed;
}

ReadPolicy::Access ReadPolicy::columnAccess(const QString &table, const QString &column) const
{
    // A denied table settles the answer for all its columns before a key is built.
    if (tableAccess(table) == Access::Denied)
        return Access::Denied;
    const QString k = key(table, column);
    if (m_deniedColumns.contains(k))
        return Access::Denied;
    if (m_hiddenColumns.contains(k))
        return Access::Hidden;
    return Access::Allowed;
}

bool ReadPolicy::isEmpty() const
{
    // The tables left to triggers are not counted, because they only loosen a refusal and restrict
    // nothing by themselves.
    return m_deniedTables.isEmpty() && m_deniedColumns.isEmpty() && m_hiddenColumns.isEmpty()
           && m_protectedTables.isEmpty();
}

} // namespace qv::db
