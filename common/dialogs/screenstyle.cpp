// One table drives every kind, so a kind is its rows and nothing else. Colours keep the system's
// colour numbers and become palette colours only for the background of a widget that does not
// declare BackColor itself; a text box takes that background in its Base role as well, since that
// is what it paints. A caption font is made anew for every assignment, so two windows never share
// one.
#include "screenstyle.h"

#include "dialogtexts.h"
#include "fontmap.h"
#include "olecolor.h"

#include <QMetaProperty>
#include <QMutex>
#include <QMutexLocker>
#include <QWidget>

#include <cmath>

namespace qv::dialogs {

namespace {

// The scheme and the dialogs' icon share one mutex. mainIcon, current, setCurrent and
// setMainWindowIcon take it before they touch a field and copy in or out, so no reference to the
// guarded values gets past the lock. Code added here must do the same.
struct StyleState {
    QMutex mutex;
    ScreenStyle style;
    QIcon icon;
};

StyleState& state()
{
    // Built on the first call, which C++ makes safe between threads. A caller that runs before
    // main, such as a static initialiser in another file, therefore also finds a finished object.
    static StyleState s;
    return s;
}

// Hands out a copy. The icon is null until setMainWindowIcon has run, and assign then leaves the
// window's icon as it is.
QIcon mainIcon()
{
    // The returned copy is made before the locker is destroyed, so it is still taken under the
    // lock.
    QMutexLocker lock(&state().mutex);
    return state().icon;
}

// The names that every widget understands, declared or not.
const char kBackColor[] = "BackColor";
// Like BackColor and the font object, this name is recognised by assign before any property
// lookup.
const char kIcon[] = "Icon";
// The space keeps this from matching a declared property, whose name is an identifier. It is a
// marker for assign, which turns it into setFont.
const char kFontObject[] = "font object";

using Value = QVariant (*)(const ScreenStyle&);

// One row of the table: for this kind, put value(style) into property of child. The value is a
// plain function pointer, so a row can be a named function or a lambda without captures, and it
// has to get what it needs from the scheme it is passed or from shared state, as icon does.
struct Assignment {
    int kind;
    const char* child; // nullptr: the target itself
    const char* property;
    Value value;
};

// The number travels as quint32, and assign reads it back as that type for a background. For a
// declared property of another type, QMetaProperty::write tries to convert it.
QVariant colour(quint32 value)
{
    return QVariant::fromValue(value);
}

// Keeps the value a float inside the QVariant; a property declared as double still gets it by
// conversion.
QVariant single(float value)
{
    return QVariant::fromValue(value);
}

QVariant text(const QString& value)
{
    return QVariant::fromValue(value);
}

QVariant flag(bool value)
{
    return QVariant::fromValue(value);
}

// The fallback serves the controls and labels on dialogs (kinds 9 and 12). Grids and trees are
// given FontPopNameFrom as it stands, even when it is empty.
QString dialogFontName(const ScreenStyle& s)
{
    return s.FontPopNameFrom.isEmpty() ? DialogTexts::fontName() : s.FontPopNameFrom;
}

// A size of 0 or less counts as not set: 0 gives 9 points, 10.5 stays 10.5. This keeps a scheme
// without a size from asking mapFont for a font of no height.
float dialogFontSize(const ScreenStyle& s)
{
    return s.FontPopSizeFrom > 0 ? s.FontPopSizeFrom : 9.0f;
}

// The bars' and status bar's font of the main window: text 132 of the language in use, 9 points.
QVariant barFontName(const ScreenStyle&)
{
    return text(DialogTexts::fontName());
}

// The same 9 points stand in barFont, so a change here must be made there too or the status bar
// will differ from the bars.
QVariant barFontSize(const ScreenStyle&)
{
    return single(9.0f);
}

// The status bar takes a whole font through setFont, while the bars take name and size as separate
// properties. Both start from the same font name.
QVariant barFont(const ScreenStyle&)
{
    return QVariant::fromValue(ui::mapFont(DialogTexts::fontName(), 9.0));
}

// Goes with the separate FontName and FontSize rows of kinds 9 and 12, which use the same two
// fallbacks. A control that declares those properties and a plain widget that only has setFont
// thus end up asking for the same font.
QVariant dialogFont(const ScreenStyle& s)
{
    return QVariant::fromValue(ui::mapFont(dialogFontName(s), dialogFontSize(s)));
}

// Gives captionFont the signature of a table value. It runs once for each row applied, so each
// receiver gets a QFont built for it.
QVariant caption(const ScreenStyle& s)
{
    return QVariant::fromValue(MdlProcessScreenStyle::captionFont(s));
}

// Ignores the scheme it is given, because the icon is stored beside the scheme and not in it. It
// takes the lock through mainIcon, so it must not be called while the lock is held.
QVariant icon(const ScreenStyle&)
{
    return QVariant::fromValue(mainIcon());
}

// Kinds 4 and 10 differ only in the user-command font.
#define GRID_ROWS(K)                                                                                               \
    {K, nullptr, "Color_Alternating_Background", [](const ScreenStyle& s) { return colour(s.ColorAlternatingBackgroundGrid); }}, \
    {K, nullptr, "Color_Background", [](const ScreenStyle& s) { return colour(s.ColorBackgroundGrid); }},          \
    {K, nullptr, "Color_Caption", [](const ScreenStyle& s) { return colour(s.ColorCaption); }},                    \
    {K, nullptr, "Color_Chevron", [](const ScreenStyle& s) { return colour(s.ColorChevronGrid); }},                \
    {K, nullptr, "Color_Hyper_Link", [](const ScreenStyle& s) { return colour(s.ColorHyperLinkGrid); }},           \
    {K, nullptr, "Color_Locked_Background", [](const ScreenStyle& s) { return colour(s.ColorLockedBackgroundGrid); }}, \
    {K, nullptr, "Color_Normal_Text", [](const ScreenStyle& s) { return colour(s.ColorNormalTextGrid); }},         \
    {K, nullptr, "Color_Row_Selection", [](const ScreenStyle& s) { return colour(s.ColorRowSelectionGrid); }},     \
    {K, nullptr, "Color_s_Multi_Row_Selection", [](const ScreenStyle& s) { return colour(s.ColorsMultiRowSelectionGrid); }}, \
    {K, nullptr, "Color_Title", [](const ScreenStyle& s) { return colour(s.ColorTitleGrid); }},                    \
    {K, nullptr, "Color_Title_Text", [](const ScreenStyle& s) { return colour(s.ColorTitleTextGrid); }},           \
    {K, nullptr, "FontName", [](const ScreenStyle& s) { return text(s.FontNameGrid); }},                           \
    {K, nullptr, "FontSize", [](const ScreenStyle& s) { return single(s.FontSizeGrid); }},                         \
    {K, nullptr, "PopFormFontName", [](const ScreenStyle& s) { return text(s.FontPopNameFrom); }},                 \
    {K, nullptr, "PopFormFontSize", [](const ScreenStyle& s) { return single(s.FontPopSizeFrom); }},               \
    {K, nullptr, "CaptionFont", caption}

// SetScreenStyle walks this from top to bottom, so rows of one kind are applied in the order
// written. For kind 12 that means the background, the font object, then FontName and FontSize,
// whose setters therefore have the last word. A kind without rows, such as 8, changes nothing.
// Rows are matched by their number alone; a new kind needs rows here and no other code in this
// function's path.
const Assignment kAssignments[] = {
    // 1: the main window, its column bar and its bars.
    {1, nullptr, kBackColor, [](const ScreenStyle& s) { return colour(s.ColorFormBack); }},
    {1, "ColumnBarTitle1", "ColorTitleBackground", [](const ScreenStyle& s) { return colour(s.ColorTitleBackgroundColumnbar); }},
    {1, "ColumnBarTitle1", "ColorTitleActive", [](const ScreenStyle& s) { return colour(s.ColorTitleActiveColumnbar); }},
    {1, "ColumnBarTitle1", "ColorTitleBorder", [](const ScreenStyle& s) { return colour(s.ColorTitleBorderColumnbar); }},
    {1, "ColumnBarTitle1", "ColorFocus", [](const ScreenStyle& s) { return colour(s.ColorTitleFocusColumnbar); }},
    {1, "ColumnBarTitle1", "ColorTitleText", [](const ScreenStyle& s) { return colour(s.ColorTitleTextColumnbar); }},
    {1, "ColumnBarTitle1", "FontBoldTitle", [](const ScreenStyle& s) { return flag(s.FontBoldTitleColumnbar); }},
    {1, "ColumnBarTitle1", "FontNameTitle", [](const ScreenStyle& s) { return text(s.FontNameTitleColumnbar); }},
    {1, "ColumnBarTitle1", "FontSizeTitle", [](const ScreenStyle& s) { return single(s.FontSizeTitleColumnbar); }},
    {1, "ColumnBarList1", "ColorListBorder", [](const ScreenStyle& s) { return colour(s.ColorListBorderColumnbar); }},
    {1, "ColumnBarList1", "ColorListActive", [](const ScreenStyle& s) { return colour(s.ColorListActiveColumnbar); }},
    {1, "ColumnBarList1", "ColorListBackground", [](const ScreenStyle& s) { return colour(s.ColorListBackgroundColumnbar); }},
    {1, "ColumnBarList1", "ColorFocus", [](const ScreenStyle& s) { return colour(s.ColorListFocusColumnbar); }},
    {1, "ColumnBarList1", "ColorListText", [](const ScreenStyle& s) { return colour(s.ColorListTextColumnbar); }},
    {1, "ColumnBarList1", "FontBoldList", [](const ScreenStyle& s) { return flag(s.FontBoldListColumnbar); }},
    {1, "ColumnBarList1", "FontNameList", [](const ScreenStyle& s) { return text(s.FontNameListColumnbar); }},
    {1, "ColumnBarList1", "FontSizeList", [](const ScreenStyle& s) { return single(s.FontSizeListColumnbar); }},
    {1, "BarQuery", "FontName", barFontName},
    {1, "BarQuery", "FontSize", barFontSize},
    {1, "BarQuery", "ListFontName", barFontName},
    {1, "BarQuery", "ListFontSize", barFontSize},
    {1, "BarHistory", "FontName", barFontName},
    {1, "BarHistory", "FontSize", barFontSize},
    {1, "BarHistory", "ListFontName", barFontName},
    {1, "BarHistory", "ListFontSize", barFontSize},
    {1, "Stb_Status", kFontObject, barFont},
    {1, "BarThreads", "FontName", barFontName},
    {1, "BarThreads", "FontSize", barFontSize},
    // 2: a child screen, or a pop-up window around a grid or sheet.
    {2, nullptr, kBackColor, [](const ScreenStyle& s) { return colour(s.ColorFormBack); }},
    // 3: a dialog or small pop-up window.
    {3, nullptr, kIcon, icon},
    {3, nullptr, kBackColor, [](const ScreenStyle& s) { return colour(s.ColorPopFormBack); }},
    // 4: a grid on a screen, or a calendar view.
    GRID_ROWS(4),
    {4, nullptr, "UserCommandsFontName", [](const ScreenStyle& s) { return text(s.FontNameGrid); }},
    {4, nullptr, "UserCommandsFontSize", [](const ScreenStyle& s) { return single(s.FontSizeGrid); }},
    // 5: a record sheet.
    {5, nullptr, "Color_Background", [](const ScreenStyle& s) { return colour(s.ColorBackgroundSheet); }},
    {5, nullptr, "Color_Caption", [](const ScreenStyle& s) { return colour(s.ColorCaption); }},
    {5, nullptr, "Color_Active", [](const ScreenStyle& s) { return colour(s.ColorActiveSheet); }},
    {5, nullptr, "Color_Title_Text", [](const ScreenStyle& s) { return colour(MdlProcessScreenStyle::colourOfSingle(s.ColorTitleTextSheet)); }},
    {5, nullptr, "FontName", [](const ScreenStyle& s) { return text(s.FontNameSheet); }},
    {5, nullptr, "FontSize", [](const ScreenStyle& s) { return single(s.FontSizeSheet); }},
    {5, nullptr, "CaptionFont", caption},
    // 6: a sheet without caption.
    {6, nullptr, "Color_Background", [](const ScreenStyle& s) { return colour(s.ColorBackgroundSheet); }},
    {6, nullptr, "Color_Title_Text", [](const ScreenStyle& s) { return colour(MdlProcessScreenStyle::colourOfSingle(s.ColorTitleTextSheet)); }},
    {6, nullptr, "FontName", [](const ScreenStyle& s) { return text(s.FontNameSheet); }},
    {6, nullptr, "FontSize", [](const ScreenStyle& s) { return single(s.FontSizeSheet); }},
    // 7: a chart.
    {7, nullptr, "Color_Background", [](const ScreenStyle& s) { return colour(s.ColorBackgroundChart); }},
    {7, nullptr, "Color_Caption", [](const ScreenStyle& s) { return colour(s.ColorCaption); }},
    {7, nullptr, "Color_Title_Text", [](const ScreenStyle& s) { return colour(MdlProcessScreenStyle::colourOfSingle(s.ColorTitleTextChart)); }},
    {7, nullptr, "FontName", [](const ScreenStyle& s) { return text(s.FontNameChart); }},
    {7, nullptr, "FontSize", [](const ScreenStyle& s) { return single(s.FontSizeChart); }},
    {7, nullptr, "CaptionFont", caption},
    // 8: nothing.
    // 9: a control on a dialog.
    {9, nullptr, kFontObject, dialogFont},
    {9, nullptr, "FontName", [](const ScreenStyle& s) { return text(dialogFontName(s)); }},
    {9, nullptr, "FontSize", [](const ScreenStyle& s) { return single(dialogFontSize(s)); }},
    // 10: a grid on a pop-up window.
    GRID_ROWS(10),
    {10, nullptr, "UserCommandsFontName", [](const ScreenStyle& s) { return text(s.FontPopNameFrom); }},
    {10, nullptr, "UserCommandsFontSize", [](const ScreenStyle& s) { return single(s.FontPopSizeFrom); }},
    // 11: a tree.
    {11, nullptr, "CaptionFont", caption},
    {11, nullptr, "Color_Background", [](const ScreenStyle& s) { return colour(s.ColorBackgroundGrid); }},
    {11, nullptr, "Color_Caption", [](const ScreenStyle& s) { return colour(s.ColorCaption); }},
    {11, nullptr, "Color_PopFormBackground", [](const ScreenStyle& s) { return colour(s.ColorPopFormBack); }},
    {11, nullptr, "FontName", [](const ScreenStyle& s) { return text(s.FontPopNameFrom); }},
    {11, nullptr, "FontSize", [](const ScreenStyle& s) { return single(s.FontPopSizeFrom); }},
    // 12: a label or message box text on a dialog.
    {12, nullptr, kBackColor, [](const ScreenStyle& s) { return colour(s.ColorPopFormBack); }},
    {12, nullptr, kFontObject, dialogFont},
    {12, nullptr, "FontName", [](const ScreenStyle& s) { return text(dialogFontName(s)); }},
    {12, nullptr, "FontSize", [](const ScreenStyle& s) { return single(dialogFontSize(s)); }},
};

#undef GRID_ROWS

// Paints the background through the palette, for widgets that have no BackColor of their own. The
// OLE number is resolved together with the widget's palette.
void setBackground(QWidget* widget, quint32 ole)
{
    const QColor color = ui::oleToColor(ole, widget->palette());
    // A number that yields no colour leaves the palette and the fill setting as they were.
    if (!color.isValid())
        return;
    // Working on a copy of the widget's own palette keeps its other roles, such as the text
    // colour. setColor without a group covers the active, inactive and disabled states, so a
    // disabled widget keeps the same background.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Base, color);
    widget->setPalette(palette);
    // Without this, Qt does not fill a child widget's background from the Window role, and the
    // parent would show through a plain label in spite of the new palette.
    widget->setAutoFillBackground(true);
}

// Writes a declared, writable property; anything else is left alone.
void writeDeclared(QObject* target, const char* property, const QVariant& value)
{
    const QMetaObject* meta = target->metaObject();
    // The search covers base classes too and gives -1 for an unknown name. QObject::setProperty
    // would instead create a dynamic property under that name, which no setter would ever see.
    const int index = meta->indexOfProperty(property);
    if (index < 0)
        return;
    const QMetaProperty p = meta->property(index);
    // write answers false when the value cannot be converted to the property's type. The answer is
    // dropped on purpose so that the remaining rows still run.
    if (p.isWritable())
        (void)p.write(target, value);
}

// Sorts out the three common names first, and each of those branches returns, so they do not reach
// the general write at the end. A target that is not a widget can still receive declared
// properties.
void assign(QObject* target, const char* property, const QVariant& value)
{
    auto* widget = qobject_cast<QWidget*>(target);
    // Compares the characters and not the pointers, so a row may also spell the name as its own
    // literal.
    if (qstrcmp(property, kBackColor) == 0) {
        // A declared BackColor wins over the palette. That holds for a read-only one too:
        // writeDeclared then does nothing, and the palette stays untouched.
        if (target->metaObject()->indexOfProperty(kBackColor) >= 0)
            writeDeclared(target, kBackColor, value);
        else if (widget)
            setBackground(widget, value.value<quint32>());
        return;
    }
    if (qstrcmp(property, kIcon) == 0) {
        const QIcon icon = value.value<QIcon>();
        // Setting a null icon would take away an icon the window already has, so it is skipped.
        if (widget && !icon.isNull())
            widget->setWindowIcon(icon);
        return;
    }
    if (qstrcmp(property, kFontObject) == 0) {
        // Qt passes the font on to child widgets for the attributes they have not set themselves.
        if (widget)
            widget->setFont(value.value<QFont>());
        return;
    }
    writeDeclared(target, property, value);
}

} // namespace

int MdlProcessScreenStyle::SetScreenStyle(QObject* target, int kind)
{
    if (!target)
        return 0;
    // One copy serves the whole pass, so a setCurrent from another thread cannot mix two schemes
    // in one window. The lock is free again before any property setter runs; the mutex is not
    // recursive, so a setter that calls current, or the icon row, would otherwise block for good.
    const ScreenStyle style = current();
    for (const Assignment& a : kAssignments) {
        if (a.kind != kind)
            continue;
        // The child is found by object name at any depth below the target. A window without
        // BarThreads, for example, skips the two rows for it and takes the rest.
        QObject* receiver = a.child ? target->findChild<QObject*>(QLatin1String(a.child)) : target;
        if (!receiver)
            continue;
        // The value is worked out only once a receiver is known, so rows for absent children build
        // no fonts.
        assign(receiver, a.property, a.value(style));
    }
    return 0;
}

ScreenStyle MdlProcessScreenStyle::current()
{
    QMutexLocker lock(&state().mutex);
    return state().style;
}

// Stores the scheme and repaints nothing. Windows styled earlier keep their look until
// SetScreenStyle is called on them again.
void MdlProcessScreenStyle::setCurrent(const ScreenStyle& style)
{
    QMutexLocker lock(&state().mutex);
    state().style = style;
}

// Reaches the dialogs that are styled as kind 3 after this call; those styled before keep the icon
// they have.
void MdlProcessScreenStyle::setMainWindowIcon(const QIcon& icon)
{
    QMutexLocker lock(&state().mutex);
    state().icon = icon;
}

QFont MdlProcessScreenStyle::captionFont(const ScreenStyle& style)
{
    return ui::mapFont(style.FontNameCaption, style.FontSizeCaption, style.FontBoldCaption);
}

quint32 MdlProcessScreenStyle::colourOfSingle(float value)
{
    return quint32(qint64(std::nearbyint(double(value))));
}

} // namespace qv::dialogs
