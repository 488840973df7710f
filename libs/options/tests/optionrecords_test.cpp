// The dialog's record collections: positions and keys, records held themselves, removal moving the
// rest up, and the errors a caller gets for what a collection does not hold.
#include "optionrecords.h"

#include <gtest/gtest.h>

namespace qv::options {
namespace {

TEST(OptionRecords, KeysPositionsAndRemoval)
{
    clsMainOptionStartups startups;
    EXPECT_EQ(startups.Count(), 0);
    EXPECT_TRUE(startups.records().isEmpty());
    auto first = startups.Add(QStringLiteral("Accounts"), QStringLiteral("MyAccounts"), QStringLiteral("Accounts"));
    // The same values again, without a key: equal records are allowed and stay separate.
    auto second = startups.Add(QStringLiteral("Accounts"), QStringLiteral("MyAccounts"), QStringLiteral("Accounts"));
    auto keyed = startups.Add(QStringLiteral("Contacts"), QString(), QStringLiteral("Contacts"), QStringLiteral("C"));
    // value() may be called only on a successful result, so all three are checked first.
    ASSERT_TRUE(first.ok() && second.ok() && keyed.ok());
    EXPECT_EQ(startups.Count(), 3);
    // Compares the records' identities, not their contents, which are equal. Positions count from
    // 1.
    EXPECT_NE(startups.item(Variant::fromLong(1)).value(), startups.item(Variant::fromLong(2)).value());
    // Added under "C" and found by "c": keys ignore case.
    EXPECT_EQ(startups.item(Variant::fromString(QStringLiteral("c"))).value(), keyed.value());
    EXPECT_EQ(startups.item(Variant::fromLong(3)).value(), keyed.value());

    // The collection holds the record itself.
    first.value()->DefaultListName = QStringLiteral("AllAccounts");
    EXPECT_EQ(startups.item(Variant::fromLong(1)).value()->DefaultListName, QStringLiteral("AllAccounts"));

    // With [first, second, keyed], removing position 1 leaves [second, keyed], so a position noted
    // before a removal may name another record afterwards.
    ASSERT_TRUE(startups.Remove(Variant::fromLong(1)).ok());
    EXPECT_EQ(startups.Count(), 2);
    EXPECT_EQ(startups.item(Variant::fromLong(1)).value(), second.value());
    // records() gives the same objects in the order of their positions.
    EXPECT_EQ(startups.records(), (QList<clsMainOptionStartups::Item>{second.value(), keyed.value()}));
}

TEST(OptionRecords, WhatACollectionDoesNotHoldIsAnErrorAndChangesNothing)
{
    clsMainOptionQuerys queries;
    // The single record has position 1 and key "k"; every case below misses it or collides with
    // it.
    ASSERT_TRUE(queries.Add(1, 2, QStringLiteral("Q1"), QStringLiteral("Mine"), QStringLiteral("k")).ok());
    // The call is stored, not its result, so each one runs inside the loop and the count is
    // checked right after it.
    struct Case {
        const char* name;
        quint32 number;
        std::function<ErrorInfo()> call;
    };
    // Position 2 is just past the one record held. "K" collides with "k" because case is ignored,
    // so that Add is refused.
    const Case cases[] = {
        {"position 0", err::SubscriptOutOfRange, [&] { return queries.item(Variant::fromLong(0)).error(); }},
        {"position past the end", err::SubscriptOutOfRange, [&] { return queries.Remove(Variant::fromLong(2)).error(); }},
        {"unknown key", 5, [&] { return queries.item(Variant::fromString(QStringLiteral("x"))).error(); }},
        {"key used twice", 457, [&] { return queries.Add(3, 4, {}, {}, QStringLiteral("K")).error(); }},
    };
    for (const Case& c : cases) {
        const ErrorInfo e = c.call();
        EXPECT_EQ(e.number, c.number) << c.name;
        EXPECT_EQ(e.source, QStringLiteral("ZKPOptn")) << c.name;
        // Holds after the refused Remove and the refused Add as well: a failed call leaves the
        // collection as it was.
        EXPECT_EQ(queries.Count(), 1) << c.name;
    }
}

TEST(OptionRecords, ColumnRecordsTakeEveryField)
{
    clsMainOptionColumns columns;
    // Add takes the three titles with their numbers first, then the three further texts, then the
    // flags and remaining numbers. The texts and the numbers 1 to 6 all differ, so a swapped pair
    // would show.
    const auto added = columns.Add(QStringLiteral("T"), 1, QStringLiteral("L"), 2, QStringLiteral("S"), 3,
                                   QStringLiteral("Tc"), QStringLiteral("Lc"), QStringLiteral("Sc"), true, 4, true,
                                   false, 5, true, 6);
    ASSERT_TRUE(added.ok());
    // The record is laid out differently from the arguments of Add: all fields of "T" come first,
    // then those of "L", then those of "S". A new field has to be placed in both orders.
    clsMainOptionColumn expected{QStringLiteral("T"), 1, QStringLiteral("Tc"), true, 4, QStringLiteral("L"), 2,
                                 QStringLiteral("Lc"), true, false, 5, QStringLiteral("S"), 3, QStringLiteral("Sc"),
                                 true, 6};
    EXPECT_EQ(*added.value(), expected);
}

} // namespace
} // namespace qv::options
