// Save follows the chosen name's extension without regard to case: ".xlsx" writes the workbook,
// anything else the HTML page. Files are replaced only by complete new ones, so a failed save or mail
// never loses the file that was there. The mail program gets the file as one argument of an argument
// list (no shell), whatever characters the path holds.
#include "mdltoolproc.h"

#include "bookprinter.h"
#include "mailcomposewindow.h"
#include "clsgetrecord.h"
#include "reportbook.h"
#include "reportfiledialog.h"
#include "reportstate.h"
#include "reporttexts.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QToolBar>

#include <optional>

namespace qv::reports {

namespace {

PrintDialogHook& printDialogHook()
{
    static PrintDialogHook s_hook;
    return s_hook;
}

OpenUrlHook& openUrlHook()
{
    static OpenUrlHook s_hook;
    return s_hook;
}

ErrorInfo viewError(quint32 number, int text, const QStringList& args = {})
{
    return ErrorInfo{number, QStringLiteral("ReportView"), viewText(text, args)};
}

// The name a saved report is offered under: the first text of its title row, without the
// characters a file name cannot hold (a colon becomes " -"), and the extension; empty without a title.
QString suggestedFileName(const ReportBook& book, const QString& extension)
{
    QString title;
    for (qint32 col = 1; col <= 5 && title.isEmpty(); ++col)
        title = book.CellText(1, col).simplified();
    title.replace(QLatin1Char(':'), QStringLiteral(" -"));
    static const QRegularExpression unfit(QStringLiteral(R"([/\\*?"<>|\x00-\x1f])"));
    title.remove(unfit);
    title = title.simplified().left(100);
    while (title.startsWith(QLatin1Char('.')))
        title.remove(0, 1);
    return title.isEmpty() ? QString() : title + extension;
}

// The file the user names in the report's save dialog under filter, offered as suggested; none when
// there is no dialog (reported), when he cancels (quietly, whether or not the dialog raises its
// cancel error) or when the name is empty.
std::optional<QString> askSaveFile(const QString& filter, const QString& suggested)
{
    ReportFileDialog* dlg = reportState().ReportDialog;
    if (!dlg) {
        showReportError(ErrorInfo{91, QStringLiteral("ReportView"), QStringLiteral("The report has no file dialog.")});
        return std::nullopt;
    }
    // The documents folder where there is one; a folder that is not there would leave its name in
    // the dialog's file name box and the dialog in its parent.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    dlg->InitDir = !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
    dlg->FileName = suggested;
    dlg->Filter = filter;
    const Status shown = dlg->ShowSave();
    if (!shown) {
        if (shown.error().number != kDialogCancelError)
            showReportError(shown.error());
        return std::nullopt;
    }
    if (dlg->FileName.trimmed().isEmpty())
        return std::nullopt;
    return dlg->FileName;
}

void saveAs(ReportBook& book)
{
    const std::optional<QString> chosen = askSaveFile(QStringLiteral("Excel (*.xlsx)|*.xlsx|HTML (*.htm)|*.htm"),
                                                      suggestedFileName(book, QStringLiteral(".xlsx")));
    if (!chosen)
        return;
    const QString& path = *chosen;
    const int type = path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive) ? 11 : 9;
    if (Status written = book.WriteFile(path, type); !written)
        showReportError(written.error());
}

QString printFooter()
{
    return QStringLiteral(" &L &09 ") + viewText(1101) + QStringLiteral("  &D &T  &R &09 ") + viewText(1102)
        + QStringLiteral(" &P ") + viewText(1103) + QStringLiteral(" &N ") + viewText(1104);
}

void print(ReportBook& book)
{
    BookPageSetup setup = book.PageSetup();
    setup.PaperSize = 9;
    setup.Footer = printFooter();
    if (Status applied = book.ApplyPageSetup(setup); !applied) {
        showReportError(applied.error());
        return;
    }
    QPrinter& printer = reportPrinter();
    // With no printer to print on (and no file chosen in the print setup) the report goes into a PDF
    // file the user names, rather than failing on a printer that is not there.
    if (printer.outputFileName().isEmpty() && QPrinterInfo::availablePrinters().isEmpty()
        && reportState().ReportDialog) {
        const std::optional<QString> chosen =
            askSaveFile(QStringLiteral("PDF (*.pdf)|*.pdf"), suggestedFileName(book, QStringLiteral(".pdf")));
        if (!chosen)
            return;
        QString path = *chosen;
        if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            path += QLatin1String(".pdf");
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(path);
        if (Status printed = printBook(book, pdf); !printed)
            showReportError(printed.error());
        return;
    }
    if (Status printed = printBook(book, printer); !printed)
        showReportError(printed.error());
}

void mail(ReportBook& book)
{
    const QString folder = reportMailFolder();
    if (!QDir().mkpath(folder)) {
        showReportError(ErrorInfo{75, QStringLiteral("ReportView"), QStringLiteral("Path/File access error: %1").arg(folder)});
        return;
    }
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString file = QDir(folder).filePath(QStringLiteral("Reports.xlsx"));
    if (Status written = book.WriteFile(file, 11); !written) {
        showReportError(written.error());
        return;
    }
    // The user's transport takes the workbook: the desktop's program, or the compose window with
    // SMTP. A hand-over the program does not confirm is reported, never taken as done.
    mail::MailMessage message;
    message.files = {file};
    const mail::MailResult handed = mail::openMessage(message);
    if (!handed.sent)
        showReportError(ErrorInfo{429, QStringLiteral("ReportView"), handed.error});
}

void turnPage(const QString& key, QComboBox& pageBox)
{
    ReportState& state = reportState();
    const qint32 pages = qint32(state.PageBreaks.size()) - 1;
    if (!state.PageBreaks.isEmpty()) {
        if (key == QLatin1String("KeyFirst"))
            state.CurrentPage = 1;
        else if (key == QLatin1String("KeyPrevious"))
            state.CurrentPage = std::max(1, state.CurrentPage - 1);
        else if (key == QLatin1String("KeyNext"))
            state.CurrentPage = std::min(pages, state.CurrentPage + 1);
        else
            state.CurrentPage = pages;
    }
    const int index = pageBox.findText(QString::number(state.CurrentPage), Qt::MatchExactly);
    if (index < 0) {
        showReportError(viewError(380, 3013, {QString::number(state.CurrentPage)}));
        return;
    }
    pageBox.setCurrentIndex(index);
    emit pageBox.activated(index);
}

} // namespace

