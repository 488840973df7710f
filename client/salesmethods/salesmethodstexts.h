// The numbered texts of the sales method, stage and quota controllers and their screen, in the
// language in use.
#pragma once

#include <QString>

namespace qv::salesmethods {

class SalesMethodsTexts {
public:
    enum Id : int {
        Error = 100,
        Info = 103,
        Delete = 205,
        Company = 235,
        Members = 246,
        DeleteQuestion = 384,
        MethodReferenced = 2605,
        StageReferenced = 2606,
        DuplicateMethod = 2660,
        DuplicateStage = 2661,
    };
    [[nodiscard]] static QString text(int id);
};

} // namespace qv::salesmethods
