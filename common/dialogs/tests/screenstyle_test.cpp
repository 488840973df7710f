// The appearance kinds push the right values of the current style into a widget, and only those:
// plain widgets take their background and font, controls their declared look properties by name, in
// the order of the kind's rows; what a control does not declare is skipped.
#include "dialogpictures.h"
#include "language.h"
#include "olecolor.h"
#include "screenstyle.h"
#include "styleprobes.h"

#include "fontmap.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include <gtest/gtest.h>

namespace qv::dialogs {
namespace {

// The style, the main window's icon and the language override are set through static or free
// functions, so they outlive one test. The fixture therefore sets what it needs before each test
// and resets all of it afterwards. A test here that changes another such setting has to reset it
// too.
class ScreenStyleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The language is pinned because a default style picks its font by language; without it
        // the result would depend on the machine's locale.
        text::setLanguageOverride(text::Language::English);
        ScreenStyle style;
        // The two backgrounds differ, so a kind that takes the wrong one is caught. OLE colours
        // keep red in the lowest byte: 0x00112233 is red 0x33, green 0x22, blue 0x11, and three
        // unlike bytes make a swap of red and blue visible.
        style.ColorFormBack = 0x00112233u;
        style.ColorPopFormBack = 0x00445566u;
        style.FontPopNameFrom = QStringLiteral("Arial");
        style.FontPopSizeFrom = 12;
        MdlProcessScreenStyle::setCurrent(style);
    }
    void TearDown() override
    {
        // A default ScreenStyle, a null icon and no override are put back even when an ASSERT
        // ended the test early, since gtest runs TearDown() then as well.
        MdlProcessScreenStyle::setCurrent(ScreenStyle{});
        MdlProcessScreenStyle::setMainWindowIcon(QIcon());
        text::setLanguageOverride(std::nullopt);
    }
};

TEST_F(ScreenStyleTest, EachKindSetsItsOwnValues)
{
    struct Case {
        const char* name;
        int kind;
        // An empty optional means that the kind must leave the background as it was, which is not
        // the same as expecting colour 0.
        std::optional<quint32> background;
        bool font;
    };
    // A child window and a dialog take different backgrounds but no font, a dialog control takes
    // the font alone, and a label takes both. Kind 4 changes nothing on a plain QWidget, though
    // the same number fills a grid in the kinds test below.
    const Case cases[] = {
        {"child window", MdlProcessScreenStyle::ChildWindow, 0x00112233u, false},
        {"dialog form", MdlProcessScreenStyle::DialogForm, 0x00445566u, false},
        {"dialog control", MdlProcessScreenStyle::DialogControl, std::nullopt, true},
        {"label", MdlProcessScreenStyle::Label, 0x00445566u, true},
        {"a kind these windows do not use", 4, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget widget;
        // Palette and font are read before the call because their defaults come from the platform;
        // "unchanged" can only be checked against what this very widget had.
        const QColor before = widget.palette().color(QPalette::Window);
        const double sizeBefore = widget.font().pointSizeF();
        EXPECT_EQ(MdlProcessScreenStyle::SetScreenStyle(&widget, c.kind), 0);
        if (c.background)
            EXPECT_EQ(widget.palette().color(QPalette::Window), ui::oleToColor(*c.background));
        else
            EXPECT_EQ(widget.palette().color(QPalette::Window), before);
        // The font is checked in every case: 12 points from FontPopSizeFrom where the kind sets
        // one, otherwise the size read before the call.
        EXPECT_EQ(widget.font().pointSizeF(), c.font ? 12.0 : sizeBefore);
    }
    // A null widget is accepted and gives 0, the same result as a styled one, so the return value
    // does not tell whether anything was set.
    EXPECT_EQ(MdlProcessScreenStyle::SetScreenStyle(nullptr, MdlProcessScreenStyle::Label), 0);
}

TEST_F(ScreenStyleTest, DialogFormTakesTheMainWindowsIcon)
{
    // The icon has to be registered before the dialog is styled. QWidget::windowIcon() falls back
    // to the application's icon, so this check means something only while no test gives the
    // QApplication one.
    MdlProcessScreenStyle::setMainWindowIcon(DialogPictures::programIcon());
    QWidget dialog;
    MdlProcessScreenStyle::SetScreenStyle(&dialog, MdlProcessScreenStyle::DialogForm);
    EXPECT_FALSE(dialog.windowIcon().isNull());
}

TEST_F(ScreenStyleTest, DefaultStyleUsesTheDialogFontOfTheLanguage)
{
    // This replaces the Arial 12 style of SetUp(), so the font has to come from the language
    // instead of from the style.
    MdlProcessScreenStyle::setCurrent(ScreenStyle{});
    QWidget english;
    MdlProcessScreenStyle::SetScreenStyle(&english, MdlProcessScreenStyle::DialogControl);
    // The language changes after the style was set and after the first widget was styled.
    // Different families then show that the font is chosen at each SetScreenStyle() call, not once
    // in setCurrent().
    text::setLanguageOverride(text::Language::Chinese);
    QWidget chinese;
    MdlProcessScreenStyle::SetScreenStyle(&chinese, MdlProcessScreenStyle::DialogControl);
    EXPECT_EQ(english.font().pointSizeF(), 9.0);
    EXPECT_NE(english.font().families(), chinese.font().families());
}

} // namespace
} // namespace qv::dialogs

