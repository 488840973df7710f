// DataCenter: one session of the data server. A client creates one, logs in once and then reads
// and writes records through it. The session is a front: it logs in and out, captures every
// call's error in its error object and keeps the transaction all calls share (SessionContext);
// the work of each call is done by the concern services below it (records, reads, sharing, audit,
// recycle bin, copies and upgrades, the delete cascade). Every method that answers a number
// answers 0 on success or -1 with the error in ErrInfo; nothing is thrown to the caller.
//
// The session is used by one thread at a time (the transport runs a connection's calls in order on
// the connection's own worker), so it takes no lock of its own; the state object it shares with
// the other sessions serialises itself.
//
// Identity: a local caller is known from its socket's credentials (CallerIdentity); a password is
// asked when the user's row requires one, and always from network callers. Three wrong passwords
// end the session's chances to log in.
//
// Transactions: BeginTrans opens a transaction on the session's connection (a second BeginTrans
// only keeps it open). A write outside a client transaction is its own transaction. A write that
// fails inside a client transaction rolls it back and leaves the session in an aborted
// transaction: every later write and CommitTrans fail with TransactionAborted until RollbackTrans,
// so no write is ever silently committed on its own and a commit never reports lost writes as done.
// A transaction whose database connection was dropped (SessionContext::keepConnected) stays aborted
// the same way, answering TransactionLost; the session itself goes on on a new connection.
#pragma once

#include "accesstoken.h"
#include "auditservice.h"
#include "calleridentity.h"
#include "cascadeservice.h"
#include "copyservice.h"
#include "errorinformation.h"
#include "notificationservice.h"
#include "readservice.h"
#include "recordrights.h"
#include "recordservice.h"
#include "recycleservice.h"
#include "sessioncontext.h"
#include "sharingservice.h"
#include "uploadledger.h"

#include "recordset.h"
#include "result.h"
#include "variant.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace qv::observa {
class TObservator;
class PersonalInformation;
} // namespace qv::observa

namespace qv::datahost {

class DocBundleCoordinator;
class LongDataField;
class SerialNumber;

class DataCenter {
public:
    // Answers the process's state object (ObservatorProxy's in the data server, a test's own).
    using ObservatorProvider = std::function<std::shared_ptr<observa::TObservator>()>;

    // Failed password tries after which Login refuses at once.
    static constexpr int kMaxPasswordTries = 3;

    // A session for this caller; the provider defaults to the process's state object.
    explicit DataCenter(CallerIdentity caller, ObservatorProvider observator = {});
    // Logout (rolling back an open transaction).
    ~DataCenter();
    DataCenter(const DataCenter&) = delete;
    DataCenter& operator=(const DataCenter&) = delete;

    // The session's error object, shared with clients and sub-objects.
    [[nodiscard]] std::shared_ptr<ErrorInformation> ErrInfo() const { return m_errInfo; }
    // The user's identity and rights; none (error in ErrInfo) before Login.
    [[nodiscard]] std::shared_ptr<observa::PersonalInformation> MyInfo();
    [[nodiscard]] bool Logined() const { return m_context.m_user != nullptr; }
    [[nodiscard]] bool InTransaction() const { return m_context.inTransaction(); }

    // Binds the caller's user. Local callers may leave LoginName empty (or give their own); network
    // callers give "login" or "DOMAIN\login". Password is checked when the user's row asks for
    // one and always over the network.
    [[nodiscard]] qint32 Login(const QString& LoginName = {}, const QString& Password = {});
    // Always 0; rolls back an open transaction and releases the user and the connection. The
    // session's ticket stays: a connection that closed without signing out may be taken up again.
    qint32 Logout();
    // The client signs out: its session ticket is withdrawn, then Logout.
    qint32 SignOut();

