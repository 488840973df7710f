// Controls for the screen-style tests: each declares exactly the look properties of one kind of
// control and writes every assignment it receives into a shared log, in the order received.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace qv::dialogs::test {

// Base of the probes. Code that sets a look property by name reaches the property's WRITE function
// through Qt's meta-object; that function stores the value, turns it into text with shown() and
// hands it to note(), which appends one line to the log. The base declares no property of its own,
// so what a probe accepts is exactly what its class lists.
class StyleProbe : public QWidget {
    Q_OBJECT
public:
    // The log belongs to the caller, must not be null once a property is written, and has to
    // outlive the probe. The derived classes inherit this constructor, so each can be built with a
    // log alone or as the child of another widget.
    explicit StyleProbe(QStringList* log, QWidget* parent = nullptr) : QWidget(parent), m_log(log) {}

protected:
    // Writes "name=value", or "object.name=value" for a probe with an object name: FontSize=8 for
    // an unnamed grid, BarQuery.FontSize=9 for a named bar.
    void note(const char* name, const QString& value)
    {
        // The object name is read at each assignment, not at construction, so a probe has to be
        // named before it is styled, though not before it is built.
        const QString prefix = objectName().isEmpty() ? QString() : objectName() + QLatin1Char('.');
        m_log->append(prefix + QString::fromLatin1(name) + QLatin1Char('=') + value);
    }
    // The overload is picked by the property's declared type. Here colours become hex without
    // prefix or leading zeros: 0x112233 gives 112233 and 0xC0 gives c0.
    static QString shown(quint32 v) { return QString::number(v, 16); }
    // QString::number() keeps six significant digits and drops trailing zeros: 12 gives 12 and 9.5
    // gives 9.5. That is enough for font sizes, but 12345678 would come out as 1.23457e+07, so a
    // colour needs the quint32 overload.
    static QString shown(float v) { return QString::number(double(v)); }
    // Gives the same text as the float overload for sizes such as 8.5, so a log does not depend on
    // whether a probe declares its size as float or double.
    static QString shown(double v) { return QString::number(v); }
    // A string literal passed to shown() would land here and give "true", because C++ prefers
    // pointer to bool over building a QString. Text properties therefore have to be declared as
    // QString.
    static QString shown(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
    static QString shown(const QString& v) { return v; }
    // Shows only size and weight, for example font(10 bold) or font(12). The family is left out,
    // so a test that cares about it has to read the font back. A font sized in pixels would show
    // -1, since pointSizeF() has no point size to give.
    static QString shown(const QFont& v) { return QStringLiteral("font(%1%2)").arg(v.pointSizeF()).arg(v.bold() ? " bold" : ""); }

private:
    // Not owned. Several probes may point to the same list, which is how the order of assignments
    // across a window and its children is kept.
    QStringList* m_log;
};

// The reader, the writer that logs the assignment, and the member of one declared look property.
#define QV_PROBE_PROPERTY(Type, Name)                                                                    \
public:                                                                                                  \
    [[nodiscard]] Type Name() const { return m_##Name; }                                                 \
    void set##Name(const Type& v)                                                                        \
    {                                                                                                    \
        m_##Name = v;                                                                                    \
        note(#Name, shown(v));                                                                           \
    }                                                                                                    \
                                                                                                         \
private:                                                                                                 \
    Type m_##Name{};

// Declares all that the grid rows can set, 18 properties, so nothing is skipped under kinds 4 and
// 10. Each Q_PROPERTY needs a QV_PROBE_PROPERTY line of the same type and name below, because the
// code generated by moc calls the reader and writer named here. A macro line without its
// Q_PROPERTY still compiles, but the property is then not found by name.
class GridProbe : public StyleProbe {
    Q_OBJECT
    Q_PROPERTY(quint32 Color_Alternating_Background READ Color_Alternating_Background WRITE setColor_Alternating_Background)
    Q_PROPERTY(quint32 Color_Background READ Color_Background WRITE setColor_Background)
    Q_PROPERTY(quint32 Color_Caption READ Color_Caption WRITE setColor_Caption)
    Q_PROPERTY(quint32 Color_Chevron READ Color_Chevron WRITE setColor_Chevron)
    Q_PROPERTY(quint32 Color_Hyper_Link READ Color_Hyper_Link WRITE setColor_Hyper_Link)
    Q_PROPERTY(quint32 Color_Locked_Background READ Color_Locked_Background WRITE setColor_Locked_Background)
    Q_PROPERTY(quint32 Color_Normal_Text READ Color_Normal_Text WRITE setColor_Normal_Text)
    Q_PROPERTY(quint32 Color_Row_Selection READ Color_Row_Selection WRITE setColor_Row_Selection)
    Q_PROPERTY(quint32 Color_s_Multi_Row_Selection READ Color_s_Multi_Row_Selection WRITE setColor_s_Multi_Row_Selection)
    Q_PROPERTY(quint32 Color_Title READ Color_Title WRITE setColor_Title)
    Q_PROPERTY(quint32 Color_Title_Text READ Color_Title_Text WRITE setColor_Title_Text)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(float FontSize READ FontSize WRITE setFontSize)
    Q_PROPERTY(QString PopFormFontName READ PopFormFontName WRITE setPopFormFontName)
    Q_PROPERTY(float PopFormFontSize READ PopFormFontSize WRITE setPopFormFontSize)
    Q_PROPERTY(QFont CaptionFont READ CaptionFont WRITE setCaptionFont)
    Q_PROPERTY(QString UserCommandsFontName READ UserCommandsFontName WRITE setUserCommandsFontName)
    Q_PROPERTY(float UserCommandsFontSize READ UserCommandsFontSize WRITE setUserCommandsFontSize)
public:
    using StyleProbe::StyleProbe;
    // Each line expands to a reader, a writer and a zero-initialised member:
    // setColor_Title_Text(0x40a) stores the value in m_Color_Title_Text and logs
    // Color_Title_Text=40a. The writer logs even when the value is the one already held, so a
    // second push of the same value shows up. The expansion ends in a private section, so a public
    // member added after these lines needs its own access specifier.
    QV_PROBE_PROPERTY(quint32, Color_Alternating_Background)
    QV_PROBE_PROPERTY(quint32, Color_Background)
    QV_PROBE_PROPERTY(quint32, Color_Caption)
    QV_PROBE_PROPERTY(quint32, Color_Chevron)
    QV_PROBE_PROPERTY(quint32, Color_Hyper_Link)
    QV_PROBE_PROPERTY(quint32, Color_Locked_Background)
    QV_PROBE_PROPERTY(quint32, Color_Normal_Text)
    QV_PROBE_PROPERTY(quint32, Color_Row_Selection)
    QV_PROBE_PROPERTY(quint32, Color_s_Multi_Row_Selection)
    QV_PROBE_PROPERTY(quint32, Color_Title)
    QV_PROBE_PROPERTY(quint32, Color_Title_Text)
    QV_PROBE_PROPERTY(QString, FontName)
    QV_PROBE_PROPERTY(float, FontSize)
    QV_PROBE_PROPERTY(QString, PopFormFontName)
    QV_PROBE_PROPERTY(float, PopFormFontSize)
    QV_PROBE_PROPERTY(QFont, CaptionFont)
    QV_PROBE_PROPERTY(QString, UserCommandsFontName)
    QV_PROBE_PROPERTY(float, UserCommandsFontSize)
};

// The grid's properties without the pop-up form and user command fonts, 14 instead of 18. Under
// the same kind 4 it must log the grid's lines minus those four, which shows that a missing
// property is passed over without stopping the rows after it: the caption font still arrives.
class DayViewProbe : public StyleProbe {
    Q_OBJECT
    Q_PROPERTY(quint32 Color_Alternating_Background READ Color_Alternating_Background WRITE setColor_Alternating_Background)
    Q_PROPERTY(quint32 Color_Background READ Color_Background WRITE setColor_Background)
    Q_PROPERTY(quint32 Color_Caption READ Color_Caption WRITE setColor_Caption)
    Q_PROPERTY(quint32 Color_Chevron READ Color_Chevron WRITE setColor_Chevron)
    Q_PROPERTY(quint32 Color_Hyper_Link READ Color_Hyper_Link WRITE setColor_Hyper_Link)
    Q_PROPERTY(quint32 Color_Locked_Background READ Color_Locked_Background WRITE setColor_Locked_Background)
    Q_PROPERTY(quint32 Color_Normal_Text READ Color_Normal_Text WRITE setColor_Normal_Text)
    Q_PROPERTY(quint32 Color_Row_Selection READ Color_Row_Selection WRITE setColor_Row_Selection)
    Q_PROPERTY(quint32 Color_s_Multi_Row_Selection READ Color_s_Multi_Row_Selection WRITE setColor_s_Multi_Row_Selection)
    Q_PROPERTY(quint32 Color_Title READ Color_Title WRITE setColor_Title)
    Q_PROPERTY(quint32 Color_Title_Text READ Color_Title_Text WRITE setColor_Title_Text)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(float FontSize READ FontSize WRITE setFontSize)
    Q_PROPERTY(QFont CaptionFont READ CaptionFont WRITE setCaptionFont)
public:
    using StyleProbe::StyleProbe;
    // The order of these lines has no effect on the log, which follows the order of the calls.
    QV_PROBE_PROPERTY(quint32, Color_Alternating_Background)
    QV_PROBE_PROPERTY(quint32, Color_Background)
    QV_PROBE_PROPERTY(quint32, Color_Caption)
    QV_PROBE_PROPERTY(quint32, Color_Chevron)
    QV_PROBE_PROPERTY(quint32, Color_Hyper_Link)
    QV_PROBE_PROPERTY(quint32, Color_Locked_Background)
    QV_PROBE_PROPERTY(quint32, Color_Normal_Text)
    QV_PROBE_PROPERTY(quint32, Color_Row_Selection)
    QV_PROBE_PROPERTY(quint32, Color_s_Multi_Row_Selection)
    QV_PROBE_PROPERTY(quint32, Color_Title)
    QV_PROBE_PROPERTY(quint32, Color_Title_Text)
    QV_PROBE_PROPERTY(QString, FontName)
    QV_PROBE_PROPERTY(float, FontSize)
    QV_PROBE_PROPERTY(QFont, CaptionFont)
};

// Used under two kinds. Kind 5 fills all seven properties, kind 6 only background, title text and
// the font's name and size. Because the class declares the other three as well, their absence from
// the log under kind 6 is due to the rows.
class SheetProbe : public StyleProbe {
    Q_OBJECT
    Q_PROPERTY(quint32 Color_Background READ Color_Background WRITE setColor_Background)
    Q_PROPERTY(quint32 Color_Caption READ Color_Caption WRITE setColor_Caption)
    Q_PROPERTY(quint32 Color_Active READ Color_Active WRITE setColor_Active)
    Q_PROPERTY(quint32 Color_Title_Text READ Color_Title_Text WRITE setColor_Title_Text)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(float FontSize READ FontSize WRITE setFontSize)
    Q_PROPERTY(QFont CaptionFont READ CaptionFont WRITE setCaptionFont)
public:
    using StyleProbe::StyleProbe;
    // Tests also read values back here: Color_Title_Text() returns the whole number made from a
    // colour the style holds as a float, and CaptionFont() gives the family that the log leaves
    // out.
    QV_PROBE_PROPERTY(quint32, Color_Background)
    QV_PROBE_PROPERTY(quint32, Color_Caption)
    QV_PROBE_PROPERTY(quint32, Color_Active)
    QV_PROBE_PROPERTY(quint32, Color_Title_Text)
    QV_PROBE_PROPERTY(QString, FontName)
    QV_PROBE_PROPERTY(float, FontSize)
    QV_PROBE_PROPERTY(QFont, CaptionFont)
};

// SheetProbe without CaptionFont. Under kind 5 it logs the same first six lines and nothing after
// FontSize; adding a CaptionFont here would make the appointment sheet case fail with a seventh.
class AppointmentSheetProbe : public StyleProbe {
    Q_OBJECT
    Q_PROPERTY(quint32 Color_Background READ Color_Background WRITE setColor_Background)
    Q_PROPERTY(quint32 Color_Caption READ Color_Caption WRITE setColor_Caption)
    Q_PROPERTY(quint32 Color_Active READ Color_Active WRITE setColor_Active)
    Q_PROPERTY(quint32 Color_Title_Text READ Color_Title_Text WRITE setColor_Title_Text)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(float FontSize READ FontSize WRITE setFontSize)
public:
    using StyleProbe::StyleProbe;
    // The property names match those of SheetProbe, so one set of rows serves both classes.
    QV_PROBE_PROPERTY(quint32, Color_Background)
    QV_PROBE_PROPERTY(quint32, Color_Caption)
    QV_PROBE_PROPERTY(quint32, Color_Active)
    QV_PROBE_PROPERTY(quint32, Color_Title_Text)
    QV_PROBE_PROPERTY(QString, FontName)
    QV_PROBE_PROPERTY(float, FontSize)
};

// Has no Color_Active, unlike the sheets, and declares FontSize as double. A value written by name
// is converted to the declared type before the writer runs, and size 7 is logged as 7 either way.
class ChartProbe : public StyleProbe {
    Q_OBJECT
    Q_PROPERTY(quint32 Color_Background READ Color_Background WRITE setColor_Background)
    Q_PROPERTY(quint32 Color_Caption READ Color_Caption WRITE setColor_Caption)
    Q_PROPERTY(quint32 Color_Title_Text READ Color_Title_Text WRITE setColor_Title_Text)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(double FontSize READ FontSize WRITE setFontSize)
    Q_PROPERTY(QFont CaptionFont READ CaptionFont WRITE setCaptionFont)
public:
    using StyleProbe::StyleProbe;
    // Color_Title_Text is a quint32 although the style keeps it as a float, so it is logged in
    // hex: 12345678 appears as bc614e.
    QV_PROBE_PROPERTY(quint32, Color_Background)
    QV_PROBE_PROPERTY(quint32, Color_Caption)
    QV_PROBE_PROPERTY(quint32, Color_Title_Text)
    QV_PROBE_PROPERTY(QString, FontName)
    QV_PROBE_PROPERTY(double, FontSize)
    QV_PROBE_PROPERTY(QFont, CaptionFont)
};

// Filled by kind 11, which mixes groups of the style: the background is the grid's, 402, while
// name and size are the pop-up font, Arial 12. The caption font comes first in its log and not
// last as for the grid and the sheets.
class TreeProbe : public StyleProbe {
    Q_OBJECT
    Q_PROPERTY(QFont CaptionFont READ CaptionFont WRITE setCaptionFont)
    Q_PROPERTY(quint32 Color_Background READ Color_Background WRITE setColor_Background)
    Q_PROPERTY(quint32 Color_Caption READ Color_Caption WRITE setColor_Caption)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(float FontSize READ FontSize WRITE setFontSize)
public:
    using StyleProbe::StyleProbe;
    // These lines happen to stand in the order in which the kind writes them, but only the calls
    // decide the log.
    QV_PROBE_PROPERTY(QFont, CaptionFont)
    QV_PROBE_PROPERTY(quint32, Color_Background)
    QV_PROBE_PROPERTY(quint32, Color_Caption)
    QV_PROBE_PROPERTY(QString, FontName)
    QV_PROBE_PROPERTY(float, FontSize)
};

// Stands for a child that the main window kind finds by object name, so the test has to name it
// ColumnBarTitle1. Property and style names are not the same here: the style's
// ColorTitleFocusColumnbar, 0x905, arrives as ColorFocus.
class ColumnBarTitleProbe : public StyleProbe {
    Q_OBJECT
    Q_PROPERTY(quint32 ColorTitleBackground READ ColorTitleBackground WRITE setColorTitleBackground)
    Q_PROPERTY(quint32 ColorTitleActive READ ColorTitleActive WRITE setColorTitleActive)
    Q_PROPERTY(quint32 ColorTitleBorder READ ColorTitleBorder WRITE setColorTitleBorder)
    Q_PROPERTY(quint32 ColorFocus READ ColorFocus WRITE setColorFocus)
    Q_PROPERTY(quint32 ColorTitleText READ ColorTitleText WRITE setColorTitleText)
    Q_PROPERTY(bool FontBoldTitle READ FontBoldTitle WRITE setFontBoldTitle)
    Q_PROPERTY(QString FontNameTitle READ FontNameTitle WRITE setFontNameTitle)
    Q_PROPERTY(double FontSizeTitle READ FontSizeTitle WRITE setFontSizeTitle)
public:
    using StyleProbe::StyleProbe;
    // FontBoldTitle is the one bool among the probes' properties and is logged as true or false.
    // FontSizeTitle is a double, and 9.5 keeps its fraction in the log.
    QV_PROBE_PROPERTY(quint32, ColorTitleBackground)
    QV_PROBE_PROPERTY(quint32, ColorTitleActive)
    QV_PROBE_PROPERTY(quint32, ColorTitleBorder)
    QV_PROBE_PROPERTY(quint32, ColorFocus)
    QV_PROBE_PROPERTY(quint32, ColorTitleText)
    QV_PROBE_PROPERTY(bool, FontBoldTitle)
    QV_PROBE_PROPERTY(QString, FontNameTitle)
    QV_PROBE_PROPERTY(double, FontSizeTitle)
};

// One class serves all three named bars, with a font for the bar and one for its list. BarThreads
// is given only the first, and since the list properties exist on it too, the test can tell that
// the kind holds them back.
class BarProbe : public StyleProbe {
    Q_OBJECT
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(double FontSize READ FontSize WRITE setFontSize)
    Q_PROPERTY(QString ListFontName READ ListFontName WRITE setListFontName)
    Q_PROPERTY(double ListFontSize READ ListFontSize WRITE setListFontSize)
public:
    using StyleProbe::StyleProbe;
    // The sizes are doubles and are logged as plain 9, the same text a float would give.
    QV_PROBE_PROPERTY(QString, FontName)
    QV_PROBE_PROPERTY(double, FontSize)
    QV_PROBE_PROPERTY(QString, ListFontName)
    QV_PROBE_PROPERTY(double, ListFontSize)
};

// The smallest set, a background and a font, used both as the window itself and as a control in a
// dialog. It shows which of the two a kind writes: BackColor alone for kinds 2 and 3, the font
// alone for kind 9, both for kind 12.
class ControlProbe : public StyleProbe {
    Q_OBJECT
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(double FontSize READ FontSize WRITE setFontSize)
public:
    using StyleProbe::StyleProbe;
    // Storing BackColor or the font values here changes neither the widget's palette nor its
    // font(). A test can therefore check the properties through the log and the real font on the
    // widget separately.
    QV_PROBE_PROPERTY(quint32, BackColor)
    QV_PROBE_PROPERTY(QString, FontName)
    QV_PROBE_PROPERTY(double, FontSize)
};

#undef QV_PROBE_PROPERTY

} // namespace qv::dialogs::test
