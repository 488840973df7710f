// The export formats byte for byte against golden files (QUORVEL_UPDATE_GOLDEN=1 rewrites them from
// the output), the completion of the file name, and what a failed export leaves behind.
#include "exportfixture.h"
#include "mdlexport.h"

#include "language.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace qv::grid;
using gridtest::ExportData;

// A file that cannot be opened yields "(missing)" instead of an empty array, so a lost golden file
// cannot pass as equal to an empty export and the failure text shows the cause.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// The tests share one ExportState, which SetUp points at the fixture's own data set; a test then
// changes just the settings it is about. Messages go to a recording port, so a test can also
// demand that an export raised none.
class MdlExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Grouping, decimal signs and the currency symbol in the expected bytes ("1,234.50", "$")
        // depend on the locale, and the page texts on the language. Both settings outlast a test,
        // so TearDown takes them back.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        qv::text::setLanguageOverride(qv::text::Language::English);
        // The state holds plain pointers into data. That is why data is declared before state:
        // members go in reverse order, so the pointers never outlive what they point at.
        state.ExportRecordset = &data.rs;
        state.ExportTitles = &data.titles;
        state.ExportColumns = data.columnNames;
        state.ExportDelimiter = QStringLiteral("; ");
        state.ExportFontName = QStringLiteral("Noto Sans");
        // The caption carries <, > and & so that the golden page also shows how markup characters
        // in it come out.
        state.ExportCaption = QStringLiteral("Orders <Q1> & more");
        // A fixed date keeps the golden files the same from day to day.
        state.ExportDate = QDate(2026, 3, 7);
    }
    void TearDown() override
    {
        qv::text::setLanguageOverride(std::nullopt);
        QLocale::setDefault(QLocale::c());
    }
    // Exports the fixture's state into memory. A failure is recorded with EXPECT rather than
    // ASSERT, because ASSERT cannot leave a function that returns a value; the caller then gets
    // whatever bytes had been written.
    QByteArray written(ExportFormat format)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        const qv::Status s = MdlExport::writeExport(state, format, buffer);
        EXPECT_TRUE(s.ok()) << s.error().description.toStdString();
        return buffer.data();
    }
    // In update mode the output is stored first and then compared with itself, so a rewriting run
    // passes whatever the output is, and the changed .ref files have to be looked at by hand. The
    // ASSERT leaves this helper only, not the calling test.
    void expectGolden(const QByteArray& actual, const QString& name)
    {
        const QString path = QStringLiteral(QUORVEL_GRID_DATA_DIR "/") + name + QStringLiteral(".ref");
        if (qEnvironmentVariable("QUORVEL_UPDATE_GOLDEN") == QLatin1String("1")) {
            // The file object ends with this block, which flushes and closes it before readFile
            // opens the same path.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(actual);
        }
        EXPECT_EQ(actual, readFile(path)) << name.toStdString();
    }

    // Must stay above scope, whose initializer uses this pointer.
    std::shared_ptr<qv::ui::RecordingMessageBoxPort> boxes = std::make_shared<qv::ui::RecordingMessageBoxPort>();
    qv::ui::ScopedMessageBoxPort scope{boxes};
    ExportData data;
    ExportState state;
};

TEST_F(MdlExportTest, EveryFormatMatchesItsGoldenFileForAllRowsAndForTheSelectedRows)
{
    struct Case {
        ExportFormat format;
        const char* name;
        const char* extension;
    };
    const Case cases[] = {{ExportFormat::Html, "export_html", ".htm"},
                          {ExportFormat::Tab, "export_tab", ".txt"},
                          {ExportFormat::Csv, "export_csv", ".csv"},
                          {ExportFormat::Other, "export_other", ".txt"}};
    for (const Case& c : cases) {
        // Set anew for each format, since the second half of the loop leaves it false.
        state.ExportAllRows = true;
        expectGolden(written(c.format),
                     QString::fromLatin1(c.name) + QStringLiteral("_all") + QLatin1String(c.extension));
        // Rows 2 and 3 selected: the HTML stripes follow the rows' own numbers.
        ASSERT_FALSE(data.rs.SysSetMutliSelectRows(true, 2));
        // These calls return true on failure, hence ASSERT_FALSE. Ctrl adds row 3 to the
        // selection; row 2 has to stay selected for the output to match the "_rows23" file.
        ASSERT_FALSE(data.rs.SysSetMutliSelectRows(true, 3, qv::datasource::Enum_SelectRow::Ctrl));
        state.ExportAllRows = false;
        expectGolden(written(c.format),
                     QString::fromLatin1(c.name) + QStringLiteral("_rows23") + QLatin1String(c.extension));
        // Each format starts from an empty selection, so the rows chosen for one cannot affect the
        // next.
        ASSERT_FALSE(data.rs.ClearSelectRows());
    }
    EXPECT_TRUE(boxes->records().isEmpty());
}

