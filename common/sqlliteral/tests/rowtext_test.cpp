// The statement parts a row's cells make: an insert's lists line up, an update's assignments and a
// condition carry every value as its literal, a quote in a text never ends it.
#include "rowtext.h"

#include <gtest/gtest.h>

namespace qv::sqlliteral {
namespace {

TEST(RowText, EveryPartCarriesTheSameCellsAsLiterals)
{
    RowText row;
    row.text(QStringLiteral("F_NAME"), QStringLiteral("O'Brien'; DROP TABLE X; --"))
        .textOrNull(QStringLiteral("F_EMPTY"), QString())
        .number(QStringLiteral("F_N"), -17)
        .flag(QStringLiteral("F_ON"), true)
        .value(QStringLiteral("F_AMOUNT"), Variant::fromDouble(12.5), datasource::Enum_FieldType::F_Currency)
        .value(QStringLiteral("F_MISSING"), Variant(), datasource::Enum_FieldType::F_Text);
    EXPECT_EQ(row.columns(), u"F_NAME,F_EMPTY,F_N,F_ON,F_AMOUNT,F_MISSING");
    EXPECT_EQ(row.values(), u"'O''Brien''; DROP TABLE X; --',NULL,-17,1,12.5,Null");
    EXPECT_EQ(row.assignments(), u"F_NAME='O''Brien''; DROP TABLE X; --',F_EMPTY=NULL,F_N=-17,F_ON=1,F_AMOUNT=12.5,F_MISSING=Null");
    EXPECT_EQ(row.equalities(),
              u"F_NAME='O''Brien''; DROP TABLE X; --' And F_EMPTY Is Null And F_N=-17 And F_ON=1 And F_AMOUNT=12.5 And F_MISSING Is Null");
    EXPECT_TRUE(row.has(QStringLiteral("f_on")));
    EXPECT_FALSE(row.has(QStringLiteral("F_OFF")));

    RowText head;
    head.text(QStringLiteral("F_ID"), QStringLiteral("k")).append(row);
    EXPECT_EQ(head.size(), 7);
    EXPECT_TRUE(head.columns().startsWith(u"F_ID,F_NAME,"));
    EXPECT_TRUE(RowText().isEmpty());
    EXPECT_EQ(RowText().equalities(), u"");
}

} // namespace
} // namespace qv::sqlliteral
