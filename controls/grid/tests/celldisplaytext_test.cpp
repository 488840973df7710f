#include "celldisplaytext.h"
#include "gridtestsupport.h"

#include "clsrecordset.h"
#include "datevalue.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLocale>

namespace {

using gridtest::Boxes;
using gridtest::text;
using qv::Variant;
using namespace qv::grid;
using namespace qv::datasource;

constexpr int kTwipsPerPixel = 15;
constexpr qint32 kWide = 100000;

class CellText : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        font = gridCellFont(QStringLiteral("MS Sans Serif"), 9);
        add(QStringLiteral("F_AMOUNT"), Enum_FieldType::F_Currency, QStringLiteral("#,##0.00"))->SymbolName = QStringLiteral("F_SIGN");
        add(QStringLiteral("F_BARE"), Enum_FieldType::F_Currency, QStringLiteral("#,##0.00"))->SymbolName = QStringLiteral("F_NONE");
        add(QStringLiteral("F_SIGN"), Enum_FieldType::F_Text);
        add(QStringLiteral("F_RATE"), Enum_FieldType::F_Numeral, QStringLiteral("#0%"));
        add(QStringLiteral("F_WHEN"), Enum_FieldType::F_Date, QStringLiteral("yyyy-mm-dd hh:nn"));
        add(QStringLiteral("F_RAW"), Enum_FieldType::F_Numeral, QString());
        add(QStringLiteral("F_NOTE"), Enum_FieldType::F_Text);
        add(QStringLiteral("F_DONE"), Enum_FieldType::F_Boolean);
        rs.setRows(2);
        (void)rs.Item(QStringLiteral("F_SIGN"))->SetValue(text("$"), 1);
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    ClsFields* add(const QString& name, Enum_FieldType type, const QString& format = QString())
    {
        ClsFields* f = rs.Add(name);
        f->FieldType = type;
        titles.Add(name)->DisplayFormat = format;
        return f;
    }
    void set(const char* field, const Variant& value, qint32 row = 1)
    {
        (void)rs.Item(QString::fromUtf8(field))->SetValue(value, row);
    }
    QString cell(const char* field, qint32 width = kWide, qint32 row = 1)
    {
        return cellDisplayText(&rs, titles, QString::fromUtf8(field), width, row, font, kTwipsPerPixel).value();
    }
    QString editor(const char* field, qint32 row = 1)
    {
        return editorDisplayText(&rs, titles, QString::fromUtf8(field), row).value();
    }
    qint32 twipsOf(const QString& s) const { return QFontMetrics(font).horizontalAdvance(s) * kTwipsPerPixel; }

    ClsRecordset rs;
    ClsGridTitles titles;
    QFont font;
};

TEST_F(CellText, ValuesByTypeAndPicture)
{
    struct Case {
        const char* name;
        const char* field;
        Variant value;
        const char* expected;
    };
    const double when = qv::dates::fromDateTime(QDate(2024, 3, 9), QTime(14, 5)).value();
    const Case cases[] = {
        {"NegativeCurrencySignBeforeSymbol", "F_AMOUNT", Variant::fromCurrency(qv::Currency::fromScaled(-12345000)), "-$1,234.50"},
        {"PositiveCurrency", "F_AMOUNT", Variant::fromDouble(1234.5), "$1,234.50"},
        {"CurrencyWithoutSymbolField", "F_BARE", Variant::fromDouble(-1234.5), "-1,234.50"},
        {"NullCurrencyShowsNoSymbol", "F_AMOUNT", Variant::null(), ""},
        {"Percent", "F_RATE", Variant::fromDouble(0.25), "25%"},
        {"DateByItsPicture", "F_WHEN", Variant::fromDate(when), "2024-03-09 14:05"},
        {"EmptyPictureGivesGeneralText", "F_RAW", Variant::fromDouble(1234.5), "1234.5"},
        {"TextFirstLine", "F_NOTE", text("a\r\nb"), "a"},
        {"TextBeginningWithLineBreak", "F_NOTE", text("\r\nb"), ""},
        {"EmptyText", "F_NOTE", Variant(), ""},
    };
    for (const Case& c : cases) {
        set(c.field, c.value);
        EXPECT_EQ(cell(c.field), QString::fromUtf8(c.expected)) << c.name;
    }
}

TEST_F(CellText, EditorFormShowsTheWholeValue)
{
    set("F_NOTE", text("a\r\nb"));
    EXPECT_EQ(editor("F_NOTE"), QStringLiteral("a\r\nb"));
    set("F_AMOUNT", Variant::fromDouble(-2));
    EXPECT_EQ(editor("F_AMOUNT"), QStringLiteral("-$2.00"));
}

TEST_F(CellText, EditorFormOfAPictureTypeShowsAMessage)
{
    Boxes boxes;
    EXPECT_EQ(editor("F_DONE"), QString());
    ASSERT_EQ(boxes.records().size(), 1);
    EXPECT_EQ(boxes.records()[0].request.text, QStringLiteral("无法显示'F_DONE'没有这种数据类型！在Display_Txt_Value中"));
}

