// A merge group's values from a record set's current row: formats by field kind under United
// States settings, Boolean words by language, the further columns in front of the value, the
// columns that count as missing, the end of the record set and the refused calls.
#include "clsmergefields.h"

#include "language.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"
#include "value/datevalue.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace qv::wordmerge {
namespace {

// Fixes the two settings that decide the expected texts, the default locale and the language, and
// catches message boxes in a port so that tests can count and read them. A test adds a field to a
// ClsMergeFields, calls SetMergeFieldValue for one field by its 1-based index or
// InitMergeFieldsValue for the whole group, and reads the result from the field. Both calls return
// true when they were refused or failed, so success is checked with EXPECT_FALSE.
class MergeValuesTest : public ::testing::Test {
protected:
    // Both settings are global to the process, so they are set again before each test. "1,234.56"
    // needs the United States separators, "True" and "False" need English.
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        text::setLanguageOverride(text::Language::English);
    }
    // Clears the language override, also one that a test set itself, and makes C the default
    // locale. That is a fixed state, not the one found before SetUp.
    void TearDown() override
    {
        text::setLanguageOverride(std::nullopt);
        QLocale::setDefault(QLocale::c());
    }
    // A one-row record set with a column "V" holding value, and text columns A, B and C.
    static Recordset rowWith(const Variant& value)
    {
        // V takes its type from the value under test, so one helper serves numbers, dates,
        // Booleans, Null and bytes. The order V, A, B, C must match the values appended below.
        Recordset rs({{QStringLiteral("V"), value.type(), 0, true},
                      {QStringLiteral("A"), VarType::String, 10, true},
                      {QStringLiteral("B"), VarType::String, 10, true},
                      {QStringLiteral("C"), VarType::String, 10, true}});
        // B is Null on purpose: it stands for a column that exists but has no text. The checks
        // here are EXPECT, because gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(rs.appendRow({value, Variant::fromString(QStringLiteral("AB")), Variant::null(),
                                  Variant::fromString(QStringLiteral("CD"))})
                        .ok());
        // The group reads the current row, so the set is handed over with its cursor on the one
        // row.
        EXPECT_TRUE(rs.moveFirst().ok());
        return rs;
    }
    // Month, day, hour, minute and second all have one digit, so the expected texts also show that
    // each part is padded to two: 2003-01-05 08:07:06.
    static Variant dateValue()
    {
        return Variant::fromDate(dates::fromDateTime(QDate(2003, 1, 5), QTime(8, 7, 6)).value());
    }

    // Must stay above m_port: members are initialised in the order of their declaration, and the
    // port is built from this pointer.
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort m_port{m_boxes};
};

