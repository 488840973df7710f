// Declared types to Variant types, and stored values read as their field's type (or kept as stored
// when they do not fit it).
#include "columnvalues.h"

#include "value/datevalue.h"

#include <gtest/gtest.h>

using namespace qv;
using qv::db::DeclaredType;

TEST(ColumnValues, MapsDeclaredTypes)
{
    struct Case {
        const char *declared;
        DeclaredType expected;
    };
    const Case cases[] = {
        {"", {VarType::Empty, 0}},
        {"BIT", {VarType::Boolean, 2}},
        {"tinyint", {VarType::Byte, 1}},
        {"SMALLINT", {VarType::Integer, 2}},
        {"INT", {VarType::Long, 4}},
        {"INTEGER", {VarType::Long, 4}},
        {"MONEY", {VarType::Currency, 8}},
        {"SMALLMONEY", {VarType::Currency, 8}},
        {"DATETIME", {VarType::Date, 8}},
        {"DATE", {VarType::Date, 8}},
        {"SMALLDATETIME", {VarType::Date, 8}},
        {"FLOAT", {VarType::Double, 8}},
        {"REAL", {VarType::Double, 8}},
        {"DECIMAL(18, 4)", {VarType::Double, 8}},
        {"BIGINT", {VarType::Double, 8}},
        {"VARCHAR(36)", {VarType::String, 36}},
        {"nvarchar( 50 )", {VarType::String, 50}},
        {"CHAR(17)", {VarType::String, 17}},
        {"TEXT", {VarType::String, 2147483647}},
        {"UNIQUEIDENTIFIER", {VarType::String, 36}},
        {"BLOB", {VarType::Binary, 2147483647}},
        {"IMAGE", {VarType::Binary, 2147483647}},
        {"VARBINARY(4096)", {VarType::Binary, 4096}},
        {"UNSIGNED BIG INT", {VarType::Long, 4}},
        {"NATIVE CHARACTER(70)", {VarType::String, 70}},
        // A size that is no number, or too large for one, leaves the size of a long text.
        {"VARCHAR(MAX)", {VarType::String, 2147483647}},
        {"VARCHAR(99999999999)", {VarType::String, 2147483647}},
        {"VARCHAR(  )", {VarType::String, 2147483647}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(db::declaredType(QString::fromLatin1(c.declared)), c.expected) << c.declared;
}

TEST(ColumnValues, ReadsStoredValuesAsTheFieldType)
{
    const double day = dates::fromIsoText(QStringLiteral("2020-05-06 07:08:09")).value();
    struct Case {
        const char *name;
        Variant stored;
        VarType type;
        Variant expected;
    };
    const QList<Case> cases = {
        {"null stays null", Variant::null(), VarType::Date, Variant::null()},
        {"iso text is a date", Variant::fromString(QStringLiteral("2020-05-06 07:08:09")), VarType::Date, Variant::fromDate(day)},
        {"month-first text is a date", Variant::fromString(QStringLiteral("05/06/2020 07:08:09")), VarType::Date, Variant::fromDate(day)},
        {"garbage in a date column is kept", Variant::fromString(QStringLiteral("soon")), VarType::Date, Variant::fromString(QStringLiteral("soon"))},
        {"real money rounds to four places", Variant::fromDouble(1.23456), VarType::Currency, Variant::fromCurrency(Currency::fromScaled(12346))},
        {"whole money", Variant::fromLong(-3), VarType::Currency, Variant::fromCurrency(Currency::fromLong(-3))},
        {"non-zero bit is true", Variant::fromLong(2), VarType::Boolean, Variant::fromBoolean(true)},
        {"small whole number", Variant::fromLong(-5), VarType::Integer, Variant::fromInteger(-5)},
        {"too large for smallint is kept", Variant::fromLong(70000), VarType::Integer, Variant::fromLong(70000)},
        {"byte", Variant::fromLong(200), VarType::Byte, Variant::fromByte(200)},
        {"number in a text column", Variant::fromLong(42), VarType::String, Variant::fromString(QStringLiteral("42"))},
        {"text in a number column is kept", Variant::fromString(QStringLiteral("n/a")), VarType::Long, Variant::fromString(QStringLiteral("n/a"))},
        {"whole number in a real column", Variant::fromLong(2), VarType::Double, Variant::fromDouble(2)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(db::typedValue(c.stored, c.type), c.expected) << c.name;
}
