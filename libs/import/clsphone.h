// clsPhone: the width cut of imported texts and the split of a phone number written as
// "+country (area) local*extension" into its parts. Stateless; every answer depends on the
// arguments only. Widths count a character above code 255 as two (the byte rule of the system's
// fixed-width text columns), and a cut never splits such a character.
#pragma once

#include "variant.h"

#include <QString>

namespace qv::import {

class ClsPhone {
public:
    // The longest leading part of Str whose width is at most LongNum; "" for LongNum 0 or less.
    [[nodiscard]] QString GetLenStr(const QString& Str, qint32 LongNum) const;

    // The parts of a phone number, each cut to StrLen; Null where the number has no such part.
    // Parts are separated by single spaces; only spaces are trimmed.
    [[nodiscard]] Variant GetCountryCode(const QString& PhoneCode, qint32 StrLen) const;
    [[nodiscard]] Variant GetAreaCode(const QString& PhoneCode, qint32 StrLen) const;
    [[nodiscard]] Variant GetLocalNumber(const QString& PhoneCode, qint32 StrLen) const;
    [[nodiscard]] Variant GetExtension(const QString& PhoneCode, qint32 StrLen) const;
};

} // namespace qv::import
