/*
 * Keeps values, fonts and object pointers in three separate hashes, with one shared key list that
 * records the order the hashes do not keep. Every write that stores something goes through
 * remember first.
 */
#include "chartpropertybag.h"

namespace qv::charts {

void ChartPropertyBag::remember(const QString& key)
{
    // A key written again keeps its first place in the order.
    if (!m_keys.contains(key))
        m_keys.append(key);
}

void ChartPropertyBag::WriteProperty(const QString& key, const Variant& value, const Variant& def)
{
    // The types must match too, so a value that compares equal to a default of another type is
    // still stored.
    if (value.type() == def.type() && compare(value, def) == CompareResult::Equal)
        return;
    remember(key);
    m_values.insert(key, value);
}

Variant ChartPropertyBag::ReadProperty(const QString& key, const Variant& def) const
{
    const auto it = m_values.constFind(key);
    return it == m_values.constEnd() ? def : *it;
}

void ChartPropertyBag::WriteFont(const QString& key, const QFont& font)
{
    remember(key);
    m_fonts.insert(key, font);
}

QFont ChartPropertyBag::ReadFont(const QString& key, const QFont& def) const
{
    return m_fonts.value(key, def);
}

void ChartPropertyBag::WriteObject(const QString& key, qv::datasource::ClsRecordset* object)
{
    if (!object)
        return;
    remember(key);
    // Only the pointer is kept; the bag never deletes the object.
    m_objects.insert(key, object);
}

qv::datasource::ClsRecordset* ChartPropertyBag::ReadObject(const QString& key) const
{
    return m_objects.value(key, nullptr);
}

} // namespace qv::charts
