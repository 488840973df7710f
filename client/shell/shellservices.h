// ShellServices: the work that the main window's commands and navigation events hand to other parts
// of the client (e-mail and fax, synchronisation, import, Find, automatic correspondence, options,
// reports, saved queries, help, opening screens and restoring places). The client's start-up gives
// the main window one object that implements what exists; every member answers false while the part
// behind it is not present, and the main window then tells the user the command is not available
// (navigation members show nothing).
#pragma once

#include "historyplace.h"

#include <QString>

#include <memory>

namespace qv::datasource {
class ClsRecordset;
}
namespace qv::toolbar {
class ClsHistoryQueries;
}

namespace qv::shell {

class ShellServices {
public:
    virtual ~ShellServices() = default;

    // Commands that make their own save-first test.
    [[nodiscard]] virtual bool SendEmail() { return false; }
    [[nodiscard]] virtual bool SendFax() { return false; }
    [[nodiscard]] virtual bool SynchronizeCalendar() { return false; }
    [[nodiscard]] virtual bool Import() { return false; }
    [[nodiscard]] virtual bool AutoCorrespondence() { return false; }
    [[nodiscard]] virtual bool Find() { return false; }
    // The options dialog, owned by the main window.
    [[nodiscard]] virtual bool ShowOption() { return false; }
    // The help file: its contents (contents true), else the topic helpContextId (0: the contents).
    [[nodiscard]] virtual bool ShowHelp(bool contents, int helpContextId) { return false; }
    // Saved-query commands of the active screen.
    [[nodiscard]] virtual bool CmdSaveQuery() { return false; }
    [[nodiscard]] virtual bool CmdSaveQueryAs() { return false; }
    [[nodiscard]] virtual bool CmdDeleteQuery() { return false; }
    [[nodiscard]] virtual bool RunBarQuery() { return false; }
    // The report of a code with its optional group title.
    [[nodiscard]] virtual bool ShowReport(int reportCode, const QString& groupTitle) { return false; }
    // The correspondence mail-merge items.
    [[nodiscard]] virtual bool CorrespondenceMenu(const QString& menuName) { return false; }

    // Navigation: the screen of a column-bar place is shown / a clicked item is opened / a stored place
    // is restored. Called after the active screen has been left.
    [[nodiscard]] virtual bool ShowChildFrm(const QString& titleName, const QString& listName) { return false; }
    [[nodiscard]] virtual bool OpenColumnBarItem(const QString& titleName, const QString& listName) { return false; }
    [[nodiscard]] virtual bool GoToHistoryPlace(const qv::toolbar::HistoryPlace& place) { return false; }
    [[nodiscard]] virtual bool GoToThreadPlace(const qv::toolbar::HistoryPlace& place) { return false; }
    // Every entity controller closes its data sources (a menu opens a screen afresh).
    [[nodiscard]] virtual bool CloseOtherRecordsets() { return false; }
    // Prepares a stored place's controllers and selects it in the column bar: 0, or -1 when it could
    // not (none while screens cannot be opened).
    [[nodiscard]] virtual qint16 RestorePlace(const qv::toolbar::HistoryPlace& place) { return -1; }
    // The default saved query of the current place (empty for none), and showing a query as chosen
    // in the modes that start or replay a place.
    [[nodiscard]] virtual QString GetDefaultQueryName() { return {}; }
    virtual void SelectBarQuery(const QString& queryName) {}
    // Records the current place in the history bar: 0, or -1 after a shown error.
    virtual qint16 AddHistoryItem() { return 0; }
    // A place's caption: title alone, or title, ":" and the current row's values of the fields.
    [[nodiscard]] virtual QString GetCaptionText(const QString& title, qv::datasource::ClsRecordset* source,
                                                 const QString& field1, const QString& field2)
    {
        return title;
    }
    // The query values of a data source as criteria (none when it has none): 0, or -1.
    virtual qint16 GetQueryCriteria(std::shared_ptr<qv::toolbar::ClsHistoryQueries>& criteria,
                                    qv::datasource::ClsRecordset* source)
    {
        criteria.reset();
        return -1;
    }
};

} // namespace qv::shell
