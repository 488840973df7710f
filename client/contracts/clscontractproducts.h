// ClsContractProducts: the controller of a contract's products (its lines in TBLQTITEM, frame
// ContractProductList), one instance from start-up to shut-down. It follows the contract list the
// screens show (the contract controller's data source): a move there reads the lines of the contract
// now current, and a line added belongs to it. A product is picked from the catalogue by name (typed
// or from its list); quantity, net price and description are typed. Every change of a line is saved
// in one server transaction; the database numbers a new line (F_QTITEMIDX), which is read back.
// The lines of quotations are the same table: once a shared line grid exists this controller is the
// contract's use of it.
#pragma once

#include "recordcontroller.h"

#include <QObject>

#include <memory>
#include <optional>

namespace qv::contracts {

class ClsContractProducts : public QObject, public records::RecordController {
    Q_OBJECT
public:
    explicit ClsContractProducts(QObject* parent = nullptr);
    ~ClsContractProducts() override;

    datasource::ClsRecordset LinesRecordset;

    // The contract list whose current contract's lines are listed (not owned; none: no lines).
    void setContractHost(datasource::ClsRecordset* contracts);

    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    void closeRecordsets() override { MyCloseRecordset(); }
    void MyCloseRecordset() override;

    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;
    void TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                    bool& cancel, controls::User& user, QWidget*& frm, qint32& mode) override;

    // The save of the current line: 0 saved, 1 failed (the edit stays), 2 refused by the server.
    [[nodiscard]] qint32 m_SaveLinesToDB();

private:
    class Events;
    class HostEvents;
    friend class Events;
    friend class HostEvents;

    void fetchRows(const QString& condition, const QString& orderBy) override;
    [[nodiscard]] QString masterKey() const override;

    std::unique_ptr<Events> m_events;
    std::unique_ptr<HostEvents> m_hostEvents;
    datasource::ClsRecordset* m_host = nullptr;
};

} // namespace qv::contracts
