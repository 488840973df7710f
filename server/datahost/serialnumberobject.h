// SerialNumberObject: a session's SerialNo offered to its client as a sub-object. Peep hands the head
// and the tail back in its by-reference second and third arguments. It lives no longer than the
// connection whose session owns the numbering.
#pragma once

#include "remoteobject.h"

namespace qv::datahost {

class SerialNumber;

class SerialNumberObject : public rpc::RemoteObject {
public:
    explicit SerialNumberObject(SerialNumber& numbers) : m_numbers(numbers) {}

    [[nodiscard]] rpc::Answer invoke(const QString& method, rpc::Arguments& args, rpc::CallContext& context) override;

private:
    rpc::Answer reset(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer peep(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer increase(rpc::Arguments& args, rpc::CallContext& context);

    SerialNumber& m_numbers;
};

} // namespace qv::datahost
