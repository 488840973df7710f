// How callers name a field of a data source: by its Name (a text, case not counted) or by its
// position (a number, from 1). Operations that take "a field name or position" take a FieldKey, so
// a text and a number never get mixed up: FieldKey(2) is the second field, FieldKey("2") the field
// named 2. A Variant holding a number is a position, one holding anything else is read as a name.
#pragma once

#include "variant.h"

#include <QString>

namespace qv::datasource {

class FieldKey {
public:
    FieldKey(const QString& name) : m_value(qv::Variant::fromString(name)) {}
    FieldKey(const char* name) : m_value(qv::Variant::fromString(QString::fromUtf8(name))) {}
    FieldKey(int position) : m_value(qv::Variant::fromLong(position)) {}
    FieldKey(const qv::Variant& value) : m_value(value) {}

    [[nodiscard]] const qv::Variant& value() const { return m_value; }

private:
    qv::Variant m_value;
};

} // namespace qv::datasource
