// The report entry: which window each report name shows (recording windows stand in for the real
// ones), what the request leaves in the report state, the template choice and the shared colours.
#include "clsgetrecord.h"
#include "reportfiledialog.h"
#include "reportstate.h"
#include "reportwindowtable.h"

#include "language.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace qv::reports {
namespace {

// Drives the report entry with the windows listed here replaced by recording ones, so a test sees
// which window a request opens, with which options, and what the report state held at that moment.
// The fixture puts the fake factories into the process-wide table, points the data folder at a
// temporary directory and fixes the language. view() then makes one request and returns the
// windows it showed, while the fake dialog supplies the template path. The report state is shared
// and outlives a request, which several tests rely on.
const QStringList kWindows = {
    "FrmCategory", "FrmInventoryStat", "FrmSalesProfit", "FrmQuoteList2", "FrmAgreementList", "FrmQuoteList",
    "FrmServiceSurvey", "FrmProductInventory", "FrmAccountAsset", "FrmContractPay", "frmOpportunityDetail",
    "frmOpp_byCity", "FrmRevenueAnalize", "frmAccountList", "FrmAccountProfit", "frmContactBy", "frmTaskList",
    "frmTaskDetail", "frmCalendar", "frmDailyCalendar", "frmExpenseBy", "frmExpenseDetail", "frmPrice", "frmProductBy"};

// One showModal() call. Name and type are copied out of the report state, since a later request
// overwrites them.
struct Shown {
    QString window;
    ReportWindowOptions options;
    QString reportName;
    qint32 reportType = 0;
};

class FakeWindow : public ReportWindow {
public:
    // The log is held by reference and belongs to the fixture, so a window must not outlive its
    // test.
    FakeWindow(QString name, ReportWindowOptions options, std::vector<Shown>& log)
        : m_name(std::move(name)), m_options(std::move(options)), m_log(log) {}
    void showModal() override
    {
        // Reads the state while the window is being shown, which proves that the entry filled it
        // before the call and not after.
        m_log.push_back({m_name, m_options, reportState().ReportName, reportState().ReportType});
    }

private:
    QString m_name;
    ReportWindowOptions m_options;
    std::vector<Shown>& m_log;
};

// Answers the open dialog with a set path, or cancels; records what it was set to.
class FakeDialog : public ReportFileDialog {
public:
    // Empty stands for a cancelled dialog, and that is also the starting value.
    std::optional<QString> answer;
    int shown = 0;
    QString titleSeen, filterSeen, initDirSeen, fileNameSeen;

protected:
    std::optional<QString> present(Mode) override
    {
        // Counted so that a test can also prove that no dialog came up.
        ++shown;
        titleSeen = DialogTitle;
        filterSeen = Filter;
        initDirSeen = InitDir;
        // Copied before answering, because FileName is overwritten once the answer is known.
        fileNameSeen = FileName;
        return answer;
    }
};

class ReportEntry : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const QString& w : kWindows) {
            // The name is captured by value: the loop variable ends with its pass, while the
            // factory stays in the table until the fixture goes.
            m_scopes.push_back(std::make_unique<ScopedReportWindow>(w, [this, w](const ReportWindowOptions& o) {
                return std::make_unique<FakeWindow>(w, o, m_log);
            }));
        }
        text::setLanguageOverride(text::Language::English);
        // The folder starts empty, so a test creates the templates it needs through makeFile().
        setReportDataFolder(m_data.path());
    }
    void TearDown() override
    {
        // Folder and language are process-wide and would reach the next test if they were left in
        // place.
        setReportDataFolder({});
        text::setLanguageOverride(std::nullopt);
    }

    // ViewReport for name; the windows shown.
    std::vector<Shown> view(const QString& name, qint32 type, const QString& condition = {}, Result<qint32>* result = nullptr)
    {
        // Starts from an empty log, so the returned list holds the windows of this request only.
        m_log.clear();
        // A fresh entry for each request; constructing one also resets the shared colours.
        clsGetRecord entry;
        entry.setReportName(name);
        QString title = QStringLiteral("Heading");
        // Heading, dates, sort order and user number 7 are the same for each request, and later
        // tests compare the report state with them.
        const Result<qint32> r = entry.ViewReport(title, type, nullptr, &m_dialog, QDate(2024, 1, 1), QDate(2024, 1, 31),
                                                  condition, QStringLiteral("F_NAME"), 7);
        // A caller that passes result judges the outcome itself. Otherwise the request must
        // succeed with the value 0, even when it shows no window.
        if (result)
            *result = r;
        else
            EXPECT_TRUE(r.ok() && r.value() == 0) << name.toStdString();
        // Returned as a copy, because the next view() clears the log.
        return m_log;
    }

    // Creates a file below the data folder, with the parent folders it lacks, and returns its full
    // path. The content is the same for every extension, so the template cases differ by name
    // alone.
    QString makeFile(const QString& relative)
    {
        const QString path = QDir(m_data.path()).filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("QVBOOK 1\n");
        return path;
    }

    QTemporaryDir m_data;
    FakeDialog m_dialog;
    std::vector<Shown> m_log;
    // Declared last and so destroyed first: the factories that capture the fixture leave the table
    // while the log still exists.
    std::vector<std::unique_ptr<ScopedReportWindow>> m_scopes;
};

