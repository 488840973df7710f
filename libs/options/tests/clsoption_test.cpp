// ClsOption's shared current values: every instance and the global one see the same values, the 45
// appearance values travel group by group in their order, and the OptionSuccess event reaches the
// listeners in the order they were attached.
#include "clsoption.h"
#include "optionstate.h"

#include "appearancefields.h"

#include <gtest/gtest.h>

namespace qv::options {
namespace {

// The option values live in one shared object that outlasts a test, so the fixture swaps in a
// default-constructed one both before and after. A test can then set values freely without the
// next one seeing them, whatever order the tests run in.
class ClsOptionTest : public testing::Test {
protected:
    void SetUp() override { currentOptionValues() = CurrentOptionValues(); }
    void TearDown() override { currentOptionValues() = CurrentOptionValues(); }
};

// Values are written through one instance and read through the global one and through a second
// instance created afterwards. The late instance matters: constructing it must not reset what is
// already set.
TEST_F(ClsOptionTest, InstancesShareTheCurrentValues)
{
    ClsOption mine;
    mine.setMaxHistoricalRecords(30);
    mine.setExpenseChargeNumber(QStringLiteral("C-7"));
    mine.setExpenseCashAdvance(Currency::fromScaled(125000));
    mine.setAppointTimeSlotInterval(Enum_TimeSlotInterval(45)); // any value is kept
    mine.setDefaultTitle(QStringLiteral("Accounts"));
    EXPECT_EQ(ClsOption::global().MaxHistoricalRecords(), 30);
    EXPECT_EQ(ClsOption::global().ExpenseChargeNumber(), QStringLiteral("C-7"));
    EXPECT_EQ(ClsOption::global().ExpenseCashAdvance(), Currency::fromScaled(125000));
    EXPECT_EQ(qint32(ClsOption::global().AppointTimeSlotInterval()), 45);
    ClsOption other;
    EXPECT_EQ(other.DefaultTitle(), QStringLiteral("Accounts"));
}

// Covers the pointer to the current instance and the dialog result that goes with it. Both are
// shared state that the constructor and destructor of ClsOption change.
TEST_F(ClsOptionTest, TheNewestLiveInstanceIsTheCurrentOne)
{
    auto first = std::make_unique<ClsOption>();
    EXPECT_EQ(CurrentOption(), first.get());
    // A non-zero result is planted here so that the zero expected below can be put down to the
    // construction of the second instance.
    setOptionResult(2);
    auto second = std::make_unique<ClsOption>();
    EXPECT_EQ(CurrentOption(), second.get());
    EXPECT_EQ(OptionResult(), 0);
    // Destroying an instance that is no longer the current one must leave the pointer alone. If
    // the destructor cleared it without checking, the second instance would be lost here.
    first.reset();
    EXPECT_EQ(CurrentOption(), second.get());
    second.reset();
    EXPECT_EQ(CurrentOption(), nullptr);
}

// Each number passed equals the position of its field in the table, so a swapped or shifted
// argument shows up as a wrong number. Group 3, for example, covers positions 5 to 8: font F5,
// bold at 6, then 7 and 8.
TEST_F(ClsOptionTest, GroupsSetTheFortyFiveValuesInOrder)
{
    ClsOption option;
    // Distinct values, in the order of the appearance table.
    EXPECT_FALSE(option.SetAppearance1(1));
    EXPECT_FALSE(option.SetAppearance2(2, QStringLiteral("F3"), 4));
    EXPECT_FALSE(option.SetAppearance3(QStringLiteral("F5"), true, 7, 8));
    EXPECT_FALSE(option.SetAppearance4(9, 10, 11, 12, 13, 14, 15, 16, 17, 18, QStringLiteral("F19"), 20));
    EXPECT_FALSE(option.SetAppearance5(21, 22, 23, QStringLiteral("F24"), 25));
    EXPECT_FALSE(option.SetAppearance6(26, 27, QStringLiteral("F28"), 29));
    // Group 7 takes no values. Group 6 ends at 29 and group 8 goes on with 30, so the numbering
    // has no gap.
    EXPECT_FALSE(option.SetAppearance7());
    EXPECT_FALSE(option.SetAppearance8(30, 31, 32, 33, 34, QStringLiteral("F35"), 36, true));
    EXPECT_FALSE(option.SetAppearance9(38, 39, 40, 41, 42, QStringLiteral("F43"), 44, false));

    appearance::clsAppearance scheme;
    // The scheme's name is not one of the 45 values. It is filled in beforehand to show that
    // reading the appearance leaves it as it was.
    scheme.Name = QStringLiteral("kept");
    EXPECT_FALSE(ClsOption::global().GetAppearance(scheme));
    EXPECT_EQ(scheme.Name, QStringLiteral("kept"));
    int position = 0;
    for (const appearance::AppearanceField& field : appearance::appearanceFields()) {
        ++position;
        const Variant value = appearance::fieldValue(scheme, field);
        switch (field.kind) {
        case appearance::FieldKind::FontName:
            EXPECT_EQ(value.displayText(), QStringLiteral("F%1").arg(position)) << field.fieldName;
            break;
        case appearance::FieldKind::Bold:
            // A bold flag cannot carry its position as a number. The flags at 6 and 37 were set to
            // true and the one at 45, the last argument of group 9, to false.
            EXPECT_EQ(value.toBoolean().value(), position == 6 || position == 37) << field.fieldName;
            break;
        default:
            EXPECT_EQ(value.toDouble().value(), double(position)) << field.fieldName;
        }
    }
    // Guards the loop itself: with a shorter table the checks above would pass without having
    // looked at every value.
    EXPECT_EQ(position, 45);

    qint32 colour = 0;
    QString font;
    float size = 0;
    bool bold = false;
    qint32 c[5] = {};
    // Group 9 starts at position 38, so its fifth colour is 42 and its font F43. The same font and
    // size variables then go to group 2, which has to overwrite 44 with 4.
    EXPECT_FALSE(option.GetAppearance9(c[0], c[1], c[2], c[3], c[4], font, size, bold));
    EXPECT_EQ(c[4], 42);
    EXPECT_EQ(font, QStringLiteral("F43"));
    EXPECT_FALSE(option.GetAppearance2(colour, font, size));
    EXPECT_EQ(colour, 2);
    EXPECT_EQ(size, 4.0f);
}

// Two fields are given values that differ from the defaults, then group 7 is set and read.
// Comparing whole schemes also catches a change in a field the test does not name.
TEST_F(ClsOptionTest, GroupSevenTouchesNothing)
{
    ClsOption option;
    appearance::clsAppearance before;
    before.ColorFormBack = 99;
    before.FontNameGrid = QStringLiteral("Grid");
    EXPECT_FALSE(option.SetAppearance(before));
    EXPECT_FALSE(option.SetAppearance7());
    EXPECT_FALSE(option.GetAppearance7());
    appearance::clsAppearance after;
    EXPECT_FALSE(option.GetAppearance(after));
    EXPECT_EQ(after, before);
}

// The log joins listener name and event number, so it records who was called, for what and in
// which order.
TEST_F(ClsOptionTest, OptionSuccessReachesListenersInAttachOrder)
{
    struct Listener : ClsOptionListener {
        Listener(QStringList& log, QString name) : log(log), name(std::move(name)) {}
        void OptionSuccess(Enum_OpitonSuccess result) override
        {
            log << name + QString::number(qint32(result));
            // Removes the listener from inside its own call, so the option has to cope with its
            // list changing while it is going through it. The pointer is cleared so that this
            // happens once.
            if (detach) {
                detach->removeListener(this);
                detach = nullptr;
            }
        }
        QStringList& log;
        QString name;
        ClsOption* detach = nullptr;
    };
    QStringList log;
    ClsOption option;
    Listener a(log, QStringLiteral("a")), b(log, QStringLiteral("b"));
    option.addListener(&a);
    option.addListener(&b);
    // Attaching a second time must not bring a second call: the expected log holds a0 once.
    option.addListener(&a);
    a.detach = &option;
    option.raiseOptionSuccess(Enum_OpitonSuccess::E_OptionSuccess);
    option.raiseOptionSuccess(Enum_OpitonSuccess::E_OptionFail);
    // The first event reaches a, which detaches itself, and still goes on to b. The second finds b
    // alone, which gives b1 and no a1.
    EXPECT_EQ(log, (QStringList{"a0", "b0", "b1"}));
}

} // namespace
} // namespace qv::options
