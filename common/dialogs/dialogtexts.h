// The numbered texts of the common dialogs, from their compiled-in table in the language in use,
// read on every call so that a change of language shows in the next window.
#pragma once

#include <QString>

namespace qv::dialogs {

class DialogTexts {
public:
    // Text id ("" for an id the table does not hold).
    [[nodiscard]] static QString text(int id);
    // The dialog font of the language in use (text 132 at size 9).
    [[nodiscard]] static QString fontName() { return text(132); }
};

} // namespace qv::dialogs
