// The eleven colour properties of the calendar views, in their stored order, with their defaults
// (OLE colour numbers, low byte red).
#pragma once

#include <QtGlobal>

namespace qv::calendar {

enum class ColorRole {
    Title,
    TitleText,
    RowSelection,
    MultiRowSelection,
    HyperLink,
    Chevron,
    Caption,
    AlternatingBackground,
    LockedBackground,
    Background,
    NormalText,
};
inline constexpr int kColorCount = 11;

struct ColorProperty {
    const char* name;
    quint32 defaultValue;
};

inline constexpr ColorProperty kColorProperties[kColorCount] = {
    {"Color_Title", 0x993300u},
    {"Color_Title_Text", 0xFFFFFFu},
    {"Color_Row_Selection", 0xC0FFFFu},
    {"Color_s_Multi_Row_Selection", 0xD0FFFFu},
    {"Color_Hyper_Link", 0xCC6633u},
    {"Color_Chevron", 0xBB5522u},
    {"Color_Caption", 0xBB5522u},
    {"Color_Alternating_Background", 0xEEEEEEu},
    {"Color_Locked_Background", 0xD0FFFFu},
    {"Color_Background", 0xFFFFFFu},
    {"Color_Normal_Text", 0u},
};

} // namespace qv::calendar