namespace qv::dialogs::test {
namespace {

// Every value distinct, so a log names the value that went in.
ScreenStyle fullStyle()
{
    // Numbers are grouped by target: 0x40n for grids, 0x50n for sheets, 0x70n for charts, 0x90n
    // and 0xA0n for the column bar. A stray value in a log thus points to the group it was taken
    // from.
    ScreenStyle s;
    s.ColorFormBack = 0x112233;
    s.ColorPopFormBack = 0x445566;
    s.FontPopNameFrom = QStringLiteral("Arial");
    s.FontPopSizeFrom = 12;
    s.FontNameCaption = QStringLiteral("Tahoma");
    s.FontBoldCaption = true;
    s.FontSizeCaption = 10;
    s.ColorCaption = 0xC0;
    s.ColorAlternatingBackgroundGrid = 0x401;
    s.ColorBackgroundGrid = 0x402;
    s.ColorChevronGrid = 0x403;
    s.ColorHyperLinkGrid = 0x404;
    s.ColorLockedBackgroundGrid = 0x405;
    s.ColorNormalTextGrid = 0x406;
    s.ColorRowSelectionGrid = 0x407;
    s.ColorsMultiRowSelectionGrid = 0x408;
    s.ColorTitleGrid = 0x409;
    s.ColorTitleTextGrid = 0x40A;
    s.FontNameGrid = QStringLiteral("Verdana");
    s.FontSizeGrid = 8;
    s.ColorBackgroundSheet = 0x501;
    s.ColorActiveSheet = 0x502;
    // This colour is held as a float. 16777215 is 0xffffff, and a float holds every whole number
    // up to 16777216 exactly, so the log must show ffffff without rounding.
    s.ColorTitleTextSheet = 16777215.0f;
    s.FontNameSheet = QStringLiteral("Courier New");
    s.FontSizeSheet = 11;
    s.ColorBackgroundChart = 0x701;
    // 12345678 is 0xbc614e, the text the chart case expects; a colour that lost digits on its way
    // through the float would end in other hex digits.
    s.ColorTitleTextChart = 12345678.0f;
    s.FontNameChart = QStringLiteral("Times New Roman");
    s.FontSizeChart = 7;
    s.ColorTitleBackgroundColumnbar = 0x901;
    s.ColorTitleTextColumnbar = 0x902;
    s.ColorTitleBorderColumnbar = 0x903;
    s.ColorTitleActiveColumnbar = 0x904;
    s.ColorTitleFocusColumnbar = 0x905;
    s.FontNameTitleColumnbar = QStringLiteral("Title Font");
    s.FontSizeTitleColumnbar = 9.5f;
    s.FontBoldTitleColumnbar = true;
    // The list group belongs to ColumnBarList1, which the main window test leaves out, so a value
    // from here in a log means that rows were mixed up.
    s.ColorListBackgroundColumnbar = 0xA01;
    s.ColorListTextColumnbar = 0xA02;
    s.ColorListBorderColumnbar = 0xA03;
    s.ColorListActiveColumnbar = 0xA04;
    s.ColorListFocusColumnbar = 0xA05;
    s.FontNameListColumnbar = QStringLiteral("List Font");
    s.FontSizeListColumnbar = 8.5f;
    s.FontBoldListColumnbar = false;
    return s;
}

// Unlike ScreenStyleTest it fills the whole style and leaves the icon alone, so TearDown() has
// only the style and the language to reset.
class ScreenStyleKindsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        text::setLanguageOverride(text::Language::English);
        MdlProcessScreenStyle::setCurrent(fullStyle());
    }
    void TearDown() override
    {
        MdlProcessScreenStyle::setCurrent(ScreenStyle{});
        text::setLanguageOverride(std::nullopt);
    }
    // Every probe of a test writes here through a pointer. The fixture outlives the probes, which
    // are locals of the test body, and gtest builds a new fixture for each test, so the log starts
    // empty.
    QStringList m_log;
};

