// The quote, contract and agreement windows over a recording data port and the shipped templates,
// offscreen: the head cells by the template's name, pages of 27 lines, "Next Page..." and the
// totals, the composed cells, Null values, the failure path, the template choice through the entry,
// and the saved workbook read back by openpyxl.
#include "templatereportwindows.h"

#include "bookprinter.h"
#include "clsgetrecord.h"
#include "reportfiledialog.h"
#include "reportstate.h"
#include "reportwindowtable.h"

#include "language.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <optional>

namespace qv::reports {
namespace {

Variant S(const QString& s)
{
    return Variant::fromString(s);
}
Variant D(double v)
{
    return Variant::fromDouble(v);
}
// Stands for a missing field value; the assignments below share this one object.
const Variant N = Variant::null();

// Builds a recordset from literal cells. Each row must have at least as many cells as there are
// columns, because cells are read by column index.
Recordset table(const QStringList& columns, const QList<QList<Variant>>& rows)
{
    QList<FieldInfo> fields;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        // The first value that is not Null gives the column its type. A column with nothing but
        // Nulls, or a table without rows, stays String.
        VarType type = VarType::String;
        for (const QList<Variant>& row : rows)
            if (!row.at(c).isNull()) {
                type = row.at(c).type();
                break;
            }
        fields.append(FieldInfo{columns.at(c), type, 8, true});
    }
    Recordset rs(fields);
    // A refused row marks the test as failed but does not stop it, so the recordset still comes
    // back with the rows that were accepted.
    for (const QList<Variant>& row : rows)
        EXPECT_TRUE(rs.appendRow(row).ok());
    return rs;
}

// A head row by column, every column of the three windows present (Null unless given).
Recordset headRow(const QMap<QString, Variant>& values)
{
    static const QStringList columns = {
        "F_QTLID", "F_QTLNO", "F_SCID", "F_SCNO", "F_AGRID", "F_AGRNO", "ACC_SNAME", "ACC_BANKNAME", "ACC_TAXNO",
        "ACC_BANKNO", "F_QTBILLTO", "F_QTDELIVERPLACE", "F_CNTRCTBILLTO", "F_CNTRCTDELIVERPLACE", "SR_NO",
        "ASSET_NAME", "ASSET_NO", "ASSET_SN", "ASSET_OWNERNO", "F_QTLTIME", "F_QTLVALIDITY", "F_SCSDATE", "PL_NAME",
        "CONTACT_SURNAME", "CONTACT_GIVENNAME", "F_DESCRIPT", "F_QTDELIVERDATE", "F_QTDELIVERMODE", "F_QTPAYMETHOD",
        "F_CNTRCTDELIVERDATE", "F_CNTRCTDELIVERMODE", "F_CNTRCTPAYMETHOD", "F_RESPONDMODE", "F_AGRSTARTTIME",
        "F_RESPONDTIME", "F_AGRENDTIME", "AGRTYPE_DESCRIPT", "CURR_CODE", "F_TTPRICE", "TOTAL_DISCOUNT",
        "F_TTVALUE"};
    QList<Variant> row;
    // The loop runs over the fixed column list, so a key in values that is not in the list is
    // dropped without notice. A new column has to be added to the list as well.
    for (const QString& c : columns)
        row.append(values.value(c, N));
    return table(columns, {row});
}

// Every value differs from the others, so a cell filled from the wrong column shows up in a
// comparison. The amounts agree with each other: 1500 - 250.5 = 1249.5. The three ID columns are
// not given and come out Null; the requests take their key from ReportCondition instead.
QMap<QString, Variant> fullHead()
{
    return {{"F_QTLNO", S("Q-7")},
            {"F_SCNO", S("C-9")},
            {"F_AGRNO", S("A-3")},
            {"ACC_SNAME", S("Acme")},
            {"ACC_BANKNAME", S("First Bank")},
            {"ACC_TAXNO", S("TX-1")},
            {"ACC_BANKNO", S("BA-2")},
            {"F_QTBILLTO", S("Bill St 1")},
            {"F_QTDELIVERPLACE", S("Dock 4")},
            {"F_CNTRCTBILLTO", S("Contract Bill")},
            {"F_CNTRCTDELIVERPLACE", S("Contract Dock")},
            {"SR_NO", S("SR-11")},
            {"ASSET_NAME", S("Press")},
            {"ASSET_NO", S("AS-5")},
            {"ASSET_SN", S("SN-6")},
            {"ASSET_OWNERNO", S("OW-8")},
            {"F_QTLTIME", S("2026-03-01")},
            {"F_QTLVALIDITY", S("2026-04-01")},
            {"F_SCSDATE", S("2026-05-01")},
            {"PL_NAME", S("Retail 2026")},
            {"CONTACT_SURNAME", S("Li")},
            {"CONTACT_GIVENNAME", S("Wei")},
            {"F_DESCRIPT", S("Rush")},
            {"F_QTDELIVERDATE", S("2026-03-15")},
            {"F_QTDELIVERMODE", S("Truck")},
            {"F_QTPAYMETHOD", S("Wire")},
            {"F_CNTRCTDELIVERDATE", S("2026-06-15")},
            {"F_CNTRCTDELIVERMODE", S("Ship")},
            {"F_CNTRCTPAYMETHOD", S("Cheque")},
            {"F_RESPONDMODE", S("On site")},
            {"F_AGRSTARTTIME", S("2026-01-01")},
            {"F_RESPONDTIME", S("4 h")},
            {"F_AGRENDTIME", S("2026-12-31")},
            {"AGRTYPE_DESCRIPT", S("Gold")},
            {"CURR_CODE", S("USD")},
            {"F_TTPRICE", D(1500)},
            {"TOTAL_DISCOUNT", D(250.5)},
            {"F_TTVALUE", D(1249.5)}};
}

// Line i carries its own number in the code, name, count and sequence, so a cell tells which line
// it came from. The defaults fit quotes and contracts; agreements pass their own column names. A
// count of 0 gives the columns without rows.
Recordset lines(int count, const char* numberColumn = "PRD_NO", const char* nameColumn = "PRD_NAME",
                const char* countColumn = "F_PRDCOUNT")
{
    QList<QList<Variant>> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({S(QStringLiteral("P%1").arg(i)), S(QStringLiteral("Item %1").arg(i)), D(i), D(1234.5), D(1234.5 * i),
                     Variant::fromLong(i)});
    return table({QString::fromLatin1(numberColumn), QString::fromLatin1(nameColumn), QString::fromLatin1(countColumn),
                  "F_NETPRICE", "SMALL_TOTAL", "F_SEQUENCENO"},
                 rows);
}

// The postal code is Null on purpose: the printed address then ends in the blank that would stand
// before it, "Lake Rd 9 ".
Recordset company()
{
    return table({"F_ACCSNAME", "M_ADDR_PROVINCE", "M_ADDR_CITY", "M_ADDR_DETAIL", "M_ADDR_POSTALCODE", "F_ACCTEL"},
                 {{S("Own Co"), S("Zhejiang"), S("Hangzhou"), S("Lake Rd 9"), N, S("0571-1")}});
}

// Answers from recordsets that a test can replace between two windows, and keeps the arguments of
// each request in order, so that a test can check both the cells and the queries behind them.
class FakePort : public TemplateDataPort {
public:
    Recordset head;
    Recordset detail;
    Recordset self = company();
    // A negative value makes the head request fail with that value; the request for the lines is
    // not affected.
    qint32 headAnswer = 0;
    ErrorInfo error;
    // One entry per request: four strings (frame, master, condition, order) from OpenRecordset, a
    // single string from OpenRecordsetByString.
    QList<QStringList> calls;

