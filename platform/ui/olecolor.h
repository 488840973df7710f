// Colour numbers as the system stores them (screen styles, control properties, saved schemes):
// 0x00BBGGRR for a fixed colour and 0x800000nn for the system colour with index nn (button face,
// window background, window text, ...). Fixed colours convert exactly; system colours are looked up in
// a palette through one table, so they follow the desktop's theme as the originals followed Windows.
// Numbers kept as signed 32-bit values (-2147483633 for 0x8000000F) convert with static_cast<quint32>.
#pragma once

#include <QColor>
#include <QPalette>

#include <optional>

namespace qv::ui {

// The system colour numbers, by their usual names.
namespace syscolor {
inline constexpr quint32 ScrollBars = 0x80000000u;
inline constexpr quint32 Desktop = 0x80000001u;
inline constexpr quint32 ActiveTitleBar = 0x80000002u;
inline constexpr quint32 InactiveTitleBar = 0x80000003u;
inline constexpr quint32 MenuBar = 0x80000004u;
inline constexpr quint32 WindowBackground = 0x80000005u;
inline constexpr quint32 WindowFrame = 0x80000006u;
inline constexpr quint32 MenuText = 0x80000007u;
inline constexpr quint32 WindowText = 0x80000008u;
inline constexpr quint32 TitleBarText = 0x80000009u;
inline constexpr quint32 ActiveBorder = 0x8000000Au;
inline constexpr quint32 InactiveBorder = 0x8000000Bu;
inline constexpr quint32 ApplicationWorkspace = 0x8000000Cu;
inline constexpr quint32 Highlight = 0x8000000Du;
inline constexpr quint32 HighlightText = 0x8000000Eu;
inline constexpr quint32 ButtonFace = 0x8000000Fu;
inline constexpr quint32 ButtonShadow = 0x80000010u;
inline constexpr quint32 GrayText = 0x80000011u;
inline constexpr quint32 ButtonText = 0x80000012u;
inline constexpr quint32 InactiveCaptionText = 0x80000013u;
inline constexpr quint32 ButtonHighlight = 0x80000014u;
inline constexpr quint32 DarkShadow3D = 0x80000015u;
inline constexpr quint32 Light3D = 0x80000016u;
inline constexpr quint32 InfoText = 0x80000017u;
inline constexpr quint32 InfoBackground = 0x80000018u;
inline constexpr quint32 HotLight = 0x8000001Au;
inline constexpr quint32 GradientActiveCaption = 0x8000001Bu;
inline constexpr quint32 GradientInactiveCaption = 0x8000001Cu;
inline constexpr quint32 MenuHighlight = 0x8000001Du;
inline constexpr quint32 MenuBarFace = 0x8000001Eu;
} // namespace syscolor

// Where a system colour is found in a palette.
struct PaletteSlot {
    QPalette::ColorGroup group = QPalette::Active;
    QPalette::ColorRole role = QPalette::Window;

    friend bool operator==(const PaletteSlot&, const PaletteSlot&) = default;
};

// True for 0x800000nn numbers (whether or not nn is a known index).
[[nodiscard]] constexpr bool isSystemColor(quint32 ole) { return (ole & 0xFF000000u) == 0x80000000u; }
// The palette slot of a system colour number; std::nullopt for a fixed colour or an unknown index.
[[nodiscard]] std::optional<PaletteSlot> systemColorSlot(quint32 ole);
// True for a fixed colour (high byte 0) or a known system colour.
[[nodiscard]] bool isValidOleColor(quint32 ole);

// The colour of a number: a fixed colour as it stands, a system colour from palette. A number that is
// neither (another high byte, an unknown system index) answers an invalid QColor.
[[nodiscard]] QColor oleToColor(quint32 ole, const QPalette& palette);
// The same with the application's palette.
[[nodiscard]] QColor oleToColor(quint32 ole);

// The fixed colour number (0x00BBGGRR) of a colour; alpha is dropped and an invalid colour answers 0.
[[nodiscard]] quint32 colorToOle(const QColor& color);

} // namespace qv::ui
