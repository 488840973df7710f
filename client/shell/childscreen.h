// ChildScreen: what the main window needs of the screen the user works in. Every client screen is a
// borderless child of FrmMain; the shell never knows a screen's rules, it hands the screen command
// words, asks it to store its current record first where a command leaves or copies the record, and
// asks it, word by word, which commands can run now. The screen framework implements this interface;
// the main window runs with no screen at all until one is shown.
#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace qv::shell {

class ChildScreen {
public:
    virtual ~ChildScreen() = default;

    // Carries the command word out on the screen's active control. The answer is not used.
    virtual void FrmChildCommand(const QString& command) = 0;
    // Stores the current record: 0 when stored, any other value when not (the screen has already
    // told the user why).
    [[nodiscard]] virtual int Save() = 0;
    // Whether the command word can run now: 0 disables, any other value enables.
    [[nodiscard]] virtual int GetControlStatus(const QString& command) = 0;

    // The name of the control the user works in ("Grid1", "Account1", a chart, ...).
    [[nodiscard]] virtual QString ActiveControlName() const = 0;
    // The number of rows of the active control's data source; nothing while it has none.
    [[nodiscard]] virtual std::optional<qint64> ActiveControlRows() const = 0;
    // Whether the active control's data source takes query conditions now (query mode).
    [[nodiscard]] virtual bool ActiveControlInQuery() const { return false; }
    // Whether the active control's current record is approved and locked (read-only), which the
    // status bar says beside the record count.
    [[nodiscard]] virtual bool ActiveControlLocked() const { return false; }
    // The help topic of the screen; 0 or less: none.
    [[nodiscard]] virtual int HelpContextID() const { return 0; }
    // The screen's widget, placed by the main window in its screen area. Owned by the screen's creator.
    [[nodiscard]] virtual QWidget* widget() = 0;
    // Asked before the screen is left for another: true when it refuses to go (its data could not be
    // saved). The default stores the current record.
    [[nodiscard]] virtual bool RefuseUnload() { return Save() != 0; }
    // The screen was just put in front: it takes the keyboard focus for its list, so that the main
    // window's keys reach a control at once. The default leaves the focus where it is.
    virtual void takeFocus() {}
    // The signed-in user's rights changed while the screen is open: it offers what it would offer
    // if it were opened now (the commands' states are asked again afterwards). The default changes
    // nothing.
    virtual void RightsChanged() {}
};

} // namespace qv::shell
