// The screen protocol's shared routines, used by every screen and by the shell: set-up and tear-down
// of a screen's column layouts (InitChildForm, TermChildForm), saving the active control, fitting a
// screen to the main window's screen area, closing the screen in front before another opens, giving
// the focus back when a pop-up closes, and the no-authority page. They keep the program-wide state
// they need (the main window, the file module) as statics, set once by the client.
//
// The main window's drawing lock is the counted qv::ui::UpdatesLock, so a screen sizing itself
// inside an opening does not end the opening's lock.
#pragma once

#include <QPointer>
#include <QString>
#include <QtGlobal>

class QWidget;

namespace qv::controls {
class ContentControl;
}
namespace qv::dialogs {
class frmNoAuth;
}
namespace qv::shell {
class FrmMain;
}

namespace qv::screens {

class ChildForm;
class FileModule;

class ScreenProtocol {
public:
    // SetChildFrmSize, then the users' column layouts laid over every grid and calendar view of the
    // form. 0; -1 when sizing failed or a control without titles was reported.
    [[nodiscard]] static qint16 InitChildForm(ChildForm* form);
    // Resets the main window's commands, stores the column layouts and deletes the file module's
    // temporary document once. Always 0: tear-down never keeps a screen open.
    [[nodiscard]] static qint16 TermChildForm(ChildForm* form);
    // True when control is of a kind that saves and its Save failed; false otherwise (none, another
    // kind, or saved).
    [[nodiscard]] static bool SaveActiveControl(controls::ContentControl* control);
    // Fits form to the main window's screen area. 0, or -1 after a reported error.
    [[nodiscard]] static qint16 SetChildFrmSize(QWidget* form);
    // Unloads the screen in front; what UnloadChildFrm answers (0 when none).
    [[nodiscard]] static qint16 UnloadActiveFrm();
    // Unloads form: 0 when gone or none, -1 when it refused. The file module's temporary document
    // and chosen path are let go only once the form is gone: a refusing screen may still have that
    // document open.
    [[nodiscard]] static qint16 UnloadChildFrm(ChildForm* form);
    // Gives the focus back to form (to the screen in front for the main window), unless the focus
    // already is inside it. Ignores every failure.
    static void SetFrmFocus(QWidget* form);
    // Drops a form reference. Answers 0.
    static qint16 ReleaseFrm(QPointer<QWidget>& form);
    // Shows the no-authority page with text over the screen area. Answers 0.
    static qint16 ShowFrmNoAuth(const QString& text);
    // Hides the no-authority page (another place is being opened).
    static void HideFrmNoAuth();
    // The client's error box under the framework's "Error" title.
    static void ShowError(qint32 number, QString description);
    [[nodiscard]] static dialogs::frmNoAuth* noAuthPage();

    // The control kinds SaveActiveControl saves, and those with column layouts.
    [[nodiscard]] static const QStringList& savedControlTypes();
    [[nodiscard]] static bool hasColumnLayout(const QString& typeName);

    static void setMainWindow(shell::FrmMain* window);
    [[nodiscard]] static shell::FrmMain* mainWindow();
    // The file module's state (not owned; none: no temporary documents).
    static void setFileModule(FileModule* files) { s_files = files; }
    [[nodiscard]] static FileModule* fileModule() { return s_files; }

private:
    static inline FileModule* s_files = nullptr;
};

} // namespace qv::screens
