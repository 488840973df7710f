// Declared types to Variant types, and stored values read as their field's type (or kept as stored
// when they do not fit it).
#include "columnvalues.h"

#include "value/datevalue.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <vector>

using namespace qv;
using qv::db::DeclaredType;
using namespace Qt::StringLiterals;

// The second number is the field's size: bytes for the fixed kinds, the declared length for texts
// and binaries. The rows also pin that case and blanks inside the brackets do not matter, that the
// 18 of DECIMAL(18, 4) is not taken as a size, and that BIGINT reads as a Double although UNSIGNED
// BIG INT reads as a Long.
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

// Each case passes one stored value through typedValue. A value that fits is converted; one that
// does not must come back with its own type and content, as 70000 does for a smallint, whose range
// ends at 32767.
TEST(ColumnValues, ReadsStoredValuesAsTheFieldType)
{
    // Both date cases expect this one value, so 05/06/2020 has to be read as the 6th of May and
    // not the 5th of June.
    const double day = dates::fromIsoText(QStringLiteral("2020-05-06 07:08:09")).value();
    struct Case {
        const char *name;
        Variant stored;
        VarType type;
        Variant expected;
    };
    // For the rounding case 1.23456 times 10000 is 12345.6, which rounds to the scaled value
    // 12346; cutting it off would give 12345.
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

// A text bound where it lies reads back as it was, whether it is ASCII (narrowed, sixteen units at a
// time and the rest one by one) or not, wherever its first other character stands.
TEST(ColumnValues, TextsBoundWhereTheyLieReadBackAsTheyWere)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    sqlite3_stmt *stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT ?1", -1, &stmt, nullptr), SQLITE_OK);
    // Lengths 15, 16 and 17 fall just short of, on and just past one block of sixteen; 40 makes
    // two blocks and a rest of eight.
    std::vector<QString> texts{QString(), QStringLiteral("a"), QString(15, u'x'), QString(16, u'y'), QString(17, u'z'),
                               QString(40, u'q')};
    // Positions 0, 7 and 15 lie in the first block, 16 and 31 are the ends of the second, and 39
    // is the last unit of the rest.
    for (const qsizetype at : {0, 7, 15, 16, 31, 39}) {
        QString text(40, u'w');
        text[at] = QChar(u'é');
        texts.push_back(text);
        // Overwrites the same place, so each text holds one character outside ASCII. The é before
        // it fits in eight bits and this one does not, so both kinds of unit are tried at each
        // position.
        text[at] = QChar(0x4E0A); // 上
        texts.push_back(text);
    }
    texts.push_back(QStringLiteral("it''s ''quoted'' 上海''"));
    for (const QString &text : texts) {
        for (const bool doubled : {false, true}) {
            // One byte for each UTF-16 unit is enough for a narrowed ASCII text, plus one so that
            // the empty text has room too. The buffer must outlive the step and the column reads
            // below, since the statement may still read from it.
            std::vector<char> room(size_t(text.size()) + 1);
            qsizetype used = 0;
            ASSERT_TRUE(db::bindTextView(stmt, 1, text, doubled, room.data(), used).ok());
            ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
            // Copies the bytes out before the reset, which ends the life of SQLite's column
            // pointer.
            const QString back = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)),
                                                   sqlite3_column_bytes(stmt, 0));
            QString expected = text;
            // With doubled set, each pair of quotes is to arrive as one, so it''s reads back as
            // it's; without it the pairs stay as they are.
            if (doubled)
                expected.replace(QStringLiteral("''"), QStringLiteral("'"));
            EXPECT_EQ(back, expected.isNull() ? QString(u""_s) : expected) << text.toStdString();
            // A null QString has to be bound as an empty text; bound as NULL it would show here as
            // SQLITE_NULL.
            EXPECT_EQ(sqlite3_column_type(stmt, 0), SQLITE_TEXT);
            // SQLite refuses to bind to a statement that has been stepped and not reset, so the
            // next pass depends on this.
            sqlite3_reset(stmt);
        }
    }
    // The statement goes first: sqlite3_close fails with SQLITE_BUSY while one is still open.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}
