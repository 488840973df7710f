// The plain types the column bar model publishes for its two controls: the kinds of an item and the
// record of one drawn element (a tab or a row). The model itself never fills a TypeLable; the controls
// keep arrays of them as their drawn state, which is what tests read.
#pragma once

#include <QString>

namespace qv::columnbar {

// Enum_ItemType: 0 stands for "no item" (no model, no group or an empty group).
enum class ItemType { None = 0, NormalItem = 1, ParentItem = 2, SubItem = 3 };

// Type_lable: one drawn tab or item, rectangle in twips within its control.
struct TypeLable {
    QString caption;
    QString name;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool visible = false;
    bool mouseMoving = false;

    // Bounds included on every side, as the controls hit-test.
    [[nodiscard]] bool contains(int x, int y) const
    {
        return left <= x && x <= left + width && top <= y && y <= top + height;
    }
    friend bool operator==(const TypeLable&, const TypeLable&) = default;
};

} // namespace qv::columnbar
