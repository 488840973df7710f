// One key of the registry tree with its values and subkeys, as a plain value.
// Names compare without regard to case but keep the case they were created with; subkeys stay in
// name order and values in the order they were first written, which is the order enumerations give.
#pragma once

#include "registryvalue.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace qv::registry {

struct RegistryKey {
    QString name;
    QList<RegistryValue> values;
    std::vector<RegistryKey> keys;

    // The direct subkey of that name, or nullptr.
    [[nodiscard]] RegistryKey* child(const QString& childName);
    [[nodiscard]] const RegistryKey* child(const QString& childName) const;
    // The key at path below this one (an empty path is this key), or nullptr.
    [[nodiscard]] RegistryKey* find(const QStringList& path);
    [[nodiscard]] const RegistryKey* find(const QStringList& path) const;
    // Adds a subkey in name order; the caller has checked that none of that name exists.
    RegistryKey& addChild(const QString& childName);
    // Removes the direct subkey of that name; false when there is none.
    [[nodiscard]] bool removeChild(const QString& childName);

    // The value of that name, or nullptr.
    [[nodiscard]] const RegistryValue* value(const QString& valueName) const;
    // Replaces the value of the same name where it stands, or appends it.
    void setValue(const RegistryValue& newValue);
    // Removes the value of that name; false when there is none.
    [[nodiscard]] bool removeValue(const QString& valueName);

    // Puts subkeys in name order (after loading a file written by hand).
    void sortKeys();

    friend bool operator==(const RegistryKey&, const RegistryKey&) = default;
};

} // namespace qv::registry
