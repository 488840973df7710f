// ClsSalesMethods: the sales-method controller, one instance from start-up to shut-down. Its data
// source lists every row of VW_SALEMETHOD (owner-supplied rows, field definitions "SalesMethods");
// a saved row is written to TBLSALEMETHOD in one server transaction. One method is the primary one:
// making a method primary clears the flag of the others in the same transaction, and a saved method
// made primary is written at once. Names are unique (a database rule as well): a new method's key is
// read back by its name, so a second method of one name is refused before anything is written.
#pragma once

#include "salesrows.h"

namespace qv::salesmethods {

class ClsSalesMethods : public SalesRowsController {
public:
    ClsSalesMethods();
    ~ClsSalesMethods() override;

    datasource::ClsRecordset SalesMethodsRecordset;

    // The save of the current row: 0 saved, 1 failed (the edit stays), 2 refused by the server.
    [[nodiscard]] qint32 m_SaveSalesMethodsToDB();

private:
    [[nodiscard]] bool openOnce() override;
    void fetchRows(const QString& condition, const QString& orderBy) override;
    void mainFieldChange(const QString& fieldName) override;
    [[nodiscard]] qint32 saveCurrent() override { return m_SaveSalesMethodsToDB(); }
};

} // namespace qv::salesmethods
