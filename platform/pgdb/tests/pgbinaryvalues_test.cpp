// Results read in binary form against the same results read in text form, on a private server: for
// each type a table of edge values (limits, Nulls, the values the text path keeps as text) read as a
// table's column and as a computed one must give the same fields and the same cells bit for bit,
// and statements with a column without a binary reader must stay in text form.
#include "pgtestserver.h"

#include "pgdb/pgbinaryvalues.h"
#include "pgdb/pgconnection.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

using namespace qv;
using namespace qv::pg;
using qv::pg::testing::PgTestServer;

namespace {

// Keeps three connections to one new database, alike but for the form they ask results in. The
// text connection is the yardstick, and the other two are compared with it through
// expectSameReads().
class PgBinaryValuesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Declares `server`, or leaves SetUp() with a skip or a failure. GoogleTest then doesn't
        // run the test body, so the bodies may use the three connections without checking them.
        QV_REQUIRE_PG_SERVER(server);
        // Each test gets a database of its own, so fixed names such as e1, m and the domains can't
        // collide between tests.
        auto name = server->createDatabase(QStringLiteral("binary"));
        ASSERT_TRUE(name.ok()) << name.error().description.toStdString();
        auto admin = PgConnection::open(server->options(name.value()));
        ASSERT_TRUE(admin.ok()) << admin.error().description.toStdString();
        // Defaults of the database that would make the two forms part if the session kept them.
        const QString setup = QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext; "
                                             "ALTER DATABASE \"%1\" SET extra_float_digits = 0; "
                                             "ALTER DATABASE \"%1\" SET bytea_output = 'escape';")
                                  .arg(name.value());
        // Must run before the three connections open, because ALTER DATABASE ... SET reaches only
        // sessions started later. With 0 extra digits the server writes 123456789.123456789 as
        // 123456789.123457, which is another double than the binary form carries; 'escape' changes
        // how bytea is written as text. citext is needed by tables in both tests.
        ASSERT_TRUE(admin.value()->executeScript(setup).ok());
        ConnectOptions options = server->options(name.value());
        // Each statement is read once here, in the form its connection takes for a prepared one.
        options.prepareAtFirstUse = true;
        // One options object serves all three logins, with the form changed just before each open,
        // so the order of these lines decides which connection gets which form.
        options.resultForm = ConnectOptions::ResultForm::Binary;
        auto binary = PgConnection::open(options);
        options.resultForm = ConnectOptions::ResultForm::Text;
        auto text = PgConnection::open(options);
        options.resultForm = ConnectOptions::ResultForm::Cheaper;
        auto cheaper = PgConnection::open(options);
        ASSERT_TRUE(binary.ok() && text.ok() && cheaper.ok());
        m_binary = std::move(binary).value();
        m_text = std::move(text).value();
        m_cheaper = std::move(cheaper).value();
    }

    // Creates what a test needs through the binary connection. The other two see it as well, since
    // they are sessions on the same database.
    void run(const QString &sql)
    {
        const Status s = m_binary->executeScript(sql);
        ASSERT_TRUE(s.ok()) << sql.toStdString() << ": " << s.error().description.toStdString();
    }

    // Reads sql through `reader` and the text-only connection and compares the answers; `binary`:
    // whether the reader is to take the binary form for it.
    void expectSameReads(PgConnection &reader, const QString &sql, bool binary, const std::string &what)
    {
        // The same statement goes to both connections, so its rows need a fixed order: the
        // callers' selects end in ORDER BY or give a single row.
        auto fromBinary = reader.query(sql);
        auto fromText = m_text->query(sql);
        ASSERT_TRUE(fromBinary.ok()) << what << ": " << fromBinary.error().description.toStdString();
        ASSERT_TRUE(fromText.ok()) << what << ": " << fromText.error().description.toStdString();
        // Checks the form that was really used. Without this, a reader that fell back to text
        // would compare text with text and pass without testing the binary readers.
        EXPECT_EQ(reader.lastResultsInBinary(), binary) << what;
        EXPECT_FALSE(m_text->lastResultsInBinary()) << what;
        const Recordset &b = fromBinary.value();
        const Recordset &t = fromText.value();
        // These two are ASSERTs because the loops below take their bounds from the text answer and
        // index both answers with them.
        ASSERT_EQ(b.fieldCount(), t.fieldCount()) << what;
        ASSERT_EQ(b.recordCount(), t.recordCount()) << what;
        for (int f = 0; f < t.fieldCount(); ++f) {
            EXPECT_EQ(b.field(f), t.field(f)) << what << ", field " << f;
            const Column &bc = b.column(f);
            const Column &tc = t.column(f);
            for (int row = 0; row < t.recordCount(); ++row) {
                const std::string cell = what + ", row " + std::to_string(row);
                // The types must agree before the values are looked at, since the switch picks the
                // conversion for both cells from the text side's type. A failure ends this
                // comparison and not the test, so the remaining cases are still read.
                ASSERT_EQ(bc.typeAt(row), tc.typeAt(row)) << cell << ": " << t.value(row, f).toString().valueOr(QStringLiteral("?")).toStdString();
                const Variant bv = bc.value(row);
                const Variant tv = tc.value(row);
                switch (tc.typeAt(row)) {
                case VarType::Double:
                    // Compares bits, because == would take -0.0 for 0.0 and would call two NaNs
                    // different. It also shows a difference in the last binary digit, which the
                    // printed values may hide.
                    EXPECT_EQ(std::bit_cast<quint64>(bv.toDouble().value()), std::bit_cast<quint64>(tv.toDouble().value()))
                        << cell << ": " << bv.toDouble().value() << " / " << tv.toDouble().value();
                    break;
                case VarType::Date:
                    // A date is held as a double too and gets the same bitwise check, so a
                    // fraction of a day that is computed differently in its last bit is found.
                    EXPECT_EQ(std::bit_cast<quint64>(bv.toDate().value()), std::bit_cast<quint64>(tv.toDate().value()))
                        << cell << ": " << bv.toDate().value() << " / " << tv.toDate().value();
                    break;
                case VarType::String:
                case VarType::Binary:
                    // Compares the stored bytes rather than converted text, so a difference can't
                    // be hidden by a conversion.
                    EXPECT_EQ(bc.bytes(row), tc.bytes(row)) << cell << ": " << tv.toString().valueOr(QStringLiteral("?")).toStdString();
                    break;
                default:
                    EXPECT_EQ(bv, tv) << cell << ": " << tv.toString().valueOr(QStringLiteral("?")).toStdString();
                    break;
                }
            }
        }
    }

    std::unique_ptr<PgConnection> m_binary;
    std::unique_ptr<PgConnection> m_text;
    std::unique_ptr<PgConnection> m_cheaper;
};

} // namespace

