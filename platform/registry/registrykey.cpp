// Tree navigation of the registry store. Lookups are linear: keys hold a handful of entries and
// the whole tree is loaded for each operation anyway.
#include "registrykey.h"

#include <algorithm>

namespace qv::registry {

namespace {
bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
bool nameBefore(const RegistryKey& a, const RegistryKey& b)
{
    const int byCase = a.name.compare(b.name, Qt::CaseInsensitive);
    return byCase != 0 ? byCase < 0 : a.name < b.name;
}
} // namespace

RegistryKey* RegistryKey::child(const QString& childName)
{
    for (RegistryKey& key : keys) {
        if (sameName(key.name, childName))
            return &key;
    }
    return nullptr;
}

const RegistryKey* RegistryKey::child(const QString& childName) const
{
    return const_cast<RegistryKey*>(this)->child(childName);
}

RegistryKey* RegistryKey::find(const QStringList& path)
{
    RegistryKey* key = this;
    for (const QString& part : path) {
        key = key->child(part);
        if (!key)
            return nullptr;
    }
    return key;
}

const RegistryKey* RegistryKey::find(const QStringList& path) const
{
    return const_cast<RegistryKey*>(this)->find(path);
}

RegistryKey& RegistryKey::addChild(const QString& childName)
{
    RegistryKey key;
    key.name = childName;
    const auto at = std::upper_bound(keys.begin(), keys.end(), key, nameBefore);
    return *keys.insert(at, std::move(key));
}

bool RegistryKey::removeChild(const QString& childName)
{
    const auto at = std::find_if(keys.begin(), keys.end(),
                                 [&](const RegistryKey& key) { return sameName(key.name, childName); });
    if (at == keys.end())
        return false;
    keys.erase(at);
    return true;
}

const RegistryValue* RegistryKey::value(const QString& valueName) const
{
    for (const RegistryValue& v : values) {
        if (sameName(v.name, valueName))
            return &v;
    }
    return nullptr;
}

void RegistryKey::setValue(const RegistryValue& newValue)
{
    for (RegistryValue& v : values) {
        if (sameName(v.name, newValue.name)) {
            // The stored name keeps its first spelling, as a rewrite only changes the data.
            v.type = newValue.type;
            v.data = newValue.data;
            return;
        }
    }
    values.append(newValue);
}

bool RegistryKey::removeValue(const QString& valueName)
{
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (sameName(values.at(i).name, valueName)) {
            values.removeAt(i);
            return true;
        }
    }
    return false;
}

void RegistryKey::sortKeys()
{
    std::stable_sort(keys.begin(), keys.end(), nameBefore);
    for (RegistryKey& key : keys)
        key.sortKeys();
}

} // namespace qv::registry
