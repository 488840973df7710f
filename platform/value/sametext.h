// Whether two texts hold the same characters, told first by their storage: a text kept from an
// earlier call and one decoded since then often share it, and then no character is compared.
// The same address and size are the same characters, whoever owns them.
#pragma once

#include <QString>

namespace qv {

[[nodiscard]] inline bool sameText(const QString& kept, const QString& text)
{
    return kept.size() == text.size() && (kept.constData() == text.constData() || kept == text);
}

} // namespace qv
