// FrmLogin asks for the login password at start-up: one password box and OK and Cancel. It hands
// back the password without its leading and trailing blanks and whether it was cancelled; closing
// the window any way but OK counts as Cancel. Return and Enter press OK; Escape presses no button.
// Given the login name, the prompt says whose password it asks for.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qv::dialogs {

class FrmLogin : public QDialog {
    Q_OBJECT
public:
    explicit FrmLogin(QWidget* parent = nullptr);

    // The prompt names this login (a blank name leaves the plain prompt).
    void setLoginName(const QString& loginName);

    [[nodiscard]] bool cancelled() const { return m_cancelled; }
    // The typed password, trimmed; empty while cancelled.
    [[nodiscard]] QString password() const { return m_password; }

    [[nodiscard]] QLabel* Label() const { return m_label; }
    [[nodiscard]] QLineEdit* TxtPwd() const { return m_txtPwd; }
    [[nodiscard]] QPushButton* cmdOK() const { return m_cmdOK; }
    [[nodiscard]] QPushButton* cmdCancel() const { return m_cmdCancel; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_label = nullptr;
    QLineEdit* m_txtPwd = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QString m_password;
    bool m_cancelled = true;
};

} // namespace qv::dialogs
