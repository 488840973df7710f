// ClsAddress: the controller of the address pop-up. It lists the addresses of one account in one of
// seven modes (who is asking: an opportunity, an account or the own company, a contact, a category's
// opportunity, account or contact, a correspondence recipient), marks the address the calling record
// points at (or keeps the account's stored primary flag), lands on it, saves each added, changed or
// deleted address at once, and opens the editors of the address fields.
#pragma once

#include "childrows.h"

namespace qv::accounts {

class ClsAddress : public records::ChildRows {
public:
    ClsAddress();

    datasource::ClsRecordset& AddressRecordset;

    // The data source whose current row is the calling record of a mode (the opportunity list for
    // 1, the contact list for 3, ...); its address key column is the mode's. Not owned; none: the
    // mode marks no address.
    static void setCallingRecord(qint32 mode, datasource::ClsRecordset* dataSource);

    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form,
                      datasource::ClsRecordset* dataSource) override;

    // Saves the current address of the account: 0 saved, 1 failed (kept), 2 refused (undone).
    [[nodiscard]] qint32 m_SaveAccountAddressToDB(const QString& accountID);

protected:
    // Lists the addresses of the account in the mode, marks the calling record's one (or keeps the
    // stored flag) and lands on it.
    [[nodiscard]] qint16 openRows() override;
    // The mode's rows of the account alone.
    void fetchRows(const QString& condition, const QString& orderBy) override;
    void mainFieldChange() override;
    [[nodiscard]] qint32 saveCurrent(qint32) override { return m_SaveAccountAddressToDB(m_master); }

private:
    // Clears the account's other primary flags and sets the row's, in the open transaction: true
    // when a call failed.
    bool markPrimary(const QString& addressID);
};

} // namespace qv::accounts
