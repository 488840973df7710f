// SerialNumberObject: a session's SerialNo offered to its client as a sub-object. Peep hands the head
// and the tail back in its by-reference second and third arguments. Its members and their argument
// kinds are the contract's (subobjectcontract.h). It lives no longer than the connection whose
// session owns the numbering.
#pragma once

#include "subobjectcontract.h"

#include "remoteobject.h"

namespace qv::datahost {

class SerialNumber;

class SerialNumberObject : public rpc::RemoteObject {
public:
    explicit SerialNumberObject(SerialNumber& numbers) : m_numbers(numbers) {}

    [[nodiscard]] rpc::Answer invoke(const QString& method, rpc::Arguments& args, rpc::CallContext& context) override;

private:
    template <class O, class M, std::size_t... I>
    friend rpc::Answer contract::detail::serve(O&, rpc::Arguments&, rpc::CallContext&, std::index_sequence<I...>);

    qint32 serve(contract::serialno::Reset, rpc::CallContext&, const QString& field, qint32 nextTail, qint32 minimumTail);
    qint32 serve(contract::serialno::Peep, rpc::CallContext&, const QString& field, QString& head, qint32& tail);
    qint32 serve(contract::serialno::Increase, rpc::CallContext&, const QString& field);

    SerialNumber& m_numbers;
};

} // namespace qv::datahost
