// The record rules share one shape: three or four scopes, each with its list id and right, in the
// order the search walks them; the open scopes use the same rights by the controller's State.
#include "jumptable.h"

namespace qv::shell {

namespace {

// One scope of a record rule: the controller's State and the search step for the same right.
struct ScopeRow {
    qint32 state;
    qint32 listId;
    qint32 rightScope;
};

JumpRule recordRule(const QStringList& keyNames, const QString& keyColumn, qint32 module, const QString& controller,
                    const QString& title, const QString& list, const QList<ScopeRow>& scopes)
{
    JumpRule rule;
    rule.kind = JumpKind::Record;
    rule.keyNames = keyNames;
    rule.keyColumn = keyColumn;
    rule.controller = controller;
    rule.targetTitle = title;
    rule.targetList = list;
    for (const ScopeRow& s : scopes) {
        const JumpRight right{module, s.rightScope};
        rule.openScopes.append({s.state, right});
        rule.searches.append({s.listId, right, s.state});
    }
    return rule;
}

QList<JumpRule> buildRules()
{
    QList<JumpRule> rules;
    rules << recordRule({QStringLiteral("F_OPPID"), QStringLiteral("OPP_ID")}, QStringLiteral("F_OPPID"), 1,
                        QStringLiteral("ClsOpportunity"), QStringLiteral("Opportunities"), QStringLiteral("Contacts"),
                        {{1, 101, 1}, {2, 102, 2}, {3, 103, 3}});
    rules << recordRule({QStringLiteral("F_ACCID"), QStringLiteral("ACC_ID")}, QStringLiteral("F_ACCID"), 2,
                        QStringLiteral("ClsAccount"), QStringLiteral("Accounts"), QStringLiteral("Contacts"),
                        {{1, 201, 1}, {2, 202, 2}, {3, 203, 3}});
    JumpRule contact = recordRule({QStringLiteral("F_CNTCTID"), QStringLiteral("CONTACT_ID")},
                                  QStringLiteral("F_CNTCTID"), 3, QStringLiteral("ClsContact"),
                                  QStringLiteral("Contacts"), QStringLiteral("Activities"),
                                  {{1, 301, 1}, {2, 302, 2}, {3, 303, 3}});
    contact.keyFromCaller = true;
    rules << contact;
    rules << recordRule({QStringLiteral("F_ACTID")}, QStringLiteral("F_ACTID"), 4, QStringLiteral("ClsActivity"),
                        QStringLiteral("Activities"), QStringLiteral("Attachments"),
                        {{1, 401, 1}, {2, 402, 6}, {3, 403, 2}, {4, 404, 3}});
    // A contract opens on its products (a contract made from a quotation shows the lines it carried);
    // the key is the caller's, since the list it is made from has no contract column, and a contract
    // just made is read by the search even while the contract lists are open.
    JumpRule contract = recordRule({QStringLiteral("F_SCID")}, QStringLiteral("F_SCID"), 31, QStringLiteral("ClsContract"),
                                   QStringLiteral("Contracts"), QStringLiteral("ProductsList"),
                                   {{1, 701, 1}, {2, 702, 2}, {3, 703, 3}});
    contract.keyFromCaller = true;
    contract.openOnlyOnTheRecord = true;
    rules << contract;
    JumpRule expense = recordRule({QStringLiteral("F_EPID")}, QStringLiteral("F_EPID"), 10, QStringLiteral("ClsExpense"),
                                  QStringLiteral("Expenses"), QStringLiteral("ExpenseReportDetail"),
                                  {{1, 1501, 1}, {2, 1502, 2}, {3, 1503, 3}, {4, 1504, 7}});
    expense.expenseReport = true;
    rules << expense;

    JumpRule category;
    category.kind = JumpKind::Category;
    category.keyNames = {QStringLiteral("F_CATID")};
    category.keyColumn = QStringLiteral("F_CATID");
    category.targetTitle = QStringLiteral("Categories");
    category.categoryRoutes = {
        {QStringLiteral("Opportunities"), {9, 0}, 0, QStringLiteral("Opportunity"), QStringLiteral("ClsCategoriesOpportunity")},
        {QStringLiteral("Accounts"), {9, 0}, 0, QStringLiteral("Account"), QStringLiteral("ClsCategoriesAccount")},
        {QStringLiteral("Contacts"), {9, 0}, 0, QStringLiteral("Contact"), QStringLiteral("ClsCategoriesContact")},
        {QString(), {9, 5}, 1410, QStringLiteral("PersonalCategories"), QStringLiteral("ClsCategoriesCategory.Personal")},
    };
    rules << category;

    JumpRule calendar;
    calendar.kind = JumpKind::Calendar;
    calendar.keyNames = {QStringLiteral("Calendar")};
    calendar.controller = QStringLiteral("ClsCalendar");
    calendar.targetTitle = QStringLiteral("Calendar");
    calendar.targetList = QStringLiteral("Daily");
    calendar.right = {6, 0};
    rules << calendar;

    JumpRule hotel;
    hotel.kind = JumpKind::HotelItems;
    hotel.keyNames = {QStringLiteral("F_EPITYPEIDX")};
    hotel.keyColumn = QStringLiteral("F_EPIID");
    hotel.controller = QStringLiteral("ClsExpenseItems");
    hotel.targetTitle = QStringLiteral("Expenses");
    hotel.targetList = QStringLiteral("HotelExpenses");
    hotel.reportController = expense.controller;
    hotel.reportKeyColumn = expense.keyColumn;
    hotel.searches = expense.searches;
    hotel.itemListId = 1505;
    rules << hotel;
    return rules;
}

} // namespace

const QList<JumpRule>& JumpTable::rules()
{
    static const QList<JumpRule> table = buildRules();
    return table;
}

const JumpRule* JumpTable::find(const QString& keyFieldName)
{
    for (const JumpRule& rule : rules()) {
        if (rule.keyNames.contains(keyFieldName, Qt::CaseSensitive))
            return &rule;
    }
    return nullptr;
}

} // namespace qv::shell
