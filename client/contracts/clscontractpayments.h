// ClsContractPayments: the payments of the contract current in the contract list named by setHost
// (TBLSCPAYMENT, frame ContractPayment): each a date, an amount and a note, typed in the grid and
// saved one payment at a time under a key the server makes. The database keeps the contract's paid
// amount as their sum, which the contract list's row shows again after each save. An approved
// contract's payments are read-only; the server refuses their change anyway.
#pragma once

#include "childrows.h"

#include <QObject>

namespace qv::contracts {

class ClsContractPayments : public QObject, public records::ChildRows {
    Q_OBJECT
public:
    explicit ClsContractPayments(QObject* parent = nullptr);

    datasource::ClsRecordset& PaymentsRecordset;

    // The contract list followed (not owned; none: no payments).
    void setHost(datasource::ClsRecordset* contracts);

    // The contract's paid amount as the server now keeps it (its payments' sum); empty without a
    // contract or when it cannot be read.
    [[nodiscard]] QString paidAmount() const { return masterSum().displayText(); }

protected:
    void lockedRefusal() override;
    [[nodiscard]] const fieldevents::FieldEvents* rowFields() const override;
};

} // namespace qv::contracts
