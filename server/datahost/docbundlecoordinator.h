// DocBundleCoordinator: the data server's bookkeeping of open combined documents (the trees of
// folders and files of contracts, proposals and their templates). Each session owns one and hands it
// out as its DocBundle. TEMPCDSTATUS holds one row per host record with the host (the record's owner)
// and how often the host and other users have the tree open; only the host may change the tree, and
// only while nobody else has it open and the record is not locked. The host record's deletion asks
// first and clears the row afterwards.
//
// A coordinator has at most one tree open. It remembers which one and in which count its opening
// went (the host's or the others'), so its release always takes back exactly its own opening, also
// after the record changed hands. When the session ends (log-out, a dropped connection) the opening
// is released; openings counted inside a client transaction that is rolled back are forgotten with
// it. Each opening is also counted under the data server of the session (TEMPCDOPENING), so that
// the counts of a server that has gone are taken back when another starts (ServerRegistration).
//
// The public members answer 0, or -1 with the error in the session's ErrInfo, and clear ErrInfo
// first. The server-internal operations answer a Status and run inside the caller's transaction.
#pragma once

#include "result.h"

#include <QString>

#include <optional>

namespace qv::datahost {

class DataCenter;

class DocBundleCoordinator {
public:
    // Record types that carry a combined document.
    static constexpr qint32 ertContract = 13;
    static constexpr qint32 ertProposal = 14;
    static constexpr qint32 ertContractTemplate = 24;
    static constexpr qint32 ertProposalTemplate = 25;

    explicit DocBundleCoordinator(DataCenter& session);
    DocBundleCoordinator(const DocBundleCoordinator&) = delete;
    DocBundleCoordinator& operator=(const DocBundleCoordinator&) = delete;

    // Counts an opening of the host record's tree (releasing the tree open before). A record
    // without a combined document answers 0 and leaves the coordinator closed; another record type
    // fails with 5606, a missing record with 5595.
    [[nodiscard]] qint32 LogOpening(qint32 HostERType, const QString& HostRecordID);
    // Takes back this coordinator's opening; 0 when nothing is open.
    [[nodiscard]] qint32 LogReleasing();
    // Drops the status row of a host record whose combined document is gone (the record deleted or
    // its F_NODEID cleared). The row of a record that still has its document stays: other users'
    // openings are not the caller's to drop. No row is no error.
    [[nodiscard]] qint32 LogDeleting(qint32 HostERType, const QString& HostRecordID);
    // Whether the open tree may be changed now: refused with 5685 (nothing open), 5663 (not the
    // host), 5690 (locked) or 5686 (open elsewhere).
    [[nodiscard]] qint32 RequestToAddNode();
    [[nodiscard]] qint32 RequestToDeleteNode();
    [[nodiscard]] qint32 RequestToMoveNode();
    // Whether the host record may be deleted now: refused with 5663 (a contract or proposal of
    // another owner), 5690 (locked) or 5686 (open by anybody). May create the status row.
    [[nodiscard]] qint32 RequestToDelete(qint32 HostERType, const QString& HostRecordID);

    [[nodiscard]] bool opened() const { return m_opened; }
    [[nodiscard]] const QString& openHost() const { return m_host; }

    // ---- inside the data server (the caller's transaction; no ErrInfo of their own)

    // Keeps F_LOCKED of the status row in step with the host record's lock (contracts and
    // proposals; templates are never locked; another type fails with 5606). The row is made when
    // the record has a tree and no row yet; a missing record fails with 5595.
    [[nodiscard]] Status SetHostLocked(qint32 ERType, const QString& HostRecordID, bool Locked);
    // Moves the host role of the status row of the record HostRecordID of ERType (every record of
    // the type when it is empty) from FromUser to ToUser.
    [[nodiscard]] Status ChangeHost(qint32 ERType, const QString& HostRecordID, qint32 FromUser, qint32 ToUser);
    // Both also run on their own, outside a call of the session: a connection is lent for them then.
    // RequestToDelete and LogDeleting for the deletion of a host record by the server itself.
    [[nodiscard]] Status checkDeletion(qint32 erType, const QString& hostId);
    [[nodiscard]] Status forget(const QString& hostId);

    // ---- the session's life

    // The client transaction ended: committed openings stay, rolled-back ones are forgotten (the
    // database took their counts back with the rollback).
    void transactionEnded(bool committed);
    // The session ends: its opening is released on its own (outside any transaction) and forgotten.
    void sessionEnding();

private:
    // The session's connection for a step that runs on its own (see SetHostLocked).
    [[nodiscard]] Status connected();
    struct HostTable {
        QString table;
        QString idColumn;
    };
    struct StatusRow {
        qint32 hostUid = 0;
        bool locked = false;
        qint32 hostCount = 0;
        qint32 coCount = 0;
    };
    struct OpenState {
        bool opened = false;
        QString host;
        bool countedAsHost = false;
    };

    [[nodiscard]] Result<HostTable> hostTable(qint32 erType) const;
    [[nodiscard]] Result<std::optional<StatusRow>> readStatus(const QString& hostId);
    // Adds the row from the host record; false when the record has no combined document.
    [[nodiscard]] Result<bool> createStatus(qint32 erType, const QString& hostId);
    [[nodiscard]] Result<std::optional<StatusRow>> ensureStatus(qint32 erType, const QString& hostId);
    // Adds (opening) or takes back one opening of the tree, in the total and in this server's share.
    [[nodiscard]] Status count(const QString& hostId, bool asHost, bool opening);
    [[nodiscard]] Status checkTreeChange();
    [[nodiscard]] Status open(qint32 erType, const QString& hostId);
    [[nodiscard]] Status release();
    // Remembers the open state before the first change inside a client transaction.
    void noteChange();
    [[nodiscard]] bool inClientTransaction() const;

    DataCenter& m_session;
    bool m_opened = false;
    QString m_host;
    bool m_countedAsHost = false;
    std::optional<OpenState> m_beforeTransaction;
};

} // namespace qv::datahost
