// LongDataFieldObject: a session's FileField offered to its client as a sub-object. Load hands the
// block back in its by-reference first argument; IsLoading and IsSaving are read-only properties.
// It lives no longer than the connection whose session owns the mover.
#pragma once

#include "remoteobject.h"

namespace qv::datahost {

class LongDataField;

class LongDataFieldObject : public rpc::RemoteObject {
public:
    explicit LongDataFieldObject(LongDataField& field) : m_field(field) {}

    [[nodiscard]] rpc::Answer invoke(const QString& method, rpc::Arguments& args, rpc::CallContext& context) override;

private:
    rpc::Answer initLoading(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer load(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer isLoading(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer abortLoading(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer initSaving(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer save(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer isSaving(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer submitSaving(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer abortSaving(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer duplicate(rpc::Arguments& args, rpc::CallContext& context);

    LongDataField& m_field;
};

} // namespace qv::datahost
