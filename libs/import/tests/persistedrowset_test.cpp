// The saved record set reader: typed values, NULL for a missing column, the layout's own names, and
// every way a document from outside can be wrong refused with a reason.
#include "persistedrowset.h"

#include "datevalue.h"

#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace qv::import;

// Wraps column declarations and row data in the layout's envelope, with the schema ahead of
// rs:data. Both arguments go in as raw XML, so a test can pass malformed or foreign elements;
// empty data leaves an rs:data without rows.
QByteArray document(const QByteArray& columns, const QByteArray& data)
{
    return "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882'\n"
           " xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'>\n"
           "<s:Schema id='RowsetSchema'><s:ElementType name='row' content='eltOnly'>\n"
           + columns + "<s:extends type='rs:rowbase'/></s:ElementType></s:Schema>\n<rs:data>\n" + data + "</rs:data>\n</xml>\n";
}

// The name and type are written between single quotes without escaping, so neither may hold an
// apostrophe. The extra text becomes further attributes of the datatype element, such as a length
// or rs:dbtype.
QByteArray column(const char* name, const char* type, const char* extra = "")
{
    // Starting from a QByteArray makes each + a concatenation; two plain char pointers could not
    // be added.
    return QByteArray("<s:AttributeType name='") + name + "'><s:datatype dt:type='" + type + "' " + extra + "/></s:AttributeType>\n";
}

TEST(PersistedRowsetTest, ReadsTypedValuesAndMissingColumnsAsNull)
{
    const QByteArray columns = column("T", "string", "dt:maxLength='20'") + column("I", "int") + column("S", "i2")
                               + column("F", "float") + column("M", "number", "rs:dbtype='currency'") + column("D", "dateTime")
                               + column("B", "boolean")
                               // A name the layout had to encode keeps its own name.
                               + "<s:AttributeType name='c7' rs:name='Two words'><s:datatype dt:type='string'/></s:AttributeType>\n";
    // The second row sits inside rs:insert and must still be read as an ordinary row. It carries
    // only T and D, so its other columns have no attribute at all.
    const QByteArray data = "<z:row T='it&apos;s' I='-42' S='7' F='2.5e1' M='12.3456' D='2026-12-31T18:30:15' B='True' c7='x'/>\n"
                            "<rs:insert><z:row T='' D='2026-01-02'/></rs:insert>\n";
    const Result<Recordset> read = parsePersistedRowset(document(columns, data));
    ASSERT_TRUE(read.ok()) << read.error().description.toStdString();
    const Recordset& rs = read.value();
    ASSERT_EQ(rs.recordCount(), 2);
    ASSERT_EQ(rs.fieldCount(), 8);
    EXPECT_EQ(rs.field(0).definedSize, 20);
    // The rs:name is what callers see, while the row's attribute is still matched by the encoded
    // name c7.
    EXPECT_EQ(rs.field(7).name, QStringLiteral("Two words"));
    EXPECT_EQ(rs.value(0, 0), Variant::fromString(QStringLiteral("it's")));
    EXPECT_EQ(rs.value(0, 1), Variant::fromLong(-42));
    EXPECT_EQ(rs.value(0, 2), Variant::fromInteger(7));
    EXPECT_EQ(rs.value(0, 3), Variant::fromDouble(25.0));
    // Currency is held in ten-thousandths, so 12.3456 becomes the scaled integer 123456 with no
    // rounding.
    EXPECT_EQ(rs.value(0, 4), Variant::fromCurrency(Currency::fromScaled(123456)));
    EXPECT_EQ(rs.value(0, 5).type(), VarType::Date);
    EXPECT_EQ(rs.value(0, 5).displayText(), QStringLiteral("2026-12-31 18:30:15"));
    EXPECT_EQ(rs.value(0, 6), Variant::fromBoolean(true));
    EXPECT_EQ(rs.value(0, 7), Variant::fromString(QStringLiteral("x")));
    // An attribute that is present but empty is an empty string; only an absent one is NULL, as
    // the next check shows.
    EXPECT_EQ(rs.value(1, 0), Variant::fromString(QString()));
    EXPECT_TRUE(rs.value(1, 1).isNull());
    EXPECT_EQ(rs.value(1, 5).displayText(), QStringLiteral("2026-01-02"));
}

TEST(PersistedRowsetTest, RefusesDocumentsThatAreNotTheLayout)
{
    const QByteArray good = document(column("A", "int"), "<z:row A='1'/>\n");
    // Checked first because the truncated and entity cases are built from this document: they must
    // fail for the change made to it, not for a flaw it already had.
    ASSERT_TRUE(parsePersistedRowset(good).ok());
    struct Case {
        const char* name;
        QByteArray document;
        const char* says;
    };
    // Used only by the last check; the table's cases run with the default limits.
    RowsetLimits small;
    small.maxRows = 1;
    // The truncated case keeps three characters from the match, so the text ends inside the open
    // quote of A. 40000 exceeds the 32767 an i2 can hold, and 30 February is well formed but no
    // real day. The column declared twice has no rows, so the schema alone must be refused.
    const Case cases[] = {
        {"truncated", good.left(good.indexOf("A='1'") + 3), "line"},
        {"not xml", "A,B\n1,2\n", "line"},
        {"no schema", "<xml><x/></xml>", "no schema"},
        {"undeclared column", document(column("A", "int"), "<z:row B='1'/>\n"), "undeclared column B"},
        {"value of the wrong type", document(column("A", "int"), "<z:row A='one'/>\n"), "A does not read"},
        {"number out of range", document(column("A", "i2"), "<z:row A='40000'/>\n"), "A does not read"},
        {"bad date", document(column("A", "dateTime"), "<z:row A='2026-02-30T00:00:00'/>\n"), "A does not read"},
        {"pending update", document(column("A", "int"), "<rs:update><z:row A='1'/></rs:update>\n"), "pending changes"},
        {"foreign element in the data", document(column("A", "int"), "<other/>\n"), "no row"},
        {"column declared twice", document(column("A", "int") + column("A", "int"), ""), "declared twice"},
        {"entity declaration", "<!DOCTYPE xml [<!ENTITY a 'aaaa'>]>\n" + good, "document type"},
        {"data before schema",
         "<xml xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'><rs:data><z:row/></rs:data></xml>",
         "before the schema"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<Recordset> read = parsePersistedRowset(c.document);
        ASSERT_FALSE(read.ok());
        // The error number is the same for each case, so the fragment of the description is what
        // tells the reasons apart.
        EXPECT_EQ(read.error().number, err::BadFormat);
        EXPECT_TRUE(read.error().description.contains(QString::fromLatin1(c.says))) << read.error().description.toStdString();
    }
    // Two valid rows against a limit of one: the limit alone causes the refusal.
    const Result<Recordset> tooMany = parsePersistedRowset(document(column("A", "int"), "<z:row A='1'/><z:row A='2'/>"), small);
    ASSERT_FALSE(tooMany.ok());
    EXPECT_TRUE(tooMany.error().description.contains(QStringLiteral("too many rows")));
}

TEST(PersistedRowsetTest, MissingFileNamesIt)
{
    const Result<Recordset> read = readPersistedRowset(QStringLiteral("/nonexistent/Price.xml"));
    ASSERT_FALSE(read.ok());
    EXPECT_TRUE(read.error().description.contains(QStringLiteral("Price.xml")));
}

} // namespace
