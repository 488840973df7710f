#include "clschangenselectedfields.h"
#include "clsgridmultimodepictures.h"
#include "clsgridtitles.h"
#include "clsgridusercommands.h"
#include "gridtestsupport.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QPixmap>

namespace {

using gridtest::Boxes;
using gridtest::text;
using qv::Variant;
using namespace qv::grid;

TEST(ClsGridTitles, AddGivesStartingValuesAndPlacesLast)
{
    ClsGridTitles titles;
    const auto first = titles.Add(QStringLiteral("F_ACCNAME"));
    const auto second = titles.Add(QStringLiteral("F_ACCTYPE"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->DefaultWidth, 100);
    EXPECT_EQ(first->Width, 0);
    EXPECT_TRUE(first->Visible);
    EXPECT_EQ(second->Order, 2.0f);
    EXPECT_EQ(second->DefaultOrder, 2.0f);
    // Shared: a change through the handed-out title is the collection's.
    first->Width = 77;
    EXPECT_EQ(titles.Item(text("f_accname"))->Width, 77);
    EXPECT_EQ(titles.Item(Variant::fromLong(2)), second);
}

TEST(ClsGridTitles, UnkeyedTitleIsReachableByPositionOnly)
{
    ClsGridTitles titles;
    const auto unkeyed = titles.Add();
    ASSERT_TRUE(unkeyed);
    EXPECT_EQ(titles.Item(Variant::fromLong(1)), unkeyed);
    EXPECT_EQ(titles.Item(text("")), nullptr);
    EXPECT_TRUE(titles.Add()); // a second unkeyed title is no duplicate
    EXPECT_EQ(titles.Count(), 2);
}

TEST(ClsGridTitles, FailuresShowTheGridBoxWhetherOrNotAGridWindowWasFound)
{
    for (const bool windowFound : {true, false}) {
        Boxes boxes(windowFound);
        ClsGridTitles titles;
        ASSERT_TRUE(titles.Add(QStringLiteral("F_A")));
        EXPECT_EQ(titles.Add(QStringLiteral("f_a")), nullptr);
        EXPECT_TRUE(titles.Remove(text("F_MISSING")));
        EXPECT_EQ(titles.Item(Variant::fromLong(5)), nullptr); // Item never reports
        EXPECT_EQ(titles.Count(), 1);
        EXPECT_EQ(boxes.titles(), (QStringList{QStringLiteral("Add"), QStringLiteral("Remove")}));
        EXPECT_EQ(boxes.records().first().request.text,
                  QStringLiteral("Error:457\r\nThis key is already associated with an element of this collection"));
        EXPECT_EQ(boxes.records().first().request.icon, qv::ui::MessageIcon::Critical);
    }
}

TEST(ClsGridTitles, RemoveAndClear)
{
    Boxes boxes;
    ClsGridTitles titles;
    EXPECT_FALSE(titles.Clear());
    (void)titles.Add(QStringLiteral("A"));
    (void)titles.Add(QStringLiteral("B"));
    EXPECT_FALSE(titles.Remove(text("a")));
    EXPECT_EQ(titles.Item(Variant::fromLong(1))->Name, QStringLiteral("B"));
    EXPECT_FALSE(titles.Clear());
    EXPECT_EQ(titles.Count(), 0);
    EXPECT_TRUE(boxes.records().isEmpty());
}

TEST(ClsGridTitles, FieldAndDisplayNamesAreFoundWithoutRegardToCase)
{
    Boxes boxes;
    ClsGridTitles titles;
    titles.Add(QStringLiteral("F_ACCNAME"))->DisplayName = QStringLiteral("Account");
    EXPECT_EQ(titles.GetFieldDisplayName(QStringLiteral("f_accname")), QStringLiteral("Account"));
    EXPECT_EQ(titles.GetFieldName(QStringLiteral("ACCOUNT")), QStringLiteral("F_ACCNAME"));
    EXPECT_TRUE(boxes.records().isEmpty());

    EXPECT_EQ(titles.GetFieldDisplayName(QStringLiteral("F_NONE")), QString());
    EXPECT_EQ(titles.GetFieldName(QStringLiteral("Nobody")), QString());
    ASSERT_EQ(boxes.records().size(), 2);
    EXPECT_EQ(boxes.records()[0].request.title, QStringLiteral("GetFieldDisplayName"));
    EXPECT_EQ(boxes.records()[0].request.text, QStringLiteral("Can not find 'F_NONE'!"));
    EXPECT_EQ(boxes.records()[1].request.title, QStringLiteral("GetFieldName"));
}

class CommandCounter : public ClsGridUserCommandsListener {
public:
    void CommandChange() override { ++changes; }
    int changes = 0;
};

TEST(ClsGridUserCommands, AddAndRemoveRaiseCommandChangeClearDoesNot)
{
    Boxes boxes;
    CommandCounter counter;
    {
        ClsGridUserCommands commands;
        commands.addListener(&counter);
        ASSERT_TRUE(commands.Add(QStringLiteral("Pick"), QStringLiteral("Pick"), UserCommandStyle::CommandBarLeft));
        ASSERT_TRUE(commands.Add(QStringLiteral("New"), QStringLiteral("New"), UserCommandStyle::CommandBarLeft));
        ASSERT_TRUE(commands.Add(QStringLiteral("Close"), QStringLiteral("Close"), UserCommandStyle::CommandBarRight));
        EXPECT_EQ(counter.changes, 3);
        EXPECT_FALSE(commands.Clear());
        EXPECT_EQ(counter.changes, 3);
        EXPECT_EQ(commands.Count(), 0);

        (void)commands.Add(QStringLiteral("Month"), QStringLiteral("Month"), UserCommandStyle::CaptionBar);
        EXPECT_TRUE(commands.Remove(text("MONTH")).ok());
        EXPECT_EQ(counter.changes, 5);
        // An absent key is the caller's error, with no event.
        EXPECT_EQ(commands.Remove(text("Month")).error().number, griderr::InvalidProcedureCall);
        EXPECT_EQ(commands.Item(Variant::fromLong(1)).error().number, qv::err::SubscriptOutOfRange);
        EXPECT_EQ(counter.changes, 5);
    }
    EXPECT_EQ(counter.changes, 6); // the collection's end
    EXPECT_TRUE(boxes.records().isEmpty());
}

TEST(ClsGridUserCommands, SecondCommandOfANameIsRefusedWithBoxAdd)
{
    Boxes boxes(false); // this box shows whether or not a grid window was found
    CommandCounter counter;
    ClsGridUserCommands commands;
    commands.addListener(&counter);
    (void)commands.Add(QStringLiteral("Pick"), QStringLiteral("Pick"), UserCommandStyle::CommandBarLeft);
    EXPECT_EQ(commands.Add(QStringLiteral("pick"), QStringLiteral("Again"), UserCommandStyle::CaptionBar), nullptr);
    EXPECT_EQ(commands.Count(), 1);
    EXPECT_EQ(commands.Item(text("PICK")).value()->DisplayName(), QStringLiteral("Pick"));
    EXPECT_EQ(counter.changes, 1);
    ASSERT_EQ(boxes.records().size(), 1);
    EXPECT_EQ(boxes.records()[0].request.title, QStringLiteral("Add"));
    EXPECT_EQ(boxes.records()[0].request.text,
              QStringLiteral("Error:457This key is already associated with an element of this collection"));
    commands.removeListener(&counter);
}

QPixmap picture(Qt::GlobalColor colour)
{
    QPixmap p(4, 4);
    p.fill(colour);
    return p;
}

TEST(ClsGridMultiModePictures, GetPictureComparesByTheValueRules)
{
    Boxes boxes;
    ClsGridMultiModePictures pictures;
    const QPixmap one = picture(Qt::red), two = picture(Qt::green), three = picture(Qt::blue);
    (void)pictures.Add(QStringLiteral("asToBeAudited"), one, Variant::fromLong(1));
    (void)pictures.Add(QStringLiteral("asApproved"), two, Variant::fromInteger(2));
    (void)pictures.Add(QStringLiteral("asRejected"), three, Variant::fromLong(3));
    (void)pictures.Add(QStringLiteral("twoAgain"), picture(Qt::black), Variant::fromLong(2));

    struct Case {
        const char* name;
        Variant value;
        qint64 expectedKey; // 0: none
    };
    const Case cases[] = {
        {"NumberTwo", Variant::fromLong(2), two.cacheKey()},
        {"TwoOfAnotherWidthFirstAddedWins", Variant::fromDouble(2.0), two.cacheKey()},
        {"TextTwoIsNoNumber", text("2"), 0},
        {"Four", Variant::fromLong(4), 0},
        {"Empty", Variant(), 0},
        {"Null", Variant::null(), 0},
    };
    for (const Case& c : cases) {
        const QPixmap found = pictures.GetPicture(c.value);
        EXPECT_EQ(found.isNull() ? 0 : found.cacheKey(), c.expectedKey) << c.name;
    }
    EXPECT_TRUE(boxes.records().isEmpty());
}

TEST(ClsGridMultiModePictures, FailuresShowTheModuleBoxNamedByTheOperation)
{
    Boxes boxes(false); // the module's box does not depend on a grid window
    ClsGridMultiModePictures pictures;
    (void)pictures.Add(QStringLiteral("A"), picture(Qt::red), Variant::fromLong(1));
    EXPECT_EQ(pictures.Add(QStringLiteral("a"), picture(Qt::red), Variant::fromLong(2)), nullptr);
    EXPECT_EQ(pictures.Item(text("B")), nullptr);
    pictures.Remove(Variant::fromLong(3));
    EXPECT_EQ(boxes.titles(), (QStringList{QStringLiteral("Add"), QStringLiteral("Item"), QStringLiteral("Remove")}));
    EXPECT_EQ(boxes.records()[2].request.text, QStringLiteral("Error:9\r\nSubscript out of range"));
    EXPECT_EQ(pictures.Count(), 1);
    // The linked title is made on first read.
    const auto item = pictures.Item(text("a"));
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->GridTitle());
    EXPECT_EQ(item->GridTitle(), item->GridTitle());
}

TEST(ClsChangenSelectedFields, PairsInOrderKeyedByField)
{
    Boxes boxes(false);
    ClsChangenSelectedFields fields;
    EXPECT_EQ(fields.Count(), 0);
    EXPECT_EQ(fields.Item(text("F_STATE")).error().number, griderr::InvalidProcedureCall);
    ASSERT_TRUE(fields.Add(QStringLiteral("F_STATE"), QStringLiteral("Open")));
    ASSERT_TRUE(fields.Add(QStringLiteral("F_OWNER"), QStringLiteral("Lin")));
    EXPECT_EQ(fields.Add(QStringLiteral("f_state"), QStringLiteral("Closed")), nullptr);
    ASSERT_EQ(boxes.records().size(), 1);
    EXPECT_EQ(boxes.records()[0].request.title, QStringLiteral("ZKPGrid"));
    EXPECT_EQ(boxes.records()[0].request.text,
              QStringLiteral("This key is already associated with an element of this collection"));
    EXPECT_EQ(fields.Item(text("f_state")).value()->Value, QStringLiteral("Open"));
    EXPECT_EQ(fields.Item(Variant::fromLong(2)).value()->FieldName, QStringLiteral("F_OWNER"));
    fields.Clear();
    EXPECT_EQ(fields.Count(), 0);
}

} // namespace