TEST_F(ReportEntry, EveryReportNameShowsItsWindow)
{
    struct Case {
        const char* name;
        qint32 type;
        const char* condition;
        const char* window; // "" = nothing shown
        const char* groupBy;
    };
    // Some names choose their window by type: OpportunityByCity opens frmOpportunityDetail for 5
    // and frmOpp_byCity for 0, and CalendarList opens frmCalendar for 2 and 3 but frmDailyCalendar
    // for 1 and 4. ExpenseList and PriceItemByProductTemplate show nothing without a condition,
    // though a single blank is enough for the second. Names are matched with their case, so
    // accountlist shows nothing.
    const Case cases[] = {
        {"OpportunityCategory", 0, "", "FrmCategory", ""},      {"AccountCategory", 0, "", "FrmCategory", ""},
        {"ContactCategory", 0, "", "FrmCategory", ""},          {"ServiceCategory", 0, "", "FrmCategory", ""},
        {"InventoryAvailability", 0, "", "FrmInventoryStat", ""}, {"InventoryStatus", 0, "", "FrmInventoryStat", ""},
        {"MySalesProfit", 0, "", "FrmSalesProfit", ""},         {"MyTeamSalesProfit", 0, "", "FrmSalesProfit", ""},
        {"AllSalesProfit", 0, "", "FrmSalesProfit", ""},        {"ServiceExpense", 0, "", "FrmSalesProfit", ""},
        {"ServiceSurvey", 0, "", "FrmServiceSurvey", ""},       {"ProductInventory", 0, "", "FrmProductInventory", ""},
        {"AccountAsset", 0, "", "FrmAccountAsset", ""},         {"ContractPay", 0, "", "FrmContractPay", ""},
        {"OpportunityByCity", 5, "", "frmOpportunityDetail", ""}, {"OpportunityByCity", 0, "", "frmOpp_byCity", ""},
        {"OpportunityByCloseDate", 1, "", "frmOpp_byCity", ""}, {"OpportunityBySaleStage", 5, "", "frmOpportunityDetail", ""},
        {"OpportunityByProvince", 4, "", "frmOpp_byCity", ""},  {"OpportunityList", 5, "", "frmOpportunityDetail", ""},
        {"OpportunityList", 6, "", "frmOpp_byCity", ""},        {"OpportunityBySalesTeam", 0, "", "frmOpp_byCity", ""},
        {"RevenueAnalize", 0, "", "FrmRevenueAnalize", "Account"}, {"TeamRevenueAnalize", 0, "", "FrmRevenueAnalize", "Team"},
        {"AccountRevenue", 0, "", "FrmRevenueAnalize", "AccountRevenue"},
        {"ContactRevenue", 0, "", "FrmRevenueAnalize", "ContactRevenue"},
        {"AccountList", 0, "", "frmAccountList", ""},           {"AccountProfit", 0, "", "FrmAccountProfit", ""},
        {"ContactByAccount", 0, "", "frmContactBy", ""},        {"ContactByOpportunity", 0, "", "frmContactBy", ""},
        {"ContactByProvince", 0, "", "frmContactBy", ""},       {"ContactList", 0, "", "frmContactBy", ""},
        {"ContactByIntroducer", 0, "", "frmContactBy", ""},     {"ActivityList", 4, "", "frmTaskList", ""},
        {"ActivityList", 5, "", "frmTaskDetail", ""},           {"ActivityList", 0, "", "frmTaskDetail", ""},
        {"CalendarList", 2, "", "frmCalendar", ""},             {"CalendarList", 3, "", "frmCalendar", ""},
        {"CalendarList", 1, "", "frmDailyCalendar", ""},        {"CalendarList", 4, "", "frmDailyCalendar", ""},
        {"ExpenseSummaryByAccount", 0, "", "frmExpenseBy", ""}, {"ExpenseSummaryByOpportunity", 0, "", "frmExpenseBy", ""},
        {"ExpenseSummaryByChargeNo", 0, "", "frmExpenseBy", ""}, {"ExpenseSummaryByService", 0, "", "frmExpenseBy", ""},
        {"ExpenseList", 0, "", "", ""},                         {"ExpenseList", 0, "F_ID = 1", "frmExpenseDetail", ""},
        {"PriceItemByProductTemplate", 0, "", "", ""},          {"PriceItemByProductTemplate", 0, " ", "frmPrice", ""},
        {"accountlist", 0, "", "", ""},                         {"opportunitylist", 5, "", "", ""},
        {"NoSuchReport", 0, "", "", ""},                        {"", 0, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " type " + std::to_string(c.type));
        // No result is passed, so view() also checks that a name without a window still ends in
        // success.
        const auto shown = view(QString::fromLatin1(c.name), c.type, QString::fromLatin1(c.condition));
        if (*c.window == 0) {
            EXPECT_TRUE(shown.empty());
            continue;
        }
        // An assertion that stops the test, because the lines below index the first entry.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].window, QLatin1String(c.window));
        EXPECT_EQ(shown[0].options.mGroupBy, QLatin1String(c.groupBy));
        EXPECT_EQ(shown[0].reportName, QLatin1String(c.name));
        EXPECT_EQ(shown[0].reportType, c.type);
    }
    // None of these reports takes a template, so the whole table must pass without one dialog.
    EXPECT_EQ(m_dialog.shown, 0);
}

