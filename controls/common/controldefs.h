// Records and enumerations shared by the content controls and their hosts. The values are the ones
// hosts and saved screens rely on; the member names are ours.
#pragma once

#include "variant.h"

#include <QString>
#include <QtGlobal>

namespace qv::controls {

// A rectangle handed to a host with an event: screen coordinates in twips, its four edges.
struct Rect {
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 Right = 0;
    qint32 Bottom = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
};

// What a host's handler hands back with a record event: whether it did the work itself and a value
// it wants the control to take.
struct User {
    bool Handled = false;
    qv::Variant Value;
    QString Text;
};

// The answer of GetControlStatus: no, yes, or undecided (the screen decides).
enum class ControlStatus : qint32 { U_No = 0, U_Yes = 1, U_Err = 2 };

// Which groups of a grid's caption band are shown.
enum class GridStyle : qint32 { CaptionOnly = 0, CaptionAndButtons = 1, FindRow = 2, NoBand = 99 };

// A record sheet's frame: the caption tab alone, or with the record buttons; any other value (hosts
// write -1) shows neither record nor user-command buttons.
enum class SheetStyle : qint32 { CaptionTab = 0, CaptionTabAndButtons = 1, NoButtons = -1 };

// The edit command a screen hands a control's focused text field.
enum class TextEditMode : qint32 { Copy = 0, Cut = 1, Paste = 2, Undo = 3, Redo = 4, Delete = 5 };

// Dragging rows out of a control, and accepting drops.
enum class DragOutMode : qint32 { None = 0, Rows = 1 };
enum class DragInMode : qint32 { None = 0, Accept = 1 };

// How an in-cell editor is opened: for the current cell, or with its text selected.
enum class EditMode : qint32 { Current = 0, SelectAll = 1 };

// Where a user command button goes: the caption bar, the command bar from the left or the right.
enum class UserCommandStyle : qint32 { CaptionBar = 0, CommandBarLeft = 1, CommandBarRight = 2 };

// Which built-in glyph a cell button shows.
enum class CommandDisplayMode : qint32 { Ellipsis = 0, DropDown = 1, Picture = 2 };

} // namespace qv::controls
