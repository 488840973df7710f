// The enumerations of the data source's component interface. Their numbers are stored in the local
// field definitions, passed between the data source and its owners and tested by every controller's
// save (insert, update or delete by edit status), so they must never change.
#pragma once

#include <QtGlobal>

namespace qv::datasource {

// Kind of value a field holds; conversions and criteria go by it.
enum class Enum_FieldType : qint32 {
    F_Other = 0,      // any other value
    F_Boolean = 1,
    F_Date = 2,
    F_Text = 3,
    F_Currency = 4,
    F_Numeral = 5,
    F_AutoCoding = 6, // the row number
    F_Locked = 7,     // a value that makes its row read-only
    F_MultiMode = 8,  // a coded value that the grid shows as a picture chosen by the value
};

// Precision of a date field.
enum class Enum_DateType : qint32 {
    D_YMDHNS = 0, // date and time to the second
    D_YMDHN = 1,  // date and time to the minute
    D_YMD = 2,    // the date alone
    D_HNS = 3,    // the time of day to the second
    D_HN = 4,     // the time of day to the minute
};

// Kind of a numeral field.
enum class Enum_NumType : qint32 {
    N_Integer = 0,
    N_Float = 1,
    N_Percent = 2, // a ratio: 0.15 is 15 %
};

// Direction of a sort column.
enum class Enum_Ascending : qint32 { Ascending = 0, Descending = 1 };

// Outcome of settling a pending change (UpdateRecord and the owner's answer to UserUpdateRecord).
enum class Enum_EditRecord : qint32 {
    E_Succeed = 0,  // nothing pending any more
    E_Defeat = 1,   // still pending, unchanged
    E_OtherErr = 2, // refused by the owner and undone in the store
};

// How a selection call combines with the rows already selected.
enum class Enum_SelectRow : qint32 { None = 0, Shift = 1, Ctrl = 2 };

// Whether the current row is the selection (S_None) or the per-row flags are (S_Multi).
enum class Enum_SelectState : qint32 { S_None = 0, S_Multi = 1 };

// Where the rows come from: the data source's own connection, or the owner.
enum class Enum_UserMode : qint32 { U_Auto = 0, U_User = 1 };

// The one pending-change state of the whole store.
enum class Enum_EditStatus : qint32 {
    E_Default = 0,
    E_Query = 1,
    E_Modify = 2,
    E_Delete = 3,
    E_AddNew = 4,
    E_Copy = 5,
    E_ModifyDelete = 6,
    E_AddNewDelete = 7,
    E_CopyDelete = 8,
    E_Nothing = 99,
};

} // namespace qv::datasource
