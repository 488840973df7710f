// The grid's look: the colour set-up by name or for all, the title band, and the screen styles
// that push the scheme into a grid.
#include "gridfixture.h"

#include "olecolor.h"
#include "screenstyle.h"

#include <QLabel>
#include <QPushButton>

namespace {

using gridtest::Boxes;
using gridtest::GridFixture;
using namespace qv::grid;
using qv::dialogs::MdlProcessScreenStyle;
using qv::dialogs::ScreenStyle;

// Everything the colour set-up changes at once.
struct ColourState {
    // The order matters: colourState fills these by position, and quint32 and QRgb are both
    // unsigned integers, so two swapped entries would still compile.
    quint32 titleBack, titleText, cellText, captionFrame, band;
    QRgb caption, captionSpace, control;
    // Compares member by member, so a member added here takes part in each comparison below
    // without further code.
    friend bool operator==(const ColourState&, const ColourState&) = default;
};

// The first five values are colour numbers as the grid holds them; the last three are read back
// from widget palettes, so a colour that was stored but never reached its widget shows up as a
// difference.
ColourState colourState(const Grid& g)
{
    return ColourState{g.Lbl_Field().templ().BackColor,
                       g.Lbl_Field().templ().ForeColor,
                       g.Lbl_Value().templ().ForeColor,
                       g.captionFrameColor(),
                       g.titleBandColor(),
                       g.Lbl_Caption()->palette().color(QPalette::Window).rgb(),
                       g.Lbl_CaptionSpace()->palette().color(QPalette::Window).rgb(),
                       g.palette().color(QPalette::Window).rgb()};
}

TEST(GridColours, EachPropertysOwnNameAndTheEmptyNameGiveTheSameEndState)
{
    // This test has no fixture, so it sets up its own recorder before the first grid exists. The
    // final check needs it to stay empty over all names, with and without focus.
    Boxes boxes;
    for (qsizetype i = 0; i < Grid::colorNames().size(); ++i) {
        const QString name = Grid::colorNames().at(i);
        // Each name gets its own value, so the name at index 2 is tested with 0x00102032. The top
        // byte stays zero, which keeps the value a plain colour and not a system colour such as
        // 0x8000000A.
        const quint32 value = 0x00102030u + quint32(i);
        // The caption colour reaches the frame only while the grid has the focus, so one round
        // alone would miss half of its behaviour.
        for (const bool focus : {false, true}) {
            Grid byName;
            Grid byAll;
            if (focus) {
                byName.enterFocus();
                byAll.enterFocus();
            }
            // setProperty returns false for a name that is not a declared property, so an entry of
            // colorNames() without a matching property stops the test here.
            ASSERT_TRUE(byName.setProperty(name.toLatin1().constData(), QVariant::fromValue(value)));
            // Loading stores the value without its setter and then applies all eleven.
            byAll.ReadProperties(QVariantMap{{name, QVariant::fromValue(value)}});
            EXPECT_EQ(colourState(byName), colourState(byAll)) << name.toStdString() << focus;
            // Equal end states are not enough: Color_Locked_Background changes nothing in
            // ColourState, so only reading the property back proves that its value was taken.
            EXPECT_EQ(byName.property(name.toLatin1().constData()).toUInt(), value);
        }
    }
    EXPECT_TRUE(boxes.records().isEmpty());
}

TEST_F(GridFixture, NamesSpelledOtherwiseAreRefusedAndChangeNothing)
{
    // A title colour set by hand makes the state distinct, so a refused name that reset the
    // colours would be noticed too.
    grid->setColor_Title(0x00AABBCC);
    const ColourState before = colourState(*grid);
    // Names must match exactly: other case, a trailing space, a mere beginning of a name and an
    // unknown name are all refused.
    for (const char* name : {"color_title", "COLOR_CAPTION", "Color_Title ", "Color", "Color_Locked"}) {
        boxes.clear();
        grid->Setup_My_Grid_Color(QString::fromUtf8(name));
        // Exactly one box for each name, which is why the list is cleared every round. The
        // assertion also guards the at(0) below.
        ASSERT_EQ(boxes.records().size(), 1) << name;
        EXPECT_EQ(boxes.records().at(0).request.text, QStringLiteral("错误的参数！"));
        EXPECT_EQ(colourState(*grid), before) << name;
    }
    // The title band takes three names only.
    for (const char* name : {"Color_Title", "Color_Background", ""}) {
        boxes.clear();
        grid->DrawTitleLine(QString::fromUtf8(name));
        EXPECT_TRUE(boxes.records().isEmpty()) << name;
    }
    boxes.clear();
    // The grid does have a caption colour, but the title band does not draw with it, so here the
    // name is refused with the same message.
    grid->DrawTitleLine(QStringLiteral("Color_Caption"));
    ASSERT_EQ(boxes.records().size(), 1);
    EXPECT_EQ(boxes.records().at(0).request.text, QStringLiteral("错误的参数！"));
}

TEST_F(GridFixture, CaptionColourWaitsForTheFocus)
{
    // The colour is stored at once, but the frame keeps showing 0x8000000A until enterFocus
    // applies it; exitFocus puts 0x8000000A back.
    grid->setColor_Caption(0x000000FF);
    EXPECT_EQ(grid->captionFrameColor(), 0x8000000Au);
    EXPECT_EQ(grid->Lbl_Caption()->palette().color(QPalette::Window), qv::ui::oleToColor(0x8000000Au));
    grid->enterFocus();
    EXPECT_EQ(grid->captionFrameColor(), 0x000000FFu);
    EXPECT_EQ(grid->Lbl_CaptionSpace()->palette().color(QPalette::Window), qv::ui::oleToColor(0x000000FFu));
    // True means that the grid let the focus go. No listener cancels here, so the frame must fall
    // back.
    EXPECT_TRUE(grid->exitFocus());
    EXPECT_EQ(grid->captionFrameColor(), 0x8000000Au);
}

TEST_F(GridFixture, BackgroundRedrawsTheTitleBandInTheTitleColourAndLockedBackgroundChangesNothing)
{
    grid->InitDisplay();
    (void)grid->grab(); // the first picture lays the grid out at its size
    // The picture is taken of the whole grid, so a point on the drawing surface has to be shifted
    // by the place of Picture1 in it. The lambda grabs anew at each call and so sees the colours
    // of that moment.
    const QPoint surface = grid->Picture1()->geometry().topLeft();
    auto bandPixel = [&](int y) { return grid->grab().toImage().pixelColor(surface + QPoint(30, y)).rgb(); };
    grid->setColor_Background(0x0000FF00);
    // A new background must not leave the band green: the band is drawn again in the title colour,
    // checked in its two topmost pixel rows.
    EXPECT_EQ(grid->titleBandColor(), grid->Color_Title());
    for (int y : {0, 1})
        EXPECT_EQ(bandPixel(y), qv::ui::oleToColor(grid->Color_Title()).rgb()) << y;
    EXPECT_EQ(grid->palette().color(QPalette::Window), qv::ui::oleToColor(0x0000FF00));

    // Both references are taken after the background change, so any difference found below comes
    // from the locked background alone.
    const ColourState before = colourState(*grid);
    const QImage shown = grid->grab().toImage();
    grid->setColor_Locked_Background(0x00123456);
    // The value is kept and written out with the properties, although neither the colour state nor
    // a single pixel changes.
    EXPECT_EQ(grid->Color_Locked_Background(), 0x00123456u);
    EXPECT_EQ(grid->WriteProperties().value(QStringLiteral("Color_Locked_Background")).toUInt(), 0x00123456u);
    EXPECT_EQ(colourState(*grid), before);
    EXPECT_EQ(grid->grab().toImage(), shown);
}

TEST(GridLook, ScreenStylesOfGridsReachEveryLookProperty)
{
    // The current style is shared by the whole process, so it is put back at the end. The checks
    // between are EXPECTs, which carry on after a failure; an ASSERT would return early and leave
    // this style to later tests.
    const ScreenStyle saved = MdlProcessScreenStyle::current();
    ScreenStyle s;
    // Every colour has a number of its own, so two crossed assignments cannot pass. The three
    // equal bytes read the same in either byte order.
    s.ColorAlternatingBackgroundGrid = 0x00010101;
    s.ColorBackgroundGrid = 0x00020202;
    s.ColorCaption = 0x00030303;
    s.ColorChevronGrid = 0x00040404;
    s.ColorHyperLinkGrid = 0x00050505;
    s.ColorLockedBackgroundGrid = 0x00060606;
    s.ColorNormalTextGrid = 0x00070707;
    s.ColorRowSelectionGrid = 0x00080808;
    s.ColorsMultiRowSelectionGrid = 0x00090909;
    s.ColorTitleGrid = 0x000A0A0A;
    s.ColorTitleTextGrid = 0x000B0B0B;
    s.FontNameGrid = QStringLiteral("Grid Face");
    s.FontSizeGrid = 11;
    s.FontPopNameFrom = QStringLiteral("Pop Face");
    s.FontPopSizeFrom = 10;
    s.FontNameCaption = QStringLiteral("Caption Face");
    s.FontSizeCaption = 12;
    s.FontBoldCaption = true;
    MdlProcessScreenStyle::setCurrent(s);
    struct Case {
        int kind;
        const char* commandFont;
        float commandSize;
    };
    // The kind decides only the font of the user commands: size 11 of the grid face for
    // ScreenGrid, size 10 of the pop-up face for PopGrid. Everything else must come out the same
    // in both rounds.
    for (const Case& c : {Case{MdlProcessScreenStyle::ScreenGrid, "Grid Face", 11},
                          Case{MdlProcessScreenStyle::PopGrid, "Pop Face", 10}}) {
        // A new grid each round, so nothing pushed for the first kind can satisfy the checks of
        // the second.
        Grid g;
        EXPECT_EQ(MdlProcessScreenStyle::SetScreenStyle(&g, c.kind), 0);
        EXPECT_EQ(g.Color_Alternating_Background(), s.ColorAlternatingBackgroundGrid);
        EXPECT_EQ(g.Color_Background(), s.ColorBackgroundGrid);
        EXPECT_EQ(g.Color_Caption(), s.ColorCaption);
        EXPECT_EQ(g.Color_Chevron(), s.ColorChevronGrid);
        EXPECT_EQ(g.Color_Hyper_Link(), s.ColorHyperLinkGrid);
        EXPECT_EQ(g.Color_Locked_Background(), s.ColorLockedBackgroundGrid);
        EXPECT_EQ(g.Color_Normal_Text(), s.ColorNormalTextGrid);
        EXPECT_EQ(g.Color_Row_Selection(), s.ColorRowSelectionGrid);
        EXPECT_EQ(g.Color_s_Multi_Row_Selection(), s.ColorsMultiRowSelectionGrid);
        EXPECT_EQ(g.Color_Title(), s.ColorTitleGrid);
        EXPECT_EQ(g.Color_Title_Text(), s.ColorTitleTextGrid);
        EXPECT_EQ(g.FontName(), s.FontNameGrid);
        EXPECT_EQ(g.FontSize(), s.FontSizeGrid);
        EXPECT_EQ(g.PopFormFontName(), s.FontPopNameFrom);
        EXPECT_EQ(g.PopFormFontSize(), s.FontPopSizeFrom);
        EXPECT_EQ(g.CaptionFont(), MdlProcessScreenStyle::captionFont(s));
        EXPECT_EQ(g.UserCommandsFontName(), QString::fromUtf8(c.commandFont)) << c.kind;
        EXPECT_EQ(g.UserCommandsFontSize(), c.commandSize) << c.kind;
        // The pushed values reach what shows them.
        EXPECT_EQ(g.Lbl_Field().templ().BackColor, s.ColorTitleGrid);
        EXPECT_EQ(g.UserCommand0().font.pointSizeF(), double(c.commandSize)) << c.kind;
        EXPECT_EQ(g.Lbl_Caption()->font(), MdlProcessScreenStyle::captionFont(s));
    }
    MdlProcessScreenStyle::setCurrent(saved);
}

} // namespace
