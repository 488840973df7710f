// User ids reach the rows as numbers or as their decimal text (the calendar's defaults are text),
// so both sides are compared as numbers; a value that is no number is some other user.
#include "activityrights.h"

#include "rulefields.h"

namespace qv::activities {

namespace {

Variant cellOf(datasource::ClsRecordset& rs, const char* name)
{
    return detail::currentValue(rs, QString::fromLatin1(name)).valueOr(Variant());
}

bool isUser(const Variant& id, qint32 userId)
{
    const Result<qint32> number = id.toLong();
    return number.ok() && number.value() == userId;
}

bool isAssigned(const Variant& type)
{
    const Result<qint32> number = type.toLong();
    return number.ok() && number.value() == 3;
}

} // namespace

bool CanModifyActivity(datasource::ClsRecordset& rs, qint32 userId)
{
    return !(isAssigned(cellOf(rs, "F_ACTASSTYPEIDX")) && isUser(cellOf(rs, "F_ACTORID"), userId));
}

bool CanDeleteActivity(datasource::ClsRecordset& rs, qint32 userId)
{
    const Variant type = cellOf(rs, "F_ACTASSTYPEIDX");
    const Variant compared = type.isMissing() || isAssigned(type) ? cellOf(rs, "F_ACTASSPSNID") : cellOf(rs, "F_ACTORID");
    return detail::isBlank(compared) || isUser(compared, userId);
}

} // namespace qv::activities
