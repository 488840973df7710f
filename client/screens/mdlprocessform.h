// MdlProcessForm: the client-wide state of the screen framework's pop-ups and the register of the
// pop-ups that are open. Pop-ups are closed newest first when the user comes back to the form they
// were opened from, when a screen closes and when the main window is activated. Everything runs on
// the user-interface thread; the walking flag is a re-entrance guard, not a lock: closing a pop-up
// runs its close handler, which calls back into the register, and those nested calls answer 0.
// The register keeps every registered form alive until it removes it: a form that would delete
// itself on close is held (the attribute is put back and the form freed once it leaves).
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QtGlobal>

#include <functional>

namespace qv::proxy {
class DataCenter;
}
namespace qv::userright {
class MdlProcessOperation;
}

namespace qv::screens {

// A screen rectangle in twips; all four zero means no anchor.
struct PopRect {
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 Right = 0;
    qint32 Bottom = 0;

    [[nodiscard]] bool isZero() const { return Left == 0 && Top == 0 && Right == 0 && Bottom == 0; }
    friend bool operator==(const PopRect&, const PopRect&) = default;
};

// Which value of the chosen pop-up row goes into which field of the host data source.
struct PopFieldPair {
    QString HostFieldName;
    QString PopFieldName;

    friend bool operator==(const PopFieldPair&, const PopFieldPair&) = default;
};

class MdlProcessForm {
public:
    // Set by the close handler of every screen and pop-up: true when it refuses to close.
    static inline bool UnloadCancelled = false;
    // Where the launchers put the field that opens the next pop-up.
    static inline PopRect PopAnchorRect;
    static inline QList<PopFieldPair> PopFieldPairs;

    // Appends form to the register; an empty reference changes nothing. Answers 0.
    static qint16 AddPopFrm(QWidget* form);
    // With the focus inside form (a widget below it, not form itself): closes, newest first, the
    // pop-ups registered after it (all of them when it is not registered). 0, or -1 when one
    // refused (it gets the focus when it was the first asked).
    static qint16 UnloadChildPopFrm(QWidget* form);
    // Closes, newest first, the pop-ups that owner opened (their parent form is owner, a widget
    // below it, or another pop-up it opened), wherever the focus is: a screen that goes takes its
    // pop-ups with it. 0, or -1 when one refused (it gets the focus).
    static qint16 UnloadPopFrmsOf(QWidget* owner);
    // Gives the focus to the newest registered pop-up. Answers 0.
    static qint16 SetFocusPopFrm();
    // With the focus inside form: closes it and takes it out of the register. 0, or -1 when it
    // refused (it gets the focus back).
    static qint16 UnloadPopFrm(QWidget* form);

    // Asks the registered pop-ups, newest first, to take what their user chose without confirming
    // it (PopForm::commitPending), so that a command run from a pop-up (a save, a refresh) works on
    // the chosen value. 0, or -1 when one refused (it keeps the focus; the command should not run).
    static qint16 CommitPendingPopFrms();

    // The registered forms, oldest first (forms deleted meanwhile left out).
    [[nodiscard]] static QList<QWidget*> PopFrms();
    [[nodiscard]] static bool PopFrmWalking() { return s_walking; }
    // True when the focus is on a widget below form in form's window (form itself not counting).
    [[nodiscard]] static bool focusInside(const QWidget* form);

    // The main window: pop-ups without an anchor are centred on its screen.
    static void setMainWindow(QWidget* window) { s_mainWindow = window; }
    [[nodiscard]] static QWidget* mainWindow() { return s_mainWindow; }
    // The screen the user works in (none: no screen). A pop-up opened through the main window while
    // a screen is active is that screen's: it closes when the screen goes.
    static void setActiveScreenOf(std::function<QWidget*()> activeScreen) { s_activeScreen = std::move(activeScreen); }
    // The session the column layouts are read from and written to (not owned).
    static void setDataCenter(proxy::DataCenter* dataCenter) { s_dataCenter = dataCenter; }
    [[nodiscard]] static proxy::DataCenter* dataCenter() { return s_dataCenter; }
    // The rights checks the audit launcher asks (not owned).
    static void setOperations(const userright::MdlProcessOperation* operations) { s_operations = operations; }
    [[nodiscard]] static const userright::MdlProcessOperation* operations() { return s_operations; }

    // Empties the register and the shared values (tests only; the program never clears it).
    static void resetForTests();

private:
    struct Entry {
        QPointer<QWidget> form;
        bool deleteOnClose = false; // the form's own wish, honoured once it leaves the register
        QPointer<QWidget> screen;   // the screen it was opened for through the main window
    };
    // Closes one entry's form; true when it closed (and did not set UnloadCancelled).
    static bool unloadEntry(const Entry& entry);
    // Takes the form's newest entry out of the register and frees the form when it asked for that.
    static void release(const Entry& entry);

    static inline QList<Entry> s_popFrms;
    static inline bool s_walking = false;
    static inline QPointer<QWidget> s_mainWindow;
    static inline std::function<QWidget*()> s_activeScreen;
    static inline proxy::DataCenter* s_dataCenter = nullptr;
    static inline const userright::MdlProcessOperation* s_operations = nullptr;
};

} // namespace qv::screens
