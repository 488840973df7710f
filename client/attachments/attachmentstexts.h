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
        // The document-node files and the transfer and merge windows.
        GenerateFile = 217,
        NoFileToModify = 254,
        NoFileToModifyEnd = 255,
        DeletingTempFile = 264,
        GeneratingFile = 265,
        Download = 267,
        Downloading = 268,
        Upload = 269,
        Uploading = 270,
        GenerateFirst = 311,
        EmptyFileName = 512,
        Cancel = 602,
        DeleteTemplateQuestion = 2614,
    };
    [[nodiscard]] static QString text(int id);
};

} // namespace qv::attachments
