// ClsSalesTeam: the controller of the sales team of one stored record (an opportunity, account,
// contact, quote, proposal or contract). It lists the members of the record's access list, lets
// only the owner move the primary mark, turns members added or removed in the list into share
// grants and revocations at once, and hands a record over to its new primary member.
#pragma once

#include "childrows.h"

namespace qv::accounts {

// The team modes: 1 opportunity, 2 account, 3 contact, 4 quote, 5 proposal, 6 contract.
class ClsSalesTeam : public records::ChildRows, public popups::OwnershipTransferPort {
public:
    ClsSalesTeam();

    datasource::ClsRecordset& SalesTeamRecordset;
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form,
                      datasource::ClsRecordset* dataSource) override;

    // The hand-over routines: the signed-in user gives the record to userID. 0 handed over (or
    // already the user's), 1 failed, 2 refused by the server.
    [[nodiscard]] qint32 OwnershipTransferOpportunity(const QString& recordID, qint32 userID);
    [[nodiscard]] qint32 OwnershipTransferAccount(const QString& recordID, qint32 userID);
    [[nodiscard]] qint32 OwnershipTransferContact(const QString& recordID, qint32 userID);
    [[nodiscard]] qint32 OwnershipTransferQuote(const QString& recordID, qint32 userID);
    [[nodiscard]] qint32 OwnershipTransferProposal(const QString& recordID, qint32 userID);
    [[nodiscard]] qint32 OwnershipTransferContract(const QString& recordID, qint32 userID);
    // OwnershipTransferPort (the child-row editor's hand-over when it closes).
    [[nodiscard]] qint16 OwnershipTransfer(popups::OwnedRecord record, const QString& recordID, qint32 userID) override;

    // Shares (action 0) or revokes (1) the record of tableName with userID in a transaction of its
    // own: 0, 1 or 2 as the saves answer.
    [[nodiscard]] qint32 m_SaveSalesTeamMemberToDB(const QString& tableName, const QString& recordID, qint32 userID,
                                                   qint32 action);

protected:
    [[nodiscard]] qint16 openRows() override;
    // Only the owner moves the primary mark.
    void listInit() override;
    void deleteBefore(bool& cancel) override;
    // A member added or removed becomes a grant or a revocation at once.
    [[nodiscard]] qint32 saveCurrent(qint32 given) override;

private:
    [[nodiscard]] qint32 transfer(qint32 mode, const QString& recordID, qint32 userID, const QString& source);
};

} // namespace qv::accounts
