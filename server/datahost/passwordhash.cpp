// libsodium's crypto_pwhash_str family with the interactive limits: a login takes a fraction of a
// second and some 64 MiB, which bounds guessing without slowing the login dialog.
#include "passwordhash.h"

#include <sodium.h>

#include <QByteArray>

namespace qv::datahost {
namespace {

// Hashing and verifying both start libsodium through one shared check, then apply the same UTF-8
// encoding and byte limit, so a password that hash accepts is never too long for verify.
bool sodiumReady()
{
    // sodium_init() returns 1 when already started, so only a negative result is failure; the
    // static keeps the first outcome, failure included, until the process ends.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

Result<QString> PasswordHash::hash(const QString& password)
{
    if (!sodiumReady())
        return ErrorInfo::make(err::InvalidUse, QStringLiteral("The password library could not start."));
    const QByteArray bytes = password.toUtf8();
    // Bytes count, not characters: 128 letters "é" make 256 bytes and pass, 129 do not.
    if (bytes.size() > kMaxPasswordBytes)
        return ErrorInfo::make(err::ArgumentsOutOfRange, QStringLiteral("The password is too long."));
    char out[crypto_pwhash_STRBYTES] = {};
    // The salt is random, so equal passwords give different texts; compare through verify, not by
    // equality.
    if (crypto_pwhash_str_alg(out, bytes.constData(), quint64(bytes.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return ErrorInfo::make(err::InvalidUse, QStringLiteral("The password could not be hashed (out of memory)."));
    return QString::fromLatin1(out);
}

bool PasswordHash::verify(const QString& storedHash, const QString& password)
{
    if (!sodiumReady() || storedHash.isEmpty())
        return false;
    const QByteArray stored = storedHash.toLatin1();
    const QByteArray bytes = password.toUtf8();
    // crypto_pwhash_STRBYTES includes the closing NUL, so a text of that length cannot be a hash.
    if (stored.size() >= crypto_pwhash_STRBYTES || bytes.size() > kMaxPasswordBytes)
        return false;
    return crypto_pwhash_str_verify(stored.constData(), bytes.constData(), quint64(bytes.size())) == 0;
}

} // namespace qv::datahost
