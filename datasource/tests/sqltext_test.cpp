// The condition, the order and the SELECT text a data source builds, and the check of its fields.
#include "eventrecorder.h"
#include "mdlquery.h"

namespace qv::datasource {
namespace {

using testing::DataSourceTest;
using qv::Variant;

class SqlTextTest : public DataSourceTest {
protected:
    // The display name is the name in lower case, so a message shows which of the two it was built
    // from.
    ClsFields* add(const char* name, Enum_FieldType type, const char* query = "")
    {
        ClsFields* field = rs.Add(QString::fromLatin1(name));
        field->FieldType = type;
        field->DisplayName = QString::fromLatin1(name).toLower();
        field->QueryValue = QString::fromUtf8(query);
        return field;
    }
    // Gives the result and the text in one string. The marker stays in place when GetCondition
    // does not write its argument, so a refusal that leaves it alone reads "<refused>
    // <unchanged>".
    QString condition()
    {
        QString text = QStringLiteral("<unchanged>");
        return rs.GetCondition(text) ? QStringLiteral("<refused> ") + text : text;
    }

    ClsRecordset rs;
};

TEST_F(SqlTextTest, ConditionJoinsTheFixedConditionAndTheCriteria)
{
    struct Case {
        const char* name;
        const char* fixed;
        QStringList queries; // of the fields A (other), B (Boolean), C (other)
        QString expected;
    };
    // The first criterion stands bare and later ones get brackets. The fixed condition and the
    // criteria are bracketed as two groups only when both are present, which keeps the "or" in
    // "a=1 or b=2" from reaching into the criteria. A quote in a value is doubled, and a Boolean
    // compares with 0: "1" gives <>0, "0" gives =0.
    const Case cases[] = {
        {"nothing", "", {"", "", ""}, QString()},
        {"fixed only, trimmed", "  F_SHAREABLE=1 ", {"", "", ""}, QStringLiteral("F_SHAREABLE=1")},
        {"one criterion", "", {"x", "", ""}, QStringLiteral("[A]='x'")},
        {"blanks are no criteria", "", {"   ", "", ""}, QString()},
        {"later criteria in brackets", "", {"x", "1", "it's"},
         QStringLiteral("[A]='x' and ([B]<>0) and ([C]='it''s')")},
        {"fixed and criteria both bracketed", "a=1 or b=2", {"x", "0", ""},
         QStringLiteral("(a=1 or b=2) and ([A]='x' and ([B]=0))")},
    };
    for (const Case& c : cases) {
        // The source is closed before each case, which then adds its three fields anew.
        rs.CloseDataSource();
        // The pointer from qPrintable is valid only until the end of this statement, which is
        // enough because add copies the text into a QString.
        add("A", Enum_FieldType::F_Other, qPrintable(c.queries[0]));
        add("B", Enum_FieldType::F_Boolean, qPrintable(c.queries[1]));
        add("C", Enum_FieldType::F_Other, qPrintable(c.queries[2]));
        rs.DefaultCondition = QString::fromLatin1(c.fixed);
        // The marker must be gone afterwards even when the condition is empty, so GetCondition has
        // to write SysCondition in every case.
        rs.SysCondition = QStringLiteral("written by a host");
        EXPECT_EQ(condition(), c.expected) << c.name;
        EXPECT_NE(rs.SysCondition, QStringLiteral("written by a host")) << c.name;
    }
    // Checked once after the loop, so a box shown in any of the cases fails the test.
    EXPECT_TRUE(boxes->records().isEmpty());
}

TEST_F(SqlTextTest, CriteriaThatGiveNoConditionAreRefused)
{
    add("A", Enum_FieldType::F_Other, "x");
    // Field A alone would give a condition. The one criterion that gives none refuses the whole
    // text, so a shorter condition that would match more records is not handed out.
    add("SEQ", Enum_FieldType::F_AutoCoding, "5");
    EXPECT_EQ(condition(), QStringLiteral("<refused> <unchanged>"));
    EXPECT_EQ(shownBoxes(), QStringList{QStringLiteral("Error|Error:94\n'seq' can not be null.")});
}

TEST_F(SqlTextTest, AnInstalledReaderReplacesTheBuiltInOne)
{
    add("D", Enum_FieldType::F_Date, "03/15/2003");
    // A date criterion is bracketed even when it stands alone, and the missing time is filled in
    // as midnight.
    EXPECT_EQ(condition(), QStringLiteral("([D]='03/15/2003 00:00:00')"));
    EXPECT_TRUE(boxes->records().isEmpty());

    // The text a reader returns goes into the condition as it is, so the reader has to supply the
    // column name, the quotes and the brackets itself.
    MdlQuery::setCriteriaReader(Enum_FieldType::F_Date, [](const ClsFields& field) -> qv::Result<Variant> {
        return Variant::fromString(QStringLiteral("([%1]>='01/01/2024')").arg(field.Name));
    });
    EXPECT_EQ(condition(), QStringLiteral("([D]>='01/01/2024')"));
    // The reader is not held by the fixture's source and would outlast this test, so it is taken
    // out again.
    MdlQuery::setCriteriaReader(Enum_FieldType::F_Date, nullptr);
}

TEST_F(SqlTextTest, OrderJoinsTheFixedOrderAndTheSortColumns)
{
    struct Case {
        const char* name;
        const char* fixed;
        const char* f1;
        const char* f2;
        const char* f3;
        QString expected;
    };
    // The columns are read in order up to the first blank one, so a gap hides those behind it:
    // "F_A", "", "F_C" gives only F_A. Names are trimmed, and the fixed order goes in front
    // without a direction added.
    const Case cases[] = {
        {"two columns", "", "F_ACCNAME", " F_CREATTIME ", "", QStringLiteral("F_ACCNAME Asc,F_CREATTIME Desc")},
        {"blank first column ignores the others", "", " ", "F_B", "F_C", QString()},
        {"blank second column ignores the third", "", "F_A", "", "F_C", QStringLiteral("F_A Asc")},
        {"three columns", "", "F_A", "F_B", "F_C", QStringLiteral("F_A Asc,F_B Desc,F_C Asc")},
        {"fixed first", " F_TYPE ", "F_A", "", "", QStringLiteral("F_TYPE,F_A Asc")},
        {"fixed alone", "F_TYPE", "", "", "", QStringLiteral("F_TYPE")},
    };
    for (const Case& c : cases) {
        rs.DefaultOrderBy = QString::fromLatin1(c.fixed);
        rs.OrderByField1 = QString::fromLatin1(c.f1);
        rs.OrderByField2 = QString::fromLatin1(c.f2);
        rs.OrderByField3 = QString::fromLatin1(c.f3);
        // The directions stay the same in all cases: each belongs to its place, so the second
        // column is Desc whatever its name.
        rs.OrderByAscending1 = Enum_Ascending::Ascending;
        rs.OrderByAscending2 = Enum_Ascending::Descending;
        rs.OrderByAscending3 = Enum_Ascending::Ascending;
        QString order;
        EXPECT_FALSE(rs.GetOrderBy(order)) << c.name;
        EXPECT_EQ(order, c.expected) << c.name;
    }
}

TEST_F(SqlTextTest, SelectTextHasOneFormPerPartsPresent)
{
    struct Case {
        const char* fields;
        const char* query;
        const char* order;
        QString expected;
    };
    // Blank fields become * as soon as there is a condition or an order. With none of the three
    // parts the text is the bare table name and no Select at all.
    const Case cases[] = {
        {"A, B", "x", "A", QStringLiteral("Select A, B From VW_T Where [A]='x' Order By A Asc")},
        {"A, B", "", "A", QStringLiteral("Select A, B From VW_T Order By A Asc")},
        {"A, B", "x", "", QStringLiteral("Select A, B From VW_T Where [A]='x'")},
        {" ", "x", "A", QStringLiteral("Select * From VW_T Where [A]='x' Order By A Asc")},
        {" A ", "", "", QStringLiteral("Select A From VW_T")},
        {"", "x", "", QStringLiteral("Select * From VW_T Where [A]='x'")},
        {"", "", "A", QStringLiteral("Select * From VW_T Order By A Asc")},
        {"", "", "", QStringLiteral("VW_T")},
    };
    // One field serves all cases; only its query value changes.
    ClsFields* a = add("A", Enum_FieldType::F_Other);
    rs.TableName = QStringLiteral("VW_T");
    for (const Case& c : cases) {
        rs.FieldsName = QString::fromLatin1(c.fields);
        a->QueryValue = QString::fromLatin1(c.query);
        rs.OrderByField1 = QString::fromLatin1(c.order);
        (void)rs.RecordsetCondition();
        // The text reflects this case because RecordsetCondition ran after the inputs were set.
        EXPECT_EQ(rs.selectSql(), c.expected);
    }
}

TEST_F(SqlTextTest, AFailedBuildKeepsTheLastTexts)
{
    ClsFields* a = add("A", Enum_FieldType::F_Other, "x");
    EXPECT_EQ(rs.RecordsetCondition(), QStringLiteral("[A]='x'"));
    // The criterion "x" stays, but with this type no condition can be built from it.
    a->FieldType = Enum_FieldType::F_MultiMode;
    // The earlier text is returned, so the result alone does not tell a caller that the build
    // failed; the box does.
    EXPECT_EQ(rs.RecordsetCondition(), QStringLiteral("[A]='x'"));
    EXPECT_EQ(boxes->records().size(), 1);
}

TEST_F(SqlTextTest, TheFieldCheckNamesWhatIsWrong)
{
    struct Case {
        const char* name;
        // Fills the empty source with the fields of the case.
        std::function<void(ClsRecordset&)> build;
        QString shown;
    };
    const Case cases[] = {
        {"no fields", [](ClsRecordset&) {}, QStringLiteral("ZKPDSour|没有指定字段！")},
        {"currency without its sign column",
         [](ClsRecordset& r) {
             // This source also has two lock columns, yet only the currency message is expected:
             // the currency check comes first and the check stops at its first finding.
             r.Add(QStringLiteral("AMOUNT"))->FieldType = Enum_FieldType::F_Currency;
             r.Add(QStringLiteral("L1"))->FieldType = Enum_FieldType::F_Locked;
             r.Add(QStringLiteral("L2"))->FieldType = Enum_FieldType::F_Locked;
         },
         QStringLiteral("Check_Field|Please set ' AMOUNT' currency sign.")},
        {"currency whose sign column is not among the fields",
         [](ClsRecordset& r) {
             r.Add(QStringLiteral("CODE"));
             auto* amount = r.Add(QStringLiteral("PRICE"));
             amount->FieldType = Enum_FieldType::F_Currency;
             // The sign column is named here, but no field has that name, so it counts as not set.
             amount->SymbolName = QStringLiteral("CURRENCYSIGN");
         },
         QStringLiteral("Check_Field|Please set ' PRICE' currency sign.")},
        {"two lock columns",
         [](ClsRecordset& r) {
             r.Add(QStringLiteral("L1"))->FieldType = Enum_FieldType::F_Locked;
             r.Add(QStringLiteral("L2"))->FieldType = Enum_FieldType::F_Locked;
         },
         QStringLiteral("Check_Field|F_Locked 类型字段不能同时有两列！")},
    };
    for (const Case& c : cases) {
        testing::EventRecorder events; // made first: the data source tells its listeners when it goes
        ClsRecordset source;
        c.build(source);
        boxes->clear();
        // Added after the build, so the recorder holds only the events of the opening.
        source.addListener(&events);
        // Nothing could be read: the opening fails, it does not report success.
        EXPECT_TRUE(source.InitDataSource()) << c.name;
        // The list has one entry, so a second box for the same source would fail as well.
        EXPECT_EQ(shownBoxes(), QStringList{c.shown}) << c.name;
        // A failed check still ends the opening with its end events, without reading.
        EXPECT_EQ(events.take(), (QStringList{QStringLiteral("SysDataSourceInit"), QStringLiteral("DataSourceInit"),
                                              QStringLiteral("RecordPointerChange")}))
            << c.name;
    }
}

} // namespace
} // namespace qv::datasource
