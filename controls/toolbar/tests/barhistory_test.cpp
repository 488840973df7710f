// The history bar: storing places, Back and Forward over five places and over the limit, places the
// host stores while a move runs, refusals, list selections and changes of the limit.
#include "barhistory.h"

#include <QComboBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace qv::toolbar {
namespace {

// Drives a BarHistory through its public calls and compares the listener events, as lines of text
// in order, with the expected sequence. The Recorder can also store a place or refuse from inside
// the Before events, which is how the tests reach the cases where the store changes in the middle
// of a move. Positions count from the oldest place while the list shows the newest first, so
// position p sits in row count - p. Position 0 means that no stored place is current.
HistoryPlace placeNamed(const QString& list)
{
    HistoryPlace p;
    p.titleColumnName = QStringLiteral("Accounts");
    p.listColumnName = list;
    return p;
}

// Records the events as lines and runs an optional action inside MoveBefore / ComboSelectedBefore.
class Recorder : public BarHistoryListener {
public:
    QStringList events;
    bool cancel = false;
    std::function<void()> duringBefore;

    void comboSelectedBefore(bool& c) override
    {
        events << QStringLiteral("ComboSelectedBefore");
        if (duringBefore)
            duringBefore();
        // Read after the action has run, so an action may still change the answer.
        c = cancel;
    }
    void comboSelected(HistoryPlace& p) override { events << QStringLiteral("ComboSelected(%1)").arg(p.listColumnName); }
    void comboSelectedAfter() override { events << QStringLiteral("ComboSelectedAfter"); }
    void changeStatus() override { events << QStringLiteral("ChangeStatus"); }
    void moveBefore(bool& c) override
    {
        events << QStringLiteral("MoveBefore");
        if (duringBefore)
            duringBefore();
        c = cancel;
    }
    void move(bool& flag, HistoryPlace& p) override
    {
        events << QStringLiteral("Move(%1,%2)").arg(flag ? QStringLiteral("back") : QStringLiteral("forward"), p.listColumnName);
        // Changed after the line is recorded, so the events show the name as delivered, and a test
        // can check that the stored place kept its own.
        p.listColumnName = QStringLiteral("changed by the host");
    }
    void moveAfter() override { events << QStringLiteral("MoveAfter"); }
};

class BarHistoryTest : public testing::Test {
protected:
    void SetUp() override { bar.addListener(&recorder); }
    // The recorder is declared after the bar and so destroyed before it; unregistering here keeps
    // the bar from holding a dead listener.
    void TearDown() override { bar.removeListener(&recorder); }

    void addPlaces(int n)
    {
        for (int i = 1; i <= n; ++i)
            bar.add(QStringLiteral("L%1").arg(i), placeNamed(QStringLiteral("P%1").arg(i)));
        // Drops the ChangeStatus lines of the setup, so a test sees just the events of its own
        // steps.
        recorder.events.clear();
    }
    bool back() const { return bar.getStatus(QStringLiteral("MovePrev")).value(); }
    bool forward() const { return bar.getStatus(QStringLiteral("MoveNext")).value(); }
    QStringList listTexts() const
    {
        QStringList t;
        for (int i = 0; i < bar.list()->count(); ++i)
            t << bar.list()->itemText(i);
        return t;
    }

