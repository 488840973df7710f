// The numbered texts of the message template dialog and the send procedures, in the language in use.
#pragma once

#include <QString>

namespace qv::emailfax {

class EmailFaxTexts {
public:
    enum Id : int {
        Ok = 2002,
        Cancel = 2003,
        DialogCaption = 2050,
        TemplateLabel = 2052,
        SendEmailTitle = 2053, // the title of the send's boxes
        SendFaxTitle = 2054,
        TemplateUnreadable = 2060,
        TemplateNotInFolder = 2061,
        NoSuchColumn = 2062,
        NoEmailAddress = 2063,
        NoFaxNumber = 2064,
        SomeWithoutEmail = 2065,
        SomeWithoutFax = 2066,
        RowNumber = 2067,
        ExportFailed = 2080,
    };
    [[nodiscard]] static QString text(int id);
};

} // namespace qv::emailfax
