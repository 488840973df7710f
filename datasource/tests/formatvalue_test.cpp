// FormatValue on a data source: the field's kind, its row's currency sign, limits held by other
// fields, the main flag, and how a refusal is reported.
#include "eventrecorder.h"

#include "datevalue.h"
#include "mdlprocessformat.h"

#include <cmath>
#include <iomanip>
#include <vector>

namespace qv::datasource {
namespace {

using testing::DataSourceTest;
using testing::EventRecorder;
using qv::Variant;

// The precision cut through calendar and clock types, to check the arithmetic one against.
double cutThroughCalendar(double day, Enum_DateType type)
{
    // Splits the day number into a date and a time and puts them together again from the parts to
    // be kept. Building the QTime anew from whole hours, minutes and seconds is what drops the
    // milliseconds, so 14:30:59.9 becomes 14:30:59 or 14:30:00 and is never rounded up.
    const QDate date = qv::dates::toDate(day);
    const QTime exact = qv::dates::toTime(day);
    const QTime toSecond(exact.hour(), exact.minute(), exact.second());
    const QTime toMinute(exact.hour(), exact.minute(), 0);
    switch (type) {
    case Enum_DateType::D_YMDHNS: return qv::dates::fromDateTime(date, toSecond).value();
    case Enum_DateType::D_YMDHN: return qv::dates::fromDateTime(date, toMinute).value();
    case Enum_DateType::D_YMD: return qv::dates::fromDateTime(date, QTime(0, 0)).value();
    // The kinds that hold only a time hand over a null QDate, so no day is left in the result.
    case Enum_DateType::D_HNS: return qv::dates::fromDateTime(QDate(), toSecond).value();
    case Enum_DateType::D_HN: return qv::dates::fromDateTime(QDate(), toMinute).value();
    }
    // Reached only by a value outside the five precisions above.
    return day;
}

TEST(CutDateToTypeTest, AgreesWithTheCalendarForEveryPrecision)
{
    // Zero, negative days, both ends of the range, one millisecond past day zero and values just
    // short of midnight: the places where cutting by arithmetic is most likely to land on the
    // neighbouring second or day.
    const double days[] = {0.0, 0.5, -0.5, -1.25, 45366.52135416667, 45366.99999999, -657434.0, -2.9999999999,
                           2958465.999999, 1.0 / 86400000.0, 12345.678901234, -45366.75, 45366.0, -1.0, 2958465.0};
    const Enum_DateType types[] = {Enum_DateType::D_YMDHNS, Enum_DateType::D_YMDHN, Enum_DateType::D_YMD,
                                   Enum_DateType::D_HNS, Enum_DateType::D_HN};
    for (double day : days) {
        for (Enum_DateType type : types) {
            const qv::Result<double> cut = MdlProcess::cutDateToType(day, type);
            // An assertion, not an expectation, because the next line reads the value, which a
            // failed result does not have.
            ASSERT_TRUE(cut.ok()) << day;
            // Compared exactly, without a tolerance: the arithmetic cut has to give the very same
            // double as the way through the calendar types, so that equal dates stay equal when
            // compared.
            EXPECT_EQ(cut.value(), cutThroughCalendar(day, type)) << day << " type " << int(type);
        }
    }
    // 3000000 lies beyond the last day, 2958465, and must be refused, not cut.
    EXPECT_FALSE(MdlProcess::cutDateToType(3e6, Enum_DateType::D_YMD).ok());
}

TEST(CutDateToTypeTest, AgreesWithTheCalendarAtHalfMillisecondsAndOverTheWholeRange)
{
    // One millisecond as a part of a day, which has 86400000 of them. The list is built around
    // halves of it, where rounding to the millisecond can go either way. Its last entry uses the
    // largest double below one half, which a rounding by floor(x + 0.5) would wrongly lift to 1.
    constexpr double ms = 1.0 / 86400000.0;
    std::vector<double> days = {0.0, -0.0, 0.5 * ms, 1.5 * ms, -0.5 * ms, -0.25, -0.9999999999, 45366 + 0.5 * ms,
                                45366 + 999.5 * ms, -45366 - 1.5 * ms, 45366.99999999421, 2958465.9999999,
                                -657434.0, 1 - 0.5 * ms, 0.49999999999999994 * ms};
    // And days of every part of the range, with and without their milliseconds.
    quint64 seed = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 20000; ++i) {
        // A linear congruential generator; the unsigned product wraps around at 64 bits by
        // definition. With the fixed start value the days are the same in every run, so a failure
        // can be repeated.
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        // Keeps the upper 53 bits, as many as a double holds exactly, and scales them to the range
        // from 0 up to but not including 1.
        const double unit = double(seed >> 11) / double(1ull << 53);
        const double day = qv::dates::MinDay + unit * (qv::dates::MaxDay - qv::dates::MinDay);
        days.push_back(day);
        // The same day rounded to a whole second. Such a value often sits a hair below the second
        // it stands for, and plain truncation would then lose a full second. Both pushes together
        // give 40000 days besides the 15 listed.
        days.push_back(std::round(day * 86400.0) / 86400.0);
    }
    const Enum_DateType types[] = {Enum_DateType::D_YMDHNS, Enum_DateType::D_YMDHN, Enum_DateType::D_YMD,
                                   Enum_DateType::D_HNS, Enum_DateType::D_HN};
    for (double day : days) {
        for (Enum_DateType type : types) {
            const std::optional<double> cut = MdlProcess::cutDay(day, type);
            // Stops the test before an empty optional is dereferenced below.
            ASSERT_TRUE(cut) << day;
            // Seventeen significant digits identify a double exactly, so a day printed by a
            // failure can be put into the list above as it stands.
            EXPECT_EQ(*cut, cutThroughCalendar(day, type))
                << std::setprecision(17) << day << " type " << int(type);
        }
    }
    // NaN compares false with everything, so a check written as "below the minimum or above the
    // maximum" would let it through; it needs to be caught all the same.
    EXPECT_FALSE(MdlProcess::cutDay(std::nan(""), Enum_DateType::D_YMD));
    EXPECT_FALSE(MdlProcess::cutDay(qv::dates::MinDay - 1, Enum_DateType::D_YMDHNS));
}

// One data source with a field for each path through FormatValue and two rows that differ only in
// their currency sign: RMB in row 1, USD in row 2. The same input can therefore be accepted in one
// row and refused in the other.
class FormatValueTest : public DataSourceTest {
protected:
    FormatValueTest()
    {
        // Added first, so it stands at position 1; the limit test addresses it by that number.
        amount = rs.Add(QStringLiteral("AMOUNT"));
        amount->FieldType = Enum_FieldType::F_Currency;
        // Holds the name of the field with the sign, not the sign itself, which is what lets the
        // sign vary from row to row.
        amount->SymbolName = QStringLiteral("CURR_SIGN");
        amount->DisplayName = QStringLiteral("Amount");
        sign = rs.Add(QStringLiteral("CURR_SIGN"));
        ceiling = rs.Add(QStringLiteral("CEILING"));
        primary = rs.Add(QStringLiteral("F_ISPRIMARY"));
        primary->FieldType = Enum_FieldType::F_Boolean;
        primary->IsMain = true;
        note = rs.Add(QStringLiteral("NOTE"));
        note->FieldType = Enum_FieldType::F_Text;
        // The rows have to exist before the signs can be stored in them.
        rs.setRows(2);
        (void)sign->SetValue(Variant::fromString(QStringLiteral("RMB")), 1);
        (void)sign->SetValue(Variant::fromString(QStringLiteral("USD")), 2);
        // Attached last, so the building of the fixture leaves nothing in the recorder.
        rs.addListener(&recorder);
    }

