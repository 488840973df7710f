// The vocabulary tables. Lookups are exact (case and blanks count): a name that differs only in case
// is not a command and falls through to the screen a menu item names.
#include "commandwords.h"

#include <QHash>

namespace qv::shell {
namespace {

// Maps a menu item's name to the command word it runs; wordOfMenu reads it forwards and menuOfWord
// backwards. Each word must match, letter for letter, one that CommandDispatcher::ProcessCommand
// handles, otherwise choosing the item ends in the "no such command" box.
const QHash<QString, QString>& menuWords()
{
    static const QHash<QString, QString> table = [] {
        // A new row connects only the menu side. The word also needs an entry in the dispatcher's
        // screenRules or a branch in ProcessCommand, and a row in CommandStatus::rows() if its
        // state is to follow the active screen.
        const char* const pairs[][2] = {
            {"Mnu_Print", "Print"}, {"Mnu_SendEmail", "Send Email"}, {"Mnu_SendFax", "Send Fax"},
            {"Mnu_SynchronizeCalendar", "Synchronize"}, {"Mnu_AutoCorrespondence", "Auto Correspondence"}, {"Mnu_Import", "Import"}, {"Mnu_Export", "Export"},
            {"Mnu_ChangePassword", "Change Password"}, {"Mnu_Exit", "Exit"}, {"Mnu_Undo", "Undo"},
            {"Mnu_Redo", "Redo"}, {"Mnu_Cut", "Cut"}, {"Mnu_Copy", "Copy"}, {"Mnu_Paste", "Paste"},
            {"Mnu_Clear", "Delete"}, {"Mnu_AddNewRecord", "Add New Record"},
            {"Mnu_DeleteRecord", "Delete Record"}, {"Mnu_CopyRecord", "Copy Record"},
            {"Mnu_SaveRecord", "Save Record"},
            {"Mnu_CancelRecord", "Cancel Record"}, {"Mnu_Duplicate", "Duplicate"}, {"Mnu_Discard", "Discard"},
            {"Mnu_ChangeRecords", "Change Records"}, {"Mnu_ChangeStatus", "Change Status"},
            {"Mnu_DownLoadRecords", "Down Load Records"}, {"Mnu_UpLoadRecords", "Up Load Records"},
            {"Mnu_Lock", "Lock"}, {"Mnu_SelectAll", "Select All"}, {"Mnu_InvertSelection", "Invert Selection"},
            {"Mnu_Find", "Find"}, {"Mnu_Refresh", "Refresh"}, {"Mnu_MainToolBar", "Main ToolBar"},
            {"Mnu_HistoryBar", "History Bar"}, {"Mnu_StatusBar", "Status Bar"},
            {"Mnu_ColumnsDisplayed", "Columns Displayed"}, {"Mnu_SortOrder", "Sort Order"},
            {"Mnu_Options", "Options"}, {"Mnu_Back", "Back"}, {"Mnu_Forward", "Forward"},
            {"Mnu_PreviousRecord", "Previous Record"}, {"Mnu_NextRecord", "Next Record"},
            {"Mnu_FirstRecord", "First Record"}, {"Mnu_LastRecord", "Last Record"},
            {"Mnu_NewQuery", "New Query"}, {"Mnu_RefineQuery", "Refine Query"},
            {"Mnu_ExecuteQuery", "Execute Query"}, {"Mnu_SaveQuery", "Save Query"},
            {"Mnu_SaveQueryAs", "Save Query As"}, {"Mnu_DeleteQuery", "Delete Query"},
            {"Mnu_HelpContent", "Help"}, {"Mnu_HelpAbout", "About"},
        };
        QHash<QString, QString> words;
        // insert replaces an existing entry, so if a menu name were listed twice, the later pair
        // would win without any notice.
        for (const auto& pair : pairs)
            words.insert(QString::fromLatin1(pair[0]), QString::fromLatin1(pair[1]));
        return words;
    }();
    // The table is built on the first call and then shared. Returning a reference avoids copying
    // it and keeps iterators valid for as long as the callers use them.
    return table;
}

// Maps a menu item to the report code and group title that the dispatcher hands to ShowReport.
// ProcessMenuCommand looks here only after the command words and the correspondence items, so a
// name also listed in either of those would never open its report.
const QHash<QString, ReportOfMenu>& menuReports()
{
    // Most items have a code of their own and an empty group title. The five Mnu_Revenue items
    // share code 17 and differ only in the title, so for them the code alone does not tell which
    // item was chosen.
    static const QHash<QString, ReportOfMenu> table = {
        {QStringLiteral("Mnu_OpportunityByCity"), {11, {}}},
        {QStringLiteral("Mnu_OpportunityByState"), {12, {}}},
        {QStringLiteral("Mnu_OpportunityByCloseDate"), {13, {}}},
        {QStringLiteral("Mnu_OpportunityBySalesStage"), {14, {}}},
        {QStringLiteral("Mnu_OpportunityList"), {15, {}}},
        {QStringLiteral("Mnu_OpportunityDetail"), {16, {}}},
        {QStringLiteral("Mnu_OpportunityBySalesTeam"), {19, {}}},
        {QStringLiteral("Mnu_SalesProfit"), {20, {}}},
        {QStringLiteral("Mnu_AccountList"), {21, {}}},
        {QStringLiteral("Mnu_AccountProfit"), {22, {}}},
        {QStringLiteral("Mnu_ContractPrint"), {441, {}}},
        {QStringLiteral("Mnu_ContractPay"), {442, {}}},
        {QStringLiteral("Mnu_AgreementPrint"), {443, {}}},
        {QStringLiteral("Mnu_ContactByAccount"), {31, {}}},
        {QStringLiteral("Mnu_ContactByOpportunity"), {32, {}}},
        {QStringLiteral("Mnu_ContactByState"), {33, {}}},
        {QStringLiteral("Mnu_ContactList"), {34, {}}},
        {QStringLiteral("Mnu_ActivityList"), {41, {}}},
        {QStringLiteral("Mnu_ActivityDetail"), {42, {}}},
        {QStringLiteral("Mnu_CalendarCurrentDay"), {121, {}}},
        {QStringLiteral("Mnu_CalendarCurrentWeek"), {122, {}}},
        {QStringLiteral("Mnu_CalendarCurrentMonth"), {123, {}}},
        {QStringLiteral("Mnu_ExpenseReport"), {151, {}}},
        {QStringLiteral("Mnu_ExpenseByOpportunity"), {152, {}}},
        {QStringLiteral("Mnu_ExpenseByAccount"), {153, {}}},
        {QStringLiteral("Mnu_ExpenseByCharge"), {154, {}}},
        {QStringLiteral("Mnu_PriceByList"), {161, {}}},
        {QStringLiteral("Mnu_ProductByCity"), {171, {}}},
        {QStringLiteral("Mnu_ProductByProvince"), {172, {}}},
        {QStringLiteral("Mnu_ProductByAccount"), {173, {}}},
        {QStringLiteral("Mnu_ProductInventory"), {174, {}}},
        {QStringLiteral("Mnu_InventoryStatus"), {175, {}}},
        {QStringLiteral("Mnu_InventoryAvailability"), {176, {}}},
        {QStringLiteral("Mnu_QuoteReport"), {430, {}}},
        {QStringLiteral("Mnu_QuoteDocument"), {431, {}}},
        {QStringLiteral("Mnu_Revenue60"), {17, QStringLiteral("60")}},
        {QStringLiteral("Mnu_Revenue70"), {17, QStringLiteral("70")}},
        {QStringLiteral("Mnu_Revenue80"), {17, QStringLiteral("80")}},
        {QStringLiteral("Mnu_Revenue90"), {17, QStringLiteral("90")}},
        {QStringLiteral("Mnu_Revenue100"), {17, QStringLiteral("100")}},
        // The business reports of the account, opportunity and contact screens: numbered as their items.
        {QStringLiteral("Mnu_AccountAsset"), {400, {}}},
        {QStringLiteral("Mnu_ServiceSurvey"), {401, {}}},
        {QStringLiteral("Mnu_ServiceExpense"), {402, {}}},
        {QStringLiteral("Mnu_AccountCategory"), {403, {}}},
        {QStringLiteral("Mnu_OpportunityCategory"), {404, {}}},
        {QStringLiteral("Mnu_ContactCategory"), {405, {}}},
        {QStringLiteral("Mnu_ServiceCategory"), {406, {}}},
    };
    return table;
}

} // namespace

// Serves the message for a command that can't run: the dispatcher turns the name found here into
// the caption the user knows. "Send Fax" gives Mnu_SendFax, while "Open Query" has no item and
// gives an empty string, so the message shows the word itself.
QString CommandWords::menuOfWord(const QString& word)
{
    // Every word has at most one item, so the first one found is the one.
    for (auto it = menuWords().constBegin(); it != menuWords().constEnd(); ++it) {
        // The hash is keyed by menu name, so finding a word means walking the entries. QHash keeps
        // no fixed order; if two items ever shared a word, which one is returned would be
        // unpredictable.
        if (it.value() == word)
            return it.key();
    }
    return {};
}

// ProcessMenuCommand asks this first, and an empty result is no error: it means the name should be
// tried as a correspondence item, then a report, then a screen. Mnu_Accounts, for instance, has no
// word and goes on to OpenScreenOfMenu.
std::optional<QString> CommandWords::wordOfMenu(const QString& menuName)
{
    const auto it = menuWords().constFind(menuName);
    if (it == menuWords().constEnd())
        return std::nullopt;
    // The caller receives its own QString, so changing it can't alter the shared table.
    return *it;
}

// No value means the item isn't a report, which is different from a report with an empty group
// title. Mnu_Revenue70 gives code 17 with the title "70"; Mnu_AccountList gives code 21 with an
// empty title.
std::optional<ReportOfMenu> CommandWords::reportOfMenu(const QString& menuName)
{
    const auto it = menuReports().constFind(menuName);
    if (it == menuReports().constEnd())
        return std::nullopt;
    return *it;
}

// Only recognises the item; the dispatcher then passes the menu name itself to CorrespondenceMenu,
// so the service has to tell these names apart on its own.
bool CommandWords::isCorrespondenceMenu(const QString& menuName)
{
    // The names are spelled with a small "for" and compared with case, so
    // Mnu_PrintForAllRecipients would not match and would be tried as a report and then as a
    // screen.
    static const QStringList names = {
        QStringLiteral("Mnu_PrintforAllRecipients"), QStringLiteral("Mnu_PrintforCurrentRecipients"),
        QStringLiteral("Mnu_ViewforAllRecipients"), QStringLiteral("Mnu_ViewforCurrentRecipients"),
        QStringLiteral("Mnu_MailforAllRecipients"), QStringLiteral("Mnu_MailforCurrentRecipients"),
        QStringLiteral("Mnu_FaxforAllRecipients"), QStringLiteral("Mnu_FaxforCurrentRecipients"),
        QStringLiteral("Mnu_EditCorrespondenceTemplate"),
    };
    return names.contains(menuName, Qt::CaseSensitive);
}

// Each key is also a command word that ProcessCommand accepts, so a button's key can be passed on
// unchanged through ProcessBarCommand. Every toolbar key in CommandStatus::rows() is found here;
// Synchronize, Auto Correspondence, Find and Help are the ones without a row there, so
// SetMenuToolbarStatus does not set those buttons.
QStringList CommandWords::toolbarKeys()
{
    return {QStringLiteral("Add New Record"), QStringLiteral("Copy Record"), QStringLiteral("Delete Record"),
            QStringLiteral("First Record"), QStringLiteral("Previous Record"), QStringLiteral("Next Record"),
            QStringLiteral("Last Record"), QStringLiteral("New Query"), QStringLiteral("Execute Query"),
            QStringLiteral("Sort Ascending"), QStringLiteral("Sort Descending"), QStringLiteral("Cut"),
            QStringLiteral("Copy"), QStringLiteral("Paste"), QStringLiteral("Undo"), QStringLiteral("Redo"),
            QStringLiteral("Print"), QStringLiteral("Synchronize"), QStringLiteral("Auto Correspondence"),
            QStringLiteral("Find"), QStringLiteral("Help"), QStringLiteral("Refresh")};
}

// Gives the name of the popup menu that belongs to a screen title. The titles are matched exactly,
// like the other names here.
QString CommandWords::threadPopupMenu(const QString& titleName)
{
    // The menu name can't be formed by putting Mnu_ before the title: "Contracts" leads to
    // Mnu_Contract, "PriceLists" to Mnu_Price and "RecycleBin" to Mnu_Recyclebin. Each title
    // therefore needs its own row.
    static const QHash<QString, QString> table = {
        {QStringLiteral("Opportunities"), QStringLiteral("Mnu_Opportunities")},
        {QStringLiteral("Accounts"), QStringLiteral("Mnu_Accounts")},
        {QStringLiteral("Contacts"), QStringLiteral("Mnu_Contacts")},
        {QStringLiteral("Activities"), QStringLiteral("Mnu_Activities")},
        {QStringLiteral("Calendar"), QStringLiteral("Mnu_Calendar")},
        {QStringLiteral("Quotes"), QStringLiteral("Mnu_Quotes")},
        {QStringLiteral("Contracts"), QStringLiteral("Mnu_Contract")},
        {QStringLiteral("Proposals"), QStringLiteral("Mnu_Proposal")},
        {QStringLiteral("Competitors"), QStringLiteral("Mnu_Competitors")},
        {QStringLiteral("Products"), QStringLiteral("Mnu_Products")},
        {QStringLiteral("PriceLists"), QStringLiteral("Mnu_Price")},
        {QStringLiteral("Forecasts"), QStringLiteral("Mnu_Forecasts")},
        {QStringLiteral("Correspondence"), QStringLiteral("Mnu_Correspondence")},
        {QStringLiteral("Categories"), QStringLiteral("Mnu_Categories")},
        {QStringLiteral("Expenses"), QStringLiteral("Mnu_Expenses")},
        {QStringLiteral("CompanyInformation"), QStringLiteral("Mnu_CompanyInformation")},
        {QStringLiteral("RecycleBin"), QStringLiteral("Mnu_Recyclebin")},
    };
    // For a title not in the table, value() returns a default QString, so the caller must take an
    // empty name to mean that there is no popup menu.
    return table.value(titleName);
}

} // namespace qv::shell
