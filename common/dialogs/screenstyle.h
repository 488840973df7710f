// The appearance scheme in force (the 45 colour and font values) and SetScreenStyle, which pushes
// the values of one kind (1 to 12) into a window or control. Every kind is one table of assignments
// (kind, child, property, value): values go in by Qt property name, so a control offers a look
// property by declaring it as a Q_PROPERTY under that name; a name the target does not declare, or
// a value it refuses, is skipped and the next assignment follows. Three names mean the same on every
// widget whether it declares them or not: BackColor (the background), Icon (the window icon) and the
// control's font object. The client's start-up loaders fill the values (the installation's default
// scheme, then the user's own); until then the defaults below apply. Only the UI thread styles, but
// the values are read under a lock so that any thread may read them.
#pragma once

#include <QFont>
#include <QIcon>
#include <QString>
#include <QtGlobal>

class QObject;

namespace qv::dialogs {

// Colours are OLE colour numbers (0x00BBGGRR, system colours 0x800000nn); sizes are points.
struct ScreenStyle {
    quint32 ColorFormBack = 0x80000005u;    // child windows: the window background colour
    quint32 ColorPopFormBack = 0x8000000Fu; // dialogs: the button-face colour
    QString FontPopNameFrom;                // empty: the dialog font of the language in use
    float FontPopSizeFrom = 9.0f;
    QString FontNameCaption;
    bool FontBoldCaption = false;
    float FontSizeCaption = 0;
    quint32 ColorCaption = 0;
    quint32 ColorAlternatingBackgroundGrid = 0;
    quint32 ColorBackgroundGrid = 0;
    quint32 ColorChevronGrid = 0;
    quint32 ColorHyperLinkGrid = 0;
    quint32 ColorLockedBackgroundGrid = 0;
    quint32 ColorNormalTextGrid = 0;
    quint32 ColorRowSelectionGrid = 0;
    quint32 ColorsMultiRowSelectionGrid = 0;
    quint32 ColorTitleGrid = 0;
    quint32 ColorTitleTextGrid = 0;
    QString FontNameGrid;
    float FontSizeGrid = 0;
    quint32 ColorBackgroundSheet = 0;
    quint32 ColorActiveSheet = 0;
    float ColorTitleTextSheet = 0; // a colour held as a single, as the option library hands it over
    QString FontNameSheet;
    float FontSizeSheet = 0;
    quint32 ColorBackgroundChart = 0;
    float ColorTitleTextChart = 0; // likewise
    QString FontNameChart;
    float FontSizeChart = 0;
    quint32 ColorTitleBackgroundColumnbar = 0;
    quint32 ColorTitleTextColumnbar = 0;
    quint32 ColorTitleBorderColumnbar = 0;
    quint32 ColorTitleActiveColumnbar = 0;
    quint32 ColorTitleFocusColumnbar = 0;
    QString FontNameTitleColumnbar;
    float FontSizeTitleColumnbar = 0;
    bool FontBoldTitleColumnbar = false;
    quint32 ColorListBackgroundColumnbar = 0;
    quint32 ColorListTextColumnbar = 0;
    quint32 ColorListBorderColumnbar = 0;
    quint32 ColorListActiveColumnbar = 0;
    quint32 ColorListFocusColumnbar = 0;
    QString FontNameListColumnbar;
    float FontSizeListColumnbar = 0;
    bool FontBoldListColumnbar = false;

    friend bool operator==(const ScreenStyle&, const ScreenStyle&) = default;
};

class MdlProcessScreenStyle {
public:
    enum Kind : int {
        MainWindow = 1,
        ChildWindow = 2,
        DialogForm = 3,
        ScreenGrid = 4,
        RecordSheet = 5,
        CaptionlessSheet = 6,
        Chart = 7,
        NoStyle = 8,
        DialogControl = 9,
        PopGrid = 10,
        Tree = 11,
        Label = 12,
    };

    // Pushes the current values of kind into target and its named children; other kinds and a null
    // target change nothing. Always answers 0.
    static int SetScreenStyle(QObject* target, int kind);

    [[nodiscard]] static ScreenStyle current();
    static void setCurrent(const ScreenStyle& style);
    // The main window's icon, given to dialogs (kind 3).
    static void setMainWindowIcon(const QIcon& icon);

    // A new caption font of the style (FontNameCaption, FontSizeCaption, FontBoldCaption).
    [[nodiscard]] static QFont captionFont(const ScreenStyle& style);
    // A colour held as a single, as a colour number (every whole value up to 0xFFFFFF is exact).
    [[nodiscard]] static quint32 colourOfSingle(float value);
};

} // namespace qv::dialogs