// The expected values are the fixed arguments of view() together with the type and condition given
// here.
TEST_F(ReportEntry, RequestIsKeptInTheReportState)
{
    (void)view(QStringLiteral("AccountList"), 3, QStringLiteral("F_X = 1"));
    const ReportState& s = reportState();
    EXPECT_EQ(s.ReportGroupTitle, QStringLiteral("Heading"));
    EXPECT_EQ(s.ReportType, 3);
    EXPECT_EQ(s.ReportCondition, QStringLiteral("F_X = 1"));
    EXPECT_EQ(s.ReportSortOrder, QStringLiteral("F_NAME"));
    EXPECT_EQ(s.ReportUserID, 7);
    EXPECT_EQ(s.ReportBeginDate, QDate(2024, 1, 1));
    EXPECT_EQ(s.ReportEndDate, QDate(2024, 1, 31));
    // The state keeps the caller's dialog by address, so the dialog has to outlive whatever uses
    // it through the state.
    EXPECT_EQ(s.ReportDialog, &m_dialog);
}

// Team and mode come with the product request only. The ContactList request that follows carries
// neither and must leave 12 and E_MyTeamPrdReport standing.
TEST_F(ReportEntry, ProductReportKeepsTeamAndModeForLaterReports)
{
    // Called directly, because view() covers ViewReport() only.
    clsGetRecord entry;
    QString column = QStringLiteral("PRD_CITY");
    qint32 type = 0;
    m_log.clear();
    EXPECT_EQ(entry.ViewPeportByProduct(column, type, nullptr, &m_dialog, {}, {}, 3, 12,
                                        Enum_PrdReportMode::E_MyTeamPrdReport),
              0);
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].window, QStringLiteral("frmProductBy"));
    // The column handed over as the first argument reaches the window as its grouping option.
    EXPECT_EQ(m_log[0].options.GroupStr, QStringLiteral("PRD_CITY"));
    (void)view(QStringLiteral("ContactList"), 0);
    EXPECT_EQ(reportState().ReportTeamID, 12);
    EXPECT_EQ(reportState().ReportOpenMode, Enum_PrdReportMode::E_MyTeamPrdReport);
}

