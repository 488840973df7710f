// The only event whose default matters: a party that does not override UserUpdateRecord marks the
// dispatch as unhandled by it, so the data source can tell "saved by the owner" from "nobody saved".
#include "clsrecordsetlistener.h"

#include <utility>

namespace qv::datasource {

namespace {
thread_local int t_unhandledUserUpdateRecord = 0;
}

void ClsRecordsetListener::UserUpdateRecord(Enum_EditRecord&)
{
    ++t_unhandledUserUpdateRecord;
}

namespace detail {
int exchangeUnhandledUserUpdateRecord(int count)
{
    return std::exchange(t_unhandledUserUpdateRecord, count);
}
} // namespace detail

} // namespace qv::datasource
