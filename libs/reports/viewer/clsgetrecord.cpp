// The dispatch is a table read top to bottom, first match wins; names compare exactly (letter case
// included). A row either names its window or decides it from the request (report type, condition).
#include "clsgetrecord.h"

#include "mdldrawtable.h"
#include "reportfiledialog.h"
#include "reporttexts.h"
#include "reportwindowtable.h"

#include "language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <functional>
#include <vector>

namespace qv::reports {

namespace {

// Maps a report name to a viewer window and runs that window modally, with the one shared report
// state carrying the request. ViewReport fills the state first; dispatch() then searches the
// table, whose row functions read that state and answer a Dispatch. Where the Dispatch carries a
// template, the user picks the file before show() creates, prepares and runs the window.
// ViewPeportByProduct fills the state too but goes straight to show() with a fixed window name.
// The report name has to be in the state before ViewReport runs. Templates are looked for below
// the folder kept in this function's static, which is empty until it is set.
QString& dataFolderSetting()
{
    static QString s_folder;
    return s_folder;
}

struct TemplateChoice {
    const char* folder; // below the data folder
    const char* file;
};

// The answer of a table row: which window to create, with which options, and whether a template
// file must be chosen first. A default-built Dispatch has an empty window name, which ViewReport
// takes as "nothing to show" and answers with 0.
struct Dispatch {
    QString window;             // empty: nothing is shown
    ReportWindowOptions options;
    const TemplateChoice* templateChoice = nullptr;
};

// Several report names can share one row. The function runs at each dispatch, not when the table
// is built, so it sees the report type and condition of the current request.
struct Row {
    std::vector<const char*> names;
    std::function<Dispatch(const ReportState&)> decide;
};

constexpr TemplateChoice kContract{"RptTemplate/Contract", "Contract.vts"};
constexpr TemplateChoice kAgreement{"RptTemplate", "Agreement.vts"};
constexpr TemplateChoice kQuote{"RptTemplate/Quote", "Quote.vts"};

Dispatch window(const char* name)
{
    return Dispatch{QString::fromLatin1(name), {}, nullptr};
}

// Reports that share FrmRevenueAnalize differ only in mGroupBy: RevenueAnalize passes "Account",
// TeamRevenueAnalize passes "Team".
Dispatch grouped(const char* groupBy)
{
    Dispatch d = window("FrmRevenueAnalize");
    d.options.mGroupBy = QString::fromLatin1(groupBy);
    return d;
}

// Keeps the address of choice, not a copy, so the argument must outlive the Dispatch. The
// constants above do; a temporary would leave a dangling pointer.
Dispatch withTemplate(const char* name, const TemplateChoice& choice)
{
    Dispatch d = window(name);
    d.templateChoice = &choice;
    return d;
}

const std::vector<Row>& dispatchTable()
{
    // Built once, on the first call, and shared by reference afterwards. The row functions
    // therefore capture nothing and take what varies from their ReportState argument. ExpenseList
    // and PriceItemByProductTemplate answer an empty Dispatch when the condition is empty, which
    // ends like an unknown report name: no window and no error.
    static const std::vector<Row> s_rows = {
        {{"OpportunityCategory", "AccountCategory", "ContactCategory", "ServiceCategory"},
         [](const ReportState&) { return window("FrmCategory"); }},
        {{"InventoryAvailability", "InventoryStatus"}, [](const ReportState&) { return window("FrmInventoryStat"); }},
        {{"MySalesProfit", "MyTeamSalesProfit", "AllSalesProfit", "ServiceExpense"},
         [](const ReportState&) { return window("FrmSalesProfit"); }},
        {{"ContractList"}, [](const ReportState&) { return withTemplate("FrmQuoteList2", kContract); }},
        {{"AgreementList"}, [](const ReportState&) { return withTemplate("FrmAgreementList", kAgreement); }},
        {{"QuoteList"}, [](const ReportState&) { return withTemplate("FrmQuoteList", kQuote); }},
        {{"ServiceSurvey"}, [](const ReportState&) { return window("FrmServiceSurvey"); }},
        {{"ProductInventory"}, [](const ReportState&) { return window("FrmProductInventory"); }},
        {{"AccountAsset"}, [](const ReportState&) { return window("FrmAccountAsset"); }},
        {{"ContractPay"}, [](const ReportState&) { return window("FrmContractPay"); }},
        {{"OpportunityByCity", "OpportunityByCloseDate", "OpportunityBySaleStage", "OpportunityByProvince",
          "OpportunityList", "OpportunityBySalesTeam"},
         [](const ReportState& s) { return window(s.ReportType == 5 ? "frmOpportunityDetail" : "frmOpp_byCity"); }},
        {{"RevenueAnalize"}, [](const ReportState&) { return grouped("Account"); }},
        {{"TeamRevenueAnalize"}, [](const ReportState&) { return grouped("Team"); }},
        {{"AccountList"}, [](const ReportState&) { return window("frmAccountList"); }},
        {{"AccountRevenue"}, [](const ReportState&) { return grouped("AccountRevenue"); }},
        {{"AccountProfit"}, [](const ReportState&) { return window("FrmAccountProfit"); }},
        {{"ContactRevenue"}, [](const ReportState&) { return grouped("ContactRevenue"); }},
        {{"ContactByAccount", "ContactByOpportunity", "ContactByProvince", "ContactList", "ContactByIntroducer"},
         [](const ReportState&) { return window("frmContactBy"); }},
        {{"ActivityList"}, [](const ReportState& s) { return window(s.ReportType == 4 ? "frmTaskList" : "frmTaskDetail"); }},
        {{"CalendarList"},
         [](const ReportState& s) {
             // Types 2 and 3 share one window and every other value falls to the daily one: 3
             // gives frmCalendar, 1 gives frmDailyCalendar.
             return window(s.ReportType == 2 || s.ReportType == 3 ? "frmCalendar" : "frmDailyCalendar");
         }},
        {{"ExpenseSummaryByAccount", "ExpenseSummaryByOpportunity", "ExpenseSummaryByChargeNo", "ExpenseSummaryByService"},
         [](const ReportState&) { return window("frmExpenseBy"); }},
        {{"ExpenseList"},
         [](const ReportState& s) { return s.ReportCondition.isEmpty() ? Dispatch{} : window("frmExpenseDetail"); }},
        {{"PriceItemByProductTemplate"},
         [](const ReportState& s) { return s.ReportCondition.isEmpty() ? Dispatch{} : window("frmPrice"); }},
    };
    return s_rows;
}

Dispatch dispatch(const ReportState& state)
{
    for (const Row& row : dispatchTable()) {
        for (const char* name : row.names) {
            if (state.ReportName == QLatin1String(name))
                return row.decide(state);
        }
    }
    // No row has the name, so the window stays empty and ViewReport returns 0 without an error.
    return {};
}

ErrorInfo entryError(int text)
{
    // The error number is unsigned, so -1 is stored as 4294967295; code comparing it must convert
    // in the same way.
    return ErrorInfo{quint32(-1), QString::fromLatin1(kViewReportSource), viewText(text)};
}

// The folder of the shipped templates; a Chinese user starts in their Chinese forms ("RptTemplate/zh",
// the same names) where the installation has them.
QString templateFolder(const TemplateChoice& choice)
{
    const QDir data(reportDataFolder());
    const QString folder = QString::fromLatin1(choice.folder);
    if (text::currentLanguage() == text::Language::Chinese) {
        // Replaces the leading "RptTemplate" and keeps the rest: "RptTemplate/Quote" becomes
        // "RptTemplate/zh/Quote", and plain "RptTemplate" becomes "RptTemplate/zh". This relies on
        // every TemplateChoice folder starting with that prefix.
        const QString chinese = QStringLiteral("RptTemplate/zh") + folder.mid(qsizetype(qstrlen("RptTemplate")));
        if (QFileInfo(data.filePath(chinese)).isDir())
            return data.filePath(chinese);
    }
    return data.filePath(folder);
}

// The open dialog over the template folder; the chosen path goes to TemplateFileName.
Status chooseTemplate(const TemplateChoice& choice)
{
    ReportState& state = reportState();
    ReportFileDialog* dlg = state.ReportDialog;
    // Only reports with a template get here, so the other reports open their window even when the
    // caller passes no dialog.
    if (!dlg)
        return ErrorInfo{91, QString::fromLatin1(kViewReportSource), QStringLiteral("The report has no file dialog.")};
    dlg->DialogTitle = viewText(3007);
    dlg->Filter = viewText(3008);
    dlg->FilterIndex = 1;
    dlg->InitDir = templateFolder(choice);
    dlg->FileName = QString::fromLatin1(choice.file);
    dlg->DefaultExt = QStringLiteral("vts");
    dlg->Flags = 0x288806;
    // Makes a cancelled dialog come back as an error, which ends ViewReport before any window is
    // created. Without it a cancel would count as success with an empty name and be reported as a
    // missing file by the check below.
    dlg->CancelError = true;
    if (Status shown = dlg->ShowOpen(); !shown)
        return shown;
    const QString chosen = dlg->FileName;
    if (!QFileInfo(chosen).isFile())
        return entryError(3011);
    // Upper-casing lets "Quote.vts" and "QUOTE.VTS" pass the comparison alike.
    const QString ext = mdlDrawTable::GetFileExtension(chosen).toUpper();
    // The book reader reads book files only, so a chosen workbook of another program is refused here,
    // before a window opens, rather than by the reader.
    if (ext != QLatin1String("VTS"))
        return entryError(3010);
    // Written only after both checks, so a refused or cancelled choice leaves the earlier
    // TemplateFileName in place. The path is held in its own variable, so clearing the dialog's
    // name afterwards does not lose it.
    state.TemplateFileName = chosen;
    dlg->FileName.clear();
    return {};
}

Status show(const QString& windowName, const ReportWindowOptions& options)
{
    // A window name the table cannot create gives null, which counts as success with nothing
    // shown. Otherwise prepare() must succeed before the window appears; its error goes back to
    // the caller and the window is not shown.
    auto w = ReportWindowTable::instance().create(windowName, options);
    if (!w)
        return {};
    if (Status prepared = w->prepare(); !prepared)
        return prepared;
    w->showModal();
    return {};
}

} // namespace

clsGetRecord::clsGetRecord()
{
    reportState().colours = ReportColours{};
}

const QString* clsGetRecord::item(const QString& name) const
{
    // Shares the lookup of the non-const overload, which only works out an address and writes
    // nothing; the result is const again for the caller.
    return const_cast<clsGetRecord*>(this)->item(name);
}

QString* clsGetRecord::item(const QString& name)
{
    if (!name.startsWith(QLatin1String("item")))
        return nullptr;
    bool ok = false;
    const int n = name.mid(4).toInt(&ok);
    // Converting the number back to text admits one spelling per field: "item7" is found, while
    // "item07" and "item+7" parse as 7 but are refused. A bare "item" already fails in toInt.
    if (!ok || name.mid(4) != QString::number(n))
        return nullptr;
    return item(n);
}

QString* clsGetRecord::item(int number)
{
    if (number < 1 || number > 25)
        return nullptr;
    // The array order is what ties number to field, so item(7) reads items[6], which is &item7. It
    // is rebuilt on each call because the addresses belong to this object. A new field needs an
    // entry here and a higher upper bound in the check above.
    QString* const items[] = {&item1,  &item2,  &item3,  &item4,  &item5,  &item6,  &item7,  &item8,  &item9,
                              &item10, &item11, &item12, &item13, &item14, &item15, &item16, &item17, &item18,
                              &item19, &item20, &item21, &item22, &item23, &item24, &item25};
    return items[number - 1];
}

// Goes through the name because the lookup by number has no const overload. A number outside 1 to
// 25 yields an empty string, the same as an empty field.
QString clsGetRecord::itemText(int number) const
{
    const QString* field = item(QStringLiteral("item%1").arg(number));
    return field ? *field : QString();
}

Result<qint32> clsGetRecord::ViewReport(QString& sGroupTitle, qint32& sReportType, proxy::DataCenter* cDataCenter,
                                        ReportFileDialog* oDlg, const QDate& sBeginDate, const QDate& sEndDate,
                                        QString sCondition, QString sSortOrder, qint32 sUserID)
{
    // All fields are set before dispatch(), since the row functions read ReportType and
    // ReportCondition from the state. The dialog and data center are kept as plain pointers, so
    // the caller must keep both alive while the window is open; the toolbar's save command takes
    // the dialog from here.
    ReportState& state = reportState();
    state.ReportDialog = oDlg;
    state.ReportSortOrder = std::move(sSortOrder);
    state.ReportCondition = std::move(sCondition);
    state.ReportGroupTitle = sGroupTitle;
    state.ReportType = sReportType;
    state.ReportBeginDate = sBeginDate;
    state.ReportEndDate = sEndDate;
    state.ReportUserID = sUserID;
    state.ReportDataCenter = cDataCenter;

    const Dispatch d = dispatch(state);
    if (d.window.isEmpty())
        return 0;
    if (d.templateChoice) {
        if (Status chosen = chooseTemplate(*d.templateChoice); !chosen)
            return chosen.error();
    }
    if (Status shown = show(d.window, d.options); !shown)
        return shown.error();
    return 0;
}

qint32 clsGetRecord::ViewPeportByProduct(QString& sGroupTitle, qint32& sReportType, proxy::DataCenter* cDataCenter,
                                         ReportFileDialog* oDlg, QString sCondition, QString sSortOrder, qint32 sUserID,
                                         qint32 sTeamID, Enum_PrdReportMode sOpenMode)
{
    // Sets the team and open mode, which ViewReport leaves alone, and leaves the report dates as
    // they were. ReportName plays no part in choosing the window.
    ReportState& state = reportState();
    state.ReportDialog = oDlg;
    state.ReportDataCenter = cDataCenter;
    state.ReportSortOrder = std::move(sSortOrder);
    state.ReportCondition = std::move(sCondition);
    state.ReportGroupTitle = sGroupTitle;
    state.ReportUserID = sUserID;
    state.ReportTeamID = sTeamID;
    state.ReportOpenMode = sOpenMode;
    state.ReportType = sReportType;
    ReportWindowOptions options;
    options.GroupStr = sGroupTitle;
    // The error's number and text are dropped here; the caller learns only that it failed.
    if (Status shown = show(QStringLiteral("frmProductBy"), options); !shown)
        return -1;
    return 0;
}

QString clsGetRecord::ReportName() const { return reportState().ReportName; }
void clsGetRecord::setReportName(const QString& name) { reportState().ReportName = name; }
QString clsGetRecord::FrameName() const { return reportState().FrameName; }
void clsGetRecord::setFrameName(const QString& name) { reportState().FrameName = name; }

// The colour accessors cast between signed and unsigned without changing the 32 bits, so a
// negative value set by a caller is read back unchanged.
qint32 clsGetRecord::TitleBackColor() const { return qint32(reportState().colours.TitleBackColor); }
void clsGetRecord::setTitleBackColor(qint32 color) { reportState().colours.TitleBackColor = quint32(color); }
qint32 clsGetRecord::TitleTextColor() const { return qint32(reportState().colours.TitleTextColor); }
void clsGetRecord::setTitleTextColor(qint32 color) { reportState().colours.TitleTextColor = quint32(color); }
qint32 clsGetRecord::BarTextColor() const { return qint32(reportState().colours.BarTextColor); }
void clsGetRecord::setBarTextColor(qint32 color) { reportState().colours.BarTextColor = quint32(color); }
qint32 clsGetRecord::BarBackColor() const { return qint32(reportState().colours.BarBackColor); }
void clsGetRecord::setBarBackColor(qint32 color) { reportState().colours.BarBackColor = quint32(color); }
qint32 clsGetRecord::GridBackColor() const { return qint32(reportState().colours.GridBackColor); }
void clsGetRecord::setGridBackColor(qint32 color) { reportState().colours.GridBackColor = quint32(color); }

QString reportDataFolder()
{
    if (!dataFolderSetting().isEmpty())
        return dataFolderSetting();
    // Resolved from the program's own folder, not the working directory: a program in /opt/app/bin
    // gets a folder below /opt/app/share. The application object must exist by then, and the
    // folder is not checked for existence.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/quorvel"));
}

void setReportDataFolder(const QString& folder)
{
    dataFolderSetting() = folder;
}

} // namespace qv::reports
