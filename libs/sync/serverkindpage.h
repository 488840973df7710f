// The server kind of the store accounts' Add dialog: an address-book and calendar server's address
// and the account name, and List, which asks the session's password (once) and shows the address
// books and calendars found there. No password is part of the account: it stays in the session.
// An address without a scheme is taken as https; a plain http address is refused unless it is this
// machine's, since the password would cross the network in clear.
#pragma once

#include "storekindpage.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qv::sync {

class ServerKindPage final : public StoreKindPage {
    Q_OBJECT
public:
    explicit ServerKindPage(QWidget* parent = nullptr);
    [[nodiscard]] QString kind() const override { return kServerKind; }
    [[nodiscard]] QString caption() const override;
    [[nodiscard]] bool makeAccount(const QString& name, StoreAccount* out, QString* error) override;

    // Lists the server's collections (asking the password when the session holds none).
    void cmdList_Click();

    // The address as the account keeps it ("https://" put in front when no scheme was typed); empty
    // with the reason when it cannot be a server's.
    [[nodiscard]] static QString normalAddress(const QString& typed, const QString& account, QString* error);

    QLabel* lblAddress = nullptr;
    QLineEdit* txtAddress = nullptr;
    QLabel* lblAccount = nullptr;
    QLineEdit* txtAccount = nullptr;
    QPushButton* cmdList = nullptr;
    QLabel* lblCollections = nullptr;
    QListWidget* lstCollections = nullptr;
    QLabel* lblStatus = nullptr; // why List found nothing, shown in the list's place

private:
    void showStatus(const QString& text);
};

} // namespace qv::sync
