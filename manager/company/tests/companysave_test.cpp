// The statement pieces of the own company's saves, as tables of rows and the text they give.
#include "companysave.h"

#include <gtest/gtest.h>

#include <map>

namespace qv::manager::company {
namespace {

// Checks the text builders for the company and address statements by feeding them rows held in
// memory and comparing whole strings, so column order, spacing and trailing commas all count.
// rowOf() turns a map into the lookup function through which the builders read a row; it keeps its
// own copy of the map and answers an Empty Variant for a name that is not in it, which is how a
// case leaves a column unset. No session or database takes part.
RowValue rowOf(const std::map<QString, Variant>& values)
{
    return [values](const QString& name) {
        const auto found = values.find(name);
        return found == values.end() ? Variant() : found->second;
    };
}

// Read as UTF-8, so the Chinese case reaches the builder as the same characters the expected text
// holds.
Variant text(const char* value)
{
    return Variant::fromString(QString::fromUtf8(value));
}

TEST(CompanySave, TheNineColumnsInTheirOrder)
{
    // A text is wrapped in apostrophes and each one inside it is doubled: the fax of two
    // apostrophes becomes four within two, six in all. Null and Empty both give NULL, but an empty
    // text stays '' here.
    struct Case {
        const char* name;
        std::map<QString, Variant> row;
        QString expected;
    };
    const Case cases[] = {
        {"every column",
         {{QStringLiteral("F_ACCSNAME"), text("O'Neil & Sons")}, {QStringLiteral("F_ACCNAME"), text("ON")},
          {QStringLiteral("F_ACCDESCRIPT"), text("d")}, {QStringLiteral("F_TAXNO"), text("T-1")},
          {QStringLiteral("F_BANKNAME"), text("B")}, {QStringLiteral("F_BANKNO"), text("42")},
          {QStringLiteral("F_ACCURL"), text("http://x")}, {QStringLiteral("F_ACCTEL"), text("555")},
          {QStringLiteral("F_ACCFAX"), text("556")}},
         QStringLiteral("F_ACCSNAME='O''Neil & Sons', F_ACCNAME='ON', F_ACCDESCRIPT='d', F_TAXNO='T-1', "
                        "F_BANKNAME='B', F_BANKNO='42', F_ACCURL='http://x', F_ACCTEL='555', F_ACCFAX='556'")},
        {"cleared (Null), unset (Empty) and empty texts",
         {{QStringLiteral("F_ACCSNAME"), text("A")}, {QStringLiteral("F_ACCNAME"), Variant::null()},
          {QStringLiteral("F_TAXNO"), text("")}, {QStringLiteral("F_ACCFAX"), text("''")}},
         QStringLiteral("F_ACCSNAME='A', F_ACCNAME=NULL, F_ACCDESCRIPT=NULL, F_TAXNO='', F_BANKNAME=NULL, "
                        "F_BANKNO=NULL, F_ACCURL=NULL, F_ACCTEL=NULL, F_ACCFAX=''''''")},
        {"Chinese text", {{QStringLiteral("F_ACCSNAME"), text("本公司")}},
         QStringLiteral("F_ACCSNAME='本公司', F_ACCNAME=NULL, F_ACCDESCRIPT=NULL, F_TAXNO=NULL, F_BANKNAME=NULL, "
                        "F_BANKNO=NULL, F_ACCURL=NULL, F_ACCTEL=NULL, F_ACCFAX=NULL")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(companySetList(rowOf(c.row)), c.expected);
    }
}

TEST(CompanySave, AnAddressesTexts)
{
    // Unlike in the company's columns, an empty text becomes NULL here. Both lists end in a comma
    // and a space, so further columns or values have to be put after them. allMissing is true when
    // none of the seven texts holds anything; the row with a street and a zip code makes it false.
    struct Case {
        const char* name;
        std::map<QString, Variant> row;
        QString update;
        QString insert;
        bool allMissing;
    };
    const Case cases[] = {
        {"nothing", {}, QStringLiteral("F_ADDRCOUNTRY = NULL, F_ADDRPROVINCE = NULL, F_ADDRCITY = NULL, F_ADDRDETAIL = NULL, "
                                       "F_ADDRTEL = NULL, F_ADDRFAX = NULL, F_POSTALCODE = NULL, "),
         QStringLiteral("NULL, NULL, NULL, NULL, NULL, NULL, NULL, "), true},
        {"empty texts and Null count as none",
         {{QStringLiteral("F_ADDRCITY"), text("")}, {QStringLiteral("F_ADDRTEL"), Variant::null()}},
         QStringLiteral("F_ADDRCOUNTRY = NULL, F_ADDRPROVINCE = NULL, F_ADDRCITY = NULL, F_ADDRDETAIL = NULL, "
                        "F_ADDRTEL = NULL, F_ADDRFAX = NULL, F_POSTALCODE = NULL, "),
         QStringLiteral("NULL, NULL, NULL, NULL, NULL, NULL, NULL, "), true},
        {"a street with an apostrophe and a zip code",
         {{QStringLiteral("F_ADDRDETAIL"), text("King's Road 5")}, {QStringLiteral("F_POSTALCODE"), text("100080")}},
         QStringLiteral("F_ADDRCOUNTRY = NULL, F_ADDRPROVINCE = NULL, F_ADDRCITY = NULL, F_ADDRDETAIL = 'King''s Road 5', "
                        "F_ADDRTEL = NULL, F_ADDRFAX = NULL, F_POSTALCODE = '100080', "),
         QStringLiteral("NULL, NULL, NULL, 'King''s Road 5', NULL, NULL, '100080', "), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AddressLists lists = addressLists(rowOf(c.row));
        EXPECT_EQ(lists.updateList, c.update);
        EXPECT_EQ(lists.insertList, c.insert);
        EXPECT_EQ(lists.allMissing, c.allMissing);
    }
}

// The number 1, a true and the text 1 set a flag; 0, false, Null, Empty and a word such as yes
// leave it unset, so a missing column reads as not primary.
TEST(CompanySave, WhichFlagsAreSet)
{
    EXPECT_TRUE(flagIsSet(Variant::fromLong(1)));
    EXPECT_TRUE(flagIsSet(Variant::fromBoolean(true)));
    EXPECT_TRUE(flagIsSet(Variant::fromString(QStringLiteral("1"))));
    EXPECT_FALSE(flagIsSet(Variant::fromLong(0)));
    EXPECT_FALSE(flagIsSet(Variant::fromBoolean(false)));
    EXPECT_FALSE(flagIsSet(Variant::null()));
    EXPECT_FALSE(flagIsSet(Variant()));
    EXPECT_FALSE(flagIsSet(Variant::fromString(QStringLiteral("yes"))));
}

} // namespace
} // namespace qv::manager::company