namespace mdlToolProc {

void ShowToolbarTips(QToolBar& toolbar)
{
    static constexpr int kPositions[] = {2, 4, 5, 7, 9, 10, 11, 12};
    const QList<QAction*> actions = toolbar.actions();
    for (int i = 0; i < 8; ++i) {
        const int position = kPositions[i];
        if (position <= actions.size())
            actions.at(position - 1)->setToolTip(viewText(1105 + i));
    }
}

void DoReportToolbarAction(const QString& key, ReportBook& workBook, QComboBox& pageBox)
{
    if (key == QLatin1String("KeySaveTo"))
        saveAs(workBook);
    else if (key == QLatin1String("KeyPrint"))
        print(workBook);
    else if (key == QLatin1String("KeyPringSetup"))
        (void)PrintSetupDialog();
    else if (key == QLatin1String("KeyMail"))
        mail(workBook);
    else if (key == QLatin1String("KeyFirst") || key == QLatin1String("KeyPrevious") || key == QLatin1String("KeyNext")
             || key == QLatin1String("KeyLast"))
        turnPage(key, pageBox);
    else if (key == QLatin1String("KeyHelp"))
        ShowReportHelp();
}

void ReleaseReportData()
{
    ReportState& state = reportState();
    state.ReportDataCenter = nullptr;
    state.ReportRecords.clear();
    state.PageBreaks.clear();
}

} // namespace mdlToolProc

void ShowReportHelp()
{
    const QString page = QDir(reportDataFolder()).filePath(QStringLiteral("rptHelp.html"));
    if (!QFileInfo(page).isFile()) {
        showReportError(viewError(53, 3014, {page}));
        return;
    }
    const QUrl url = QUrl::fromLocalFile(page);
    if (openUrlHook())
        openUrlHook()(url);
    else
        QDesktopServices::openUrl(url);
}

QPrinter& reportPrinter()
{
    static QPrinter s_printer(QPrinter::HighResolution);
    return s_printer;
}

bool PrintSetupDialog()
{
    if (printDialogHook())
        return printDialogHook()(reportPrinter());
    QPrintDialog dialog(&reportPrinter());
    return dialog.exec() == QDialog::Accepted;
}

QString reportMailFolder()
{
    const QByteArray home = qgetenv("QUORVEL_HOME");
    if (!home.isEmpty())
        return QDir(QFile::decodeName(home)).filePath(QStringLiteral("user/reports"));
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)).filePath(QStringLiteral("quorvel/reports"));
}

void setPrintDialogHook(PrintDialogHook hook)
{
    printDialogHook() = std::move(hook);
}

void setOpenUrlHook(OpenUrlHook hook)
{
    openUrlHook() = std::move(hook);
}

} // namespace qv::reports
