// The members of the FileField and SerialNo sub-objects: the call tables and the reading of the
// arguments come from the contract; each handler hands the call to the session's sub-object.
#include "longdatafieldobject.h"
#include "serialnumberobject.h"

#include "longdatafield.h"
#include "serialnumber.h"

namespace qv::datahost {

namespace ff = contract::filefield;
namespace sn = contract::serialno;

static_assert(ff::kBlockSize == LongDataField::kBlockSize, "the contract's default block is the mover's");
static_assert(ff::kMaxLoadBlockSize == LongDataField::kMaxLoadBlockSize, "the contract's largest load is the mover's");

rpc::Answer LongDataFieldObject::invoke(const QString& method, rpc::Arguments& args, rpc::CallContext& context)
{
    static const auto table = contract::callTable<LongDataFieldObject>(ff::Methods{});
    return table.dispatch(*this, method, args, context);
}

qint32 LongDataFieldObject::serve(ff::InitLoading, rpc::CallContext&, const QString& table, const QString& recordId,
                                  const QString& field, qint32 blockSize)
{
    return m_field.InitLoading(table, recordId, field, blockSize);
}

qint32 LongDataFieldObject::serve(ff::Load, rpc::CallContext&, Variant& buffer)
{
    return m_field.Load(buffer);
}

bool LongDataFieldObject::serve(ff::IsLoading, rpc::CallContext&)
{
    return m_field.IsLoading();
}

qint32 LongDataFieldObject::serve(ff::AbortLoading, rpc::CallContext&)
{
    return m_field.AbortLoading();
}

qint32 LongDataFieldObject::serve(ff::InitSaving, rpc::CallContext&, const QString& table, const QString& recordId,
                                  const QString& field)
{
    return m_field.InitSaving(table, recordId, field);
}

qint32 LongDataFieldObject::serve(ff::Save, rpc::CallContext&, const Variant& buffer, qint32 bytesToWrite)
{
    return m_field.Save(buffer, bytesToWrite);
}

bool LongDataFieldObject::serve(ff::IsSaving, rpc::CallContext&)
{
    return m_field.IsSaving();
}

qint32 LongDataFieldObject::serve(ff::SubmitSaving, rpc::CallContext&)
{
    return m_field.SubmitSaving();
}

qint32 LongDataFieldObject::serve(ff::AbortSaving, rpc::CallContext&)
{
    return m_field.AbortSaving();
}

qint32 LongDataFieldObject::serve(ff::Duplicate, rpc::CallContext&, const QString& table, const QString& field,
                                  const QString& srcRecordId, const QString& destRecordId)
{
    return m_field.Duplicate(table, field, srcRecordId, destRecordId);
}

rpc::Answer SerialNumberObject::invoke(const QString& method, rpc::Arguments& args, rpc::CallContext& context)
{
    static const auto table = contract::callTable<SerialNumberObject>(sn::Methods{});
    return table.dispatch(*this, method, args, context);
}

qint32 SerialNumberObject::serve(sn::Reset, rpc::CallContext&, const QString& field, qint32 nextTail, qint32 minimumTail)
{
    return m_numbers.Reset(field, nextTail, minimumTail);
}

qint32 SerialNumberObject::serve(sn::Peep, rpc::CallContext&, const QString& field, QString& head, qint32& tail)
{
    return m_numbers.Peep(field, head, tail);
}

qint32 SerialNumberObject::serve(sn::Increase, rpc::CallContext&, const QString& field)
{
    return m_numbers.Increase(field);
}

} // namespace qv::datahost
