// A row names its group and, where only some items of the group have reports, those items; "Costing"
// is the one item of the price lists without one.
#include "reportitems.h"

namespace qv::menu {

namespace {

// Decides which report items go with the group and list the user has open. The rules are rows of a
// fixed table, and reportItemsOf walks them in order and answers the reports of the first row that
// fits. Beside it stand two fixed name lists, one of action menus and one of report items. The
// report names occur both in the rows and in reportHidingOrder, so the two places have to be kept
// in step. The lists are built on first use and not changed afterwards.
struct ReportRow {
    QString title;
    QStringList lists;     // empty: every item of the group
    QStringList excluded;  // items of the group that have no reports
    // Menu names of the items, in the order reportItemsOf hands them out.
    QStringList reports;
};

// The static list is built on the first call and lives until the program ends, so the reference
// stays valid. Later calls cost no rebuilding.
const QList<ReportRow>& reportRows()
{
    // Each row reads title, lists, excluded, reports. The two middle fields have the same type, so
    // swapping them still compiles but turns the rule around: "Costing" in the first place would
    // give reports to that list alone. A group may have several rows, as "Calendar" does with one
    // for each of its three views; their lists must not overlap, because a later row would never
    // be reached for a shared name.
    static const QList<ReportRow> rows{
        {QStringLiteral("Opportunities"), {}, {},
         {QStringLiteral("Mnu_OpportunityByCity"), QStringLiteral("Mnu_OpportunityByState"),
          QStringLiteral("Mnu_OpportunityByCloseDate"), QStringLiteral("Mnu_OpportunityBySalesStage"),
          QStringLiteral("Mnu_OpportunityList"), QStringLiteral("Mnu_OpportunityDetail"),
          QStringLiteral("Mnu_OpportunityBySalesTeam"), QStringLiteral("Mnu_Revenue60"),
          QStringLiteral("Mnu_Revenue70"), QStringLiteral("Mnu_Revenue80"), QStringLiteral("Mnu_Revenue90"),
          QStringLiteral("Mnu_Revenue100"), QStringLiteral("Mnu_SalesProfit"), QStringLiteral("Mnu_OpportunityCategory")}},
        {QStringLiteral("Accounts"), {}, {},
         {QStringLiteral("Mnu_AccountList"), QStringLiteral("Mnu_AccountProfit"), QStringLiteral("Mnu_AccountAsset"),
          QStringLiteral("Mnu_ServiceSurvey"), QStringLiteral("Mnu_ServiceExpense"), QStringLiteral("Mnu_AccountCategory"),
          QStringLiteral("Mnu_ServiceCategory")}},
        {QStringLiteral("Contacts"), {}, {},
         {QStringLiteral("Mnu_ContactByAccount"), QStringLiteral("Mnu_ContactByOpportunity"),
          QStringLiteral("Mnu_ContactByState"), QStringLiteral("Mnu_ContactList"), QStringLiteral("Mnu_ContactCategory")}},
        {QStringLiteral("Activities"), {}, {}, {QStringLiteral("Mnu_ActivityList"), QStringLiteral("Mnu_ActivityDetail")}},
        {QStringLiteral("Calendar"), {QStringLiteral("Daily")}, {}, {QStringLiteral("Mnu_CalendarCurrentDay")}},
        {QStringLiteral("Calendar"), {QStringLiteral("Weekly")}, {}, {QStringLiteral("Mnu_CalendarCurrentWeek")}},
        {QStringLiteral("Calendar"), {QStringLiteral("Monthly")}, {}, {QStringLiteral("Mnu_CalendarCurrentMonth")}},
        {QStringLiteral("Expenses"),
         {QStringLiteral("MyExpenseReports"), QStringLiteral("BrowseMyTeamExpenseReports"),
          QStringLiteral("BrowseAllExpenseReports"), QStringLiteral("ExpenseReportDetail")},
         {},
         {QStringLiteral("Mnu_ExpenseReport"), QStringLiteral("Mnu_ExpenseByOpportunity"),
          QStringLiteral("Mnu_ExpenseByAccount"), QStringLiteral("Mnu_ExpenseByCharge")}},
        {QStringLiteral("PriceLists"), {}, {QStringLiteral("Costing")}, {QStringLiteral("Mnu_PriceByList")}},
        {QStringLiteral("Quotes"), {}, {}, {QStringLiteral("Mnu_QuoteReport"), QStringLiteral("Mnu_QuoteDocument")}},
        {QStringLiteral("Contracts"),
         {QStringLiteral("MyContracts"), QStringLiteral("MyTeamContracts"), QStringLiteral("AllContracts"),
          QStringLiteral("ContractsAuditing"), QStringLiteral("ProductsList"), QStringLiteral("Payments")},
         {},
         {QStringLiteral("Mnu_ContractPrint"), QStringLiteral("Mnu_ContractPay"), QStringLiteral("Mnu_AgreementPrint")}},
        {QStringLiteral("Products"), {}, {},
         {QStringLiteral("Mnu_ProductByCity"), QStringLiteral("Mnu_ProductByProvince"),
          QStringLiteral("Mnu_ProductByAccount"), QStringLiteral("Mnu_ProductInventory"),
          QStringLiteral("Mnu_InventoryStatus"), QStringLiteral("Mnu_InventoryAvailability")}},
    };
    return rows;
}

} // namespace

// Returns a reference to one shared list, so callers can keep it without copying. The names are
// menu names, the same kind of key that the report rows use.
const QStringList& actionMenuNames()
{
    static const QStringList names{QStringLiteral("Mnu_QuoteActions"), QStringLiteral("Mnu_CorrespondenceActions"),
                                   QStringLiteral("Mnu_ProposalActions"), QStringLiteral("Mnu_ContractActions")};
    return names;
}

// Holds each report name of reportRows exactly once, 47 in all, though in a different order: here
// "Mnu_OpportunityBySalesTeam" comes before "Mnu_OpportunityList", there after it. A report added
// to a row has to be added here too, or code that hides reports by this list will leave it
// showing.
const QStringList& reportHidingOrder()
{
    static const QStringList names{
        QStringLiteral("Mnu_OpportunityByCity"), QStringLiteral("Mnu_OpportunityByState"),
        QStringLiteral("Mnu_OpportunityByCloseDate"), QStringLiteral("Mnu_OpportunityBySalesStage"),
        QStringLiteral("Mnu_OpportunityBySalesTeam"), QStringLiteral("Mnu_OpportunityList"),
        QStringLiteral("Mnu_OpportunityDetail"), QStringLiteral("Mnu_AccountList"),
        QStringLiteral("Mnu_ContactByAccount"), QStringLiteral("Mnu_ContactByOpportunity"),
        QStringLiteral("Mnu_ContactByState"), QStringLiteral("Mnu_ContactList"), QStringLiteral("Mnu_ActivityList"), QStringLiteral("Mnu_ActivityDetail"),
        QStringLiteral("Mnu_CalendarCurrentDay"), QStringLiteral("Mnu_CalendarCurrentWeek"),
        QStringLiteral("Mnu_CalendarCurrentMonth"), QStringLiteral("Mnu_ExpenseReport"),
        QStringLiteral("Mnu_ExpenseByOpportunity"), QStringLiteral("Mnu_ExpenseByAccount"),
        QStringLiteral("Mnu_ExpenseByCharge"), QStringLiteral("Mnu_PriceByList"), QStringLiteral("Mnu_ProductByCity"),
        QStringLiteral("Mnu_ProductByProvince"), QStringLiteral("Mnu_ProductByAccount"),
        QStringLiteral("Mnu_Revenue60"), QStringLiteral("Mnu_Revenue70"), QStringLiteral("Mnu_Revenue80"),
        QStringLiteral("Mnu_Revenue90"), QStringLiteral("Mnu_Revenue100"), QStringLiteral("Mnu_SalesProfit"),
        QStringLiteral("Mnu_AccountProfit"), QStringLiteral("Mnu_AccountAsset"), QStringLiteral("Mnu_ServiceSurvey"),
        QStringLiteral("Mnu_ServiceExpense"), QStringLiteral("Mnu_AccountCategory"),
        QStringLiteral("Mnu_OpportunityCategory"), QStringLiteral("Mnu_ContactCategory"), QStringLiteral("Mnu_ServiceCategory"),
        QStringLiteral("Mnu_ProductInventory"), QStringLiteral("Mnu_InventoryStatus"),
        QStringLiteral("Mnu_InventoryAvailability"), QStringLiteral("Mnu_ContractPrint"), QStringLiteral("Mnu_ContractPay"),
        QStringLiteral("Mnu_AgreementPrint"), QStringLiteral("Mnu_QuoteReport"), QStringLiteral("Mnu_QuoteDocument")};
    return names;
}

// Names are compared exactly, letter case included. "Calendar" with "Weekly" passes over the
// "Daily" row and answers "Mnu_CalendarCurrentWeek"; "Opportunities" with any list answers all 14
// of its reports. An empty listName still fits rows open to the whole group, such as "Quotes", but
// none of the "Calendar" rows.
QStringList reportItemsOf(const QString& titleName, const QString& listName)
{
    for (const ReportRow& row : reportRows()) {
        if (row.title != titleName)
            continue;
        // Moves on to the next row and does not give up, since a later row may have the same title
        // and name this list.
        if (!row.lists.isEmpty() && !row.lists.contains(listName))
            continue;
        // "PriceLists" with "Costing" is turned away here, and as no other row has that title, the
        // result is empty.
        if (row.excluded.contains(listName))
            continue;
        return row.reports;
    }
    // An unknown title or a list without reports gives an empty list, not an error, so callers can
    // loop over the result without a check.
    return {};
}

} // namespace qv::menu
