// TReportInfo: one report definition (one row of SYSTBLREPORTINFO), texts trimmed when loaded.
#pragma once

#include <QString>

namespace qv::observa {

struct TReportInfo {
    QString Name;
    QString SelectFields;
    QString FromSource;
    QString GroupField;

    friend bool operator==(const TReportInfo&, const TReportInfo&) = default;
};

} // namespace qv::observa
