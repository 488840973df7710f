// The main window's menus as data: each row a menu, a pop-up inside one, an item or a separator,
// in the order they stand on the window, with the text id its caption is read from and its
// shortcut. The hidden audit pop-up comes last; it is not on the menu bar.
#pragma once

#include <QString>

#include <vector>

namespace qv::manager {

struct MainMenuRow {
    enum class Kind {
        Menu,      // a menu of the menu bar (or the hidden audit pop-up)
        SubMenu,   // a pop-up inside a menu
        Item,
        Separator,
    };
    Kind kind = Kind::Item;
    QString name;
    // The menu or pop-up the row stands in; empty for a menu of the bar.
    QString parent;
    // The caption's text id; 0 for separators and the hidden pop-up.
    int textId = 0;
    // The shortcut in portable text ("Ctrl+X"), or empty.
    QString shortcut;
};

class MainMenus {
public:
    // Every row in the window's order.
    [[nodiscard]] static const std::vector<MainMenuRow>& rows();
    // The row of that name, or null.
    [[nodiscard]] static const MainMenuRow* find(const QString& name);
    // The hidden pop-up the audit rule screen shows over its tree.
    [[nodiscard]] static QString auditPopup() { return QStringLiteral("Mnu_Audit"); }
};

} // namespace qv::manager
