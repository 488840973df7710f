// AccessEntry: one user's row of a record's access list (TBLACL) as the server's checks read it.
// A user without a row has every value false, so "not a member" and "a member with no rights" are
// told apart by Found alone.
#pragma once

namespace qv::datahost {

struct AccessEntry {
    bool Found = false;     // the user has a row for the record
    bool IsPrimary = false; // the user owns the record
    bool CanSelect = false;
    bool CanNew = false;
    bool CanUpdate = false;
    bool CanDelete = false;
    bool CanAudit = false;

    friend bool operator==(const AccessEntry&, const AccessEntry&) = default;
};

} // namespace qv::datahost
