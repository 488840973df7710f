// The numbered texts of the category controllers and the category set-up screen, in the language
// in use.
#pragma once

#include <QString>

namespace qv::categories {

class CategoriesTexts {
public:
    enum Id : int {
        Error = 100,
        Delete = 205,
        DeleteQuestion = 384,
        CategoryReferenced = 2625,
        ValueReferenced = 2626,
        DuplicateValue = 2627,
    };
    [[nodiscard]] static QString text(int id);
};

} // namespace qv::categories