    BarHistory bar;
    Recorder recorder;
};

TEST_F(BarHistoryTest, AddStoresAPlaceAndEnablesBack)
{
    bar.add(QStringLiteral("Accounts: My Accounts"), placeNamed(QStringLiteral("MyAccounts")));
    EXPECT_EQ(bar.count(), 1);
    EXPECT_EQ(listTexts(), QStringList{"Accounts: My Accounts"});
    EXPECT_EQ(bar.currentPosition(), 0);
    EXPECT_TRUE(back());
    EXPECT_FALSE(forward());
    // Storing a place reports a status change even though the position stays 0.
    EXPECT_EQ(recorder.events, QStringList{"ChangeStatus"});
    EXPECT_FALSE(bar.getStatus(QStringLiteral("Other")).ok());
}

TEST_F(BarHistoryTest, BackAndForwardWalkFivePlaces)
{
    addPlaces(5);
    // From position 0 the first step back opens the newest place. Position 5 is row 0 and position
    // 1 is row 4.
    for (int expected = 5; expected >= 1; --expected) {
        bar.movePrev();
        EXPECT_EQ(bar.currentPosition(), expected);
        EXPECT_EQ(bar.list()->currentIndex(), 5 - expected);
    }
    EXPECT_EQ(recorder.events.mid(0, 3), (QStringList{"MoveBefore", "Move(back,P5)", "MoveAfter"}));
    EXPECT_FALSE(back());
    EXPECT_TRUE(forward());
    recorder.events.clear();
    // Back on the oldest place: the position goes to 0 and nothing is opened
    bar.movePrev();
    EXPECT_EQ(recorder.events, QStringList{"MoveBefore"});
    EXPECT_EQ(bar.currentPosition(), 0);
    EXPECT_TRUE(back());
    EXPECT_FALSE(forward());
    // Forward from 0 goes to the oldest place
    recorder.events.clear();
    bar.moveNext();
    EXPECT_EQ(recorder.events, (QStringList{"MoveBefore", "Move(forward,P1)", "MoveAfter"}));
    // The step above reached position 1, so four more reach 5.
    for (int i = 0; i < 4; ++i)
        bar.moveNext();
    EXPECT_EQ(bar.currentPosition(), 5);
    EXPECT_FALSE(forward());
    // Forward on the newest place opens it again
    recorder.events.clear();
    bar.moveNext();
    EXPECT_EQ(recorder.events, (QStringList{"MoveBefore", "Move(forward,P5)", "MoveAfter"}));
    EXPECT_EQ(bar.currentPosition(), 5);
    // the handler's change of its copy did not reach the store
    EXPECT_EQ(bar.store().item(5).value()->place.listColumnName, QStringLiteral("P5"));
}

TEST_F(BarHistoryTest, APlaceStoredDuringAMoveWaitsForTheMove)
{
    struct Case {
        int limit;
        int places;
        int count;
        int position;
        const char* moved;
    };
    // With limit -1 the store grows from three to four and P3 keeps position 3. With limit 5 the
    // sixth place pushes out P1, so P5 slides from position 5 to 4.
    for (const Case& c : {Case{-1, 3, 4, 3, "Move(back,P3)"}, Case{5, 5, 5, 4, "Move(back,P5)"}}) {
        BarHistory fresh;
        Recorder r;
        fresh.addListener(&r);
        fresh.setMaxRecords(c.limit);
        for (int i = 1; i <= c.places; ++i)
            fresh.add(QStringLiteral("L%1").arg(i), placeNamed(QStringLiteral("P%1").arg(i)));
        r.duringBefore = [&fresh] { fresh.add(QStringLiteral("Left"), placeNamed(QStringLiteral("Left"))); };
        r.events.clear();
        // Goes through the real button, where the other tests call movePrev() directly.
        QTest::mouseClick(fresh.backButton(), Qt::LeftButton);
        // ChangeStatus comes after MoveAfter: the place added in MoveBefore takes effect when the
        // move is over.
        EXPECT_EQ(r.events, (QStringList{"MoveBefore", QString::fromLatin1(c.moved), "MoveAfter", "ChangeStatus"}));
        EXPECT_EQ(fresh.count(), c.count);
        EXPECT_EQ(fresh.currentPosition(), c.position);
        // Cuts the expected name out of the event text: the part after the comma is "P3)", and
        // chopping one character leaves "P3".
        EXPECT_EQ(fresh.store().item(c.position).value()->place.listColumnName, QString::fromLatin1(c.moved).section(QLatin1Char(','), 1).chopped(1));
        EXPECT_TRUE(fresh.getStatus(QStringLiteral("MovePrev")).value());
        EXPECT_TRUE(fresh.getStatus(QStringLiteral("MoveNext")).value());
        // Row 1 in both cases, 4 - 3 and 5 - 4, because Left now sits above the opened place.
        EXPECT_EQ(fresh.list()->currentIndex(), fresh.count() - c.position);
        fresh.removeListener(&r);
    }
}

TEST_F(BarHistoryTest, ARefusedMoveKeepsTheStoreWithinItsLimit)
{
    bar.setMaxRecords(5);
    addPlaces(5);
    recorder.cancel = true;
    recorder.duringBefore = [this] { bar.add(QStringLiteral("Left"), placeNamed(QStringLiteral("Left"))); };
    bar.movePrev();
    // Refusing drops the move but not the place stored during it: Left becomes item 5, P1 is
    // pushed out and P2 becomes item 1. No ChangeStatus is expected here.
    EXPECT_EQ(recorder.events, QStringList{"MoveBefore"});
    EXPECT_EQ(bar.count(), 5);
    EXPECT_EQ(bar.list()->count(), 5);
    EXPECT_EQ(bar.store().item(5).value()->place.listColumnName, QStringLiteral("Left"));
    EXPECT_EQ(bar.store().item(1).value()->place.listColumnName, QStringLiteral("P2"));
    EXPECT_EQ(bar.currentPosition(), 0);
}

TEST_F(BarHistoryTest, TheLimitDropsTheOldestPlaces)
{
    bar.setMaxRecords(5);
    addPlaces(5);
    bar.add(QStringLiteral("L6"), placeNamed(QStringLiteral("P6")));
    EXPECT_EQ(bar.count(), 5);
    EXPECT_EQ(listTexts(), (QStringList{"L6", "L5", "L4", "L3", "L2"}));

    // A negative limit leaves the current one in force.
    bar.setMaxRecords(-5);
    EXPECT_EQ(bar.maxRecords(), 5);
    bar.setMaxRecords(2);
    EXPECT_EQ(listTexts(), (QStringList{"L6", "L5"}));
    // Lowering the limit leaves the newest place current, at position 2 of 2, so Back is open and
    // Forward is not.
    EXPECT_EQ(bar.currentPosition(), 2);
    EXPECT_TRUE(back());
    EXPECT_FALSE(forward());

    // Zero and negative arguments both fall back to 5.
    EXPECT_EQ(BarHistory::placesLimit(0), 5);
    EXPECT_EQ(BarHistory::placesLimit(-3), 5);
    EXPECT_EQ(BarHistory::placesLimit(8), 8);
}

TEST_F(BarHistoryTest, ListSelectionOpensThePickedPlaceEvenWhenOneIsStoredMeanwhile)
{
    addPlaces(3);
    recorder.duringBefore = [this] { bar.add(QStringLiteral("Left"), placeNamed(QStringLiteral("Left"))); };
    bar.pickListItem(2); // L2
    // Unlike in a move, the place is stored at once: its ChangeStatus stands between
    // ComboSelectedBefore and ComboSelected. The pick must still open P2, although Left has
    // shifted the rows.
    EXPECT_EQ(recorder.events, (QStringList{"ComboSelectedBefore", "ChangeStatus", "ComboSelected(P2)", "ComboSelectedAfter", "ChangeStatus"}));
    EXPECT_EQ(bar.count(), 4);

    recorder.events.clear();
    // Cleared so that the refused pick does not store another place.
    recorder.duringBefore = nullptr;
    recorder.cancel = true;
    bar.pickListItem(1);
    EXPECT_EQ(recorder.events, QStringList{"ComboSelectedBefore"});
}

TEST_F(BarHistoryTest, ClearForgetsEverythingWithoutEvents)
{
    addPlaces(3);
    bar.clear();
    EXPECT_EQ(bar.count(), 0);
    EXPECT_EQ(bar.list()->count(), 0);
    EXPECT_EQ(bar.list()->currentText(), QString());
    EXPECT_FALSE(back());
    EXPECT_FALSE(forward());
    // Both directions are off after clear(), yet no ChangeStatus is raised, so a host has to
    // refresh its own state.
    EXPECT_TRUE(recorder.events.isEmpty());
}

TEST_F(BarHistoryTest, WithALimitOfOneBackReopensThePlaceAndDropsIt)
{
    bar.setMaxRecords(1);
    addPlaces(1);
    recorder.duringBefore = [this] { bar.add(QStringLiteral("Left"), placeNamed(QStringLiteral("Left"))); };
    bar.movePrev();
    // P1 is still delivered although Left takes its only slot. With P1 gone no stored place is
    // current, so the position returns to 0, and no ChangeStatus follows as it does with a limit
    // of 5.
    EXPECT_EQ(recorder.events, (QStringList{"MoveBefore", "Move(back,P1)", "MoveAfter"}));
    EXPECT_EQ(bar.count(), 1);
    EXPECT_EQ(bar.store().item(1).value()->place.listColumnName, QStringLiteral("Left"));
    EXPECT_EQ(bar.currentPosition(), 0);
}

} // namespace
} // namespace qv::toolbar
