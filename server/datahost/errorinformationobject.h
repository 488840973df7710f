// ErrorInformationObject: a session's ErrorInformation offered to its client as a sub-object with
// the read-only members Number, Source and Description (in that order), the contract's
// (subobjectcontract.h).
#pragma once

#include "errorinformation.h"
#include "subobjectcontract.h"

#include "remoteobject.h"

#include <memory>

namespace qv::datahost {

class ErrorInformationObject : public rpc::RemoteObject {
public:
    explicit ErrorInformationObject(std::shared_ptr<ErrorInformation> errors) : m_errors(std::move(errors)) {}

    [[nodiscard]] rpc::Answer invoke(const QString& method, rpc::Arguments& args, rpc::CallContext& context) override;

private:
    template <class O, class M, std::size_t... I>
    friend rpc::Answer contract::detail::serve(O&, rpc::Arguments&, rpc::CallContext&, std::index_sequence<I...>);

    Result<qint32> serve(contract::errorinformation::Number, rpc::CallContext&);
    Result<QString> serve(contract::errorinformation::Source, rpc::CallContext&);
    Result<QString> serve(contract::errorinformation::Description, rpc::CallContext&);

    std::shared_ptr<ErrorInformation> m_errors;
};

} // namespace qv::datahost