// The colours sit in the shared report state: a value set through one instance is read through
// another, and constructing an instance brings the defaults back for all of them.
TEST_F(ReportEntry, ColoursAreSharedAndResetByEveryNewInstance)
{
    clsGetRecord first;
    first.setTitleBackColor(0x123456);
    first.setGridBackColor(0x00FF00);
    clsGetRecord* second = nullptr;
    {
        // Reading through another instance sees the value; creating that instance reset it, so read
        // through an instance made before the change.
        clsGetRecord other;
        // Set after the construction of this instance, which has already discarded the 0x123456
        // set through first.
        other.setTitleBackColor(0x654321);
        EXPECT_EQ(first.TitleBackColor(), 0x654321);
        second = &other;
        EXPECT_EQ(second->TitleBackColor(), 0x654321);
    }
    clsGetRecord fresh;
    // Nothing was set on first here; the construction of fresh alone brought the defaults back.
    EXPECT_EQ(first.TitleBackColor(), 0xFFC0C0);
    EXPECT_EQ(first.GridBackColor(), 0xE0E0E0);
    EXPECT_EQ(reportState().colours, ReportColours{});
    for (int n = 1; n <= 25; ++n)
        EXPECT_TRUE(fresh.itemText(n).isEmpty());
    *fresh.item(QStringLiteral("item25")) = QStringLiteral("last");
    // item() hands out a pointer to the member itself, so the write through it shows in item25.
    EXPECT_EQ(fresh.item25, QStringLiteral("last"));
    // Item names are matched exactly: item26 lies past the last one, and item01 is not taken for
    // item1.
    EXPECT_EQ(fresh.item(QStringLiteral("item26")), nullptr);
    EXPECT_EQ(fresh.item(QStringLiteral("item01")), nullptr);
}

// Each report sends the chosen template to its own window. The extension counts without regard to
// case, and a file outside the template folder is accepted as well.
TEST_F(ReportEntry, TemplateChoiceAcceptsStyleFilesInAnyCase)
{
    struct Case {
        const char* report;
        const char* file;
        const char* window;
    };
    const Case cases[] = {
        {"QuoteList", "RptTemplate/Quote/Quote.vts", "FrmQuoteList"},
        {"ContractList", "RptTemplate/Contract/A.VTS", "FrmQuoteList2"},
        {"AgreementList", "RptTemplate/b.vts", "FrmAgreementList"},
        {"QuoteList", "elsewhere/c.Vts", "FrmQuoteList"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        m_dialog.answer = makeFile(QString::fromLatin1(c.file));
        const auto shown = view(QString::fromLatin1(c.report), 0);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].window, QLatin1String(c.window));
        EXPECT_EQ(reportState().TemplateFileName, *m_dialog.answer);
        // The entry clears the dialog's file name once it has the path, so the choice does not
        // linger in the caller's dialog.
        EXPECT_TRUE(m_dialog.FileName.isEmpty());
    }
    // The dialog values seen here are those of the last case, QuoteList. It is offered
    // RptTemplate/Quote and Quote.vts, which the first case created, although the answer then lies
    // elsewhere.
    EXPECT_EQ(m_dialog.titleSeen, QStringLiteral("Select Report Style File"));
    EXPECT_EQ(m_dialog.filterSeen, QStringLiteral("Style File(*.vts)|*.vts||"));
    EXPECT_EQ(m_dialog.initDirSeen, QDir(m_data.path()).filePath(QStringLiteral("RptTemplate/Quote")));
    EXPECT_EQ(m_dialog.fileNameSeen, QStringLiteral("Quote.vts"));
    // The entry itself asks for the cancel error; that is how a cancelled choice can be told from
    // a made one.
    EXPECT_TRUE(m_dialog.CancelError);
    EXPECT_EQ(m_dialog.Flags, 0x288806);
}

