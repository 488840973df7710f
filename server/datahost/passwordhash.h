// Password hashes of the system's users: Argon2id in libsodium's self-describing text form (salt
// and cost inside the text), so that the cost can be raised later without touching stored hashes.
// Verification takes constant time with respect to the password.
#pragma once

#include "result.h"

#include <QString>

namespace qv::datahost {

class PasswordHash {
public:
    // The longest password accepted, in UTF-8 bytes.
    static constexpr int kMaxPasswordBytes = 256;

    // A new hash of the password (interactive cost). Fails when libsodium cannot start, the
    // password is longer than kMaxPasswordBytes or memory runs out.
    [[nodiscard]] static Result<QString> hash(const QString& password);
    // True when the password matches the stored hash; false for a wrong password and for a text
    // that is not a hash.
    [[nodiscard]] static bool verify(const QString& storedHash, const QString& password);
};

} // namespace qv::datahost
