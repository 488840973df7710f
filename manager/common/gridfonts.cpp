#include "gridfonts.h"

#include "admintexts.h"

#include "grid.h"

#include <QFont>

namespace qv::manager {

void setAdminGridFonts(grid::Grid& grid)
{
    const QString font = AdminTexts::fontName();
    const bool chinese = AdminTexts::isChinese();
    grid.setCaptionFont(QFont(font, chinese ? 11 : 10));
    grid.setFontName(font);
    grid.setFontSize(chinese ? 9 : 8);
    grid.setPopFormFontName(font);
    grid.setPopFormFontSize(chinese ? 9 : 8);
    grid.setUserCommandsFontName(font);
    grid.setUserCommandsFontSize(chinese ? 9 : 8);
}

} // namespace qv::manager
