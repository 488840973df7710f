// The drawn check box: the value cycles by edit mode, the lock, the space bar's by-reference KeyCode,
// what the surface shows, its fixed size and its saved properties.
#include "sheettestsupport.h"

#include "sfcheck.h"

#include "olecolor.h"

#include <gtest/gtest.h>

using namespace sheettest;
using qv::sheets::SFCheck;

namespace {

// Listener that counts clicks and can write 0 back through the KeyCode reference. The two flags
// are separate, so a test can cancel the press, the release, both or neither.
class Recorder : public qv::sheets::SFCheckListener {
public:
    void KeyDown(SFCheck&, qint16& KeyCode, qint16&) override
    {
        if (zeroOnDown)
            KeyCode = 0;
    }
    void KeyUp(SFCheck&, qint16& KeyCode, qint16&) override
    {
        if (zeroOnUp)
            KeyCode = 0;
    }
    void Click(SFCheck&) override { ++clicks; }
    bool zeroOnDown = false;
    bool zeroOnUp = false;
    int clicks = 0;
};

// The 7 by 7 pixels in the middle of the box.
QImage middle(const SFCheck& box)
{
    // Pixels 3 to 9 both ways: three are left out on each side of the 13-pixel box (3 + 7 + 3).
    // The copy must match the mark pictures in size, since images of different sizes never compare
    // equal.
    return box.surface().copy(3, 3, 7, 7);
}

// Compares with the current surface colour, not a fixed one. The outermost pixel on each side is
// left out, so whatever is drawn along the edge does not count.
bool isEmptyInside(const SFCheck& box)
{
    const QColor surface = qv::ui::oleToColor(box.surfaceColor());
    const QImage inside = box.surface().copy(1, 1, 11, 11);
    for (int y = 0; y < inside.height(); ++y) {
        for (int x = 0; x < inside.width(); ++x) {
            if (inside.pixelColor(x, y) != surface)
                return false;
        }
    }
    return true;
}

} // namespace

TEST(SFCheck, AClickMovesTheValueByEditModeAndRaisesClick)
{
    struct Case {
        qint32 editMode;
        qint32 from;
        qint32 to;
    };
    // Mode 0 swaps 0 and 1 and sends 2 back to 0; mode 1 goes round 0, 1, 2, 0. A 7 stays 7 in
    // both modes.
    const QList<Case> cases = {{0, 0, 1}, {0, 1, 0}, {0, 2, 0}, {1, 0, 1}, {1, 1, 2}, {1, 2, 0}, {0, 7, 7}, {1, 7, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("mode %1 from %2").arg(c.editMode).arg(c.from).toStdString());
        SFCheck box;
        box.setEditMode(c.editMode);
        box.setValue(c.from);
        Recorder recorder;
        box.addListener(&recorder);
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, 6));
        EXPECT_EQ(box.Value(), c.to);
        // Expected for 7 to 7 as well: the event follows the click, not a change of value.
        EXPECT_EQ(recorder.clicks, 1);
        // The recorder is declared after the box and so is destroyed first; it has to be taken off
        // while both still exist.
        box.removeListener(&recorder);
    }
}

TEST(SFCheck, TheMarkShowsTheValue)
{
    SFCheck box;
    box.setEditMode(1);
    box.setValue(1);
    EXPECT_EQ(middle(box), SFCheck::tickPicture());
    box.setValue(2);
    EXPECT_EQ(middle(box), SFCheck::thirdStatePicture());
    // The value is already 2 when it is set again, so this covers a change of mode followed by an
    // unchanged value: the third-state mark must go.
    box.setEditMode(0);
    box.setValue(2);
    EXPECT_TRUE(isEmptyInside(box));
    // Puts a tick there first. The inside is already empty at this point, so setting 0 alone would
    // pass without erasing anything.
    box.setValue(1);
    box.setValue(0);
    EXPECT_TRUE(isEmptyInside(box));
    // A value outside 0 to 2 draws nothing and leaves what was there.
    box.setValue(1);
    box.setValue(7);
    EXPECT_EQ(middle(box), SFCheck::tickPicture());
}

