// The store of places: the copy rule for record keys (empty and null stay empty, an omission is
// kept), shared query objects, and keys.
#include "clshistories.h"

#include <gtest/gtest.h>

namespace qv::toolbar {
namespace {

// The tests check what becomes of a place on its way into the store and how entries are found
// afterwards. A null record key turns empty and an omitted one stays omitted, while query objects
// are held by shared pointer. Entries are reached by number from 1 or by text key, and failures
// come back in the result.
TEST(ClsHistoriesTest, CopiesPlacesByTheStoreRule)
{
    ClsHistories store;
    HistoryPlace place;
    place.titleColumnName = QStringLiteral("Accounts");
    place.listColumnName = QStringLiteral("MyAccounts");
    place.recordId2 = qv::Variant::null();
    place.recordId3 = qv::Variant::fromLong(42);
    auto queries = std::make_shared<ClsHistoryQueries>();
    place.queries1 = queries;
    ClsHistory* entry = store.add(place, QStringLiteral("Caption")).value();
    EXPECT_EQ(entry->place.recordId1, std::nullopt) << "an omitted key stays omitted";
    EXPECT_EQ(entry->place.recordId2, qv::Variant()) << "null is stored as empty";
    EXPECT_EQ(entry->place.recordId3, qv::Variant::fromLong(42));
    EXPECT_EQ(entry->caption, QStringLiteral("Caption"));
    EXPECT_EQ(entry->place.stat, 0);
    EXPECT_EQ(entry->place.queries2, nullptr);
    // the query object is shared, not copied
    (void)queries->add(QStringLiteral("F_ACCSNAME"), qv::Variant::fromString(QStringLiteral("A%")));
    // The field was added after the place was stored, yet the stored place sees it.
    EXPECT_EQ(store.item(1).value()->place.queries1->count(), 1);
}

TEST(ClsHistoriesTest, KeysAreUniqueAndMissingEntriesFail)
{
    ClsHistories store;
    EXPECT_TRUE(store.add({}, {}, QStringLiteral("k")).ok());
    // "K" collides with "k", so keys are compared without regard to case.
    EXPECT_EQ(store.add({}, {}, QStringLiteral("K")).error().number, kDuplicateKey);
    EXPECT_TRUE(store.add({}).ok());
    // Entries without a key do not collide with each other.
    EXPECT_TRUE(store.add({}).ok());
    EXPECT_EQ(store.count(), 3);
    EXPECT_FALSE(store.item(4).ok());
    EXPECT_FALSE(store.item(QStringLiteral("none")).ok());
    EXPECT_TRUE(store.remove(QStringLiteral("k")).ok());
    EXPECT_FALSE(store.remove(0).ok());
    EXPECT_EQ(store.count(), 2);

    ClsHistoryQueries queries;
    EXPECT_TRUE(queries.add(QStringLiteral("F"), qv::Variant::null()).ok());
    // Here null stays null; the rule that turns it into empty holds for record keys only.
    EXPECT_TRUE(queries.item(1).value()->fieldValue.isNull());
}

} // namespace
} // namespace qv::toolbar
