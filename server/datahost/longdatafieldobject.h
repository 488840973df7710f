// LongDataFieldObject: a session's FileField offered to its client as a sub-object. Load hands the
// block back in its by-reference first argument; IsLoading and IsSaving are read-only properties.
// Its members and their argument kinds are the contract's (subobjectcontract.h). It lives no longer
// than the connection whose session owns the mover.
#pragma once

#include "subobjectcontract.h"

#include "remoteobject.h"

namespace qv::datahost {

class LongDataField;

class LongDataFieldObject : public rpc::RemoteObject {
public:
    explicit LongDataFieldObject(LongDataField& field) : m_field(field) {}

    [[nodiscard]] rpc::Answer invoke(const QString& method, rpc::Arguments& args, rpc::CallContext& context) override;

private:
    template <class O, class M, std::size_t... I>
    friend rpc::Answer contract::detail::serve(O&, rpc::Arguments&, rpc::CallContext&, std::index_sequence<I...>);

    qint32 serve(contract::filefield::InitLoading, rpc::CallContext&, const QString& table, const QString& recordId,
                 const QString& field, qint32 blockSize);
    qint32 serve(contract::filefield::Load, rpc::CallContext&, Variant& buffer);
    bool serve(contract::filefield::IsLoading, rpc::CallContext&);
    qint32 serve(contract::filefield::AbortLoading, rpc::CallContext&);
    qint32 serve(contract::filefield::InitSaving, rpc::CallContext&, const QString& table, const QString& recordId,
                 const QString& field);
    qint32 serve(contract::filefield::Save, rpc::CallContext&, const Variant& buffer, qint32 bytesToWrite);
    bool serve(contract::filefield::IsSaving, rpc::CallContext&);
    qint32 serve(contract::filefield::SubmitSaving, rpc::CallContext&);
    qint32 serve(contract::filefield::AbortSaving, rpc::CallContext&);
    qint32 serve(contract::filefield::Duplicate, rpc::CallContext&, const QString& table, const QString& field,
                 const QString& srcRecordId, const QString& destRecordId);

    LongDataField& m_field;
};

} // namespace qv::datahost
