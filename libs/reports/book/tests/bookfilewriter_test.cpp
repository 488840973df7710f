// The book's HTML page and workbook against golden files, checked as well by the outside programs
// that read them (xmllint, a spreadsheet reader, an office suite printing the workbook).
// QUORVEL_UPDATE_GOLDEN=1 rewrites the golden files from the output.
#include "bookfilewriter.h"
#include "bookfixture.h"
#include "reportbook.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace qv::reports {
namespace {

using testing::dataPath;

// Builds report books in memory or from a sample book file, writes them out as HTML and as a
// workbook, and checks the results from outside the writer. HTML is compared directly with its
// golden file; a workbook is first turned into plain text by Python, or into a PDF by the office
// suite, and that result is checked. Files are written into a temporary folder that goes away with
// its test. A missing program arrives as an empty optional, and the calling test decides whether
// that skips or fails.
std::unique_ptr<ReportBook> twoPageBook()
{
    auto book = std::make_unique<ReportBook>();
    const Status read = book->ReadBookFile(dataPath(QStringLiteral("twopage.vts")));
    // A fatal assertion cannot be used in a function that returns a value, so a failed read is
    // recorded and the book is still returned, unchanged by the read.
    EXPECT_TRUE(read.ok()) << read.error().description.toStdString();
    return book;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads the same as an empty one, so a missing golden file shows
    // up as a mismatch against empty text.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void compareGolden(const QByteArray& actual, const QString& golden)
{
    // Only the presence of the variable counts, not its value. An update run compares nothing
    // here, so a second run without the variable is needed to check the output.
    if (qEnvironmentVariableIsSet("QUORVEL_UPDATE_GOLDEN")) {
        QFile f(golden);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(actual);
        return;
    }
    EXPECT_EQ(actual.toStdString(), readAll(golden).toStdString());
}

// Runs program with args; the output, or a skip when the program is not installed.
std::optional<QByteArray> run(const QString& program, const QStringList& args, int timeoutMs = 60000)
{
    // The empty optional means only that the program was not found. A timeout returns an empty
    // byte array instead, which has a value, and has already been recorded as a failure.
    if (QStandardPaths::findExecutable(program).isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        // Waits for the killed process to end, so that the QProcess is not destroyed while it
        // still runs.
        p.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " did not finish";
        return QByteArray();
    }
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

TEST(BookFileWriter, OleColoursBecomeRgb)
{
    // OLE colours hold blue in the high byte and red in the low one: FF blue, C0 green, C0 red
    // becomes C0C0FF.
    EXPECT_EQ(oleToRgb(0xFFC0C0), 0xC0C0FFu);
    EXPECT_EQ(oleToRgb(0x0000FF), 0xFF0000u);
    // Three different bytes show that the outer two change places and the middle one stays.
    EXPECT_EQ(oleToRgb(0x123456), 0x563412u);
}

TEST(BookFileWriter, HtmlPageMatchesGoldenAndIsValidHtml)
{
    const auto book = twoPageBook();
    const QByteArray html = bookHtml(*book);
    compareGolden(html, dataPath(QStringLiteral("twopage.html")));
    EXPECT_TRUE(html.contains("<meta charset=\"utf-8\">"));
    EXPECT_TRUE(html.contains("<title>Opportunity List</title>")) << "the report's name, not its sheet's";
    EXPECT_TRUE(html.contains("&lt;&amp;&gt;"));
    EXPECT_TRUE(html.contains("colspan=\"3\""));
    EXPECT_EQ(html.count("class=\"pb\""), 1) << "a page break before the second page only";

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.htm"));
    ASSERT_TRUE(book->WriteFile(path, 9).ok());
    EXPECT_EQ(readAll(path), html);
    const auto lint = run(QStringLiteral("xmllint"), {QStringLiteral("--html"), QStringLiteral("--noout"), path});
    // The skip comes last, so the golden and content checks have already run and can still fail
    // the test.
    if (!lint)
        GTEST_SKIP() << "xmllint is not installed";
}

TEST(BookFileWriter, WorkbookReadsBackAsWritten)
{
    const auto book = twoPageBook();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.xlsx"));
    const Status written = book->WriteFile(path, 11);
    ASSERT_TRUE(written.ok()) << written.error().description.toStdString();
    // The system's Python, which the Debian spreadsheet reader belongs to, before any other on PATH.
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
    const auto facts = run(python, {dataPath(QStringLiteral("readxlsx.py")), path});
    // Unlike xmllint, Python is required here: without it the test fails instead of skipping.
    ASSERT_TRUE(facts.has_value());
    compareGolden(*facts, dataPath(QStringLiteral("twopage.xlsx.ref")));
    // The points a reader must see, whatever the golden file says.
    EXPECT_TRUE(facts->contains("cell A1 'Opportunity List' font Arial 14.0 bold fill solid FFC0C0FF"));
    EXPECT_TRUE(facts->contains("merges ['A1:C1']"));
    EXPECT_TRUE(facts->contains("rowbreaks [3]"));
    EXPECT_TRUE(facts->contains("paper 9 portrait"));
    // Workbook row heights are in points of 20 twips, so 22.5 stands for 450 twips in the book.
    EXPECT_TRUE(facts->contains("height 1 22.5"));
    // The page number code may be read back in either of two spellings, so both are accepted.
    EXPECT_TRUE(facts->contains("footer 'Report' 'Page &[Page] of &N'") || facts->contains("footer 'Report' 'Page &P of &N'"));
}

TEST(BookFileWriter, AmountsDatesAndPercentagesAreNumbersInTheWorkbook)
{
    ReportBook book;
    ASSERT_TRUE(book.setCellText(1, 1, QStringLiteral("Airfare")).ok());
    // The shown text and the value are passed separately; the workbook must carry 1230, not the
    // formatted string.
    ASSERT_TRUE(book.setCellNumber(1, 2, QStringLiteral("$1,230.00"), 1230, ReportBook::amountFormatCode(QStringLiteral("$"))).ok());
    ASSERT_TRUE(book.setCellNumber(1, 3, QStringLiteral("-45.50"), -45.5, ReportBook::amountFormatCode({})).ok());
    ASSERT_TRUE(book.setCellDate(1, 4, QDate(2026, 12, 31), QStringLiteral("12/31/26")).ok());
    // A percent format multiplies by 100 for display, so the value is the fraction 0.8.
    ASSERT_TRUE(book.setCellNumber(1, 5, QStringLiteral("80%"), 0.8, QStringLiteral("0%")).ok());
    // A typed cell written over with text is text again; a zip code stays the text it is.
    ASSERT_TRUE(book.setCellNumber(2, 1, QStringLiteral("9.00"), 9, ReportBook::amountFormatCode({})).ok());
    ASSERT_TRUE(book.setCellText(2, 1, QStringLiteral("none")).ok());
    // As a number this would lose its leading zero and read 2134.
    ASSERT_TRUE(book.setCellText(2, 2, QStringLiteral("02134")).ok());
    // The screen and the print show the text as before.
    EXPECT_EQ(book.CellText(1, 2), QStringLiteral("$1,230.00"));
    ASSERT_TRUE(book.setCellNumber(3, 1, QStringLiteral("¥2,000.00"), 2000, ReportBook::amountFormatCode(QStringLiteral("¥"))).ok());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("typed.xlsx"));
    const Status written = book.WriteFile(path, 11);
    ASSERT_TRUE(written.ok()) << written.error().description.toStdString();
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
    // The Python type is printed beside the value, which tells the text '02134' from a number.
    // Whole numbers read back as int, hence int 1230 but float -45.5.
    const auto facts = run(python, {QStringLiteral("-c"), QStringLiteral(
        "import sys, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
        "for ref in ('A1', 'B1', 'C1', 'D1', 'E1', 'A2', 'B2', 'A3'):\n"
        "    c = ws[ref]\n"
        "    print(ref, type(c.value).__name__, repr(c.value), c.number_format)\n"), path});
    ASSERT_TRUE(facts.has_value());
    const QString read = QString::fromUtf8(*facts);
    for (const char* expected : {"A1 str 'Airfare' General", "B1 int 1230 \"$\"#,##0.00", "C1 float -45.5 #,##0.00",
                                 "D1 datetime datetime.datetime(2026, 12, 31, 0, 0) yyyy-mm-dd", "E1 float 0.8 0%",
                                 "A2 str 'none' General", "B2 str '02134' General", "A3 int 2000 \"¥\"#,##0.00"})
        EXPECT_TRUE(read.contains(QString::fromUtf8(expected))) << expected << "\n" << read.toStdString();
}

TEST(BookFileWriter, OfficeSuitePrintsTheWorkbookOnTwoPages)
{
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "the office suite or pdfinfo is not installed";
    const auto book = twoPageBook();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.xlsx"));
    ASSERT_TRUE(book->WriteFile(path, 11).ok());
    // A profile inside the temporary folder keeps this run apart from the user's own office
    // profile. Creating it slows the start, so the limit is three minutes instead of one.
    const auto converted = run(QStringLiteral("soffice"),
                               {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                                QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                                QStringLiteral("--outdir"), dir.path(), path},
                               180000);
    ASSERT_TRUE(converted.has_value());
    // The converter names its output after the input file, so report.xlsx becomes report.pdf in
    // the output folder.
    const auto info = run(QStringLiteral("pdfinfo"), {dir.filePath(QStringLiteral("report.pdf"))});
    ASSERT_TRUE(info.has_value());
    EXPECT_TRUE(info->contains("Pages:           2")) << info->toStdString();
}

TEST(BookFileWriter, FailedWriteKeepsTheOldFileAndUnknownTypesAreRefused)
{
    const auto book = twoPageBook();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.htm"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // Type 7 is neither 9 nor 11, so the call must be refused with the existing file untouched.
    const Status refused = book->WriteFile(path, 7);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().number, 20012u);
    EXPECT_EQ(readAll(path), QByteArray("old"));
    // A folder that does not exist: nothing written, an error that names the path.
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/r.xlsx"));
    const Status failed = book->WriteFile(missing, 11);
    EXPECT_FALSE(failed.ok());
    EXPECT_TRUE(failed.error().description.contains(missing));
}

} // namespace
} // namespace qv::reports
