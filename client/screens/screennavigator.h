// ScreenNavigator: turns column-bar places into shown screens and back. ShowChildFrm opens the
// screen of a place under the user's rights (reloaded at each opening) or the no-authority page,
// prepares the query bar, resets a scoped list's scope, and brings the menus and the thread bar in
// line; OpenColumnBarItem, GoToHistoryPlace and GoToThreadPlace are the roads from the column bar
// and the two bars, committing or undoing the navigation kind; RestorePlace prepares the place's
// controllers with its stored keys and scope and selects it in the column bar; AddHistoryItem
// records the place a closing screen leaves (a place without a screen, such as Forecasts, is
// recorded by ShowChildFrm as it opens). Every place rule comes from the PlaceTable.
//
// Screens are made from the ScreenRegistry, one instance per kind, as children of the main window's
// screen area; an unloaded screen is deleted and made again at its next opening.
#pragma once

#include "historyplace.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace qv::client {
class EntityController;
}
namespace qv::datasource {
class ClsRecordset;
}
namespace qv::shell {
class FrmMain;
struct NavigationState;
}
namespace qv::toolbar {
class ClsHistoryQueries;
}

namespace qv::screens {

class ChildForm;
class ScreenQueries;
class ScreenRights;

// What the navigator works with; pointers are not owned and must outlive it.
struct ScreenNavigatorContext {
    shell::FrmMain* mainWindow = nullptr;
    // The controller of an instance name ("ClsAccount", "ClsNote.Public"); nullptr when this client
    // has none.
    std::function<client::EntityController*(const QString&)> controller;
    ScreenRights* rights = nullptr;
    // Saved queries; nullptr: a place has none and the query bar is left as it is.
    ScreenQueries* queries = nullptr;
    // CloseOtherRecordsets: closes every controller's data sources but those of a title (none: all).
    std::function<void(const QString&)> closeOtherRecordsets;
};

class ScreenNavigator : public QObject {
    Q_OBJECT
public:
    explicit ScreenNavigator(ScreenNavigatorContext context, QObject* parent = nullptr);
    ~ScreenNavigator() override;

    // Opens the place. 0 when the opening ran to its end (a screen, the no-authority page or
    // nothing shown); -1 after an error, which has been shown.
    [[nodiscard]] qint16 ShowChildFrm(const QString& titleName, const QString& listName);
    // The default saved query of the current place; empty for none.
    [[nodiscard]] QString GetDefaultQueryName();
    // Shows queryName as chosen in the query bar in the modes that replay or start a place.
    void SelectBarQuery(const QString& queryName);

    // A click in the column bar: 0 when the screen opened, -1 when not.
    [[nodiscard]] qint16 OpenColumnBarItem(const QString& titleName, const QString& listName);
    // A history or thread move; what RestorePlace answered.
    qint16 GoToHistoryPlace(const toolbar::HistoryPlace& place);
    qint16 GoToThreadPlace(const toolbar::HistoryPlace& place);
    // Prepares the place's controllers and selects it in the column bar. 0, or -1 when a controller
    // could not open (the column bar is then not touched).
    [[nodiscard]] qint16 RestorePlace(const toolbar::HistoryPlace& place);

    // Records the current place in the history bar as the screen form leaves it. 0, or -1 after a
    // shown error.
    qint16 AddHistoryItem(ChildForm* form);
    // title alone when source is none, empty or has no fields; else title, ":" and the current
    // row's values of field1 and field2 (no separator; Null adds nothing).
    [[nodiscard]] static QString GetCaptionText(const QString& title, datasource::ClsRecordset* source,
                                                const QString& field1, const QString& field2);
    // The query values of source as criteria (none when it has none). 0, or -1 on an error.
    static qint16 GetQueryCriteria(std::shared_ptr<toolbar::ClsHistoryQueries>& criteria,
                                   datasource::ClsRecordset* source);

    // The loaded instance of a screen kind, or nullptr.
    [[nodiscard]] ChildForm* loadedForm(const QString& formName) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] shell::NavigationState& navigation() const;
    [[nodiscard]] client::EntityController* controller(const QString& name) const;
    // Makes (when needed), loads and shows the screen kind; an error from its load.
    [[nodiscard]] qv::Status showScreen(const QString& formName);
    void forget(ChildForm* form);
    [[nodiscard]] bool browseAllowed(qint32 module, qint32 scope, std::optional<qint32> stateForScopeZero);

    ScreenNavigatorContext m_context;
    // Watched for its size; it may go before this object when the window is torn down.
    QPointer<QWidget> m_screenArea;
    QHash<QString, QPointer<ChildForm>> m_forms;
    // A place restored without its browse right: its opening shows the no-authority page.
    std::optional<std::pair<QString, QString>> m_deniedPlace;
};

} // namespace qv::screens
