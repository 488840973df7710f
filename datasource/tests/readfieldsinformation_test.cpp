// Loading field sets from the local ViewFields table (a SQLite file built from db/local and the test
// views), and the conversions of each definition column.
#include "eventrecorder.h"

#include "datevalue.h"
#include "localdatabase.h"
#include "localtemplate.h"

#include <QTemporaryDir>

namespace qv::datasource {
namespace {

using testing::DataSourceTest;
using qv::Variant;

// The ViewFields table is built and read once for the whole suite and then shared, so no test may
// change it. Each test has its own recordset to load into, and tests that need special rows make a
// small table with definitions().
class ReadFieldsTest : public DataSourceTest {
protected:
    // Runs once before the first test. The finished file is read into memory, and the tests work
    // on that copy.
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        const QString path = s_dir->filePath(QStringLiteral("Base.idb"));
        // The test views go last in the list, behind the scripts of the local database they add
        // to.
        QStringList files = qv::localdb::sqlFilesOf(QStringLiteral(QUORVEL_LOCALDB_DIR));
        files << QStringLiteral(QUORVEL_DATASOURCE_TEST_DATA "/viewfields_testviews.sql");
        const qv::Status built = qv::schema::testing::LocalTemplate::build(path, files);
        // The error text is evaluated only when the assertion fails, so error() is not called on a
        // good result.
        ASSERT_TRUE(built.ok()) << built.error().description.toStdString();
        qv::Result<qv::Recordset> table = qv::localdb::readViewFields(path);
        ASSERT_TRUE(table.ok()) << table.error().description.toStdString();
        // Moved to the heap because it must outlive this function; TearDownTestSuite releases it.
        s_viewFields = new qv::Recordset(std::move(table).value());
    }
    // Deleting the directory object also removes the database file. After a set-up that stopped
    // early a pointer may still be null, which delete accepts.
    static void TearDownTestSuite()
    {
        delete s_viewFields;
        delete s_dir;
    }

    // A definition recordset of the same columns holding only the given rows (column -> value).
    static qv::Recordset definitions(const QList<QHash<QString, Variant>>& rows)
    {
        // Taking the fields of the real table gives the hand-made rows the same columns in the
        // same order.
        qv::Recordset rs(s_viewFields->fields());
        for (const auto& row : rows) {
            QList<Variant> values;
            // Values follow the column order of the table. A column that the row does not name
            // becomes Null, and a key that is no column name is never looked up, so a misspelt key
            // shows up only as a Null.
            for (const qv::FieldInfo& field : s_viewFields->fields())
                values << row.value(field.name, Variant::null());
            (void)rs.appendRow(values);
        }
        return rs;
    }

    // Gives the names in the order of the collection, so a comparison checks the order of the
    // fields as well as their presence.
    QStringList fieldNames() const
    {
        QStringList names;
        for (const ClsFields* field : rs.NewEnum())
            names << field->Name;
        return names;
    }

