// The contract payment, account asset, service survey and category scoring windows, offscreen, over a
// recording data port: what each prints from small answers (totals, formats, order, groups, blanks),
// what each sends the data server (the qualified names), and the category total over a page break.
#include "paymentsurveywindows.h"

#include "reportstate.h"
#include "reportwindowtable.h"

#include "language.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace qv::reports {
namespace {

Variant S(const char* s)
{
    return s ? Variant::fromString(QString::fromUtf8(s)) : Variant::null();
}
Variant D(double v)
{
    return Variant::fromDouble(v);
}
Variant L(qint32 v)
{
    return Variant::fromLong(v);
}
Variant N()
{
    return Variant::null();
}

Recordset table(const QStringList& columns, const QList<QList<Variant>>& rows, const QList<VarType>& types = {})
{
    QList<FieldInfo> fields;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        VarType type = c < types.size() ? types.at(c) : VarType::String;
        if (c >= types.size())
            for (const QList<Variant>& row : rows)
                if (!row.at(c).isNull()) {
                    type = row.at(c).type();
                    break;
                }
        fields.append(FieldInfo{columns.at(c), type, 8, true});
    }
    Recordset rs(fields);
    for (const QList<Variant>& row : rows)
        EXPECT_TRUE(rs.appendRow(row).ok());
    if (!rows.isEmpty())
        (void)rs.moveFirst();
    return rs;
}

// The data server's side of both ports: answers what it was given and records the requests.
class FakePort : public ReportDataPort, public PaymentSurveyDataPort {
public:
    Recordset groups;
    Recordset detail;
    Recordset statistic;
    Recordset company = table({"F_ACCSNAME", "CURR_SIGN"}, {{S("Own"), S("$")}});
    QStringList reportRequest;
    QStringList statisticRequest;

    qint32 GetReport(Recordset& g, Recordset& d, const QString& reportName, const QString& frameName,
                     const QString& condition, const QString& orderBy) override
    {
        reportRequest = {reportName, frameName, condition, orderBy};
        g = groups;
        d = detail;
        return 0;
    }
    qint32 GetStatistic(Recordset& rows, const QString& statisticName, const QString& frameName,
                        const QString& condition) override
    {
        statisticRequest = {statisticName, frameName, condition};
        rows = statistic;
        return 0;
    }
    qint32 OpenRecordsetByString(Recordset& rows, const QString& query) override
    {
        EXPECT_EQ(query, QStringLiteral("VW_ACCOUNT_SELF"));
        rows = company;
        return 0;
    }
    ErrorInfo lastError() override { return {}; }
};

class PaymentSurveyWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        text::setLanguageOverride(text::Language::English);
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        port = std::make_shared<FakePort>();
        setReportDataPort(port);
        setPaymentSurveyDataPort(port);
        ReportState& state = reportState();
        state.ReportGroupTitle = QStringLiteral("Title");
        state.ReportCondition.clear();
        state.ReportSortOrder.clear();
        state.FrameName = QStringLiteral("Frame");
        state.ReportType = 0;
    }
    void TearDown() override
    {
        setReportDataPort(nullptr);
        setPaymentSurveyDataPort(nullptr);
        text::setLanguageOverride(std::nullopt);
        QLocale::setDefault(m_locale);
    }

    std::unique_ptr<PaymentSurveyWindow> open(PaymentSurveyKind kind, const char* reportName)
    {
        reportState().ReportName = QString::fromLatin1(reportName);
        auto window = std::make_unique<PaymentSurveyWindow>(kind);
        window->load();
        EXPECT_TRUE(boxPort->records().isEmpty()) << "the build ended in a message box";
        return window;
    }

    // Column c of the work-book rows first .. CurrentRow - 1.
    static QStringList column(PaymentSurveyWindow& w, qint32 c, qint32 first)
    {
        QStringList out;
        for (qint32 row = first; row < reportState().CurrentRow; ++row)
            out << w.workBook().CellText(row, c);
        return out;
    }

    std::shared_ptr<FakePort> port;
    std::shared_ptr<ui::RecordingMessageBoxPort> boxPort = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort boxes{boxPort};
    QLocale m_locale;
};

const QStringList kPayColumns{"F_ACCID", "ACC_SNAME", "TOTAL_VALUE", "TOTAL_PAYVALUE", "TOTAL_UNPAYVALUE"};
const QList<VarType> kPayTypes{VarType::String, VarType::String, VarType::Double, VarType::Double, VarType::Double};

