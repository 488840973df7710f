// The record toolbar: presses raise the command word, the host switches buttons by word, the idle
// state, unknown words, and the help number under the pointer.
#include "barmain.h"

#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace qv::toolbar {
namespace {

// Checks BarMain through its button table, its widgets and the buttonClick signal. Message boxes
// go to a recording port for the life of each test, so a test can read what would have been shown,
// or that nothing was. Buttons are addressed by their command word, and enabledKeys() leaves out
// the gaps, which sit in the same table with an enabled flag of their own.
class BarMainTest : public testing::Test {
protected:
    QStringList enabledKeys(const BarMain& bar) const
    {
        QStringList keys;
        for (const auto& b : bar.buttons()) {
            if (!b.gap && b.enabled)
                keys << b.key;
        }
        return keys;
    }

    // Must stay above scopedBoxes, which is initialised from it.
    std::shared_ptr<qv::ui::RecordingMessageBoxPort> boxes = std::make_shared<qv::ui::RecordingMessageBoxPort>();
    qv::ui::ScopedMessageBoxPort scopedBoxes{boxes};
};

TEST_F(BarMainTest, TheTwoButtonSets)
{
    struct Case {
        BarMain::ButtonSet set;
        int buttons;
        int gaps;
        QStringList idle;
    };
    for (const Case& c : {Case{BarMain::ButtonSet::Client, 22, 6, {"Synchronize", "Auto Correspondence", "Find", "Help"}},
                          Case{BarMain::ButtonSet::SystemManager, 16, 5, {"Help"}}}) {
        BarMain bar(c.set);
        const auto gaps = std::count_if(bar.buttons().begin(), bar.buttons().end(), [](const auto& b) { return b.gap; });
        // The table holds both kinds, so the gaps are subtracted: the Client set has 28 entries,
        // 22 of them buttons.
        EXPECT_EQ(static_cast<int>(bar.buttons().size()) - gaps, c.buttons);
        EXPECT_EQ(gaps, c.gaps);
        bar.setDefaultState();
        EXPECT_EQ(enabledKeys(bar), c.idle);
    }
    // Neither building the two sets nor their idle states may ask for a message box.
    EXPECT_TRUE(boxes->records().isEmpty());
}

TEST_F(BarMainTest, PressingAnEnabledButtonRaisesItsWord)
{
    BarMain bar;
    bar.show();
    QSignalSpy clicks(&bar, &BarMain::buttonClick);
    QTest::mouseClick(bar.buttonWidget(QStringLiteral("Cut")), Qt::LeftButton);
    // The spy is already listening, so a click on the disabled button would be counted.
    EXPECT_EQ(clicks.count(), 0) << "disabled at creation";
    bar.setButtonEnabled(QStringLiteral("Cut"), true);
    QTest::mouseClick(bar.buttonWidget(QStringLiteral("Cut")), Qt::LeftButton);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.first().first().toString(), QStringLiteral("Cut"));
    // The tooltip is the word followed by an ideographic space, U+3000.
    EXPECT_EQ(bar.buttonWidget(QStringLiteral("Delete Record"))->toolTip(), QStringLiteral("Delete Record\u3000"));
}

TEST_F(BarMainTest, UnknownWordsAreShownAndChangeNothing)
{
    BarMain bar;
    // Words match by exact case, so "cut" is as unknown as "Nothing" although "Cut" exists.
    for (const char* key : {"cut", "Nothing"}) {
        boxes->clear();
        bar.setButtonEnabled(QString::fromLatin1(key), true);
        ASSERT_EQ(boxes->records().size(), 1);
        EXPECT_EQ(boxes->records().first().request.title, QStringLiteral("Toolbar"));
        EXPECT_EQ(boxes->records().first().request.text, QStringLiteral("没有找到 '%1'相应按键。").arg(QString::fromLatin1(key)));
    }
    EXPECT_TRUE(enabledKeys(bar).isEmpty());
    // an empty word is the first gap's
    boxes->clear();
    bar.setButtonEnabled(QString(), false);
    EXPECT_TRUE(boxes->records().isEmpty());
    EXPECT_FALSE(bar.buttons()[3].enabled);
    bar.setAllEnabled(true);
    EXPECT_TRUE(bar.buttons()[3].enabled);
    // setAllEnabled() switched the gaps on too, but enabledKeys() skips them, which leaves the 22
    // buttons.
    EXPECT_EQ(enabledKeys(bar).size(), 22);
}

TEST_F(BarMainTest, HelpNumberUnderTheLastPointerPosition)
{
    BarMain bar;
    bar.show();
    EXPECT_EQ(bar.helpID(), 0);
    // Sends the move straight to the widget without touching the real pointer. sendEvent() returns
    // after delivery, so helpID() can be read on the next line.
    const auto moveOver = [&bar](QWidget* w, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    };
    QWidget* gap = bar.buttons()[3].widget;
    // The middle of the gap keeps clear of its edges, which do not count as inside.
    moveOver(gap, QPoint(gap->width() / 2, gap->height() / 2));
    EXPECT_EQ(bar.helpID(), 14);
    QWidget* help = bar.buttonWidget(QStringLiteral("Help"));
    moveOver(help, QPoint(5, 5));
    EXPECT_EQ(bar.helpID(), 38);
    // on a button's left edge the strict test finds nothing
    moveOver(help, QPoint(0, 5));
    EXPECT_EQ(bar.helpID(), 0);
}

} // namespace
} // namespace qv::toolbar
