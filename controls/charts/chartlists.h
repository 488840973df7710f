// The choice lists the host fills on the chart controls: entries appended without choosing one, and
// a choice by a position given as text, which raises the list's choice as a user's choice does.
#pragma once

#include "result.h"

#include <QString>

#include <initializer_list>

class QComboBox;
class QWidget;

namespace qv::charts {

// Appends text; the list's choice stays as it was (none for a list that was empty).
void addListEntry(QComboBox* list, const QString& text);
// Chooses the entry at the zero-based position text gives (a locale number, halves to even); a
// position outside the list does nothing. Fails with a type mismatch for a text that is no number.
Status selectListEntry(QComboBox* list, const QString& text);
// Widens the labels and lists of a header row so that each shows its whole text, a list its widest
// entry, in the font it has now; none gets narrower than it was first laid out. The row's layout
// places them after this, by their widths.
void fitHeaderWidths(std::initializer_list<QWidget*> widgets);

} // namespace qv::charts
