// ClsSalesMethods: the sales-method controller, one instance from start-up to shut-down. Its data
// source lists every row of VW_SALEMETHOD (owner-supplied rows, field definitions "SalesMethods");
// a saved row is written to TBLSALEMETHOD in one server transaction. One method is the primary one:
// making a method primary clears the flag of the others in the same transaction, and a saved method
// made primary is written at once. Names are unique (a database rule as well): a new method's key is
// read back by its name, so a second method of one name is refused before anything is written.
#pragma once

#include "recordcontroller.h"

#include <memory>

namespace qv::salesmethods {

class ClsSalesMethods : public records::RecordController {
public:
    ClsSalesMethods();
    ~ClsSalesMethods() override;

    datasource::ClsRecordset SalesMethodsRecordset;

    // The first call after creation or a close reads the definitions (failure: -1) and applies the
    // screen's starting query; every call loads the rows and moves to the row whose F_SMETHODIDX is
    // IDValue when IDValue holds a Long. 0 when open.
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    void MyCloseRecordset() override;
    void closeRecordsets() override { MyCloseRecordset(); }
    // The current row's F_SMETHODIDX; an empty text without rows, in query mode or without a key.
    [[nodiscard]] bool isOpen() const { return m_open; }

    // The description opens the text pop-up; other fields nothing.
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;

    // The save of the current row: 0 saved, 1 failed (the edit stays), 2 refused by the server.
    [[nodiscard]] qint32 m_SaveSalesMethodsToDB();

protected:

private:
    class Events;
    friend class Events;
    void fetchRows(const QString& condition, const QString& orderBy) override;
    void mainFieldChange(const QString& fieldName);
    [[nodiscard]] bool confirmDeletion();

    std::unique_ptr<Events> m_events;
    bool m_open = false;
};

} // namespace qv::salesmethods
