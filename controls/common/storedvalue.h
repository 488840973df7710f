// One stored property of a hosted control as the control reads it back: the value stored under
// name in the type of fallback, or fallback when the value is missing or cannot be read as that type.
#pragma once

#include <QVariantMap>

namespace qv::controls {

[[nodiscard]] inline QVariant storedValue(const QVariantMap& stored, const char* name, const QVariant& fallback)
{
    QVariant v = stored.value(QString::fromLatin1(name));
    return v.isValid() && v.convert(fallback.metaType()) ? v : fallback;
}

} // namespace qv::controls
