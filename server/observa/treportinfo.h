// TReportInfo: one report definition (one row of SYSTBLREPORTINFO), texts trimmed when loaded.
#pragma once

#include <QString>

namespace qv::observa {

struct TReportInfo {
    QString Name;
    QString SelectFields;
    QString FromSource;
    QString GroupField;
    // A column whose least value within a group orders the groups (then the group's value); empty:
    // the groups in the order of their value.
    QString GroupOrder;

    friend bool operator==(const TReportInfo&, const TReportInfo&) = default;
};

} // namespace qv::observa
