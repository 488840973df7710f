// One query value of a place: a field name of a data source and the value typed for it.
#pragma once

#include "variant.h"

#include <QString>

namespace qv::toolbar {

struct ClsHistoryQuery {
    QString fieldName;
    qv::Variant fieldValue;

    friend bool operator==(const ClsHistoryQuery&, const ClsHistoryQuery&) = default;
};

} // namespace qv::toolbar
