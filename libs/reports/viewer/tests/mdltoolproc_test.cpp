// The report toolbar: tooltips, page commands over a three-page report, saving (cancelled, workbook,
// HTML), printing to PDF with the footer in both languages, the mail hand-over to a fake mail
// program, help and the release of the report data.
#include "clsgetrecord.h"
#include "mdltoolproc.h"
#include "reportbook.h"
#include "reportfiledialog.h"
#include "reportstate.h"

#include "language.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

namespace qv::reports {
namespace {

// Runs the report toolbar's commands by key against a small book and checks what they leave
// behind: the current page, written files, started programs and recorded message boxes. The
// fixture puts the save dialog and the page breaks into the shared report state, points
// QUORVEL_HOME at a temporary folder and replaces the message box port, so that no command waits
// for a user. Printing and the opening of a page are caught by hooks, mail by a script placed on
// PATH. Hooks, environment and language belong to the process, so they are put back after use.
class SaveDialog : public ReportFileDialog {
public:
    std::optional<QString> answer;
    int shown = 0;
    QString offered; // the file name the dialog was opened with

protected:
    std::optional<QString> present(Mode mode) override
    {
        // The toolbar is expected to ask for files to write only, which includes the PDF file of a
        // print without a printer.
        EXPECT_EQ(mode, Mode::Save);
        ++shown;
        // Copied before answering, because the outcome of the dialog replaces FileName.
        offered = FileName;
        return answer;
    }
};

// A file that cannot be opened reads as empty, which then fails the caller's comparison.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs a program to its end and returns its standard output, or nothing when it is not on the
// PATH. A program still running after 60 seconds fails the test.
std::optional<QByteArray> run(const QString& program, const QStringList& args)
{
    if (QStandardPaths::findExecutable(program).isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return p.readAllStandardOutput();
}

class ReportToolbar : public ::testing::Test {
protected:
    void SetUp() override
    {
        text::setLanguageOverride(text::Language::English);
        // Keeps what the commands write for the user, such as user/reports/Reports.xlsx, inside
        // the temporary folder.
        qputenv("QUORVEL_HOME", QFile::encodeName(m_home.path()));
        reportState().beginReport(6000);
        reportState().ReportDialog = &m_dialog;
        // Three pages of two rows each.
        for (qint32 r = 1; r <= 6; ++r)
            ASSERT_TRUE(m_book.setCellText(r, 1, QStringLiteral("Row %1").arg(r)).ok());
        ASSERT_TRUE(m_book.AddPageBreak(3).ok());
        ASSERT_TRUE(m_book.AddPageBreak(5).ok());
        // The first row of each page, then the row after the last: rows 1, 3 and 5 begin the pages
        // and 7 closes the third, so three pages need four entries.
        reportState().PageBreaks = {1, 3, 5, 7};
        // The entries are page numbers, so page 3 stands at index 2.
        for (int p = 1; p <= 3; ++p)
            m_pageBox.addItem(QString::number(p));
        // Qt sends activated for a user's choice and not for setCurrentIndex(), so an entry in
        // this list shows that the command announced the page itself.
        QObject::connect(&m_pageBox, &QComboBox::activated, [this](int index) { m_activated << index; });
    }
    void TearDown() override
    {
        // The dialog is a member of the fixture and the report state outlives it, so the pointer
        // is taken back.
        reportState().ReportDialog = nullptr;
        qunsetenv("QUORVEL_HOME");
        text::setLanguageOverride(std::nullopt);
    }

    void act(const char* key) { mdlToolProc::DoReportToolbarAction(QString::fromLatin1(key), m_book, m_pageBox); }

    QTemporaryDir m_home;
    SaveDialog m_dialog;
    ReportBook m_book;
    QComboBox m_pageBox;
    QList<int> m_activated;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    // Has to follow m_boxes, from which it is built, since members are initialised in the order of
    // their declaration.
    ui::ScopedMessageBoxPort m_port{m_boxes};
};

TEST_F(ReportToolbar, PageCommandsStayWithinThePages)
{
    struct Step {
        const char* key;
        qint32 page;
    };
    // KeyNext on page 3 and KeyPrevious on page 1 stay where they are. KeyMove and an unknown key
    // leave page 2 as it is.
    const Step steps[] = {{"KeyLast", 3}, {"KeyNext", 3}, {"KeyPrevious", 2}, {"KeyFirst", 1},
                          {"KeyPrevious", 1}, {"KeyNext", 2}, {"KeyMove", 2}, {"KeyUnknown", 2}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        act(s.key);
        EXPECT_EQ(reportState().CurrentPage, s.page);
        EXPECT_EQ(m_pageBox.currentText(), QString::number(s.page));
    }
    // Indexes, one below the page number. The first six keys each announce their page even when it
    // did not change, which is why 2 and 0 appear twice; KeyMove and KeyUnknown add nothing.
    EXPECT_EQ(m_activated, (QList<int>{2, 2, 1, 0, 0, 1}));
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

TEST_F(ReportToolbar, PageCommandOnAnEmptyPageBoxShowsTheErrorBox)
{
    // Without entries there is no page to select, and the command must say so in a box.
    m_pageBox.clear();
    act("KeyNext");
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records()[0].request.title, QStringLiteral("Error"));
    // The box text begins with the error number and two blanks, so the prefix checks the number
    // without depending on the wording.
    EXPECT_TRUE(m_boxes->records()[0].request.text.startsWith(QStringLiteral("380  ")));
}

TEST_F(ReportToolbar, TooltipsFollowTheLanguage)
{
    QToolBar bar;
    // Separators are actions too and count as places. With separators at 1, 3, 6, 8 and 13, the
    // buttons fall on the eight positions listed below.
    for (int i = 1; i <= 13; ++i) {
        if (i == 1 || i == 3 || i == 6 || i == 8 || i == 13)
            bar.addSeparator();
        else
            bar.addAction(QStringLiteral("b%1").arg(i));
    }
    const QStringList english = {"Save As", "Print", "Printer Set", "Send To", "First Page", "Previous Page ", "Next Page", "Last Page"};
    const QStringList chinese = {"另存为", "打印", "打印设置", "发送", "首页", "前一页", "后一页", "尾页"};
    const int positions[] = {2, 4, 5, 7, 9, 10, 11, 12};
    // The same bar serves both languages, so the second pass also proves that tooltips already set
    // are replaced.
    for (const auto& [language, texts] : {std::pair{text::Language::English, english}, std::pair{text::Language::Chinese, chinese}}) {
        text::setLanguageOverride(language);
        mdlToolProc::ShowToolbarTips(bar);
        // Positions count from 1 and actions() from 0: the button at place 2 is read at index 1.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(bar.actions().at(positions[i] - 1)->toolTip(), texts[i]) << positions[i];
    }
}

TEST_F(ReportToolbar, SaveFollowsTheExtensionAndCancelWritesNothing)
{
    QTemporaryDir dir;
    // Cancelled, with and without the cancel error.
    for (bool cancelError : {false, true}) {
        // Whether a cancel comes back as success or as an error, the user must see the same: no
        // file and no box.
        m_dialog.CancelError = cancelError;
        m_dialog.answer.reset();
        act("KeySaveTo");
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(m_boxes->records().isEmpty());
    EXPECT_EQ(m_dialog.Filter, QStringLiteral("Excel (*.xlsx)|*.xlsx|HTML (*.htm)|*.htm"));

    struct Case {
        const char* file;
        bool workbook;
    };
    // Only .xlsx, in either case, gives a workbook. The other names, .XLS and one without an
    // extension among them, are written as HTML.
    const Case cases[] = {{"a.xlsx", true}, {"B.XLSX", true}, {"c.htm", false}, {"d.XLS", false}, {"noext", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            // An old file of that name proves the replacement: left untouched, it would begin with
            // neither of the marks checked below.
            old.write("old");
        }
        m_dialog.answer = path;
        act("KeySaveTo");
        const QByteArray written = readAll(path);
        // A workbook is a zip archive and therefore begins with PK.
        EXPECT_EQ(written.startsWith("PK"), c.workbook);
        EXPECT_EQ(written.startsWith("<!DOCTYPE html>"), !c.workbook);
    }
    EXPECT_TRUE(m_boxes->records().isEmpty());

    // The parent folder does not exist, so the write fails and has to end in a single box.
    m_dialog.answer = dir.filePath(QStringLiteral("missing/folder/x.xlsx"));
    act("KeySaveTo");
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_TRUE(m_boxes->records()[0].request.text.startsWith(QStringLiteral("20011  ")));
}

// The save dialog opens in the user's documents folder, or in his home folder when he has none (a
// missing folder would put its name into the file name box), and offers the report's title as the
// file's name.
TEST_F(ReportToolbar, TheSaveDialogOpensInAFolderThatIsThereAndOffersTheReportsTitle)
{
    const struct {
        const char* title;
        const char* offered;
    } titles[] = {{"Row 1", "Row 1.xlsx"},
                  {"Calendar: Current Week", "Calendar - Current Week.xlsx"},
                  {" Expenses by A/B <draft>?", "Expenses by AB draft.xlsx"},
                  {"..", ""},
                  {"", ""}};
    for (const auto& t : titles) {
        // The title is taken from the first cell of the book.
        ASSERT_TRUE(m_book.setCellText(1, 1, QString::fromUtf8(t.title)).ok());
        m_dialog.answer.reset();
        act("KeySaveTo");
        EXPECT_EQ(m_dialog.offered, QString::fromUtf8(t.offered)) << t.title;
    }

    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    // On Unix, Qt finds the user's folders through HOME and through a settings file below
    // XDG_CONFIG_HOME, which may name another documents folder, so both are moved.
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    m_dialog.answer.reset();
    act("KeySaveTo");
    EXPECT_EQ(QDir(m_dialog.InitDir), QDir(home.path()));
    // The same command must pick the new folder without a restart, so the folder has to be looked
    // up at each save.
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    act("KeySaveTo");
    EXPECT_EQ(QDir(m_dialog.InitDir), QDir(home.filePath(QStringLiteral("Documents"))));
    qputenv("HOME", oldHome);
    // A variable that was not set before is removed again, because an empty value is not the same
    // as none.
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
}

TEST_F(ReportToolbar, PrintsToPdfWithTheFooterInBothLanguages)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    QTemporaryDir dir;
    // Two pages: one break.
    ReportBook book;
    for (qint32 r = 1; r <= 4; ++r)
        ASSERT_TRUE(book.setCellText(r, 1, QStringLiteral("Line %1").arg(r)).ok());
    ASSERT_TRUE(book.AddPageBreak(3).ok());
    struct Case {
        text::Language language;
        const char* left;
        const char* right;
    };
    // The patterns allow varying white space, since the gaps in the extracted text depend on the
    // layout. Both look for page 2 of 2.
    const Case cases[] = {{text::Language::English, "Report Date", "Page\\s+2\\s+Total Page\\s+2"},
                          {text::Language::Chinese, "报表日期为", "第\\s*2\\s*页\\s+共\\s*2\\s*页"}};
    for (const Case& c : cases) {
        text::setLanguageOverride(c.language);
        const QString pdf = dir.filePath(QStringLiteral("report-%1.pdf").arg(int(c.language)));
        // Stands in for the print dialog: it directs the output to a PDF file and accepts by
        // returning true.
        setPrintDialogHook([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        mdlToolProc::DoReportToolbarAction(QStringLiteral("KeyPringSetup"), book, m_pageBox);
        mdlToolProc::DoReportToolbarAction(QStringLiteral("KeyPrint"), book, m_pageBox);
        // The hook refers to variables of this pass, so it is removed before they go out of scope.
        setPrintDialogHook(nullptr);
        EXPECT_TRUE(m_boxes->records().isEmpty());
        // The setup command must have left the paper size in the book; pdfinfo then has to find A4
        // in the finished file.
        EXPECT_EQ(book.PageSetup().PaperSize, 9);
        const auto info = run(QStringLiteral("pdfinfo"), {pdf});
        ASSERT_TRUE(info.has_value());
        EXPECT_TRUE(info->contains("Pages:           2")) << info->toStdString();
        EXPECT_TRUE(info->contains("A4")) << info->toStdString();
        // The text extractor names some CJK glyphs by their radical forms (U+2F47 for 日, U+2EDA for
        // 页); those are read back as the characters they stand for.
        QString text = QString::fromUtf8(*run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}))
                           .normalized(QString::NormalizationForm_KC);
        // The normalization above already turns U+2F47 into its character, but Unicode gives
        // U+2EDA no such mapping, so it is replaced by hand.
        text.replace(QChar(0x2EDA), QChar(0x9875));
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.left))) << text.toStdString();
        EXPECT_TRUE(text.contains(QRegularExpression(QString::fromUtf8(c.right)))) << text.toStdString();
        // The last row stands on the second page, so finding it shows that printing went past the
        // break.
        EXPECT_TRUE(text.contains(QStringLiteral("Line 4")));
        // The PDF is kept for viewing only when this variable names a folder.
        if (!qEnvironmentVariableIsEmpty("QUORVEL_SCREENSHOT_DIR"))
            QFile::copy(pdf, QDir(qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR")).filePath(QFileInfo(pdf).fileName()));
    }
}

// Without a printer, Print asks for a PDF file and prints into it; a cancelled choice prints nothing.
TEST_F(ReportToolbar, WithoutAPrinterPrintWritesThePdfFileTheUserNames)
{
    // The file choice replaces the print dialog only where no printer is installed, so the test is
    // skipped elsewhere.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    QTemporaryDir dir;
    ReportBook book;
    ASSERT_TRUE(book.setCellText(1, 1, QStringLiteral("Line 1")).ok());
    m_dialog.answer = std::nullopt;
    mdlToolProc::DoReportToolbarAction(QStringLiteral("KeyPrint"), book, m_pageBox);
    EXPECT_EQ(m_dialog.shown, 1);
    EXPECT_TRUE(m_boxes->records().isEmpty());
    // Named without an extension on purpose: the command is expected to add .pdf.
    const QString named = dir.filePath(QStringLiteral("Report"));
    m_dialog.answer = named;
    mdlToolProc::DoReportToolbarAction(QStringLiteral("KeyPrint"), book, m_pageBox);
    EXPECT_TRUE(m_boxes->records().isEmpty());
    EXPECT_TRUE(readAll(named + QStringLiteral(".pdf")).startsWith("%PDF"));
}

TEST_F(ReportToolbar, MailHandsTheWorkbookToTheMailProgramAsOneArgument)
{
    // A fake mail program that writes its arguments, one a line, beside itself.
    QTemporaryDir bin;
    const QString out = bin.filePath(QStringLiteral("args.txt"));
    const QString script = bin.filePath(QStringLiteral("xdg-email"));
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script writes under a temporary name and renames the file when it is complete, so
        // the loop that waits for it cannot read half a list. The arg() call fills every %1 and
        // leaves the %s of printf alone.
        f.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"%1.tmp\"\nmv \"%1.tmp\" \"%1\"\n")
                    .arg(out)
                    .toUtf8());
    }
    QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::WriteOwner);
    const QByteArray oldPath = qgetenv("PATH");
    // In front of the old PATH, the fake is found before an installed xdg-email, while the script
    // still finds mv.
    qputenv("PATH", QFile::encodeName(bin.path()) + ":" + oldPath);
    // A home whose path holds a blank and an apostrophe.
    const QString home = m_home.filePath(QStringLiteral("John's reports"));
    // This folder has not been created, so the command must make the whole path down to
    // user/reports.
    qputenv("QUORVEL_HOME", QFile::encodeName(home));

    // The second round meets the workbook of the first and must cope with the existing file.
    for (int round = 0; round < 2; ++round) {
        // Removed so that the wait below cannot end on the list of the round before.
        QFile::remove(out);
        act("KeyMail");
        QElapsedTimer t;
        t.start();
        // The mail program may still be running when the command returns, so its list is awaited
        // for up to 60 seconds while events are processed.
        while (!QFile::exists(out) && t.elapsed() < 60000)
            QTest::qWait(20);
        const QString expected = QDir(home).filePath(QStringLiteral("user/reports/Reports.xlsx"));
        // Two lines mean two arguments: the path arrived whole, with its blank and apostrophe and
        // without added quotes.
        EXPECT_EQ(QString::fromUtf8(readAll(out)), QStringLiteral("--attach\n") + expected + u'\n');
        EXPECT_TRUE(readAll(expected).startsWith("PK"));
        // Neither the group nor others may read the folder that holds the report.
        EXPECT_EQ(QFile::permissions(QFileInfo(expected).path()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                  QFileDevice::Permissions{});
    }
    qputenv("PATH", oldPath);
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

TEST_F(ReportToolbar, MailWithoutAMailProgramShowsTheErrorBox)
{
    QTemporaryDir empty;
    const QByteArray oldPath = qgetenv("PATH");
    // PATH names an empty folder only, so no mail program can be found.
    qputenv("PATH", QFile::encodeName(empty.path()));
    act("KeyMail");
    qputenv("PATH", oldPath);
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records()[0].request.title, QStringLiteral("Error"));
    EXPECT_TRUE(m_boxes->records()[0].request.text.startsWith(QStringLiteral("429  ")));
    // The workbook stays in the reports folder although it could not be handed over.
    EXPECT_TRUE(QFile::exists(QDir(m_home.path()).filePath(QStringLiteral("user/reports/Reports.xlsx"))));
}

