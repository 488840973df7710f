// Turning one field's criteria text (its QueryValue) into an SQL condition, by the field's type.
// Plain fields ask for exactly the typed value ("[Name]='text'", apostrophes doubled) and Boolean
// and lock fields understand "0" and "1". Date, text, currency and number fields are read by the
// criteria readers of those kinds, which are installed here for the whole process; a field of such
// a kind with criteria and no reader installed is an error, never a silent "no condition".
#pragma once

#include "datasourceenums.h"

#include "result.h"
#include "variant.h"

#include <QString>

#include <functional>

namespace qv::datasource {
class ClsFields;
}

namespace qv::datasource::MdlQuery {

// A reader of one kind of criteria: answers the condition text, the empty text (no condition) or
// Null (a term that gives no condition), or the error of criteria that cannot be read.
using CriteriaReader = std::function<qv::Result<qv::Variant>(const ClsFields& field)>;

// Installs the reader of F_Date, F_Text, F_Currency or F_Numeral criteria (nullptr removes it).
void setCriteriaReader(Enum_FieldType type, CriteriaReader reader);

// The condition of the field's criteria: a text, the empty text, or Null.
[[nodiscard]] qv::Result<qv::Variant> GetQueryCondition(const ClsFields& field);

// "[Name]='text'" with every apostrophe doubled; "" for an empty text.
[[nodiscard]] QString GetOtherCondition(const ClsFields& field);
// "0" gives "[Name]=0", "1" gives "[Name]<>0", anything else "".
[[nodiscard]] QString GetBooleanCondition(const ClsFields& field);

} // namespace qv::datasource::MdlQuery
