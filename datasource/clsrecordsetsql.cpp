// The texts a data source asks its rows with: the condition (the host's fixed condition and the
// criteria typed into the fields), the order (the host's fixed order and up to three sort columns)
// and, for its own connection, the SELECT text. The host's fragments are SQL written by the program
// and go in as they stand; what the user typed reaches the condition only through the criteria
// readers, which quote every value. The fixed condition is put in brackets when criteria join it,
// so an "or" inside it cannot swallow them.
#include "clsrecordset.h"

#include "datasourcetexts.h"
#include "mdlprocess.h"
#include "mdlquery.h"

#include "messageboxport.h"

namespace qv::datasource {

namespace {
constexpr quint32 CriteriaWithoutCondition = 94;

void showCheckMessage(const QString& title, const QString& text)
{
    qv::ui::MessageBoxRequest request;
    request.title = title;
    request.text = text;
    (void)qv::ui::messageBoxPort()->show(request);
}

// A currency field's sign column must be one of the set's fields: without it no row could be shown.
template <typename Fields>
bool hasField(const Fields& fields, const QString& name)
{
    if (name.isEmpty())
        return false;
    for (const auto& field : fields) {
        if (field->Name == name)
            return true;
    }
    return false;
}

QString direction(Enum_Ascending ascending)
{
    return ascending == Enum_Ascending::Ascending ? QStringLiteral(" Asc") : QStringLiteral(" Desc");
}
} // namespace

bool ClsRecordset::Check_Field()
{
    if (m_fields.empty()) {
        showCheckMessage(QStringLiteral("ZKPDSour"), QStringLiteral("没有指定字段！"));
        return false;
    }
    int locked = 0;
    for (const auto& field : m_fields) {
        if (field->FieldType == Enum_FieldType::F_Currency && !hasField(m_fields, field->SymbolName)) {
            showCheckMessage(QStringLiteral("Check_Field"), dsText(115) + field->Name + dsText(116));
            return false;
        }
        if (field->FieldType == Enum_FieldType::F_Locked)
            ++locked;
    }
    if (locked >= 2) {
        showCheckMessage(QStringLiteral("Check_Field"), QStringLiteral("F_Locked 类型字段不能同时有两列！"));
        return false;
    }
    return true;
}

bool ClsRecordset::GetCondition(QString& Condition)
{
    QString criteria;
    for (const auto& field : m_fields) {
        if (field->QueryValue.trimmed().isEmpty())
            continue;
        const qv::Result<qv::Variant> condition = MdlQuery::GetQueryCondition(*field);
        if (!condition.ok()) {
            report(dsText(101), condition.error());
            return true;
        }
        const qv::Variant& c = condition.value();
        if (c.isNull() || c.displayText().trimmed().isEmpty()) {
            report(dsText(101), qv::ErrorInfo::make(CriteriaWithoutCondition,
                                                    QLatin1Char('\'') + field->DisplayName + QLatin1Char('\'') + dsText(105)));
            return true;
        }
        if (criteria.isEmpty())
            criteria = c.displayText();
        else
            criteria += QStringLiteral(" and (") + c.displayText() + QLatin1Char(')');
    }
    SysCondition = criteria;
    const QString fixed = DefaultCondition.trimmed();
    const QString typed = criteria.trimmed();
    if (!fixed.isEmpty() && !typed.isEmpty())
        Condition = QLatin1Char('(') + fixed + QStringLiteral(") and (") + typed + QLatin1Char(')');
    else
        Condition = fixed.isEmpty() ? typed : fixed;
    return false;
}

bool ClsRecordset::GetOrderBy(QString& OrderBy)
{
    QString sort;
    const QString first = OrderByField1.trimmed();
    if (!first.isEmpty()) {
        sort = first + direction(OrderByAscending1);
        const QString second = OrderByField2.trimmed();
        if (!second.isEmpty()) {
            sort += QLatin1Char(',') + second + direction(OrderByAscending2);
            const QString third = OrderByField3.trimmed();
            if (!third.isEmpty())
                sort += QLatin1Char(',') + third + direction(OrderByAscending3);
        }
    }
    const QString fixed = DefaultOrderBy.trimmed();
    const QString columns = sort.trimmed();
    if (!fixed.isEmpty() && !columns.isEmpty())
        OrderBy = fixed + QLatin1Char(',') + columns;
    else
        OrderBy = fixed.isEmpty() ? columns : fixed;
    return false;
}

bool ClsRecordset::BuildSQL()
{
    QString condition;
    if (GetCondition(condition))
        return true;
    QString order;
    if (GetOrderBy(order))
        return true;
    m_currentCondition = condition;
    m_currentOrderBy = order;

    const QString fields = FieldsName.trimmed();
    const QString select = fields.isEmpty() ? QStringLiteral("Select * From ") : QStringLiteral("Select ") + fields
                                                                                    + QStringLiteral(" From ");
    if (fields.isEmpty() && condition.isEmpty() && order.isEmpty()) {
        m_selectSQL = TableName;
        return false;
    }
    QString sql = select + TableName;
    if (!condition.isEmpty())
        sql += QStringLiteral(" Where ") + condition;
    if (!order.isEmpty())
        sql += QStringLiteral(" Order By ") + order;
    m_selectSQL = sql;
    return false;
}

QString ClsRecordset::RecordsetCondition()
{
    (void)BuildSQL();
    return m_currentCondition;
}

QString ClsRecordset::RecordsetOrderBy()
{
    (void)BuildSQL();
    return m_currentOrderBy;
}

} // namespace qv::datasource