namespace {

// Notes whether the keyboard hook was held off while each box was open.
class HookWatchingPort : public qv::ui::MessageBoxPort {
public:
    QList<bool> suspended;

protected:
    qv::ui::MessageAnswer present(const qv::ui::MessageBoxRequest& request) override
    {
        suspended.append(qv::grid::gridModuleState().KeyHookSuspended);
        return request.defaultAnswer();
    }
};

TEST(GridErrorBox, HoldsTheKeyboardHookOffWhileOpenAndPutsTheValueBack)
{
    Boxes windowFound; // a grid window was found; its recording port gives way to the watching one
    auto port = std::make_shared<HookWatchingPort>();
    qv::ui::ScopedMessageBoxPort watching(port);
    ClsGridTitles titles;
    EXPECT_TRUE(titles.Remove(text("F_NONE")));
    EXPECT_FALSE(gridModuleState().KeyHookSuspended);
    {
        KeyHookSuspension outer;
        EXPECT_TRUE(titles.Remove(text("F_NONE")));
        EXPECT_TRUE(gridModuleState().KeyHookSuspended); // a nested operation leaves it set
    }
    EXPECT_FALSE(gridModuleState().KeyHookSuspended);
    EXPECT_EQ(port->suspended, (QList<bool>{true, true}));
}

} // namespace
