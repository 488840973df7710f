// The system manager's numbered texts in the language in use, and the language's fonts.
#pragma once

#include <QString>

namespace qv::manager {

class AdminTexts {
public:
    // Text id ("" for an id the table does not hold).
    [[nodiscard]] static QString text(int id);
    // Whether text 0 in capitals reads "CHINESE" (the Chinese table is in use).
    [[nodiscard]] static bool isChinese();
    // "宋体" in Chinese, else "MS Sans Serif".
    [[nodiscard]] static QString fontName();
};

} // namespace qv::manager
