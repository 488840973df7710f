// The FileField and SerialNo proxies: every member is one call on the session's sub-object, so the
// server keeps the only state (the block position, the number taken).
#include "longdatafield.h"
#include "serialnumber.h"

namespace qv::proxy {
namespace {

rpc::Argument number(qint32 value)
{
    return rpc::Argument(Variant::fromLong(value));
}

rpc::Argument text(const QString& value)
{
    return rpc::Argument(Variant::fromString(value));
}

} // namespace

qint32 LongDataField::InitLoading(const QString& TableName, const QString& RecordID, const QString& FieldName,
                                  qint32 BlockSize)
{
    rpc::Arguments args{text(TableName), text(RecordID), text(FieldName), number(BlockSize)};
    return m_member.result(QStringLiteral("InitLoading"), args);
}

qint32 LongDataField::Load(Variant& Buffer)
{
    rpc::Arguments args{rpc::Argument::ref()};
    const qint32 done = m_member.result(QStringLiteral("Load"), args);
    if (done >= 0)
        Buffer = args.at(0).variant();
    return done;
}

bool LongDataField::truth(const QString& member)
{
    rpc::Arguments none;
    auto answer = m_member.raw(member, none);
    if (!answer.ok()) {
        m_member.errInfo()->setTransportError(answer.error());
        return false;
    }
    m_member.errInfo()->clearTransportError();
    return answer.value().result.toBoolean().valueOr(false);
}

bool LongDataField::IsLoading()
{
    return truth(QStringLiteral("IsLoading"));
}

qint32 LongDataField::AbortLoading()
{
    rpc::Arguments none;
    return m_member.result(QStringLiteral("AbortLoading"), none);
}

qint32 LongDataField::InitSaving(const QString& TableName, const QString& RecordID, const QString& FieldName)
{
    rpc::Arguments args{text(TableName), text(RecordID), text(FieldName)};
    return m_member.result(QStringLiteral("InitSaving"), args);
}

qint32 LongDataField::Save(const Variant& Buffer, qint32 BytesToWrite)
{
    rpc::Arguments args{rpc::Argument(Buffer), number(BytesToWrite)};
    return m_member.result(QStringLiteral("Save"), args);
}

bool LongDataField::IsSaving()
{
    return truth(QStringLiteral("IsSaving"));
}

qint32 LongDataField::SubmitSaving()
{
    rpc::Arguments none;
    return m_member.result(QStringLiteral("SubmitSaving"), none);
}

qint32 LongDataField::AbortSaving()
{
    rpc::Arguments none;
    return m_member.result(QStringLiteral("AbortSaving"), none);
}

qint32 LongDataField::Duplicate(const QString& TableName, const QString& FieldName, const QString& SrcRecordID,
                                const QString& DestRecordID)
{
    rpc::Arguments args{text(TableName), text(FieldName), text(SrcRecordID), text(DestRecordID)};
    return m_member.result(QStringLiteral("Duplicate"), args);
}

qint32 SerialNumber::Reset(const QString& FieldName, qint32 NextTailNumber, qint32 MiniTailNumber)
{
    rpc::Arguments args{text(FieldName), number(NextTailNumber), number(MiniTailNumber)};
    return m_member.result(QStringLiteral("Reset"), args);
}

qint32 SerialNumber::Peep(const QString& FieldName, QString& SerialNoHead, qint32& SerialNotail)
{
    rpc::Arguments args{text(FieldName), rpc::Argument::ref(), rpc::Argument::ref()};
    const qint32 done = m_member.result(QStringLiteral("Peep"), args);
    if (done == 0) {
        SerialNoHead = args.at(1).variant().displayText();
        SerialNotail = args.at(2).variant().toLong().valueOr(0);
    }
    return done;
}

qint32 SerialNumber::Increase(const QString& FieldName)
{
    rpc::Arguments args{text(FieldName)};
    return m_member.result(QStringLiteral("Increase"), args);
}

} // namespace qv::proxy
