// The text form of the registry store: UTF-8 JSON that people can read and, with care, edit.
// Texts of types 1, 2 and 7 appear as "text" (without their closing zero characters), 32-bit numbers
// of types 4 and 5 as "number", and every other value as "hex" bytes, so that any stored bytes
// survive a round trip exactly. A file that does not parse is reported, never guessed at.
#pragma once

#include "registrykey.h"

#include <QByteArray>
#include <QString>

namespace qv::registry {

class RegistryFormat {
public:
    // The file text for key (a whole root when path is empty, else an exported subtree).
    [[nodiscard]] static QByteArray write(const RegistryKey& key, const QString& rootName,
                                          const QString& path = {});
    // Parses a file written by write(). On failure answers false with the reason in why and
    // leaves key unchanged.
    [[nodiscard]] static bool read(const QByteArray& text, RegistryKey& key, QString* why = nullptr);
    // True when name can be one level of a key path.
    [[nodiscard]] static bool isValidKeyName(const QString& name);
};

} // namespace qv::registry