TEST_F(MergeValuesTest, FormatsEachFieldKindWithItsDefaultOrOwnPattern)
{
    // numType counts for F_Numeral and dateType for F_Date; rows of other kinds leave them at 0.
    struct Case {
        const char* name;
        Variant value;
        qint32 fieldType;
        qint32 numType;
        qint32 dateType;
        // Empty means the default of the field's kind. A pattern of its own is used for numbers,
        // money, text and codes, while F_Date and F_Other ignore it: with "0.00" they still give
        // 2003-01-05 and 2.5.
        const char* format;
        const char* expected;
    };
    // The number kinds differ in rounding and grouping: 1234.56 becomes 1,235 as N_Integer and
    // 1,234.56 as N_Float, but 1234.6 under "0.0", which has no grouping. A percent is scaled by
    // 100, so 0.1234 becomes 12.34%. Zero gives 0.00, unlike Null, which gives an empty text.
    const Case cases[] = {
        {"integer", Variant::fromDouble(1234.56), F_Numeral, N_Integer, 0, "", "1,235"},
        {"float", Variant::fromDouble(1234.56), F_Numeral, N_Float, 0, "", "1,234.56"},
        {"percent", Variant::fromDouble(0.1234), F_Numeral, N_Percent, 0, "", "12.34%"},
        {"own pattern replaces the default", Variant::fromDouble(1234.56), F_Numeral, N_Integer, 0, "0.0", "1234.6"},
        {"unknown number kind stays as it is", Variant::fromDouble(1234.5), F_Numeral, 9, 0, "", "1234.5"},
        {"zero is a value", Variant::fromLong(0), F_Numeral, N_Float, 0, "", "0.00"},
        {"money keeps its decimals", Variant::fromDouble(1234.56), F_Currency, 0, 0, "", "1,234.56"},
        {"money with its own pattern", Variant::fromDouble(1234.56), F_Currency, 0, 0, "#,##0", "1,235"},
        {"date and time", dateValue(), F_Date, 0, D_YMDHNS, "", "2003-01-05 08:07:06"},
        {"date to the minute", dateValue(), F_Date, 0, D_YMDHN, "", "2003-01-05 08:07"},
        {"date", dateValue(), F_Date, 0, D_YMD, "0.00", "2003-01-05"},
        {"time", dateValue(), F_Date, 0, D_HNS, "", "08:07:06"},
        {"hours and minutes", dateValue(), F_Date, 0, D_HN, "", "08:07"},
        {"date as text", Variant::fromString(QStringLiteral("2003-01-05 08:07:06")), F_Date, 0, D_YMD, "", "2003-01-05"},
        {"text kept exactly", Variant::fromString(QStringLiteral(" a  b ")), F_Text, 0, 0, "", " a  b "},
        {"text with a pattern", Variant::fromString(QStringLiteral("12.5")), F_Text, 0, 0, "0.00", "12.50"},
        {"code with a pattern", Variant::fromLong(7), F_AutoCoding, 0, 0, "000", "007"},
        {"true", Variant::fromBoolean(true), F_Boolean, 0, 0, "", "True"},
        {"false", Variant::fromBoolean(false), F_Boolean, 0, 0, "", "False"},
        {"locked as -1", Variant::fromLong(-1), F_Locked, 0, 0, "", "True"},
        {"other kinds unchanged", Variant::fromDouble(2.5), F_Other, 0, 0, "0.00", "2.5"},
        {"null gives nothing", Variant::null(), F_Numeral, N_Float, 0, "", ""},
        {"empty text gives nothing", Variant::fromString(QString()), F_Text, 0, 0, "", ""},
        {"raw bytes give nothing", Variant::fromBinary("ab"), F_Text, 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        // Adds the row's name to a failure message, since all rows share the same checks.
        SCOPED_TRACE(c.name);
        // A new group for each row keeps the field at index 1 and free of the previous row's
        // value.
        ClsMergeFields group;
        // The field starts with "old", so the rows that expect an empty text prove that the value
        // was overwritten and not just left alone.
        auto field = group.Add(QStringLiteral("F"), QStringLiteral("F"), 0, QStringLiteral("V"), QStringLiteral("old"), 0,
                               c.fieldType, c.numType, c.dateType, QString::fromUtf8(c.format)).value();
        const Recordset rs = rowWith(c.value);
        EXPECT_FALSE(group.SetMergeFieldValue(&rs, 1));
        EXPECT_EQ(field->fieldValue(), QString::fromUtf8(c.expected));
    }
    // Checked once for all rows: Null, raw bytes and the unknown number kind 9 are ordinary input
    // and bring up no message.
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

TEST_F(MergeValuesTest, BooleanWordsFollowTheLanguage)
{
    // Replaces the English set by SetUp; TearDown removes it again.
    text::setLanguageOverride(text::Language::Chinese);
    ClsMergeFields group;
    auto field = group.Add(QStringLiteral("F"), QStringLiteral("F"), 0, QStringLiteral("V"), {}, 0, F_Boolean).value();
    const Recordset yes = rowWith(Variant::fromBoolean(true));
    ASSERT_FALSE(group.SetMergeFieldValue(&yes, 1));
    EXPECT_EQ(field->fieldValue(), QStringLiteral("真"));
    const Recordset no = rowWith(Variant::fromBoolean(false));
    // The same field is filled a second time, so the new word must replace the first one.
    ASSERT_FALSE(group.SetMergeFieldValue(&no, 1));
    EXPECT_EQ(field->fieldValue(), QStringLiteral("假"));
}

TEST_F(MergeValuesTest, FurtherColumnsGoInFrontAndMissingOnesAreSkipped)
{
    ClsMergeFields group;
    // The further names are separated by plus signs. A gives "AB", B is Null and Nowhere is no
    // column, so both add nothing; the field's own column C then adds "CD", which makes "ABCD".
    auto field = group.Add(QStringLiteral("F"), QStringLiteral("F"), 0, QStringLiteral("C"), {}, 0, F_Text, 0, 0, {},
                           QStringLiteral("A+B+Nowhere")).value();
    const Recordset rs = rowWith(Variant::fromLong(1));
    ASSERT_FALSE(group.InitMergeFieldsValue(&rs));
    EXPECT_EQ(field->otherFieldsValue(), QStringLiteral("AB"));
    EXPECT_EQ(field->fieldValue(), QStringLiteral("ABCD"));

    // A Null value leaves the further text of the previous row alone; so does a name in blanks.
    field->setFieldName(QStringLiteral("B"));
    // The blank in front of A is part of the name, so it matches no column.
    field->setOtherFieldsName(QStringLiteral(" A"));
    ASSERT_FALSE(group.InitMergeFieldsValue(&rs));
    // The kept "AB" stays in otherFieldsValue but is not put in front of a Null value: the field
    // as a whole is empty.
    EXPECT_EQ(field->fieldValue(), QString());
    EXPECT_EQ(field->otherFieldsValue(), QStringLiteral("AB"));
}

TEST_F(MergeValuesTest, AColumnNamedInOtherLetterCaseOrNotAtAllKeepsTheOldValue)
{
    ClsMergeFields group;
    // Column names are compared in exact letter case, so "v" does not find V. An unmatched name
    // keeps the old value, whereas a matched Null column clears it.
    auto otherCase = group.Add(QStringLiteral("F1"), QStringLiteral("F1"), 0, QStringLiteral("v"), QStringLiteral("old")).value();
    auto unnamed = group.Add(QStringLiteral("F2"), QStringLiteral("F2"), 0, {}, QStringLiteral("older")).value();
    // Comes after the two fields that are skipped and shows that they do not stop the pass over
    // the group.
    auto named = group.Add(QStringLiteral("F3"), QStringLiteral("F3"), 0, QStringLiteral("A"), {}, 0, F_Text).value();
    const Recordset rs = rowWith(Variant::fromLong(5));
    ASSERT_FALSE(group.InitMergeFieldsValue(&rs));
    EXPECT_EQ(otherCase->fieldValue(), QStringLiteral("old"));
    EXPECT_EQ(unnamed->fieldValue(), QStringLiteral("older"));
    EXPECT_EQ(named->fieldValue(), QStringLiteral("AB"));
}

TEST_F(MergeValuesTest, RowsFollowTheCursorAndTheEndGivesEmptyValues)
{
    Recordset rs({{QStringLiteral("A"), VarType::String, 10, true}, {QStringLiteral("V"), VarType::Long, 4, true}});
    ASSERT_TRUE(rs.appendRow({Variant::fromString(QStringLiteral("x")), Variant::fromLong(1)}).ok());
    ASSERT_TRUE(rs.appendRow({Variant::fromString(QStringLiteral("y")), Variant::fromLong(2)}).ok());
    ClsMergeFields group;
    // A further column in front of a number shows that the number is formatted first and the text
    // joined after it: "y" and 2 give "y2".
    auto field = group.Add(QStringLiteral("F"), QStringLiteral("F"), 0, QStringLiteral("V"), {}, 0, F_Numeral, N_Integer,
                           0, {}, QStringLiteral("A")).value();
    ASSERT_TRUE(rs.moveFirst().ok());
    ASSERT_TRUE(rs.moveNext().ok());
    ASSERT_FALSE(group.InitMergeFieldsValue(&rs));
    EXPECT_EQ(field->fieldValue(), QStringLiteral("y2"));
    // Filling the values leaves the cursor where it was, so the caller alone decides when to go to
    // the next row. Positions count from 1.
    EXPECT_EQ(rs.absolutePosition(), 2);

    ASSERT_TRUE(rs.moveNext().ok());
    ASSERT_TRUE(rs.eof());
    // Past the last row there is no current row. That is no failure: the value becomes empty,
    // while the further text keeps the "y" of the last row read.
    ASSERT_FALSE(group.InitMergeFieldsValue(&rs));
    EXPECT_EQ(field->fieldValue(), QString());
    EXPECT_EQ(field->otherFieldsValue(), QStringLiteral("y"));
}

TEST_F(MergeValuesTest, RefusedCallsShowTheirMessageOnceAndChangeNothing)
{
    ClsMergeFields group;
    // "old" is the mark that a refused call must leave in place.
    auto field = group.Add(QStringLiteral("F"), QStringLiteral("F"), 0, QStringLiteral("A"), QStringLiteral("old")).value();
    const Recordset rs = rowWith(Variant::fromLong(1));
    struct Case {
        const char* name;
        std::function<bool()> call;
        QString text;
    };
    // The group has one field, so 0 and 2 are the nearest indexes on either side of the valid
    // range. The texts are compared letter by letter, so their spelling here must match what the
    // procedure shows.
    const Case cases[] = {
        {"index 0", [&] { return group.SetMergeFieldValue(&rs, 0); }, QStringLiteral("Index is availably!")},
        {"index past the count", [&] { return group.SetMergeFieldValue(&rs, 2); }, QStringLiteral("Index is availably!")},
        {"no record set", [&] { return group.SetMergeFieldValue(nullptr, 1); }, QStringLiteral("Recordset isn't availably object!")},
        {"no record set for all", [&] { return group.InitMergeFieldsValue(nullptr); }, QStringLiteral("Recordset isn't availably object!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the record so that the count of one below belongs to this call alone.
        m_boxes->clear();
        EXPECT_TRUE(c.call());
        ASSERT_EQ(m_boxes->records().size(), 1);
        // The title is the same for the call on the whole group: InitMergeFieldsValue without a
        // record set also reports as SetMergeFieldValue.
        EXPECT_EQ(m_boxes->records().first().request.title, QStringLiteral("SetMergeFieldValue"));
        EXPECT_EQ(m_boxes->records().first().request.text, c.text);
        EXPECT_EQ(field->fieldValue(), QStringLiteral("old"));
    }

    // A closed record set is a run-time error, reported under the procedure's name.
    m_boxes->clear();
    // A set of its own, because rs must stay open for the empty group below.
    Recordset closed = rowWith(Variant::fromLong(1));
    closed.close();
    EXPECT_TRUE(group.SetMergeFieldValue(&closed, 1));
    ASSERT_EQ(m_boxes->records().size(), 1);
    // This title differs from the one of the refused calls above, so the two paths can be told
    // apart by title.
    EXPECT_EQ(m_boxes->records().first().request.title, QStringLiteral("SetMergerFieldsValue"));
    EXPECT_TRUE(m_boxes->records().first().request.text.startsWith(QStringLiteral("Error:")));

    // An empty group has nothing to do.
    m_boxes->clear();
    ClsMergeFields empty;
    // Given a good record set, so the false comes from having no fields and not from a refusal.
    EXPECT_FALSE(empty.InitMergeFieldsValue(&rs));
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

} // namespace
} // namespace qv::wordmerge
