// The built-in functions of the dialect that this layer understands: their names, how many
// arguments they take and what kind of value they give. Renderers map each of them to their own
// database; a name missing here is refused with a clear error instead of reaching the database.
#pragma once

#include "valuetype.h"

#include <QString>

namespace qv::sql {

struct DialectFunction {
    const char* name;   // upper case
    int minArgs;
    int maxArgs;        // -1: any number
    ValueType result;   // Unknown with `resultOfArgs` set: the first known type among the arguments
    bool resultOfArgs;
    bool aggregate;
};

// The function of that name (letter case ignored); none when the dialect subset lacks it.
[[nodiscard]] const DialectFunction* dialectFunction(const QString& name);

// The canonical name of a date part keyword (yy -> year, mi -> minute ...); empty when unknown.
[[nodiscard]] QString canonicalDatePart(const QString& keyword);

} // namespace qv::sql