    ClsRecordset rs;
    ClsFields* amount = nullptr;
    ClsFields* sign = nullptr;
    ClsFields* ceiling = nullptr;
    ClsFields* primary = nullptr;
    ClsFields* note = nullptr;
    EventRecorder recorder;
};

TEST_F(FormatValueTest, UsesTheCurrencySignOfTheRow)
{
    Variant value = Variant::fromString(QStringLiteral("USD100"));
    // FormatValue answers true for a refusal and false when the value may be stored. An accepted
    // value is replaced in place: the text "USD100" comes back as the Currency 100.
    EXPECT_FALSE(rs.FormatValue(QStringLiteral("AMOUNT"), value, 2));
    EXPECT_EQ(value, Variant::fromCurrency(qv::Currency::fromLong(100)));

    // Row 1 has the sign RMB, so the same text is refused there and the variable keeps what was
    // typed. The message names the field by its DisplayName.
    Variant refused = Variant::fromString(QStringLiteral("USD100"));
    EXPECT_TRUE(rs.FormatValue(QStringLiteral("AMOUNT"), refused, 1));
    EXPECT_EQ(refused, Variant::fromString(QStringLiteral("USD100")));
    EXPECT_EQ(shownBoxes(), QStringList{QStringLiteral("Error|Error:13\n'Amount': \"USD100\" is not an amount.")});
}

TEST_F(FormatValueTest, ALimitMayBeTheValueOfAnotherField)
{
    // A limit held as text is taken as a field name, with the blanks around it ignored.
    amount->InputMax = Variant::fromString(QStringLiteral(" CEILING "));
    Variant value = Variant::fromString(QStringLiteral("500"));
    EXPECT_FALSE(rs.FormatValue(1, value, 1)); // CEILING is Null in row 1: no limit

    (void)ceiling->SetValue(Variant::fromLong(100), 1);
    // The accepted call above has turned the variable into a Currency, so the typed text is set
    // again.
    value = Variant::fromString(QStringLiteral("500"));
    EXPECT_TRUE(rs.FormatValue(1, value, 1));
    // The box shows 600, whereas the format routines report the same refusal as 0x80040258, which
    // is 600 on top of the base 0x80040000.
    EXPECT_EQ(shownBoxes(), QStringList{QStringLiteral("Error|Error:600\nPlease enter value  <= 100 .")});

    amount->InputMax = Variant::fromString(QStringLiteral("NO_SUCH_FIELD"));
    value = Variant::fromString(QStringLiteral("500"));
    // A name that matches no field counts as no limit, so 500 passes.
    EXPECT_FALSE(rs.FormatValue(1, value, 1));
}

TEST_F(FormatValueTest, AMainFlagClearsEveryRowQuietly)
{
    (void)primary->SetValue(Variant::fromBoolean(true), 1);
    (void)primary->SetValue(Variant::fromBoolean(true), 2);
    // Drops whatever the two assignments above recorded, so the check at the end sees
    // FormatValue's own events only.
    recorder.take();
    Variant value = Variant::fromBoolean(true);
    EXPECT_FALSE(rs.FormatValue(QStringLiteral("F_ISPRIMARY"), value, 2));
    EXPECT_EQ(value, Variant::fromBoolean(true));
    // Both rows are cleared, also row 2, for which the value is being formatted. The passed value
    // stays true, so once the caller stores it in row 2 that row is the only main one.
    EXPECT_EQ(primary->GetValue(1), Variant::fromBoolean(false));
    EXPECT_EQ(primary->GetValue(2), Variant::fromBoolean(false));
    EXPECT_TRUE(recorder.events.isEmpty());
    // The quiet state used while clearing has to be off again when the call returns.
    EXPECT_FALSE(quietAssignment());
}

TEST_F(FormatValueTest, NothingIsCheckedInQueryModeOrWithoutRows)
{
    for (const Enum_EditStatus status : {Enum_EditStatus::E_Query, Enum_EditStatus::E_Nothing}) {
        rs.setEditStatus(status);
        Variant value = Variant::fromString(QStringLiteral("not money"));
        // In any other status this text would be refused as an amount. Here it passes unchanged
        // and without a box.
        EXPECT_FALSE(rs.FormatValue(QStringLiteral("AMOUNT"), value));
        EXPECT_EQ(value, Variant::fromString(QStringLiteral("not money")));
    }
    EXPECT_TRUE(boxes->records().isEmpty());
}

TEST_F(FormatValueTest, AnUnknownFieldIsReportedOnceByItsLookup)
{
    Variant value = Variant::fromLong(1);
    EXPECT_TRUE(rs.FormatValue(QStringLiteral("NOPE"), value));
    // Asserted, because first() must not be called on an empty list. A second box from FormatValue
    // itself would also show up here.
    ASSERT_EQ(boxes->records().size(), 1);
    EXPECT_EQ(boxes->records().first().request.title, QStringLiteral("Item"));
}

TEST_F(FormatValueTest, TextsAreCutToTheDefinedSize)
{
    note->DefinedSize = 4;
    Variant value = Variant::fromString(QStringLiteral("abcdef"));
    // A text that is too long is shortened, not refused, so the answer is false and no message is
    // due.
    EXPECT_FALSE(rs.FormatValue(QStringLiteral("NOTE"), value));
    EXPECT_EQ(value, Variant::fromString(QStringLiteral("abcd")));
    Variant missing = Variant::null();
    EXPECT_FALSE(rs.FormatValue(QStringLiteral("NOTE"), missing));
    EXPECT_TRUE(missing.isNull());
}

TEST_F(FormatValueTest, ATextFieldWithoutASizeKeepsItsText)
{
    // NOTE was never given a size. FormatTextValue turns any text into Null at a limit of 0, so a
    // field without a size must not be cut by that rule.
    Variant value = Variant::fromString(QStringLiteral("a long note"));
    EXPECT_FALSE(rs.FormatValue(QStringLiteral("NOTE"), value));
    EXPECT_EQ(value, Variant::fromString(QStringLiteral("a long note")));
}

TEST_F(FormatValueTest, EmptyNumbersBecomeNull)
{
    ClsFields* qty = rs.Add(QStringLiteral("QTY"));
    qty->FieldType = Enum_FieldType::F_Numeral;
    // A default Variant is Empty. The number field turns it into Null, whereas the currency field
    // below leaves Empty as it is.
    Variant value;
    EXPECT_FALSE(rs.FormatValue(QStringLiteral("QTY"), value));
    EXPECT_TRUE(value.isNull());
    Variant kept;
    EXPECT_FALSE(rs.FormatValue(QStringLiteral("AMOUNT"), kept));
    EXPECT_TRUE(kept.isEmpty());
}

} // namespace
} // namespace qv::datasource
