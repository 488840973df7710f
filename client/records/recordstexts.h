// The numbered texts of the shared record-controller base, in the language in use.
#pragma once

#include <QString>

namespace qv::records {

class RecordsTexts {
public:
    enum Id : int {
        Error = 100,
        Delete = 205,
        DeleteQuestion = 384,
        NotDiscarded = 320,
        NothingChosen = 322,
        DestroyQuestion = 386,
        SalesTeamEmpty = 2608,
        NotAllowedToDelete = 5671,
    };
    [[nodiscard]] static QString text(int id);
};

} // namespace qv::records
