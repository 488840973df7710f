// TTableInfo: how the data server treats one table, as one row of SYSTBLCONTENT describes it
// (record-id column, sharing, auditing, locking, stamping, dependent rows, and which operations
// ordinary users and administrators may perform). A plain record; the dictionary fills it once
// per load and hands it out read-only.
#pragma once

#include "result.h"

#include <QString>

namespace qv {
class Recordset;
}

namespace qv::observa {

struct TTableInfo {
    qint32 TBLID = 0;
    QString TBLNAME; // not trimmed: lookups compare the name as stored
    qint32 EntityID = 0;
    QString EntityName;
    QString RecIDField;
    bool SHARECTRL = false;
    bool AUDITCTRL = false;
    bool LOCKCTRL = false;
    bool CANBELOCKED = false;
    bool HASFILE = false;
    bool TRACECREATING = false;
    bool TRACEUPDATING = false;
    bool URENUMTBL = false;
    bool UCENUMTBL = false;
    bool PCENUMTBL = false;
    bool ATTNOTE = false;
    bool ATTATTACH = false;
    bool ATTQUOTE = false;
    bool ATTCDNODE = false;
    bool CATEGORY = false;
    bool UPSELECT = false;
    bool UPNEW = false;
    bool UPUPDATE = false;
    bool UPDELETE = false;
    bool UUSELECT = false;
    bool UUNEW = false;
    bool UUUPDATE = false;
    bool UUDELETE = false;
    bool PSNLTBL = false;

    // Fills every field from the current row of a recordset over SYSTBLCONTENT (columns named as
    // the fields with the prefix "F_"). A missing column or a Null fails; the fields read before
    // the failure keep their new values.
    Status LoadFromRSFields(const Recordset& vFields);

    // Whether a user may perform the operation (a TOperation bit: 1 read, 2 insert, 4 update,
    // 8 delete, 16 abandon, 32 lock) on the table: the UP flags for ordinary users, the UU flags
    // for administrators. Unknown operations are not allowed.
    [[nodiscard]] bool allows(qint32 operation, bool memberOfAdmins) const;

    friend bool operator==(const TTableInfo&, const TTableInfo&) = default;
};

} // namespace qv::observa