    // Resumable sessions (SessionTickets). A ticket for the logged-in session, kept in the database;
    // the session's earlier ticket is withdrawn. Fails as a call (not through ErrInfo).
    [[nodiscard]] Result<QString> SessionTicket();
    // Takes up the session of a ticket on this new connection instead of a log-in: the ticket must
    // be known, its secret right, used within the idle time, of this caller (the same account, on the
    // local socket or the network as it was given) and its user's rights unchanged since it was
    // given. Any other ticket is refused with TicketRefused, logged (without its secret) and, once
    // found, withdrawn.
    [[nodiscard]] qint32 Resume(const QString& Ticket);
    // The id of the session's ticket ("" without one).
    [[nodiscard]] const QString& ticketId() const { return m_ticketId; }
    // The numbered write the next call is (0: none); see SessionContext::CallMark.
    void markCall(qint64 callNo, const QString& method)
    {
        m_context.markCall(callNo > 0 ? std::optional<SessionContext::CallMark>({m_ticketId, callNo, method}) : std::nullopt);
    }
    // Whether the session ticket's numbered write callNo was applied (by any session of the ticket).
    [[nodiscard]] Result<bool> callApplied(qint64 callNo);
    // How long a ticket stays good without use.
    void setTicketIdleLimit(qint64 milliseconds) { m_ticketIdleMs = qMax<qint64>(1, milliseconds); }
    // Replaces the session user's password after checking the old one (an empty old password
    // stands for "none set yet"). The new one must not be empty.
    [[nodiscard]] qint32 ChangePassword(const QString& OldPassword, const QString& NewPassword);
    // The same check of the old password, then in one step: the new password when one is given
    // (none keeps the current one) and whether the password is asked at log-in.
    [[nodiscard]] qint32 ChangeLoginSettings(const QString& OldPassword, const std::optional<QString>& NewPassword,
                                             bool AskAtLogin);

    // Reads.
    [[nodiscard]] qint32 RecordReferenced(const QString& TableName, const QString& RecordID);
    // The three reads of a frame or a select may send a long read's rows to the client in parts as
    // they are read (parts, see db::RowParts).
    [[nodiscard]] qint32 Refresh(Recordset& vRecordset, db::RowParts* parts = nullptr);
    [[nodiscard]] qint32 OpenRecordset(Recordset& vRecordset, const QString& FrameName,
                                       const QString& MasterRecordID = {}, const QString& Condition = {},
                                       const QString& GroupBy = {}, const QString& OrderBy = {},
                                       db::RowParts* parts = nullptr);
    [[nodiscard]] qint32 GetReport(Recordset& GroupRS, Recordset& DetailRS, const QString& ReportName,
                                   const QString& FrameName, const QString& Condition = {},
                                   const QString& OrderBy = {});
    [[nodiscard]] qint32 GetStatistic(Recordset& StatisticRS, const QString& StatisticName,
                                      const QString& FrameName, const QString& Condition = {});
    [[nodiscard]] qint32 OpenRecordsetByString(Recordset& vRecordset, const QString& vQueryString,
                                               db::RowParts* parts = nullptr);
    // The data server computer's local date and time.
    [[nodiscard]] static Variant SysDateTime();
    // A new record id from the database; fails as a call (not through ErrInfo), also before Login.
    [[nodiscard]] Result<QString> NewGUID();

    // Writes.
    [[nodiscard]] qint32 Insert(const QString& TableName, const QString& FieldsList, const QString& ValuesList,
                                const QString& GUID = {});
    [[nodiscard]] qint32 Update(const QString& TableName, const QString& SetList, const QString& FromSrc,
                                const QString& Condition);
    [[nodiscard]] qint32 Delete(const QString& TableName, const QString& Condition);
    [[nodiscard]] qint32 DeleteEx(const QString& TableName, const QString& Condition);
    // Copies one price list, quotation, contract, proposal, expense report or template with the
    // rows that hang on it under NewRecordID (chosen by the caller, at least 36 characters).
    [[nodiscard]] qint32 Duplicate(qint32 ERType, const QString& SrcRecordID, QString& NewRecordID);
    // Sets the status (Property1) and up to two further columns of the quotations, contracts or
    // proposals that meet Condition; a blank condition is refused.
    [[nodiscard]] qint32 UpdateEx(qint32 ERType, const QString& Condition, const QString& Property1,
                                  const QString& Property2 = {}, const QString& Property3 = {});
    // Makes the next document of a sale (see UpgradeType) from SrcRecordID under NewRecordID, or
    // merges a quotation's lines into the existing contract NewRecordID.
    [[nodiscard]] qint32 Upgrade(qint32 UpgradeType, const QString& SrcRecordID, QString& NewRecordID);
    // Rebuilds the product list of the document's opportunity from the document's lines and takes
    // its total into the session user's forecast.
    [[nodiscard]] qint32 UpdateOpp(qint32 BasedOnEntity, const QString& RecordID);

    // Sharing and ownership of one record of a dictionary table (name in any case, blanks around it
    // allowed). Only members of the record's access list act: ShareGrant adds a member (and a
    // forecast row in the granting member's currency on an opportunity), ShareRevoke takes a member
    // other than the owner off (a non-member answers 0), OwnershipTransfer lets the owner, naming
    // itself as FromUser, make another member the owner and hands it the record's combined document.
    [[nodiscard]] qint32 ShareGrant(const QString& TableName, const QString& RecordID, qint32 ToUser);
    [[nodiscard]] qint32 ShareRevoke(const QString& TableName, const QString& RecordID, qint32 FromUser);
    [[nodiscard]] qint32 OwnershipTransfer(const QString& TableName, const QString& RecordID, qint32 FromUser,
                                           qint32 ToUser);