// Heading, the band with the total in its third row, the column headings and no line; the window
// has no maximise button.
TEST_F(PaymentSurveyWindowsTest, ContractPaymentsWithoutRowsShowTheZeroTotal)
{
    port->statistic = table(kPayColumns, {}, kPayTypes);
    auto w = open(PaymentSurveyKind::ContractPay, "ContractPay");
    EXPECT_EQ(port->statisticRequest, (QStringList{"ContractPay", "Frame", ""}));
    EXPECT_EQ(reportState().CurrentRow, 7);
    EXPECT_EQ(w->workBook().CellText(1, 1), QStringLiteral("Title"));
    EXPECT_EQ(w->workBook().CellText(4, 7), QStringLiteral("Un Pay $0.00"));
    EXPECT_EQ(w->workBook().CellText(6, 5), QStringLiteral("Should Pay"));
    EXPECT_EQ(w->workBook().CellText(6, 7), QStringLiteral("Un Pay"));
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(w->pageBox().count(), 1);
}

// Every contract is listed under its account's name, a settled one too; an unpaid amount the
// statistic could not work out (Null) is neither listed nor summed, a negative one is listed and
// lowers the total; the names come in order whatever the statistic's order, amounts have two
// decimals and no thousands separator after the sign; the contract's number and name stand in
// column 3.
TEST_F(PaymentSurveyWindowsTest, ContractPaymentsListEveryContractByAccountName)
{
    const QStringList columns{"F_ACCID", "ACC_SNAME", "F_SCNO", "F_SCNAME", "TOTAL_VALUE", "TOTAL_PAYVALUE",
                              "TOTAL_UNPAYVALUE"};
    const QList<VarType> types{VarType::String, VarType::String, VarType::String, VarType::String,
                               VarType::Double, VarType::Double, VarType::Double};
    port->statistic = table(columns,
                            {{S("1"), S("Zeta"), S("SC1-004"), S("Pumps"), D(100), D(50), D(50)},
                             {S("2"), S("alpha"), S("SC1-001"), N(), D(98765.432), D(0), D(98765.432)},
                             {S("3"), S("Settled"), S("SC1-002"), S("Cranes"), D(10), D(10), D(0)},
                             {S("4"), S("Unknown"), N(), N(), D(10), D(10), N()},
                             {S("5"), S("Neg"), N(), S("Valves"), D(10), D(20), D(-10)}},
                            types);
    auto w = open(PaymentSurveyKind::ContractPay, "ContractPay");
    EXPECT_EQ(w->totals().TotalShould, 98765.432 + 50 - 10);
    EXPECT_EQ(w->workBook().CellText(4, 7), QStringLiteral("Un Pay $98805.43"));
    EXPECT_EQ(w->workBook().CellText(6, 3), QStringLiteral("Contract"));
    EXPECT_EQ(column(*w, 1, 7), (QStringList{"alpha", "Neg", "Settled", "Zeta"}));
    EXPECT_EQ(column(*w, 3, 7), (QStringList{"SC1-001", "Valves", "SC1-002  Cranes", "SC1-004  Pumps"}));
    EXPECT_EQ(column(*w, 5, 7), (QStringList{"$98765.43", "$10.00", "$10.00", "$100.00"}));
    EXPECT_EQ(column(*w, 6, 7), (QStringList{"$0.00", "$20.00", "$10.00", "$50.00"}));
    EXPECT_EQ(column(*w, 7, 7), (QStringList{"$98765.43", "$-10.00", "$0.00", "$50.00"}));
}

const QStringList kAssetColumns{"F_ASSETNO", "F_ASSETNAME", "F_ASSETSN", "F_ASSETOWNERNO",
                                "F_ASSETMODEL", "F_ASSETQTY", "F_ASSETUNIT"};

