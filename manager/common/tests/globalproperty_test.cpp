// GlobalProperty's pop-up routines: the twips per pixel, the frame protocol measured on the grey
// list at 15 twips per pixel, the placement rule, what the Show routines store and set and in which
// order, how a failed step leaves things, and the list query through the data session.
#include "managerpopuptest.h"

#include "frmpoplisttextgray.h"
#include "popform.h"
#include "popframe.h"

#include "frmpoplistid.h"
#include "frmpoplisttext.h"
#include "frmpoptext.h"

#include <QListWidget>
#include <QtTest/QTest>

namespace qv::manager::test {
namespace {

using screens::PopForm;
using screens::PopRect;

// A pop-up that records the members set on it, in order.
class RecordingForm : public PopForm {
public:
    using PopForm::PopForm;
    // PopForm calls this with the member's name when one is set, so the list holds both which
    // members a Show routine sets and in what order.
    void memberAssigned(const char* name) override { assigned << QLatin1String(name); }
    QStringList assigned;
};

// Adds to the shared fixture a two-row answer for "SEL T" and the helpers that open a real grey
// list or put a recording form in place of a registered one.
class GlobalPropertyTest : public ManagerPopupTest {
protected:
    void SetUp() override
    {
        ManagerPopupTest::SetUp();
        data.sources.insert("SEL T", column("F_HELPCOL1", {"one", "two"}));
    }
    // Shows the grey list through the routine under test, then fetches the form from the registry,
    // because the routine returns only a status. The result is null when the registry holds no
    // form of that type, so callers assert on it before use.
    FrmPopListTextGray* openGrey(const PopRect& at)
    {
        EXPECT_EQ(GlobalProperty::ShowPopListTextGray(&main, at, &ds, "F_TEXT", Variant::null(), "SEL T",
                                                      "F_HELPCOL1"),
                  0);
        auto* form =
            qobject_cast<FrmPopListTextGray*>(screens::PopFormRegistry::sharedInstance("FrmPopListTextGray"));
        activate(form);
        return form;
    }
    // A closed pop-up may be hidden or already deleted. The QPointer turns null on deletion, so
    // both count as closed, and the event rounds let a posted close or delete run first.
    static bool closed(const QPointer<QWidget>& form)
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        return !form || !form->isVisible();
    }
    // Registers a factory that ignores its parent argument and hands back this one form, so the
    // test holds the pointer before the Show routine runs. The form is a child of main, which owns
    // it.
    RecordingForm* recordAs(const char* name)
    {
        auto* form = new RecordingForm(&main);
        screens::PopFormRegistry::registerForm(QLatin1String(name), [form](QWidget*) -> PopForm* { return form; });
        return form;
    }
};

TEST_F(GlobalPropertyTest, TwipsPerPixelAreTheScreensWholeNumbers)
{
    // Both values are zeroed so that a 15 can only come from the call. 1440 twips to the inch at
    // 96 pixels to the inch gives 15.
    GlobalProperty::g_TwipsPerPixelX = 0;
    GlobalProperty::g_TwipsPerPixelY = 0;
    GlobalProperty::GetTwipsPerPixel();
    EXPECT_EQ(GlobalProperty::g_TwipsPerPixelX, 15);
    EXPECT_EQ(GlobalProperty::g_TwipsPerPixelY, 15);
}

TEST_F(GlobalPropertyTest, TheAnchorIsTheFramesOneRecord)
{
    // Written under one name and read under the other: the two must be the same storage, not
    // copies that could drift apart.
    GlobalProperty::g_PopAnchorRect = PopRect{1, 2, 3, 4};
    EXPECT_EQ(screens::MdlProcessForm::PopAnchorRect, (PopRect{1, 2, 3, 4}));
}

// The zones run clockwise from the left edge: 1 left, 2 top-left, 3 top, 4 top-right, 5 right, 6
// bottom-right, 7 bottom, 8 bottom-left, and 0 for the inside. The band is less than 10 px deep,
// so 135 twips (9 px) is in it and 150 twips (10 px) is not.
TEST_F(GlobalPropertyTest, BorderZonesAtFifteenTwipsPerPixel)
{
    FrmPopListTextGray* form = openGrey(anchor());
    ASSERT_NE(form, nullptr);
    // Positions are in twips from the form's own top left corner, so its size is converted too.
    // The side cases use y = 1500, which is 100 px down; the form must be at least 110 px high for
    // that point to stay clear of the bottom band.
    const float w = float(form->width() * 15);
    const float h = float(form->height() * 15);
    struct Case {
        const char* name;
        float x, y;
        int zone;
    };
    const Case cases[] = {
        {"9 px from left and top", 135, 135, 2},
        {"exactly 10 px from the left", 150, 1500, 0},
        {"9 px from the left", 135, 1500, 1},
        {"top edge", 1000, 135, 3},
        {"top-right", w - 135, 135, 4},
        {"right edge", w - 135, 1500, 5},
        {"exactly 10 px from the right", w - 150, 1500, 0},
        {"bottom-right", w - 135, h - 135, 6},
        {"bottom edge", 1000, h - 135, 7},
        {"bottom-left", 135, h - 135, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(screens::GetBorderPosition(form, c.x, c.y), c.zone) << c.name;
}

TEST_F(GlobalPropertyTest, DraggingEdgesKeepsThirtyPixelsAndTheOppositeEdge)
{
    FrmPopListTextGray* form = openGrey(anchor());
    ASSERT_NE(form, nullptr);
    const QRect before = form->frameGeometry();
    // The press is 5 px inside the left edge. Dragging from 75 to 75 plus the full width would
    // leave a width of 0, so the lower limit has to step in.
    float sx = 75;
    float sy = 1500;
    // The left edge dragged far to the right: width 30 px (450 twips), right edge kept.
    screens::ResizePopFrm(form, screens::EdgeLeft, 75 + float(before.width() * 15), 1500, sx, sy);
    EXPECT_EQ(form->frameGeometry().width() * 15, 450);
    // A left-edge drag moves the frame's origin as well as its width. If only the width were
    // limited, the right edge would wander off once the limit is reached.
    EXPECT_EQ(form->frameGeometry().right(), before.right());
    EXPECT_EQ(sx, 75) << "a left edge keeps the drag start";

    // The right edge dragged far to the left: 30 px, left edge kept.
    const QRect narrow = form->frameGeometry();
    // The form is 30 px wide by now, so the press is at 450 - 75 = 375 twips. The drag to -3000
    // asks for 225 px less, and the width must stay at the limit.
    sx = float(narrow.width() * 15 - 75);
    screens::ResizePopFrm(form, screens::EdgeRight, -3000, 1500, sx, sy);
    EXPECT_EQ(form->frameGeometry().width(), 30);
    EXPECT_EQ(form->frameGeometry().left(), narrow.left());
}

TEST_F(GlobalPropertyTest, TheBottomRightCornerFollowsTheMouseWithoutAccumulating)
{
    FrmPopListTextGray* form = openGrey(anchor());
    ASSERT_NE(form, nullptr);
    const QSize start = form->size();
    // sx and sy are passed by reference and hold the point the next move is measured from. For
    // this corner each call moves them on to the mouse position.
    float sx = float(start.width() * 15 - 75);
    float sy = float(start.height() * 15 - 75);
    const float x0 = sx;
    const float y0 = sy;
    // Three moves of 5 px each from the press: the size grows by 5, 10, 15 px, not by 5, 15, 30.
    for (int step = 1; step <= 3; ++step) {
        // In step 2 the mouse is at x0 + 150 and sx at x0 + 75, so this call adds 75 twips, or 5
        // px, to a form that is already 5 px larger.
        screens::ResizePopFrm(form, screens::EdgeBottomRight, x0 + float(step * 75), y0 + float(step * 75), sx, sy);
        EXPECT_EQ(sx, x0 + float(step * 75));
        EXPECT_EQ(sy, y0 + float(step * 75));
        EXPECT_EQ(form->size(), start + QSize(step * 5, step * 5)) << step;
    }
    // The resize fitted the list again.
    EXPECT_EQ(form->list()->geometry(), QRect(3, 3, form->width() - 6, form->height() - 6));
}

// Checks the rule as plain arithmetic on twips, with no window involved. The screen is 21000 by
// 13500 twips and the pop-up 3000 by 3000. An all-zero anchor stands for none, which gives the
// centred position (9000, 5250).
TEST_F(GlobalPropertyTest, PlacementBesideTheAnchor)
{
    const QRect screen(0, 0, 1400 * 15, 900 * 15);
    const qint32 w = 3000;
    const qint32 h = 3000;
    struct Case {
        const char* name;
        PopRect anchor;
        QPoint at;
    };
    // Right edges are lined up first: 9000 - 3000 = 6000. For the anchor ending at 1500 that would
    // be -1500, so the left edges meet at 150 instead. Below is preferred, but 12300 + 3000 passes
    // 13500, so the pop-up goes above at 12000 - 3000 = 9000. When the anchor's top is 1500 there
    // is no room above either, and it is pushed up to 10500.
    const Case cases[] = {
        {"no anchor: centred", {}, {(21000 - w) / 2, (13500 - h) / 2}},
        {"right edges meet, below", {6000, 1500, 9000, 1800}, {9000 - w, 1800}},
        {"room only to the right of a left-edge anchor", {150, 1500, 1500, 1800}, {150, 1800}},
        {"near the bottom with room above: above", {6000, 12000, 9000, 12300}, {9000 - w, 12000 - h}},
        {"near the bottom, no room above: below and pushed up", {6000, 1500, 9000, 12300}, {9000 - w, 13500 - h}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(screens::popFramePosition(c.anchor, w, h, screen), c.at) << c.name;
    // A pop-up wider than the room either side of a left-edge anchor opens at left 0.
    EXPECT_EQ(screens::popFramePosition({150, 1500, 1500, 1800}, 21000, h, screen).x(), 0);
    // A pop-up taller than the screen keeps its top on the screen.
    EXPECT_EQ(screens::popFramePosition({6000, 1500, 9000, 1800}, w, 20000, screen).y(), 0);
}

TEST_F(GlobalPropertyTest, TheGreyListOpensBesideItsAnchor)
{
    FrmPopListTextGray* form = openGrey(anchor());
    ASSERT_NE(form, nullptr);
    // QRect's right() and bottom() name the last pixel inside the rectangle, so the edge the
    // pop-up must touch is one further.
    const QRect r(field->mapToGlobal(QPoint(0, 0)), field->size());
    // Placed for the load size 100 x 120 px with the right edges meeting, then given the list's
    // size there; the provisional frame may differ from 100 px by the window system's rounding.
    EXPECT_EQ(form->frameGeometry().top(), r.bottom() + 1);
    EXPECT_NEAR(form->frameGeometry().left(), r.right() + 1 - 100, 1);
}

// Recording forms stand in for the real ones, so the check covers the assignments alone. The grey
// list must match the plain text list member for member.
TEST_F(GlobalPropertyTest, ShowRoutinesSetTheMembersInOrder)
{
    const PopRect at{15, 30, 45, 60};
    RecordingForm* text = recordAs("FrmPopListText");
    EXPECT_EQ(GlobalProperty::ShowPopListText(&main, at, &ds, "F_TEXT", Variant::fromString("v"), "SEL T", "C"), 0);
    EXPECT_EQ(text->assigned,
              (QStringList{"m_DataSource", "m_FieldName", "m_Value", "m_ViewByString", "m_ViewByFieldName"}));
    // The form keeps the address of the caller's data source, so the data source has to outlive
    // the form.
    EXPECT_EQ(text->m_DataSource, &ds);
    EXPECT_EQ(text->m_Value, Variant::fromString("v"));
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(text->parentWidget(), &main);

    RecordingForm* grey = recordAs("FrmPopListTextGray");
    EXPECT_EQ(GlobalProperty::ShowPopListTextGray(&main, at, &ds, "F_TEXT", {}, "SEL T", "C"), 0);
    EXPECT_EQ(grey->assigned, text->assigned);

    // The ID list works on a pair of fields, so it takes an ID name beside each text name, and the
    // parent form comes last.
    RecordingForm* id = recordAs("FrmPopListID");
    EXPECT_EQ(GlobalProperty::ShowPopListID(&main, at, &ds, "F_ID", "F_TEXT", {}, "SEL T", "I", "C"), 0);
    EXPECT_EQ(id->assigned, (QStringList{"m_DataSource", "m_FieldIDName", "m_FieldName", "m_Value", "m_ViewByString",
                                         "m_ViewByFieldIDName", "m_ViewByFieldName", "m_ParentForm"}));
    EXPECT_EQ(id->m_ParentForm, &main);
    EXPECT_EQ(id->m_ViewByFieldIDName, "I");

    RecordingForm* memo = recordAs("FrmPopText");
    // This routine hands back the form itself where the list routines return 0, so its failure is
    // a null pointer, not -1.
    EXPECT_EQ(GlobalProperty::ShowPopText(&main, at, &ds, "F_TEXT", {}), memo);
    EXPECT_EQ(memo->assigned, (QStringList{"m_DataSource", "m_FieldName", "m_Value"}));
    EXPECT_EQ(GlobalProperty::g_PopAnchorRect, at);
}

TEST_F(GlobalPropertyTest, AFailureAfterStoringTheAnchorShowsNothing)
{
    // An empty factory makes the creation of each form fail, a step that comes after the anchor is
    // stored.
    for (const char* name : {"FrmPopListText", "FrmPopListID", "FrmPopText", "FrmPopListTextGray"})
        screens::PopFormRegistry::registerForm(QLatin1String(name), {});
    const QList<QWidget*> before = QApplication::topLevelWidgets();
    const PopRect at{150, 300, 450, 600};
    EXPECT_EQ(GlobalProperty::ShowPopListText(&main, at, &ds, "F_TEXT", {}, "SEL T", "C"), -1);
    EXPECT_EQ(GlobalProperty::g_PopAnchorRect, at);
    // The anchor is cleared between the calls, so each routine has to store it itself and cannot
    // pass on the value left by the one before.
    GlobalProperty::g_PopAnchorRect = {};
    EXPECT_EQ(GlobalProperty::ShowPopListTextGray(&main, at, &ds, "F_TEXT", {}, "SEL T", "C"), -1);
    EXPECT_EQ(GlobalProperty::g_PopAnchorRect, at);
    GlobalProperty::g_PopAnchorRect = {};
    EXPECT_EQ(GlobalProperty::ShowPopListID(&main, at, &ds, "F_ID", "F_TEXT", {}, "SEL T", "I", "C"), -1);
    EXPECT_EQ(GlobalProperty::g_PopAnchorRect, at);
    GlobalProperty::g_PopAnchorRect = {};
    EXPECT_EQ(GlobalProperty::ShowPopText(&main, at, &ds, "F_TEXT", {}), nullptr);
    EXPECT_EQ(GlobalProperty::g_PopAnchorRect, at);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), before.size()) << "nothing made or shown";
    // The list query belongs to the form, so without a form none may reach the data session.
    EXPECT_TRUE(data.queries.isEmpty());
}

// Opens the list, closes it, moves the field and opens it again, to show that neither the old form
// nor its position is reused.
TEST_F(GlobalPropertyTest, ASecondShowMakesTheListAgainBesideTheNewAnchor)
{
    QPointer<FrmPopListTextGray> first = openGrey(anchor());
    ASSERT_TRUE(first);
    // The position is copied now because the form is deleted before the comparison.
    const QPoint firstAt = first->frameGeometry().topLeft();
    QTest::keyClick(first->list(), Qt::Key_Escape);
    ASSERT_TRUE(closed(first.data()));
    QApplication::processEvents();
    EXPECT_FALSE(first) << "a closed grey list frees itself";

    // The field moves down 80 px, and the second list must follow by exactly that distance.
    field->move(field->x(), field->y() + 80);
    QPointer<FrmPopListTextGray> second = openGrey(anchor());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->frameGeometry().topLeft(), firstAt + QPoint(0, 80));
    EXPECT_EQ(second->list()->count(), 2);
    // The query appears twice: the rows are read again for the new list.
    EXPECT_EQ(data.queries, (QStringList{"SEL T", "SEL T"}));
}

// Uses the real forms that installPopups makes available, each of which must report the system
// manager's build.
TEST_F(GlobalPropertyTest, TheLibraryFormsOpenInTheirSystemManagerBuild)
{
    // An ID list needs a numeric column and a text column; the single row is 7 with "seven".
    data.sources.insert("SEL ID", [] {
        Recordset rs(QList<FieldInfo>{FieldInfo{"I", VarType::Long, 4, true}, FieldInfo{"C", VarType::String, 50, true}});
        (void)rs.appendRow({Variant::fromLong(7), Variant::fromString("seven")});
        return rs;
    }());
    EXPECT_EQ(GlobalProperty::ShowPopListText(&main, anchor(), &ds, "F_TEXT", {}, "SEL T", "F_HELPCOL1"), 0);
    auto* text = qobject_cast<popups::FrmPopListText*>(screens::PopFormRegistry::sharedInstance("FrmPopListText"));
    ASSERT_NE(text, nullptr);
    activate(text);
    EXPECT_EQ(text->build(), popups::PopupBuild::SystemManager);
    EXPECT_EQ(text->list()->count(), 2);
    // Each list is closed with Escape before the next pop-up opens, so only one is up at a time.
    QTest::keyClick(text->list(), Qt::Key_Escape);

    EXPECT_EQ(GlobalProperty::ShowPopListID(&main, anchor(), &ds, "F_NUM", "F_TEXT", {}, "SEL ID", "I", "C"), 0);
    auto* id = qobject_cast<popups::FrmPopListID*>(screens::PopFormRegistry::sharedInstance("FrmPopListID"));
    ASSERT_NE(id, nullptr);
    activate(id);
    EXPECT_EQ(id->build(), popups::PopupBuild::SystemManager);
    EXPECT_EQ(id->list()->count(), 1);
    QTest::keyClick(id->list(), Qt::Key_Escape);
    QApplication::processEvents();

    PopForm* memo = GlobalProperty::ShowPopText(&main, anchor(), &ds, "F_TEXT", {});
    auto* editor = qobject_cast<popups::FrmPopText*>(memo);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->build(), popups::PopupBuild::SystemManager);
    // Only the two lists ran a query; the memo added none.
    EXPECT_EQ(data.queries, (QStringList{"SEL T", "SEL ID"}));
}

TEST_F(GlobalPropertyTest, OpenRecordsetBySQLGoesThroughTheDataSession)
{
    // The recordset starts with one old row, so a count of 2 shows that the rows were replaced and
    // not added to.
    Recordset rs = column("X", {"old"});
    EXPECT_EQ(GlobalProperty::OpenRecordsetBySQL(rs, "SEL T"), 0);
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(GlobalProperty::OpenRecordsetBySQL(rs, "SEL MISSING"), -1);
    EXPECT_FALSE(rs.isOpen()) << "the old rows are closed first";
    // Taking the session away makes the same query fail. TearDown calls this again, so a second
    // call has to be harmless.
    GlobalProperty::uninstallPopups();
    EXPECT_EQ(GlobalProperty::OpenRecordsetBySQL(rs, "SEL T"), -1) << "no session";
    // The last call is absent here, since it failed before it reached a session.
    EXPECT_EQ(data.queries, (QStringList{"SEL T", "SEL MISSING"}));
}

} // namespace
} // namespace qv::manager::test
