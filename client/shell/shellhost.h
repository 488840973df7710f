// ShellHost: what the command dispatcher needs of the main window. FrmMain implements it; tests of
// the dispatcher's rules may use a small host of their own.
#pragma once

#include <QString>

namespace qv::shell {

class ChildScreen;
class ShellServices;
struct NavigationState;

class ShellHost {
public:
    enum class Band { MainToolBar, HistoryBar, StatusBar };

    virtual ~ShellHost() = default;

    // The screen the user works in; null when none is open or the no-authority page is in front.
    [[nodiscard]] virtual ChildScreen* activeScreen() const = 0;
    // Other parts' commands; null while the client has none.
    [[nodiscard]] virtual ShellServices* services() const = 0;
    [[nodiscard]] virtual NavigationState& navigation() = 0;

    // Shows a hidden band or hides a shown one and sets its menu item's check mark; answers the new
    // visibility.
    virtual bool toggleBand(Band band) = 0;
    virtual void historyMovePrev() = 0;
    virtual void historyMoveNext() = 0;
    // Empties the query bar's selection.
    virtual void clearQuerySelection() = 0;
    virtual void showAbout() = 0;
    virtual void showChangePassword() = 0;
    // Closes the main window, which shuts the client down.
    virtual void exitProgram() = 0;

    // The column-bar group and item of a menu item: 0, or -1 when it names no screen.
    [[nodiscard]] virtual int GetTitleListName(QString& titleName, QString& listName, const QString& menuName) = 0;
    // Selects a group and item in the column bar without the click events; true when it failed or
    // the screen in front refused to be left (the place is then not the one asked for).
    [[nodiscard]] virtual bool selectColumnbar(const QString& titleName, const QString& listName) = 0;
    // The caption of a menu item as the user reads it, in the user's language and without its
    // access key and key text ("&Print...\tCtrl+P" -> "Print"); "" for a name the menus lack.
    [[nodiscard]] virtual QString menuCaption(const QString& /*menuName*/) const { return {}; }
};

} // namespace qv::shell
