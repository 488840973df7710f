// The query toolbar: entries with prefixed keys, selection without signals, the user's pick and the
// flag that silences it.
#include "barquery.h"

#include <QComboBox>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace qv::toolbar {
namespace {

// Each test starts with a fresh bar of three entries, "Mine", "Big" and "Mine", keyed Mine1, Big2
// and Mine3, so that entries with the same text can be told apart by key. The tests change the
// choice in two ways: selectItem does it from code, while pick plays the user through the combo
// box. Entry numbers of the bar start at 1, but indexes of the combo box start at 0. A spy on
// selectChange shows which way raises the signal.
class BarQueryTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"Mine", "Big", "Mine"})
            ASSERT_TRUE(bar.addItem(QString::fromLatin1(name), QString::fromLatin1(name) + QString::number(++n)).ok());
    }
    void pick(int index)
    {
        bar.list()->setCurrentIndex(index);
        // Qt emits activated only when a user picks, not for setCurrentIndex, so the test has to
        // emit it itself.
        emit bar.list()->activated(index);
    }

    BarQuery bar;
    int n = 0;
};

TEST_F(BarQueryTest, SelectingShowsAnEntryWithoutASignal)
{
    QSignalSpy changes(&bar, &BarQuery::selectChange);
    EXPECT_EQ(bar.value(BarQuery::ValueOption::Key), QString());
    bar.selectItem(QStringLiteral("Big"));
    EXPECT_EQ(bar.value(BarQuery::ValueOption::Item), QStringLiteral("Big"));
    EXPECT_EQ(bar.value(BarQuery::ValueOption::Key), QStringLiteral("Big2"));
    bar.selectItem(QStringLiteral("Mine")); // two entries share the text: the later one stays chosen
    EXPECT_EQ(bar.value(BarQuery::ValueOption::Key), QStringLiteral("Mine3"));
    bar.selectItem(1);
    EXPECT_EQ(bar.value(BarQuery::ValueOption::Key), QStringLiteral("Mine1"));
    bar.selectItem(QStringLiteral("Nothing"));
    EXPECT_EQ(bar.value(BarQuery::ValueOption::Key), QStringLiteral("Mine1"));
    bar.selectItem(1.0); // not a whole number: nothing
    EXPECT_EQ(bar.value(BarQuery::ValueOption::Key), QStringLiteral("Mine1"));
    for (int outside : {0, -1, 4}) {
        // Entry 2 is chosen again in each round, so the empty values below prove that the outside
        // number cleared a choice.
        bar.selectItem(2);
        bar.selectItem(outside);
        EXPECT_EQ(bar.value(BarQuery::ValueOption::Item), QString()) << outside;
        EXPECT_EQ(bar.value(BarQuery::ValueOption::Key), QString()) << outside;
    }
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(BarQueryTest, AUserPickRaisesTheEntryUnlessSilenced)
{
    QSignalSpy changes(&bar, &BarQuery::selectChange);
    pick(1);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.first().at(0).toString(), QStringLiteral("Big"));
    EXPECT_EQ(changes.first().at(1).toString(), QStringLiteral("Big2"));
    bar.setNotActiveSelect(true);
    pick(0);
    EXPECT_EQ(changes.count(), 1);
    // After a silenced pick the two values differ: the key is still that of the last reported
    // pick, while the item text follows the combo box.
    EXPECT_EQ(bar.value(BarQuery::ValueOption::Key), QStringLiteral("Big2"));
    EXPECT_EQ(bar.value(BarQuery::ValueOption::Item), QStringLiteral("Mine"));
}

TEST_F(BarQueryTest, KeysAreUniqueAndClearEmptiesEverything)
{
    EXPECT_FALSE(bar.addItem(QStringLiteral("Again"), QStringLiteral("Big2")).ok());
    EXPECT_TRUE(bar.addItem(QStringLiteral("No key")).ok());
    // A missing key can be used once only, so the count is 3 + 1 = 4.
    EXPECT_FALSE(bar.addItem(QStringLiteral("No key either")).ok());
    EXPECT_EQ(bar.count(), 4);
    bar.selectItem(2);
    bar.clearSelect();
    EXPECT_EQ(bar.count(), 4);
    EXPECT_EQ(bar.value(BarQuery::ValueOption::Key), QString());
    bar.selectItem(2);
    bar.clear();
    EXPECT_EQ(bar.count(), 0);
    EXPECT_EQ(bar.value(BarQuery::ValueOption::Item), QString());
    EXPECT_EQ(bar.value(BarQuery::ValueOption::Key), QString());

    bar.setIsSelect(true);
    BarQuery loaded;
    loaded.loadProperties(bar.saveProperties());
    EXPECT_TRUE(loaded.isSelect());
    // Loading an empty property set puts the flag back to false instead of keeping the loaded
    // true.
    loaded.loadProperties({});
    EXPECT_FALSE(loaded.isSelect());
}

} // namespace
} // namespace qv::toolbar