// The values are lower-case hex without prefix, as StyleProbe::shown() writes them: 0x40A becomes
// 40a. The list is in push order and is shared by the grid and day view cases, so a reordered row
// breaks both.
const QStringList kGridColours{"Color_Alternating_Background=401", "Color_Background=402", "Color_Caption=c0",
                               "Color_Chevron=403", "Color_Hyper_Link=404", "Color_Locked_Background=405",
                               "Color_Normal_Text=406", "Color_Row_Selection=407", "Color_s_Multi_Row_Selection=408",
                               "Color_Title=409", "Color_Title_Text=40a"};

TEST_F(ScreenStyleKindsTest, EachKindPushesItsRowsInOrderAndSkipsWhatTheControlLacks)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QWidget>(QStringList*)> make;
        int kind;
        QStringList log;
    };
    // Turns a type into a factory. The empty type_identity tag only carries the type, since a
    // probe needs its log to be built and a QWidget cannot be copied into the table. Deleting
    // through unique_ptr<QWidget> works because QWidget's destructor is virtual.
    const auto make = [](auto tag) {
        return [](QStringList* log) -> std::unique_ptr<QWidget> {
            return std::make_unique<typename decltype(tag)::type>(log);
        };
    };
    // Size 10 and bold come from FontSizeCaption and FontBoldCaption. The family is not part of
    // the logged text; EveryWindowGetsItsOwnCaptionFont checks it.
    const QString caption = QStringLiteral("CaptionFont=font(10 bold)");
    // Pairs of cases isolate one cause each. Kinds 4 and 10 on the same GridProbe differ only in
    // the user command font, Verdana 8 against Arial 12. Kind 4 on a DayViewProbe drops the rows
    // it does not declare. Kind 6 on a SheetProbe leaves out the caption colour, active colour and
    // caption font although the probe declares them, so there the kind decides, not the control.
    const Case cases[] = {
        {"grid on a screen", make(std::type_identity<GridProbe>{}), 4,
         kGridColours + QStringList{"FontName=Verdana", "FontSize=8", "PopFormFontName=Arial", "PopFormFontSize=12",
                                    caption, "UserCommandsFontName=Verdana", "UserCommandsFontSize=8"}},
        {"grid on a pop-up", make(std::type_identity<GridProbe>{}), 10,
         kGridColours + QStringList{"FontName=Verdana", "FontSize=8", "PopFormFontName=Arial", "PopFormFontSize=12",
                                    caption, "UserCommandsFontName=Arial", "UserCommandsFontSize=12"}},
        {"day view", make(std::type_identity<DayViewProbe>{}), 4,
         kGridColours + QStringList{"FontName=Verdana", "FontSize=8", caption}},
        {"record sheet", make(std::type_identity<SheetProbe>{}), 5,
         {"Color_Background=501", "Color_Caption=c0", "Color_Active=502", "Color_Title_Text=ffffff",
          "FontName=Courier New", "FontSize=11", caption}},
        {"appointment sheet", make(std::type_identity<AppointmentSheetProbe>{}), 5,
         {"Color_Background=501", "Color_Caption=c0", "Color_Active=502", "Color_Title_Text=ffffff",
          "FontName=Courier New", "FontSize=11"}},
        {"currency sheet", make(std::type_identity<SheetProbe>{}), 6,
         {"Color_Background=501", "Color_Title_Text=ffffff", "FontName=Courier New", "FontSize=11"}},
        {"chart", make(std::type_identity<ChartProbe>{}), 7,
         {"Color_Background=701", "Color_Caption=c0", "Color_Title_Text=bc614e", "FontName=Times New Roman",
          "FontSize=7", caption}},
        {"tree", make(std::type_identity<TreeProbe>{}), 11,
         {caption, "Color_Background=402", "Color_Caption=c0", "FontName=Arial", "FontSize=12"}},
        {"child screen", make(std::type_identity<ControlProbe>{}), 2, {"BackColor=112233"}},
        {"dialog", make(std::type_identity<ControlProbe>{}), 3, {"BackColor=445566"}},
        {"dialog control", make(std::type_identity<ControlProbe>{}), 9, {"FontName=Arial", "FontSize=12"}},
        {"dialog label", make(std::type_identity<ControlProbe>{}), 12,
         {"BackColor=445566", "FontName=Arial", "FontSize=12"}},
        {"kind 0", make(std::type_identity<GridProbe>{}), 0, {}},
        {"kind 8", make(std::type_identity<GridProbe>{}), 8, {}},
        {"kind 13", make(std::type_identity<ControlProbe>{}), 13, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one log, so the lines of the case before would otherwise count against
        // this one.
        m_log.clear();
        auto probe = c.make(&m_log);
        const QPalette before = probe->palette();
        EXPECT_EQ(MdlProcessScreenStyle::SetScreenStyle(probe.get(), c.kind), 0);
        // Comparing whole lists catches a missing row, an extra one, a repeated one and a wrong
        // order alike.
        EXPECT_EQ(m_log, c.log);
        // QObject::setProperty() with an undeclared name adds a dynamic property, and no probe
        // writer would log it. An empty list shows that such names were really skipped.
        EXPECT_TRUE(probe->dynamicPropertyNames().isEmpty());
        // A kind without rows must not touch the palette either; that would not show in the log.
        if (c.log.isEmpty()) {
            EXPECT_EQ(probe->palette(), before);
        }
    }
}

