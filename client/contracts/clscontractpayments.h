// ClsContractPayments: the payments of the contract current in the contract list named by setHost
// (TBLSCPAYMENT, frame ContractPayment): each a date, an amount and a note, typed in the grid and
// saved one payment at a time under a key the server makes. The database keeps the contract's paid
// amount as their sum, so the contract list is read again after each save to show it. An approved
// contract's payments are read-only; the server refuses their change anyway.
#pragma once

#include "documentpart.h"

#include <QObject>

#include <memory>

namespace qv::contracts {

class ClsContractPayments : public quotes::DocumentPart {
    Q_OBJECT
public:
    explicit ClsContractPayments(QObject* parent = nullptr);
    ~ClsContractPayments() override;

    datasource::ClsRecordset PaymentsRecordset;

    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;

    // 0 saved, 1 failed (the edit stays), 2 refused by the server.
    [[nodiscard]] qint32 m_SavePaymentToDB();

    // The contract's paid amount as the server now keeps it (its payments' sum); empty without a
    // contract or when it cannot be read.
    [[nodiscard]] QString paidAmount();

private:
    class Events;
    friend class Events;

    [[nodiscard]] Variant paidValue();

    std::unique_ptr<Events> m_events;
};

} // namespace qv::contracts
