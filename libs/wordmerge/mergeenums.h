// The public enumerations of the Word merge library. The first three carry the same members and
// values as the data source's field, number and date kinds; the fourth says how many merge fields
// of a document one field record fills. Values are 32-bit integers and any such value may be
// stored where one of them is expected.
#pragma once

#include <QtGlobal>

namespace qv::wordmerge {

enum Enum_SLFieldType : qint32 {
    F_Other = 0,
    F_Boolean = 1,
    F_Date = 2,
    F_Text = 3,
    F_Currency = 4,
    F_Numeral = 5,
    F_AutoCoding = 6,
    F_Locked = 7,
    F_MultiMode = 8,
};

enum Enum_SLNumeric : qint32 {
    N_Integer = 0,
    N_Float = 1,
    N_Percent = 2,
};

enum Enum_SLData : qint32 {
    D_YMDHNS = 0,
    D_YMDHN = 1,
    D_YMD = 2,
    D_HNS = 3,
    D_HN = 4,
};

enum Enum_ReplaceType : qint32 {
    rOtherField = 0,
    rProductField = 1,
};

} // namespace qv::wordmerge
