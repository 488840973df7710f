// FrmChangePWD lets the user change the login password and switch the start-up password request
// on or off. The old password is asked in every case; the server checks it and stores the change
// in one step, so the client never sees a stored password. Enter and Escape press no button.
#pragma once

#include "loginport.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace qv::dialogs {

class FrmChangePWD : public QDialog {
    Q_OBJECT
public:
    // askAtStartUp: whether the user's password is asked at start-up now.
    FrmChangePWD(LoginPort& port, bool askAtStartUp, QWidget* parent = nullptr);

    // The start-up password flag after the dialog: changed by a successful OK only.
    [[nodiscard]] bool askAtStartUp() const { return m_askAtStartUp; }
    // Whether a change was stored.
    [[nodiscard]] bool saved() const { return m_saved; }
    // For a password an administrator gave: a new one must be chosen, so the choice to keep the
    // old password is ticked and locked.
    void requireNewPassword();

    [[nodiscard]] QLineEdit* TxtOldPWD() const { return m_old; }
    [[nodiscard]] QLineEdit* txtNewPWD() const { return m_new; }
    [[nodiscard]] QLineEdit* txtConfirmPWD() const { return m_confirm; }
    [[nodiscard]] QCheckBox* chkChangePWD() const { return m_chkChange; }
    [[nodiscard]] QCheckBox* chkNeedLogin() const { return m_chkNeedLogin; }
    [[nodiscard]] QPushButton* cmdOK() const { return m_cmdOK; }
    [[nodiscard]] QPushButton* cmdCancel() const { return m_cmdCancel; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void okClicked();

    LoginPort& m_port;
    bool m_askAtStartUp = false;
    bool m_saved = false;
    QLineEdit* m_old = nullptr;
    QLineEdit* m_new = nullptr;
    QLineEdit* m_confirm = nullptr;
    QCheckBox* m_chkChange = nullptr;
    QCheckBox* m_chkNeedLogin = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};

} // namespace qv::dialogs