TEST_F(MdlExportTest, TheHtmlPageTakesTheChineseTextsAndDate)
{
    // Only the language changes here; the default locale stays the one from SetUp.
    qv::text::setLanguageOverride(qv::text::Language::Chinese);
    expectGolden(written(ExportFormat::Html), QStringLiteral("export_html_zh.htm"));
}

TEST_F(MdlExportTest, WithNoRowSelectedOnlyTheHeaderIsWritten)
{
    ASSERT_FALSE(data.rs.ClearSelectRows());
    state.ExportAllRows = false;
    state.ExportColumns = {QStringLiteral("F_QTY"), QStringLiteral("F_ID")};
    // Columns come out in the order of ExportColumns, not of the data source, under their titles'
    // names: F_QTY gives "Qty" and F_ID gives "No.". The header line ends in CR LF even when no
    // row follows.
    EXPECT_EQ(written(ExportFormat::Csv), QByteArray("\"Qty\",\"No.\"\r\n"));
    state.ExportColumns.clear();
    // Without columns the header is still written, as a bare line end.
    EXPECT_EQ(written(ExportFormat::Tab), QByteArray("\r\n"));
}

TEST_F(MdlExportTest, CellQuotingAndGuards)
{
    struct Case {
        const char* name;
        ExportFormat format;
        const char* field;
        qint32 row;
        const char* expected;
    };
    // In CSV, text is put in quotes throughout, while a number, date or boolean gets them only
    // when its formatted text needs them: 1,234.50 holds a comma and is quoted, -7.00 is not. A
    // Null gives nothing at all in CSV, not even a pair of quotes, and &nbsp; in HTML. The HTML
    // texts begin with the alignment value because the cell text continues an "align=" already
    // written.
    const Case cases[] = {
        {"grouped number quoted in CSV", ExportFormat::Csv, "F_QTY", 1, "\"1,234.50\""},
        {"grouped number bare in tab", ExportFormat::Tab, "F_QTY", 1, "1,234.50"},
        {"negative number keeps its sign", ExportFormat::Csv, "F_QTY", 2, "-7.00"},
        {"currency with symbol", ExportFormat::Csv, "F_AMOUNT", 1, "\"$-1,234.50\""},
        {"currency in html", ExportFormat::Html, "F_AMOUNT", 1, "right>$-1,234.50"},
        {"text quote doubled", ExportFormat::Csv, "F_NAME", 2, "\"Say \"\"hi\"\", <b>\""},
        {"text in html", ExportFormat::Html, "F_NAME", 2, "left>Say&nbsp;&quot;hi&quot;,&nbsp;&lt;b&gt;"},
        {"formula guarded", ExportFormat::Tab, "F_NAME", 3, "'=SUM(A1:A2)"},
        {"formula guarded in CSV", ExportFormat::Csv, "F_NAME", 3, "\"'=SUM(A1:A2)\""},
        {"formula marked as text in html", ExportFormat::Html, "F_NAME", 3, "left sdnum=\"1033;0;@\" style=\"mso-number-format:'\\@'\">=SUM(A1:A2)"},
        {"line break quoted in other", ExportFormat::Other, "F_NOTE", 3, "\"line one\r\nline two\""},
        {"line break quoted in tab", ExportFormat::Tab, "F_NOTE", 3, "\"line one\r\nline two\""},
        {"tab quoted in tab", ExportFormat::Tab, "F_NOTE", 1, "\"a\tb\""},
        {"tab unchanged in other", ExportFormat::Other, "F_NOTE", 1, "a\tb"},
        {"inner quote unchanged in tab", ExportFormat::Tab, "F_NAME", 2, "Say \"hi\", <b>"},
        {"inner quote unchanged in other", ExportFormat::Other, "F_NAME", 2, "Say \"hi\", <b>"},
        {"null empty", ExportFormat::Csv, "F_NOTE", 2, ""},
        {"null in html", ExportFormat::Html, "F_DAY", 2, "left>&nbsp;"},
        {"boolean", ExportFormat::Csv, "F_DONE", 2, "N"},
        {"boolean in html", ExportFormat::Html, "F_DONE", 1, "center>Y"},
        {"locked flag", ExportFormat::Other, "F_LOCK", 2, "Y"},
        {"date", ExportFormat::Csv, "F_DAY", 3, "2026-12-31"},
        {"multi-mode stored value", ExportFormat::Tab, "F_MODE", 1, "2"},
    };
    for (const Case& c : cases) {
        const auto text =
            MdlExport::ExportCellText(state, *data.rs.Item(QString::fromLatin1(c.field)), c.row, c.format);
        // Has to be an ASSERT, as the next line takes the value out of the result.
        ASSERT_TRUE(text.ok()) << c.name;
        EXPECT_EQ(text.value(), QString::fromUtf8(c.expected)) << c.name;
    }
    // The delimiter now occurs inside the date 2026-12-31, which would split the cell in two. The
    // quotes therefore depend on the text meeting the delimiter, not on the field being a text
    // field.
    state.ExportDelimiter = QStringLiteral("2026");
    EXPECT_EQ(MdlExport::ExportCellText(state, *data.rs.Item(QStringLiteral("F_DAY")), 3, ExportFormat::Other).value(),
              QStringLiteral("\"2026-12-31\""));
}

