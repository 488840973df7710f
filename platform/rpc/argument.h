// One argument of a remote call: a Variant or a Recordset, passed by value or by reference. A
// by-reference argument travels to the server and back, so the server can fill it (a recordset an
// OpenRecordset call returns, a counter it sets). An argument that goes in Empty may come back as a
// recordset, which is why one argument can hold either kind.
#pragma once

#include "recordset.h"
#include "variant.h"

#include <QDataStream>
#include <QList>

#include <variant>

namespace qv::rpc {

class Argument {
public:
    // Empty, by value.
    Argument() = default;
    Argument(const Variant& value, bool byRef = false) : m_value(value), m_byRef(byRef) {}
    Argument(Variant&& value, bool byRef = false) : m_value(std::move(value)), m_byRef(byRef) {}
    Argument(const Recordset& value, bool byRef = false) : m_value(value), m_byRef(byRef) {}

    // Shorthands for by-reference arguments.
    [[nodiscard]] static Argument ref(const Variant& value = {}) { return Argument(value, true); }
    [[nodiscard]] static Argument ref(const Recordset& value) { return Argument(value, true); }

    [[nodiscard]] bool byRef() const { return m_byRef; }
    void setByRef(bool byRef) { m_byRef = byRef; }

    [[nodiscard]] bool isRecordset() const { return m_value.index() == 1; }
    // The Variant held; Empty when the argument holds a recordset. Inline: a call's decode and its
    // contract ask it of every argument, several times.
    [[nodiscard]] const Variant& variant() const
    {
        if (const auto* value = std::get_if<Variant>(&m_value)) [[likely]]
            return *value;
        return emptyVariant();
    }
    // The recordset held; a closed recordset when the argument holds a Variant.
    [[nodiscard]] const Recordset& recordset() const;

    // Replace the value, keeping the by-reference flag.
    void setValue(const Variant& value) { m_value = value; }
    void setValue(const Recordset& value) { m_value = value; }

    friend bool operator==(const Argument&, const Argument&) = default;

private:
    [[nodiscard]] static const Variant& emptyVariant();

    std::variant<Variant, Recordset> m_value;
    bool m_byRef = false;
};

using Arguments = QList<Argument>;

// Wire form: a flags byte (bit 0 by reference, bit 1 recordset) and the value. Reading unknown
// flags or a damaged value marks the stream corrupt.
QDataStream& operator<<(QDataStream& out, const Argument& argument);
QDataStream& operator>>(QDataStream& in, Argument& argument);
// The same, refusing a recordset (stream corrupt) unless allowed. A recordset's bytes are taken
// only when the stream still holds as many as it announces.
QDataStream& readArgument(QDataStream& in, Argument& argument, bool allowRecordset);

} // namespace qv::rpc
