// ClsAddress: the controller of the address pop-up. It lists the addresses of one account in one of
// seven modes (who is asking: an opportunity, an account or the own company, a contact, a category's
// opportunity, account or contact, a correspondence recipient), marks the address the calling record
// points at (or keeps the account's stored primary flag), lands on it, saves each added, changed or
// deleted address at once, and opens the editors of the address fields.
#pragma once

#include "childrowkinds.h"
#include "recordcontroller.h"

#include <memory>

namespace qv::accounts {

class ClsAddress : public records::RecordController, public popups::ChildRowController {
public:
    ClsAddress();
    ~ClsAddress() override;

    datasource::ClsRecordset AddressRecordset;

    // The data source whose current row is the calling record of a mode (the opportunity list for
    // 1, the contact list for 3, ...); its address key column is the mode's. Not owned; none: the
    // mode marks no address.
    static void setCallingRecord(qint32 mode, datasource::ClsRecordset* dataSource);

    // Lists the addresses of the account masterRecordID in mode: 0, or -1 when the definitions
    // could not be read (State and the account are kept either way).
    [[nodiscard]] qint16 MyOpenRecordset(qint32 mode, const QString& masterRecordID) override;
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    void MyCloseRecordset() override;
    void closeRecordsets() override { MyCloseRecordset(); }
    [[nodiscard]] datasource::ClsRecordset* childDataSource() override { return &AddressRecordset; }
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form,
                      datasource::ClsRecordset* dataSource) override;

    // Saves the current address of the account: 0 saved, 1 failed (kept), 2 refused (undone).
    [[nodiscard]] qint32 m_SaveAccountAddressToDB(const QString& accountID);
    [[nodiscard]] const QString& masterRecordID() const { return m_master; }

protected:
    // The mode's rows of the account alone.
    void fetchRows(const QString& condition, const QString& orderBy) override;

private:
    class Events;
    friend class Events;
    void mainFieldChange();
    // Clears the account's other primary flags and sets the row's, in the open transaction: true
    // when a call failed.
    bool markPrimary(const QString& addressID);

    std::unique_ptr<Events> m_events;
    QString m_master;
};

} // namespace qv::accounts
