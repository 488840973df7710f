// Loading and checking of the scrambling settings.
#include "scramblingkey.h"
#include "configlog.h"
#include "regconvert.h"
#include "tglobalsettings.h"
#include "tsysreg.h"

#include <QMutex>

namespace qv::config {

namespace {

// Reads the machine's settings over the built-in defaults and accepts the set only if its
// exponents undo each other. load() fills the struct value by value and ends with isValid(), which
// tries the numbers below the modulus through modularPower(). installed() keeps the first answer
// of load() for the rest of the process.
const QString kKeySource = QStringLiteral("SimpleEnDe");

ErrorInfo settingsError(const QString& why)
{
    return ErrorInfo{err::ComponentBase, kKeySource,
                     QStringLiteral("The password scrambling settings cannot be used: ") + why};
}

} // namespace

QString ScramblingKey::keyPath()
{
    return TGlobalSettings::ProductKeyPath() + QStringLiteral("\\Scrambling");
}

Result<ScramblingKey> ScramblingKey::load(const registry::RegistryStore& store)
{
    ScramblingKey key;
    TSysReg reg(store);
    if (reg.OpenKey(TSysReg::HKEY_LOCAL_MACHINE, keyPath(), TSysReg::KEY_READ) < 0) {
        // No settings at all: the defaults. A store that cannot be read is an error, not defaults.
        if (reg.APIErrorCode() == registry::code::FileNotFound)
            return key;
        return settingsError(QStringLiteral("the store answered %1").arg(reg.APIErrorCode()));
    }
    const std::pair<QString, qint32*> fields[] = {
        {QStringLiteral("MODULUS"), &key.modulus},
        {QStringLiteral("ENCODEEXPONENT"), &key.encodeExponent},
        {QStringLiteral("DECODEEXPONENT"), &key.decodeExponent},
        {QStringLiteral("LOGCIPHERKEY"), &key.logCipherKey},
    };
    for (const auto& [name, field] : fields) {
        QVariant value;
        qint32 type = 0;
        if (reg.GetValue(name, value, type) < 0) {
            // Only a missing value keeps its default. A store that holds just MODULUS is therefore
            // checked together with the default exponents.
            if (reg.APIErrorCode() == registry::code::FileNotFound)
                continue;
            return settingsError(QStringLiteral("%1 cannot be read").arg(name));
        }
        // A number stored as text, such as "17", is accepted too.
        const std::optional<qint32> number = RegConvert::toInt32(value);
        if (!number)
            return settingsError(QStringLiteral("%1 is not a number").arg(name));
        *field = *number;
    }
    if (!key.isValid())
        return settingsError(QStringLiteral("the modulus and exponents do not undo each other"));
    return key;
}

Result<ScramblingKey> ScramblingKey::installed()
{
    static QMutex mutex;
    // A failure is kept like a success: it is logged once, and settings corrected later count only
    // after a restart.
    static std::optional<Result<ScramblingKey>> cached;
    QMutexLocker locker(&mutex);
    if (!cached) {
        cached = load(registry::RegistryStore::standard());
        if (!cached->ok())
            qCWarning(lcConfig) << cached->error().description;
    }
    return *cached;
}

bool ScramblingKey::isValid() const
{
    // Must precede the loop: the casts to unsigned and the remainder need a positive modulus, and
    // the upper limit bounds the work below.
    if (modulus < 2 || modulus > 65535 || encodeExponent < 1 || encodeExponent > 65535 || decodeExponent < 1
        || decodeExponent > 65535 || encodeExponent == decodeExponent)
        return false;
    // Tries each number instead of relying on a formula. The defaults pass because 17 * 26353 =
    // 448001 = 14 * 32000 + 1, with 32000 the lcm of 250 and 256.
    for (qint32 w = 0; w < modulus; ++w) {
        const quint32 there = modularPower(quint32(w), quint32(encodeExponent), quint32(modulus));
        if (modularPower(there, quint32(decodeExponent), quint32(modulus)) != quint32(w))
            return false;
    }
    return true;
}

quint32 ScramblingKey::modularPower(quint32 base, quint32 exponent, quint32 modulus)
{
    // The remainder makes the result 0 for modulus 1. A modulus of 0 would divide by zero, so
    // callers must exclude it.
    quint64 result = 1 % modulus;
    quint64 b = base % modulus;
    // Squares b once per exponent bit and multiplies it in where the bit is set. For 2^17 modulo
    // 64507, bit 0 gives 2, four squarings bring b to 1029, and bit 4 gives 2 * 1029 = 2058.
    while (exponent > 0) {
        if (exponent & 1u)
            result = result * b % modulus;
        b = b * b % modulus;
        exponent >>= 1;
    }
    return quint32(result);
}

} // namespace qv::config
