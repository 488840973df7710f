// CoolMenu gives the main window's pop-up menus their pictures and their look: every pop-up it
// takes over is drawn by MenuItemStyle (17-pixel picture cell, raised or sunken frame, check mark,
// embossed disabled pictures, etched separators, shortcut text right-aligned), and each item gets
// its picture from the image list by its own name. It knows the window's menu entries by name, in
// their order on the window, so the window sets Enabled, Checked and Visible by name and looks
// names up by command number or caption. It answers mnemonic keys in its pop-ups itself: one
// matching item is chosen and the menu closes, several move the highlight to the first of them
// unless the highlighted item is one of them.
//
// Qt draws and measures the items and delivers the menu events; there is no window procedure to
// take over. MenuMClick and MenuMMove come from the actions' triggered and the menus' hovered
// signals.
#pragma once

#include "menuitemstyle.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

class QAction;
class QMenu;

namespace qv::menu {
class MenuImageList;
}

namespace qv::manager {

class CoolMenu : public QObject {
    Q_OBJECT
public:
    explicit CoolMenu(QObject* parent = nullptr);
    ~CoolMenu() override;

    // Makes an entry known by name, in the window's order: a menu (its menuAction) or an item.
    // commandId is the entry's command number (the text id of its caption); 0 for none.
    void addEntry(const QString& name, QAction* action, int commandId = 0);
    // Makes a pop-up known: it is drawn, pictured and answers mnemonics once installed. A pop-up of
    // the menu bar is searched by GetMenuNameByID; a hidden one is not.
    void addPopup(QMenu* menu, bool onMenuBar);

    // Takes the known pop-ups over: the style on each, each item's picture by its name (none
    // without an image list), disabled pictures embossed in colour or in gray.
    bool Install(const menu::MenuImageList* images, bool colorEmbossed);
    [[nodiscard]] bool isInstalled() const { return m_installed; }

    // Enabled, Checked or Visible of the first entry of that name; an unknown name changes nothing.
    void MenuEnable(const QString& menuName, bool value);
    void MenuCheck(const QString& menuName, bool value);
    void MenuVisible(const QString& menuName, bool value);

    [[nodiscard]] QAction* entry(const QString& menuName) const;
    // The picture's position in the image list for an entry name, -1 for none.
    [[nodiscard]] int GetButtonIndex(const QString& menuName) const;
    // The name of the item with that command number among the items of the menu bar's pop-ups
    // (pop-ups inside pop-ups are not searched); "" when none.
    [[nodiscard]] QString GetMenuNameByID(int commandId) const;
    // The name of the first entry whose caption occurs in the text; "" when none. An empty caption
    // occurs in every non-empty text.
    [[nodiscard]] QString GetMenuNameByCaption(const QString& menuItemCaption) const;

    // The answer to a mnemonic key in a pop-up.
    struct MenuCharAnswer {
        enum class Kind { NoMatch, Execute, Select };
        Kind kind = Kind::NoMatch;
        QAction* action = nullptr;
    };
    // Matches the character against the mnemonic letter (the one after the first "&") of every
    // visible item of the menu, letter case aside.
    [[nodiscard]] static MenuCharAnswer MenuChar(QMenu* menu, QChar typed);

    [[nodiscard]] menu::MenuItemStyle* itemStyle() const { return m_style; }

signals:
    // An item was chosen, by its name.
    void MenuMClick(const QString& menuName);
    // The highlight moved to an item, by its name.
    void MenuMMove(const QString& menuName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QString name;
        QPointer<QAction> action;
        int commandId = 0;
    };
    struct Popup {
        QPointer<QMenu> menu;
        bool onMenuBar = false;
    };
    [[nodiscard]] const Entry* find(const QString& name) const;
    [[nodiscard]] QString nameOf(const QAction* action) const;

    std::vector<Entry> m_entries;
    std::vector<Popup> m_popups;
    const menu::MenuImageList* m_images = nullptr;
    QPointer<menu::MenuItemStyle> m_style;
    bool m_installed = false;
};

} // namespace qv::manager