TEST(SFCheck, ALockedBoxShowsThePressButKeepsItsValueAndRaisesNoClick)
{
    SFCheck box;
    box.setValue(1);
    box.setLocked(true);
    Recorder recorder;
    box.addListener(&recorder);
    // Press and release are sent apart so that the colour can be read while the button is down.
    QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(box.surfaceColor(), qv::sheets::kButtonFace);
    QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(box.surfaceColor(), qv::sheets::kWindowBackground);
    EXPECT_EQ(box.Value(), 1);
    EXPECT_EQ(middle(box), SFCheck::tickPicture());
    EXPECT_EQ(recorder.clicks, 0);
    box.removeListener(&recorder);
}

TEST(SFCheck, ZeroingKeyCodeStopsTheSpaceBarsPressAndToggle)
{
    struct Case {
        const char* name;
        bool zeroOnDown;
        bool zeroOnUp;
        quint32 surfaceWhileDown;
        qint32 after;
    };
    // Each key event is cancelled on its own. Zeroed going down, the surface keeps the window
    // colour but the release still toggles 0 to 1; zeroed going up, the box looks pressed but
    // stays 0.
    const QList<Case> cases = {
        {"untouched", false, false, qv::sheets::kButtonFace, 1},
        {"zeroed going down", true, false, qv::sheets::kWindowBackground, 1},
        {"zeroed going up", false, true, qv::sheets::kButtonFace, 0},
        {"zeroed both ways", true, true, qv::sheets::kWindowBackground, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SFCheck box;
        Recorder recorder;
        recorder.zeroOnDown = c.zeroOnDown;
        recorder.zeroOnUp = c.zeroOnUp;
        box.addListener(&recorder);
        QTest::keyPress(&box, Qt::Key_Space);
        EXPECT_EQ(box.surfaceColor(), c.surfaceWhileDown);
        QTest::keyRelease(&box, Qt::Key_Space);
        EXPECT_EQ(box.Value(), c.after);
        // The expected value doubles as the click count: a new box starts at 0, so one toggle
        // gives value 1 and one click, and no toggle gives 0 and none.
        EXPECT_EQ(recorder.clicks, c.after);
        box.removeListener(&recorder);
    }
}

TEST(SFCheck, TheBoxIsThirteenPixelsWhateverItIsGiven)
{
    SFCheck box;
    // Asks for 20 pixels a side (300 / 15). The position is kept, 150 / 15 = 10, and the size
    // becomes 13 * 15 = 195 twips.
    box.setTwipsGeometry(QRect(150, 150, 300, 300));
    EXPECT_EQ(box.twipsGeometry(), QRect(150, 150, 195, 195));
    EXPECT_EQ(box.size(), QSize(13, 13));
    EXPECT_EQ(box.pos(), QPoint(10, 10));
}

TEST(SFCheck, SavedPropertiesRoundTripAndANewBoxSavesNothing)
{
    SFCheck box;
    box.InitProperties();
    qv::controls::PropertyBag empty;
    box.WriteProperties(empty);
    EXPECT_TRUE(empty.isEmpty());

    box.setValue(2);
    box.setEditMode(1);
    box.setBoxEnabled(false);
    box.setLocked(true);
    qv::controls::PropertyBag bag;
    box.WriteProperties(bag);
    // List equality depends on order, so the order in which the keys are written is checked too.
    EXPECT_EQ(bag.keys(), (QStringList{QStringLiteral("Value"), QStringLiteral("EditMode"), QStringLiteral("Enabled"),
                                       QStringLiteral("Locked")}));
    SFCheck loaded;
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.Value(), 2);
    EXPECT_EQ(loaded.EditMode(), 1);
    EXPECT_FALSE(loaded.Enabled());
    EXPECT_TRUE(loaded.Locked());
    // This picture needs value 2 and edit mode 1 together; in mode 0 the inside would be empty. So
    // loading must redraw with both in place.
    EXPECT_EQ(middle(loaded), SFCheck::thirdStatePicture());
}
