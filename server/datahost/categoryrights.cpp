// The rules of the category tables, asked of the rows inside the call's transaction: categories and
// their values by the cells of record type 19, assignments by the right to change the record they
// name. Table and column names are the server's own; the session's user id is bound.
#include "recordrights.h"

#include "sessioncontext.h"

#include "authorityenums.h"
#include "ttableinfo.h"

namespace qv::datahost {
namespace {

const QString kCategoryDefinitions = QStringLiteral("TBLCATEGORY");
const QString kCategoryValues = QStringLiteral("TBLCATVALUE");
const QString kCategoryAssignments = QStringLiteral("TBLRECCAT");

DataHostError categoryRefusal(qint32 operation)
{
    switch (operation) {
    case observa::opNew:
        return errors::InsertNotAllowed;
    case observa::opDelete:
        return errors::DeleteNotAllowed;
    default:
        return errors::UpdateNotAllowed;
    }
}

// A condition on the category of the table's rows (the row itself, or a value's category C).
QString onRowCategory(const QString& table, const QString& condition)
{
    if (table == kCategoryDefinitions)
        return QString(condition).replace(QStringLiteral("C."), kCategoryDefinitions + u'.');
    return QStringLiteral("EXISTS ( SELECT 1 FROM TBLCATEGORY AS C WHERE C.F_CATID = TBLCATVALUE.F_CATID AND ")
        + condition + QStringLiteral(" )");
}

} // namespace

bool RecordRights::isCategoryTable(const QString& table)
{
    return table == kCategoryDefinitions || table == kCategoryValues || table == kCategoryAssignments;
}

Status RecordRights::checkCategorySetColumns(const QString& table, const QStringList* setColumns)
{
    if (!setColumns || !isCategoryTable(table))
        return {};
    // The key of a definition, and the record an assignment is of, stay: the rules judged the rows by them.
    const QString kept = table == kCategoryDefinitions ? QStringLiteral("F_CATID")
        : table == kCategoryValues                     ? QStringLiteral("F_CVID")
                                                       : QStringLiteral("F_HOSTRECID");
    return setColumns->contains(kept, Qt::CaseInsensitive) ? Status(makeError(errors::UpdateNotAllowed)) : Status();
}

Status RecordRights::checkCategoryRows(const QString& table, qint32 operation, const RowSelection& rows)
{
    if (table == kCategoryAssignments)
        return checkAssignedRecords(operation, rows);
    if (table != kCategoryDefinitions && table != kCategoryValues)
        return {};
    // Adding, changing or removing a value changes its category.
    const qint32 categoryOperation = table == kCategoryValues ? qint32(observa::opUpdate) : operation;
    auto open = rightAllows(observa::ertCategory, observa::arPP_Public, categoryOperation);
    if (!open.ok())
        return open.error();
    if (!open.value())
        if (const Status s = refuseWhen(table, onRowCategory(table, QStringLiteral("C.F_ISPUBLIC = 1")), {}, rows,
                                        categoryRefusal(operation));
            !s.ok())
            return s;
    const Variant user = Variant::fromLong(m_session.uid());
    if (const Status s = refuseWhen(table, onRowCategory(table, QStringLiteral("C.F_ISPUBLIC <> 1 AND C.F_UID <> ?")),
                                    {user}, rows, errors::OthersPersonalRows);
        !s.ok())
        return s;
    // A new category is the session's user's: he is its owner.
    if (table == kCategoryDefinitions && operation == observa::opNew)
        return refuseWhen(table, QStringLiteral("TBLCATEGORY.F_UID <> ?"), {user}, rows, errors::InsertNotAllowed);
    return {};
}

Status RecordRights::checkCategoryInUse(const QString& table, const RowSelection& rows)
{
    if (table == kCategoryDefinitions)
        return refuseWhen(
            table,
            QStringLiteral("( EXISTS ( SELECT 1 FROM TBLRECCAT AS R WHERE R.F_CATID = TBLCATEGORY.F_CATID ) "
                           "OR EXISTS ( SELECT 1 FROM TBLRECCAT AS R INNER JOIN TBLCATVALUE AS V ON V.F_CVID = "
                           "R.F_CVID WHERE V.F_CATID = TBLCATEGORY.F_CATID ) )"),
            {}, rows, errors::CategoryInUse);
    if (table == kCategoryValues)
        return refuseWhen(table,
                          QStringLiteral("EXISTS ( SELECT 1 FROM TBLRECCAT AS R WHERE R.F_CVID = TBLCATVALUE.F_CVID )"),
                          {}, rows, errors::CategoryInUse);
    return {};
}

Status RecordRights::checkAssignedRecords(qint32 operation, const RowSelection& rows)
{
    // The tables whose records carry categories, by the dictionary.
    auto hosts = m_session.rows(QStringLiteral("SELECT F_TBLNAME FROM SYSTBLCONTENT WHERE F_CATEGORY = 1"));
    if (!hosts.ok())
        return hosts.error();
    const QString assigned = QStringLiteral(" IN ( SELECT TBLRECCAT.F_HOSTRECID FROM TBLRECCAT")
        + (rows.filter.isEmpty() ? QString() : QStringLiteral(" WHERE ") + rows.filter) + QStringLiteral(" )");
    QStringList named;
    for (int row = 0; row < hosts.value().recordCount(); ++row) {
        const QString name = hosts.value().value(row, 0).displayText().trimmed().toUpper();
        if (!m_session.tableExists(name))
            continue;
        auto entry = m_session.tableInfo(name);
        if (!entry.ok())
            return entry.error();
        const observa::TTableInfo& host = *entry.value();
        if (host.RecIDField.isEmpty())
            continue;
        const QString key = name + u'.' + host.RecIDField;
        named << QStringLiteral("EXISTS ( SELECT 1 FROM ") + name + QStringLiteral(" WHERE ") + key
                + QStringLiteral(" = TBLRECCAT.F_HOSTRECID )");
        // Changing a record's categories changes the record.
        const RowSelection records{key + assigned, rows.params};
        auto any = m_session.exists(
            QStringLiteral("SELECT 1 FROM ") + name + QStringLiteral(" WHERE ") + records.filter, records.params);
        if (!any.ok())
            return any.error();
        if (any.value())
            if (const Status s = checkUpdatable(name, host, records); !s.ok())
                return s;
    }
    // An assignment of a record that does not exist is nobody's to make (one left behind may go).
    const QString nowhere = named.isEmpty() ? QStringLiteral("1 = 1")
                                            : QStringLiteral("NOT ( ") + named.join(QStringLiteral(" OR ")) + u')';
    if (operation == observa::opDelete)
        return {};
    return refuseWhen(kCategoryAssignments, nowhere, {}, rows, errors::RecordNotFound);
}

} // namespace qv::datahost
