// Builds the main window's menu bar and its pop-ups from SysMainMenu. Every row becomes one item whose
// command identifier (QAction::data) is its MenuID: a row with children becomes a pop-up item, a row
// without children below the bar a leaf, and every row of the bar a pop-up, even an empty one. Items
// go in at the index their MenuPosition gives (an index past the end appends), in ascending position;
// a caption of "-" (blanks around it allowed) makes a separator. The builder only creates items: the
// engine connects their signals and styles the pop-ups through the two hooks.
#pragma once

#include "errorinfo.h"

#include <QString>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace qv::db {
class Connection;
}

namespace qv::menu {

class MenuBuilder {
public:
    struct Hooks {
        std::function<void(QMenu*)> menuCreated;     // every pop-up made
        std::function<void(QAction*)> actionCreated; // every item made (pop-up items included)
    };

    MenuBuilder(qv::db::Connection& connection, bool chinese, Hooks hooks);

    // Builds the whole bar: the table's top-level items go in front of what the bar holds, and the one
    // item left behind them (the window's design-time item) is removed. True when the build failed;
    // items built before the failure stay.
    [[nodiscard]] bool loadMenuBar(QMenuBar* bar);

    // Builds the level of parentId into menu: for 0 the bar level, else one pop-up item with command
    // identifier parentId and caption displayName, put at insertPos and holding parentId's children.
    // True when it failed.
    [[nodiscard]] bool loadMainMenu(QWidget* menu, qint32 parentId, int insertPos = 0,
                                    const QString& displayName = {});

    // The last failure (empty after a successful build).
    [[nodiscard]] const qv::ErrorInfo& lastError() const { return m_lastError; }

    // Whether a caption makes a separator: exactly "-" once blanks around it are removed.
    [[nodiscard]] static bool isSeparatorCaption(const QString& caption);
    // Puts action into menu at index position (appending when past the end).
    static void insertAt(QWidget* menu, int position, QAction* action);

private:
    bool buildChildrenInto(QMenu* popup, qint32 parentId);
    QMenu* newPopup(QWidget* parent);
    QAction* newLeaf(QWidget* parent, qint32 id, const QString& caption);
    bool fail(const qv::ErrorInfo& error);

    qv::db::Connection& m_connection;
    bool m_chinese = false;
    Hooks m_hooks;
    qv::ErrorInfo m_lastError;
};

} // namespace qv::menu
