// ReportQuerySource: the one data server call the record loaders make themselves (the hotel days of
// an expense item). Loaders are handed this port, so tests can record the queries; the program uses
// DataCenterQuerySource over the report's DataCenter.
#pragma once

#include "recordset.h"

#include <QString>

namespace qv::reports {

class ReportQuerySource {
public:
    virtual ~ReportQuerySource() = default;
    // 0 with the query's rows in vRecordset; below 0 when the query failed.
    [[nodiscard]] virtual qint32 OpenRecordsetByString(Recordset& vRecordset, const QString& vQueryString) = 0;
};

} // namespace qv::reports
