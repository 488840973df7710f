// The designer layout of a sheet kind as data: the designer area, the caption label's place, every
// field control (kind, index, column, place in twips, style, tab index, visibility, picture) and the
// tab indices of the frame controls. One RecordSheet reads a layout and builds its field controls from
// it, so every sheet kind is a table rather than a class.
#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

namespace qv::sheets {

enum class SheetControlKind { Text, Check, Button, Title };

// The picture a field button shows.
enum class FieldButtonPicture { None, Ellipsis, Arrow };

struct SheetFieldControl {
    SheetControlKind Kind = SheetControlKind::Text;
    int Index = 0;            // index within its group (Txt_Value, Chk_Value, Cmd_Value, Lbl_Title)
    QString Tag;              // the column it is bound to
    QRect Rect;               // left, top, width, height in twips from the designer area's corner
    qint32 Style = 0;         // text: 0 one line, 1 several lines, 2 with a scroll bar
    int TabIndex = -1;        // text and check boxes; -1 for controls outside the tab order
    bool Visible = true;
    FieldButtonPicture Picture = FieldButtonPicture::None;
    QString Caption;          // a title's default caption
};

struct SheetLayout {
    QString Name;             // the kind's name, also its design caption
    QSize DesignArea;         // twips
    QRect CaptionLabel;       // twips
    // Tab indices of the frame controls.
    int TabPicTableStart = 0;
    int TabPicTableUp = 2;
    int TabNewRecord = 3;
    int TabCopyRecord = 4;
    int TabDeleteRecord = 5;
    int TabUndo = 6;
    int TabPicTableDown = 22;
    int TabUserCommand = 45;
    bool UserCommandTabStop = false;
    QList<SheetFieldControl> Controls; // in the order the layout enumerates them

    // The account sheet.
    [[nodiscard]] static SheetLayout account();
};

} // namespace qv::sheets
