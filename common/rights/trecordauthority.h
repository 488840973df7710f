// TRecordAuthority: a user's rights on one record type: the word inherited from his roles, the
// word given to him in addition, their union (the effective word the rights check reads) and the
// audit rule that applies to his records of the type.
#pragma once

#include <QString>

namespace qv::observa {

struct TRecordAuthority {
    qint32 RoleAuth = 0;
    qint32 AddAuth = 0;
    qint32 SumAuth = 0;
    QString AuditRuleID; // empty when no rule applies

    friend bool operator==(const TRecordAuthority&, const TRecordAuthority&) = default;
};

} // namespace qv::observa
