// Result<T> carries either a value or the ErrorInfo of why there is none; Status is the same
// without a value. Library code answers these instead of throwing across library boundaries.
// Reading value() of a failed result is a programming error: it logs the location and answers a
// default-constructed T so that the program can go on (soft assert).
#pragma once

#include "errorinfo.h"

#include <utility>

namespace qv {

namespace detail {
// Logs a read of the value of a failed result (kept out of line so that the header stays light).
void reportValueOfFailedResult(const ErrorInfo& error);
} // namespace detail

template<class T>
class [[nodiscard]] Result {
public:
    Result(const T& value) : m_value(value) {}
    Result(T&& value) : m_value(std::move(value)) {}
    Result(ErrorInfo error) : m_error(std::move(error))
    {
        // A result built from "no error" would claim failure without a reason.
        if (m_error.number == 0)
            m_error = ErrorInfo::make(err::InvalidUse, QStringLiteral("Failure without an error number"));
    }

    [[nodiscard]] bool ok() const { return m_error.number == 0; }
    explicit operator bool() const { return ok(); }

    // The value; on a failed result a default T after a logged warning.
    [[nodiscard]] const T& value() const&
    {
        if (!ok())
            detail::reportValueOfFailedResult(m_error);
        return m_value;
    }
    [[nodiscard]] T&& value() &&
    {
        if (!ok())
            detail::reportValueOfFailedResult(m_error);
        return std::move(m_value);
    }
    // The value, or fallback when the result failed (no warning).
    [[nodiscard]] T valueOr(T fallback) const { return ok() ? m_value : std::move(fallback); }
    // The error; number 0 on success.
    [[nodiscard]] const ErrorInfo& error() const { return m_error; }

private:
    T m_value{};
    ErrorInfo m_error;
};

class [[nodiscard]] Status {
public:
    Status() = default;
    Status(ErrorInfo error) : m_error(std::move(error)) {}
    [[nodiscard]] static Status success() { return {}; }

    [[nodiscard]] bool ok() const { return m_error.number == 0; }
    explicit operator bool() const { return ok(); }
    [[nodiscard]] const ErrorInfo& error() const { return m_error; }

private:
    ErrorInfo m_error;
};

} // namespace qv