    // The recycle bin, for tables whose dictionary entry has AUDITCTRL. Abandon discards every row
    // that meets Condition (all rows when it is blank) once all of them are approved and the user
    // may discard each of them; Recover brings them back and Destroy deletes discarded rows with
    // everything attached to them. Recover and Destroy need the recycle-bin module right.
    [[nodiscard]] qint32 Abandon(const QString& TableName, const QString& Condition);
    [[nodiscard]] qint32 Recover(const QString& TableName, const QString& Condition);
    [[nodiscard]] qint32 Destroy(const QString& TableName, const QString& Condition);
    // True only while Destroy's cascade runs: combined documents then go without asking their
    // coordinator first.
    [[nodiscard]] bool destroying() const { return m_cascade.destroying(); }

    // Audit of documents (tables whose entry has AUDITCTRL). RequestAuditing submits a record that
    // is not submitted or was rejected to the audit rule of its owner (the requester's own rule for
    // an expense report, the creator's for a price list) and replaces its audit trail;
    // Audit records the session user's opinion (0 none, 1 approve, 2 reject, a comment of at most
    // 255 characters) on each of his nodes in the trail and decides his step: one rejection rejects
    // the record, approval by all the step's auditors approves it. Each runs as one transaction on
    // the record's current state.
    [[nodiscard]] qint32 RequestAuditing(const QString& TableName, const QString& RecordID);
    [[nodiscard]] qint32 Audit(const QString& TableName, const QString& RecordID, qint32 Opinion,
                               const QString& Comment = {});

    // Messages between users (NotificationService): a short text to the user of a login name, sent
    // as the session's user, once the client's open transaction commits; and this session's client
    // receiving its user's messages, through channel, from now on.
    [[nodiscard]] qint32 SendNotification(const QString& RecipientLoginName, const QString& Text);
    [[nodiscard]] qint32 ReceiveNotifications(const std::shared_ptr<rpc::NoticeChannel>& channel);

    // Client transactions.
    [[nodiscard]] qint32 BeginTrans();
    [[nodiscard]] qint32 CommitTrans();
    [[nodiscard]] qint32 RollbackTrans();

    // The session's stored-file mover and document numbering (each session owns one of each).
    [[nodiscard]] LongDataField& FileField();
    [[nodiscard]] SerialNumber& SerialNo();
    // The session's bookkeeping of open combined documents (made on first use).
    [[nodiscard]] DocBundleCoordinator& DocBundle();

    [[nodiscard]] const CallerIdentity& caller() const { return m_caller; }
    // One call from outside the session's own frames (a transport's call of any of its objects): a
    // connection lent during it goes back at its end (see SessionContext::Call).
    [[nodiscard]] SessionContext::Call call() { return SessionContext::Call(m_context); }
    [[nodiscard]] int failedPasswordTries() const { return m_passwordTries; }
    [[nodiscard]] const QString& lastQueryText() const { return m_reads.lastQuery(); }
    // True after a write failed inside the client's transaction, until RollbackTrans.
    [[nodiscard]] bool transactionAborted() const { return m_context.aborted(); }

    // The upload of another server's operation log (see UploadLedger): the ordinals of the log's
    // records applied here, and the mark of one record, in the open transaction of its calls.
    [[nodiscard]] qint32 UploadedLogRecords(Recordset& vRecordset, const QString& LogID);
    [[nodiscard]] qint32 MarkLogRecordUploaded(const QString& LogID, qint32 Ordinal);

    // How long a client transaction may stay open with no call on the session before the server
    // rolls it back (0: for ever). It holds the database's write lock, so every other writer waits
    // at most this long for it.
    void setTransactionIdleLimit(int milliseconds) { m_idleLimitMs = qMax(0, milliseconds); }
    // The registration of the data server the session runs in: what it counts is counted under it.
    void setServerId(qint32 id) { m_context.m_serverId = id; }
    void setServerHealth(std::shared_ptr<const ServerHealth> health) { m_context.m_health = std::move(health); }
    // The server's bound on calls in the database, and how long a call waits for a place before it
    // answers ServerBusy.
    void setCallGate(std::shared_ptr<CallGate> gate, int waitMs)
    {
        m_context.m_gate = std::move(gate);
        m_context.m_gateWaitMs = qMax(0, waitMs);
    }
    [[nodiscard]] int transactionIdleLimit() const { return m_idleLimitMs; }
    // True while a client transaction is open and not aborted: the one the idle limit applies to.
    [[nodiscard]] bool clientTransactionOpen() const { return m_context.clientTransactionOpen(); }
    // Rolls back a client transaction left idle. ErrInfo says so; the transaction stays aborted, so
    // later writes and CommitTrans fail until the client's RollbackTrans, and nothing the client
    // writes next is committed on its own.
    void rollbackIdleTransaction();

private:
    // The session's sub-objects work in its frame, transaction and connection.
    friend class LongDataField;
    friend class SerialNumber;
    friend class DocBundleCoordinator;