// The caller's order and condition reach the server qualified on tokens; the groups lay band,
// headings and lines, a group of 0 rows its band and headings alone; quantities are grouped whole
// numbers followed by the unit.
TEST_F(PaymentSurveyWindowsTest, AccountAssetsQualifyTheRequestAndLayTheirGroups)
{
    reportState().ReportSortOrder = QStringLiteral("F_ASSETNO,F_ASSETNAME");
    reportState().ReportCondition = QStringLiteral("[F_ASSETMODEL] = 'a[b]' OR [F_ASSETNO] IS NULL");
    port->groups = table({"GROUP_VALUE", "GROUP_COUNT"}, {{S("Acme"), L(2)}, {S("Empty"), L(0)}, {N(), L(1)}});
    port->detail = table(kAssetColumns,
                         {{S("A1"), S("Press"), S("SN1"), S("R1"), S("M1"), D(1200), S("pcs")},
                          {S("A2"), S("Lathe"), N(), N(), N(), N(), S("set")},
                          {S("B1"), S("Drill"), S("SN3"), S("R3"), S("M3"), D(3), N()}});
    auto w = open(PaymentSurveyKind::AccountAsset, "AccountAsset");
    EXPECT_EQ(port->reportRequest,
              (QStringList{"AccountAsset", "Frame", "AC.F_ASSETMODEL = 'a[b]' OR AC.F_ASSETNO IS NULL",
                           "AC.F_ASSETNO,AC.F_ASSETNAME"}));
    EXPECT_EQ(reportState().ReportSortOrder, QStringLiteral("AC.F_ASSETNO,AC.F_ASSETNAME"));
    // 000; Acme: 100-103, 110, 2 lines; Empty: 100-103, 110; Null: 100-103, 110, 1 line.
    EXPECT_EQ(column(*w, 1, 1), (QStringList{"Title", "", "", "Acme", "", "Asset No.", "A1", "A2",
                                             "", "", "Empty", "", "Asset No.",
                                             "", "", "", "", "Asset No.", "B1"}));
    EXPECT_EQ(w->workBook().CellText(7, 11), QStringLiteral("1,200pcs"));
    EXPECT_EQ(w->workBook().CellText(8, 11), QStringLiteral("set"));
    EXPECT_EQ(w->workBook().CellText(19, 11), QStringLiteral("3"));
    EXPECT_EQ(w->workBook().CellText(7, 3), QStringLiteral("Press"));
    EXPECT_EQ(w->workBook().CellText(7, 9), QStringLiteral("M1"));
}

// Without groups the report is its heading; with an empty title each group opens with the
// separator row and the headings, no key anywhere.
TEST_F(PaymentSurveyWindowsTest, AccountAssetsWithoutGroupsOrTitle)
{
    port->groups = table({"GROUP_VALUE", "GROUP_COUNT"}, {});
    port->detail = table(kAssetColumns, {});
    {
        auto w = open(PaymentSurveyKind::AccountAsset, "AccountAsset");
        EXPECT_EQ(reportState().CurrentRow, 2);
        EXPECT_EQ(port->reportRequest.at(3), QString());
    }
    reportState().ReportGroupTitle.clear();
    port->groups = table({"GROUP_VALUE", "GROUP_COUNT"}, {{S("Acme"), L(1)}});
    port->detail = table(kAssetColumns, {{S("A1"), S("Press"), N(), N(), N(), N(), N()}});
    auto w = open(PaymentSurveyKind::AccountAsset, "AccountAsset");
    EXPECT_EQ(column(*w, 1, 1), (QStringList{"", "", "Asset No.", "A1"}));
    EXPECT_EQ(w->workBook().RowHeight(2), 345) << "the separator row";
    EXPECT_EQ(w->workBook().CellText(4, 11), QString()) << "no quantity, no unit";
}

const QStringList kSurveyColumns{"F_SRID", "F_SRNO", "ACC_SNAME", "CONTACT_SURNAME", "CONTACT_GIVENNAME",
                                 "SCORE_VALUE", "SCORE_TOTAL"};

