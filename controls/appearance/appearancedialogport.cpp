// System colours are shown as the palette colour they stand for; what comes back is always a fixed
// colour. The font dialog starts from the installed face the scheme's font name maps to.
#include "appearancedialogport.h"

#include "fontmap.h"
#include "olecolor.h"

#include <QColorDialog>
#include <QFontDialog>

namespace qv::appearance {

std::optional<quint32> QtAppearanceDialogPort::chooseColor(QWidget* parent, std::optional<quint32> initial)
{
    const QColor start = initial ? qv::ui::oleToColor(*initial) : QColor(Qt::black);
    const QColor chosen = QColorDialog::getColor(start.isValid() ? start : QColor(Qt::black), parent);
    if (!chosen.isValid())
        return std::nullopt;
    return qv::ui::colorToOle(chosen);
}

std::optional<FontChoice> QtAppearanceDialogPort::chooseFont(QWidget* parent, const FontChoice& initial, int /*flags*/)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, qv::ui::mapFont(initial.name, initial.size > 0 ? initial.size : 8, initial.bold), parent);
    if (!ok)
        return std::nullopt;
    return FontChoice{chosen.family(), chosen.pointSizeF(), chosen.bold()};
}

} // namespace qv::appearance
