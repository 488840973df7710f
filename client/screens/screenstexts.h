// The numbered texts of the screen framework, in the language in use.
#pragma once

#include <QString>

namespace qv::screens {

class ScreensTexts {
public:
    enum Id : int {
        Error = 100,
        NoRecord = 306,
        NoAuthority = 371,
        CannotRequestAudit = 2341,
        NoRightsCheck = 2900,
        PopFormMissing = 2901,
        GridWithoutTitles = 2902,
        ControllerMissing = 2903,
        NoScreenHere = 2904,
        ModalBoxOpen = 2905,
        UntitledModalBoxOpen = 2906,
    };
    // Text id ("" for an id the table does not hold).
    [[nodiscard]] static QString text(int id);
};

} // namespace qv::screens
