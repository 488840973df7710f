// Result of an operation of the SQL layer: a value, or an error text with the position in the SQL text
// where it was found. The layer never throws across its interface; callers test ok() and show
// error().message as it stands, since the texts are written for the person who sent the SQL.
#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace qv::sql {

// One failure: a message for people and the 0-based character position it refers to (-1 when none).
struct Error {
    QString message;
    int position = -1;

    // The message followed by " (position N)" with a 1-based position, when there is one.
    [[nodiscard]] QString text() const
    {
        return position < 0 ? message : QStringLiteral("%1 (position %2)").arg(message).arg(position + 1);
    }
    bool operator==(const Error&) const = default;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Error error) : m_error(std::move(error)) {}

    [[nodiscard]] bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    [[nodiscard]] const T& value() const& { return *m_value; }
    [[nodiscard]] T& value() & { return *m_value; }
    [[nodiscard]] T&& value() && { return std::move(*m_value); }
    [[nodiscard]] const Error& error() const { return m_error; }

private:
    std::optional<T> m_value;
    Error m_error;
};

// A result that carries no value.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : m_failed(true), m_error(std::move(error)) {}

    [[nodiscard]] bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    [[nodiscard]] const Error& error() const { return m_error; }

private:
    bool m_failed = false;
    Error m_error;
};

} // namespace qv::sql
