// quorvel-reportharness: opens one report through the report entry over a running data server and
// writes each page of its window as a PNG file, at the zoom asked for; with --show the window then
// stays open for the user. Meant for developers, for the reports no menu opens yet.
//
//   quorvel-reportharness --report OpportunityByCity --frame OpportunityMyOpportunity
//       [--group-title TEXT] [--type N] [--condition TEXT] [--order TEXT] [--zoom PERCENT] [--out DIR]
//       [--begin yyyy-mm-dd --end yyyy-mm-dd]
//       [--socket PATH | --host HOST] [--product --team N --mode 1|2|3] [--template FILE] [--pdf FILE] [--show]
//       [--user N]
//
// --template answers the template choice of the quote, contract and agreement reports with FILE (as
// if the user had chosen it); --pdf prints the work book to FILE as a PDF. --user passes the report's
// user number (the account profit takes it as the share of the profit to list, 100 for every account).
#include "bookprinter.h"
#include "clsgetrecord.h"
#include "listreportwindows.h"
#include "reportfiledialog.h"
#include "reportstate.h"
#include "reportwindowtable.h"

#include "dataserverreach.h"
#include "objectactivator.h"
#include "proxy/datacenter.h"
#include "rpcclient.h"

#include <QApplication>
#include <QPrinter>
#include <QCommandLineParser>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QTextStream>

#include <cstdio>

namespace {

using namespace qv;

// Writes the pages of every window the entry opens, then shows it when asked.
class PagesWindow final : public reports::ReportWindow {
public:
    PagesWindow(std::unique_ptr<reports::ReportWindow> inner, QString folder, QString zoom, bool show, QString pdf)
        : m_inner(std::move(inner)), m_folder(std::move(folder)), m_zoom(std::move(zoom)), m_show(show),
          m_pdf(std::move(pdf))
    {}
    Status prepare() override { return m_inner->prepare(); }
    void showModal() override
    {
        auto* frame = dynamic_cast<reports::ReportWindowFrame*>(m_inner.get());
        if (!frame) {
            m_inner->showModal();
            return;
        }
        frame->load();
        frame->show();
        QTextStream out(stdout);
        const int pages = frame->pageBox().count();
        out << "pages " << pages << Qt::endl;
        for (int k = 1; k <= std::max(pages, 1); ++k) {
            if (pages > 0) {
                frame->pageBox().setCurrentIndex(k - 1);
                frame->pageBoxClick();
            }
            frame->zoomBox().setEditText(m_zoom);
            frame->zoomBoxClick();
            QApplication::processEvents();
            const QString file = QDir(m_folder).filePath(QStringLiteral("page%1.png").arg(k));
            if (!frame->grab().save(file))
                out << "cannot write " << file << Qt::endl;
            else
                out << file << Qt::endl;
        }
        if (!m_pdf.isEmpty()) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(m_pdf);
            const Status printed = reports::printBook(frame->workBook(), printer);
            out << (printed.ok() ? QStringLiteral("printed ") + m_pdf : printed.error().description) << Qt::endl;
        }
        if (m_show)
            frame->exec();
        else
            frame->reject();
    }

private:
    std::unique_ptr<reports::ReportWindow> m_inner;
    QString m_folder;
    QString m_zoom;
    bool m_show;
    QString m_pdf;
};