    qint32 OpenRecordset(Recordset& rs, const QString& frame, const QString& master, const QString& condition,
                         const QString& order) override
    {
        // Recorded before the failure check, so a refused head request is listed too.
        calls.append({frame, master, condition, order});
        // The head is asked for by a condition, the lines by their master record.
        if (master.isEmpty() && headAnswer < 0)
            return headAnswer;
        // A failed head request has returned by now and left rs untouched.
        rs = master.isEmpty() ? head : detail;
        return 0;
    }
    // Gives the company row whatever the query says; the text of the query is checked through
    // calls.
    qint32 OpenRecordsetByString(Recordset& rs, const QString& query) override
    {
        calls.append({query});
        rs = self;
        return 0;
    }
    ErrorInfo lastError() override { return error; }
};

// The macro has to expand to a string literal, since QStringLiteral accepts nothing else.
QString templateSource(const QString& language, const QString& file)
{
    return QStringLiteral(QUORVEL_REPORT_TEMPLATES) + u'/' + language + u'/' + file;
}

// Builds windows against state that outlives a single test: the data port, the language override
// and reportState(). SetUp puts in known values, and open() takes a window as far as its loaded
// books without showing it.
class TemplateWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected texts are English, so the language must be fixed before a window writes its
        // labels.
        text::setLanguageOverride(text::Language::English);
        setTemplateDataPort(port);
        ReportState& state = reportState();
        // These are the quote's values; the contract and agreement tests overwrite the frame and
        // the key before they open a window.
        state.FrameName = QStringLiteral("QuoteMyQuote");
        state.ReportCondition = QStringLiteral("qid-1");
        state.ReportGroupTitle = QStringLiteral("Rep Smith");
        port->head = headRow(fullHead());
    }
    // The port and the language override are global, so both are taken back here and the next test
    // does not inherit them.
    void TearDown() override
    {
        setTemplateDataPort(nullptr);
        text::setLanguageOverride(std::nullopt);
    }

    // A copy of a shipped template under another name.
    QString copyTemplate(const QString& source, const QString& name)
    {
        const QString path = dir.filePath(name);
        // QFile::copy does not overwrite, and the loops below open the same name several times
        // within one temporary directory.
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(templateSource(QStringLiteral("en"), source), path)) << source.toStdString();
        return path;
    }

    // Follows the order a window needs: template path, construction, prepare(), then load(), which
    // builds the books. The source picks the template's content and the name picks the file name
    // the window sees, so a test can vary one without the other.
    std::unique_ptr<TemplateReportWindow> open(TemplateReportDesign design, const QString& source,
                                               const QString& name)
    {
        // A full path goes in here; after the window is built the same field holds just the file
        // name.
        reportState().TemplateFileName = copyTemplate(source, name);
        auto window = std::make_unique<TemplateReportWindow>(std::move(design));
        const Status prepared = window->prepare();
        EXPECT_TRUE(prepared.ok()) << prepared.error().description.toStdString();
        window->load();
        // Turns each recorded message box into a test failure, then empties the record so that the
        // next open() in the same test does not report it again.
        if (!allowBoxes) {
            for (const auto& r : boxPort->records())
                ADD_FAILURE() << "box: " << r.request.text.toStdString();
            boxPort->clear();
        }
        return window;
    }

    std::shared_ptr<FakePort> port = std::make_shared<FakePort>();
    std::shared_ptr<ui::RecordingMessageBoxPort> boxPort = std::make_shared<ui::RecordingMessageBoxPort>();
    // Has to be declared after boxPort, from which it is initialised; members are destroyed in
    // reverse, so this scope ends while the recorder still exists.
    ui::ScopedMessageBoxPort boxes{boxPort};
    QTemporaryDir dir;
    bool allowBoxes = false; // the failure tests look at the boxes themselves
};

