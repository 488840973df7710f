// The rules of the category tables, asked of the rows inside the call's transaction: categories and
// their values by the cells of record type 19, assignments by the right to change the record they
// name and by what they name. Table and column names are the server's own; the session's user id,
// the category types and the keys an update sets are bound.
#include "recordrights.h"

#include "sessioncontext.h"

#include "authorityenums.h"
#include "sql/ast.h"
#include "ttableinfo.h"

namespace qv::datahost {
namespace {

const QString kCategoryDefinitions = QStringLiteral("TBLCATEGORY");
const QString kCategoryValues = QStringLiteral("TBLCATVALUE");
const QString kCategoryAssignments = QStringLiteral("TBLRECCAT");

// The kind of record each category type (TURCATTYPE) classifies, by the table of its records.
struct CategoryHost {
    qint32 type;
    const char* table;
};
constexpr CategoryHost kCategoryHosts[] = {{1, "TBLOPPORTUNITY"}, {2, "TBLACCOUNT"},  {3, "TBLCONTACT"},
                                           {4, "TBLQTLIST"},      {5, "TBLPROPOSAL"}, {6, "TBLSLCNTRCT"},
                                           {7, "TBLSRVREQ"},      {8, "TBLPRODUCT"}};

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

bool isColumn(const sql::SetItem& item, const char* name)
{
    return item.column().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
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

// A column as a rule reads it: the row's own, or the value an update sets in its place, bound.
struct RecordRights::RuledColumn {
    QString own;
    std::optional<Variant> set;
    bool whole = false; // a whole number (a type), not a key

    QString text(QList<Variant>& params) const
    {
        if (!set)
            return own;
        params << *set;
        return QStringLiteral("?");
    }
    // Takes the value the update sets. Keys and types are judged before the update writes them, so
    // only plain values are taken (false: another expression).
    bool take(const sql::SetItem& item)
    {
        const sql::Expr* value = item.value.get();
        if (value && value->kind == sql::Expr::Kind::Null) {
            set = Variant::null();
            return true;
        }
        if (!value || (value->kind != sql::Expr::Kind::String && value->kind != sql::Expr::Kind::Number))
            return false;
        const QString text = value->kind == sql::Expr::Kind::Number ? value->text.trimmed() : value->text;
        bool number = false;
        const int n = whole ? text.trimmed().toInt(&number) : 0;
        set = number ? Variant::fromLong(n) : Variant::fromString(text);
        return true;
    }
};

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
    if (const Status s = refuseWhen(kCategoryAssignments, nowhere, {}, rows, errors::RecordNotFound); !s.ok())
        return s;
    // A new assignment is judged whole; an update by the values it sets (checkCategorySetValues).
    return operation == observa::opNew ? checkAssignmentsWhole(rows, {QStringLiteral("TBLRECCAT.F_CATID"), {}},
                                                               {QStringLiteral("TBLRECCAT.F_CVID"), {}})
                                       : Status();
}

Result<QString> RecordRights::recordOfType(const RuledColumn& type, const QString& record, QList<Variant>& params)
{
    QStringList kinds;
    for (const CategoryHost& host : kCategoryHosts) {
        const QString name = QString::fromLatin1(host.table);
        if (!m_session.tableExists(name))
            continue;
        auto entry = m_session.tableInfo(name);
        if (!entry.ok())
            return entry.error();
        const QString key = entry.value()->RecIDField;
        if (key.isEmpty())
            continue;
        kinds << QStringLiteral("( ") + type.text(params) + QStringLiteral(" = ? AND EXISTS ( SELECT 1 FROM ") + name
                + QStringLiteral(" AS H WHERE H.") + key + QStringLiteral(" = ") + record + QStringLiteral(" ) )");
        params << Variant::fromLong(host.type);
    }
    return kinds.isEmpty() ? QStringLiteral("1 = 0") : QStringLiteral("( ") + kinds.join(QStringLiteral(" OR ")) + u')';
}

Status RecordRights::checkAssignmentsWhole(const RowSelection& rows, const RuledColumn& category,
                                           const RuledColumn& value)
{
    {
        QList<Variant> params;
        const QString condition = QStringLiteral("EXISTS ( SELECT 1 FROM TBLCATEGORY AS C WHERE C.F_CATID = ")
            + category.text(params) + QStringLiteral(" AND C.F_ISPUBLIC <> 1 AND C.F_UID <> ? )");
        params << Variant::fromLong(m_session.uid());
        if (const Status s = refuseWhen(kCategoryAssignments, condition, params, rows, errors::OthersPersonalCategory);
            !s.ok())
            return s;
    }
    // No value (Null) is every category's.
    if (!value.set || !value.set->isNull()) {
        QList<Variant> params;
        QString condition =
            QStringLiteral("EXISTS ( SELECT 1 FROM TBLCATVALUE AS V WHERE V.F_CVID = ") + value.text(params);
        condition += QStringLiteral(" AND V.F_CATID <> ") + category.text(params) + QStringLiteral(" )");
        if (const Status s = refuseWhen(kCategoryAssignments, condition, params, rows, errors::CategoryValueMismatch);
            !s.ok())
            return s;
    }
    // The record is one of the kind its category's type classifies (record ids are unique across the
    // record tables).
    QList<Variant> params;
    QString condition =
        QStringLiteral("EXISTS ( SELECT 1 FROM TBLCATEGORY AS C WHERE C.F_CATID = ") + category.text(params);
    auto ofType = recordOfType({QStringLiteral("C.F_CATTYPEIDX"), {}}, QStringLiteral("TBLRECCAT.F_HOSTRECID"), params);
    if (!ofType.ok())
        return ofType.error();
    condition += QStringLiteral(" AND NOT ") + ofType.value() + QStringLiteral(" )");
    return refuseWhen(kCategoryAssignments, condition, params, rows, errors::CategoryTypeMismatch);
}

Status RecordRights::checkCategorySetValues(const QString& table, const std::vector<sql::SetItem>& items,
                                            const RowSelection& rows)
{
    if (table == kCategoryAssignments) {
        RuledColumn category{QStringLiteral("TBLRECCAT.F_CATID"), {}};
        RuledColumn value{QStringLiteral("TBLRECCAT.F_CVID"), {}};
        bool named = false;
        for (const sql::SetItem& item : items) {
            RuledColumn* column = isColumn(item, "F_CATID") ? &category : isColumn(item, "F_CVID") ? &value : nullptr;
            if (!column)
                continue;
            if (!column->take(item))
                return makeError(errors::UpdateNotAllowed);
            named = true;
        }
        // A change of the comments alone leaves the assignment as it was made.
        return named ? checkAssignmentsWhole(rows, category, value) : Status();
    }
    // The type of a category and the category of a value change only where no assignment of them
    // would be left with a record of another kind or a value of another category.
    const char* ruled = table == kCategoryDefinitions ? "F_CATTYPEIDX" : table == kCategoryValues ? "F_CATID" : nullptr;
    if (!ruled)
        return {};
    RuledColumn set{QString(), {}, table == kCategoryDefinitions};
    for (const sql::SetItem& item : items) {
        if (isColumn(item, ruled) && !set.take(item))
            return makeError(errors::UpdateNotAllowed);
    }
    if (!set.set)
        return {};
    QList<Variant> params;
    if (table == kCategoryValues) {
        const QString condition = QStringLiteral("EXISTS ( SELECT 1 FROM TBLRECCAT AS R WHERE R.F_CVID = "
                                                 "TBLCATVALUE.F_CVID AND R.F_CATID <> ")
            + set.text(params) + QStringLiteral(" )");
        return refuseWhen(table, condition, params, rows, errors::CategoryValueMismatch);
    }
    auto ofType = recordOfType(set, QStringLiteral("R.F_HOSTRECID"), params);
    if (!ofType.ok())
        return ofType.error();
    return refuseWhen(
        table,
        QStringLiteral("EXISTS ( SELECT 1 FROM TBLRECCAT AS R WHERE R.F_CATID = TBLCATEGORY.F_CATID AND NOT ")
            + ofType.value() + QStringLiteral(" )"),
        params, rows, errors::CategoryTypeMismatch);
}

} // namespace qv::datahost
