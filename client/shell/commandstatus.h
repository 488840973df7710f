// CommandStatus: which command menu items and main-toolbar buttons can be used now. With no screen
// open a fixed default state applies; while a screen is active the shell asks it, word by word,
// through GetControlStatus and copies the answers into the menus and the toolbar, follows the
// history bar for Back and Forward, and writes the active list's record count into the status bar.
#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace qv::menu {
class ClsMenu;
}
namespace qv::toolbar {
class BarMain;
class BarHistory;
}

namespace qv::shell {

class ChildScreen;

struct CommandStatusTargets {
    qv::menu::ClsMenu* menu = nullptr;
    qv::toolbar::BarMain* barMain = nullptr;
    qv::toolbar::BarHistory* barHistory = nullptr;
    // Writes the "Status" panel of the status bar.
    std::function<void(const QString&)> setStatusText;
};

class CommandStatus {
public:
    // One row of the status table: the menu item ("" for none), the word asked of the screen and the
    // toolbar key ("" for none).
    struct Row {
        const char* menuName;
        const char* word;
        const char* toolbarKey;
    };
    // The rows in the order they are worked through (Back and Forward are not among them).
    [[nodiscard]] static const std::vector<Row>& rows();

    // The state with no screen: e-mail and fax on, every record and edit command off, the toolbar in
    // its default state. 0, or -1 after the failure was shown.
    [[nodiscard]] static int SetMenuToolbarDefaultStatus(const CommandStatusTargets& targets);
    // Takes the state from the active screen (nothing happens without one) and shows its record count.
    static void SetMenuToolbarStatus(const CommandStatusTargets& targets, ChildScreen* activeScreen);
    // The record count of the active control in the "Status" panel: its rows and " Record(s)" for a
    // list or record sheet with a data source, unchanged without one, empty for any other control.
    static void ShowRecordCount(const CommandStatusTargets& targets, const ChildScreen& activeScreen);
};

} // namespace qv::shell