TEST_F(CellText, QueryModeShowsTheCriteriaAsTyped)
{
    ASSERT_FALSE(rs.NewQuery());
    rs.Item(QStringLiteral("F_WHEN"))->QueryValue = QStringLiteral(">2024-01-01");
    rs.Item(QStringLiteral("F_AMOUNT"))->QueryValue = QStringLiteral("<100");
    rs.Item(QStringLiteral("F_NOTE"))->QueryValue = QStringLiteral("x\r\ny");
    EXPECT_EQ(cell("F_WHEN", kWide, 0), QStringLiteral(">2024-01-01"));
    EXPECT_EQ(cell("F_AMOUNT", kWide, 0), QStringLiteral("<100"));
    EXPECT_EQ(cell("F_NOTE", kWide, 0), QStringLiteral("x\r\ny"));
    EXPECT_EQ(editor("F_WHEN", 0), QStringLiteral(">2024-01-01"));
}

TEST_F(CellText, CutToTheWidthByTheStrictTest)
{
    const QString value = QStringLiteral("Wide account name");
    set("F_NOTE", Variant::fromString(value));
    struct Case {
        const char* name;
        qint32 width;
        QString expected;
    };
    const Case cases[] = {
        {"Fits", twipsOf(value), value},
        {"PrefixExactlyAsWideIsKept", twipsOf(QStringLiteral("Wide acc")), QStringLiteral("Wide acc")},
        {"OneTwipLessDropsItsLastCharacter", twipsOf(QStringLiteral("Wide acc")) - 1, QStringLiteral("Wide ac")},
        {"FirstCharacterWiderKeepsIt", 1, QStringLiteral("W")},
        {"NoWidth", 0, QStringLiteral("W")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cell("F_NOTE", c.width), c.expected) << c.name;
}

// Long texts of mixed scripts, cut at every width: the longest prefix that fits, by whole code points.
TEST_F(CellText, LongTextsCutToTheLongestPrefixThatFits)
{
    const QFontMetrics metrics(font);
    const QString texts[] = {
        QStringLiteral("A description written by the account's owner, with a street address, 12 Long Street"),
        QStringLiteral("上海市浦东新区世纪大道一百号 客户公司的名称比较长"),
        QString::fromUtf8("Emoji \xF0\x9F\x98\x80 and math \xF0\x9D\x90\x80\xF0\x9D\x90\x81 letters \xF0\x9F\x98\x80\xF0\x9F\x98\x80 end"),
        QString::fromUtf8("Order \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D 42 for the buyer in Haifa, delivered by sea"),
    };
    CutCache cuts;
    for (const QString& value : texts) {
        const qint32 full = twipsOf(value);
        for (qint32 width = -1; width <= full + kTwipsPerPixel; width += 7) {
            // The rule stated plainly: grow by code points while the prefix still fits.
            qsizetype fit = 0;
            for (qsizetype end = 0; end < value.size();) {
                end += value.at(end).isHighSurrogate() ? 2 : 1;
                if (qint64(metrics.horizontalAdvance(value.left(end))) * kTwipsPerPixel > width)
                    break;
                fit = end;
            }
            if (fit == 0)
                fit = value.at(0).isHighSurrogate() ? 2 : 1;
            const QString cut = cutToWidth(value, metrics, kTwipsPerPixel, width);
            ASSERT_EQ(cut, value.left(fit)) << value.toStdString() << " at " << width;
            // The cut searched on one layout, and the same again from the repaint cache.
            ASSERT_EQ(cutToWidth(value, font, kTwipsPerPixel, width), cut) << value.toStdString() << " at " << width;
            ASSERT_EQ(cuts.cut(value, font, kTwipsPerPixel, width), cut) << value.toStdString() << " at " << width;
            ASSERT_EQ(cuts.cut(value, font, kTwipsPerPixel, width), cut) << value.toStdString() << " at " << width;
            EXPECT_FALSE(cut.back().isHighSurrogate());
        }
    }
}

TEST_F(CellText, MissingPiecesAreTheCallersError)
{
    Boxes boxes;
    ClsGridTitles none;
    set("F_RATE", Variant::fromDouble(0.5));
    EXPECT_EQ(cellDisplayText(&rs, none, QStringLiteral("F_RATE"), kWide, 1, font, kTwipsPerPixel).error().number,
              griderr::ObjectNotSet);
    EXPECT_EQ(cellDisplayText(nullptr, titles, QStringLiteral("F_RATE"), kWide, 1, font, kTwipsPerPixel).error().number,
              griderr::ObjectNotSet);
    // A text needs no title.
    set("F_NOTE", text("ok"));
    EXPECT_EQ(cellDisplayText(&rs, none, QStringLiteral("F_NOTE"), kWide, 1, font, kTwipsPerPixel).value(), QStringLiteral("ok"));
}

} // namespace
