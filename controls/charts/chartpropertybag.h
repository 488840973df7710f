// The stored properties of a chart control: key by key, in the order written, each read with a
// default when the key is missing. A value equal to its default is not written, so a bag holds
// only what differs from a new control. Fonts and the bound data source are kept beside the values.
#pragma once

#include "variant.h"

#include <QFont>
#include <QHash>
#include <QString>
#include <QStringList>

namespace qv::datasource {
class ClsRecordset;
}

namespace qv::charts {

class ChartPropertyBag {
public:
    // Writes value under key unless it equals def (as stored values compare).
    void WriteProperty(const QString& key, const Variant& value, const Variant& def);
    [[nodiscard]] Variant ReadProperty(const QString& key, const Variant& def) const;

    // A font is always written; a missing one reads as def.
    void WriteFont(const QString& key, const QFont& font);
    [[nodiscard]] QFont ReadFont(const QString& key, const QFont& def) const;

    // The data source is written only when there is one; a missing key reads as none.
    void WriteObject(const QString& key, qv::datasource::ClsRecordset* object);
    [[nodiscard]] qv::datasource::ClsRecordset* ReadObject(const QString& key) const;

    [[nodiscard]] bool contains(const QString& key) const { return m_keys.contains(key); }
    // The keys in the order written.
    [[nodiscard]] QStringList keys() const { return m_keys; }
    // The stored value of key (Empty when missing), as written.
    [[nodiscard]] Variant stored(const QString& key) const { return m_values.value(key); }

private:
    void remember(const QString& key);

    QStringList m_keys;
    QHash<QString, Variant> m_values;
    QHash<QString, QFont> m_fonts;
    QHash<QString, qv::datasource::ClsRecordset*> m_objects;
};

} // namespace qv::charts
