// The saved properties of a hosted control: values under their keys, in the order the control
// writes them, read back with the control's default for a key that is absent. A value equal to its
// default is not written, so a bag holds only what differs from a newly placed control. Keys are
// matched without regard to letter case, as hosts' stored layouts spell them either way.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qv::controls {

class PropertyBag {
public:
    // Writes value under key unless it equals def; a later write of a key replaces its value in place.
    void WriteProperty(const QString& key, const QVariant& value, const QVariant& def = QVariant())
    {
        if (def.isValid() && value == def)
            return;
        set(key, value);
    }

    // The value under key, or def when the bag does not hold it.
    [[nodiscard]] QVariant ReadProperty(const QString& key, const QVariant& def = QVariant()) const
    {
        const qsizetype at = indexOf(key);
        return at < 0 ? def : m_entries.at(at).second;
    }

    // Stores a value as it stands (a host's layout file, tests).
    void set(const QString& key, const QVariant& value)
    {
        const qsizetype at = indexOf(key);
        if (at < 0)
            m_entries.append({key, value});
        else
            m_entries[at].second = value;
    }

    [[nodiscard]] bool contains(const QString& key) const { return indexOf(key) >= 0; }
    // The keys in the order written.
    [[nodiscard]] QStringList keys() const
    {
        QStringList out;
        for (const auto& entry : m_entries)
            out.append(entry.first);
        return out;
    }
    [[nodiscard]] bool isEmpty() const { return m_entries.isEmpty(); }

private:
    [[nodiscard]] qsizetype indexOf(const QString& key) const
    {
        for (qsizetype i = 0; i < m_entries.size(); ++i) {
            if (m_entries.at(i).first.compare(key, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    QList<QPair<QString, QVariant>> m_entries;
};

} // namespace qv::controls
