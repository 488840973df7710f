// The columns are read in the dictionary's documented order so that a failure leaves the same
// fields filled as a reader of the table would expect.
#include "ttableinfo.h"

#include "authorityenums.h"
#include "recordset.h"
#include "rowreader.h"

namespace qv::observa {

Status TTableInfo::LoadFromRSFields(const Recordset& vFields)
{
    using detail::readFlag;
    using detail::readLong;
    using detail::readText;

#define QV_READ(field, reader)                                                                                     \
    {                                                                                                              \
        const auto value = reader(vFields, u"F_" #field);                                                          \
        if (!value.ok())                                                                                           \
            return value.error();                                                                                  \
        field = value.value();                                                                                     \
    }
    QV_READ(TBLID, readLong)
    QV_READ(TBLNAME, readText)
    {
        const auto value = readText(vFields, u"F_ENTITYNAME");
        if (!value.ok())
            return value.error();
        EntityName = value.value();
    }
    {
        const auto value = readLong(vFields, u"F_ENTITYID");
        if (!value.ok())
            return value.error();
        EntityID = value.value();
    }
    {
        const auto value = readText(vFields, u"F_RECIDFIELD");
        if (!value.ok())
            return value.error();
        RecIDField = value.value();
    }
    QV_READ(SHARECTRL, readFlag)
    QV_READ(LOCKCTRL, readFlag)
    QV_READ(AUDITCTRL, readFlag)
    QV_READ(CANBELOCKED, readFlag)
    QV_READ(TRACECREATING, readFlag)
    QV_READ(TRACEUPDATING, readFlag)
    QV_READ(HASFILE, readFlag)
    QV_READ(URENUMTBL, readFlag)
    QV_READ(UCENUMTBL, readFlag)
    QV_READ(PCENUMTBL, readFlag)
    QV_READ(ATTNOTE, readFlag)
    QV_READ(ATTATTACH, readFlag)
    QV_READ(ATTQUOTE, readFlag)
    QV_READ(ATTCDNODE, readFlag)
    QV_READ(CATEGORY, readFlag)
    QV_READ(UPSELECT, readFlag)
    QV_READ(UPNEW, readFlag)
    QV_READ(UPUPDATE, readFlag)
    QV_READ(UPDELETE, readFlag)
    QV_READ(UUSELECT, readFlag)
    QV_READ(UUNEW, readFlag)
    QV_READ(UUUPDATE, readFlag)
    QV_READ(UUDELETE, readFlag)
    QV_READ(PSNLTBL, readFlag)
#undef QV_READ
    return {};
}

bool TTableInfo::allows(qint32 operation, bool memberOfAdmins) const
{
    switch (operation) {
    case opSelect:
        return memberOfAdmins ? UUSELECT : UPSELECT;
    case opNew:
        return memberOfAdmins ? UUNEW : UPNEW;
    case opUpdate:
    case opAbandon:
    case opLock:
        return memberOfAdmins ? UUUPDATE : UPUPDATE;
    case opDelete:
        return memberOfAdmins ? UUDELETE : UPDELETE;
    default:
        return false;
    }
}

} // namespace qv::observa
