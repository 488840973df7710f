/*
 * Checks how grid titles are matched with the fields of a recordset. SetDefaultTitles runs on
 * titles built by hand and must fill in an empty display format and widths that are not positive,
 * or name a title without a field in a message box. IsDisplayField must tell whether a field is
 * shown, by its own title or as the currency symbol of a titled field. Every test builds its own
 * recordset and titles, so the cases share no data. Where a message or its absence is checked, a
 * Boxes object is made before the call and read after it.
 */
#include "gridtestsupport.h"
#include "gridtitlecheck.h"

#include "clsrecordset.h"

#include <gtest/gtest.h>

namespace {

using gridtest::Boxes;
using gridtest::text;
using qv::Variant;
using namespace qv::grid;
using namespace qv::datasource;

// Returns the field so that a test can go on to set its NumType, DateType or SymbolName while rs
// is alive.
ClsFields* addField(ClsRecordset& rs, const QString& name, Enum_FieldType type)
{
    ClsFields* f = rs.Add(name);
    f->FieldType = type;
    return f;
}

TEST(SetDefaultTitles, MatchesFieldsWithoutRegardToCaseAndCompletes)
{
    Boxes boxes;
    ClsRecordset rs;
    addField(rs, QStringLiteral("f_accname"), Enum_FieldType::F_Text);
    ClsGridTitles titles;
    const auto title = titles.Add(QStringLiteral("F_ACCNAME"));
    title->DisplayName = QStringLiteral("Account");
    title->DefaultWidth = 0;
    // False does not prove that the titles matched: the test of a title without a field expects
    // false as well. The null recordset further down is where true is expected.
    EXPECT_FALSE(SetDefaultTitles(titles, &rs));
    EXPECT_EQ(title->Width, 20);
    // Description was never set, so it must have been taken from DisplayName.
    EXPECT_EQ(title->Description, QStringLiteral("Account"));
    EXPECT_TRUE(boxes.records().isEmpty());
}

TEST(SetDefaultTitles, TitleWithoutFieldListsEveryFieldAndCompletesNothing)
{
    Boxes boxes;
    ClsRecordset rs;
    addField(rs, QStringLiteral("F_A"), Enum_FieldType::F_Numeral);
    addField(rs, QStringLiteral("F_C"), Enum_FieldType::F_Text);
    ClsGridTitles titles;
    const auto first = titles.Add(QStringLiteral("F_A"));
    // The message must name this title by its DisplayName, Bee, and not by its field name F_B.
    titles.Add(QStringLiteral("F_B"))->DisplayName = QStringLiteral("Bee");
    (void)titles.Add(QStringLiteral("F_C"));
    EXPECT_FALSE(SetDefaultTitles(titles, &rs));
    ASSERT_EQ(boxes.records().size(), 1);
    EXPECT_EQ(boxes.records()[0].request.text, QStringLiteral("没有找到'Bee'列！\r\nF_A\r\nF_C"));
    EXPECT_EQ(boxes.records()[0].request.buttons, qv::ui::MessageButtons::Ok);
    // F_A comes before the failing title and has a field, yet its format and width stay empty: one
    // unmatched title stops the completion of them all.
    EXPECT_TRUE(first->DisplayFormat.isEmpty());
    EXPECT_EQ(first->Width, 0);
}

TEST(SetDefaultTitles, EmptyFormatsTakeTheDefaultOfTheFieldType)
{
    struct Case {
        const char* name;
        Enum_FieldType type;
        int subType; // DateType or NumType
        const char* format;  // the title's own, "" for none
        const char* expected;
    };
    const Case cases[] = {
        {"Percent", Enum_FieldType::F_Numeral, int(Enum_NumType::N_Percent), "", "#0%"},
        {"Float", Enum_FieldType::F_Numeral, int(Enum_NumType::N_Float), "", "#,##0.00"},
        {"FloatKeepsItsOwn", Enum_FieldType::F_Numeral, int(Enum_NumType::N_Float), "0.0", "0.0"},
        {"Integer", Enum_FieldType::F_Numeral, int(Enum_NumType::N_Integer), "", "#,##0"},
        {"NumTypeOutside", Enum_FieldType::F_Numeral, 9, "", ""},
        {"Currency", Enum_FieldType::F_Currency, 0, "", "#,##0.00"},
        {"AutoCoding", Enum_FieldType::F_AutoCoding, 0, "", "#,##0"},
        {"HourMinute", Enum_FieldType::F_Date, int(Enum_DateType::D_HN), "", "hh:nn"},
        {"Time", Enum_FieldType::F_Date, int(Enum_DateType::D_HNS), "", "hh:nn:ss"},
        {"Date", Enum_FieldType::F_Date, int(Enum_DateType::D_YMD), "", "yyyy-mm-dd"},
        {"DateMinute", Enum_FieldType::F_Date, int(Enum_DateType::D_YMDHN), "", "yyyy-mm-dd hh:nn"},
        {"DateTime", Enum_FieldType::F_Date, int(Enum_DateType::D_YMDHNS), "", "yyyy-mm-dd hh:nn:ss"},
        {"DateTypeOutside", Enum_FieldType::F_Date, 7, "", ""},
        {"Boolean", Enum_FieldType::F_Boolean, 0, "", ""},
        {"Text", Enum_FieldType::F_Text, 0, "", ""},
        {"MultiMode", Enum_FieldType::F_MultiMode, 0, "", ""},
    };
    for (const Case& c : cases) {
        ClsRecordset rs;
        ClsFields* f = addField(rs, QStringLiteral("F_X"), c.type);
        // One subType is written to both members, and the field type decides which of them counts.
        // The rows with 9 and 7 cast a number for which no default format exists, so the format
        // stays empty.
        f->NumType = Enum_NumType(c.subType);
        f->DateType = Enum_DateType(c.subType);
        ClsGridTitles titles;
        const auto title = titles.Add(QStringLiteral("F_X"));
        title->DisplayFormat = QString::fromUtf8(c.format);
        EXPECT_FALSE(SetDefaultTitles(titles, &rs)) << c.name;
        EXPECT_EQ(title->DisplayFormat, QString::fromUtf8(c.expected)) << c.name;
    }
}

TEST(SetDefaultTitles, WidthsAreCompletedOnlyWhereNotPositive)
{
    struct Case {
        qint16 width, defaultWidth, expectedWidth, expectedDefault;
    };
    // A positive Width is kept; otherwise a positive DefaultWidth replaces it, and failing that
    // 20. A DefaultWidth that is not positive then takes the resulting Width. So 0/100 gives
    // 100/100, 80/0 gives 80/80, and -5/-1 gives 20/20.
    const Case cases[] = {{0, 0, 20, 20}, {0, 100, 100, 100}, {80, 0, 80, 80}, {80, 100, 80, 100}, {-5, -1, 20, 20}};
    for (const Case& c : cases) {
        ClsRecordset rs;
        addField(rs, QStringLiteral("F_X"), Enum_FieldType::F_Text);
        ClsGridTitles titles;
        const auto title = titles.Add(QStringLiteral("F_X"));
        title->Width = c.width;
        title->DefaultWidth = c.defaultWidth;
        EXPECT_FALSE(SetDefaultTitles(titles, &rs));
        EXPECT_EQ(title->Width, c.expectedWidth) << c.width << "/" << c.defaultWidth;
        EXPECT_EQ(title->DefaultWidth, c.expectedDefault) << c.width << "/" << c.defaultWidth;
    }
}

TEST(SetDefaultTitles, WithoutDataSourceReportsInTheGridBox)
{
    Boxes boxes;
    ClsGridTitles titles;
    (void)titles.Add(QStringLiteral("F_X"));
    EXPECT_TRUE(SetDefaultTitles(titles, nullptr));
    EXPECT_EQ(boxes.titles(), QStringList{QStringLiteral("Error")});
}

TEST(IsDisplayField, NamesAndCurrencySymbolsCount)
{
    ClsRecordset rs;
    addField(rs, QStringLiteral("F_AMOUNT"), Enum_FieldType::F_Currency)->SymbolName = QStringLiteral("F_SIGN");
    addField(rs, QStringLiteral("F_SIGN"), Enum_FieldType::F_Text);
    addField(rs, QStringLiteral("F_NOTE"), Enum_FieldType::F_Text);
    ClsGridTitles titles;
    (void)titles.Add(QStringLiteral("F_AMOUNT"));
    struct Case {
        const char* field;
        bool expected;
    };
    // F_SIGN has no title and counts only through the SymbolName of F_AMOUNT. The false for
    // f_amount shows that this lookup minds case, unlike the matching in SetDefaultTitles.
    const Case cases[] = {{"F_AMOUNT", true}, {"F_SIGN", true}, {"F_NOTE", false}, {"f_amount", false}};
    for (const Case& c : cases) {
        const auto shown = IsDisplayField(titles, &rs, QString::fromUtf8(c.field));
        ASSERT_TRUE(shown.ok());
        EXPECT_EQ(shown.value(), c.expected) << c.field;
    }
}

TEST(IsDisplayField, TitleWithoutFieldIsTheCallersError)
{
    Boxes boxes;
    ClsRecordset rs;
    addField(rs, QStringLiteral("F_NOTE"), Enum_FieldType::F_Text);
    ClsGridTitles titles;
    (void)titles.Add(QStringLiteral("F_GONE"));
    // F_NOTE exists, but the title F_GONE has no field, so the answer is an error instead of
    // false.
    EXPECT_EQ(IsDisplayField(titles, &rs, QStringLiteral("F_NOTE")).error().number, griderr::ObjectNotSet);
}

} // namespace
