// ClsContractProducts: the controller of a contract's products (its lines in TBLQTITEM, frame
// ContractProductList), one instance from start-up to shut-down. It follows the contract list the
// screens show (the contract controller's data source): a move there reads the lines of the contract
// now current, and a line added belongs to it. A product is picked from the catalogue by name (typed
// or from its list); quantity, net price and description are typed. Every change of a line is saved
// in one server transaction; the database numbers a new line (F_QTITEMIDX), which is read back.
// The lines of an approved contract are read-only; the server refuses their change anyway.
#pragma once

#include "childrows.h"

#include <QObject>

namespace qv::contracts {

class ClsContractProducts : public QObject, public records::ChildRows {
    Q_OBJECT
public:
    explicit ClsContractProducts(QObject* parent = nullptr);

    datasource::ClsRecordset& LinesRecordset;

    // The contract list whose current contract's lines are listed (not owned; none: no lines).
    void setContractHost(datasource::ClsRecordset* contracts);

protected:
    // A line added belongs to the contract current when the lines were read.
    void fetchRows(const QString& condition, const QString& orderBy) override;
    void lockedRefusal() override;
    [[nodiscard]] const fieldevents::FieldEvents* rowFields() const override;
};

} // namespace qv::contracts
