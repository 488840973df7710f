// The numbered texts of the product screens, in the language in use.
#pragma once

#include <QString>

namespace qv::products {

class ProductsTexts {
public:
    enum Id : int {
        PicturesCaption = 1,
    };
    [[nodiscard]] static QString text(int id);
};

} // namespace qv::products
