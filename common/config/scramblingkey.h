// The numbers behind password scrambling and the log-line cipher, kept as machine settings so
// that an installation can change them; their defaults are the values every installation starts
// with. Scrambled passwords and enciphered logs can only be read back with the same numbers, so
// every program of one system must use one set.
//
// Settings: values "MODULUS", "ENCODEEXPONENT", "DECODEEXPONENT" and "LOGCIPHERKEY" (32-bit
// numbers) under HKEY_LOCAL_MACHINE\<product key>\Scrambling; a missing value keeps its default.
// The scrambling is a stored format, not a security boundary.
#pragma once

#include "registrystore.h"
#include "value/result.h"

#include <QString>
#include <QtGlobal>

namespace qv::config {

struct ScramblingKey {
    // The modulus (below 65536) and the pair of exponents that undo each other under it.
    qint32 modulus = 64507; // 251 * 257
    qint32 encodeExponent = 17;
    qint32 decodeExponent = 26353; // 17 * 26353 = 1 modulo lcm(250, 256)
    // Seed of the log-line cipher's key stream.
    qint32 logCipherKey = 0x51A7C0DE;

    [[nodiscard]] static ScramblingKey defaults() { return {}; }
    // The key path below HKEY_LOCAL_MACHINE that holds the settings.
    [[nodiscard]] static QString keyPath();

    // Reads the settings from store. Fails when the store cannot be read or a stored value is not
    // a number, and when the numbers are not a valid set (isValid).
    [[nodiscard]] static Result<ScramblingKey> load(const registry::RegistryStore& store);
    // The settings of this installation, read once per process from the standard store.
    [[nodiscard]] static Result<ScramblingKey> installed();

    // True when the modulus lies in 2..65535, both exponents in 1..65535 and different, and
    // unscrambling undoes scrambling for every number below the modulus.
    [[nodiscard]] bool isValid() const;

    // base^exponent mod modulus for a modulus below 2^16: the scrambling's one operation.
    [[nodiscard]] static quint32 modularPower(quint32 base, quint32 exponent, quint32 modulus);

    friend bool operator==(const ScramblingKey&, const ScramblingKey&) = default;
};

} // namespace qv::config
