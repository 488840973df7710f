// The list reports' loaders: how the grouped and current-row kinds pick their rows, the item rules of
// each list, and what missing columns, Null and unreadable recordsets give.
#include "mdlrecordset.h"
#include "recordfixture.h"

namespace qv::reports::test {
namespace {

using namespace mdlRecordSet;

// Contacts numbered 1 ... rows in F_SURNAME.
Recordset numberedContacts(int rows)
{
    // Each surname is the row's 1-based number, so the row after skipping n rows reads n + 1.
    // Offset 3 with count 2 therefore gives "4" and "5".
    Recordset rs({FieldInfo{QStringLiteral("F_SURNAME"), VarType::String, 50, true}});
    for (int i = 1; i <= rows; ++i)
        EXPECT_TRUE(rs.appendRow({Variant::fromString(QString::number(i))}).ok());
    return rs;
}

QStringList surnames()
{
    QStringList out;
    for (const auto& r : reportState().ReportRecords)
        out.append(r->item1);
    return out;
}

class ListLoaders : public LoaderTest {};

// The offset counts from the first row, not from the cursor, so the first three cases share one
// result from three different positions. A count larger than the rows left is cut short, and a
// count of 0 or below gives an empty list.
TEST_F(ListLoaders, GroupedLoaderReadsItsGroupWhereverTheCursorStood)
{
    struct Case {
        const char* name;
        int rows;
        int before; // 1-based cursor position before the call; 0 at the end, -1 closed
        qint32 count;
        qint32 offset;
        QStringList expected;
    };
    const Case cases[] = {
        {"offset 3 count 2 from the first row", 10, 1, 2, 3, {"4", "5"}},
        {"offset 3 count 2 from row 8", 10, 8, 2, 3, {"4", "5"}},
        {"offset 3 count 2 from the end", 10, 0, 2, 3, {"4", "5"}},
        {"first group", 10, 5, 3, 0, {"1", "2", "3"}},
        {"count 0", 10, 1, 0, 0, {}},
        {"negative count", 10, 1, -4, 0, {}},
        {"offset at the end", 10, 1, 2, 10, {}},
        {"offset past the end", 10, 1, 2, 50, {}},
        {"fewer rows left than the count", 10, 1, 5, 8, {"9", "10"}},
        {"empty recordset", 0, 0, 3, 0, {}},
        {"closed recordset: the count of empty records", 0, -1, 3, 0, {"", "", ""}},
    };
    for (const Case& c : cases) {
        // A default Recordset is not open, which differs from an open one without rows: the loader
        // then makes as many records as count asks for, all with empty items, instead of none.
        Recordset rs = c.before < 0 ? Recordset() : numberedContacts(c.rows);
        // Positions are 1-based here. The end can't be set as a position, so the branch below goes
        // to the last row and one step further; an empty recordset needs no move.
        if (c.before > 0)
            ASSERT_TRUE(rs.setAbsolutePosition(c.before).ok());
        else if (c.before == 0 && c.rows > 0) {
            (void)rs.moveLast();
            (void)rs.moveNext();
        }
        reportState().ReportRecords = {std::make_shared<clsGetRecord>()}; // a previous call's list
        // The count comes before the offset. Both are plain integers, so swapping them would
        // compile and read a different group.
        LoadContactListRecords(rs, c.count, c.offset);
        EXPECT_EQ(surnames(), c.expected) << c.name;
    }
}

TEST_F(ListLoaders, GroupedLoaderCountsAndOffsetsPast32767)
{
    // A 16-bit counter ends at 32767, so both the offset here and the count of 40000 below would
    // overflow one. Skipping 32770 rows makes "32771" the first name.
    Recordset rs = numberedContacts(40000);
    LoadContactListRecords(rs, 5, 32770);
    EXPECT_EQ(surnames(), (QStringList{"32771", "32772", "32773", "32774", "32775"}));
    // The previous call left the cursor after row 32775, yet all 40000 rows are expected: a second
    // group can be read from the same recordset without moving it first.
    LoadContactListRecords(rs, 40000, 0);
    // ASSERT stops the test on a wrong size, since last() must not be called on an empty list.
    ASSERT_EQ(reportState().ReportRecords.size(), 40000);
    EXPECT_EQ(reportState().ReportRecords.last()->item1, QStringLiteral("40000"));
    EXPECT_TRUE(rs.eof()) << "left after the last row read";
}

TEST_F(ListLoaders, CurrentRowLoaderReadsFromTheCursorToTheEnd)
{
    Recordset rs = table({"F_ACTNAME", "F_ACTTYPE"},
                         {{S("a"), S("Call")}, {S("b"), S("Visit")}, {S("c"), N()}, {S("d"), S("Mail")}});
    // Position 3 is the row named "c", so "a" and "b" are left out. Unlike the grouped loaders,
    // this one doesn't go back to the first row; the caller's cursor decides where the list
    // starts.
    ASSERT_TRUE(rs.setAbsolutePosition(3).ok());
    LoadTaskListRecords(rs);
    // Item 1 is the type and item 7 the name. The Null type of "c" leaves its item empty but keeps
    // the record.
    EXPECT_EQ(reportItems(7), (QList<QStringList>{{"", "", "", "", "", "", "c"}, {"Mail", "", "", "", "", "", "d"}}));
    expectEmptyBeyond(reportState().ReportRecords, 11);
    EXPECT_TRUE(rs.eof());
    // The first call left the recordset at its end, so a repeat finds no rows and empties the
    // list. A caller who wants the same list again has to move the cursor back first.
    LoadTaskListRecords(rs);
    EXPECT_TRUE(reportState().ReportRecords.isEmpty()) << "called again at the end";
    Recordset closed;
    // A closed recordset gives an empty list here, where the grouped loader gives count empty
    // records.
    LoadTaskListRecords(closed);
    EXPECT_TRUE(reportState().ReportRecords.isEmpty());
}

TEST_F(ListLoaders, ExpenseSummaryBlanksZeroAmountsAndKeepsTheLastSign)
{
    // In the first row Meals is 0 and Travel is Null; both leave the amount and its sign empty, so
    // 0 and Null look alike on the report. Each amount is followed by its own sign, from items 3
    // and 4 for Meals to items 11 and 12 for Total.
    Recordset rs = table({"F_EPNO", "F_EPTITLE", "Meals", "Lodgings", "Travel", "Other", "Total", "TTCURR_SIGN"},
                         {{S("E1"), S("Trip"), L(0), L(120), N(), D(7.5), L(127), S("$")},
                          {S("E2"), N(), L(3), L(0), L(0), L(0), L(3), S("€")}});
    // The sign is passed by reference and overwritten for each row read, so the caller ends up
    // with the last row's. With no rows it keeps the value it came in with, which the second part
    // checks.
    QString sign = QStringLiteral("kept");
    LoadExpenseSummaryRecords(rs, 2, 0, sign);
    EXPECT_EQ(reportItems(12), (QList<QStringList>{{"E1", "Trip", "", "", "120", "$", "", "", "7.5", "$", "127", "$"},
                                                   {"E2", "", "3", "€", "", "", "", "", "", "", "3", "€"}}));
    EXPECT_EQ(sign, QStringLiteral("€")) << "the second row's sign";

    Recordset empty = table({"F_EPNO", "TTCURR_SIGN"}, {});
    sign = QStringLiteral("kept");
    LoadExpenseSummaryRecords(empty, 2, 0, sign);
    EXPECT_TRUE(reportState().ReportRecords.isEmpty());
    EXPECT_EQ(sign, QStringLiteral("kept"));

    // Here sign still holds "kept", so the empty result shows that a Null sign overwrites the old
    // one instead of leaving it.
    Recordset nullSign = table({"F_EPNO", "Meals", "TTCURR_SIGN"}, {{S("E3"), L(5), N()}});
    LoadExpenseSummaryRecords(nullSign, 1, 0, sign);
    EXPECT_EQ(reportItems(4), (QList<QStringList>{{"E3", "", "5", ""}}));
    EXPECT_EQ(sign, QString()) << "a Null sign is the empty text";
}

TEST_F(ListLoaders, OpportunityListFormatsRevenueAndJoinsTheStage)
{
    const QStringList columns{"F_OPPNAME", "ACC_SNAME", "FORE_REVENUE", "FORE_CURR_SIGN", "FORE_PROBABILITY",
                              "F_OPPCLSDATE", "SSTAGE_ORDER", "SSTAGE_NAME", "F_OPPDESCRIPT"};
    // The stage is order, hyphen and name, and it needs the order: order 3 with a Null name gives
    // "3-", while the name "Won" without an order gives nothing. The revenue gets two decimals and
    // the sign in front; a Null revenue drops the sign too, and a Null sign leaves the bare
    // "7.00".
    Recordset rs = table(columns, {{S("Deal"), S("Acme"), D(12345.6), S("$"), L(50), Day(2024, 5, 1), L(3), N(), S("x")},
                                   {S("Lost"), N(), N(), S("$"), D(0.5), N(), N(), S("Won"), N()},
                                   {S("Bare"), N(), L(7), N(), N(), N(), L(2), S("Proposal"), N()}});
    LoadOpportunityListRecords(rs, 3, 0);
    EXPECT_EQ(reportItems(7), (QList<QStringList>{{"Deal", "Acme", "$12,345.60", "50", "2024-05-01", "3-", "x"},
                                                  {"Lost", "", "", "0.5", "", "", ""},
                                                  {"Bare", "", "7.00", "", "", "2-Proposal", ""}}));

    // Number texts follow the default locale at the time of loading. TearDown puts the earlier one
    // back, so this change ends with the test.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Recordset again = table(columns, {{S("Deal"), S("Acme"), D(12345.6), S("$"), D(0.5), N(), N(), N(), N()}});
    LoadOpportunityListRecords(again, 1, 0);
    EXPECT_EQ(reportState().ReportRecords.at(0)->item3, QStringLiteral("$12.345,60")) << "the locale's separators";
    EXPECT_EQ(reportState().ReportRecords.at(0)->item4, QStringLiteral("0,5")) << "the locale's decimal mark";
}

TEST_F(ListLoaders, PriceItemShowsTheSignOnlyBesideAPrice)
{
    // A price of 0 is still a price and shows as "0", unlike the zero amounts of the expense
    // summary. A Null price drops the sign, as for P2.
    Recordset rs = table({"PRD_NO", "PRD_NAME", "PRD_SPEC", "PRDLINE_DESCRIPT", "PRDTMPLT_UNIT", "F_CATPRICE", "CURR_SIGN"},
                         {{S("P1"), S("Pump"), S("M2"), S("Line"), S("pc"), D(99.5), S("$")},
                          {S("P2"), S("Valve"), N(), N(), N(), N(), S("$")},
                          {S("P3"), S("Hose"), N(), N(), N(), L(0), N()}});
    LoadPriceItemRecords(rs, 3, 0);
    EXPECT_EQ(reportItems(7), (QList<QStringList>{{"P1", "Pump", "M2", "Line", "pc", "99.5", "$"},
                                                  {"P2", "Valve", "", "", "", "", ""},
                                                  {"P3", "Hose", "", "", "", "0", ""}}));
}

TEST_F(ListLoaders, AccountListAddressPartsCarryTheirSeparators)
{
    const QStringList columns{"F_ACCSNAME", "M_ADDR_DETAIL", "M_ADDR_CITY", "M_ADDR_PROVINCE", "M_ADDR_POSTALCODE",
                              "M_ADDR_COUNTRY", "SENIOR_SNAME"};
    Recordset rs = table(columns, {{S("Acme"), S("1 Main St"), S("Springfield"), S("IL"), S("62701"), S("USA"), S("Boss")},
                                   {S("Beta"), S("2 High St"), N(), S("ON"), S("K1A"), S("Canada"), N()}});
    LoadAccountListRecords(rs);
    const auto& list = reportState().ReportRecords;
    ASSERT_EQ(list.size(), 2);
    // The five parts are joined with nothing between them, so the blanks and the comma in the
    // expected texts must come from the items themselves. A Null city leaves no doubled blank,
    // because its separator goes with it.
    auto address = [](const clsGetRecord& r) { return r.item4 + r.item5 + r.item6 + r.item7 + r.item8; };
    EXPECT_EQ(address(*list.at(0)), QStringLiteral("1 Main St Springfield IL, 62701 USA"));
    EXPECT_EQ(list.at(0)->item13, QStringLiteral("Boss"));
    EXPECT_EQ(list.at(1)->item5, QString()) << "a Null city leaves its part empty";
    EXPECT_EQ(address(*list.at(1)), QStringLiteral("2 High St ON, K1A Canada"));
    // Columns the recordset lacks leave their items empty; the others are still filled.
    EXPECT_EQ(list.at(0)->item2, QString());
    EXPECT_EQ(list.at(0)->item1, QStringLiteral("Acme"));
    expectEmptyBeyond(list, 13);
}

} // namespace
} // namespace qv::reports::test
