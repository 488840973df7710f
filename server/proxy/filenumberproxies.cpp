// The FileField and SerialNo proxies: every member is one call of the contract on the session's
// sub-object, so the server keeps the only state (the block position, the number taken).
#include "longdatafield.h"
#include "serialnumber.h"

namespace qv::proxy {

namespace ff = contract::filefield;
namespace sn = contract::serialno;

qint32 LongDataField::InitLoading(const QString& TableName, const QString& RecordID, const QString& FieldName,
                                  qint32 BlockSize)
{
    return call<ff::InitLoading>(TableName, RecordID, FieldName, BlockSize);
}

qint32 LongDataField::Load(Variant& Buffer)
{
    // Buffer passes by reference through call and invoke down to receivedOf, so the block lands in
    // the caller's own Variant; a copy made on the way would lose it.
    return call<ff::Load>(Buffer);
}

bool LongDataField::IsLoading()
{
    return call<ff::IsLoading>();
}

qint32 LongDataField::AbortLoading()
{
    return call<ff::AbortLoading>();
}

qint32 LongDataField::InitSaving(const QString& TableName, const QString& RecordID, const QString& FieldName)
{
    return call<ff::InitSaving>(TableName, RecordID, FieldName);
}

qint32 LongDataField::Save(const Variant& Buffer, qint32 BytesToWrite)
{
    // Buffer is const here, so Values is deduced as const Variant and the argument is input only.
    return call<ff::Save>(Buffer, BytesToWrite);
}

bool LongDataField::IsSaving()
{
    return call<ff::IsSaving>();
}

qint32 LongDataField::SubmitSaving()
{
    return call<ff::SubmitSaving>();
}

qint32 LongDataField::AbortSaving()
{
    return call<ff::AbortSaving>();
}

qint32 LongDataField::Duplicate(const QString& TableName, const QString& FieldName, const QString& SrcRecordID,
                                const QString& DestRecordID)
{
    // One table and one field serve both rows, so the copy stays within a single column. The two
    // record IDs have the same type: swapped, they still compile, and the source row would be
    // overwritten.
    return call<ff::Duplicate>(TableName, FieldName, SrcRecordID, DestRecordID);
}

qint32 SerialNumber::Reset(const QString& FieldName, qint32 NextTailNumber, qint32 MiniTailNumber)
{
    return call<sn::Reset>(FieldName, NextTailNumber, MiniTailNumber);
}

qint32 SerialNumber::Peep(const QString& FieldName, QString& SerialNoHead, qint32& SerialNotail)
{
    // Head and tail come from this one call, so together they describe the same number.
    return call<sn::Peep>(FieldName, SerialNoHead, SerialNotail);
}

qint32 SerialNumber::Increase(const QString& FieldName)
{
    return call<sn::Increase>(FieldName);
}

} // namespace qv::proxy
