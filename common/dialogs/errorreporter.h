// ErrorReporter::ShowErrMessage, the client's one way of showing an error or information to the
// user. It picks the box by the error number, words the number as users see it, replaces the texts
// of a few file errors by clearer ones, and, while a box is already on screen, adds the new message
// to that box instead of opening a second one. A lost connection to the data server is told once
// for what the user did last. Nothing that fails inside it reaches the caller.
#pragma once

// The boxes are handed out through their guards, which need the whole classes.
#include "frmshowerr.h"
#include "frmshowinfor.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>

namespace qv::dialogs {

class ErrorReporter {
public:
    // Shows a filled box until it is closed (default: modal; without a display it is left closed at
    // once); tests answer it instead.
    using BoxRunner = std::function<void(QDialog&)>;

    // The process's reporter.
    [[nodiscard]] static ErrorReporter& instance();

    // Called once the box that told the user his account is no longer active (650) has been closed:
    // the client ends its session then, as every later call would fail the same way. Empty: none.
    void setInactiveAccountHandler(std::function<void()> handler) { m_inactiveHandler = std::move(handler); }

    // Installing a runner also forgets the account named inactive and the lost connection told
    // (below).
    void setBoxRunner(BoxRunner runner)
    {
        m_runner = std::move(runner);
        m_inactiveShown.clear();
        m_inactivePending = false;
        m_lostConnectionTold = false;
    }

    // The transport's failure of that number in the client's words and the user's language; empty
    // for any other number.
    [[nodiscard]] static QString transportWords(qint32 number);
    // The number the transport gives every call once its connection to the data server is gone.
    [[nodiscard]] static bool isLostConnection(qint32 number);

    // How the boxes are worded. Client (the default): the error box is captioned "Error" (text
    // 100), a few numbers get the texts below and the database's refusals a detail pane. Plain
    // (the system manager's): the error box is captioned with the title given too, every number is
    // shown as it came (after the offset) and there is no detail pane; titlePrefix stands before
    // the number in the title line (empty: "Error:", text 1).
    enum class Wording { Client, Plain };
    void setWording(Wording wording, const QString& titlePrefix = {});
    [[nodiscard]] Wording wording() const { return m_wording; }

    // Shows the message. number: 0 gives the information box titled title (nothing at all when
    // the description is empty too); a component error 0x80040001..0x8004FFFE is first turned into
    // its offset (written back); in the client's wording 3604 and 3633 show message 5000 with the
    // description as detail, and 70, 53, 806 and 31024 replace the description by their file
    // messages (written back). The server's word that the user's account is no longer active
    // (650) is shown once: every later call fails the same way, and its box again tells nothing;
    // when the box that tells it closes, the inactive-account handler runs.
    // In the client's wording the transport's lost connection, time-out, unreachable server and
    // untrusted certificate are told in the user's language, with the transport's words as detail;
    // after a lost connection (isLostConnection), which lasts until the program is started again,
    // the calls that fail the same way show nothing more until the user next presses a key or a
    // mouse button outside a box.
    void ShowErrMessage(const QString& title, qint32& number, QString& description);

    // The boxes on screen now, or null.
    [[nodiscard]] FrmShowErr* errorBox() const { return m_errorBox; }
    [[nodiscard]] FrmShowInfor* informationBox() const { return m_infoBox; }

private:
    void show(QDialog& box);
    // Forgets the lost connection told at the user's next key or button press outside a box.
    void waitForTheUsersNextAction();

    BoxRunner m_runner;
    Wording m_wording = Wording::Client;
    QString m_titlePrefix;
    QPointer<FrmShowErr> m_errorBox;
    QPointer<FrmShowInfor> m_infoBox;
    QString m_inactiveShown;
    std::function<void()> m_inactiveHandler;
    bool m_inactivePending = false; // told, the box not yet closed
    bool m_lostConnectionTold = false;
    QObject* m_nextAction = nullptr; // the application's event filter that waits for it
};

} // namespace qv::dialogs
