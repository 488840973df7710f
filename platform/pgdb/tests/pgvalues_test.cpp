// The value rules without a server: exact money texts, column types, parameters.
#include "pgdb/pgbinaryvalues.h"
#include "pgdb/pgvalues.h"

#include "value/currency.h"
#include "value/datevalue.h"

#include <gtest/gtest.h>

#include <limits>

using namespace qv;
using namespace qv::pg;

TEST(PgValues, MoneyTextsReadExactlyOrFail)
{
    struct Case {
        const char *text;
        bool ok;
        qint64 scaled;
    };
    const Case cases[] = {
        {"0", true, 0},
        {"12.5", true, 125000},
        {"-0.0001", true, -1},
        {"922337203685477.5807", true, std::numeric_limits<qint64>::max()},
        {"1.23450000", true, 12345},      // trailing zeros past four places are exact
        {"1.23456", false, 0},            // a fifth place is not money
        {"922337203685478", false, 0},    // too large
        {"922337203685477.5808", false, 0}, // the whole part fits, the fraction does not
        {"922337203685477.9999", false, 0},
        {"-922337203685477.5808", true, std::numeric_limits<qint64>::min()},
        {"-922337203685477.5809", false, 0},
        {"NaN", false, 0},
        {"", false, 0},
        {"1.2.3", false, 0},
    };
    for (const Case &c : cases) {
        const auto r = exactMoney(QByteArrayView(c.text));
        EXPECT_EQ(r.ok(), c.ok) << c.text;
        if (c.ok && r.ok()) {
            EXPECT_EQ(r.value(), c.scaled) << c.text;
        }
    }
}

TEST(PgValues, ColumnTypesMatchTheDeclaredTypesOfTheEmbeddedBackEnd)
{
    struct Case {
        unsigned oid;
        int typmod;
        bool computed;
        VarType type;
        int size;
        ColumnType::Settle settle;
    };
    const auto D = ColumnType::Settle::Declared;
    const Case cases[] = {
        {oid::Bool, -1, false, VarType::Boolean, 2, D},
        {oid::Int2, -1, false, VarType::Integer, 2, D},
        {oid::Int4, -1, false, VarType::Long, 4, D},
        {oid::Int8, -1, false, VarType::Double, 8, D},
        {oid::Int8, -1, true, VarType::Double, 8, ColumnType::Settle::WholeNumbers},
        {oid::Numeric, (19 << 16 | 4) + 4, false, VarType::Currency, 8, D},
        {oid::Numeric, (12 << 16 | 2) + 4, false, VarType::Double, 8, D},
        {oid::Numeric, -1, true, VarType::Currency, 8, ColumnType::Settle::ExactMoney},
        {oid::VarChar, 50 + 4, false, VarType::String, 50, D},
        {oid::BpChar, 1 + 4, false, VarType::String, 1, D},
        {oid::Text, -1, false, VarType::String, 2147483647, D},
        {oid::Timestamp, -1, false, VarType::Date, 8, D},
        {oid::Uuid, -1, false, VarType::String, 36, D},
        {oid::Bytea, -1, false, VarType::Binary, 2147483647, D},
    };
    for (const Case &c : cases) {
        const ColumnType t = columnType(c.oid, c.typmod, c.computed);
        EXPECT_EQ(t.type, c.type) << c.oid;
        EXPECT_EQ(t.definedSize, c.size) << c.oid;
        EXPECT_EQ(t.settle, c.settle) << c.oid;
    }
}

TEST(PgValues, ParametersCarryTheirTypeAndExactText)
{
    struct Case {
        Variant value;
        unsigned oid;
        QByteArray text;
    };
    const Case cases[] = {
        {Variant::fromBoolean(true), oid::Bool, "true"},
        {Variant::fromLong(-42), oid::Int4, "-42"},
        {Variant::fromDouble(0.1), oid::Float8, "0.1"},
        {Variant::fromCurrency(Currency::fromScaled(-1)), oid::Numeric, "-0.0001"},
        {Variant::fromCurrency(Currency::fromScaled(std::numeric_limits<qint64>::min())), oid::Numeric,
         "-922337203685477.5808"},
        {Variant::fromDate(dates::fromIsoText(QStringLiteral("2003-03-15 13:45:10.250")).value()), oid::Timestamp,
         "2003-03-15 13:45:10.250"},
        {Variant::fromDate(0.5), oid::Timestamp, "1899-12-30 12:00:00.000"},
        {Variant::fromString(QStringLiteral("O'Brien; DROP TABLE x")), 0, "O'Brien; DROP TABLE x"},
    };
    for (const Case &c : cases) {
        const auto p = toParameter(c.value);
        ASSERT_TRUE(p.ok()) << c.text.constData();
        EXPECT_EQ(p.value().typeOid, c.oid) << c.text.constData();
        EXPECT_EQ(p.value().value, c.text);
        EXPECT_FALSE(p.value().null);
    }
    EXPECT_TRUE(toParameter(Variant::null()).value().null);
    // A NUL would cut the text where it stands: refused, not sent cut.
    EXPECT_FALSE(toParameter(Variant::fromString(QStringLiteral("kept") + QChar(0) + QStringLiteral("lost"))).ok());
    const auto bytes = toParameter(Variant::fromBinary(QByteArray("a\0b", 3))).value();
    EXPECT_TRUE(bytes.binary);
    EXPECT_EQ(bytes.value.size(), 3);
}

TEST(PgValues, BinaryValuesOfTheWrongShapeAreRefusedAndNothingIsAppended)
{
    struct Case {
        const char *what;
        unsigned oid;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"boolean of two bytes", oid::Bool, QByteArray(2, '\1')},
        {"smallint of four bytes", oid::Int2, QByteArray(4, '\0')},
        {"integer of two bytes", oid::Int4, QByteArray(2, '\0')},
        {"bigint of four bytes", oid::Int8, QByteArray(4, '\0')},
        {"float8 of four bytes", oid::Float8, QByteArray(4, '\0')},
        {"date of eight bytes", oid::Date, QByteArray(8, '\0')},
        {"time before midnight", oid::Time, QByteArray("\xff\xff\xff\xff\xff\xff\xff\xff", 8)},
        {"timestamp of four bytes", oid::Timestamp, QByteArray(4, '\0')},
        {"uuid of fifteen bytes", oid::Uuid, QByteArray(15, '\0')},
        {"numeric without its header", oid::Numeric, QByteArray(6, '\0')},
        // one digit announced, none sent
        {"numeric short of its digits", oid::Numeric, QByteArray("\0\1\0\0\0\0\0\0", 8)},
        // the digit 10000
        {"numeric digit past its base", oid::Numeric, QByteArray("\0\1\0\0\0\0\0\0\x27\x10", 10)},
        {"numeric of an unknown sign", oid::Numeric, QByteArray("\0\0\0\0\x80\0\0\0", 8)},
    };
    for (const Case &c : cases) {
        Column cells;
        const ColumnType type = columnType(c.oid, -1, false);
        EXPECT_EQ(appendBinaryCell(c.bytes.constData(), int(c.bytes.size()), c.oid, type, cells), BinaryCell::Malformed)
            << c.what;
        EXPECT_EQ(cells.size(), 0) << c.what;
    }
}
