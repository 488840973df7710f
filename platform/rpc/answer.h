// The answer to one remote call: the result, the by-reference arguments as the server left them,
// and the error the call raised (number 0 when it raised none). A service that answers -1 and keeps
// its error for a later ErrInfo read does not raise: only failures of the call itself go here.
#pragma once

#include "argument.h"
#include "errorinfo.h"
#include "variant.h"

#include <QList>

namespace qv::rpc {

struct OutArgument {
    int index = 0; // position in the call's argument list
    Argument value;

    friend bool operator==(const OutArgument&, const OutArgument&) = default;
};

struct Answer {
    Variant result;
    QList<OutArgument> outArguments; // filled by the transport from the by-reference arguments
    ErrorInfo error;

    [[nodiscard]] static Answer value(const Variant& result) { return Answer{result, {}, {}}; }
    [[nodiscard]] static Answer failure(const ErrorInfo& error) { return Answer{{}, {}, error}; }
    [[nodiscard]] bool failed() const { return error.isError(); }

    friend bool operator==(const Answer&, const Answer&) = default;
};

} // namespace qv::rpc