    struct Account {
        QString domain;
        QString login;
    };

    // The common frame: clear ErrInfo, require a user, run the work; a failure is captured and
    // answers -1. A password call runs for any logged-in user, even one held to change a given
    // password first.
    qint32 read(const std::function<Status()>& work, bool passwordCall = false);
    // At each call of a logged-in session: takes up changes of users and rights made through any
    // data server (the state object reloads them), refuses a user made inactive (rolling back his
    // open transaction) and works out the read scope again after a change of rights.
    [[nodiscard]] Status followChanges();
    // Logged in and free to work (not held to change a given password first).
    [[nodiscard]] Status ready() const;
    // The frame of a write: as read, and a failure rolls back the write's transaction (the
    // client's, which then stays aborted).
    qint32 write(const std::function<Status()>& work);
    // Runs work; when it ran in a transaction of its own that lost a race with another session
    // (coordination::lostRace), runs it again, a bounded number of times.
    [[nodiscard]] Status runOwnTransaction(const std::function<Status()>& work);

    Status loginSteps(const QString& loginName, const QString& password);
    // The end of a log-in, with or without a password: binds the account's user and his read scope.
    Status bindUser(const Account& account);
    Status resumeSteps(const QString& ticket);
    // Ends a sign-in or a resume by its steps' outcome: a failure is captured and the session released.
    qint32 endSignIn(const Status& done);
    // Records the ticket's use now and then (at most every kTouchIntervalMs).
    void touchTicket();
    Status initializeSession();
    Result<Account> resolveAccount(const QString& loginName);
    Status checkPassword(Account& account, const QString& password);
    // Refuses a password check that the failed log-ins of this account or peer hold back.
    Status throttled(const QString& login) const;
    Status openSessionConnection();
    void dropSessionConnection();
    void releaseSession();
    Status changeLogin(const QString& oldPassword, const std::optional<QString>& newPassword,
                       std::optional<bool> askAtLogin);
    // What the sub-objects counted in a rolled-back transaction goes with it.
    void transactionRolledBack(bool clientTransaction);

    // The sub-objects' view of the session.
    [[nodiscard]] qint32 uid() const { return m_context.uid(); }
    [[nodiscard]] bool memberOfAdmins() const { return m_context.memberOfAdmins(); }

    CallerIdentity m_caller;
    ObservatorProvider m_provider;
    std::shared_ptr<ErrorInformation> m_errInfo;

    // The state every call works in, and the services over it (declared in the order they need
    // each other).
    SessionContext m_context;
    RecordRights m_rights{m_context};
    CascadeService m_cascade{m_context, m_rights};
    RecordService m_records{m_context, m_rights, m_cascade};
    ReadService m_reads{m_context};
    SharingService m_sharing{m_context};
    AuditService m_audit{m_context};
    RecycleService m_recycle{m_context, m_cascade};
    CopyService m_copies{m_context, m_rights};
    UploadLedger m_uploads{m_context};
    NotificationService m_notifications{m_context};

    std::shared_ptr<observa::PersonalInformation> m_myInfo;
    // The state object's rights generation the read scope was worked out at.
    quint64 m_scopeGeneration = 0;
    std::unique_ptr<LongDataField> m_fileField;
    std::unique_ptr<SerialNumber> m_serialNo;
    std::unique_ptr<DocBundleCoordinator> m_docBundle;
    AccessToken m_token;

    // The session's ticket (its id only), when its use was last written or given up on, and when it
    // was last written (issued, or its last use as the database kept it).
    QString m_ticketId;
    qint64 m_ticketTouchedMs = 0;
    qint64 m_ticketWrittenMs = 0;
    qint64 m_ticketIdleMs = 0;

    int m_passwordTries = 0;
    // The password was given by an administrator: only the password calls work until it is changed.
    bool m_mustChangePassword = false;
    int m_idleLimitMs = 0;
};

} // namespace qv::datahost
