// One named value of a registry key as the store keeps it: its type number and its raw bytes.
// The store never interprets the bytes; the reader and writer of a value agree on them by type.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace qv::registry {

struct RegistryValue {
    QString name;
    qint32 type = 0;
    QByteArray data;

    friend bool operator==(const RegistryValue&, const RegistryValue&) = default;
};

} // namespace qv::registry
