// Scrambling lays the text's character codes into bytes (one pad byte for an odd length), runs the
// modular transform over them and writes each byte as two upper-case hexadecimal digits;
// unscrambling does the same backwards.
#include "simpleende.h"
#include "support.h"

#include <cctype>

namespace qv::config {

namespace {

const QString kEnDeSource = QStringLiteral("SimpleEnDe");

ErrorInfo endeFailure(const QString& description)
{
    return ErrorInfo{err::ComponentBase, kEnDeSource, description};
}

} // namespace

Result<QString> SimpleEnDe::EncodeString(const QString& plain)
{
    const Result<ScramblingKey> key = ScramblingKey::installed();
    if (!key.ok())
        return key.error();
    return EncodeString(plain, key.value());
}

Result<QString> SimpleEnDe::EncodeString(const QString& plain, const ScramblingKey& key)
{
    QByteArray bytes;
    bytes.reserve(plain.size() + 1);
    for (const QChar c : plain) {
        if (c.unicode() > 255)
            return endeFailure(QStringLiteral("MultiByte character should not be included in the raw password!"));
        bytes.append(char(c.unicode()));
    }
    if (bytes.size() % 2 != 0)
        bytes.append('\0');
    const std::optional<QByteArray> scrambled = Support::X2Y_On_N_E(bytes, key.modulus, key.encodeExponent);
    if (!scrambled)
        return endeFailure(QStringLiteral("The password scrambling settings cannot be used."));
    return QString::fromLatin1(scrambled->toHex().toUpper());
}

Result<QString> SimpleEnDe::DecodeString(const QString& scrambled)
{
    const Result<ScramblingKey> key = ScramblingKey::installed();
    if (!key.ok())
        return key.error();
    return DecodeString(scrambled, key.value());
}

Result<QString> SimpleEnDe::DecodeString(const QString& scrambled, const ScramblingKey& key)
{
    if (scrambled.size() % 2 != 0)
        return endeFailure(QStringLiteral("Incompleted encrypted code."));
    QByteArray bytes;
    bytes.reserve(scrambled.size() / 2);
    for (qsizetype i = 0; i < scrambled.size(); i += 2) {
        bool ok = false;
        const uint value = scrambled.mid(i, 2).toUInt(&ok, 16);
        // toUInt also takes signs and spaces; only two real digits make a byte.
        if (!ok || !std::isxdigit(uchar(scrambled.at(i).toLatin1())) || !std::isxdigit(uchar(scrambled.at(i + 1).toLatin1())))
            return ErrorInfo::make(err::TypeMismatch, {}, kEnDeSource);
        bytes.append(char(value));
    }
    const std::optional<QByteArray> plain = Support::X2Y_On_N_E(bytes, key.modulus, key.decodeExponent);
    if (!plain)
        return endeFailure(QStringLiteral("The password scrambling settings cannot be used."));
    const qsizetype zero = plain->indexOf('\0');
    return QString::fromLatin1(zero < 0 ? *plain : plain->left(zero));
}

} // namespace qv::config