    static QTemporaryDir* s_dir;
    static qv::Recordset* s_viewFields;
    ClsRecordset rs;
};

// Null until SetUpTestSuite has filled them.
QTemporaryDir* ReadFieldsTest::s_dir = nullptr;
qv::Recordset* ReadFieldsTest::s_viewFields = nullptr;

// Walks through one complete view and checks how each kind of column arrives in the field's
// properties.
TEST_F(ReadFieldsTest, LoadsAViewInOrdinalOrderWithItsProperties)
{
    // The answer is True on error and False on success, hence ASSERT_FALSE for a load that works.
    ASSERT_FALSE(rs.ReadFieldsInformation(*s_viewFields, QStringLiteral("TestExpenses")));
    EXPECT_TRUE(boxes->records().isEmpty());
    EXPECT_EQ(fieldNames(), (QStringList{QStringLiteral("F_SEQ"), QStringLiteral("AMOUNT"), QStringLiteral("CURR_SIGN"),
                                         QStringLiteral("TOTAL"), QStringLiteral("LOCKED"), QStringLiteral("F_ISPRIMARY"),
                                         QStringLiteral("DUE")}));
    // The set is called "Expenses" while the view is "TestExpenses": the name comes from the
    // definition rows, not from the argument.
    EXPECT_EQ(rs.FieldsInforName, QStringLiteral("Expenses"));
    // Two order columns are named, each with its own direction; the third stays empty.
    EXPECT_EQ(rs.OrderByField1, QStringLiteral("DUE"));
    EXPECT_EQ(rs.OrderByAscending1, Enum_Ascending::Descending);
    EXPECT_EQ(rs.OrderByField2, QStringLiteral("AMOUNT"));
    EXPECT_EQ(rs.OrderByAscending2, Enum_Ascending::Ascending);
    EXPECT_EQ(rs.OrderByField3, QString());

    // Looked up in lower case although the field is AMOUNT: names are found without regard to
    // case. Position 2 must give the same object.
    const ClsFields* amount = rs.Item(QStringLiteral("amount"));
    // ASSERT stops the test here, before a null pointer would be used below.
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(rs.Item(2), amount);
    EXPECT_EQ(amount->Col, 2);
    EXPECT_EQ(amount->FieldType, Enum_FieldType::F_Currency);
    EXPECT_EQ(amount->SymbolName, QStringLiteral("CURR_SIGN"));
    EXPECT_TRUE(amount->IsSum);
    EXPECT_TRUE(amount->SaveToDB);
    EXPECT_FALSE(amount->EnableNull);
    EXPECT_EQ(amount->DefinedSize, 8);
    // Limits and default of a currency field arrive as doubles.
    EXPECT_EQ(amount->InputMin, Variant::fromDouble(0));
    EXPECT_EQ(amount->InputMax, Variant::fromDouble(1000));
    EXPECT_EQ(amount->DefaultValue, Variant::fromDouble(12.5));
    EXPECT_EQ(amount->DisplayName, QStringLiteral("Amount"));

    const ClsFields* total = rs.Item(QStringLiteral("TOTAL"));
    // A computed field carries its expression and is neither stored data nor editable.
    EXPECT_EQ(total->ComputeString, QStringLiteral("[AMOUNT]*[RATE]"));
    EXPECT_FALSE(total->IsData);
    EXPECT_FALSE(total->Edit);
    EXPECT_EQ(total->NumType, Enum_NumType::N_Float);

    const ClsFields* locked = rs.Item(QStringLiteral("LOCKED"));
    EXPECT_EQ(locked->FieldType, Enum_FieldType::F_Locked);
    EXPECT_TRUE(locked->DefaultValue.isNull());

    const ClsFields* primary = rs.Item(QStringLiteral("F_ISPRIMARY"));
    EXPECT_TRUE(primary->IsMain);
    EXPECT_EQ(primary->DefaultValue, Variant::fromInteger(1));

    const ClsFields* due = rs.Item(QStringLiteral("DUE"));
    EXPECT_EQ(due->DateType, Enum_DateType::D_YMD);
    // The limit of a date field becomes a date value, while the default "SystemTime" stays text. A
    // text default on a date field is replaced by the clock's time when a new record is made, as
    // the record tests show.
    EXPECT_EQ(due->InputMin, Variant::fromDate(qv::dates::fromIsoText(QStringLiteral("2000-01-01")).value()));
    EXPECT_EQ(due->DefaultValue, Variant::fromString(QStringLiteral("SystemTime")));
    EXPECT_TRUE(due->Copy);

    EXPECT_EQ(rs.Item(1)->FieldType, Enum_FieldType::F_AutoCoding);
}

// AMOUNT has a Chinese name. TOTAL shows its own field name instead, the same result as for F_CITY
// in TestContacts.
TEST_F(ReadFieldsTest, DisplayNamesFollowTheUsersLanguage)
{
    qv::text::setLanguageOverride(qv::text::Language::Chinese);
    ASSERT_FALSE(rs.ReadFieldsInformation(*s_viewFields, QStringLiteral("TestExpenses")));
    EXPECT_EQ(rs.Item(QStringLiteral("AMOUNT"))->DisplayName, QStringLiteral("金额"));
    EXPECT_EQ(rs.Item(QStringLiteral("TOTAL"))->DisplayName, QStringLiteral("TOTAL"));
}

// Both reads use the same table object. Choosing a view must therefore not filter it or remove
// rows, or the second view could not be found.
TEST_F(ReadFieldsTest, ASecondViewReplacesTheFieldsAndLeavesTheTableAlone)
{
    const int before = s_viewFields->recordCount();
    ASSERT_FALSE(rs.ReadFieldsInformation(*s_viewFields, QStringLiteral("TestExpenses")));
    ASSERT_FALSE(rs.ReadFieldsInformation(*s_viewFields, QStringLiteral("TestContacts")));
    // Nothing of the first view is left among the fields.
    EXPECT_EQ(fieldNames(), (QStringList{QStringLiteral("F_SURNAME"), QStringLiteral("F_CITY"), QStringLiteral("F_SHARE"),
                                         QStringLiteral("F_ACTIVE")}));
    EXPECT_EQ(s_viewFields->recordCount(), before);
    EXPECT_EQ(rs.FieldsInforName, QStringLiteral("Contacts"));
    EXPECT_EQ(rs.OrderByField1, QStringLiteral("F_SURNAME"));
    EXPECT_EQ(rs.OrderByAscending1, Enum_Ascending::Ascending);
    // The second order column of the first view stays: this view names only one.
    EXPECT_EQ(rs.OrderByField2, QStringLiteral("AMOUNT"));

    const ClsFields* city = rs.Item(QStringLiteral("F_CITY"));
    // No display name is defined for this field, so its own name is shown.
    EXPECT_EQ(city->DisplayName, QStringLiteral("F_CITY"));
    EXPECT_EQ(city->QueryValue, QStringLiteral("Shanghai"));
    EXPECT_EQ(rs.Item(QStringLiteral("F_SHARE"))->NumType, Enum_NumType::N_Percent);
    // The default of a number field that does not parse is kept as text and is not an error.
    EXPECT_EQ(rs.Item(QStringLiteral("F_SHARE"))->DefaultValue, Variant::fromString(QStringLiteral("abc")));
    EXPECT_EQ(rs.Item(QStringLiteral("F_ACTIVE"))->DefaultValue, Variant::fromInteger(0));
}

// Fields are added one by one, so a failure midway leaves those read before it. The set then has
// no name, which distinguishes it from a complete load.
TEST_F(ReadFieldsTest, ABrokenViewIsReportedAndKeepsTheFieldsReadSoFar)
{
    EXPECT_TRUE(rs.ReadFieldsInformation(*s_viewFields, QStringLiteral("TestBroken")));
    EXPECT_EQ(shownBoxes(), QStringList{QStringLiteral("ReadFieldsInformation|Error:13\nType mismatch")});
    EXPECT_EQ(rs.FieldsInforName, QString());
    EXPECT_EQ(fieldNames(), (QStringList{QStringLiteral("ONE"), QStringLiteral("TWO"), QStringLiteral("THREE")}));
}

// The view is loaded after a good one to show what an error resets: the name of the set is
// emptied, but the order columns of the earlier view stay.
TEST_F(ReadFieldsTest, AnUnknownViewIsAnError)
{
    ASSERT_FALSE(rs.ReadFieldsInformation(*s_viewFields, QStringLiteral("TestContacts")));
    EXPECT_TRUE(rs.ReadFieldsInformation(*s_viewFields, QStringLiteral("NoSuchView")));
    EXPECT_EQ(boxes->records().size(), 1);
    EXPECT_TRUE(boxes->records().first().request.text.startsWith(QStringLiteral("Error:3021")));
    EXPECT_EQ(rs.FieldsInforName, QString());
    EXPECT_EQ(rs.OrderByField1, QStringLiteral("F_SURNAME"));
}

// Pasted into a condition, this name would match every row of the table. Compared as a value it
// matches none, so the load fails and no field is added.
TEST_F(ReadFieldsTest, AViewNameIsMatchedAsAValueNeverAsACondition)
{
    EXPECT_TRUE(rs.ReadFieldsInformation(*s_viewFields, QStringLiteral("x' or ViewName<>'x")));
    EXPECT_EQ(rs.Count(), 0);
}

// The extra condition applies on top of the view name. Type 3 is text, and the second half takes
// out F_CITY, which leaves only F_SURNAME.
TEST_F(ReadFieldsTest, AFurtherConditionNarrowsTheRows)
{
    ASSERT_FALSE(rs.ReadFieldsInformation(*s_viewFields, QStringLiteral("TestContacts"),
                                          QStringLiteral("FieldType = 3 and [Name] <> 'F_CITY'")));
    EXPECT_EQ(fieldNames(), QStringList{QStringLiteral("F_SURNAME")});

    // One example each of a second statement, an unknown column, a missing operator and an
    // unclosed quote. All must be refused with the same error.
    const QString bad[] = {QStringLiteral("FieldType = 3; DELETE"), QStringLiteral("Unknown = 1"),
                           QStringLiteral("FieldType 3"), QStringLiteral("Name = 'open")};
    for (const QString& condition : bad) {
        // Cleared each round, since exactly one box is expected per condition.
        boxes->clear();
        EXPECT_TRUE(rs.ReadFieldsInformation(*s_viewFields, QStringLiteral("TestContacts"), condition))
            << condition.toStdString();
        ASSERT_EQ(boxes->records().size(), 1);
        EXPECT_TRUE(boxes->records().first().request.text.startsWith(QStringLiteral("Error:3001")));
        // A refused condition leaves the fields as they were.
        EXPECT_EQ(fieldNames(), QStringList{QStringLiteral("F_SURNAME")});
    }
}

// Names are compared without case, so "a" repeats "A". The row is skipped, reading goes on to "B",
// and the answer is still False although a box is shown.
TEST_F(ReadFieldsTest, ARepeatedNameIsSkippedAndReported)
{
    // Only the first row names the FieldObject, and the third has no FieldType: both gaps are
    // accepted.
    const qv::Recordset rows = definitions({
        {{QStringLiteral("ViewName"), Variant::fromString(QStringLiteral("V"))},
         {QStringLiteral("Ordinal"), Variant::fromLong(1)},
         {QStringLiteral("Name"), Variant::fromString(QStringLiteral("A"))},
         {QStringLiteral("FieldType"), Variant::fromLong(3)},
         {QStringLiteral("FieldObject"), Variant::fromString(QStringLiteral("V"))}},
        {{QStringLiteral("ViewName"), Variant::fromString(QStringLiteral("V"))},
         {QStringLiteral("Ordinal"), Variant::fromLong(2)},
         {QStringLiteral("Name"), Variant::fromString(QStringLiteral("a"))},
         {QStringLiteral("FieldType"), Variant::fromLong(5)}},
        {{QStringLiteral("ViewName"), Variant::fromString(QStringLiteral("V"))},
         {QStringLiteral("Ordinal"), Variant::fromLong(3)},
         {QStringLiteral("Name"), Variant::fromString(QStringLiteral("B"))}},
    });
    EXPECT_FALSE(rs.ReadFieldsInformation(rows, QStringLiteral("V")));
    EXPECT_EQ(fieldNames(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // The type is that of the first row, 3, and not the 5 of the skipped one.
    EXPECT_EQ(rs.Item(QStringLiteral("A"))->FieldType, Enum_FieldType::F_Text);
    ASSERT_EQ(boxes->records().size(), 1);
    EXPECT_TRUE(boxes->records().first().request.text.startsWith(QStringLiteral("Error:457")));
}

// The row has no FieldObject, which the other hand-made sets give in their first row. Its absence
// is reported as a Null error.
TEST_F(ReadFieldsTest, TheFirstRowMustNameTheSet)
{
    const qv::Recordset rows = definitions({{{QStringLiteral("ViewName"), Variant::fromString(QStringLiteral("V"))},
                                             {QStringLiteral("Name"), Variant::fromString(QStringLiteral("A"))}}});
    // A field from before, to show whether the failed load touched the collection.
    ASSERT_NE(rs.Add(QStringLiteral("OLD")), nullptr);
    EXPECT_TRUE(rs.ReadFieldsInformation(rows, QStringLiteral("V")));
    EXPECT_TRUE(boxes->records().first().request.text.startsWith(QStringLiteral("Error:94")));
    // The error came before the old fields were cleared.
    EXPECT_EQ(fieldNames(), QStringList{QStringLiteral("OLD")});
}

// The stored default is converted by the type of its field, and every conversion is tried on a
// view of a single field.
TEST_F(ReadFieldsTest, DefaultValuesAreReadByFieldType)
{
    struct Case {
        const char* name;
        Enum_FieldType type;
        Variant stored;
        Variant expected;
    };
    using enum Enum_FieldType;
    // For a Boolean, zero gives 0 and anything else gives 1, so "-1" and "yes" both become 1.
    // Numbers become doubles and ISO texts become dates, but text that does not convert is kept as
    // it is. A text field turns 7 into "7", F_Other leaves the value alone, and an automatic
    // number takes no default at all.
    const Case cases[] = {
        {"Boolean text 0", F_Boolean, Variant::fromString(QStringLiteral("0")), Variant::fromInteger(0)},
        {"Boolean text -1", F_Boolean, Variant::fromString(QStringLiteral("-1")), Variant::fromInteger(1)},
        {"Boolean text 1", F_Boolean, Variant::fromString(QStringLiteral("1")), Variant::fromInteger(1)},
        {"Boolean text yes", F_Boolean, Variant::fromString(QStringLiteral("yes")), Variant::fromInteger(1)},
        {"Boolean number 0", F_Boolean, Variant::fromLong(0), Variant::fromInteger(0)},
        {"number text", F_Numeral, Variant::fromString(QStringLiteral("12.5")), Variant::fromDouble(12.5)},
        {"number text that is no number", F_Numeral, Variant::fromString(QStringLiteral("abc")),
         Variant::fromString(QStringLiteral("abc"))},
        {"currency number", F_Currency, Variant::fromLong(3), Variant::fromDouble(3)},
        {"date text", F_Date, Variant::fromString(QStringLiteral("2003-03-15")),
         Variant::fromDate(qv::dates::fromIsoText(QStringLiteral("2003-03-15")).value())},
        {"date keyword", F_Date, Variant::fromString(QStringLiteral("SystemTime")), Variant::fromString(QStringLiteral("SystemTime"))},
        {"text of a number", F_Text, Variant::fromLong(7), Variant::fromString(QStringLiteral("7"))},
        {"other kept", F_Other, Variant::fromLong(7), Variant::fromLong(7)},
        {"automatic number not set", F_AutoCoding, Variant::fromLong(7), Variant::null()},
    };
    // One recordset serves all cases, because each load replaces the field of the last; Item(1) is
    // thus the field of the current case.
    for (const Case& c : cases) {
        const qv::Recordset rows = definitions({{{QStringLiteral("ViewName"), Variant::fromString(QStringLiteral("V"))},
                                                 {QStringLiteral("Name"), Variant::fromString(QStringLiteral("A"))},
                                                 {QStringLiteral("FieldType"), Variant::fromLong(qint32(c.type))},
                                                 {QStringLiteral("DefaultValue"), c.stored},
                                                 {QStringLiteral("FieldObject"), Variant::fromString(QStringLiteral("V"))}}});
        ASSERT_FALSE(rs.ReadFieldsInformation(rows, QStringLiteral("V"))) << c.name;
        EXPECT_EQ(rs.Item(1)->DefaultValue, c.expected) << c.name;
    }
}

} // namespace
} // namespace qv::datasource
