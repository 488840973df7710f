/*
 * Turns the stored colour numbers and font values of one part of the bar into Qt objects, and
 * writes them to and reads them from a map of named values. save and load each build the key names
 * from the part's word, so a key changed in one must be changed in the other.
 */
#include "barlook.h"

#include "fontmap.h"
#include "olecolor.h"
#include "storedvalue.h"

namespace qv::columnbar {

using qv::controls::storedValue;

QFont BarLook::font() const
{
    return qv::ui::mapFont(fontName, fontSize, fontBold);
}

std::optional<std::pair<QColor, QColor>> BarLook::labelColours(int state) const
{
    // States 1 and 2 give one colour twice, for fill and text alike; only state 0 pairs two
    // different fields.
    switch (state) {
    case 0: return std::pair(qv::ui::oleToColor(border), qv::ui::oleToColor(text));
    case 1: return std::pair(qv::ui::oleToColor(active), qv::ui::oleToColor(active));
    case 2: return std::pair(qv::ui::oleToColor(focus), qv::ui::oleToColor(focus));
    default: return std::nullopt;
    }
}

void BarLook::save(QVariantMap& stored, const QString& part) const
{
    stored.insert(QStringLiteral("Color") + part + QStringLiteral("Border"), border);
    stored.insert(QStringLiteral("Color") + part + QStringLiteral("Background"), background);
    stored.insert(QStringLiteral("Color") + part + QStringLiteral("Text"), text);
    stored.insert(QStringLiteral("Color") + part + QStringLiteral("Active"), active);
    // This key lacks the part's word. When two parts are saved into one map, the later save
    // decides the focus colour both will load.
    stored.insert(QStringLiteral("ColorFocus"), focus);
    stored.insert(QStringLiteral("FontName") + part, fontName);
    stored.insert(QStringLiteral("FontSize") + part, fontSize);
    stored.insert(QStringLiteral("FontBold") + part, fontBold);
}

void BarLook::load(const QVariantMap& stored, const QString& part)
{
    // Fallbacks come from a fresh look, not from the values this object holds now, so a missing
    // key resets its field.
    const BarLook defaults;
    // For the part "List", name("Color", "Border") gives ColorListBorder. The temporary byte array
    // lives until the full expression ends, which covers the storedValue call.
    const auto name = [&part](const char* before, const char* after) {
        return (QLatin1String(before) + part + QLatin1String(after)).toLatin1();
    };
    border = storedValue(stored, name("Color", "Border").constData(), defaults.border).toUInt();
    background = storedValue(stored, name("Color", "Background").constData(), defaults.background).toUInt();
    text = storedValue(stored, name("Color", "Text").constData(), defaults.text).toUInt();
    active = storedValue(stored, name("Color", "Active").constData(), defaults.active).toUInt();
    focus = storedValue(stored, "ColorFocus", defaults.focus).toUInt();
    fontName = storedValue(stored, name("FontName", "").constData(), defaults.fontName).toString();
    fontSize = storedValue(stored, name("FontSize", "").constData(), defaults.fontSize).toDouble();
    fontBold = storedValue(stored, name("FontBold", "").constData(), defaults.fontBold).toBool();
}

} // namespace qv::columnbar
