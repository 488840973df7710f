// Conversions between the values callers hand to the registry classes (QVariant) and the numbers,
// texts and truth values stored, with the coercions the stored settings have always relied on:
// numbers in text form are numbers, fractions round half to even, truth values are -1 and 0,
// and anything out of the 32-bit range or not a number at all is refused rather than cut.
#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace qv::config {

class RegConvert {
public:
    // The value as a 32-bit signed integer, or nothing when it is not a number in range.
    // An empty QVariant is 0.
    [[nodiscard]] static std::optional<qint32> toInt32(const QVariant& value);
    // The value as text: texts as they are, numbers in decimal; nothing for binary data.
    // An empty QVariant is the empty text.
    [[nodiscard]] static std::optional<QString> toText(const QVariant& value);
    // The value as a truth value: true for every number but 0, "True"/"False" in any case.
    [[nodiscard]] static std::optional<bool> toBool(const QVariant& value);
};

} // namespace qv::config
