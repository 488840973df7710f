// The group tabs and the item list, driven through the mouse (QTest, offscreen): layout in twips,
// tab and item clicks, hover and leave, scrolling with the drawn buttons, opening parent items and
// dragging the list's edge.
#include "clscolumns.h"
#include "columnbarlist.h"
#include "columnbartitle.h"
#include "drawnbutton.h"
#include "eventrecorder.h"

#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"
#include "twipsscale.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace qv::columnbar {
namespace {

using test::EventRecorder;

// A pointer move without buttons, delivered straight to the widget.
void hover(QWidget* widget, QPoint at)
{
    // Passing no button keeps this a hover and not a drag. sendEvent delivers at once and does not
    // take ownership, so the event can live on the stack and the result can be checked on the next
    // line.
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Accounts: N (normal), P with P1 and P2, Q; Contacts: MyContacts; Hidden (not visible): H.
class ControlsTest : public testing::Test {
protected:
    // Both widgets are sized and shown first because a child button reports isVisible() only when
    // its parents are visible. They are attached before initColumnBar so that they receive its
    // event, and the recorder is emptied last so tests see only their own events.
    void SetUp() override
    {
        ClsColumnTitle* accounts = model.add(QStringLiteral("Accounts"), QStringLiteral("Accounts"), true, QStringLiteral("N")).value();
        (void)accounts->add(QStringLiteral("N"), QStringLiteral("Normal"));
        (void)accounts->add(QStringLiteral("P"), QStringLiteral("Parent"));
        (void)accounts->add(QStringLiteral("P1"), QStringLiteral("Sub one"), true, QStringLiteral("P"));
        (void)accounts->add(QStringLiteral("P2"), QStringLiteral("Sub two"), true, QStringLiteral("P"));
        (void)accounts->add(QStringLiteral("Q"), QStringLiteral("Other"));
        ClsColumnTitle* contacts = model.add(QStringLiteral("Contacts"), QStringLiteral("Contacts"), true, QStringLiteral("MyContacts")).value();
        (void)contacts->add(QStringLiteral("MyContacts"), QStringLiteral("My Contacts"));
        ClsColumnTitle* hidden = model.add(QStringLiteral("Hidden"), QStringLiteral("Hidden"), false, QStringLiteral("H")).value();
        (void)hidden->add(QStringLiteral("H"), QStringLiteral("H"));

        title.resize(600, 31);
        list.resize(160, 400);
        title.show();
        list.show();
        title.setTitleColumns(&model);
        list.setListColumns(&model);
        model.addListener(&recorder);
        model.initColumnBar();
        (void)model.selectColumnbar(QStringLiteral("Accounts"), QStringLiteral("N"));
        recorder.events.clear();
    }
    // recorder is the last member and is destroyed first, so it must leave the model here. The
    // controls are detached while the model still exists.
    void TearDown() override
    {
        model.removeListener(&recorder);
        title.setTitleColumns(nullptr);
        list.setListColumns(nullptr);
    }

    // The centre of a drawn element, in pixels.
    static QPoint centre(const TypeLable& l)
    {
        // Labels are stored in twips, mouse events need pixels. At 15 twips per pixel, a label
        // with left 2250 and width 900 has its centre at 2700 twips, which is pixel 180.
        return qv::ui::TwipsScale().toPixels(QPoint(l.left + l.width / 2, l.top + l.height / 2));
    }
    // The pointer leads into the list's own labels, and a redraw may rebuild them, so tests call
    // this again after a click. Callers dereference the result directly; an unknown name gives
    // null.
    const TypeLable* row(const QString& name) const
    {
        for (const TypeLable& l : list.listLabels()) {
            if (l.name == name)
                return &l;
        }
        return nullptr;
    }
    // Names of the visible labels in drawing order. Labels can exist without being visible, as
    // with sub items of a closed parent, so the flag has to be checked.
    QStringList shownRows() const
    {
        QStringList names;
        for (const TypeLable& l : list.listLabels()) {
            if (l.visible)
                names << l.name;
        }
        return names;
    }

    std::shared_ptr<qv::ui::RecordingMessageBoxPort> boxes = std::make_shared<qv::ui::RecordingMessageBoxPort>();
    qv::ui::ScopedMessageBoxPort scopedBoxes{boxes};
    // Declared before the two controls, so it is destroyed after them.
    ClsColumns model;
    ColumnBarTitle title;
    ColumnBarList list;
    EventRecorder recorder;
};

TEST_F(ControlsTest, TabsAreLaidOutInTwipsFromTheStartLeftWithTheCurrentOneFirst)
{
    const auto& labels = title.titleLabels();
    ASSERT_EQ(labels.size(), 3u); // placeholder + the two visible groups
    EXPECT_EQ(labels[1].name, QStringLiteral("Accounts"));
    EXPECT_EQ(labels[1].caption, QStringLiteral("Accounts  "));
    // The row starts 150 pixels in, which is 2250 twips; neighbouring tabs are 3 pixels, or 45
    // twips, apart.
    EXPECT_EQ(labels[1].left, 150 * 15);
    EXPECT_EQ(labels[2].left, labels[1].left + labels[1].width + 3 * 15);
    EXPECT_TRUE(labels[1].visible && labels[2].visible);
    EXPECT_EQ(title.firstTitleIndex(), 1);
    EXPECT_FALSE(title.leftButton()->isVisible());
    EXPECT_FALSE(title.rightButton()->isVisible());
    // inside the half disc: the current tab in the active colour, the other in the border colour
    const QImage picture = title.picture().toImage();
    for (const auto& [index, rgb] : {std::pair{1, qRgb(255, 255, 192)}, std::pair{2, qRgb(176, 176, 255)}}) {
        const TypeLable& l = labels[static_cast<size_t>(index)];
        // The half disc is measured by the tab height in pixels, rounded up to an even number so
        // that it halves exactly. A height of 25 gives 26, and the sample is taken 10 pixels right
        // of the tab's left edge and 13 below its top.
        int hp = l.height / 15;
        hp += hp % 2;
        EXPECT_EQ(picture.pixel(l.left / 15 + hp / 2 - 3, l.top / 15 + hp / 2), rgb) << index;
    }
}

TEST_F(ControlsTest, ClickingATabSelectsItsGroupWithTheDefaultItem)
{
    // Taken as a copy, because the click redraws the tabs and a reference into the labels might
    // not survive that.
    const TypeLable contacts = title.titleLabels()[2];
    QTest::mouseClick(&title, Qt::LeftButton, {}, centre(contacts));
    // A tab carries only its group; the item in these events comes from the group's default list
    // name, MyContacts.
    EXPECT_EQ(recorder.events, (QStringList{"MouseClickBefore(Contacts,MyContacts)", "TitleChange", "ListChange",
                                            "MouseClick(Contacts,MyContacts)"}));
    EXPECT_EQ(model.getTitleName(), QStringLiteral("Contacts"));
    EXPECT_TRUE(title.isEnabled());
    // the list followed the model
    EXPECT_EQ(shownRows(), QStringList{"MyContacts"});
}

TEST_F(ControlsTest, RightButtonsAndGapsSelectNothingAndEdgesDo)
{
    const TypeLable contacts = title.titleLabels()[2];
    QTest::mouseClick(&title, Qt::RightButton, {}, centre(contacts));
    // The gap is 3 pixels wide, but a tab's right edge still belongs to it. Two pixels left of
    // Contacts is therefore the first column that hits neither tab.
    const int gapX = (contacts.left - 2 * 15) / 15;
    QTest::mouseClick(&title, Qt::LeftButton, {}, QPoint(gapX, centre(contacts).y()));
    EXPECT_TRUE(recorder.events.isEmpty());
    // the right edge belongs to the tab
    QTest::mouseClick(&title, Qt::LeftButton, {}, QPoint((contacts.left + contacts.width) / 15, centre(contacts).y()));
    EXPECT_EQ(model.getTitleName(), QStringLiteral("Contacts"));
}

TEST_F(ControlsTest, HoverHighlightsOtherTabsAndLeavingClearsIt)
{
    const QPoint overContacts = centre(title.titleLabels()[2]);
    hover(&title, overContacts);
    EXPECT_TRUE(title.titleLabels()[2].mouseMoving);
    // Moving onto the current tab gives it no highlight but must still clear the one left on
    // Contacts.
    hover(&title, centre(title.titleLabels()[1]));
    EXPECT_FALSE(title.titleLabels()[1].mouseMoving) << "the current tab never hovers";
    EXPECT_FALSE(title.titleLabels()[2].mouseMoving);
    hover(&title, overContacts);
    // Calls the handler directly instead of moving a real pointer, which an offscreen run does not
    // have.
    title.mouseLeft();
    EXPECT_FALSE(title.titleLabels()[2].mouseMoving);
}

TEST_F(ControlsTest, ArrowButtonsScrollARowThatDoesNotFit)
{
    // Six long captions overflow the 450 pixels that remain of the 600 after the start offset,
    // which is what brings up the right arrow.
    for (int i = 0; i < 6; ++i) {
        ClsColumnTitle* g = model.add(QStringLiteral("More%1").arg(i), QStringLiteral("A longer group %1").arg(i)).value();
        (void)g->add(QStringLiteral("X"), QStringLiteral("X"));
    }
    // Adding groups does not rely on a redraw by itself; initialising again makes the control lay
    // out the longer row.
    model.initColumnBar();
    EXPECT_EQ(title.firstTitleIndex(), 1);
    EXPECT_FALSE(title.leftButton()->isVisible());
    ASSERT_TRUE(title.rightButton()->isVisible());
    // The arrows stand side by side at the right end, 16 pixels each: right at 584 and left at 568
    // in a 600 pixel wide control.
    EXPECT_EQ(title.rightButton()->x(), title.width() - 16);

    QTest::mouseClick(title.rightButton(), Qt::LeftButton);
    // One click scrolls by one tab. The first tab is hidden, the second takes over the start
    // position, and the left arrow appears because there is now something to go back to.
    EXPECT_EQ(title.firstTitleIndex(), 2);
    EXPECT_FALSE(title.titleLabels()[1].visible);
    EXPECT_EQ(title.titleLabels()[2].left, 150 * 15);
    EXPECT_TRUE(title.leftButton()->isVisible());
    EXPECT_EQ(title.leftButton()->x(), title.width() - 32);

    QTest::mouseClick(title.leftButton(), Qt::LeftButton);
    EXPECT_EQ(title.firstTitleIndex(), 1);
    EXPECT_FALSE(title.leftButton()->isVisible());
}

TEST_F(ControlsTest, ATabDrawnBeforeInitStartsThreePixelsFromTheEdge)
{
    // This control joins after the model was initialised and never receives that event, so it
    // draws from 3 pixels, or 45 twips, instead of 150 pixels.
    ColumnBarTitle fresh;
    fresh.resize(600, 31);
    fresh.setTitleColumns(&model);
    fresh.titleDraw();
    ASSERT_GE(fresh.titleLabels().size(), 2u);
    EXPECT_EQ(fresh.titleLabels()[1].left, 3 * 15);
    // fresh is destroyed at the end of this test while the model lives on, so the link is cut
    // first.
    fresh.setTitleColumns(nullptr);
}

TEST_F(ControlsTest, ListShowsTopLevelItemsAndOpensAParentOnClick)
{
    EXPECT_EQ(shownRows(), (QStringList{"N", "P", "Q"}));
    // Top-level rows sit 10 pixels in, the first one 5 pixels down, with 10 pixels between rows. A
    // 160 pixel wide list gives rows of 2400 - 150 = 2250 twips.
    EXPECT_EQ(row("N")->left, 10 * 15);
    EXPECT_EQ(row("N")->top, 5 * 15);
    EXPECT_EQ(row("P")->top, row("N")->top + row("N")->height + 10 * 15);
    EXPECT_EQ(row("N")->width, list.width() * 15 - 10 * 15);

    QTest::mouseClick(&list, Qt::LeftButton, {}, centre(*row("P")));
    EXPECT_EQ(recorder.events, QStringList{"ListChange"}) << "a parent item asks no permission and opens nothing";
    EXPECT_EQ(shownRows(), (QStringList{"N", "P", "P1", "P2", "Q"}));
    // A sub item is indented by another 10 pixels, so its left is 300 twips instead of 150.
    EXPECT_EQ(row("P1")->left, 20 * 15);
    // Active rows are addressed by position in the group, counting sub items whether shown or not:
    // N 1, P 2, P1 3, P2 4, Q 5.
    EXPECT_TRUE(list.isListItemActive(1)); // N, the open screen
    EXPECT_TRUE(list.isListItemActive(2)); // P, opened

    QTest::mouseClick(&list, Qt::LeftButton, {}, centre(*row("P")));
    EXPECT_EQ(shownRows(), (QStringList{"N", "P", "Q"}));
    // Closed again, P loses its active state because the open screen is N, which is not one of its
    // sub items.
    EXPECT_FALSE(list.isListItemActive(2));

    // open again and pick a sub item: it and its parent are active, the sibling stays
    QTest::mouseClick(&list, Qt::LeftButton, {}, centre(*row("P")));
    recorder.events.clear();
    QTest::mouseClick(&list, Qt::LeftButton, {}, centre(*row("P1")));
    EXPECT_EQ(recorder.events, (QStringList{"MouseClickBefore(Accounts,P1)", "ListChange", "MouseClick(Accounts,P1)"}));
    EXPECT_EQ(shownRows(), (QStringList{"N", "P", "P1", "P2", "Q"}));
    EXPECT_TRUE(list.isListItemActive(3));
    EXPECT_TRUE(list.isListItemActive(2));
    EXPECT_FALSE(list.isListItemActive(1));
    // closing P hides its sub items and keeps P active as the parent of the open one
    QTest::mouseClick(&list, Qt::LeftButton, {}, centre(*row("P")));
    EXPECT_EQ(shownRows(), (QStringList{"N", "P", "Q"}));
    EXPECT_TRUE(list.isListItemActive(2));
}

TEST_F(ControlsTest, ASingleGroupModelLeavesTheListAsItWas)
{
    // A copy, so that the labels can be compared after the draw call.
    const auto before = list.listLabels();
    ClsColumns single;
    (void)single.add(QStringLiteral("Only"));
    // A model with one group leaves nothing to choose between, and the list keeps the labels it
    // already had.
    list.setListColumns(&single);
    list.listDraw();
    EXPECT_EQ(list.listLabels(), before);
    // single ends with this test, so the fixture's model is put back before that happens.
    list.setListColumns(&model);
}

TEST_F(ControlsTest, ShortListScrollsWithTheDrawnButtons)
{
    // A visible widget handles a resize at once, so the buttons can be checked without running the
    // event loop.
    list.resize(160, 100);
    ASSERT_TRUE(list.downButton()->isVisible());
    // Unlike the left arrow of the tabs, the up button shows even while the first row is at the
    // top.
    EXPECT_TRUE(list.upButton()->isVisible());
    EXPECT_EQ(list.upButton()->y(), list.height() - 32);
    EXPECT_EQ(list.downButton()->x(), list.width() / 2);

    QTest::mouseClick(list.downButton(), Qt::LeftButton);
    // One click moves the first shown row by one, from N to P.
    EXPECT_EQ(list.firstListIndex(), 2);
    EXPECT_EQ(shownRows().first(), QStringLiteral("P"));
    QTest::mouseClick(list.upButton(), Qt::LeftButton);
    EXPECT_EQ(list.firstListIndex(), 1);

    list.resize(160, 400);
    EXPECT_FALSE(list.downButton()->isVisible());
    EXPECT_FALSE(list.upButton()->isVisible());
}

TEST_F(ControlsTest, ListHoverSkipsActiveRowsAndLeavingClearsIt)
{
    hover(&list, centre(*row("Q")));
    EXPECT_TRUE(row("Q")->mouseMoving);
    // N is the open item, so it takes no highlight, yet passing over it clears the one on Q.
    hover(&list, centre(*row("N")));
    EXPECT_FALSE(row("N")->mouseMoving);
    EXPECT_FALSE(row("Q")->mouseMoving);
    hover(&list, centre(*row("Q")));
    list.mouseLeft();
    EXPECT_FALSE(row("Q")->mouseMoving);
}

TEST_F(ControlsTest, DraggingTheEdgeKeepsTheWidthWithinItsBounds)
{
    // The edge is dragged in a parent 800 pixels wide, so the list can grow beyond its starting
    // size.
    QWidget host;
    host.resize(800, 400);
    ColumnBarList edge(&host);
    edge.resize(160, 300);
    host.show();
    QSignalSpy resized(&edge, &ColumnBarList::resized);
    struct Case {
        int releaseX;
        int width;
    };
    // Releasing at x makes the list x + 1 pixels wide, so 100 gives 101. Releases at -500 and 900
    // are held to the bounds 50 and 400.
    for (const Case& c : {Case{100, 101}, Case{-500, 50}, Case{900, 400}}) {
        // Each drag starts again from 160 pixels, and the press lands on column 159, the last one
        // inside the widget.
        edge.resize(160, 300);
        QTest::mousePress(&edge, Qt::LeftButton, {}, QPoint(edge.width() - 1, 10));
        QTest::mouseRelease(&edge, Qt::LeftButton, {}, QPoint(c.releaseX, 10));
        EXPECT_EQ(edge.width(), c.width) << c.releaseX;
    }
    // One signal per drag: the resets made by the test itself must not count as user resizing.
    EXPECT_EQ(resized.count(), 3);
}

} // namespace
} // namespace qv::columnbar