TEST_F(ScreenStyleKindsTest, DialogControlsTakeTheFontObjectToo)
{
    for (const int kind : {9, 12}) {
        SCOPED_TRACE(kind);
        ControlProbe probe(&m_log);
        MdlProcessScreenStyle::SetScreenStyle(&probe, kind);
        // The probe's writers only store and log, so a changed font() can come only from the style
        // code setting the QFont itself, besides the two properties.
        EXPECT_EQ(probe.font().pointSizeF(), 12.0);
        EXPECT_EQ(probe.font().families(), ui::mapFont(QStringLiteral("Arial"), 12).families());
    }
}

TEST_F(ScreenStyleKindsTest, TheMainWindowKindReachesItsNamedChildren)
{
    ControlProbe window(&m_log);
    // The window owns the children created with it as parent and deletes them when it goes out of
    // scope. Their object names are what the rows look for, and they also become the prefix of
    // their log lines.
    auto* title = new ColumnBarTitleProbe(&m_log, &window);
    title->setObjectName(QStringLiteral("ColumnBarTitle1"));
    for (const char* name : {"BarQuery", "BarHistory", "BarThreads"})
        (new BarProbe(&m_log, &window))->setObjectName(QString::fromLatin1(name));
    // A plain QWidget declares no look property and has no log, so its font is read back directly
    // at the end.
    auto* status = new QWidget(&window);
    status->setObjectName(QStringLiteral("Stb_Status"));
    // No ColumnBarList1: its row is skipped.
    EXPECT_EQ(MdlProcessScreenStyle::SetScreenStyle(&window, MdlProcessScreenStyle::MainWindow), 0);
    // fullStyle() sets neither this family nor size 9, so the bars' font is none of the values put
    // in there.
    const QStringList bar{"FontName=MS Sans Serif", "FontSize=9", "ListFontName=MS Sans Serif", "ListFontSize=9"};
    QStringList expected{"BackColor=112233",
                         "ColumnBarTitle1.ColorTitleBackground=901",
                         "ColumnBarTitle1.ColorTitleActive=904",
                         "ColumnBarTitle1.ColorTitleBorder=903",
                         "ColumnBarTitle1.ColorFocus=905",
                         "ColumnBarTitle1.ColorTitleText=902",
                         "ColumnBarTitle1.FontBoldTitle=true",
                         "ColumnBarTitle1.FontNameTitle=Title Font",
                         "ColumnBarTitle1.FontSizeTitle=9.5"};
    for (const QString& line : bar)
        expected << QStringLiteral("BarQuery.") + line;
    for (const QString& line : bar)
        expected << QStringLiteral("BarHistory.") + line;
    // BarThreads gets two lines only, though it is the same BarProbe with the list properties
    // declared: its rows have no list font.
    expected << QStringLiteral("BarThreads.FontName=MS Sans Serif") << QStringLiteral("BarThreads.FontSize=9");
    EXPECT_EQ(m_log, expected);
    EXPECT_EQ(status->font().pointSizeF(), 9.0);
    EXPECT_EQ(status->font().families(), ui::mapFont(QStringLiteral("MS Sans Serif"), 9).families());
}

