// SimpleEnDe: the scrambled form of passwords as they are stored (login passwords in the user
// table, database passwords in connection entries): two upper-case hexadecimal digits per byte,
// texts padded to an even number of characters, the empty text staying empty. Only characters
// with codes 0 to 255 can be scrambled. Login checks compare scrambled forms exactly; only the
// data server unscrambles, and only database passwords.
//
// This is a stored format, not protection: anyone with the settings can undo it. The numbers it
// uses come from ScramblingKey (installed() unless a key is given).
#pragma once

#include "scramblingkey.h"
#include "value/result.h"

#include <QString>

namespace qv::config {

class SimpleEnDe {
public:
    // The scrambled form of plain, taken as it is (spaces included). Fails with "MultiByte
    // character should not be included in the raw password!" for a character above 255.
    [[nodiscard]] static Result<QString> EncodeString(const QString& plain);
    [[nodiscard]] static Result<QString> EncodeString(const QString& plain, const ScramblingKey& key);
    // The plain text of a scrambled form (digits in either case), cut before its first zero
    // character. Fails with "Incompleted encrypted code." for an odd number of digits and with a
    // type mismatch for a pair that is not hexadecimal.
    [[nodiscard]] static Result<QString> DecodeString(const QString& scrambled);
    [[nodiscard]] static Result<QString> DecodeString(const QString& scrambled, const ScramblingKey& key);
};

} // namespace qv::config