// The template choice answered with the file given on the command line.
class ChosenFileDialog final : public reports::ReportFileDialog {
public:
    explicit ChosenFileDialog(QString file) : m_file(std::move(file)) {}

protected:
    std::optional<QString> present(Mode) override
    {
        if (m_file.isEmpty())
            return std::nullopt;
        return m_file;
    }

private:
    QString m_file;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quorvel-reportharness"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes the pages of a report window as PNG files."));
    parser.addHelpOption();
    const QCommandLineOption report(QStringLiteral("report"), QStringLiteral("Report name."), QStringLiteral("name"));
    const QCommandLineOption frame(QStringLiteral("frame"), QStringLiteral("Frame (the scope)."),
                                   QStringLiteral("name"));
    // Not "title": QApplication takes -title for itself.
    const QCommandLineOption title(QStringLiteral("group-title"), QStringLiteral("Group title."),
                                   QStringLiteral("text"));
    const QCommandLineOption type(QStringLiteral("type"), QStringLiteral("Report type."), QStringLiteral("n"),
                                  QStringLiteral("0"));
    const QCommandLineOption condition(QStringLiteral("condition"), QStringLiteral("Condition."),
                                       QStringLiteral("text"));
    const QCommandLineOption order(QStringLiteral("order"), QStringLiteral("Sort order."), QStringLiteral("text"));
    const QCommandLineOption zoom(QStringLiteral("zoom"), QStringLiteral("Zoom of the pages."),
                                  QStringLiteral("percent"), QStringLiteral("100"));
    const QCommandLineOption outDir(QStringLiteral("out"), QStringLiteral("Folder of the PNG files."),
                                    QStringLiteral("folder"), QStringLiteral("."));
    const QCommandLineOption socket(QStringLiteral("socket"), QStringLiteral("Data server socket."),
                                    QStringLiteral("path"));
    const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("Data server host."), QStringLiteral("host"));
    const QCommandLineOption product(QStringLiteral("product"), QStringLiteral("Use ViewPeportByProduct."));
    const QCommandLineOption team(QStringLiteral("team"), QStringLiteral("Team id."), QStringLiteral("n"),
                                  QStringLiteral("0"));
    const QCommandLineOption mode(QStringLiteral("mode"), QStringLiteral("Product report scope 1-3."),
                                  QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption show(QStringLiteral("show"), QStringLiteral("Keep the window open afterwards."));
    // The report's range, as the calendar's menu passes it: its first day and the day after its last.
    const QCommandLineOption begin(QStringLiteral("begin"), QStringLiteral("First day of the range (yyyy-mm-dd)."),
                                   QStringLiteral("date"), QStringLiteral("2000-01-01"));
    const QCommandLineOption end(QStringLiteral("end"), QStringLiteral("Day after the range (yyyy-mm-dd)."),
                                 QStringLiteral("date"), QStringLiteral("2000-01-01"));

    const QCommandLineOption templateFile(QStringLiteral("template"), QStringLiteral("The template chosen."),
                                          QStringLiteral("file"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QStringLiteral("Print the report to a PDF file."),
                                 QStringLiteral("file"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("The report's user number."),
                                  QStringLiteral("n"), QStringLiteral("0"));
    parser.addOptions({report, frame, title, type, condition, order, zoom, outDir, socket, host, product, team, mode,
                       show, begin, end, templateFile, pdf, user});
    parser.process(app);
    QTextStream err(stderr);
    if (!parser.isSet(report) || !parser.isSet(frame)) {
        err << "--report and --frame are required" << Qt::endl;
        return 2;
    }
    const QDate beginDate = QDate::fromString(parser.value(begin), Qt::ISODate);
    const QDate endDate = QDate::fromString(parser.value(end), Qt::ISODate);
    if (!beginDate.isValid() || !endDate.isValid()) {
        err << "--begin and --end take dates as yyyy-mm-dd" << Qt::endl;
        return 2;
    }

    Result<std::unique_ptr<proxy::DataCenter>> made = [&]() -> Result<std::unique_ptr<proxy::DataCenter>> {
        if (parser.isSet(socket)) {
            auto client = std::make_shared<rpc::RpcClient>();
            if (Status s = client->connectLocal(parser.value(socket)); !s.ok())
                return s.error();
            return proxy::DataCenter::create(client);
        }
        static const rpc::ObjectActivator activator(location::defaultActivation());
        return proxy::DataCenter::create(activator, parser.value(host));
    }();
    if (!made.ok()) {
        err << "no data server: " << made.error().description << Qt::endl;
        return 1;
    }
    std::unique_ptr<proxy::DataCenter> session = std::move(made).value();
    if (session->Login() != 0) {
        err << "log-in refused: " << session->ErrInfo().Description() << Qt::endl;
        return 1;
    }

    reports::registerReportWindows();
    const QString folder = parser.value(outDir);
    QDir().mkpath(folder);
    // Every window the table knows writes its pages first.
    reports::ReportWindowTable& table = reports::ReportWindowTable::instance();
    std::vector<std::unique_ptr<reports::ScopedReportWindow>> wrapped;
    for (const char* name : {"frmOpp_byCity", "frmContactBy", "frmAccountList", "frmTaskList", "frmTaskDetail",
                             "frmCalendar", "frmDailyCalendar", "frmExpenseBy", "frmExpenseDetail", "FrmQuoteList",
                             "FrmQuoteList2", "FrmAgreementList", "frmOpportunityDetail",
                             "FrmContractPay", "FrmAccountAsset", "FrmServiceSurvey", "FrmCategory",
                             "frmPrice", "frmProductBy", "FrmProductInventory", "FrmInventoryStat",
                             "FrmRevenueAnalize", "FrmSalesProfit", "FrmAccountProfit"}) {
        const QString windowName = QString::fromLatin1(name);
        reports::ReportWindowFactory inner = table.factory(windowName);
        if (!inner)
            continue;
        wrapped.push_back(std::make_unique<reports::ScopedReportWindow>(
            windowName,
            [inner, folder, z = parser.value(zoom), s = parser.isSet(show),
             p = parser.value(pdf)](const reports::ReportWindowOptions& o) -> std::unique_ptr<reports::ReportWindow> {
                return std::make_unique<PagesWindow>(inner(o), folder, z, s, p);
            }));
    }

    // The program's own file dialog: a window kept open with --show saves and prints as in the client.
    reports::QtReportFileDialog dialog;
    reports::clsGetRecord entry;
    entry.setReportName(parser.value(report));
    entry.setFrameName(parser.value(frame));
    QString groupTitle = parser.value(title);
    qint32 reportType = parser.value(type).toInt();
    if (parser.isSet(product)) {
        const qint32 answer = entry.ViewPeportByProduct(
            groupTitle, reportType, session.get(), &dialog, parser.value(condition), parser.value(order), 0,
            parser.value(team).toInt(), reports::Enum_PrdReportMode(std::clamp(parser.value(mode).toInt(), 1, 3)));
        session->Logout();
        return answer == 0 ? 0 : 1;
    }
    // --template answers the template choice; without it the program's own dialog asks.
    ChosenFileDialog chosen(parser.value(templateFile));
    reports::ReportFileDialog* files = parser.isSet(templateFile) ? static_cast<reports::ReportFileDialog*>(&chosen) : &dialog;
    const Result<qint32> answer = entry.ViewReport(groupTitle, reportType, session.get(), files, beginDate, endDate,
                                                   parser.value(condition), parser.value(order),
                                                   parser.value(user).toInt());
    session->Logout();
    if (!answer.ok()) {
        err << answer.error().source << ": " << answer.error().description << Qt::endl;
        return 1;
    }
    return 0;
}