TEST_F(ReportEntry, TemplateChoiceFailuresShowNoWindowAndKeepTheOldTemplate)
{
    // A successful choice comes first, so that there is a template for the failures to leave
    // alone.
    m_dialog.answer = makeFile(QStringLiteral("RptTemplate/Quote/Quote.vts"));
    (void)view(QStringLiteral("QuoteList"), 0);
    const QString kept = reportState().TemplateFileName;

    struct Case {
        const char* name;
        std::optional<QString> answer;
        quint32 number;
        const char* text;
    };
    // The files with a wrong type do exist and are refused by their extension alone, while
    // gone.vts has the right extension and fails because it was never created. Error numbers are
    // unsigned, so -1 is compared as 4294967295.
    const Case cases[] = {
        {"cancel", std::nullopt, kDialogCancelError, "Cancel was selected."},
        {"other extension", makeFile(QStringLiteral("RptTemplate/x.txt")), quint32(-1), "Wrong template file type."},
        {"no extension", makeFile(QStringLiteral("RptTemplate/plain")), quint32(-1), "Wrong template file type."},
        // The book reader reads book files only: a workbook is refused before a window opens.
        {"workbook", makeFile(QStringLiteral("RptTemplate/x.xls")), quint32(-1), "Wrong template file type."},
        {"workbook upper case", makeFile(QStringLiteral("RptTemplate/x.XLS")), quint32(-1), "Wrong template file type."},
        {"missing", QDir(m_data.path()).filePath(QStringLiteral("gone.vts")), quint32(-1), "Specified file does not exist."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_dialog.answer = c.answer;
        // Handing in a result keeps view() from demanding success.
        Result<qint32> result = 0;
        const auto shown = view(QStringLiteral("ContractList"), 0, {}, &result);
        EXPECT_TRUE(shown.empty());
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().number, c.number);
        EXPECT_EQ(result.error().description, QString::fromUtf8(c.text));
        // The source is checked only for the errors of the template check, not for the cancel
        // error.
        if (c.number != kDialogCancelError) {
            EXPECT_EQ(result.error().source, QStringLiteral("View Report"));
        }
        EXPECT_EQ(reportState().TemplateFileName, kept);
        // The request was stored before the choice failed.
        EXPECT_EQ(reportState().ReportUserID, 7);
    }
}

TEST_F(ReportEntry, TemplateTextsInChinese)
{
    text::setLanguageOverride(text::Language::Chinese);
    // The file exists but its type is refused, so one request yields both the dialog texts and the
    // error text.
    m_dialog.answer = makeFile(QStringLiteral("RptTemplate/y.doc"));
    Result<qint32> result = 0;
    (void)view(QStringLiteral("AgreementList"), 0, {}, &result);
    EXPECT_EQ(m_dialog.titleSeen, QStringLiteral("选择报表样式文件"));
    EXPECT_EQ(m_dialog.filterSeen, QStringLiteral("样式文件(*.vts)|*.vts||"));
    EXPECT_EQ(result.error().description, QStringLiteral("错误的模板文件类型。"));
    // Without Chinese templates the choice starts in the shipped folder; with them, in their folder.
    EXPECT_EQ(m_dialog.initDirSeen, QDir(m_data.path()).filePath(QStringLiteral("RptTemplate")));
    (void)makeFile(QStringLiteral("RptTemplate/zh/Quote/Quote.vts"));
    (void)makeFile(QStringLiteral("RptTemplate/zh/Agreement.vts"));
    (void)view(QStringLiteral("AgreementList"), 0, {}, &result);
    // The answer is still y.doc, so these requests fail after the dialog; only the folder it
    // started in matters.
    EXPECT_EQ(m_dialog.initDirSeen, QDir(m_data.path()).filePath(QStringLiteral("RptTemplate/zh")));
    (void)view(QStringLiteral("QuoteList"), 0, {}, &result);
    EXPECT_EQ(m_dialog.initDirSeen, QDir(m_data.path()).filePath(QStringLiteral("RptTemplate/zh/Quote")));
    (void)view(QStringLiteral("ContractList"), 0, {}, &result);
    // The fallback is decided for each report: zh has no Contract folder, so ContractList stays
    // with the shipped one although the other two reports have moved.
    EXPECT_EQ(m_dialog.initDirSeen, QDir(m_data.path()).filePath(QStringLiteral("RptTemplate/Contract")));
}

// Parts alternate between text and pattern. A text that already names its pattern is kept as it
// is, while Books with *.vts;*.xlsx gets the patterns added in parentheses, with a blank for the
// semicolon. The empty parts left by the closing bars add no filter.
TEST(ReportFileDialogFilter, PairsBecomeQtFilters)
{
    EXPECT_EQ(ReportFileDialog::qtFilters(QStringLiteral("Style File(*.vts)|*.vts|Excel File(*.xls)|*.xls||")),
              (QStringList{QStringLiteral("Style File(*.vts)"), QStringLiteral("Excel File(*.xls)")}));
    EXPECT_EQ(ReportFileDialog::qtFilters(QStringLiteral("Books|*.vts;*.xlsx")), QStringList{QStringLiteral("Books (*.vts *.xlsx)")});
}

} // namespace
} // namespace qv::reports
