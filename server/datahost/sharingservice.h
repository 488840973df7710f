// SharingService: sharing and ownership of one record of a dictionary table. Only members of the
// record's access list act: grant adds a member (and a forecast row in the granting member's
// currency on an opportunity), revoke takes a member other than the owner off (a non-member is
// already off), transfer lets the owner, naming itself as the giver, make another member the owner
// and hands it the record's combined document.
//
// The membership checks run inside the call's transaction, which holds the database's write lock
// from its first statement: two sessions granting the same user at once are served one after the
// other, and the second finds the first one's row. Each write is checked for the rows it was meant
// to change, so a call never answers 0 for something it did not do.
#pragma once

#include "accessentry.h"

#include "result.h"

#include <QString>

#include <functional>
#include <memory>

namespace qv::observa {
struct TTableInfo;
}

namespace qv::datahost {

class SessionContext;

class SharingService {
public:
    explicit SharingService(SessionContext& session) : m_session(session) {}

    [[nodiscard]] Status grant(const QString& tableName, const QString& recordId, qint32 toUser);
    [[nodiscard]] Status revoke(const QString& tableName, const QString& recordId, qint32 fromUser);
    [[nodiscard]] Status transfer(const QString& tableName, const QString& recordId, qint32 fromUser, qint32 toUser);

    // One user's access-list row of a record (all false without one).
    [[nodiscard]] Result<AccessEntry> accessEntry(const QString& recordId, qint32 uid);

private:
    // The access-list row of another user, once the session user proved a member (5660 otherwise).
    Result<AccessEntry> otherMemberEntry(const QString& recordId, qint32 uid);
    // A change of another member of a record, in the call's transaction: change gets the table's
    // entry and the member's access-list row; the call is logged as method once it has committed.
    Status changeMember(const QString& tableName, const QString& recordId, qint32 uid, qint32 method,
                        const std::function<Status(const QString& table, const observa::TTableInfo& entry,
                                                   const AccessEntry& theirs)>& change);
    // A new non-owner member, with the record marked shared.
    // Locks the record's row until the transaction ends (coordination::lockRows).
    Status lockRecord(const observa::TTableInfo& entry, const QString& recordId);
    Status addMember(const observa::TTableInfo& entry, const QString& recordId, qint32 uid);
    // The entry of a table whose records are found by one key column.
    Result<std::shared_ptr<const observa::TTableInfo>> sharingEntry(const QString& table);

    SessionContext& m_session;
};

} // namespace qv::datahost