TEST_F(MdlExportTest, TextsAreWrittenUnchangedUnlessTheyWouldBreakTheFileOrRunAsAFormula)
{
    struct Case {
        const char* text;
        const char* tab;
        const char* csv;
        const char* other; // delimiter "; "
        const char* html;  // the HTML cell after "align="
    };
    // A leading sign alone does not make a formula: "+49 89 123456" and "-7.5" pass unchanged,
    // while "-2+3" gets an apostrophe. Text that already starts with '= gets a second one, so "=1"
    // and "'=1" stay distinguishable in the file. HTML adds no apostrophe and marks the cell as
    // text instead. In tab and other formats inner quotes are left alone, but a quote at the very
    // start forces quoting and doubling.
    const Case cases[] = {
        {"say \"hi\"", "say \"hi\"", "\"say \"\"hi\"\"\"", "say \"hi\"", "left>say&nbsp;&quot;hi&quot;"},
        {"+49 89 123456", "+49 89 123456", "\"+49 89 123456\"", "+49 89 123456", "left>+49&nbsp;89&nbsp;123456"},
        {"-7.5", "-7.5", "\"-7.5\"", "-7.5", "left>-7.5"},
        {"=1+1", "'=1+1", "\"'=1+1\"", "'=1+1", "left sdnum=\"1033;0;@\" style=\"mso-number-format:'\\@'\">=1+1"},
        {"@SUM(A1)", "'@SUM(A1)", "\"'@SUM(A1)\"", "'@SUM(A1)", "left sdnum=\"1033;0;@\" style=\"mso-number-format:'\\@'\">@SUM(A1)"},
        {"-2+3", "'-2+3", "\"'-2+3\"", "'-2+3", "left sdnum=\"1033;0;@\" style=\"mso-number-format:'\\@'\">-2+3"},
        {"'=1", "''=1", "\"''=1\"", "''=1", "left sdnum=\"1033;0;@\" style=\"mso-number-format:'\\@'\">'=1"},
        {"\"quoted\" start", "\"\"\"quoted\"\" start\"", "\"\"\"quoted\"\" start\"", "\"\"\"quoted\"\" start\"", "left>&quot;quoted&quot;&nbsp;start"},
        {"a; b", "a; b", "\"a; b\"", "\"a; b\"", "left>a;&nbsp;b"},
        {"a,b", "a,b", "\"a,b\"", "a,b", "left>a,b"},
        {"two\nlines", "\"two\nlines\"", "\"two\nlines\"", "\"two\nlines\"", "left>two\nlines"},
    };
    qv::datasource::ClsFields* name = data.rs.Item(QStringLiteral("F_NAME"));
    // Every case overwrites row 1 of F_NAME, so the field needs no resetting between cases.
    for (const Case& c : cases) {
        (void)name->storeValue(1, qv::Variant::fromString(QString::fromUtf8(c.text)));
        const std::pair<ExportFormat, const char*> formats[] = {
            {ExportFormat::Tab, c.tab}, {ExportFormat::Csv, c.csv}, {ExportFormat::Other, c.other},
            {ExportFormat::Html, c.html}};
        for (const auto& [format, expected] : formats) {
            const auto text = MdlExport::ExportCellText(state, *name, 1, format);
            ASSERT_TRUE(text.ok()) << c.text;
            EXPECT_EQ(text.value(), QString::fromUtf8(expected)) << c.text << " in format " << qint32(format);
        }
    }
    // A header name is marked alike; the others keep their plain cell.
    data.titles.Item(qv::Variant::fromString(QStringLiteral("F_NAME")))->DisplayName = QStringLiteral("=Name");
    // Row 1 still holds the last case, "two" and "lines" on two lines. It is no formula, so it
    // adds no mark to the count below.
    const QString page = QString::fromUtf8(written(ExportFormat::Html));
    EXPECT_TRUE(page.contains(QStringLiteral("valign=\"middle\" sdnum=\"1033;0;@\" style=\"mso-number-format:'\\@'\"><FONT "
                                             "color=white  style=\"BACKGROUND-COLOR: #1e69b5\" >=Name</FONT></td>")));
    EXPECT_EQ(page.count(QStringLiteral("sdnum=")), 3); // "=Mode", "=Name" and the formula of row 3
    EXPECT_TRUE(boxes->records().isEmpty());
}

