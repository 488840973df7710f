// Filter and sort texts: which rows a filter keeps, which texts are refused and why, and the order
// a sort text gives.
#include "recordsettext.h"

#include "datevalue.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>

namespace {

using qv::Recordset;
using qv::Variant;

// Notes (id, shareable, creator, title, created): five rows, one with Null creator and shareable.
Recordset notes()
{
    Recordset rs({{QStringLiteral("F_ID"), qv::VarType::Long, 4, false},
                  {QStringLiteral("F_SHAREABLE"), qv::VarType::Long, 4, true},
                  {QStringLiteral("F_CREATORID"), qv::VarType::Long, 4, true},
                  {QStringLiteral("F_TITLE"), qv::VarType::String, 50, true},
                  {QStringLiteral("F_CREATTIME"), qv::VarType::Date, 8, true}});
    auto day = [](int y, int m, int d) { return Variant::fromDate(qv::dates::fromDateTime(QDate(y, m, d), {}).value()); };
    const auto L = [](qint32 v) { return Variant::fromLong(v); };
    EXPECT_TRUE(rs.appendRow({L(1), L(1), L(5), Variant::fromString("Alpha"), day(2003, 3, 5)}).ok());
    EXPECT_TRUE(rs.appendRow({L(2), L(0), L(27), Variant::fromString("beta"), day(2003, 3, 6)}).ok());
    EXPECT_TRUE(rs.appendRow({L(3), L(0), L(5), Variant::fromString("O'Neil"), day(2003, 3, 7)}).ok());
    EXPECT_TRUE(rs.appendRow({L(4), Variant::null(), Variant::null(), Variant::null(), Variant::null()}).ok());
    EXPECT_TRUE(rs.appendRow({L(5), L(0), L(-3), Variant::fromString("12"), day(2004, 1, 1)}).ok());
    return rs;
}

QList<int> ids(const Recordset& rs)
{
    QList<int> out;
    for (int row = 0; row < rs.recordCount(); ++row)
        out.append(rs.value(row, 0).toLong().valueOr(-1));
    return out;
}

TEST(FilterText, KeepsTheRowsThatMeetTheCondition)
{
    struct Case {
        const char* filter;
        QList<int> kept;
    };
    const Case cases[] = {
        {"F_SHAREABLE = 1 OR F_CREATORID= 27", {1, 2}},
        {"F_SHAREABLE = 1 OR F_CREATORID= -3", {1, 5}},
        {"F_SHAREABLE<>1", {2, 3, 5}}, // Null matches no term, not even <>
        {"F_SHAREABLE = 0 AND F_CREATORID = 5 OR F_ID >= 5", {3, 5}}, // AND binds tighter
        {"F_ID > 1 AND F_ID < 4", {2, 3}},
        {"f_title = 'ALPHA'", {1}},                 // names and texts without regard to case
        {"F_TITLE = 'O''Neil'", {3}},                // doubled apostrophe
        {"F_TITLE = 12", {5}},                        // a number meets a text that reads as one
        {"F_CREATTIME >= #2003-03-06# AND F_CREATTIME < #01/01/2004#", {2, 3}},
        {"[F_ID] <= 2", {1, 2}},
        {"F_ID = 1.5", {}},
        {"", {1, 2, 3, 4, 5}},
    };
    const Recordset rs = notes();
    for (const Case& c : cases) {
        qv::Result<Recordset> kept = qv::filteredByText(rs, QString::fromUtf8(c.filter));
        ASSERT_TRUE(kept.ok()) << c.filter << ": " << kept.error().description.toStdString();
        EXPECT_EQ(ids(kept.value()), c.kept) << c.filter;
        EXPECT_EQ(rs.recordCount(), 5) << "the source keeps its rows";
    }
}

// The database reads its BIT columns as truth values; filters written with 0 and 1 still meet them.
TEST(FilterText, MeetsTruthValuesWithNumbers)
{
    Recordset rs({{QStringLiteral("F_ID"), qv::VarType::Long, 4, false},
                  {QStringLiteral("F_ACTNEEDREPT"), qv::VarType::Boolean, 2, true}});
    EXPECT_TRUE(rs.appendRow({Variant::fromLong(1), Variant::fromBoolean(true)}).ok());
    EXPECT_TRUE(rs.appendRow({Variant::fromLong(2), Variant::fromBoolean(false)}).ok());
    EXPECT_TRUE(rs.appendRow({Variant::fromLong(3), Variant::null()}).ok());
    struct Case {
        const char* filter;
        QList<int> kept;
    };
    const Case cases[] = {
        {"F_ACTNEEDREPT=1", {1}},
        {"F_ACTNEEDREPT<>1", {2}},
        {"F_ACTNEEDREPT = 0", {2}},
        {"F_ACTNEEDREPT = -1", {1}},
        {"F_ACTNEEDREPT <> 0 OR F_ID = 3", {1, 3}},
    };
    for (const Case& c : cases) {
        auto kept = qv::filteredByText(rs, QString::fromLatin1(c.filter));
        ASSERT_TRUE(kept.ok()) << c.filter;
        EXPECT_EQ(ids(kept.value()), c.kept) << c.filter;
    }
}

TEST(FilterText, RefusesTextsItCannotRead)
{
    const char* bad[] = {
        "F_NOSUCH = 1",            // unknown column
        "F_ID",                    // no comparison
        "F_ID =",                  // no value
        "F_ID = 1 F_ID = 2",       // no AND / OR
        "F_ID = 1 OR",             // dangling OR
        "F_TITLE = 'open",         // text not closed
        "F_ID = 1; DROP TABLE x",  // nothing after a term but AND / OR
        "F_ID = abc",              // a bare word is no value
        "F_CREATTIME = #not a date#",
        "(F_ID = 1)",
    };
    const Recordset rs = notes();
    for (const char* text : bad) {
        qv::Result<Recordset> kept = qv::filteredByText(rs, QString::fromUtf8(text));
        EXPECT_FALSE(kept.ok()) << text;
        EXPECT_EQ(kept.error().number, qv::err::ArgumentsOutOfRange) << text;
    }
    QString many = QStringLiteral("F_ID = 1");
    for (int i = 0; i < qv::FilterText::MaxTerms; ++i)
        many += QStringLiteral(" OR F_ID = 1");
    EXPECT_FALSE(qv::filteredByText(rs, many).ok()) << "more terms than allowed";
    EXPECT_EQ(qv::filteredByText(Recordset(), u"F_ID = 1").error().number, qv::err::ObjectClosed);
}

TEST(SortText, OrdersByItsKeys)
{
    struct Case {
        const char* sort;
        QList<int> order;
    };
    const Case cases[] = {
        {"F_CREATORID ASC, F_ID DESC", {4, 5, 3, 1, 2}}, // Null first when ascending
        {"F_TITLE", {4, 5, 1, 2, 3}},                     // texts without regard to case
        {"f_creattime desc", {5, 3, 2, 1, 4}},
        {"  ", {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        Recordset rs = notes();
        ASSERT_TRUE(qv::sortByText(rs, QString::fromUtf8(c.sort)).ok()) << c.sort;
        EXPECT_EQ(ids(rs), c.order) << c.sort;
    }
    for (const char* bad : {"F_NOSUCH", "F_ID ASC F_TITLE", "F_ID,", "F_ID DESC DESC"}) {
        Recordset rs = notes();
        EXPECT_FALSE(qv::sortByText(rs, QString::fromUtf8(bad)).ok()) << bad;
        EXPECT_EQ(ids(rs), (QList<int>{1, 2, 3, 4, 5})) << bad;
    }
}

} // namespace
