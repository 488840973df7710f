// ClsAccount: the entity controller of accounts. Two instances live from start-up to shut-down: the
// one the account screens share (scopes 1 to 3: own, team, all accounts) and the picker's (scope 4,
// the accounts a pick list offers). It owns the account data source and three local lists that
// only a new or copied account uses (its sales team, addresses and industries, saved with it), fills
// the account data source from the scope's frame, checks changes and deletions, saves every change
// in one server transaction, and shares accounts or hands them over. ButtonEvents and TextEvents
// are the field editors of the account grids and sheets.
#pragma once

#include "childrowkinds.h"
#include "frmpopadd.h"
#include "recordcontroller.h"

#include <QObject>

namespace qv::accounts {

class ClsAccount : public QObject, public records::RecordController {
    Q_OBJECT
public:
    explicit ClsAccount(QObject* parent = nullptr);
    ~ClsAccount() override;

    datasource::ClsRecordset AccountRecordset;
    datasource::ClsRecordset SalesTeamRecordset;
    datasource::ClsRecordset Addresses;
    datasource::ClsRecordset Industries;

    // EntityController
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    void closeRecordsets() override { MyCloseRecordset(); }
    void MyCloseRecordset() override;

    // The field editors (grids and sheets of accounts).
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;
    void TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                    bool& cancel, controls::User& user, QWidget*& frm, qint32& mode) override;

    // The grid commands of the own accounts: share the current (or selected) accounts with users
    // picked, or hand them to one user picked.
    void ShareGrant() override;
    void OwnerTransfer() override;

    // The save of the current account by the data source's edit status: 0 saved, 1 failed (the
    // edit stays), 2 refused by the server (the edit is undone).
    [[nodiscard]] qint32 m_SaveAccountToDB();
    // Fills an empty other name from the name typed (see the save).
    void fillOtherNameFromName();

private:
    class AccountEvents;
    class AddressEvents;
    friend class AccountEvents;
    friend class AddressEvents;

    // Account data source events.
    void newRecordAfter();
    void modifyBefore(const QString& fieldName, const Variant& value, bool& cancel);
    void updateRecordBefore(bool& cancel);
    void deleteRecordBefore(bool& cancel);

    [[nodiscard]] qint32 m_SaveAddressesToDB(const QString& accountID);
    [[nodiscard]] qint32 m_SaveIndustriesToDB(const QString& accountID);

    std::unique_ptr<AccountEvents> m_accountEvents;
    std::unique_ptr<AddressEvents> m_addressEvents;
    std::unique_ptr<records::LocalListEvents> m_listEvents;
};

} // namespace qv::accounts