// The first row of each 53-row page plus one closing entry just past the last page, so the list
// has pages + 1 entries. For 2 pages: 1, 54, 107.
QList<qint32> pageStarts(int pages)
{
    QList<qint32> out;
    for (int p = 0; p <= pages; ++p)
        out.append(1 + 53 * p);
    return out;
}

TEST_F(TemplateWindows, QuotePagesHoldTwentySevenLinesAndTheTotalsOnTheLast)
{
    // The counts sit on both sides of each page change: 27 lines fill a page, 28 open the second,
    // 54 fill that one and 55 open the third. No lines at all still give one page.
    struct Case {
        int lines;
        int pages;
    } cases[] = {{0, 1}, {1, 1}, {27, 1}, {28, 2}, {54, 2}, {55, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // The port lives through the whole loop, and the count of three requests below holds for a
        // single window.
        port->calls.clear();
        port->detail = lines(c.lines);
        auto w = open(quoteDesign(), QStringLiteral("Quote/Quote.vts"), QStringLiteral("Quote.vts"));
        ASSERT_TRUE(boxPort->records().isEmpty());
        EXPECT_EQ(reportState().PageBreaks, pageStarts(c.pages));
        EXPECT_EQ(w->pageBox().count(), c.pages);
        ReportBook& work = w->workBook();
        // Rows in front of the last page. With 28 lines there are 2 pages, so base is 53 and the
        // totals stand in rows 98 to 100.
        const qint32 base = 53 * (c.pages - 1);
        EXPECT_EQ(work.CellText(base + 45, 4), QStringLiteral("Sum Total"));
        EXPECT_EQ(work.CellText(base + 45, 12), QStringLiteral("USD 1,500.00"));
        EXPECT_EQ(work.CellText(base + 46, 4), QStringLiteral("Total Discount"));
        // The head row holds the discount as a positive 250.5; the minus is added when the cell is
        // written.
        EXPECT_EQ(work.CellText(base + 46, 12), QStringLiteral("USD -250.50"));
        EXPECT_EQ(work.CellText(base + 47, 4), QStringLiteral("Total Value"));
        EXPECT_EQ(work.CellText(base + 47, 12), QStringLiteral("USD 1,249.50"));
        // On the pages before the last, "Next Page..." takes the cell that holds the discount on
        // the last page. The neighbouring total cells must stay empty there.
        for (int p = 1; p < c.pages; ++p) {
            EXPECT_EQ(work.CellText(53 * (p - 1) + 46, 12), QStringLiteral("Next Page..."));
            EXPECT_TRUE(work.CellText(53 * (p - 1) + 45, 12).isEmpty());
            EXPECT_TRUE(work.CellText(53 * (p - 1) + 46, 4).isEmpty());
        }
        // Line k in row 53 (p - 1) + 18 + (k - 1) mod 27.
        for (int k = 1; k <= c.lines; ++k) {
            const qint32 row = 53 * ((k - 1) / 27) + 18 + (k - 1) % 27;
            // Stops at the first misplaced line instead of reporting each line after it as well.
            ASSERT_EQ(work.CellText(row, 2), QString::number(k)) << k;
            EXPECT_EQ(work.CellText(row, 4), QStringLiteral("P%1").arg(k));
            EXPECT_EQ(work.CellText(row, 6), QStringLiteral("Item %1").arg(k));
            // The count is stored as a double but printed without decimals, unlike the price.
            EXPECT_EQ(work.CellText(row, 10), QString::number(k));
            EXPECT_EQ(work.CellText(row, 12), QStringLiteral("1,234.50"));
        }
        if (c.lines == 0) {
            EXPECT_TRUE(work.CellText(18, 2).isEmpty());
        }
        // Written as plain row numbers, so that a mistake in the formulas above cannot hide
        // itself: 71 = 53 + 18, 98 = 53 + 45, 100 = 53 + 47.
        if (c.lines == 28) {
            EXPECT_EQ(work.CellText(71, 2), QStringLiteral("28"));
            EXPECT_EQ(work.CellText(98, 12), QStringLiteral("USD 1,500.00"));
            EXPECT_EQ(work.CellText(100, 12), QStringLiteral("USD 1,249.50"));
        }
        // The requests: the head by its key, the company, the lines in their order.
        ASSERT_EQ(port->calls.size(), 3);
        EXPECT_EQ(port->calls[0], (QStringList{"QuoteMyQuote", "", "F_QTLID='qid-1'", ""}));
        EXPECT_EQ(port->calls[1], QStringList{"VW_ACCOUNT_SELF"});
        EXPECT_EQ(port->calls[2], (QStringList{"QuoteDetail", "qid-1", "", "F_SEQUENCENO"}));
    }
}

TEST_F(TemplateWindows, EveryPageRepeatsTheHeadCurrencyHeadingsAndCompany)
{
    // 60 lines make three pages of 27, 27 and 6, which gives a first, a middle and a last page to
    // compare.
    port->detail = lines(60);
    auto w = open(quoteDesign(), QStringLiteral("Quote/Quote.vts"), QStringLiteral("Quote.vts"));
    ReportBook& work = w->workBook();
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const qint32 b = 53 * p;
        EXPECT_EQ(work.CellText(b + 2, 2), QStringLiteral("Quote # Q-7"));
        EXPECT_EQ(work.CellText(b + 4, 4), QStringLiteral("Acme"));
        EXPECT_EQ(work.CellText(b + 4, 10), QStringLiteral("First Bank"));
        EXPECT_EQ(work.CellText(b + 6, 4), QStringLiteral("TX-1"));
        EXPECT_EQ(work.CellText(b + 6, 10), QStringLiteral("BA-2"));
        EXPECT_EQ(work.CellText(b + 8, 4), QStringLiteral("Bill St 1"));
        EXPECT_EQ(work.CellText(b + 8, 10), QStringLiteral("Dock 4"));
        // The plain quote layout leaves this cell empty; the asset layout puts the asset number
        // here.
        EXPECT_EQ(work.CellText(b + 9, 4), QString());
        EXPECT_EQ(work.CellText(b + 11, 4), QStringLiteral("2026-03-01"));
        EXPECT_EQ(work.CellText(b + 12, 4), QStringLiteral("2026-04-01"));
        // Surname first, then one blank, then the given name.
        EXPECT_EQ(work.CellText(b + 13, 4), QStringLiteral("Li Wei"));
        // Comes from ReportGroupTitle in the shared state, not from the head row.
        EXPECT_EQ(work.CellText(b + 14, 4), QStringLiteral("Rep Smith"));
        EXPECT_EQ(work.CellText(b + 14, 10), QStringLiteral("Rush"));
        EXPECT_EQ(work.CellText(b + 11, 10), QStringLiteral("2026-03-15"));
        EXPECT_EQ(work.CellText(b + 12, 10), QStringLiteral("Truck"));
        EXPECT_EQ(work.CellText(b + 13, 10), QStringLiteral("Wire"));
        EXPECT_EQ(work.CellText(b + 16, 12), QStringLiteral("Net Price USD"));
        EXPECT_EQ(work.CellText(b + 16, 14), QStringLiteral("Small Total USD"));
        // The blank before the second line break is the separator for the postal code, which is
        // Null in the company row.
        EXPECT_EQ(work.CellText(b + 49, 2), QStringLiteral("Own Co\r\nZhejiangHangzhouLake Rd 9 \r\n0571-1"));
    }
    // Each display sheet is one page of 53 rows and 15 columns with the template's heights.
    ASSERT_EQ(w->displayBook().SheetCount(), 5);
    for (int sheet = 1; sheet <= 3; ++sheet) {
        ASSERT_TRUE(w->displayBook().setSheet(sheet).ok());
        EXPECT_EQ(w->displayBook().RowCount(), 53);
        EXPECT_EQ(w->displayBook().ColumnCount(), 15);
        EXPECT_EQ(w->displayBook().RowHeight(2), 480);
        // Sheets count from 1 while the option list counts from 0, hence sheet - 1.
        EXPECT_EQ(w->sheetOptions().at(sheet - 1), templateDisplayOptions());
    }
    ASSERT_TRUE(w->displayBook().setSheet(2).ok());
    EXPECT_EQ(w->displayBook().CellText(18, 2), QStringLiteral("28"));
    // FontName() answers for the current selection, so the range has to be selected first. Row 54
    // is one row past the 53 rows of a page.
    ASSERT_TRUE(w->styleBook().SelectRange(54, 15, 54, 15).ok());
    EXPECT_EQ(w->styleBook().FontName(), QStringLiteral("MS Sans Serif"));
}

