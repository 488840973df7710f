// The team modes are a table: the field definitions, the frame's list id, the table every share
// or hand-over names and the hand-over routine's name. 0x80040298 (already shared with that
// user) counts as done for a grant and a hand-over, never for a revocation.
#include "clssalesteam.h"

#include "accountstexts.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "mdldatacenter.h"
#include "poplaunchers.h"
#include "proxy/datacenter.h"

#include <exception>

namespace qv::accounts {

using records::Saved;
using records::Failed;
using records::Refused;

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditStatus;

namespace {

constexpr quint32 kAlreadyShared = 0x80040298u;

// One row per kind of record that can have a sales team. The mode is the number held in State and
// the key teamModeOf searches by; the table name is what the share, revoke and hand-over calls
// send to the server.
struct TeamMode {
    qint32 mode;
    const char* view;
    qint32 listId;
    const char* table;
    const char* routine;
};

// The mode numbers are repeated as literals in the six OwnershipTransfer wrappers below, so
// renumbering a row here means changing its wrapper too. The constructor builds its scopes from
// the same rows.
const QList<TeamMode>& teamModes()
{
    static const QList<TeamMode> table{
        {1, "OpportunitySalesTeamMembers", 150, "TBLOPPORTUNITY", "OwnershipTransferOpportunity"},
        {2, "SalesTeamMembers", 250, "TBLACCOUNT", "OwnershipTransferAccount"},
        {3, "SalesTeamMembers", 351, "TBLCONTACT", "OwnershipTransferContact"},
        {4, "SalesTeamMembers", 551, "TBLQTLIST", "OwnershipTransferQuote"},
        {5, "SalesTeamMembers", 651, "TBLPROPOSAL", "OwnershipTransferProposal"},
        {6, "SalesTeamMembers", 751, "TBLSLCNTRCT", "OwnershipTransferContract"},
    };
    return table;
}

// Gives a pointer into the static table, valid as long as the program runs, or null for an unknown
// mode: 3 finds the TBLCONTACT row, 0 and 7 find nothing. Callers have to test for null.
const TeamMode* teamModeOf(qint32 mode)
{
    for (const TeamMode& m : teamModes()) {
        if (m.mode == mode)
            return &m;
    }
    return nullptr;
}

} // namespace

ClsSalesTeam::ClsSalesTeam() : SalesTeamRecordset(m_rows)
{
    QList<Scope> scopes;
    QList<qint32> codes;
    // Each mode goes into both lists, so every team list is declared as depending on a master
    // record.
    for (const TeamMode& m : teamModes()) {
        scopes.append({m.mode, QLatin1String(m.view), false, m.listId});
        codes.append(m.mode);
    }
    // A record not stored yet has no team to list; neither has a mode outside the table.
    declareRows({.scopes = scopes,
                 .fetchSource = QStringLiteral("EventSalesTeamRecordset_DataSourceInitUser"),
                 .masterScopes = codes,
                 .noRowsOutsideScopes = true,
                 .remembersRow = false});
}

qint16 ClsSalesTeam::openRows()
{
    // A mode outside the table skips the definitions and still reaches InitDataSource; the
    // declaration in the constructor keeps such a list without rows. The answer -1 means the
    // definitions could not be read.
    if (const TeamMode* m = teamModeOf(State); m && prepare(SalesTeamRecordset, QLatin1String(m->view)))
        return -1;
    SalesTeamRecordset.UserOpenMode = datasource::Enum_UserMode::U_User;
    (void)SalesTeamRecordset.InitDataSource();
    return 0;
}

// Decides whether the primary mark can be edited: only the user who is the primary member may move
// it. If the primary row holds F_UID 17, the column opens for the session with UserID 17 and stays
// locked for 18.
void ClsSalesTeam::listInit()
{
    ClsFields* mark = fieldOf(SalesTeamRecordset, QStringLiteral("ACL_ISPRIMARY"));
    if (!mark)
        return;
    const Result<qint32> main = SalesTeamRecordset.GetIsMainRow(QStringLiteral("ACL_ISPRIMARY"));
    // The lookup answers with a row number, and only a positive one names a row to read the user
    // from.
    const Variant owner = main.ok() && main.value() > 0
        ? valueOf(SalesTeamRecordset, QStringLiteral("F_UID"), main.value())
        : Variant();
    const Result<qint32> uid = owner.toLong();
    client::MdlDataCenter* dc = session();
    // Every doubtful case ends in a locked column: no primary row, a user id that is not a number,
    // or no session.
    mark->Edit = !owner.isMissing() && uid.ok() && dc && uid.value() == dc->UserID;
}

// The primary member is checked before the question is asked, so nobody confirms a deletion that
// is then refused. The test for a positive row keeps a list without a primary member from matching
// a position of 0.
void ClsSalesTeam::deleteBefore(bool& cancel)
{
    const Result<qint32> main = SalesTeamRecordset.GetIsMainRow(QStringLiteral("ACL_ISPRIMARY"));
    if (main.ok() && main.value() > 0 && main.value() == SalesTeamRecordset.AbsolutePosition()) {
        showInformation(AccountsTexts::text(AccountsTexts::Error), AccountsTexts::text(AccountsTexts::CantDeletePrimaryMember));
        cancel = true;
        return;
    }
    if (!confirmDelete())
        cancel = true;
}

// Turns the edit status into a grant (action 0) or a revocation (action 1) for the master record.
// Outside the known modes the caller's given answer is passed back unchanged, and an unreadable
// user id fails before a transaction is opened.
qint32 ClsSalesTeam::saveCurrent(qint32 given)
{
    const TeamMode* m = teamModeOf(State);
    if (!m)
        return given;
    const QString table = QLatin1String(m->table);
    switch (SalesTeamRecordset.EditStatus()) {
    case Enum_EditStatus::E_AddNew: {
        const Result<qint32> uid = valueOf(SalesTeamRecordset, QStringLiteral("F_UID")).toLong();
        return uid.ok() ? m_SaveSalesTeamMemberToDB(table, m_master, uid.value(), 0) : qint32(Failed);
    }
    case Enum_EditStatus::E_Delete:
    case Enum_EditStatus::E_ModifyDelete: {
        // On a deletion the user id comes from the deleted values, not from the current row as in
        // the add case.
        const Result<qint32> uid = SalesTeamRecordset.GetDeleteValue(QStringLiteral("F_UID")).toLong();
        return uid.ok() ? m_SaveSalesTeamMemberToDB(table, m_master, uid.value(), 1) : qint32(Failed);
    }
    default:
        // A moved primary mark reaches the server only through a hand-over.
        return Saved;
    }
}

qint32 ClsSalesTeam::m_SaveSalesTeamMemberToDB(const QString& tableName, const QString& recordID, qint32 userID,
                                               qint32 action)
{
    auto save = SaveTransaction::open(QStringLiteral("m_SaveSalesTeamMemberToDB"));
    if (!save)
        return Failed;
    proxy::DataCenter& server = save->server();
    return save->run([&]() -> qint32 {
        if (action == 0) {
            // The two calls signal failure differently: a grant fails only below zero, a
            // revocation on anything but zero.
            if (server.ShareGrant(tableName, recordID, userID) < 0) {
                if (sessionErrorNumber() != kAlreadyShared)
                    return save->failCall();
                // Already a member: nothing was written, and the refused write has ended the
                // server's transaction, so it is rolled back rather than committed.
                save->rollBack();
                return Saved;
            }
        } else if (server.ShareRevoke(tableName, recordID, userID) != 0) {
            return save->failCall();
        }
        return save->commit();
    });
}

// Hands the record from the session's user to userID in one server call, without a
// SaveTransaction. A missing session or unknown mode fails without a message.
qint32 ClsSalesTeam::transfer(qint32 mode, const QString& recordID, qint32 userID, const QString& source)
{
    client::MdlDataCenter* dc = session();
    const TeamMode* m = teamModeOf(mode);
    if (!dc || !m)
        return Failed;
    proxy::DataCenter& server = dc->DataCenter();
    if (server.OwnershipTransfer(QLatin1String(m->table), recordID, dc->UserID, userID) >= 0)
        return Saved;
    const quint32 number = sessionErrorNumber();
    if (number == kAlreadyShared)
        return Saved;
    const qint32 answer = saveAnswer(number);
    // A refusal is shown under the general error caption, any other failure under the routine's
    // name.
    dc->ShowDCenterError(answer == Refused ? AccountsTexts::text(AccountsTexts::Error) : source);
    return answer;
}

qint32 ClsSalesTeam::OwnershipTransferOpportunity(const QString& recordID, qint32 userID)
{
    return transfer(1, recordID, userID, QStringLiteral("OwnershipTransferOpportunity"));
}

qint32 ClsSalesTeam::OwnershipTransferAccount(const QString& recordID, qint32 userID)
{
    return transfer(2, recordID, userID, QStringLiteral("OwnershipTransferAccount"));
}

qint32 ClsSalesTeam::OwnershipTransferContact(const QString& recordID, qint32 userID)
{
    return transfer(3, recordID, userID, QStringLiteral("OwnershipTransferContact"));
}

qint32 ClsSalesTeam::OwnershipTransferQuote(const QString& recordID, qint32 userID)
{
    return transfer(4, recordID, userID, QStringLiteral("OwnershipTransferQuote"));
}

qint32 ClsSalesTeam::OwnershipTransferProposal(const QString& recordID, qint32 userID)
{
    return transfer(5, recordID, userID, QStringLiteral("OwnershipTransferProposal"));
}

qint32 ClsSalesTeam::OwnershipTransferContract(const QString& recordID, qint32 userID)
{
    return transfer(6, recordID, userID, QStringLiteral("OwnershipTransferContract"));
}

// Maps the pop-ups' record kind to its wrapper, so Contact runs with mode 3 on TBLCONTACT. Other
// kinds answer Failed; the answers are small codes that fit the narrower type.
qint16 ClsSalesTeam::OwnershipTransfer(popups::OwnedRecord record, const QString& recordID, qint32 userID)
{
    switch (record) {
    case popups::OwnedRecord::Opportunity: return qint16(OwnershipTransferOpportunity(recordID, userID));
    case popups::OwnedRecord::Account: return qint16(OwnershipTransferAccount(recordID, userID));
    case popups::OwnedRecord::Contact: return qint16(OwnershipTransferContact(recordID, userID));
    }
    return qint16(Failed);
}

void ClsSalesTeam::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form, ClsRecordset* dataSource)
{
    try {
        // USER_DUTY is accepted only with a data source passed in; the controller's own list knows
        // the duty as F_UDUTY alone.
        const bool handled = dataSource ? (fieldName == QLatin1String("F_UDUTY") || fieldName == QLatin1String("USER_DUTY"))
                                        : fieldName == QLatin1String("F_UDUTY");
        if (!handled)
            return;
        ClsRecordset* ds = dataSource ? dataSource : &SalesTeamRecordset;
        (void)screens::ShowPopText(form, screens::popRectOf(rect), ds, fieldName, valueOf(*ds, fieldName));
    } catch (const std::exception& e) {
        reportException(QStringLiteral("ButtonEvents"), e);
    }
}

} // namespace qv::accounts