// Reads each type's table twice, as a declared column and as a computed one, and compares both
// reads with the text form. To cover a further type, add a row to the table with its limits, a
// NULL and whether it has a binary reader.
TEST_F(PgBinaryValuesTest, EdgeValuesOfEveryTypeReadTheSameInBothForms)
{
    struct Case {
        const char *type;
        std::vector<const char *> values; // SQL expressions
        bool binary;
    };
    // The values sit on either side of a limit. 922337203685477.5807 is the largest signed 64-bit
    // integer divided by 10,000, so the same number ending in 5808 is just too large, while its
    // negative still fits and the one ending in 5809 doesn't. 9007199254740993 is 2^53 + 1, the
    // first whole number a double can't hold.
    const Case cases[] = {
        {"boolean", {"true", "false", "NULL"}, true},
        {"smallint", {"-32768", "32767", "0", "NULL"}, true},
        {"qv_bit", {"0", "1", "NULL"}, true},
        {"qv_tinyint", {"0", "255", "NULL"}, true},
        {"integer", {"-2147483648", "2147483647", "0", "NULL"}, true},
        // Whole within 32 bits and past them: a computed column settles by all its values.
        {"bigint", {"-9223372036854775808", "9223372036854775807", "9007199254740993", "2147483648", "-1", "NULL"}, true},
        {"bigint", {"2147483647", "-2147483648", "0"}, true},
        {"double precision",
         {"0.1", "-0.0", "5e-324", "2.2250738585072009e-308", "1.7976931348623157e308", "1e22", "123456789.123456789",
          "1.0/3", "'NaN'", "'Infinity'", "'-Infinity'", "NULL"},
         true},
        {"numeric(19,4)",
         {"0", "0.0001", "-0.0001", "12.5", "922337203685477.5807", "-922337203685477.5808", "922337203685477.5808",
          "-922337203685477.5809", "922337203685477.9999", "999999999999999.9999", "'NaN'", "NULL"},
         true},
        // No scale: money while exact, else a double, else (NaN, infinity) the server's text.
        {"numeric",
         {"1.5", "0.00000", "1.23450000", "-0.00001", "1.23456", "1e20", "123456789012345678901234567890.123456789",
          "0.000000000000000000001", "922337203685477.5808", "'NaN'", "'Infinity'", "'-Infinity'", "NULL"},
         true},
        {"numeric", {"1.5", "-2", "922337203685477.5807", "0"}, true},
        {"numeric(12,2)", {"12.25", "-0.01", "9999999999.99", "0.1", "0", "NULL"}, true},
        {"numeric(30,10)", {"0.1234567891", "-12345678901234567890.0000000001", "NULL"}, true},
        {"date",
         {"'2003-03-15'", "'1899-12-30'", "'1899-12-29'", "'1600-02-29'", "'0100-01-01'", "'9999-12-31'",
          "'0099-12-31'", "'10000-01-01'", "'0044-03-15 BC'", "'4713-11-24 BC'", "'5874897-12-31'", "'infinity'",
          "'-infinity'", "NULL"},
         true},
        {"time",
         {"'00:00:00'", "'23:59:59.999999'", "'13:45:10.25'", "'00:00:00.000999'", "'12:00:00.5'", "'24:00:00'",
          "NULL"},
         true},
        {"timestamp",
         {"'2003-03-15 13:45:10.250'", "'1899-12-29 06:00:00'", "'1899-12-30 00:00:00'", "'1899-12-29 23:59:59.9995'",
          "'0100-01-01 00:00:00'", "'9999-12-31 23:59:59.999999'", "'1999-12-31 23:59:59.999'",
          "'2000-01-01 00:00:00.0005'", "'1500-06-15 12:34:56.789012'", "'0099-12-31 23:59:59.5'",
          "'10000-01-01 00:00:00'", "'0001-01-01 00:00:00 BC'", "'4713-11-24 00:00:00 BC'",
          "'294276-12-31 23:59:59.999999'", "'infinity'", "'-infinity'", "NULL"},
         true},
        {"timestamp(3)", {"'2020-02-29 23:59:59.999'", "'1700-03-01 00:00:00.001'", "NULL"}, true},
        {"uuid",
         {"'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11'", "'00000000-0000-0000-0000-000000000000'",
          "'ffffffff-ffff-ffff-ffff-ffffffffffff'", "NULL"},
         true},
        {"bytea", {"'\\x'", "'\\x00ff01'", "decode(repeat('5c27', 300), 'hex')", "NULL"}, true},
        {"text", {"''", "'Zhōng 中文'", "'it''s'", "repeat('x', 5000)", "NULL"}, true},
        {"varchar(5)", {"'ab'", "'abcde'", "''", "NULL"}, true},
        {"char(3)", {"'ab'", "''", "NULL"}, true},
        {"name", {"'a_name'", "NULL"}, true},
        {"citext", {"'Mixed Case'", "'中文'", "NULL"}, true},
        // Without a reader of the binary form: the statement stays in text form.
        {"real", {"0.1", "3.4028235e38", "'NaN'", "NULL"}, false},
        {"timestamptz", {"'2003-03-15 13:45:10.25+02'", "'infinity'", "NULL"}, false},
        {"interval", {"'1 day 02:00:00'", "NULL"}, false},
        {"jsonb", {"'{\"a\": 1}'", "NULL"}, false},
    };
    // The domains must exist before the loop creates tables with columns of these types.
    run(QStringLiteral("CREATE DOMAIN qv_bit AS smallint CHECK (VALUE IN (0, 1)); "
                       "CREATE DOMAIN qv_tinyint AS smallint CHECK (VALUE BETWEEN 0 AND 255)"));
    int number = 0;
    for (const Case &c : cases) {
        // Tables are numbered rather than named after their type, because bigint and numeric occur
        // more than once. The number also goes into `what`, which tells such cases apart in a
        // failure.
        const QString table = QStringLiteral("e%1").arg(++number);
        QStringList rows;
        // The expressions hold Chinese text, so they are decoded as UTF-8; the type names are
        // plain ASCII.
        for (const char *v : c.values)
            rows << QStringLiteral("(%1)").arg(QString::fromUtf8(v));
        // One INSERT writes the rows in the order of the values and the serial numbers them from
        // 1. With ORDER BY id, "row 2" in a failure message is therefore the third value of the
        // case, counted from 0.
        run(QStringLiteral("CREATE TABLE %1 (id serial PRIMARY KEY, v %2); INSERT INTO %1 (v) VALUES %3")
                .arg(table, QString::fromLatin1(c.type), rows.join(u',')));
        const std::string what = std::string(c.type) + " (" + table.toStdString() + ")";
        expectSameReads(*m_binary, QStringLiteral("SELECT v FROM %1 ORDER BY id").arg(table), c.binary,
                        what + " as declared");
        // id starts at 1, so the condition holds for all rows and the values stay the same. The
        // expression only takes away the link to the table's column, so the reader must manage
        // without what the declaration would tell it.
        expectSameReads(*m_binary, QStringLiteral("SELECT CASE WHEN id > 0 THEN v END AS v FROM %1 ORDER BY id").arg(table),
                        c.binary, what + " computed");
    }
}

