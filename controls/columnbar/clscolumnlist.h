// One item of the column bar: its name (the key within its group and the name the host maps to a
// screen), caption, visibility flags and parent item. Plain data read and written by anyone; the
// group pointer does not own the group.
#pragma once

#include <QString>

namespace qv::columnbar {

class ClsColumnTitle;

class ClsColumnList {
public:
    QString listName;
    QString displayName;
    bool visible = true;
    bool defaultVisible = true;
    // Empty for a top-level item, else the listName of the parent item in the same group.
    QString parentName;
    // The group that holds the item (not owned).
    ClsColumnTitle* clsParent = nullptr;
};

} // namespace qv::columnbar
