// The colours the sheets and their field controls draw with, as the system's colour numbers: fixed
// colours 0x00BBGGRR and system colours 0x800000nn.
#pragma once

#include <QtGlobal>

namespace qv::sheets {

inline constexpr quint32 kWindowBackground = 0x80000005u;
inline constexpr quint32 kWindowText = 0x80000008u;
inline constexpr quint32 kActiveBorder = 0x8000000Au;
inline constexpr quint32 kButtonFace = 0x8000000Fu;
inline constexpr quint32 kBlack = 0x000000u;
inline constexpr quint32 kLightGrey = 0xE0E0E0u;
inline constexpr quint32 kDefaultFrameColor = 0xBB5522u;

// A new sheet's caption and focus colour, and its background.
inline constexpr quint32 kDefaultCaptionColor = 0x00BB5522u;
inline constexpr quint32 kDefaultBackground = 0x00EEEEEEu;

} // namespace qv::sheets
