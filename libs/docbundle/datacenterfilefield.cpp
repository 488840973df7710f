// Plain forwarding to the FileField proxy; only the block's type changes on the way.
#include "datacenterfilefield.h"

#include "proxy/longdatafield.h"

#include "variant.h"

namespace qv::docbundle {

// Carries block transfers between the library's byte arrays and the session's proxy. It keeps no
// transfer state, so the order is the caller's to keep: InitLoading before Load, InitSaving before
// Save, then SubmitSaving. The field passed in must not be null, as every call goes through it
// untested.
DataCenterFileField::DataCenterFileField(std::shared_ptr<proxy::LongDataField> field) : m_field(std::move(field)) {}

DataCenterFileField::~DataCenterFileField() = default;

qint32 DataCenterFileField::InitLoading(const QString& TableName, const QString& RecordID, const QString& FieldName,
                                        qint32 BlockSize)
{
    return m_field->InitLoading(TableName, RecordID, FieldName, BlockSize);
}

qint32 DataCenterFileField::Load(QByteArray& Buffer)
{
    Variant block;
    const qint32 length = m_field->Load(block);
    // On a negative answer Buffer keeps its old content. The length is not matched against the
    // block here; receiveBlocks() does that and refuses, say, 4096 answered with 4000 bytes.
    if (length >= 0)
        Buffer = block.binary();
    return length;
}

qint32 DataCenterFileField::AbortLoading()
{
    return m_field->AbortLoading();
}

qint32 DataCenterFileField::InitSaving(const QString& TableName, const QString& RecordID, const QString& FieldName)
{
    return m_field->InitSaving(TableName, RecordID, FieldName);
}

qint32 DataCenterFileField::Save(const QByteArray& Buffer, qint32 BytesToWrite)
{
    // All of Buffer crosses, whatever the count says; sendBlocks() keeps both equal, as with 1808
    // for the last block of 10000 bytes.
    return m_field->Save(Variant::fromBinary(Buffer), BytesToWrite);
}

qint32 DataCenterFileField::SubmitSaving()
{
    return m_field->SubmitSaving();
}

qint32 DataCenterFileField::AbortSaving()
{
    return m_field->AbortSaving();
}

qint32 DataCenterFileField::Duplicate(const QString& TableName, const QString& FieldName, const QString& SourceID,
                                      const QString& TargetID)
{
    return m_field->Duplicate(TableName, FieldName, SourceID, TargetID);
}

} // namespace qv::docbundle
