/*
 * Both rules start from a CommandStates with every field Kept, so a command they don't set stays
 * as the last rule left it. editStatusRule picks a row by status, then overrides it for missing
 * rights and finally for the lock, so the later step wins.
 */
#include "gridcommandrules.h"

namespace qv::grid {

using datasource::Enum_EditStatus;

namespace {

CommandState on(bool value)
{
    return value ? CommandState::On : CommandState::Off;
}

} // namespace

CommandStates editStatusRule(Enum_EditStatus status, qint32 rows, const EditRights& rights, bool locked)
{
    constexpr CommandState On = CommandState::On;
    constexpr CommandState Off = CommandState::Off;
    CommandStates s;
    const bool hasRows = rows > 0;
    switch (status) {
    case Enum_EditStatus::E_Default:
    case Enum_EditStatus::E_Modify:
    case Enum_EditStatus::E_Delete:
        // Values go by position, in the field order of CommandStates: New, Delete, Copy, Cancel,
        // Columns, Sort, Jump, UserStyle0, UserOther. Reordering that struct would silently change
        // every row here.
        s = {on(rights.AddNew), on(hasRows && rights.Delete), on(hasRows && rights.Copy), On, On,
             on(rights.SortOrder), On, On, On};
        break;
    case Enum_EditStatus::E_AddNew:
    case Enum_EditStatus::E_Copy:
        // The new row may always be taken out again.
        s = {on(rights.AddNew), on(hasRows), on(hasRows && rights.Copy), On, On, on(rights.SortOrder), On, On, On};
        break;
    case Enum_EditStatus::E_Query:
        s = {Off, Off, Off, Off, Off, Off, Off, Off, Off};
        break;
    case Enum_EditStatus::E_Nothing:
        s = {Off, Off, Off, Off, On, Off, Off, Off, Off};
        break;
    default: // the statuses with a pending deletion, and any other value
        s.Delete = on(hasRows && rights.Delete);
        s.Copy = on(hasRows && rights.Copy);
        break;
    }
    if (!rights.AddNew && !rights.Delete && !rights.Copy && !rights.Modify)
        s.Cancel = Off;
    if (locked) {
        s.New = s.Delete = s.Copy = s.Cancel = Off;
        s.UserStyle0 = Off;
    } else {
        // The lock alone decides UserStyle0: an unlocked E_Query sets it Off in its row and still
        // ends with On.
        s.UserStyle0 = On;
    }
    return s;
}

CommandStates multiSelectionRule(qint32 rows, const EditRights& rights)
{
    CommandStates s;
    s.New = s.Delete = s.Copy = CommandState::Off;
    if (rows > 0 && rights.Modify)
        s.Cancel = CommandState::Off;
    return s;
}

} // namespace qv::grid
