// TStatisticInfo: one statistic definition (one row of SYSTBLSTATINFO), texts trimmed when loaded.
#pragma once

#include <QString>

namespace qv::observa {

struct TStatisticInfo {
    QString Name;
    QString SelectFields;
    QString FromSource;
    QString GroupField;

    friend bool operator==(const TStatisticInfo&, const TStatisticInfo&) = default;
};

} // namespace qv::observa
