/*
 * Stores a font's name and size only where they differ from the calendar defaults, and on loading
 * fills a missing entry with that same default, so an absent entry and a default value mean the
 * same.
 */
#include "cellfont.h"

#include "storedvalue.h"

#include "fontmap.h"

namespace qv::calendar {

void saveCellFont(QVariantMap& stored, const QString& name, float size)
{
    if (name != kCalendarFontName)
        stored.insert(QStringLiteral("FontName"), name);
    if (size != kCellFontSize)
        stored.insert(QStringLiteral("FontSize"), size);
}

void loadCellFont(const QVariantMap& stored, QString& name, float& size, QFont& font)
{
    name = controls::storedValue(stored, "FontName", kCalendarFontName).toString();
    size = controls::storedValue(stored, "FontSize", kCellFontSize).toFloat();
    // An empty name or a size of 0 or less is still handed back to the caller; font then keeps its
    // own.
    if (!name.isEmpty())
        font.setFamilies(qv::ui::mappedFamilies(name));
    if (size > 0)
        font.setPointSizeF(size);
}

} // namespace qv::calendar
