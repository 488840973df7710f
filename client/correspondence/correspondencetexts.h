// The numbered texts of the correspondence controllers and screens, in the language in use.
#pragma once

#include <QString>

namespace qv::correspondence {

class CorrespondenceTexts {
public:
    enum Id : int {
        Error = 100,
        Info = 103,
        Delete = 205,
        DeleteQuestion = 384,
        NewWord = 507,
        SelectTemplate = 324,
        BadFileName = 511,
        OnlyWordTemplates = 2616,
        Print = 1000,
        Preview = 1001,
        EditDocument = 1002,
        MergeNotAvailable = 1003,
        MergeHeader = 348,
        NoRequest = 349,
        NoRecipients = 350,
        AddRecipients = 351,
        AttachQuestion = 352,
        AttachExplain = 353,
        EmailField = 354,
        FaxField = 355,
        FieldsMissing = 356,
        MergeAnyway = 357,
        MessagesSent = 358,
        NoEmailFor = 359,
        NoFaxFor = 360,
        NotOpened = 361,
        AlreadyRecipient = 362,
    };
    [[nodiscard]] static QString text(int id);
    // The English text whatever the language in use (names written into files).
    [[nodiscard]] static QString englishText(int id);
};

} // namespace qv::correspondence