TEST_F(ScreenStyleKindsTest, EveryWindowGetsItsOwnCaptionFont)
{
    SheetProbe first(&m_log);
    SheetProbe second(&m_log);
    MdlProcessScreenStyle::SetScreenStyle(&first, MdlProcessScreenStyle::RecordSheet);
    MdlProcessScreenStyle::SetScreenStyle(&second, MdlProcessScreenStyle::RecordSheet);
    EXPECT_EQ(first.CaptionFont(), second.CaptionFont());
    EXPECT_EQ(first.CaptionFont().families(), ui::mapFont(QStringLiteral("Tahoma"), 10, true).families());
    // The copy is changed and given back to the first sheet alone. If both windows shared one font
    // object, the second would now read 20 instead of 10.
    QFont changed = first.CaptionFont();
    changed.setPointSizeF(20);
    first.setCaptionFont(changed);
    EXPECT_EQ(second.CaptionFont().pointSizeF(), 10.0);
}

TEST_F(ScreenStyleKindsTest, AColourHeldAsSingleComesOutExact)
{
    // The values run from 0 to the largest 24-bit colour; 16777214 and 16777215 are neighbours at
    // the top, where rounding to fewer digits would make them equal.
    for (const quint32 value : {0u, 1u, 255u, 65535u, 0x808080u, 16777214u, 16777215u}) {
        SCOPED_TRACE(value);
        // Each round starts from a fresh full style and a fresh sheet, so no value is left over
        // from the round before.
        ScreenStyle style = fullStyle();
        style.ColorTitleTextSheet = float(value);
        MdlProcessScreenStyle::setCurrent(style);
        SheetProbe sheet(&m_log);
        MdlProcessScreenStyle::SetScreenStyle(&sheet, MdlProcessScreenStyle::CaptionlessSheet);
        EXPECT_EQ(sheet.Color_Title_Text(), value);
    }
}

} // namespace
} // namespace qv::dialogs::test
