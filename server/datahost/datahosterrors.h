// The errors the data server raises itself: their numbers and the entries of the program's text
// table that describe them. Every error goes through makeError() so that number, source and text
// always travel together and the text is the one of the language in use. Database errors and the
// errors of the session state pass through unchanged and are not listed here.
#pragma once

#include "errorinfo.h"

#include <QString>

namespace qv::datahost {

// The source text of every error the data server raises.
inline constexpr const char kSourceDataServer[] = "QUORVEL Sales System - Data Server";
// The not-logged-in error: its number and fixed description.
inline constexpr quint32 kNotLoggedInNumber = 0x80040260u;
inline constexpr const char kNotLoggedInText[] = "Has not login the Data Center yet.";

struct DataHostError {
    quint32 number;
    int entry;
};

namespace errors {
inline constexpr DataHostError ImpersonationFailed{0x80040204u, 5516};
inline constexpr DataHostError ServerBusy{0x80040205u, 5517};
inline constexpr DataHostError MutexNotOpened{0x80040207u, 5519};
inline constexpr DataHostError TokenAbandoned{0x80040208u, 5520};
inline constexpr DataHostError TokenWaitFailed{0x80040209u, 5521};
inline constexpr DataHostError CompositeKey{0x80040262u, 5578};
inline constexpr DataHostError InvalidFieldName{0x80040267u, 5583};
inline constexpr DataHostError InsertNotAllowed{0x80040270u, 5592};
inline constexpr DataHostError UpdateNotAllowed{0x80040271u, 5593};
inline constexpr DataHostError DeleteNotAllowed{0x80040272u, 5594};
// Stored-file loading and saving.
inline constexpr DataHostError RecordNotFound{0x80040273u, 5595};
inline constexpr DataHostError LoadingInProgress{0x80040274u, 5596};
inline constexpr DataHostError SavingInProgress{0x80040275u, 5597};
inline constexpr DataHostError LoadingNotInitialized{0x80040276u, 5598};
inline constexpr DataHostError SavingNotInitialized{0x80040277u, 5599};
inline constexpr DataHostError InvalidReferenceTable{0x80040266u, 5605};
inline constexpr DataHostError InvalidSystemUser{0x80040280u, 5639};
inline constexpr DataHostError RecordsNotDeletable{0x8004029Fu, 5671};
inline constexpr DataHostError AuditedNotDeletable{0x800402A2u, 5674};
inline constexpr DataHostError LockedNotModifiable{0x800402A5u, 5677};
inline constexpr DataHostError LockedNotDeletable{0x800402A6u, 5678};
inline constexpr DataHostError ActivityNotYours{0x800402A9u, 5681};
inline constexpr DataHostError ActivityNotDeletable{0x800402AAu, 5682};
// Login with a password, the aborted client transaction and the bound record key.
inline constexpr DataHostError WrongPassword{0x800402BCu, 5700};
inline constexpr DataHostError TooManyTries{0x800402BDu, 5701};
inline constexpr DataHostError PasswordRequired{0x800402BEu, 5702};
inline constexpr DataHostError TransactionAborted{0x800402BFu, 5703};
inline constexpr DataHostError KeyMismatch{0x800402C0u, 5704};
inline constexpr DataHostError PasswordNotAcceptable{0x800402C1u, 5705};
inline constexpr DataHostError NotTheCaller{0x800402C2u, 5706};
// Failed log-ins counted across connections, and a client transaction left idle.
inline constexpr DataHostError LoginLocked{0x8004030Cu, 5780};
inline constexpr DataHostError LoginDelayed{0x8004030Du, 5781};
inline constexpr DataHostError IdleTransactionRolledBack{0x8004030Eu, 5782};
// An administrator's lifting of an address's wait names no network address.
inline constexpr DataHostError NotANetworkAddress{0x8004030Fu, 5783};
inline constexpr DataHostError ServerManagedTable{0x800402C3u, 5707};
// A stored-file block whose count the buffer does not hold; a stored file its records keep from the user.
inline constexpr DataHostError BadBlock{0x800402C4u, 5708};
inline constexpr DataHostError FileNotReadable{0x800402C5u, 5709};
// A load asking for more bytes per block than one answer carries.
inline constexpr DataHostError LoadBlockTooLarge{0x80040378u, 5870};
// A write that would touch another user's personal rows (private notes and attachments, T_P* rows).
inline constexpr DataHostError OthersPersonalRows{0x800402F8u, 5760};
// An expense report written for another requester than the session's user.
inline constexpr DataHostError RequesterNotYou{0x800402F4u, 5756};
// A note or attachment taken into a personal list: the creator set to anyone but the session's user
// or without the row becoming personal; another user's row made personal by someone who does not own
// the record it hangs on.
inline constexpr DataHostError PersonalMoveNotYours{0x800402EAu, 5796};
inline constexpr DataHostError PersonalMoveNotOwner{0x800402EBu, 5797};
// A frame of an access range whose browse right the user does not hold.
inline constexpr DataHostError BrowseNotAllowed{0x80040310u, 5784};
// A quota row of a member the user does not manage, or his own figures while they are not open to him.
inline constexpr DataHostError QuotaNotManaged{0x80040311u, 5785};
// The server lost its connection to the database it is registered in: no writes until it has
// registered again; or it could not register again and serves no more.
inline constexpr DataHostError RegistrationLost{0x80040380u, 5880};
inline constexpr DataHostError RegistrationEnded{0x80040381u, 5881};
// The database server dropped the session's connection while its client transaction was open: the
// transaction went with it and nothing of it was saved.
inline constexpr DataHostError TransactionLost{0x80040382u, 5882};
// A session ticket the server no longer honours (unknown, forged, lapsed, withdrawn, another
// caller's): the client asks its user to sign in.
inline constexpr DataHostError TicketRefused{0x80040384u, 5884};
// A client transaction whose connection to the data server was lost: the server rolled it back.
inline constexpr DataHostError LinkTransactionLost{0x80040385u, 5885};
// A session ticket that could not be looked at just now (the database busy or away a moment): not a
// refusal, so the client tries again rather than asking its user to sign in.
inline constexpr DataHostError ResumeNotNow{0x800403F0u, 5980};
// A document-number prefix is a text literal of 1 to kMaxSerialPrefix characters.
inline constexpr DataHostError SerialPrefixTooLong{0x80040383u, 5883};
// Notifications: a recipient that is no active user, a text that is empty or too long, a sender
// over his rate.
inline constexpr DataHostError NotificationRecipientUnknown{0x80040330u, 5790};
inline constexpr DataHostError NotificationTextNotAcceptable{0x80040331u, 5791};
inline constexpr DataHostError NotificationRateExceeded{0x80040332u, 5792};
// A forecast snapshot (or its values) of a member who is neither the user nor one he manages.
inline constexpr DataHostError ForecastNotManaged{0x80040319u, 5798};
// A category or value that a record's assignment names.
inline constexpr DataHostError CategoryInUse{0x80040390u, 5890};
// An assignment whose value is another category's, whose category classifies another kind of
// record than the one it is assigned to, or whose category is another user's personal one.
inline constexpr DataHostError CategoryValueMismatch{0x80040391u, 5891};
inline constexpr DataHostError CategoryTypeMismatch{0x80040392u, 5892};
inline constexpr DataHostError OthersPersonalCategory{0x80040393u, 5893};
// A product that a price list, an opportunity or a document line names.
inline constexpr DataHostError ProductInUse{0x800403A0u, 5895};
// A quotation's number is the numbering's: an update cannot change it.
inline constexpr DataHostError QuoteNumberFixed{0x80040394u, 5894};
// Contracts and proposals: the number is the numbering's, as a quotation's is.
inline constexpr DataHostError DocumentNumberFixed{0x800403B0u, 5940};
// The own company (TBLSYSINFO.F_ACCID) is the one the first start names; no update re-points it.
inline constexpr DataHostError OwnCompanyFixed{0x800403B1u, 5941};
// A password an administrator gave is changed before the session does anything else.
inline constexpr DataHostError PasswordMustChange{0x800402CBu, 5715};
// Combined documents: the bookkeeping of open trees and the deletion of their hosts.
inline constexpr DataHostError NoCombinedDocumentType{0x8004027Eu, 5606};
inline constexpr DataHostError NoCombinedDocument{0x8004027Fu, 5607};
inline constexpr DataHostError NotTheHost{0x80040297u, 5663};
inline constexpr DataHostError DocumentNotOpened{0x800402ADu, 5685};
inline constexpr DataHostError DocumentInUse{0x800402AEu, 5686};
inline constexpr DataHostError HostLocked{0x800402B2u, 5690};
inline constexpr DataHostError TemplateInUse{0x80040302u, 5770};
inline constexpr DataHostError DocumentNodesLoop{0x80040303u, 5771};
// Copies, upgrades and status changes of sales documents.
inline constexpr DataHostError IncorrectDuplicateEntity{0x80040279u, 5601};
inline constexpr DataHostError ImproperUpgrade{0x8004027Au, 5602};
inline constexpr DataHostError DuplicatedOpportunityProducts{0x800402AFu, 5687};
inline constexpr DataHostError OpportunityNotUpdatable{0x800402B3u, 5691};
inline constexpr DataHostError BlankCondition{0x800402D0u, 5720};
inline constexpr DataHostError ValueNotConvertible{0x800402D1u, 5721};
// Administration of users and roles.
inline constexpr DataHostError InvalidRoleMask{0x80040245u, 5581};
inline constexpr DataHostError IllegalUserSetList{0x8004024Eu, 5590};
inline constexpr DataHostError IllegalRoleSetList{0x8004024Fu, 5591};
inline constexpr DataHostError InvalidUserId{0x8004027Eu, 5638};
inline constexpr DataHostError NotASystemUser{0x8004027Fu, 5640};
inline constexpr DataHostError LastSystemAuthority{0x80040282u, 5642};
inline constexpr DataHostError OwnerNotDeletable{0x80040283u, 5643};
inline constexpr DataHostError SelfNotDeletable{0x80040284u, 5644};
inline constexpr DataHostError OnlineNotDeletable{0x80040285u, 5645};
inline constexpr DataHostError OwnerNotRenamable{0x80040286u, 5646};
inline constexpr DataHostError InactiveNotRenamable{0x80040287u, 5647};
inline constexpr DataHostError OwnerNotDeactivatable{0x80040288u, 5648};
inline constexpr DataHostError SelfNotDeactivatable{0x80040289u, 5649};
inline constexpr DataHostError NoAuditRuleRight{0x8004028Bu, 5651};
inline constexpr DataHostError NoAuthorityRight{0x8004028Cu, 5652};
inline constexpr DataHostError NoHandOverRight{0x8004028Du, 5653};
inline constexpr DataHostError GuardedRoleMembership{0x80040299u, 5665};
inline constexpr DataHostError GuardedRoleAuthority{0x8004029Au, 5666};
inline constexpr DataHostError GuardedUserAuthority{0x8004029Bu, 5667};
inline constexpr DataHostError TooManyRoles{0x800402B0u, 5688};
inline constexpr DataHostError AccountTaken{0x800402D2u, 5722};
inline constexpr DataHostError NoUserManagementRight{0x800402D3u, 5723};
inline constexpr DataHostError NotManagingCenterLogined{0x80040260u, 5724};
inline constexpr DataHostError NoAdministrationRight{0x80040316u, 5793};
inline constexpr DataHostError NoOwnCompanyRight{0x80040317u, 5794};
inline constexpr DataHostError IllegalAuditRuleSetList{0x80040318u, 5795};
// The recycle bin: discarding approved records, bringing them back and destroying them.
inline constexpr DataHostError NotRecyclableTable{0x80040278u, 5600};
inline constexpr DataHostError NoRecycleBinRight{0x80040291u, 5657};
inline constexpr DataHostError NotApprovedNotDiscardable{0x800402ABu, 5683};
inline constexpr DataHostError NotDiscardedNotDestroyable{0x800402ACu, 5684};
inline constexpr DataHostError DiscardNotAllowed{0x800402E4u, 5740};
// Audit of documents.
inline constexpr DataHostError IncorrectParameters{0x8004027Cu, 5604};
inline constexpr DataHostError NoAuditRule{0x80040292u, 5658};
inline constexpr DataHostError AuditRuleNotDefined{0x80040293u, 5659};
inline constexpr DataHostError NotSubmitted{0x8004029Cu, 5668};
inline constexpr DataHostError AlreadySubmitted{0x8004029Du, 5669};
inline constexpr DataHostError NotShareMember{0x8004029Eu, 5670};
inline constexpr DataHostError InvalidAuditTable{0x800402A0u, 5672};
inline constexpr DataHostError RecordApproved{0x800402A7u, 5679};
inline constexpr DataHostError RecordDisapproved{0x800402A8u, 5680};
// Sharing and ownership of records (a refused transfer by a non-owner is NotTheHost).
inline constexpr DataHostError NotSharedByYou{0x80040294u, 5660};
inline constexpr DataHostError OwnerNotRevocable{0x80040295u, 5661};
inline constexpr DataHostError TransferMemberMissing{0x80040296u, 5662};
inline constexpr DataHostError AlreadySharedByUser{0x80040298u, 5664};
} // namespace errors

// The text of an entry of the data server's table in the language in use.
[[nodiscard]] QString dataHostText(int entry);

// The error with its number, the data server's source and its text.
[[nodiscard, gnu::cold]] ErrorInfo makeError(DataHostError error);

// True when the database refused a row because its key is there already (SQLite's primary-key or
// unique constraint, PostgreSQL's unique violation): the form a race between two writers takes where
// the database does not serialise them.
[[nodiscard]] bool isDuplicateKey(const ErrorInfo& error);

// The error a session reports for every call before a successful Login.
[[nodiscard]] ErrorInfo notLoggedInError();

} // namespace qv::datahost
