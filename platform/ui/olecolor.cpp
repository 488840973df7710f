// Colour numbers. The system-colour table maps each standard index to the palette role that plays the
// same part in a Qt style: faces and borders to Button/Dark/Mid, document areas to Base/Text, captions
// and selections to Highlight, tool tips to ToolTipBase/ToolTipText. Inactive-window colours come from
// the Inactive group and "gray text" from the Disabled group. Index 25 has no colour of its own and is
// left out, as are indices above 30.
#include "olecolor.h"

#include <QGuiApplication>

#include <array>

namespace qv::ui {

namespace {

struct Entry {
    bool known;
    PaletteSlot slot;
};

constexpr Entry slot(QPalette::ColorGroup group, QPalette::ColorRole role)
{
    return {true, {group, role}};
}
constexpr Entry active(QPalette::ColorRole role)
{
    return slot(QPalette::Active, role);
}

constexpr std::array<Entry, 31> kSystemColors = {{
    active(QPalette::Button),                        // 0  scroll bars
    active(QPalette::Dark),                          // 1  desktop
    active(QPalette::Highlight),                     // 2  active title bar
    slot(QPalette::Inactive, QPalette::Highlight),   // 3  inactive title bar
    active(QPalette::Window),                        // 4  menu bar
    active(QPalette::Base),                          // 5  window background
    active(QPalette::Shadow),                        // 6  window frame
    active(QPalette::WindowText),                    // 7  menu text
    active(QPalette::Text),                          // 8  window text
    active(QPalette::HighlightedText),               // 9  title bar text
    active(QPalette::Dark),                          // 10 active border (white captions sit on it)
    slot(QPalette::Inactive, QPalette::Dark),        // 11 inactive border
    active(QPalette::Dark),                          // 12 application workspace
    active(QPalette::Highlight),                     // 13 highlight
    active(QPalette::HighlightedText),               // 14 highlight text
    active(QPalette::Button),                        // 15 button face
    active(QPalette::Dark),                          // 16 button shadow
    slot(QPalette::Disabled, QPalette::Text),        // 17 gray text
    active(QPalette::ButtonText),                    // 18 button text
    slot(QPalette::Inactive, QPalette::HighlightedText), // 19 inactive caption text
    active(QPalette::Light),                         // 20 button highlight
    active(QPalette::Shadow),                        // 21 3D dark shadow
    active(QPalette::Midlight),                      // 22 3D light
    active(QPalette::ToolTipText),                   // 23 info text
    active(QPalette::ToolTipBase),                   // 24 info background
    {false, {}},                                     // 25 (none)
    active(QPalette::Link),                          // 26 hot light
    active(QPalette::Highlight),                     // 27 gradient active caption
    slot(QPalette::Inactive, QPalette::Highlight),   // 28 gradient inactive caption
    active(QPalette::Highlight),                     // 29 menu highlight
    active(QPalette::Window),                        // 30 menu bar face
}};

} // namespace

std::optional<PaletteSlot> systemColorSlot(quint32 ole)
{
    if (!isSystemColor(ole))
        return std::nullopt;
    const quint32 index = ole & 0x00FFFFFFu;
    if (index >= kSystemColors.size() || !kSystemColors[index].known)
        return std::nullopt;
    return kSystemColors[index].slot;
}

bool isValidOleColor(quint32 ole)
{
    return (ole & 0xFF000000u) == 0 || systemColorSlot(ole).has_value();
}

QColor oleToColor(quint32 ole, const QPalette& palette)
{
    if ((ole & 0xFF000000u) == 0)
        return QColor(int(ole & 0xFF), int((ole >> 8) & 0xFF), int((ole >> 16) & 0xFF));
    if (const auto slot = systemColorSlot(ole))
        return palette.color(slot->group, slot->role);
    return {};
}

QColor oleToColor(quint32 ole)
{
    return oleToColor(ole, qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::palette()
                                                                                        : QPalette());
}

quint32 colorToOle(const QColor& color)
{
    if (!color.isValid())
        return 0;
    const QRgb rgb = color.rgb();
    return quint32(qRed(rgb)) | (quint32(qGreen(rgb)) << 8) | (quint32(qBlue(rgb)) << 16);
}

} // namespace qv::ui
