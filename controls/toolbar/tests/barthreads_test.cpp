// The thread bar: panels for places, the tail's rectangle, going back to an earlier place (also
// while the host rebuilds the chain inside the event), refusals and cutting.
#include "barthreads.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <functional>

namespace qv::toolbar {
namespace {

// The tests build a chain of places A, B and C behind a fixed label panel, then compare panel
// texts and listener events after clicks and cuts. Panel numbers start at 1 with the label, so A
// is panel 2 and the tail C is panel 4, while the store counts places only. The recorder logs the
// callbacks in order, can refuse a click, and can run code inside the click event as a host would.
HistoryPlace threadPlaceNamed(const QString& list)
{
    HistoryPlace p;
    p.titleColumnName = QStringLiteral("Accounts");
    p.listColumnName = list;
    return p;
}

class ThreadsRecorder : public BarThreadsListener {
public:
    QStringList events;
    bool cancel = false;
    // Runs inside otherPanelClick, so the bar is changed while it is still handling the click;
    // when empty, nothing runs.
    std::function<void()> duringClick;

    void tailPanelClick(int l, int t, int r, int b) override { events << QStringLiteral("Tail(%1,%2,%3,%4)").arg(l).arg(t).arg(r).arg(b); }
    void otherPanelClickBefore(bool& c) override
    {
        events << QStringLiteral("Before");
        c = cancel;
    }
    void otherPanelClick(HistoryPlace& p) override
    {
        events << QStringLiteral("Click(%1)").arg(p.listColumnName);
        if (duringClick)
            duringClick();
    }
    void otherPanelClickAfter() override { events << QStringLiteral("After"); }
};

class BarThreadsTest : public testing::Test {
protected:
    void SetUp() override
    {
        bar.resize(800, 23);
        bar.show();
        bar.addListener(&recorder);
        for (const char* name : {"A", "B", "C"})
            bar.add(QString::fromLatin1(name), threadPlaceNamed(QString::fromLatin1(name)));
        // Lets pending show and layout events run before a test asks for panel rectangles.
        QApplication::processEvents();
    }
    // The recorder is declared after the bar and so destroyed first; without this the bar would be
    // left with a pointer to a dead listener.
    void TearDown() override { bar.removeListener(&recorder); }

    QStringList texts() const
    {
        QStringList t;
        // A star marks an inset panel. The label, panel 1, is left out of that check.
        for (int i = 1; i <= bar.panelCount(); ++i)
            t << bar.panelText(i) + (i > 1 && bar.panelInset(i) ? QStringLiteral("*") : QString());
        return t;
    }

    BarThreads bar;
    ThreadsRecorder recorder;
};

TEST_F(BarThreadsTest, PlacesFollowTheLabelWithTheTailInset)
{
    EXPECT_EQ(texts(), (QStringList{"Threads:", "A", "B", "C*"}));
    EXPECT_EQ(bar.store().count(), 3);
    bar.clickPanel(1);
    EXPECT_TRUE(recorder.events.isEmpty());
}

TEST_F(BarThreadsTest, TheTailReportsItsRectangle)
{
    const QRect tail = bar.panelRect(4);
    bar.clickPanel(4);
    ASSERT_EQ(recorder.events.size(), 1);
    // The third number is left plus width, which is one more than QRect::right() gives.
    EXPECT_EQ(recorder.events.first(), QStringLiteral("Tail(%1,0,%2,%3)").arg(tail.left()).arg(tail.left() + tail.width()).arg(23 * 15));
    EXPECT_EQ(texts(), (QStringList{"Threads:", "A", "B", "C*"}));
}

TEST_F(BarThreadsTest, AnEarlierPanelCutsTheChainBehindIt)
{
    // the host reopens the place: it drops the tail and adds a new one from inside the event
    recorder.duringClick = [this] {
        bar.removeLast();
        bar.add(QStringLiteral("D"), threadPlaceNamed(QStringLiteral("D")));
    };
    // Inside the event C goes and D comes, giving A, B, D; the cut behind panel 3 then takes D
    // away and leaves B as the inset tail.
    bar.clickPanel(3);
    EXPECT_EQ(recorder.events, (QStringList{"Before", "Click(B)", "After"}));
    EXPECT_EQ(texts(), (QStringList{"Threads:", "A", "B*"}));
    EXPECT_EQ(bar.store().count(), 2);
}

TEST_F(BarThreadsTest, ARefusedClickChangesNothing)
{
    recorder.cancel = true;
    bar.clickPanel(2);
    EXPECT_EQ(recorder.events, QStringList{"Before"});
    EXPECT_EQ(texts(), (QStringList{"Threads:", "A", "B", "C*"}));
    recorder.cancel = false;
    bar.clickPanel(2);
    EXPECT_EQ(texts(), (QStringList{"Threads:", "A*"}));
}

TEST_F(BarThreadsTest, CuttingRemovingAndClearing)
{
    // The label, the tail and a number past the end are not earlier places, so none of them cuts
    // anything.
    for (int outside : {1, 4, 9})
        bar.doAfterClickOtherPanel(outside);
    EXPECT_EQ(texts(), (QStringList{"Threads:", "A", "B", "C*"}));
    bar.removeLast();
    // Unlike a cut after a click, removeLast does not inset the new tail, so B has no star.
    EXPECT_EQ(texts(), (QStringList{"Threads:", "A", "B"}));
    bar.clear();
    EXPECT_EQ(texts(), QStringList{"Threads:"});
    EXPECT_EQ(bar.store().count(), 0);
    bar.removeLast();
    EXPECT_EQ(bar.panelCount(), 1);
}

TEST_F(BarThreadsTest, MinimumWidthAppliesToLaterPanels)
{
    bar.setPanelMinWidth(0);
    bar.setPanelMinWidth(-5);
    EXPECT_EQ(bar.panelMinWidth(), 1000);
    bar.setPanelMinWidth(1500);
    // The text is empty, so the width checked below must come from the minimum and not from a
    // caption.
    bar.add(QString(), threadPlaceNamed(QStringLiteral("E")));
    QApplication::processEvents();
    EXPECT_GE(bar.panelRect(5).width(), 1500);
    EXPECT_LT(bar.panelRect(2).width(), 1500);
}

} // namespace
} // namespace qv::toolbar