TEST_F(ReportToolbar, MailRefusedByTheMailProgramShowsTheErrorBoxOnce)
{
    QTemporaryDir bin;
    QFile script(bin.filePath(QStringLiteral("xdg-email")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexit 3\n");
    // Closing writes the buffered text out before the script is run.
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::WriteOwner);
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ":" + oldPath);
    act("KeyMail");
    qputenv("PATH", oldPath);
    // Read right after the command without any wait, so the refusal has to be noticed before it
    // returns. Starting the program succeeded here; the exit code is what fails.
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_TRUE(m_boxes->records()[0].request.text.contains(QStringLiteral("The mail program ended with code 3")))
        << m_boxes->records()[0].request.text.toStdString();
}

TEST_F(ReportToolbar, HelpOpensTheHelpPage)
{
    QTemporaryDir data;
    setReportDataFolder(data.path());
    QList<QUrl> opened;
    setOpenUrlHook([&](const QUrl& url) {
        opened << url;
        return true;
    });
    // The page does not exist yet, so this first call must end in an error box.
    act("KeyHelp");
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_TRUE(m_boxes->records()[0].request.text.startsWith(QStringLiteral("53  ")));
    // An empty page is enough, as only its presence decides whether it is opened.
    QFile page(QDir(data.path()).filePath(QStringLiteral("rptHelp.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    act("KeyHelp");
    // Exactly one address in the list also proves that the first call opened nothing.
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(page.fileName())});
    setOpenUrlHook(nullptr);
    setReportDataFolder({});
}

TEST_F(ReportToolbar, ReleaseDropsOnlyTheReportData)
{
    ReportState& s = reportState();
    // Just an address that is not null, to see it reset; the test does not use it as an object.
    auto* fakeCenter = reinterpret_cast<proxy::DataCenter*>(&s);
    s.ReportDataCenter = fakeCenter;
    s.ReportRecords = {std::make_shared<clsGetRecord>()};
    s.ReportName = QStringLiteral("AccountList");
    mdlToolProc::ReleaseReportData();
    EXPECT_EQ(s.ReportDataCenter, nullptr);
    EXPECT_TRUE(s.ReportRecords.isEmpty());
    EXPECT_TRUE(s.PageBreaks.isEmpty());
    // The caller's dialog and the report name must survive the release.
    EXPECT_EQ(s.ReportDialog, &m_dialog);
    EXPECT_EQ(s.ReportName, QStringLiteral("AccountList"));
}

} // namespace
} // namespace qv::reports
