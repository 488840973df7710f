// RecycleService: the recycle bin, for tables whose dictionary entry has AUDITCTRL. abandon discards
// every row that meets the condition (all rows when it is blank) once all of them are approved and
// the user may discard each of them; recover brings them back and destroy deletes discarded rows
// with everything attached to them. recover and destroy need the recycle-bin module right.
#pragma once

#include "result.h"

#include <QString>

#include <functional>
#include <memory>

namespace qv::observa {
struct TTableInfo;
}

namespace qv::datahost {

class CascadeService;
class SessionContext;

class RecycleService {
public:
    RecycleService(SessionContext& session, CascadeService& cascade) : m_session(session), m_cascade(cascade) {}

    [[nodiscard]] Status abandon(const QString& tableName, const QString& condition);
    [[nodiscard]] Status recover(const QString& tableName, const QString& condition);
    [[nodiscard]] Status destroy(const QString& tableName, const QString& condition);

private:
    // The audited entry of a table name.
    Result<std::shared_ptr<const observa::TTableInfo>> recycleEntry(const QString& table);
    // Refuses a discard that touches a row outside the user's record authorities.
    Status checkDiscardable(const QString& table, const observa::TTableInfo& entry, const QString& filter);
    Status setAbandoned(const QString& table, const observa::TTableInfo& entry, const QString& filter, int value);
    // The rows of the audited table that the condition chooses, with change run on exactly them
    // (their key condition) in the call's transaction, logged as method. binOnly refuses a user
    // without the recycle-bin right; admit may refuse the call on the table's entry first.
    using RowsChange = std::function<Status(const QString& table, const observa::TTableInfo& entry, const QString& keys)>;
    Status changeChosenRows(const QString& tableName, const QString& condition, qint32 method, bool binOnly,
                            const std::function<Status(const observa::TTableInfo&)>& admit, const RowsChange& change);

    SessionContext& m_session;
    CascadeService& m_cascade;
};

} // namespace qv::datahost
