// The account and currency lists: adding with and without a key, reaching items by position and by
// key (letter case not counted), the collection errors, removal keeping the order, the for-each walk.
#include "companyitems.h"

#include <gtest/gtest.h>

namespace qv::manager::company {
namespace {

// Drives the two keyed lists of the company module through adding, lookup, refusal and removal,
// comparing what they hold after the steps. Items are reached by a Variant that is either a
// number, taken as a position from 1, or a text, taken as a key, and failures come back as a
// result with an error number. namesOf() walks NewEnum() and gathers the names in order, so one
// comparison with a string list checks content and order together; it serves both item types by
// picking the name member at compile time.
template<class List>
QStringList namesOf(const List& list)
{
    QStringList names;
    for (const auto& item : list.NewEnum()) {
        if constexpr (requires { item->AccountName; })
            names << item->AccountName;
        else
            names << item->CurrencyName;
    }
    return names;
}

TEST(CompanyItems, AccountsByPositionAndKey)
{
    clsAccounts accounts;
    const auto first = accounts.Add(7, QStringLiteral("GUID-A"), QStringLiteral("Alpha"), QStringLiteral("Key1"));
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.value()->AccountIndex, 7);
    EXPECT_EQ(first.value()->AccountID, QStringLiteral("GUID-A"));
    EXPECT_EQ(first.value()->AccountName, QStringLiteral("Alpha"));
    ASSERT_TRUE(accounts.Add(8, QStringLiteral("GUID-B"), QStringLiteral("Beta")).ok()); // no key
    ASSERT_TRUE(accounts.Add(9, QStringLiteral("GUID-C"), QStringLiteral("Gamma"), QStringLiteral("key3")).ok());
    EXPECT_EQ(accounts.Count(), 3);

    // A row gives either the account expected at this position or key or, with an empty name, the
    // error: 5 for a key that is not there, the empty text included, and 9 for a position outside
    // 1 to 3.
    struct Case {
        Variant at;
        QString name; // empty: the error
        quint32 error;
    };
    const Case cases[] = {
        {Variant::fromLong(1), QStringLiteral("Alpha"), 0},
        {Variant::fromLong(2), QStringLiteral("Beta"), 0},
        {Variant::fromString(QStringLiteral("KEY1")), QStringLiteral("Alpha"), 0},
        {Variant::fromString(QStringLiteral("Key3")), QStringLiteral("Gamma"), 0},
        {Variant::fromString(QStringLiteral("nokey")), QString(), 5},
        {Variant::fromString(QString()), QString(), 5},
        {Variant::fromLong(0), QString(), 9},
        {Variant::fromLong(4), QString(), 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.displayText().toStdString());
        const auto found = accounts.Item(c.at);
        if (c.name.isEmpty()) {
            ASSERT_FALSE(found.ok());
            EXPECT_EQ(found.error().number, c.error);
            EXPECT_FALSE(found.error().description.isEmpty());
        } else {
            ASSERT_TRUE(found.ok());
            EXPECT_EQ(found.value()->AccountName, c.name);
        }
    }
    // The item handed out is the one in the list: a change through it is seen there.
    first.value()->AccountName = QStringLiteral("Alpha 2");
    EXPECT_EQ(accounts.Item(Variant::fromLong(1)).value()->AccountName, QStringLiteral("Alpha 2"));
}

TEST(CompanyItems, AUsedKeyIsRefusedAndRemovalKeepsTheOrder)
{
    clsCurrencies currencies;
    ASSERT_TRUE(currencies.Add(1, 156, QStringLiteral("Yuan"), QStringLiteral("CNY")).ok());
    ASSERT_TRUE(currencies.Add(2, 840, QStringLiteral("Dollar"), QStringLiteral("USD")).ok());
    ASSERT_TRUE(currencies.Add(3, 978, QStringLiteral("Euro")).ok());
    ASSERT_TRUE(currencies.Add(4, 826, QStringLiteral("Pound"), QStringLiteral("GBP")).ok());

    // The key usd equals USD once letter case is ignored, so the add is refused with 457 and the
    // count stays at 4: a refused item leaves nothing behind.
    const auto again = currencies.Add(5, 392, QStringLiteral("Yen"), QStringLiteral("usd"));
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error().number, 457u);
    EXPECT_EQ(currencies.Count(), 4);
    const auto found = currencies.Item(Variant::fromString(QStringLiteral("cny")));
    ASSERT_TRUE(found.ok());
    EXPECT_EQ(found.value()->CurrencyID, 156);
    EXPECT_EQ(found.value()->CurrencyIndex, 1);

    ASSERT_TRUE(currencies.Remove(Variant::fromString(QStringLiteral("USD"))).ok());
    EXPECT_EQ(namesOf(currencies), (QStringList{QStringLiteral("Yuan"), QStringLiteral("Euro"), QStringLiteral("Pound")}));
    // Positions close up after a removal: with the Dollar gone Euro moves from 3 to 2, and once
    // Yuan is removed it moves to 1.
    ASSERT_TRUE(currencies.Remove(Variant::fromLong(1)).ok());
    EXPECT_EQ(namesOf(currencies), (QStringList{QStringLiteral("Euro"), QStringLiteral("Pound")}));
    // Two items are left, Euro and Pound, so position 3 is outside the list (9), while the key USD
    // went with the Dollar (5).
    EXPECT_EQ(currencies.Remove(Variant::fromLong(3)).error().number, 9u);
    EXPECT_EQ(currencies.Remove(Variant::fromString(QStringLiteral("USD"))).error().number, 5u);
    // A removed key may be used again.
    EXPECT_TRUE(currencies.Add(6, 840, QStringLiteral("Dollar"), QStringLiteral("USD")).ok());
    EXPECT_EQ(namesOf(currencies), (QStringList{QStringLiteral("Euro"), QStringLiteral("Pound"), QStringLiteral("Dollar")}));
}

} // namespace
} // namespace qv::manager::company
