// Field values, symbols and criteria texts: what counts as a change, which events follow, and
// reads outside the store.
#include "eventrecorder.h"

namespace qv::datasource {
namespace {

using testing::DataSourceTest;
using testing::EventRecorder;
using qv::Variant;

class FieldsTest : public DataSourceTest {
protected:
    FieldsTest()
    {
        amount = rs.Add(QStringLiteral("AMOUNT"));
        amount->FieldType = Enum_FieldType::F_Currency;
        amount->SymbolName = QStringLiteral("CURR_SIGN");
        sign = rs.Add(QStringLiteral("CURR_SIGN"));
        sign->FieldType = Enum_FieldType::F_Text;
        rs.setRows(3);
        rs.addListener(&recorder);
    }

    ClsRecordset rs;
    ClsFields* amount = nullptr;
    ClsFields* sign = nullptr;
    EventRecorder recorder;
};

TEST_F(FieldsTest, OnlyARealChangeIsStoredAndAnnounced)
{
    struct Case {
        const char* name;
        Variant before;
        Variant after;
        bool changed;
    };
    const Case cases[] = {
        {"Null over Empty", Variant(), Variant::null(), false},
        {"same number", Variant::fromLong(5), Variant::fromLong(5), false},
        {"same number of another kind", Variant::fromLong(5), Variant::fromDouble(5), false},
        {"text over a number", Variant::fromLong(5), Variant::fromString(QStringLiteral("5")), true},
        {"Null over a value", Variant::fromLong(5), Variant::null(), true},
        {"value over Null", Variant::null(), Variant::fromLong(1), true},
    };
    for (const Case& c : cases) {
        {
            QuietAssignment quiet;
            (void)amount->SetValue(c.before, 2);
        }
        recorder.take();
        EXPECT_FALSE(amount->SetValue(c.after, 2)) << c.name;
        EXPECT_EQ(recorder.take(), c.changed ? QStringList{QStringLiteral("ValueChange 2 1")} : QStringList{}) << c.name;
        if (c.changed) {
            EXPECT_EQ(amount->GetValue(2), c.after) << c.name;
        }
    }
}

TEST_F(FieldsTest, QuietAssignmentStoresWithoutEvents)
{
    {
        QuietAssignment quiet;
        EXPECT_TRUE(quietAssignment());
        (void)amount->SetValue(Variant::fromLong(7), 1);
    }
    EXPECT_FALSE(quietAssignment());
    EXPECT_EQ(amount->GetValue(1), Variant::fromLong(7));
    EXPECT_TRUE(recorder.events.isEmpty());
}

TEST_F(FieldsTest, RowZeroIsTheCurrentRow)
{
    rs.setAbsolutePosition(3);
    recorder.take();
    (void)amount->SetValue(Variant::fromLong(9));
    EXPECT_EQ(amount->GetValue(3), Variant::fromLong(9));
    EXPECT_EQ(recorder.take(), QStringList{QStringLiteral("ValueChange 3 1")});
}

TEST_F(FieldsTest, ReadsAndWritesOutsideTheStoreAreReported)
{
    EXPECT_TRUE(amount->GetValue(4).isEmpty());
    EXPECT_TRUE(amount->SetValue(Variant::fromLong(1), 4));
    EXPECT_EQ(shownBoxes(), (QStringList{QStringLiteral("GetValue|Error:9\nSubscript out of range"),
                                         QStringLiteral("SetValue|Error:9\nSubscript out of range")}));
    // A field's report does not mark its data source as reporting.
    EXPECT_FALSE(rs.SysErrState());

    ClsFields* unsized = rs.Add(QStringLiteral("LATER"));
    EXPECT_FALSE(unsized->SysInit_Value(0));
    boxes->clear();
    EXPECT_TRUE(unsized->GetValue(0).isEmpty());
    EXPECT_EQ(boxes->records().size(), 1);
}

TEST_F(FieldsTest, StoresAreSizedAndResized)
{
    EXPECT_FALSE(amount->SysInit_Value(5));
    EXPECT_TRUE(amount->GetValue(0).isNull());
    EXPECT_TRUE(amount->GetValue(5).isNull());
    for (qint32 row = 1; row <= 5; ++row)
        amount->storeValue(row, Variant::fromLong(row));
    EXPECT_FALSE(amount->SysResize_Value(3));
    EXPECT_EQ(amount->GetValue(3), Variant::fromLong(3));
    EXPECT_FALSE(amount->SysResize_Value(7));
    EXPECT_EQ(amount->GetValue(3), Variant::fromLong(3));
    EXPECT_TRUE(amount->GetValue(4).isEmpty());
    EXPECT_TRUE(amount->GetValue(7).isEmpty());
    EXPECT_TRUE(amount->SysResize_Value(-1));
}

TEST_F(FieldsTest, SymbolsLiveInTheirOwnField)
{
    EXPECT_FALSE(amount->SetSymbol(Variant::fromString(QStringLiteral("RMB")), 2));
    EXPECT_EQ(sign->GetValue(2), Variant::fromString(QStringLiteral("RMB")));
    EXPECT_EQ(amount->GetSymbol(2), Variant::fromString(QStringLiteral("RMB")));
    EXPECT_EQ(recorder.take(), (QStringList{QStringLiteral("ValueChange 2 2"), QStringLiteral("SymbolChange 2 1")}));
    // The same symbol again changes nothing.
    EXPECT_FALSE(amount->SetSymbol(Variant::fromString(QStringLiteral("RMB")), 2));
    EXPECT_TRUE(recorder.take().isEmpty());
    // A field without a symbol field answers Empty and stores nothing.
    EXPECT_TRUE(sign->GetSymbol(2).isEmpty());
    EXPECT_FALSE(sign->SetSymbol(Variant::fromLong(1), 2));
    EXPECT_TRUE(recorder.take().isEmpty());
}

TEST_F(FieldsTest, InQueryModeValuesAreCriteriaTexts)
{
    (void)amount->SetValue(Variant::fromLong(5), 1);
    rs.setEditStatus(Enum_EditStatus::E_Query);
    recorder.take();

    EXPECT_FALSE(amount->SetValue(Variant::fromString(QStringLiteral(">100"))));
    EXPECT_EQ(amount->QueryValue, QStringLiteral(">100"));
    EXPECT_EQ(amount->GetValue(1), Variant::fromString(QStringLiteral(">100")));
    EXPECT_EQ(recorder.take(), QStringList{QStringLiteral("ValueQueryChange AMOUNT")});
    // The same text again raises nothing; Null clears it.
    (void)amount->SetValue(Variant::fromString(QStringLiteral(">100")));
    EXPECT_TRUE(recorder.take().isEmpty());
    (void)amount->SetValue(Variant::null());
    EXPECT_EQ(amount->QueryValue, QString());
    EXPECT_EQ(recorder.take(), QStringList{QStringLiteral("ValueQueryChange AMOUNT")});

    // The symbol's criteria text goes to the symbol field.
    (void)amount->SetSymbol(Variant::fromString(QStringLiteral("RMB")));
    EXPECT_EQ(sign->QueryValue, QStringLiteral("RMB"));
    EXPECT_EQ(amount->GetQuerySymbol(), Variant::fromString(QStringLiteral("RMB")));
    EXPECT_EQ(amount->GetSymbol(), Variant::fromString(QStringLiteral("RMB")));

    // Fields of other kinds take no criteria.
    ClsFields* other = rs.Add(QStringLiteral("OTHER"));
    EXPECT_FALSE(other->SetValue(Variant::fromString(QStringLiteral("x"))));
    EXPECT_EQ(other->QueryValue, QString());

    // A criteria text over 64 bytes (a double-byte character counts two) is refused whole.
    boxes->clear();
    const QString longText = QString(63, QLatin1Char('a')) + QStringLiteral("中");
    (void)sign->SetValue(Variant::fromString(longText));
    EXPECT_EQ(sign->QueryValue, QStringLiteral("RMB"));
    EXPECT_EQ(boxes->records().size(), 1);
    (void)sign->SetValue(Variant::fromString(QString(62, QLatin1Char('a')) + QStringLiteral("中")));
    EXPECT_EQ(sign->QueryValue, QString(62, QLatin1Char('a')) + QStringLiteral("中"));

    // Leaving query mode finds the stored values untouched.
    rs.setEditStatus(Enum_EditStatus::E_Default);
    EXPECT_EQ(amount->GetValue(1), Variant::fromLong(5));
}

TEST_F(FieldsTest, AFieldWithoutItsDataSourceCannotWork)
{
    ClsFields loose;
    EXPECT_TRUE(loose.SetValue(Variant::fromLong(1)));
    EXPECT_TRUE(loose.GetValue().isEmpty());
    ASSERT_EQ(boxes->records().size(), 2);
    EXPECT_TRUE(boxes->records().first().request.text.startsWith(QStringLiteral("Error:91")));
}

TEST_F(FieldsTest, ALockValueChangesTheRowsEditFlagAndSumsFollow)
{
    ClsFields* lock = rs.Add(QStringLiteral("LOCK"));
    lock->FieldType = Enum_FieldType::F_Locked;
    amount->IsSum = true;
    (void)lock->SetValue(Variant::fromLong(1), 2);
    EXPECT_FALSE(rs.GetEdit(2));
    (void)lock->SetValue(Variant::fromLong(0), 2);
    EXPECT_TRUE(rs.GetEdit(2));

    (void)amount->SetValue(Variant::fromCurrency(qv::Currency::fromLong(10)), 1);
    (void)amount->SetValue(Variant::fromCurrency(qv::Currency::fromLong(5)), 3);
    EXPECT_EQ(amount->SumValue, Variant::fromCurrency(qv::Currency::fromLong(15)));
    (void)amount->SetValue(Variant::null(), 1);
    (void)amount->SetValue(Variant::null(), 3);
    EXPECT_TRUE(amount->SumValue.isNull());
}

} // namespace
} // namespace qv::datasource