TEST_F(MdlExportTest, EncodersReplaceInTheirOrder)
{
    // The ampersand has to be replaced before the other characters; otherwise the & of a fresh
    // &lt; would be encoded again into &amp;lt;. For the same reason a literal "&nbsp;" in the
    // input ends as "&amp;nbsp;" and is shown as typed.
    EXPECT_EQ(MdlExport::HtmlEncode(QStringLiteral("a & <b> \"c\"&nbsp;")),
              QStringLiteral("a&nbsp;&amp;&nbsp;&lt;b&gt;&nbsp;&quot;c&quot;&amp;nbsp;"));
    EXPECT_EQ(MdlExport::CsvQuote(QStringLiteral("x\"y")), QStringLiteral("\"x\"\"y\""));
    // An empty text still gets its pair of quotes, unlike the Null cell in CSV, which stays blank.
    EXPECT_EQ(MdlExport::CsvQuote(QString()), QStringLiteral("\"\""));
}

TEST_F(MdlExportTest, TheFileNameIsCompletedByFormat)
{
    struct Case {
        const char* name;
        ExportFormat format;
        const char* expected;
    };
    // An extension that is present wins over the format, so x.HTM keeps its name for CSV. Only the
    // last path part counts: the dot in the folder a.b is ignored, while the one leading .profile
    // does count. A closing dot is used and not doubled, and the Other format adds nothing.
    const Case cases[] = {
        {"/docs/OUTPUT", ExportFormat::Html, "/docs/OUTPUT.HTM"},
        {"/docs/OUTPUT", ExportFormat::Tab, "/docs/OUTPUT.TXT"},
        {"/docs/OUTPUT", ExportFormat::Csv, "/docs/OUTPUT.CSV"},
        {"/docs/OUTPUT", ExportFormat::Other, "/docs/OUTPUT"},
        {"/docs/OUTPUT.", ExportFormat::Html, "/docs/OUTPUT.HTM"},
        {"/docs/OUTPUT.", ExportFormat::Other, "/docs/OUTPUT."},
        {"/a.b/OUTPUT", ExportFormat::Csv, "/a.b/OUTPUT.CSV"},
        {"/docs/x.HTM", ExportFormat::Csv, "/docs/x.HTM"},
        {"/docs/.profile", ExportFormat::Tab, "/docs/.profile"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MdlExport::completeFileName(QString::fromUtf8(c.name), c.format), QString::fromUtf8(c.expected))
            << c.name;
}

TEST_F(MdlExportTest, ExportToFileReplacesAnEarlierFileAndAFailureLeavesItAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("x.HTM"));
    {
        // The block closes the file before the export replaces it. The long filler would show as a
        // tail if new content were merely laid over the old.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5000, 'o'));
    }
    // ExportToFile takes no state argument and works on this shared one, so the fixture's settings
    // are assigned to it first.
    MdlExport::state() = state;
    MdlExport::state().ExportFileName = target;
    ASSERT_TRUE(MdlExport::ExportToFile(ExportFormat::Csv).ok());
    EXPECT_EQ(MdlExport::state().ExportFileName, target);
    const QByteArray csv = readFile(target);
    // written() uses the fixture's own state, which must therefore still match the shared one
    // here. The column appended next goes into the shared state only.
    EXPECT_EQ(csv, written(ExportFormat::Csv)); // CSV text in a file named like a page, nothing left of the old one

    // A column that is no field of the data source ends the export; the earlier file stays whole.
    MdlExport::state().ExportColumns.append(QStringLiteral("F_GONE"));
    const qv::Status failed = MdlExport::ExportToFile(ExportFormat::Csv);
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(readFile(target), csv);
    // One file in the folder means that the failed export left no half-written file beside the
    // target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("x.HTM")});

    // A folder that does not exist cannot take the file.
    MdlExport::state().ExportColumns = data.columnNames;
    MdlExport::state().ExportFileName = dir.filePath(QStringLiteral("none/OUTPUT"));
    const qv::Status noFolder = MdlExport::ExportToFile(ExportFormat::Tab);
    EXPECT_FALSE(noFolder.ok());
    EXPECT_EQ(noFolder.error().number, 75u);
    // The completed name is stored even though the export failed, so completion comes before the
    // attempt to create the file.
    EXPECT_EQ(MdlExport::state().ExportFileName, dir.filePath(QStringLiteral("none/OUTPUT.TXT")));
}

} // namespace
