// What the category and value controllers share: the question before a deletion (refused while an
// assignment of a record names the row), the information window of their rules, and whether a
// key is there at all.
#pragma once

#include "variant.h"

#include <QString>

namespace qv::categories::categoryrows {

// A key that is neither Empty, Null nor an empty text, as text.
[[nodiscard]] QString keyText(const Variant& key);

// Whether the row keyed key may be deleted: one without a key goes unasked; one that a row of
// TBLRECCAT names in column is refused with referencedText; else the user is asked text 384 under
// text 205 and answers. A read that fails refuses after the session's error is shown under
// failSource.
[[nodiscard]] bool mayDelete(const QString& column, const Variant& key, int referencedText, const QString& failSource);

// Asks text 384 under text 205 with Yes and No (information icon): true when the user answered Yes.
[[nodiscard]] bool confirmDeletion();

// A rule's message in the information window under text 100 (error number 0).
void showRule(const QString& message);

} // namespace qv::categories::categoryrows