TEST_F(TemplateWindows, TheFileNameChoosesTheHeadLayout)
{
    port->detail = lines(2);
    // The names differ in letter case from one another and from the shipped files, yet each must
    // find its layout: the match ignores case.
    struct Case {
        const char* source;
        const char* name;
        const char* row8col4;
        const char* row9col4;
        const char* row10col10;
    } cases[] = {
        {"Quote/Quote.vts", "QUOTE.vts", "Bill St 1", "", ""},
        {"Quote/QuoteAsset.vts", "quoteasset.vts", "SR-11", "AS-5", "OW-8"},
        {"Quote/QuoteAsset.vts", "QuoteAsset.VTS", "SR-11", "AS-5", "OW-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = open(quoteDesign(), QString::fromLatin1(c.source), QString::fromLatin1(c.name));
        ReportBook& work = w->workBook();
        EXPECT_EQ(work.CellText(8, 4), QString::fromLatin1(c.row8col4));
        EXPECT_EQ(work.CellText(9, 4), QString::fromLatin1(c.row9col4));
        EXPECT_EQ(work.CellText(10, 10), QString::fromLatin1(c.row10col10));
        // The path is cut down to the file name, and its letter case is kept as given.
        EXPECT_EQ(reportState().TemplateFileName, QString::fromLatin1(c.name));
        if (QByteArray(c.name).toUpper().contains("ASSET")) {
            EXPECT_EQ(work.CellText(8, 10), QStringLiteral("Press"));
            EXPECT_EQ(work.CellText(9, 10), QStringLiteral("SN-6"));
        }
    }
    // Another name: the template's own head texts stay, the rest is written as always.
    auto w = open(quoteDesign(), QStringLiteral("Quote/Quote.vts"), QStringLiteral("Quote2.vts"));
    // The content is the same Quote.vts as before and only the name differs, which shows that the
    // name decides. The account, number and representative cells belong to the head layout and are
    // not filled; currency headings, company, lines and totals do not depend on it.
    ReportBook& work = w->workBook();
    EXPECT_EQ(work.CellText(2, 2), QStringLiteral("Quote #"));
    EXPECT_EQ(work.CellText(4, 4), QString());
    EXPECT_EQ(work.CellText(4, 2), QStringLiteral("Account"));
    EXPECT_EQ(work.CellText(14, 4), QString());
    EXPECT_EQ(work.CellText(16, 12), QStringLiteral("Net Price USD"));
    EXPECT_EQ(work.CellText(49, 2).left(6), QStringLiteral("Own Co"));
    EXPECT_EQ(work.CellText(19, 4), QStringLiteral("P2"));
    EXPECT_EQ(work.CellText(47, 12), QStringLiteral("USD 1,249.50"));
}

TEST_F(TemplateWindows, NullNamesTotalsAndCurrency)
{
    // A Null surname empties the whole contact cell even when a given name exists, while a Null
    // given name leaves "Li " with its blank. A Null currency leaves just the blank in front of
    // the amount.
    struct Case {
        const char* name;
        Variant surname;
        Variant given;
        Variant currency;
        const char* contact;
        const char* sum;
        const char* discount;
    } cases[] = {
        {"no surname", N, S("Wei"), S("USD"), "", "USD 0.00", "USD -0.00"},
        {"no given name", S("Li"), N, S("USD"), "Li ", "USD 0.00", "USD -0.00"},
        {"no currency", S("Li"), S("Wei"), N, "Li Wei", " 0.00", " -0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMap<QString, Variant> head = fullHead();
        head["CONTACT_SURNAME"] = c.surname;
        head["CONTACT_GIVENNAME"] = c.given;
        head["CURR_CODE"] = c.currency;
        // Null amounts print as zero, and the discount keeps its minus sign even then: "USD
        // -0.00".
        head["F_TTPRICE"] = N;
        head["TOTAL_DISCOUNT"] = N;
        head["F_TTVALUE"] = N;
        head["F_QTLNO"] = N;
        port->head = headRow(head);
        port->detail = lines(0);
        auto w = open(quoteDesign(), QStringLiteral("Quote/Quote.vts"), QStringLiteral("Quote.vts"));
        EXPECT_TRUE(boxPort->records().isEmpty());
        ReportBook& work = w->workBook();
        EXPECT_EQ(work.CellText(13, 4), QString::fromLatin1(c.contact));
        // A Null number leaves the label with its trailing blank. That differs from the template's
        // own "Quote #", so the cell was written.
        EXPECT_EQ(work.CellText(2, 2), QStringLiteral("Quote # "));
        EXPECT_EQ(work.CellText(45, 12), QString::fromLatin1(c.sum));
        EXPECT_EQ(work.CellText(46, 12), QString::fromLatin1(c.discount));
        EXPECT_EQ(work.CellText(47, 12), QString::fromLatin1(c.sum));
    }
}

TEST_F(TemplateWindows, TheContractVariantReadsItsOwnColumns)
{
    // Replaces the quote's frame and key from SetUp. The head row still has the quote columns
    // filled, so a contract cell that read one of them would show the quote's value.
    reportState().FrameName = QStringLiteral("ContractMyContract");
    reportState().ReportCondition = QStringLiteral("cid-2");
    port->detail = lines(3);
    auto w = open(contractDesign(), QStringLiteral("Contract/Contract.vts"), QStringLiteral("Contract.vts"));
    ReportBook& work = w->workBook();
    EXPECT_EQ(work.CellText(2, 2), QStringLiteral("Contract # C-9"));
    EXPECT_EQ(work.CellText(8, 4), QStringLiteral("Contract Bill"));
    EXPECT_EQ(work.CellText(8, 10), QStringLiteral("Contract Dock"));
    EXPECT_EQ(work.CellText(11, 4), QStringLiteral("2026-05-01"));
    EXPECT_EQ(work.CellText(12, 4), QStringLiteral("Retail 2026"));
    EXPECT_EQ(work.CellText(11, 10), QStringLiteral("2026-06-15"));
    EXPECT_EQ(work.CellText(12, 10), QStringLiteral("Ship"));
    EXPECT_EQ(work.CellText(13, 10), QStringLiteral("Cheque"));
    // The third line is in row 18 + 2 = 20; contracts use the same line area as quotes.
    EXPECT_EQ(work.CellText(20, 6), QStringLiteral("Item 3"));
    EXPECT_EQ(work.CellText(45, 12), QStringLiteral("USD 1,500.00"));
    // Checked before the windows below open, because their requests are added to the same list.
    ASSERT_EQ(port->calls.size(), 3);
    EXPECT_EQ(port->calls[0], (QStringList{"ContractMyContract", "", "F_SCID='cid-2'", ""}));
    EXPECT_EQ(port->calls[2], (QStringList{"ContractProductList", "cid-2", "", "F_SEQUENCENO"}));
    // A quote template's name is no contract layout.
    auto other = open(contractDesign(), QStringLiteral("Quote/Quote.vts"), QStringLiteral("Quote.vts"));
    // The template's own text is still there, so the contract design wrote no head for this name.
    EXPECT_EQ(other->workBook().CellText(2, 2), QStringLiteral("Quote #"));
    auto asset = open(contractDesign(), QStringLiteral("Contract/ContractAsset.vts"), QStringLiteral("ContractAsset.vts"));
    EXPECT_EQ(asset->workBook().CellText(8, 4), QStringLiteral("SR-11"));
    // The asset layout changes the block around row 8 but keeps the price list in row 12.
    EXPECT_EQ(asset->workBook().CellText(12, 4), QStringLiteral("Retail 2026"));
}

TEST_F(TemplateWindows, AgreementPagesAndCells)
{
    reportState().FrameName = QStringLiteral("AgreementMyAgreement");
    // The apostrophe tests how the key gets into the condition of the head request.
    reportState().ReportCondition = QStringLiteral("O'Brien-1");
    struct Case {
        int lines;
        int pages;
    } cases[] = {{0, 1}, {27, 1}, {28, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        port->calls.clear();
        // Agreement lines are read from asset columns, so the default product columns would not
        // serve here.
        port->detail = lines(c.lines, "ASSET_NO", "ASSET_NAME", "F_ASSETCOUNT");
        auto w = open(agreementDesign(), QStringLiteral("Agreement.vts"), QStringLiteral("Agreement.vts"));
        EXPECT_EQ(reportState().PageBreaks, pageStarts(c.pages));
        ReportBook& work = w->workBook();
        // Agreement lines start in row 15, three rows higher than in a quote, so 27 lines end in
        // row 15 + 26 = 41 and the totals take rows 42 to 44 of the last page.
        const qint32 base = 53 * (c.pages - 1);
        EXPECT_EQ(work.CellText(base + 42, 4), QStringLiteral("Sum Total"));
        EXPECT_EQ(work.CellText(base + 42, 12), QStringLiteral("USD 1,500.00"));
        EXPECT_EQ(work.CellText(base + 43, 12), QStringLiteral("USD -250.50"));
        EXPECT_EQ(work.CellText(base + 44, 12), QStringLiteral("USD 1,249.50"));
        if (c.lines >= 27) {
            EXPECT_EQ(work.CellText(41, 2), QStringLiteral("27"));
            EXPECT_EQ(work.CellText(41, 12), QStringLiteral("1,234.50"));
        }
        if (c.lines == 28) {
            // Again the discount's cell, which in an agreement is in row 43.
            EXPECT_EQ(work.CellText(43, 12), QStringLiteral("Next Page..."));
            EXPECT_EQ(work.CellText(53 + 15, 2), QStringLiteral("28"));
            EXPECT_EQ(work.CellText(53 + 15, 4), QStringLiteral("P28"));
            EXPECT_EQ(work.CellText(53 + 2, 2), QStringLiteral("Agreement # A-3"));
        }
        EXPECT_EQ(work.CellText(2, 2), QStringLiteral("Agreement # A-3"));
        EXPECT_EQ(work.CellText(8, 4), QStringLiteral("On site"));
        EXPECT_EQ(work.CellText(8, 10), QStringLiteral("2026-01-01"));
        EXPECT_EQ(work.CellText(9, 4), QStringLiteral("4 h"));
        EXPECT_EQ(work.CellText(9, 10), QStringLiteral("2026-12-31"));
        EXPECT_EQ(work.CellText(10, 4), QStringLiteral("Li Wei"));
        EXPECT_EQ(work.CellText(10, 10), QStringLiteral("Gold"));
        EXPECT_EQ(work.CellText(11, 4), QStringLiteral("Rep Smith"));
        EXPECT_EQ(work.CellText(11, 10), QStringLiteral("Rush"));
        EXPECT_EQ(work.CellText(13, 12), QStringLiteral("Net Price USD"));
        ASSERT_EQ(port->calls.size(), 3);
        // The key's quote is doubled inside the literal.
        EXPECT_EQ(port->calls[0], (QStringList{"AgreementMyAgreement", "", "F_AGRID='O''Brien-1'", ""}));
        // As the master argument the key goes through unchanged; doubling is needed just where it
        // becomes part of an SQL literal.
        EXPECT_EQ(port->calls[2], (QStringList{"AgreementDetail", "O'Brien-1", "", "F_SEQUENCENO"}));
    }
    // Without an own company row the agreement prints an empty block.
    port->self = table({"F_ACCSNAME"}, {});
    port->detail = lines(1, "ASSET_NO", "ASSET_NAME", "F_ASSETCOUNT");
    auto w = open(agreementDesign(), QStringLiteral("Agreement.vts"), QStringLiteral("Agreement.vts"));
    EXPECT_TRUE(boxPort->records().isEmpty());
    // What remains is the block's fixed frame: an empty name, a line break, the blank before the
    // postal code, a line break and an empty phone number. A quote without a company row ends in a
    // message box instead.
    EXPECT_EQ(w->workBook().CellText(49, 2), QStringLiteral("\r\n \r\n"));
}

TEST_F(TemplateWindows, FailuresTakeTheFramePath)
{
    // Keeps open() from turning the expected boxes into failures. It also leaves them in the
    // record, so the counts below add up over the windows.
    allowBoxes = true;
    port->detail = lines(1);
    // The data server's own error goes into the first cell.
    port->headAnswer = -1;
    port->error = ErrorInfo{quint32(-2147220000), QString::fromLatin1(kMonitorSource), QStringLiteral("Frame refused.")};
    auto w = open(quoteDesign(), QStringLiteral("Quote/Quote.vts"), QStringLiteral("Quote.vts"));
    // The cell gets the source, one blank and the description; no box appears for this kind of
    // error.
    EXPECT_EQ(w->displayBook().CellText(1, 1), QString::fromLatin1(kMonitorSource) + QStringLiteral(" Frame refused."));
    EXPECT_TRUE(boxPort->records().isEmpty());
    // No head row, and a quote without an own company, end the build in a box.
    port->headAnswer = 0;
    // The request now succeeds but brings no row, which is a different case from the refused
    // request above.
    port->head = table({"F_QTLID"}, {});
    auto none = open(quoteDesign(), QStringLiteral("Quote/Quote.vts"), QStringLiteral("Quote.vts"));
    ASSERT_EQ(boxPort->records().size(), 1);
    // The build ended before a page was entered in the box.
    EXPECT_EQ(none->pageBox().count(), 0);
    // With a good head again, the missing company row is the one remaining cause of the second
    // box.
    port->head = headRow(fullHead());
    port->self = table({"F_ACCSNAME"}, {});
    auto noCompany = open(quoteDesign(), QStringLiteral("Quote/Quote.vts"), QStringLiteral("Quote.vts"));
    EXPECT_EQ(boxPort->records().size(), 2);
    EXPECT_EQ(noCompany->pageBox().count(), 0);
}

TEST_F(TemplateWindows, QuotesPastSixteenThousandLinesPrint)
{
    // 16,687 lines: 619 pages, past what 16-bit counters hold.
    port->detail = lines(16687);
    auto w = open(quoteDesign(), QStringLiteral("Quote/Quote.vts"), QStringLiteral("Quote.vts"));
    EXPECT_TRUE(boxPort->records().isEmpty());
    EXPECT_EQ(w->pageBox().count(), 619);
    EXPECT_EQ(reportState().PageBreaks.last(), 53 * 619 + 1);
    // 53 * 618 + 18 + 0 = 32772, a row number above the signed 16-bit limit of 32767.
    const qint32 row = 53 * 618 + 18 + (16687 - 1) % 27;
    EXPECT_EQ(w->workBook().CellText(row, 2), QStringLiteral("16687"));
    EXPECT_EQ(w->workBook().CellText(53 * 618 + 47, 12), QStringLiteral("USD 1,249.50"));
}

TEST_F(TemplateWindows, ZoomDoesNotChangeTheZoomPercentAndAResizeFitsAtOneHundred)
{
    port->detail = lines(1);
    auto w = open(quoteDesign(), QStringLiteral("Quote/Quote.vts"), QStringLiteral("Quote.vts"));
    // Gives a known size before the window is shown, so that the later resize is a real change.
    w->setGeometry(0, 0, 2600, 2600);
    w->show(); // a hidden window gets no resize events
    w->zoomBox().setEditText(QStringLiteral("200"));
    w->zoomBoxClick();
    EXPECT_EQ(w->displayBook().Zoom(), 200);
    // The chosen zoom applies to the display book alone; the shared percentage stays as it was.
    EXPECT_EQ(reportState().ZoomPercent, 100);
    // Kept for comparison: after the resize the view must be narrower than it was at 200 percent.
    const QSize at200 = w->displayView().size();
    w->resize(2500, 2600);
    EXPECT_LT(w->displayView().width(), at200.width());
    EXPECT_EQ(reportState().ZoomPercent, 100);
    w->hide();
}

TEST_F(TemplateWindows, ChineseTextsAndFont)
{
    // Overrides the English set in SetUp; it has to happen before the window is built. TearDown
    // clears it.
    text::setLanguageOverride(text::Language::Chinese);
    port->detail = lines(28);
    // Set by hand because open() copies from the English templates only. The shipped file already
    // has the name that selects the quote layout.
    reportState().TemplateFileName = templateSource(QStringLiteral("zh"), QStringLiteral("Quote/Quote.vts"));
    auto w = std::make_unique<TemplateReportWindow>(quoteDesign());
    ASSERT_TRUE(w->prepare().ok());
    w->load();
    ReportBook& work = w->workBook();
    EXPECT_EQ(work.CellText(2, 2), QStringLiteral("报价单号 Q-7"));
    EXPECT_EQ(work.CellText(46, 12), QStringLiteral("接下页..."));
    // 28 lines put the totals on page 2, in row 53 + 45 = 98, while row 46 above carries the
    // next-page text.
    EXPECT_EQ(work.CellText(98, 4), QStringLiteral("合计金额："));
    EXPECT_EQ(work.CellText(16, 14), QStringLiteral("小计 USD"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("报表浏览器"));
    // Row 20, column 6 is the name cell of the third line, so this is the font of the filled line
    // area.
    ASSERT_TRUE(work.SelectRange(20, 6, 20, 6).ok());
    EXPECT_EQ(work.FontName(), QStringLiteral("宋体"));
}

TEST_F(TemplateWindows, PrintedPagesAreTheTemplatesPagesOnItsPaper)
{
    port->detail = lines(28);
    auto w = open(quoteDesign(), QStringLiteral("Quote/Quote.vts"), QStringLiteral("Quote.vts"));
    // The work book must take over the template's page setup, since it is the book handed to the
    // printer.
    EXPECT_EQ(w->workBook().PageSetup(), w->styleBook().PageSetup());
    EXPECT_EQ(w->workBook().PageSetup().marginTop, 720);
    // Two pages of 53 rows, with nothing after the last one that could print as an extra page.
    EXPECT_EQ(w->workBook().RowCount(), 106);
    const QString path = dir.filePath(QStringLiteral("quote.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    // Printing into a PDF file needs no installed printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    ASSERT_TRUE(printBook(w->workBook(), printer).ok());
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // One printed page per template page: each fits the paper within the template's margins.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    // Latin-1 maps each byte to one character, so the binary file can be searched as text. The
    // [^s] in the pattern keeps the page tree's "/Type /Pages" from being counted as a page.
    EXPECT_EQ(QString::fromLatin1(pdf.readAll()).count(page), 2);
}

TEST_F(TemplateWindows, SavedWorkbookReadsBackInAnotherReader)
{
    port->detail = lines(28);
    auto w = open(quoteDesign(), QStringLiteral("Quote/Quote.vts"), QStringLiteral("Quote.vts"));
    const QString path = dir.filePath(QStringLiteral("quote.xlsx"));
    ASSERT_TRUE(w->workBook().WriteFile(path, 11).ok());
    // Column letters match the numbers used elsewhere: B is 2, D is 4, L is 12 and N is 14. L69 is
    // the price heading of page 2, row 53 + 16. An empty cell has no replace(), so it ends the
    // script with an error instead of printing something.
    const QString script = QStringLiteral(R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
for ref in ("L16", "N16", "L46", "B71", "D98", "L98", "L99", "L100", "L69", "B49"):
    # The workbook escapes a carriage return as the format's _x000D_, which this reader keeps.
    print(ref, repr(ws[ref].value.replace("_x000D_", "\r")))
print("breaks", [b.id for b in ws.row_breaks.brk])
)");
    QProcess p;
    // Takes the system's interpreter when it exists, otherwise whichever python3 the search path
    // finds.
    p.start(QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                              : QStringLiteral("python3"),
            {QStringLiteral("-c"), script, path});
    // Also false when the interpreter could not be started at all; the limit is 60 seconds.
    ASSERT_TRUE(p.waitForFinished(60000));
    // A Python error, such as a missing openpyxl, gives a non-zero exit code, and its message is
    // added to the failure.
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    // repr() prints quotes and escapes, so the line breaks of the company block appear here as the
    // visible characters \r\n. The one break is after row 53, the end of page 1.
    EXPECT_EQ(out.toStdString(),
              std::string("L16 'Net Price USD'\nN16 'Small Total USD'\nL46 'Next Page...'\nB71 '28'\n"
                             "D98 'Sum Total'\nL98 'USD 1,500.00'\nL99 'USD -250.50'\nL100 'USD 1,249.50'\n"
                             "L69 'Net Price USD'\nB49 'Own Co\\r\\nZhejiangHangzhouLake Rd 9 \\r\\n0571-1'\n"
                             "breaks [53]\n"));
}

// The template choice through the report entry, with the real windows behind a recorder that
// notes whether a window would open.
class RecordingDialog : public ReportFileDialog {
public:
    // The path the user is taken to have chosen; no value means the dialog was cancelled.
    std::optional<QString> answer;

protected:
    // Answers at once without opening a dialog, whatever the mode.
    std::optional<QString> present(Mode) override { return answer; }
};

// Passes prepare() on to the real window, so its template check runs, but only counts the call
// that would open it. A modal window would block the test.
class ShownWindow : public ReportWindow {
public:
    // The counter is held by reference and must outlive the window.
    ShownWindow(std::unique_ptr<ReportWindow> inner, int& shown) : m_inner(std::move(inner)), m_shown(shown) {}
    Status prepare() override { return m_inner->prepare(); }
    void showModal() override { ++m_shown; }

private:
    std::unique_ptr<ReportWindow> m_inner;
    int& m_shown;
};

TEST_F(TemplateWindows, TemplateChoiceRefusesWorkbooksAndForeignFilesBeforeAWindowOpens)
{
    registerTemplateReportWindows();
    int shown = 0;
    // Stands in for the window registered under this name while wrap is in scope. The entry
    // reaches it through the report name "QuoteList".
    ScopedReportWindow wrap(QStringLiteral("FrmQuoteList"), [&shown](const ReportWindowOptions&) {
        return std::make_unique<ShownWindow>(std::make_unique<TemplateReportWindow>(quoteDesign()), shown);
    });
    QFile foreign(dir.filePath(QStringLiteral("foreign.vts")));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    // Starts with the ZIP signature and goes on with plain text. The file exists and has the right
    // extension, so its content has to be what gets it refused.
    foreign.write("PK\x03\x04 not a book");
    foreign.close();
    // Both files are created empty; they must exist, or the answer would be the one for a missing
    // file.
    for (const char* name : {"x.xls", "x.XLS"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    struct Case {
        const char* name;
        std::optional<QString> answer;
        const char* description; // empty: accepted
    } cases[] = {
        {"cancel", std::nullopt, "Cancel was selected."},
        {"missing", dir.filePath(QStringLiteral("gone.vts")), "Specified file does not exist."},
        {"workbook", dir.filePath(QStringLiteral("x.xls")), "Wrong template file type."},
        {"workbook upper case", dir.filePath(QStringLiteral("x.XLS")), "Wrong template file type."},
        {"foreign book file", dir.filePath(QStringLiteral("foreign.vts")), "foreign.vts"},
        {"shipped template", templateSource(QStringLiteral("en"), QStringLiteral("Quote/Quote.vts")), ""},
    };
    RecordingDialog dialog;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count is per case, and wrap keeps a reference to this same variable.
        shown = 0;
        dialog.answer = c.answer;
        clsGetRecord entry;
        entry.setReportName(QStringLiteral("QuoteList"));
        QString title;
        qint32 type = 0;
        const Result<qint32> answer =
            entry.ViewReport(title, type, nullptr, &dialog, QDate(2000, 1, 1), QDate(2000, 1, 1), QStringLiteral("q"));
        // The accepted case leaves the loop body here, because there is no error to read.
        if (*c.description == '\0') {
            EXPECT_TRUE(answer.ok());
            EXPECT_EQ(shown, 1);
            EXPECT_EQ(reportState().TemplateFileName, QStringLiteral("Quote.vts"));
            continue;
        }
        // A refusal must come before the window would open, not after it.
        EXPECT_EQ(shown, 0);
        // Fatal, because the next check reads the error, which exists only in a failed result.
        ASSERT_FALSE(answer.ok());
        // Looks for a part of the text: for the foreign file just its name is expected, not the
        // whole message.
        EXPECT_TRUE(answer.error().description.contains(QString::fromLatin1(c.description)))
            << answer.error().description.toStdString();
    }
}

} // namespace
} // namespace qv::reports
