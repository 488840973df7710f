// Byte counting over UTF-16: a surrogate pair is read as one code point so that it is counted once
// and never separated; a lone surrogate (broken text) counts as an ordinary two-byte character.
#include "bytelength.h"

namespace qv::text {

namespace {
// Length in UTF-16 units of the character starting at index.
qsizetype unitsAt(QStringView text, qsizetype index)
{
    if (text.at(index).isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate())
        return 2;
    return 1;
}

int bytesAt(QStringView text, qsizetype index, qsizetype units)
{
    // Every character made of a pair lies above U+FFFF.
    return units == 2 ? 2 : characterBytes(text.at(index).unicode());
}
} // namespace

qsizetype byteLength(QStringView text)
{
    qsizetype total = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype units = unitsAt(text, i);
        total += bytesAt(text, i, units);
        i += units;
    }
    return total;
}

QString leftBytes(QStringView text, qsizetype maxBytes)
{
    if (maxBytes < 1)
        return {};
    qsizetype total = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype units = unitsAt(text, i);
        total += bytesAt(text, i, units);
        if (total > maxBytes)
            break;
        i += units;
    }
    return text.first(i).toString();
}

} // namespace qv::text
