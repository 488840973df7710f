// The length rule of the password boxes: once a box's text, without its leading and trailing
// blanks, reaches 14 characters, the box keeps only the first 14 characters of its whole text and
// the focus moves on to the next control. So a password has at most 14 characters.
#pragma once

class QLineEdit;
class QWidget;

namespace qv::dialogs {

inline constexpr int kMaxPasswordLength = 14;

// Makes box a password box ("*" for each character) under the length rule, the focus going to next.
void applyPasswordLimit(QLineEdit* box, QWidget* next);

} // namespace qv::dialogs
