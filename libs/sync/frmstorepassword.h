// FrmStorePassword: the small dialog that asks for a server store account's password, once per
// session. The text box hides what is typed; OK with an empty box is allowed (a server may take an
// empty password), Cancel and closing give none.
#pragma once

#include "storeaccount.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qv::sync {

class FrmStorePassword : public QDialog {
    Q_OBJECT
public:
    explicit FrmStorePassword(const StoreAccount& account, QWidget* parent = nullptr);

    [[nodiscard]] QString password() const;
    [[nodiscard]] bool accepted() const { return m_accepted; }

    void cmdOK_Click();
    void cmdCancel_Click();

    QLabel* lblPrompt = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    bool m_accepted = false;
};

// Shows the dialog modally; false when it was cancelled or closed, or could not be shown.
[[nodiscard]] bool AskStorePassword(const StoreAccount& account, QString* password, QWidget* owner);

} // namespace qv::sync
