// TEntityRecordInfo: one record type as SYSTBLRECTYPE describes it. Its type number is the slot
// the dictionary keeps it in; BitsMask holds the category (bits 24..30) and the authority cells
// that exist for the type (bits 0..23), laid out as authority.h describes.
#pragma once

#include <QString>

namespace qv::observa {

struct TEntityRecordInfo {
    QString Name;
    QString MasterTable;
    qint32 BitsMask = 0;

    friend bool operator==(const TEntityRecordInfo&, const TEntityRecordInfo&) = default;
};

} // namespace qv::observa