namespace qv::columnbar {
namespace {

TEST(ControlsLifetime, AModelDroppedFirstLeavesTheControlsWithoutIt)
{
    // The controls are declared outside the block so that they outlive the model. Its destruction
    // has to clear their pointers, and drawing afterwards must cope with having no model.
    ColumnBarTitle title;
    ColumnBarList list;
    {
        ClsColumns model;
        (void)model.add(QStringLiteral("A"));
        title.setTitleColumns(&model);
        list.setListColumns(&model);
    }
    EXPECT_EQ(title.titleColumns(), nullptr);
    EXPECT_EQ(list.listColumns(), nullptr);
    title.titleDraw();
    list.listDraw();
}

TEST(ControlsLook, StoredPropertiesComeBackAndMissingOnesTakeTheirDefaults)
{
    ColumnBarTitle title;
    title.setTitleStartLeft(120);
    title.setFontBoldTitle(false);
    ColumnBarTitle again;
    // Saved values go through a map into a second control, so the getters cannot be answering from
    // the first one's state.
    again.loadProperties(title.saveProperties());
    EXPECT_EQ(again.titleStartLeft(), 120);
    EXPECT_FALSE(again.fontBoldTitle());
    // Loading replaces the whole look instead of merging: the start left of 120 returns to 150
    // because its key is absent. Text that is not a colour counts as missing and gives the default
    // too.
    again.loadProperties({{QStringLiteral("ColorFocus"), QStringLiteral("not a colour")}});
    EXPECT_EQ(again.titleStartLeft(), 150);
    EXPECT_EQ(again.colorTitleBackground(), 0x00600000u);
    EXPECT_EQ(again.colorFocus(), 0x00FFE0E0u);

    ColumnBarList list;
    // Only two values are stored; the bold flag below falls back to its default, true.
    list.loadProperties({{QStringLiteral("ColorListText"), 0x00D0FFFFu}, {QStringLiteral("FontSizeList"), 9.0}});
    EXPECT_EQ(list.colorListText(), 0x00D0FFFFu);
    EXPECT_EQ(list.fontSizeList(), 9.0);
    EXPECT_TRUE(list.fontBoldList());
    EXPECT_EQ(list.saveProperties().value(QStringLiteral("FontSizeList")).toDouble(), 9.0);
}

} // namespace
} // namespace qv::columnbar
