// The page of one kind of store account in the store accounts' Add dialog (FrmStoreAccountAdd): it
// asks for what the kind needs and makes the account.
#pragma once

#include "storeaccount.h"

#include <QWidget>

namespace qv::sync {

// One kind of store account the Add dialog offers: its page asks for what the kind needs and makes
// the account. The kinds are listed by FrmStoreAccountAdd::makePages.
class StoreKindPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    [[nodiscard]] virtual QString kind() const = 0;    // as the account keeps it ("folder")
    [[nodiscard]] virtual QString caption() const = 0; // shown in the kind box
    // The account named name from what the page holds; false with the reason to show.
    [[nodiscard]] virtual bool makeAccount(const QString& name, StoreAccount* out, QString* error) = 0;
};

} // namespace qv::sync