// The condition's bracketed names take SR.; the lines come by request number, each level as a
// percentage; only requests with both scores count towards the mean; the next build of the same
// window without rows starts from 0.
TEST_F(PaymentSurveyWindowsTest, ServiceSurveysAverageTheCountedLevels)
{
    reportState().ReportCondition = QStringLiteral("[F_SRNO] > 'SR[0]'");
    port->statistic = table(kSurveyColumns,
                            {{S("5"), S("SR-5"), S("Acme"), S("Lee"), S("Ann"), D(10), D(10)},
                             {S("1"), S("SR-1"), S("Acme"), N(), S("Bo"), D(5), D(10)},
                             {S("3"), S("SR-3"), S("Bobco"), S("Kim"), N(), D(0), D(10)},
                             {S("2"), S("SR-2"), S("Bobco"), S("Wu"), S("Li"), D(4), D(0)},
                             {S("4"), S("SR-4"), N(), S("Ng"), S("Al"), N(), N()}});
    auto w = open(PaymentSurveyKind::ServiceSurvey, "ServiceSurvey");
    EXPECT_EQ(port->statisticRequest, (QStringList{"ServiceSurvey", "Frame", "SR.F_SRNO > 'SR[0]'"}));
    EXPECT_EQ(w->workBook().CellText(4, 1), QStringLiteral("Total Satisfaction Level"));
    EXPECT_EQ(w->workBook().CellText(4, 7), QStringLiteral("75.00%"));
    EXPECT_EQ(column(*w, 1, 7), (QStringList{"SR-1", "SR-2", "SR-3", "SR-4", "SR-5"}));
    EXPECT_EQ(column(*w, 5, 7), (QStringList{"", "Wu Li", "Kim ", "Ng Al", "Lee Ann"}));
    EXPECT_EQ(column(*w, 7, 7), (QStringList{"50.00%", "0.00%", "0.00%", "0.00%", "100.00%"}));
    EXPECT_EQ(column(*w, 3, 7), (QStringList{"Acme", "Bobco", "Bobco", "", "Acme"}));

    port->statistic = table(kSurveyColumns, {});
    w->load();
    EXPECT_EQ(w->totals().mTotalPercent, 0);
    EXPECT_EQ(w->workBook().CellText(4, 7), QStringLiteral("0.00%"));
    EXPECT_EQ(reportState().CurrentRow, 7);
}

const QStringList kCategoryColumns{"CAT_NAME", "CAT_COEFFICIENT", "F_CATVALUE", "F_CATVSCORE", "REC_SCORE",
                                   "F_COMMENTS"};

Recordset categoryRows(const QList<std::pair<const char*, Variant>>& rows)
{
    QList<QList<Variant>> out;
    for (const auto& [name, score] : rows)
        out.append({S(name), D(1.5), S("High"), D(2), score, S("note")});
    return table(kCategoryColumns, out,
                 {VarType::String, VarType::Double, VarType::String, VarType::Double, VarType::Double, VarType::String});
}

// Groups of 3, 2 and 0 rows take detail rows 1-3 and 4-5; the rounded scores sum into the heading
// row's column 9 (2.5 and 3.5 give 6, 2.4 adds 2, an empty score nothing); a contact without given
// name reads surname, five blanks, account.
TEST_F(PaymentSurveyWindowsTest, CategoryScoresTotalEachGroupInItsHeading)
{
    port->groups = table({"F_CNTCTID", "F_SURNAME", "F_GIVENNAME", "ACC_SNAME", "GROUP_COUNT"},
                         {{S("K1"), S("Smith"), N(), S("Acme"), L(3)},
                          {S("K2"), S("Wu"), S("Li"), N(), L(2)},
                          {S("K3"), S("Ng"), S("Al"), S("Bobco"), L(0)}});
    port->detail = categoryRows({{"c1", D(2.5)}, {"c2", D(3.5)}, {"c3", N()}, {"c4", D(2.4)}, {"c5", D(1)},
                                 {"never", D(100)}});
    auto w = open(PaymentSurveyKind::CategoryScore, "ContactCategory");
    EXPECT_EQ(port->reportRequest, (QStringList{"ContactCategory", "Frame", "", ""}));
    ASSERT_EQ(w->headingRows(), (QList<qint32>{4, 12, 19}));
    const QStringList headings{"Smith     Acme", "Wu Li    ", "Ng Al    Bobco"};
    const QStringList totals{"Total Score: 6.00", "Total Score: 3.00", "Total Score: 0.00"};
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(w->workBook().CellText(w->headingRows().at(g), 1), headings.at(g));
        EXPECT_EQ(w->workBook().CellText(w->headingRows().at(g), 9), totals.at(g));
    }
    EXPECT_EQ(column(*w, 1, 7), (QStringList{"c1", "c2", "c3", "", "", "Wu Li    ", "", "Category", "c4", "c5", "", "",
                                             "Ng Al    Bobco", "", "Category"}));
    EXPECT_EQ(w->workBook().CellText(7, 3), QStringLiteral("1.50"));
    EXPECT_EQ(w->workBook().CellText(7, 5), QStringLiteral("High"));
    EXPECT_EQ(w->workBook().CellText(7, 7), QStringLiteral("2.00"));
    EXPECT_EQ(w->workBook().CellText(7, 9), QStringLiteral("2.50"));
    EXPECT_EQ(w->workBook().CellText(9, 9), QString());
    EXPECT_EQ(w->workBook().CellText(7, 11), QStringLiteral("note"));
}

