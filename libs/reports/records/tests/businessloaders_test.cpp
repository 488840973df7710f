// The business reports' loaders: their item rules, the totals they write into the window's totals, the
// ranking cuts, the blanked repeats, and which loaders stop at their first error.
#include "mdlrecordset.h"
#include "recordfixture.h"

#include "language.h"

namespace qv::reports::test {
namespace {

using namespace mdlRecordSet;

// The tests share one pattern: build a recordset, set the inputs a loader takes from
// reportState(), call it, then compare ReportRecords and the totals. In the lists from
// reportItems, item 1 stands at index 0, so an empty text marks an item that the loader left unset
// or found Null.
class BusinessLoaders : public LoaderTest {};

// The total is a whole number, so each score is rounded before it is added and the halves go to
// the even neighbour: 2.5 gives 2 and 3.5 gives 4, 6 in all. Rounding the sum 6.0 would hide the
// rule, and rounding halves up would give 7.
TEST_F(BusinessLoaders, CategoryScoresRoundHalvesToEven)
{
    Recordset rs = table({"CAT_NAME", "CAT_COEFFICIENT", "F_CATVALUE", "F_CATVSCORE", "REC_SCORE", "F_COMMENTS"},
                         {{S("A"), D(0.5), L(4), L(2), D(2.5), N()},
                          {S("B"), N(), N(), N(), D(3.5), S("ok")},
                          {S("C"), N(), N(), N(), N(), N()},
                          {S("D"), N(), N(), N(), S("n/a"), N()}});
    ReportTotals totals;
    // A leftover from an earlier group, which the loader must overwrite and not add to.
    totals.m_TotalValue = 99;
    LoadCategoryScoreRecords(rs, 4, 0, totals);
    EXPECT_EQ(totals.m_TotalValue, 6) << "2.5 adds 2, 3.5 adds 4, Null and text add nothing";
    EXPECT_EQ(reportItems(6).at(0), (QStringList{"A", "0.5", "4", "2", "2.5", ""}));
    // A group of 0 rows still resets the total and empties the list, so nothing of the previous
    // group stays in the window.
    LoadCategoryScoreRecords(rs, 0, 0, totals);
    EXPECT_EQ(totals.m_TotalValue, 0) << "reset at every call";
    EXPECT_TRUE(reportState().ReportRecords.isEmpty());
    // Two rows from offset 1 are B and C: 3.5 rounds to 4 and the Null adds nothing. A's score,
    // before the offset, must not count.
    LoadCategoryScoreRecords(rs, 2, 1, totals);
    EXPECT_EQ(totals.m_TotalValue, 4) << "the group's own rows";
}

// Rows are taken in order until their running profit reaches the percentage of the total profit.
// The row that reaches it is still listed, and the four sums cover the listed rows only.
TEST_F(BusinessLoaders, AccountProfitCutsAtThePercentage)
{
    // Profits 60, 30, 10 (total 100).
    const QStringList columns{"F_ACCSNAME", "F_ACCTYPE", "REVENUE", "EXPENSE", "PRDCOST"};
    const auto rows = [&] {
        return table(columns, {{S("A"), S("Key"), L(100), L(30), L(10)},
                               {S("B"), N(), L(50), N(), L(20)},
                               {S("C"), N(), L(10), N(), N()}});
    };
    struct Case {
        qint32 percent;
        QStringList accounts;
        double sums[4];
    };
    // With a total of 100 the percentage is also the profit to reach. 50 is passed by A's 60, so B
    // is cut; 90 is met exactly by 60 + 30, so C is cut; 0 still lists the first account.
    const Case cases[] = {
        {100, {"A", "B", "C"}, {160, 30, 30, 100}},
        {50, {"A"}, {100, 30, 10, 60}},
        {90, {"A", "B"}, {150, 30, 30, 90}},
        {0, {"A"}, {100, 30, 10, 60}},
    };
    for (const Case& c : cases) {
        // This loader takes its percentage from ReportUserID, so the field must be set before each
        // call.
        reportState().ReportUserID = c.percent;
        // The loader releases the recordset it is given, so each case needs a fresh one.
        Recordset rs = rows();
        ReportTotals totals;
        LoadAccountProfitRecords(rs, totals);
        QStringList accounts;
        for (const auto& r : reportState().ReportRecords)
            accounts.append(r->item2);
        EXPECT_EQ(accounts, c.accounts) << "P " << c.percent;
        EXPECT_EQ((QList<double>{totals.Sum1, totals.Sum2, totals.Sum3, totals.Sum4}),
                  (QList<double>{c.sums[0], c.sums[1], c.sums[2], c.sums[3]}))
            << "P " << c.percent;
        EXPECT_FALSE(rs.isOpen()) << "released";
    }
    reportState().ReportUserID = 100;
    Recordset rs = rows();
    ReportTotals totals;
    LoadAccountProfitRecords(rs, totals);
    // B has no expense, so its item 5 stays empty while the profit is worked out as 50 - 0 - 20 =
    // 30.
    EXPECT_EQ(reportItems(7).at(1), (QStringList{"", "B", "", "50", "", "20", "30"})) << "an empty item counts as 0";

    // With no rows the loader returns before it writes or releases anything, so the 7 stays in
    // Sum1 and the recordset stays open.
    Recordset empty = table(columns, {});
    totals.Sum1 = 7;
    LoadAccountProfitRecords(empty, totals);
    EXPECT_EQ(totals.Sum1, 7) << "an empty recordset leaves the totals";
    EXPECT_TRUE(empty.isOpen()) << "and the caller's recordset";
}

TEST_F(BusinessLoaders, SalesProfitAndServiceExpenseTotals)
{
    Recordset sales = table({"F_OPPCLSDATE", "F_OPPNAME", "ACC_SNAME", "REVENUE", "EXP_COST", "P_COST", "PROBABILITY"},
                            {{Day(2024, 1, 2), S("Deal"), S("Acme"), L(1000), D(100.5), L(200), L(80)},
                             {N(), S("Small"), N(), N(), L(10), N(), N()}});
    ReportTotals totals;
    LoadSalesProfitRecords(sales, totals);
    // Profit is revenue less both costs: 1000 - 100.5 - 200 = 699.5. The second deal has only an
    // expense of 10, so its profit is -10 while its Null revenue and product cost stay empty.
    EXPECT_EQ(reportItems(8), (QList<QStringList>{{"2024-01-02", "Deal", "Acme", "1000", "100.5", "200", "699.5", "80"},
                                                  {"", "Small", "", "", "10", "", "-10", ""}}));
    // Each sum adds its own column over both rows, and the profit sum agrees with the others: 1000
    // - 110.5 - 200 = 689.5.
    EXPECT_EQ((QList<double>{totals.Sum1, totals.Sum2, totals.Sum3, totals.Sum4}), (QList<double>{1000, 110.5, 200, 689.5}));

    Recordset service = table({"F_SRCLSDATE", "F_SRNO", "ACC_SNAME", "CONTACT_SURNAME", "CONTACT_GIVENNAME", "EXPENSE"},
                              {{N(), S("S1"), S("Acme"), S("Ng"), S("Al"), L(40)},
                               {N(), S("S2"), N(), S("Ho"), N(), N()},
                               {N(), S("S3"), N(), N(), S("Orphan"), D(2.5)}});
    ReportTotals serviceTotals;
    serviceTotals.Sum1 = 5;
    LoadServiceExpenseRecords(service, serviceTotals);
    // The contact is surname, space, given name, and it hangs on the surname. "Ho" without a given
    // name keeps the trailing space, while a given name without a surname gives an empty item.
    EXPECT_EQ(reportItems(5), (QList<QStringList>{{"", "S1", "Acme", "Ng Al", "40"}, {"", "S2", "", "Ho ", ""},
                                                  {"", "S3", "", "", "2.5"}}));
    EXPECT_EQ(serviceTotals.Sum2, 42.5);
    EXPECT_EQ(serviceTotals.Sum1, 5) << "only the expense total is written";
}

// The average is taken over the rows that count, not over all rows: (0.75 + 0.5) / 2 = 0.625.
// Dividing by all four rows would give 0.3125.
TEST_F(BusinessLoaders, ServiceSurveyAveragesTheCountedRatios)
{
    Recordset rs = table({"F_SRNO", "ACC_SNAME", "CONTACT_SURNAME", "CONTACT_GIVENNAME", "SCORE_VALUE", "SCORE_TOTAL"},
                         {{S("S1"), N(), N(), N(), L(3), L(4)},
                          {S("S2"), N(), N(), N(), L(1), L(2)},
                          {S("S3"), N(), N(), N(), L(5), L(0)},
                          {S("S4"), N(), N(), N(), N(), N()}});
    ReportTotals totals;
    LoadServiceSurveyRecords(rs, totals);
    EXPECT_EQ(totals.mTotalPercent, 0.625);
    QStringList ratios;
    for (const auto& r : reportState().ReportRecords)
        ratios.append(r->item4 + u'/' + r->item5 + u'=' + r->item6);
    // A total of 0 must not be divided by, so its ratio is shown as 0. Null scores are shown as 0
    // too, and neither row enters the average.
    EXPECT_EQ(ratios, (QStringList{"3/4=0.75", "1/2=0.5", "5/0=0", "0/0=0"}));

    // A score of 0 out of 5 does not count either, though its total is not 0. No row is left to
    // average, so the earlier 3 must survive.
    Recordset none = table({"SCORE_VALUE", "SCORE_TOTAL"}, {{L(0), L(5)}});
    totals.mTotalPercent = 3;
    LoadServiceSurveyRecords(none, totals);
    EXPECT_EQ(totals.mTotalPercent, 3) << "not written when no row counts";
}

// The account is blanked when it repeats the row above, and the product texts when the product
// repeats within the same account. Status and quantity are shown on every row.
TEST_F(BusinessLoaders, InventoryStatisticsBlankRepeats)
{
    Recordset rs = table({"F_ACCID", "ACC_SNAME", "F_PRDID", "F_PRDNAME", "F_PRDNO", "F_PRDSPEC", "INVSTATUS", "QTY"},
                         {{L(1), S("A"), L(10), S("X"), S("x1"), S("s"), S("good"), L(5)},
                          {L(1), S("A"), L(10), S("X"), S("x1"), S("s"), S("bad"), L(1)},
                          {L(1), S("A"), L(11), S("Y"), S("y1"), N(), S("good"), L(2)},
                          {L(2), S("B"), L(10), S("X"), S("x1"), S("s"), S("good"), L(3)},
                          {N(), N(), L(10), S("X"), S("x1"), S("s"), S("good"), L(4)},
                          {N(), N(), L(10), S("X"), S("x1"), S("s"), S("bad"), L(6)}});
    LoadInventoryStatRecords(rs);
    // Row three changes the product, so only the account is blank. Row four has a new account, so
    // its product is written out again. Rows without an account id show "NULL" and are never
    // blanked, even where account and product repeat.
    EXPECT_EQ(reportItems(6), (QList<QStringList>{{"A", "X", "x1", "s", "good", "5"},
                                                  {"", "", "", "", "bad", "1"},
                                                  {"", "Y", "y1", "", "good", "2"},
                                                  {"B", "X", "x1", "s", "good", "3"},
                                                  {"NULL", "X", "x1", "s", "good", "4"},
                                                  {"NULL", "X", "x1", "s", "bad", "6"}}));
    EXPECT_TRUE(rs.isOpen()) << "kept";
}

// The heading comes from the group's own rows, here the two Valve rows from offset 1, and not from
// the recordset's first row, Pump.
TEST_F(BusinessLoaders, ProductInventoryHeadsTheGroup)
{
    Recordset rs = table({"F_PRDNAME", "F_PRDNO", "F_PRDSPEC", "F_INVNAME", "GOOD_QTY", "TOTAL_QTY"},
                         {{S("Pump"), S("P1"), S("M2"), S("Main"), L(5), L(6)},
                          {S("Valve"), S("V1"), N(), S("Main"), L(1), L(1)},
                          {S("Valve"), S("V1"), N(), S("Side"), L(2), L(2)}});
    LoadProductInventoryRecords(rs, 2, 1);
    // Name, number and specification are joined by three spaces. The Null specification adds no
    // text, but the separator before it stays, hence the trailing spaces.
    EXPECT_EQ(reportState().GroupHeading, QStringLiteral("Valve   V1   "));
    EXPECT_EQ(reportItems(7), (QList<QStringList>{{"Main", "", "", "1", "", "", "1"}, {"Side", "", "", "2", "", "", "2"}}));
}

TEST_F(BusinessLoaders, ContractPaymentsListEveryContractWithItsFigures)
{
    const QStringList columns{"ACC_SNAME", "F_SCNO", "F_SCNAME", "TOTAL_VALUE", "TOTAL_PAYVALUE", "TOTAL_UNPAYVALUE"};
    Recordset rs = table(columns, {{S("A"), S("SC1-001"), S("Cranes"), L(300), L(200), L(100)},
                                   {S("B"), S("SC1-002"), N(), L(10), L(10), L(0)},
                                   {S("C"), N(), S("Hoists"), L(10), N(), N()},
                                   {S("D"), N(), N(), L(80), L(30), L(50)}});
    ReportTotals totals;
    EXPECT_TRUE(LoadContractPayRecords(rs, totals).ok());
    // 100 + 0 + 50. C has a Null unpaid amount, so it adds nothing and gets no record.
    EXPECT_EQ(totals.TotalShould, 150);
    // A settled contract is listed with its 0 owed; an unpaid amount that could not be worked out is not.
    EXPECT_EQ(reportItems(5), (QList<QStringList>{{"A", "300", "200", "100", "SC1-001  Cranes"},
                                                  {"B", "10", "10", "0", "SC1-002"},
                                                  {"D", "80", "30", "50", ""}}));
    EXPECT_FALSE(rs.isOpen());

    Recordset empty = table(columns, {});
    totals.TotalShould = 9;
    EXPECT_TRUE(LoadContractPayRecords(empty, totals).ok());
    EXPECT_EQ(totals.TotalShould, 0) << "reset also on an empty recordset";

    Recordset nullPaid = table({"ACC_SNAME", "TOTAL_VALUE", "TOTAL_PAYVALUE", "TOTAL_UNPAYVALUE"},
                               {{S("A"), L(300), L(200), L(100)}, {S("E"), L(5), N(), L(5)}, {S("F"), L(1), L(0), L(1)}});
    // E is appended before its Null paid value raises the error, hence two records. The total
    // stays at A's 100, since E's 5 had not been added, and F is not reached.
    const Status failed = LoadContractPayRecords(nullPaid, totals);
    EXPECT_EQ(failed.error().number, err::InvalidUse) << "a Null paid value in a listed row";
    EXPECT_EQ(reportState().ReportRecords.size(), 2) << "what was appended stays";
    EXPECT_EQ(totals.TotalShould, 100);
    EXPECT_TRUE(nullPaid.isOpen()) << "not released after an error";
}

// The ranking by account first sums the revenue, then lists rows until the percentage of that sum
// is reached. The cases pin where a Null ends the work and how much is already done when the
// percentage cannot be read.
TEST_F(BusinessLoaders, RevenueRankingsAndTheirErrors)
{
    const QStringList columns{"ACC_SNAME", "ADDR_DETAIL", "ADDR_CITY", "ADDR_PROVINCE", "ADDR_POSTALCODE", "ADDR_COUNTRY",
                              "REVENUE"};
    struct Case {
        const char* name;
        const char* percent;
        std::initializer_list<QList<Variant>> rows;
        int listed;
        double total;
        quint32 error;
    };
    // In "80 over 50, 30, 20" the list ends at 50 + 30 = 80, yet the total is 100, as it covers
    // the rows that were cut. A Null ends the sum too: 50, Null, 20 totals 50. In the two error
    // cases the total and the first record are already in place, because the percentage is
    // converted only after that.
    const Case cases[] = {
        {"Null first revenue", "100", {{S("A"), N(), N(), N(), N(), N(), N()}, {S("B"), N(), N(), N(), N(), N(), L(5)}}, 0, 0, 0},
        {"100 over 100, 0, 0", "100",
         {{S("A"), N(), N(), N(), N(), N(), L(100)}, {S("B"), N(), N(), N(), N(), N(), L(0)}, {S("C"), N(), N(), N(), N(), N(), L(0)}},
         1, 100, 0},
        {"80 over 50, 30, 20", "80",
         {{S("A"), N(), N(), N(), N(), N(), L(50)}, {S("B"), N(), N(), N(), N(), N(), L(30)}, {S("C"), N(), N(), N(), N(), N(), L(20)}},
         2, 100, 0},
        {"stops at a Null revenue", "100",
         {{S("A"), N(), N(), N(), N(), N(), L(50)}, {S("B"), N(), N(), N(), N(), N(), N()}, {S("C"), N(), N(), N(), N(), N(), L(20)}},
         1, 50, 0},
        {"a percentage that is no number", "most",
         {{S("A"), N(), N(), N(), N(), N(), L(50)}, {S("B"), N(), N(), N(), N(), N(), L(30)}}, 1, 80, err::TypeMismatch},
        {"a percentage past 16 bits", "40000", {{S("A"), N(), N(), N(), N(), N(), L(50)}}, 1, 50, err::Overflow},
    };
    for (const Case& c : cases) {
        // The percentage arrives as text in ReportGroupTitle, so it can fail to be a number or
        // exceed 32767, the largest signed 16-bit value.
        reportState().ReportGroupTitle = QString::fromUtf8(c.percent);
        Recordset rs = table(columns, c.rows);
        ReportTotals totals;
        const Status s = LoadRevenueByAccountRecords(rs, totals);
        EXPECT_EQ(s.error().number, c.error) << c.name;
        EXPECT_EQ(reportState().ReportRecords.size(), c.listed) << c.name;
        EXPECT_EQ(totals.TotalRev, c.total) << c.name;
        EXPECT_EQ(rs.isOpen(), c.error != 0) << c.name << ": released only at the normal end";
    }

    // Unlike the ranking by account, the total here passes over the Null and still adds the 30
    // behind it: 70 + 30 = 100. Only the list stops at the Null.
    Recordset team = table({"PRIM_LOGINNAME", "PRIM_SURNAME", "PRIM_GIVENNAME", "F_TEAMNAME", "REVENUE"},
                           {{S("al"), S("Ng"), S("Al"), S("East"), L(70)},
                            {S("bo"), N(), N(), N(), N()},
                            {S("cy"), N(), N(), N(), L(30)}});
    ReportTotals totals;
    EXPECT_TRUE(LoadRevenueByTeamRecords(team, totals).ok());
    EXPECT_EQ(totals.TotalRev, 100) << "every non-Null revenue";
    EXPECT_EQ(reportItems(7), (QList<QStringList>{{"al", "Ng", "Al", "East", "", "", "70"}})) << "up to the first Null";

    // This loader cuts nothing: B has a Null revenue and is still listed, and the total is A's
    // 10.5 alone.
    Recordset accounts = table({"F_ACCSNAME", "M_ADDR_DETAIL", "M_ADDR_CITY", "M_ADDR_PROVINCE", "M_ADDR_POSTALCODE",
                                "M_ADDR_COUNTRY", "REVENUE"},
                               {{S("A"), S("1 Main"), N(), N(), N(), N(), D(10.5)}, {S("B"), N(), N(), N(), N(), N(), N()}});
    EXPECT_TRUE(LoadAccountRevenueRecords(accounts, totals).ok());
    EXPECT_EQ(totals.TotalRev, 10.5);
    EXPECT_EQ(reportState().ReportRecords.size(), 2);

    // A missing column is the first error of these loaders, after what was appended.
    Recordset noGiven = table({"F_SURNAME", "ACC_SNAME", "REVENUE"}, {{S("Ng"), S("Acme"), L(1)}});
    const Status missing = LoadContactRevenueRecords(noGiven);
    EXPECT_EQ(missing.error().number, err::ItemNotFound);
    EXPECT_EQ(reportState().ReportRecords.size(), 1);
    // The surname was written before the missing given name column stopped the loader, so the
    // half-filled record stays in the list.
    EXPECT_EQ(reportState().ReportRecords.at(0)->item1, QStringLiteral("Ng"));
    EXPECT_TRUE(noGiven.isOpen());
}

TEST_F(BusinessLoaders, ProductCountsNameTheUnknownGroup)
{
    for (const auto& [language, unknown] :
         {std::pair{text::Language::English, QStringLiteral("Unknown")}, std::pair{text::Language::Chinese, QString::fromUtf8("未知")}}) {
        text::setLanguageOverride(language);
        Recordset rs = table({"ANY_NAME", "PRDCOUNT"}, {{S("Pumps"), L(12)}, {N(), L(3)}});
        LoadProductCountRecords(rs);
        EXPECT_EQ(reportItems(3), (QList<QStringList>{{"Pumps", "12", ""}, {unknown, "3", ""}}));
        EXPECT_FALSE(rs.isOpen());
    }
    // The loop ends with Chinese set, so the override is removed to keep it from reaching code
    // that runs later.
    text::setLanguageOverride(std::nullopt);
}

TEST_F(BusinessLoaders, NumberedListsCountFromTheCurrentRow)
{
    Recordset rs = table({"PRD_NO", "PRD_NAME", "F_PRDCOUNT", "F_NETPRICE", "SMALL_TOTAL"},
                         {{S("P1"), S("Pump"), L(2), D(9.5), L(19)}, {S("P2"), S("Hose"), L(1), L(4), L(4)},
                          {S("P3"), N(), N(), N(), N()}});
    // The cursor is put on P2 on purpose. The list must start there and still number from 1, so P2
    // is "1" and P1 is left out.
    ASSERT_TRUE(rs.setAbsolutePosition(2).ok());
    LoadQuoteProductRecords(rs);
    EXPECT_EQ(reportItems(6), (QList<QStringList>{{"1", "P2", "Hose", "1", "4", "4"}, {"2", "P3", "", "", "", ""}}));
    EXPECT_TRUE(rs.isOpen()) << "kept";
    // The first call left the cursor at the end and this loader does not rewind, so the second
    // call finds no row. The list must be emptied, not left with the earlier two records.
    LoadQuoteProductRecords(rs);
    EXPECT_TRUE(reportState().ReportRecords.isEmpty()) << "at its end";

    Recordset assets = table({"ASSET_NO", "ASSET_NAME", "F_ASSETCOUNT"}, {{S("A1"), S("Desk"), L(3)}});
    LoadAgreementAssetRecords(assets);
    EXPECT_EQ(reportItems(4), (QList<QStringList>{{"1", "A1", "Desk", "3"}}));

    Recordset grouped = table({"F_ASSETNO", "F_ASSETNAME", "F_ASSETUNIT"},
                              {{S("A1"), S("Desk"), S("pc")}, {S("A2"), S("Lamp"), N()}, {S("A3"), S("Chair"), S("pc")}});
    // Five rows are asked for from offset 2, but only A3 is left. The walk stops there and adds no
    // empty records to make up the count.
    LoadAccountAssetRecords(grouped, 5, 2);
    EXPECT_EQ(reportItems(7), (QList<QStringList>{{"A3", "Chair", "", "", "", "", "pc"}}));
}

} // namespace
} // namespace qv::reports::test
