// The numbered texts of the product screens, in the language in use.
#pragma once

#include <QString>

namespace qv::products {

class ProductsTexts {
public:
    enum Id : int {
        PicturesCaption = 1,
        Error = 2,
        UnitWithoutType = 3,
        Information = 4,
        NoTypeYet = 5,
    };
    [[nodiscard]] static QString text(int id);
    // Shows text messageText under the title titleText.
    static void inform(int titleText, int messageText);
};

} // namespace qv::products
