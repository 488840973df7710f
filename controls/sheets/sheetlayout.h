// The designer layout of a sheet kind as data: the designer area, the caption label's place, every
// field control (kind, index, column, place in twips, style, tab index, visibility, picture) and the
// tab indices of the frame controls. One RecordSheet reads a layout and builds its field controls from
// it, so every sheet kind is a table rather than a class.
#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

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
    bool AccessKey = false;   // a title: "&" marks an access key to its field instead of showing
};

// Where a kind behaves otherwise than the account sheet.
struct SheetDepartures {
    bool CaptionPressMenu = true;         // a right press on the caption label opens the pop-up menu
    bool UpdateAfterOnlyInDefault = false; // a written record redisplays only back in E_Default
    bool NewRecordEvent = false;          // the host may stop a New through NewRecord(User)
    bool KeepCommandsWhileDeleting = false; // statuses 6-8 leave the record commands as they are
};

struct SheetLayout {
    QString Name;             // the kind's name, also its design caption unless Caption is set
    QString Caption;          // the caption label's designer text
    QSize DesignArea;         // twips
    QRect CaptionLabel;       // twips
    // The caption label's designer font; an empty name keeps the sheet's own.
    QString CaptionFontName;
    double CaptionFontSize = 9.75;
    bool CaptionFontBold = false;
    // The titles' designer font.
    double TitleFontSize = 8.25;
    // The user-command prototype: caption, size in twips and font (empty: the layout's font).
    QString UserCommandCaption = QStringLiteral("UserCommand");
    QSize UserCommandSize{840, 315};
    QString UserCommandFontName;
    double UserCommandFontSize = 8.25;
    // The caption that is not stored with the host's layout.
    QString CaptionSaveDefault = QStringLiteral("Opportunity");
    SheetDepartures Departures;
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
    // A sheet kind by its name ("Account", "UserInfo", ...); an empty layout for an unknown name.
    [[nodiscard]] static SheetLayout forKind(const QString& kind);
    // The nineteen entity kinds, in catalogue order.
    [[nodiscard]] static QStringList kindNames();
    // Every column a layout binds, each once, in layout order.
    [[nodiscard]] QStringList boundTags() const;
};

} // namespace qv::sheets
