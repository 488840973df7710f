// The shipped Titles rows: every field of each import type has one, no other rows, and display
// names are unique within a type in both languages (the mapping tells fields apart by name).
#include "fieldtitles.h"

#include "db/connection.h"
#include "language.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

using namespace qv;
using namespace qv::import;

// Gives nullptr when the file cannot be opened, so callers must assert the pointer before using
// it. Opening read-only keeps the tests from altering the shipped rows.
std::unique_ptr<db::Connection> localDatabase()
{
    db::Connection::Options options;
    options.path = QStringLiteral(QUORVEL_LOCALDB_FILE);
    options.readOnly = true;
    auto connection = db::Connection::open(options);
    return connection.ok() ? std::move(connection).value() : nullptr;
}

// The parameter is the import type's name.
class ShippedTitles : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedTitles, CoverEveryFieldWithUniqueNames)
{
    auto conn = localDatabase();
    ASSERT_TRUE(conn);
    const QString type = QString::fromLatin1(GetParam());
    auto rows = conn->query(QStringLiteral("SELECT Name, EnglishDisplayName, ChineseDisplayName FROM Titles WHERE ColumnID = ?1"),
                            {Variant::fromLong(titleColumnIdOf(type))});
    ASSERT_TRUE(rows.ok());
    QSet<QString> names, english, chinese;
    for (int r = 0; r < rows.value().recordCount(); ++r) {
        names << rows.value().value(r, 0).displayText();
        // Looked up before this row's own names are added below; the other way round each name
        // would collide with itself.
        EXPECT_FALSE(english.contains(rows.value().value(r, 1).displayText())) << rows.value().value(r, 1).displayText().toStdString();
        EXPECT_FALSE(chinese.contains(rows.value().value(r, 2).displayText()));
        english << rows.value().value(r, 1).displayText();
        chinese << rows.value().value(r, 2).displayText();
    }
    QSet<QString> expected;
    for (const TitleField& f : titleFieldsOf(type))
        expected << QString::fromLatin1(f.name);
    // Comparing whole sets catches a field without a row as well as a row without a field.
    EXPECT_EQ(names, expected);
    const auto [first, last] = titleRangeOf(type);
    // Both ends of the range belong to it, hence the + 1: a range from 5 to 7 holds three fields.
    EXPECT_EQ(expected.size(), last - first + 1);
}

// Price is left out because it has no field titles; the last check of the next test shows it
// loading none.
INSTANTIATE_TEST_SUITE_P(Types, ShippedTitles, ::testing::Values("Contact", "Account", "Product"));

TEST(FieldTitles, FollowTheLanguageAndNeverKeepAnotherTypesTitles)
{
    auto conn = localDatabase();
    ASSERT_TRUE(conn);
    // The override stays in force until it is set again, and the titles are picked by language at
    // loading. Each load therefore follows its own override, and English is what remains
    // afterwards.
    text::setLanguageOverride(text::Language::Chinese);
    const QMap<int, QString> chinese = loadFieldTitles(conn.get(), QStringLiteral("Contact"));
    text::setLanguageOverride(text::Language::English);
    const QMap<int, QString> english = loadFieldTitles(conn.get(), QStringLiteral("Contact"));
    EXPECT_EQ(chinese.value(102), QStringLiteral("姓"));
    EXPECT_EQ(english.value(102), QStringLiteral("Last Name"));
    EXPECT_EQ(english.value(147), QStringLiteral("Account Type"));
    EXPECT_EQ(english.size(), 47);

    // Without a connection every field is there with an empty name.
    const QMap<int, QString> none = loadFieldTitles(nullptr, QStringLiteral("Product"));
    // The size has to be checked too, since QMap's value() also returns an empty string for a key
    // that is absent.
    EXPECT_EQ(none.size(), 28);
    EXPECT_TRUE(none.value(102).isEmpty());
    // Here the connection is good, so the empty map comes from the type alone.
    EXPECT_TRUE(loadFieldTitles(conn.get(), QStringLiteral("Price")).isEmpty());
}

} // namespace