// The four headings by report name; with an empty title the separator row takes heading and total.
TEST_F(PaymentSurveyWindowsTest, CategoryHeadingsByReportNameAndWithoutTitle)
{
    const struct {
        const char* report;
        QStringList columns;
        QList<Variant> row;
        QString heading;
    } cases[] = {
        {"OpportunityCategory", {"F_OPPID", "F_OPPNAME", "ACC_SNAME", "N"}, {S("O"), S("Deal"), S("Acme"), L(0)},
         QStringLiteral("Deal    Acme")},
        {"AccountCategory", {"F_ACCID", "F_ACCSNAME", "N"}, {S("A"), S("Acme"), L(0)}, QStringLiteral("Acme")},
        {"ServiceCategory", {"F_SRID", "F_SRNO", "ACC_SNAME", "CONTACT_SURNAME", "CONTACT_GIVENNAME", "N"},
         {S("S"), S("SR-1"), S("Acme"), S("Lee"), S("Ann"), L(0)}, QStringLiteral("SR-1    Acme    Lee Ann")},
    };
    for (const auto& c : cases) {
        port->groups = table(c.columns, {c.row});
        EXPECT_EQ(categoryGroupHeading(QString::fromLatin1(c.report), port->groups), c.heading) << c.report;
    }
    reportState().ReportGroupTitle.clear();
    port->groups = table({"F_ACCID", "F_ACCSNAME", "N"}, {{S("A"), S("Acme"), L(1)}});
    port->detail = categoryRows({{"c1", D(2.5)}});
    auto w = open(PaymentSurveyKind::CategoryScore, "AccountCategory");
    ASSERT_EQ(w->headingRows(), (QList<qint32>{2}));
    EXPECT_EQ(w->workBook().CellText(2, 1), QStringLiteral("Acme"));
    EXPECT_EQ(w->workBook().CellText(2, 9), QStringLiteral("Total Score: 2.00"));
    EXPECT_EQ(w->workBook().RowHeight(2), 345);
}

// A group longer than a page continues under the repeated band (report type 1), which shows the
// same heading; the total stays in the row where the group began. Chinese labels.
TEST_F(PaymentSurveyWindowsTest, CategoryGroupOverAPageBreakKeepsItsTotalWhereItBegan)
{
    text::setLanguageOverride(text::Language::Chinese);
    reportState().ReportType = 1;
    QList<std::pair<const char*, Variant>> rows;
    for (int i = 0; i < 60; ++i)
        rows.append({"c", D(1)});
    port->groups = table({"F_ACCID", "F_ACCSNAME", "N"}, {{S("A"), S("Acme"), L(60)}});
    port->detail = categoryRows(rows);
    auto w = open(PaymentSurveyKind::CategoryScore, "AccountCategory");
    ASSERT_GT(w->pageBox().count(), 1);
    const QString total = QStringLiteral("类别评价总分： 60.00");
    EXPECT_EQ(w->workBook().CellText(4, 9), total);
    EXPECT_EQ(w->workBook().CellText(6, 1), QStringLiteral("类别"));
    int headings = 0;
    int totals = 0;
    for (qint32 row = 1; row < reportState().CurrentRow; ++row) {
        headings += w->workBook().CellText(row, 1) == QLatin1String("Acme");
        totals += w->workBook().CellText(row, 9) == total;
    }
    EXPECT_EQ(headings, w->pageBox().count()) << "the heading on every page";
    EXPECT_EQ(totals, 1);
}

// The window table opens the four windows by their names.
TEST_F(PaymentSurveyWindowsTest, TheWindowTableHasTheFour)
{
    registerPaymentSurveyWindows();
    for (const char* name : {"FrmContractPay", "FrmAccountAsset", "FrmServiceSurvey", "FrmCategory"})
        EXPECT_TRUE(ReportWindowTable::instance().contains(QString::fromLatin1(name))) << name;
}

} // namespace
} // namespace qv::reports
