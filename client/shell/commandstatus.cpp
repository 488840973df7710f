// Command status. A screen that throws while answering is taken to have answered "no" for that word,
// so one faulty answer grays one command instead of leaving the whole table half updated.
#include "commandstatus.h"

#include "barhistory.h"
#include "barmain.h"
#include "childscreen.h"
#include "clsmenu.h"
#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "stringtable.h"

#include <exception>

namespace qv::shell {
namespace {

// Turns the screen's integer answer into the flag the menus and toolbar take. Only exceptions
// derived from std::exception become false; anything else thrown by a screen leaves through
// SetMenuToolbarStatus and ends its loop at that row.
bool askScreen(ChildScreen& screen, const QString& word)
{
    try {
        // Tested against zero, not for a positive number, so an answer of -1 enables the command
        // just as 1 does.
        return screen.GetControlStatus(word) != 0;
    } catch (const std::exception&) {
        return false;
    }
}

// Answers for Back and Forward from the history bar's own button state, because the active screen
// isn't asked about them. Without a history bar both stay gray.
bool historyStatus(const qv::toolbar::BarHistory* bar, const char* button)
{
    if (!bar)
        return false;
    const auto status = bar->getStatus(QString::fromLatin1(button));
    // The value is read only after ok() has confirmed there is one, so a failed lookup grays the
    // item.
    return status.ok() && status.value();
}

} // namespace

// Both status methods walk this one table, so an item grayed by default is also one the screen is
// later asked about. A missing menu item or button must be "" and never nullptr, since the loops
// dereference the pointer to test its first character.
const std::vector<CommandStatus::Row>& CommandStatus::rows()
{
    // The word must be the one CommandWords gives for the same menu item, or the state shown would
    // belong to another command. Mnu_Clear, for example, asks about "Delete" because choosing it
    // runs "Delete".
    static const std::vector<Row> table = {
        {"Mnu_AddNewRecord", "Add New Record", "Add New Record"},
        {"Mnu_CopyRecord", "Copy Record", "Copy Record"},
        {"Mnu_DeleteRecord", "Delete Record", "Delete Record"},
        {"Mnu_SaveRecord", "Save Record", ""},
        {"Mnu_CancelRecord", "Cancel Record", ""},
        {"Mnu_Copy", "Copy", "Copy"},
        {"Mnu_Cut", "Cut", "Cut"},
        {"Mnu_Clear", "Delete", ""},
        {"Mnu_Paste", "Paste", "Paste"},
        {"Mnu_Undo", "Undo", "Undo"},
        {"Mnu_Redo", "Redo", "Redo"},
        {"Mnu_Duplicate", "Duplicate", ""},
        {"Mnu_ExecuteQuery", "Execute Query", "Execute Query"},
        {"Mnu_NewQuery", "New Query", "New Query"},
        {"Mnu_RefineQuery", "Refine Query", ""},
        {"Mnu_SaveQuery", "Save Query", ""},
        {"Mnu_SaveQueryAs", "Save Query As", ""},
        {"Mnu_DeleteQuery", "Delete Query", ""},
        {"Mnu_FirstRecord", "First Record", "First Record"},
        {"Mnu_LastRecord", "Last Record", "Last Record"},
        {"Mnu_NextRecord", "Next Record", "Next Record"},
        {"Mnu_PreviousRecord", "Previous Record", "Previous Record"},
        {"Mnu_Export", "Export", ""},
        {"Mnu_Import", "Import", ""},
        {"Mnu_ColumnsDisplayed", "Columns Displayed", ""},
        {"Mnu_SortOrder", "Sort Order", ""},
        {"", "Sort Ascending", "Sort Ascending"},
        {"", "Sort Descending", "Sort Descending"},
        {"Mnu_SelectAll", "Select All", ""},
        {"Mnu_InvertSelection", "Invert Selection", ""},
        {"Mnu_ChangeRecords", "Change Records", ""},
        {"Mnu_Print", "Print", "Print"},
        {"Mnu_Refresh", "Refresh", "Refresh"},
    };
    return table;
}

int CommandStatus::SetMenuToolbarDefaultStatus(const CommandStatusTargets& targets)
{
    // Both targets are checked before anything is changed, so a failing call leaves the menus and
    // toolbar as they were.
    if (!targets.menu || !targets.barMain) {
        qint32 number = 91;
        QString description = QStringLiteral("Object variable not set: the menus or the main toolbar are missing.");
        qv::dialogs::ErrorReporter::instance().ShowErrMessage(QStringLiteral("SetMenuToolbarDefaultStatus"),
                                                              number, description);
        return -1;
    }
    targets.menu->MenuEnable(QStringLiteral("Mnu_SendEmail"), true);
    targets.menu->MenuEnable(QStringLiteral("Mnu_SendFax"), true);
    // Only the menu half of each row is handled here, and the two sort rows are passed over
    // because they have no item. The buttons get their state from setDefaultState below.
    for (const Row& row : rows()) {
        if (*row.menuName)
            targets.menu->MenuEnable(QString::fromLatin1(row.menuName), false);
    }
    // These two aren't in rows(), so the loop doesn't reach them.
    targets.menu->MenuEnable(QStringLiteral("Mnu_Back"), false);
    targets.menu->MenuEnable(QStringLiteral("Mnu_Forward"), false);
    targets.barMain->setDefaultState();
    // No screen, no list: the previous screen's record count is not this page's.
    if (targets.setStatusText)
        targets.setStatusText(QString());
    return 0;
}

// The menu is required here, and without it not even the record count is refreshed. The main
// toolbar, the history bar and the status text may each be missing.
void CommandStatus::SetMenuToolbarStatus(const CommandStatusTargets& targets, ChildScreen* activeScreen)
{
    if (!activeScreen || !targets.menu)
        return;
    targets.menu->MenuEnable(QStringLiteral("Mnu_SynchronizeCalendar"), true);
    // As the toolbar's button: the command itself tells when there is nothing to write to.
    targets.menu->MenuEnable(QStringLiteral("Mnu_AutoCorrespondence"), true);
    // A row with both an item and a button asks the screen twice for the same word, so
    // GetControlStatus should be cheap and give the same answer both times.
    for (const Row& row : rows()) {
        const QString word = QString::fromLatin1(row.word);
        if (*row.menuName)
            targets.menu->MenuEnable(QString::fromLatin1(row.menuName), askScreen(*activeScreen, word));
        if (*row.toolbarKey && targets.barMain)
            targets.barMain->setButtonEnabled(QString::fromLatin1(row.toolbarKey), askScreen(*activeScreen, word));
    }
    targets.menu->MenuEnable(QStringLiteral("Mnu_Back"), historyStatus(targets.barHistory, "MovePrev"));
    targets.menu->MenuEnable(QStringLiteral("Mnu_Forward"), historyStatus(targets.barHistory, "MoveNext"));
    ShowRecordCount(targets, *activeScreen);
}

// Settles the text in three steps: the kind of control, then query mode, then the rows. The order
// matters, because a list in query mode may also report a row count that must not be shown.
void CommandStatus::ShowRecordCount(const CommandStatusTargets& targets, const ChildScreen& activeScreen)
{
    if (!targets.setStatusText)
        return;
    static const QStringList countedControls = {
        QStringLiteral("Grid1"), QStringLiteral("Grid2"), QStringLiteral("Opportunity1"),
        QStringLiteral("Account1"), QStringLiteral("Contact1"), QStringLiteral("Activity1"),
        QStringLiteral("Quote1"), QStringLiteral("Proposal1"), QStringLiteral("Contract1"),
        QStringLiteral("Competitor1"), QStringLiteral("PriceList1"), QStringLiteral("Product1"),
        QStringLiteral("Expense1"), QStringLiteral("ExpenseItem1"),
    };
    // Clearing the text keeps the count of a previously active list from standing beside a control
    // that has no count.
    if (!countedControls.contains(activeScreen.ActiveControlName(), Qt::CaseSensitive)) {
        targets.setStatusText(QString());
        return;
    }
    const qv::text::StringTable texts = qv::text::StringTable::load(QStringLiteral("Shell"));
    // In query mode the list shows the conditions being typed, not records: the panel says so, so
    // that nobody takes the query row for a record.
    if (activeScreen.ActiveControlInQuery()) {
        targets.setStatusText(texts.text(119));
        return;
    }
    const auto rows = activeScreen.ActiveControlRows();
    // This tests whether a count exists, not whether it is zero: an empty list still shows 0,
    // while a control without a data source leaves the panel's text alone.
    if (!rows)
        return;
    // The parts are joined without separators, so any blank must come from the texts themselves.
    // Twelve rows give "12" followed by text 116, and a locked record adds text 121 at the end.
    targets.setStatusText(QString::number(*rows) + texts.text(116)
                          + (activeScreen.ActiveControlLocked() ? texts.text(121) : QString()));
}

} // namespace qv::shell
