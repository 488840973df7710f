// The numbered texts of the notes and attachments controllers, in the language in use.
#pragma once

#include <QString>

namespace qv::attachments {

class AttachmentsTexts {
public:
    enum Id : int {
        Error = 100,
        Delete = 205,
        DeleteQuestion = 384,
        NewWord = 507,
        NewExcel = 508,
        NewPowerPoint = 509,
        BadFileName = 511,
    };
    [[nodiscard]] static QString text(int id);
};

} // namespace qv::attachments
