// Reading one setting from the first row of a settings table. The appearance scheme and the
// working defaults are both read value by value from one row, local or the user's; a value that
// cannot be read names its column, so a broken table can be mended, and the module that read it.
#pragma once

#include "errorinfo.h"
#include "result.h"
#include "variant.h"

#include <QString>

#include <functional>

namespace qv {
class Recordset;
}

namespace qv::client {

// Hands the value of column in the first row of rs to store. A missing column, or an error of
// store, answers that error with " (column)" added to its description and source as its source
// when it names none. With nullKeeps a Null or Empty value is passed over without calling store.
[[nodiscard]] Status readSettingColumn(const Recordset& rs, const QString& column, const QString& source,
                                       bool nullKeeps, const std::function<Status(const Variant&)>& store);

} // namespace qv::client
