// Merge field and merge group records: defaults, the refusals with their exact errors, the keyed
// collection (letter case not counted, positions from 1) and records shared between groups.
#include "clsmergefields.h"

#include <gtest/gtest.h>

namespace qv::wordmerge {
namespace {

// Item and Remove take a Variant. One that holds text is looked up as a key, one that holds a
// number is taken as a position.
Variant key(const char* text)
{
    return Variant::fromString(QString::fromUtf8(text));
}

// The catalogue reader leaves a property untouched when its cell is Null or empty, so these
// defaults are what such rows end up with.
TEST(MergeRecords, NewGroupAndFieldStartWithTheirDefaults)
{
    const ClsMergeFields group;
    EXPECT_EQ(group.Count(), 0);
    EXPECT_TRUE(group.name().isEmpty());
    EXPECT_TRUE(group.displayName().isEmpty());
    EXPECT_TRUE(group.groupName().isEmpty());
    EXPECT_TRUE(group.groupType().isEmpty());
    EXPECT_FALSE(group.isGroup());
    EXPECT_EQ(group.m_ReplaceFieldType, rOtherField);
    EXPECT_EQ(group.recordset(), nullptr);

    const ClsMergeField field;
    for (const QString& text : {field.name(), field.displayName(), field.fieldName(), field.fieldValue(),
                                field.otherFieldsName(), field.otherFieldsValue(), field.format()})
        EXPECT_TRUE(text.isEmpty());
    for (qint32 number : {field.wdIndex(), field.fieldType(), field.fieldLength(), field.numType(), field.dateType()})
        EXPECT_EQ(number, 0);
    EXPECT_FALSE(field.display());
}

// The text arguments all differ, so two of them swapped inside Add would show up here. The display
// name comes second in the call, ahead of the index, which is easy to get wrong among so many
// QString parameters.
TEST(MergeRecords, AddFillsEveryPropertyInOrder)
{
    ClsMergeFields group;
    auto added = group.Add(QStringLiteral("Amount"), QStringLiteral("OrderAmount"), 7, QStringLiteral("F_AMOUNT"),
                           QStringLiteral("v"), 20, F_Currency, N_Float, D_YMD, QStringLiteral("#,##0.00"),
                           QStringLiteral("F_A+F_B"), QStringLiteral("ab"), true);
    // Fatal, because the next line dereferences the record that Add returned.
    ASSERT_TRUE(added.ok());
    const ClsMergeField& f = *added.value();
    EXPECT_EQ(f.name(), QStringLiteral("Amount"));
    EXPECT_EQ(f.wdIndex(), 7);
    EXPECT_EQ(f.displayName(), QStringLiteral("OrderAmount"));
    EXPECT_EQ(f.fieldName(), QStringLiteral("F_AMOUNT"));
    EXPECT_EQ(f.fieldValue(), QStringLiteral("v"));
    EXPECT_EQ(f.fieldLength(), 20);
    EXPECT_EQ(f.fieldType(), F_Currency);
    EXPECT_EQ(f.numType(), N_Float);
    EXPECT_EQ(f.dateType(), D_YMD);
    EXPECT_EQ(f.format(), QStringLiteral("#,##0.00"));
    EXPECT_EQ(f.otherFieldsName(), QStringLiteral("F_A+F_B"));
    EXPECT_EQ(f.otherFieldsValue(), QStringLiteral("ab"));
    EXPECT_TRUE(f.display());
}

// Valid values are set first, so that a refused setter has something to lose. The checks at the
// end then show that it returned its error before it assigned anything.
TEST(MergeRecords, RefusalsKeepTheOldValueAndReportTheirExactError)
{
    ClsMergeField field;
    ASSERT_TRUE(field.setDisplayName(QStringLiteral("Old")).ok());
    ClsMergeFields group;
    ASSERT_TRUE(group.setName(QStringLiteral("OldName")).ok());
    ASSERT_TRUE(group.setDisplayName(QStringLiteral("OldDisplay")).ok());
    auto recordset = std::make_shared<Recordset>();
    ASSERT_TRUE(group.setRecordset(recordset).ok());

    struct Case {
        const char* name;
        Status status;
        ErrorInfo expected;
    };
    // The refused calls run while this array is being initialised, and their results are stored
    // beside the expected errors. The errors are compared whole: number, source and description,
    // character for character, including a trailing blank. The missing record set reports -1,
    // which as an unsigned number is 4294967295.
    const Case cases[] = {
        {"field display name", field.setDisplayName(QString()),
         {1, QStringLiteral("DisplayName"), QStringLiteral("The length of the display field name can't equal zero!")}},
        {"group name", group.setName(QString()),
         {1, QStringLiteral("Name"), QStringLiteral("The length of the Name can't to be zero. ")}},
        {"group display name", group.setDisplayName(QString()),
         {1, QStringLiteral("Displayname"), QStringLiteral("The length of the Displayname can't to be zero. ")}},
        {"no record set", group.setRecordset(nullptr),
         {quint32(-1), QStringLiteral("ZKPWord"), QStringLiteral("NewRecordset is nothing! ")}},
        {"append without a name", [] {
             // This case has its own group and a field that has a display name but no name. The
             // missing name is thus the only reason to refuse it, and the group used by the other
             // cases stays unaffected.
             ClsMergeFields g;
             auto f = std::make_shared<ClsMergeField>();
             (void)f->setDisplayName(QStringLiteral("Shown"));
             return g.AppendMergeField(f);
         }(),
         {1, QStringLiteral("AppendMergeField"), QStringLiteral("the length of name can't is zero.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.status.error(), c.expected);
    }
    EXPECT_EQ(field.displayName(), QStringLiteral("Old"));
    EXPECT_EQ(group.name(), QStringLiteral("OldName"));
    EXPECT_EQ(group.displayName(), QStringLiteral("OldDisplay"));
    // Compares the pointers: the group still holds the same record set, not merely an equal one.
    EXPECT_EQ(group.recordset(), recordset);
    // A text of blanks is not empty.
    EXPECT_TRUE(group.setName(QStringLiteral(" ")).ok());
}

TEST(MergeRecords, AddWithAnEmptyDisplayNameFailsAndLeavesTheGroupAlone)
{
    ClsMergeFields group;
    ASSERT_TRUE(group.Add(QStringLiteral("A"), QStringLiteral("First")).ok());
    const auto failed = group.Add(QStringLiteral("B"), QString());
    // The source is that of the display name setter and not of Add: Add passes on the error it
    // received. The count shows that the record was not put into the collection before its
    // properties were accepted.
    EXPECT_EQ(failed.error().source, QStringLiteral("DisplayName"));
    EXPECT_EQ(group.Count(), 1);
}

// A clash is refused and does not replace the earlier record, whichever way the second one
// arrives.
TEST(MergeRecords, KeysDifferingOnlyInCaseCollideAndItemFindsTheFirst)
{
    ClsMergeFields group;
    ASSERT_TRUE(group.Add(QStringLiteral("Name"), QStringLiteral("First")).ok());
    const auto twice = group.Add(QStringLiteral("NAME"), QStringLiteral("Second"));
    EXPECT_EQ(twice.error().number, 457u);
    EXPECT_EQ(twice.error().description, QStringLiteral("This key is already associated with an element of this collection"));

    auto other = std::make_shared<ClsMergeField>();
    other->setName(QStringLiteral("nAmE"));
    ASSERT_TRUE(other->setDisplayName(QStringLiteral("Third")).ok());
    const Status appended = group.AppendMergeField(other);
    // Add and AppendMergeField report the same number for a key already in use, but
    // AppendMergeField puts its own name in the source.
    EXPECT_EQ(appended.error().number, 457u);
    EXPECT_EQ(appended.error().source, QStringLiteral("AppendMergeField"));
    EXPECT_EQ(group.Count(), 1);
    for (const char* spelling : {"name", "NAME", "Name"})
        EXPECT_EQ(group.Item(key(spelling)).value()->displayName(), QStringLiteral("First")) << spelling;
}

TEST(MergeRecords, PositionsRunFromOneToCountAndRemoveMovesTheRestUp)
{
    ClsMergeFields group;
    for (const char* n : {"A", "B", "C"})
        ASSERT_TRUE(group.Add(QString::fromUtf8(n), QStringLiteral("Shown") + QString::fromUtf8(n)).ok());
    // 0 and 4 are the positions just outside a group of three. A position out of range and an
    // unknown key are different errors, so a caller can tell them apart.
    EXPECT_EQ(group.Item(Variant::fromLong(0)).error().number, err::SubscriptOutOfRange);
    EXPECT_EQ(group.Item(Variant::fromLong(4)).error().number, err::SubscriptOutOfRange);
    EXPECT_EQ(group.Item(key("missing")).error().number, 5u);
    // With A gone, B moves to position 1 and C to 2. Removing "c" by key leaves one record, so
    // position 2, valid a moment ago, is now out of range.
    ASSERT_TRUE(group.Remove(Variant::fromLong(1)).ok());
    EXPECT_EQ(group.Item(Variant::fromLong(1)).value()->name(), QStringLiteral("B"));
    ASSERT_TRUE(group.Remove(key("c")).ok());
    EXPECT_EQ(group.Count(), 1);
    EXPECT_EQ(group.Remove(Variant::fromLong(2)).error().number, err::SubscriptOutOfRange);
}

// Groups hold shared pointers to their records and make no copies. A value set through one group
// is therefore seen through the other.
TEST(MergeRecords, OneRecordInTwoGroupsChangesForBoth)
{
    ClsMergeFields first;
    ClsMergeFields second;
    auto shared = std::make_shared<ClsMergeField>();
    shared->setName(QStringLiteral("City"));
    ASSERT_TRUE(shared->setDisplayName(QStringLiteral("City")).ok());
    ASSERT_TRUE(first.AppendMergeField(shared).ok());
    ASSERT_TRUE(second.AppendMergeField(shared).ok());
    first.Item(Variant::fromLong(1)).value()->setFieldValue(QStringLiteral("Shanghai"));
    EXPECT_EQ(second.Item(key("city")).value()->fieldValue(), QStringLiteral("Shanghai"));
    // Renaming a record does not re-key it.
    shared->setName(QStringLiteral("Town"));
    // The key is taken from the name at the moment of appending. After the rename the record calls
    // itself Town but is still found only under City.
    EXPECT_TRUE(first.Item(key("City")).ok());
    EXPECT_FALSE(first.Item(key("Town")).ok());
}

// These properties are stored without a check against the known constants, so code that reads them
// has to cope with values outside the enumerations.
TEST(MergeRecords, ReplaceTypeAndGroupTypeTakeAnyValue)
{
    ClsMergeFields group;
    group.m_ReplaceFieldType = 7;
    EXPECT_EQ(group.m_ReplaceFieldType, 7);
    group.setGroupType(QStringLiteral("grid"));
    EXPECT_EQ(group.groupType(), QStringLiteral("grid"));
    ClsMergeField field;
    field.setFieldType(-3);
    EXPECT_EQ(field.fieldType(), -3);
}

} // namespace
} // namespace qv::wordmerge
