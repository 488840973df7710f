// ErrorInformationObject: a session's ErrorInformation offered to its client as a sub-object with
// the read-only members Number, Source and Description (in that order).
#pragma once

#include "errorinformation.h"

#include "remoteobject.h"

#include <memory>

namespace qv::datahost {

class ErrorInformationObject : public rpc::RemoteObject {
public:
    explicit ErrorInformationObject(std::shared_ptr<ErrorInformation> errors) : m_errors(std::move(errors)) {}

    [[nodiscard]] rpc::Answer invoke(const QString& method, rpc::Arguments& args, rpc::CallContext& context) override;

private:
    std::shared_ptr<ErrorInformation> m_errors;
};

} // namespace qv::datahost
