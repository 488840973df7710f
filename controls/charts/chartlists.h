// The choice lists the host fills on the chart controls: entries appended without choosing one, and
// a choice by a position given as text, which raises the list's choice as a user's choice does.
#pragma once

#include "result.h"

#include <QString>

class QComboBox;

namespace qv::charts {

// Appends text; the list's choice stays as it was (none for a list that was empty).
void addListEntry(QComboBox* list, const QString& text);
// Chooses the entry at the zero-based position text gives (a locale number, halves to even); a
// position outside the list does nothing. Fails with a type mismatch for a text that is no number.
Status selectListEntry(QComboBox* list, const QString& text);

} // namespace qv::charts
