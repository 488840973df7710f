// The decision tables behind PersonalInformation.PermissionOn: whether a user whose effective
// authority word for a record type is S may perform an operation within an access range.
// Pure functions of (record type, range, operation, S) so that the data server, the client's
// authority library and the authority editor give the same answers and can be tested as tables.
#pragma once

#include "authorityenums.h"

#include <cstdint>

namespace qv::observa::permissionrules {

// Why no verdict could be given.
enum class Fault {
    None,
    ImproperRange,  // the range is 0..17 but not one the record type's group accepts
    RangeNotInTable // the range lies outside 0..17, the row-base table's indexes
};

struct Decision {
    TPermissionStatus status = psUnknown;
    Fault fault = Fault::None;

    [[nodiscard]] bool ok() const { return fault == Fault::None; }
    friend bool operator==(const Decision&, const Decision&) = default;
};

// True for the record types whose rights are kept in authority words; every other value
// (including ertCorrespondence, ertForecastStatistic and numbers outside the enumeration)
// is answered psUnknown without looking at the range.
[[nodiscard]] bool isGoverned(std::int32_t erType);

// The verdict for one question. sumAuth is the user's effective word for erType (0 when the user
// has no row for the type). Ungoverned types answer psUnknown whatever the other arguments.
[[nodiscard]] Decision decide(std::int32_t erType, std::int32_t range, std::int32_t operation, std::int32_t sumAuth);

} // namespace qv::observa::permissionrules
