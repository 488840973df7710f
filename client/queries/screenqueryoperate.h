// ScreenQueryOperate: the saved queries as the shell uses them. It gives a list screen's data
// source its starting criteria by the road the screen was reached (InitScreenQuery), keeps the query
// bar filled with the user's saved queries of the current column-bar title, runs the query chosen
// in the bar on the active screen, carries out "Save Query", "Save Query As" and "Delete Query"
// through the query dialogs, and the "Find" command through the Find dialog. It reads and writes
// the main window's navigation state and query bar; the store of saved queries does the server work.
// Dialogs run through runDialog, so tests can drive them instead of waiting on a modal window.
#pragma once

#include "screenports.h"

#include <QString>

#include <functional>
#include <utility>

class QDialog;
class QWidget;

namespace qv::proxy {
class DataCenter;
}
namespace qv::shell {
class ChildScreen;
struct NavigationState;
}
namespace qv::toolbar {
class BarQuery;
class ClsHistoryQueries;
}

namespace qv::queries {

struct ScreenQueryContext {
    proxy::DataCenter* dataCenter = nullptr;
    shell::NavigationState* navigation = nullptr;
    toolbar::BarQuery* barQuery = nullptr;
    // The screen in front (null: none, or the no-authority page).
    std::function<shell::ChildScreen*()> activeScreen;
    // The dialogs' owner.
    QWidget* dialogParent = nullptr;
    // Runs a dialog modally; empty: the dialogs' own modal run.
    std::function<void(QDialog&)> runDialog;
    // Find: leaves the screen in front (true when it refused), closes every controller's data
    // sources, and selects a column-bar place with its selection events.
    std::function<bool()> unloadActiveScreen;
    std::function<void()> closeOtherRecordsets;
    std::function<void(const QString& titleName, const QString& listName)> selectColumnbar;
    // Verify: whether the user may browse the place's records, the user's id and team id, and the
    // view-only list over the main window (columns name, SELECT text, condition).
    std::function<bool(const QString& titleName, const QString& listName)> mayBrowse;
    qint32 userId = -1;
    qint32 teamId = -1;
    std::function<void(const QString& columnsName, const QString& select, const QString& condition)> showVerifyList;
};

class ScreenQueryOperate : public screens::ScreenQueries {
public:
    explicit ScreenQueryOperate(ScreenQueryContext context);
    // Replaces how the dialogs are run (empty: their own modal run).
    void setDialogRunner(std::function<void(QDialog&)> runner) { m_context.runDialog = std::move(runner); }

    // screens::ScreenQueries
    void FillBarQuery(const QString& titleName) override;
    [[nodiscard]] qint16 GetDefaultQuery(const QString& titleName, const QString& listName, QString& queryName) override;
    [[nodiscard]] qint16 InitScreenQuery(datasource::ClsRecordset& dataSource) override;
    [[nodiscard]] bool JumpOpening() const override;

    // The query values of a history place into a data source of the same field set: 0, or -1.
    static qint16 ApplyHistoryQueries(const toolbar::ClsHistoryQueries* queries, datasource::ClsRecordset* dataSource);

    // "Open Query": the bar's query on the first control of the active screen that takes it.
    void RunBarQuery();
    void CmdSaveQuery();
    void CmdSaveQueryAs();
    void CmdDeleteQuery();
    // "Find": 0, or -1 after a shown error.
    qint16 Find();

    // The screen and list that a Find kind (1 to 9) opens; empty for any other kind.
    [[nodiscard]] static std::pair<QString, QString> placeOfFindKind(int kind);
    // The view-only list of a Verify (kinds 1 to 3 and 7 to 9): its columns name, its SELECT text and
    // its condition for the state's kind and texts; empty names for other kinds.
    struct VerifyQuery {
        QString columnsName;
        QString select;
        QString condition;
    };
    [[nodiscard]] VerifyQuery verifyQuery(const shell::NavigationState& state) const;

private:
    void fillBar();
    void run(QDialog& dialog);
    void verify(const shell::NavigationState& state);

    ScreenQueryContext m_context;
};

} // namespace qv::queries