// Checks which form is chosen as well as what is read: one column without a binary reader keeps
// the whole statement in text, and the default setting also weighs whether the binary form pays.
TEST_F(PgBinaryValuesTest, AStatementTakesTheBinaryFormWhenAllItsColumnsHaveItAndItIsCheaper)
{
    // The second row is Null in all columns but id, so each statement over plain columns also
    // reads a Null in both forms. ratio is the column whose type, real, has no binary reader.
    run(QStringLiteral("CREATE TABLE m (id integer, amount numeric(19,4), at timestamp, ratio real, note citext, "
                       "rate double precision, data bytea); "
                       "INSERT INTO m VALUES (1, 12.5, '2003-03-15 13:45:10', 0.1, 'A', 0.5, '\\x01'), "
                       "(2, NULL, NULL, NULL, NULL, NULL, NULL)"));
    struct Case {
        const char *sql;
        bool readable; // every column has a binary reader
        bool cheaper;  // and the binary form is cheaper for them on the whole
    };
    // The choice falls on the columns together: rate alone goes binary, but id beside it tips the
    // statement to text. Likewise id, amount and note stay in text until the timestamp joins them.
    // Where `readable` is false, `cheaper` must be false as well.
    const Case cases[] = {
        {"SELECT id, amount, at, note FROM m ORDER BY id", true, true},
        {"SELECT id, amount, at, ratio FROM m ORDER BY id", false, false},
        {"SELECT count(*) AS n, sum(amount) AS total, max(at) AS last FROM m", true, true},
        {"SELECT id, amount, note FROM m ORDER BY id", true, false},
        {"SELECT rate FROM m ORDER BY id", true, true},
        {"SELECT id, rate FROM m ORDER BY id", true, false},
        {"SELECT id, data FROM m ORDER BY id", true, true},
        {"SELECT id, at::timestamptz AS at FROM m ORDER BY id", false, false},
    };
    for (const Case &c : cases) {
        // The connection set to Binary takes that form whenever it can read all columns, whatever
        // the cost, so it is held to `readable`; the one set to Cheaper is held to `cheaper`.
        expectSameReads(*m_binary, QString::fromLatin1(c.sql), c.readable, c.sql);
        expectSameReads(*m_cheaper, QString::fromLatin1(c.sql), c.cheaper, std::string(c.sql) + " by default");
        // The second read takes the form decided at the first.
        expectSameReads(*m_cheaper, QString::fromLatin1(c.sql), c.cheaper, std::string(c.sql) + " again");
    }
    // A statement without rows reads the same empty answer either way.
    ASSERT_TRUE(m_binary->query(QStringLiteral("UPDATE m SET id = id WHERE false")).ok());
}
