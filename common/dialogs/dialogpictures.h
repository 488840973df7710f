// The pictures of the common windows, drawn at run time so that no image file has to travel with
// the programs: the splash picture (400 x 245 pixels), the program icon and the no-authority sign.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace qv::dialogs {

class DialogPictures {
public:
    [[nodiscard]] static QPixmap splash(const QString& title);
    [[nodiscard]] static QIcon programIcon();
    [[nodiscard]] static QPixmap noAuthority(int sizePixels);
};

} // namespace qv::dialogs
