// The opportunity detail window offscreen over recording data ports: the rows of an opportunity
// without lists, the sections' rows and banding, the opportunity's values and their formats, the
// page writer's breaks (detail rows, heading codes, unlisted codes), rows taller than a page, the
// display sheets and the failure paths, in both languages.
#include "opportunitydetailwindow.h"

#include "mdldrawtable.h"
#include "registerreportwindows.h"
#include "reportstate.h"
#include "reportwindowtable.h"

#include "language.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QRegularExpression>
#include <QStatusBar>
#include <QFile>
#include <QTemporaryDir>

namespace qv::reports {
namespace {

// Turns plain text into the string Variant that the recordsets hold, so the test rows stay short.
Variant S(const QString& s)
{
    return Variant::fromString(s);
}
// Shared null for cells without a value. In table() it gives its column no type; in opportunity()
// it replaces a default.
const Variant N = Variant::null();

// A recordset of string-typed columns unless a row says otherwise.
Recordset table(const QStringList& columns, const QList<QList<Variant>>& rows)
{
    // A column takes the type of its first non-null value, searched downwards. With rows {null,
    // 5L} it becomes the type of 5L; a column of nulls, or a table without rows, stays String.
    // Each row needs a value for each column, because the search reads row.at(c).
    QList<FieldInfo> fields;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        VarType type = VarType::String;
        for (const QList<Variant>& row : rows)
            if (!row.at(c).isNull()) {
                type = row.at(c).type();
                break;
            }
        fields.append(FieldInfo{columns.at(c), type, 8, true});
    }
    // EXPECT is used below and not ASSERT, because ASSERT returns without a value and so cannot
    // stand in a function that returns a Recordset.
    Recordset rs(fields);
    for (const QList<Variant>& row : rows)
        EXPECT_TRUE(rs.appendRow(row).ok());
    // The cursor is put on the first row only when there is one; an empty table is returned as it
    // was built.
    if (!rows.isEmpty())
        (void)rs.moveFirst();
    return rs;
}

// The order here is the column order of the recordset. opportunity() looks its values up by these
// names, so the order of its own map does not matter.
const QStringList kOpportunityColumns{
    "F_OPPID",      "F_OPPNAME",   "F_OPPDESCRIPT",    "F_OPPPRIOR",    "F_OPPCLSDATE",   "F_CREATTIME",
    "ACC_SNAME",    "ACC_TEL",     "ACC_FAX",          "ADDR_DETAIL",   "ADDR_CITY",      "ADDR_PROVINCE",
    "ADDR_POSTALCODE", "ADDR_COUNTRY", "CLUESRC_DESCRIPT", "CLUESRC_CDESCRIPT", "SSTAGE_NAME", "FORE_REVENUE", "FORE_CURR_SIGN",
    "FORE_PROBABILITY", "PRIM_SURNAME", "PRIM_GIVENNAME"};

// One opportunity; overrides change single columns.
Recordset opportunity(const QMap<QString, Variant>& overrides = {})
{
    // The default record has a value in each column. Several cases rest on these exact values, for
    // instance 12345.5 printing as $12,345.50 and 0.35 as 35.00%.
    QMap<QString, Variant> v{{"F_OPPID", S("OPP-1")},
                             {"F_OPPNAME", S("Harbour cranes")},
                             {"F_OPPDESCRIPT", S("Two cranes for the east quay")},
                             {"F_OPPPRIOR", Variant::fromLong(1)},
                             {"F_OPPCLSDATE", S("2027-03-31")},
                             {"F_CREATTIME", S("2026-12-01")},
                             {"ACC_SNAME", S("Acme")},
                             {"ACC_TEL", S("555-0100")},
                             {"ACC_FAX", S("555-0101")},
                             {"ADDR_DETAIL", S("1 Quay Road")},
                             {"ADDR_CITY", S("Portsmouth")},
                             {"ADDR_PROVINCE", S("Hampshire")},
                             {"ADDR_POSTALCODE", S("PO1 1AA")},
                             {"ADDR_COUNTRY", S("UK")},
                             {"CLUESRC_DESCRIPT", S("Referral")},
                             {"CLUESRC_CDESCRIPT", S("推荐")},
                             {"SSTAGE_NAME", S("Propose")},
                             {"FORE_REVENUE", Variant::fromDouble(12345.5)},
                             {"FORE_CURR_SIGN", S("$")},
                             {"FORE_PROBABILITY", Variant::fromDouble(0.35)},
                             {"PRIM_SURNAME", S("Miller")},
                             {"PRIM_GIVENNAME", S("Joe")}};
    // An override replaces the default of the same name. A name that is not in kOpportunityColumns
    // gets into the map but never into the row, so a misspelt override changes nothing.
    for (auto it = overrides.cbegin(); it != overrides.cend(); ++it)
        v[it.key()] = it.value();
    QList<Variant> row;
    for (const QString& c : kOpportunityColumns)
        row.append(v.value(c));
    // Typed columns for the cases that set a Null there.
    QList<FieldInfo> fields;
    for (qsizetype c = 0; c < kOpportunityColumns.size(); ++c) {
        // A null carries no usable type, so its column falls back to String. The two numeric
        // columns below are forced to Double, so that a null revenue or probability is still a
        // null in a number column.
        VarType type = row.at(c).isNull() ? VarType::String : row.at(c).type();
        if (kOpportunityColumns.at(c) == QLatin1String("FORE_REVENUE")
            || kOpportunityColumns.at(c) == QLatin1String("FORE_PROBABILITY"))
            type = VarType::Double;
        fields.append(FieldInfo{kOpportunityColumns.at(c), type, 8, true});
    }
    Recordset rs(fields);
    EXPECT_TRUE(rs.appendRow(row).ok());
    (void)rs.moveFirst();
    return rs;
}

// The data server's side of both calls: the opportunity, the five lists by frame, and the requests.
class FakeServer : public ReportDataPort, public ReportRecordsetPort {
public:
    // Handed out by GetReport. Tests replace it before open(), because the window reads it during
    // load().
    Recordset detail = opportunity();
    // The lists by frame name. A frame without an entry is answered with success and a default
    // Recordset, which is how a test gets an opportunity without that list.
    QMap<QString, Recordset> lists;
    // A negative value makes GetReport fail with it; with any other value the call answers 0.
    qint32 reportAnswer = 0;
    // The frame whose opening fails. While this is empty no list fails, since the frames asked for
    // have names.
    QString failingFrame;
    ErrorInfo error;
    QStringList reportRequest;
    QStringList opened;

    qint32 GetReport(Recordset&, Recordset& d, const QString& reportName, const QString& frameName,
                     const QString& condition, const QString& orderBy) override
    {
        // The request is noted before the failure check, so it can be examined after a failed call
        // too. On failure the caller's recordset is left untouched.
        reportRequest = {reportName, frameName, condition, orderBy};
        if (reportAnswer < 0)
            return reportAnswer;
        d = detail;
        return 0;
    }
    qint32 OpenRecordset(Recordset& rs, const QString& frameName, const QString& masterRecordId) override
    {
        // Noted as frame:key before the failure check, so a list that fails to open is recorded as
        // well. The order of the entries is the order of the calls.
        opened << frameName + u':' + masterRecordId;
        if (frameName == failingFrame)
            return -1;
        rs = lists.value(frameName);
        return 0;
    }
    ErrorInfo lastError() override { return error; }

    // Rows hold eight values in the column order below. The names come as surname and given name,
    // which the window joins itself.
    void contacts(const QList<QList<Variant>>& rows)
    {
        lists[QStringLiteral("OpportunityContact")] =
            table({"F_SURNAME", "F_GIVENNAME", "F_JOBTITLE", "ACC_SNAME", "ACC_ADDR_PROVINCE", "F_OFFICETEL",
                   "F_OFFICEFAX", "CONTACT_ROLE"},
                  rows);
    }
    void competitors(int count)
    {
        // Numbered from 1, so the name in a printed row tells which record it came from: the third
        // competitor is Rival 3.
        QList<QList<Variant>> rows;
        for (int i = 1; i <= count; ++i)
            rows.append({S(QStringLiteral("Rival %1").arg(i)), S("High"), S("Cheaper")});
        lists[QStringLiteral("OpportunityCompetitor")] = table({"F_ACCSNAME", "CPTTRANK_NAME", "F_DESCRIPT"}, rows);
    }
    void activities(int count)
    {
        // The rows differ only in the activity name, Call 1 to Call count; a test that looks for
        // one row searches for that name.
        QList<QList<Variant>> rows;
        for (int i = 1; i <= count; ++i)
            rows.append({S("2026-12-10"), S("Call"), S("Smith"), S("Ann"), S(QStringLiteral("Call %1").arg(i)),
                         S("Completed")});
        lists[QStringLiteral("OpportunityActivity")] = table(
            {"F_ACTCMPLTTIME", "F_ACTTYPE", "CONTACT_SURNAME", "CONTACT_GIVENNAME", "F_ACTNAME", "ACT_STATUS"}, rows);
    }
    void notes(const QStringList& texts)
    {
        QList<QList<Variant>> rows;
        // The creator's id 9 is the ReportUserID that SetUp puts into the state, so the notes
        // belong to the user who runs the report.
        for (const QString& t : texts)
            rows.append({S("2026-12-11"), S("Lee"), S("Kim"), S(t), Variant::fromLong(1), Variant::fromLong(9)});
        lists[QStringLiteral("OpportunityNote")] =
            table({"F_CREATTIME", "CREATOR_SURNAME", "CREATOR_GIVENNAME", "F_NOTE", "F_SHAREABLE", "F_CREATORID"},
                  rows);
    }
};

// Each test gets its own server and message recorder. The report state and both ports are reached
// through global functions, so SetUp sets them anew and TearDown takes the ports and the language
// override away again.
class OpportunityDetailTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        text::setLanguageOverride(text::Language::English);
        // Fixes the separators of the expected amounts: 12,345.50 needs the comma for thousands
        // and the point for decimals whatever the machine's own locale is.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        server = std::make_shared<FakeServer>();
        // The same object serves both ports, so one fixture member sees the opportunity request
        // and the list requests.
        setReportDataPort(server);
        setReportRecordsetPort(server);
        ReportState& state = reportState();
        state.ReportName = QStringLiteral("OpportunityList");
        state.FrameName = QStringLiteral("OpportunityMyOpportunity");
        state.ReportCondition = QStringLiteral("OPP-1");
        // Set on purpose although the report must not use it: the first test expects an empty
        // order in the request.
        state.ReportSortOrder = QStringLiteral("F_OPPNAME");
        state.ReportType = 5;
        state.ReportUserID = 9;
        // An earlier report can leave this true, so it is put back before each test.
        state.LastRecordWritten = false;
    }
    void TearDown() override
    {
        setReportDataPort(nullptr);
        setReportRecordsetPort(nullptr);
        text::setLanguageOverride(std::nullopt);
    }

    // Builds a window and runs the whole report. The server's data and the report state must be
    // ready before the call; the results are then read from the window's books and from
    // reportState().
    std::unique_ptr<OpportunityDetailWindow> open(const QString& book = {})
    {
        auto window = std::make_unique<OpportunityDetailWindow>();
        // The path has to be set before load(), which reads the style book. Without an argument
        // the window keeps its own default.
        if (!book.isEmpty())
            window->styleBookPath = book;
        window->load();
        return window;
    }

    // The style book with other template row heights.
    QString bookWithHeights(const QMap<int, int>& heights)
    {
        QFile in(QString::fromLatin1(kOpportunityDetailBook));
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(in.readAll());
        for (auto it = heights.cbegin(); it != heights.cend(); ++it) {
            // The space after the row number keeps row 2 from matching row 22. The line breaks on
            // both sides are part of the match and are written back by the replacement.
            const QRegularExpression line(QStringLiteral("\nheight %1 \\d+\n").arg(it.key()));
            EXPECT_TRUE(text.contains(line)) << it.key();
            text.replace(line, QStringLiteral("\nheight %1 %2\n").arg(it.key()).arg(it.value()));
        }
        // The counter gives each book of a test its own name. The file lies in the fixture's
        // temporary directory, which lasts until the test ends; it is closed when this function
        // returns, before a window reads it.
        const QString path = dir.filePath(QStringLiteral("book%1.vts").arg(++books));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
        return path;
    }

    // The sheet the report is laid on, before it is cut into display pages. The reference is good
    // only as long as the window lives.
    static const BookSheet& work(OpportunityDetailWindow& w) { return w.workBook().currentSheet(); }

    std::shared_ptr<FakeServer> server;
    std::shared_ptr<ui::RecordingMessageBoxPort> boxPort = std::make_shared<ui::RecordingMessageBoxPort>();
    // Built from boxPort, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    ui::ScopedMessageBoxPort boxes{boxPort};
    QTemporaryDir dir;
    int books = 0;
};

TEST_F(OpportunityDetailTest, AnOpportunityWithoutListsIsOnePageOfSixteenRows)
{
    auto w = open();
    const ReportState& state = reportState();
    EXPECT_TRUE(boxPort->records().isEmpty());
    // The key as a literal, no order; the five lists opened with the opportunity's key, in order.
    EXPECT_EQ(server->reportRequest, (QStringList{"OpportunityList", "OpportunityMyOpportunity", "F_OPPID = 'OPP-1'", ""}));
    EXPECT_EQ(server->opened, (QStringList{"OpportunityContact:OPP-1", "OpportunityCompetitor:OPP-1",
                                           "OpportunityActivity:OPP-1", "OpportunityNote:OPP-1",
                                           "OpportunityProduct:OPP-1"}));
    // CurrentRow is the next free row. The sixteen rows are the title (1), a spacer from template
    // row 18 (1), the opportunity rows 2-3 (2) and the field block 6-17 (12).
    EXPECT_EQ(state.CurrentRow, 17);
    EXPECT_EQ(state.PageFirstRow, 17);
    // The entries are the first row of each page and, last, the row after the report, so n pages
    // give n + 1 entries.
    EXPECT_EQ(state.PageBreaks, (QList<qint32>{1, 17}));
    EXPECT_EQ(mdlDrawTable::SumRowHeights(1, 16, w->workBook()), 3864);
    EXPECT_EQ(work(*w).text(1, 1), QStringLiteral("Opportunity Detail"));
    EXPECT_EQ(work(*w).text(3, 1), QStringLiteral("Harbour cranes"));
    EXPECT_EQ(work(*w).text(5, 1), QStringLiteral("Account"));
    EXPECT_EQ(work(*w).rowHeight(2), 285); // template row 18
    EXPECT_TRUE(work(*w).pageBreaks().contains(17));
    EXPECT_EQ(work(*w).pageSetup().PaperSize, 9);
    EXPECT_EQ(work(*w).pageSetup().orientation, Orientation::Portrait);
    EXPECT_EQ(work(*w).columnWidth(1), 320);
    EXPECT_EQ(work(*w).columnWidth(64), 224);
    // The display: 16 rows and a filler to 13740 twips; the page box lists one page.
    const BookSheet& page = w->displayBook().sheetAt(1);
    EXPECT_EQ(page.rowCount(), 17);
    // The filler brings the page up to the page height: 13740 - 3864 = 9876.
    EXPECT_EQ(page.rowHeight(17), 9876);
    EXPECT_EQ(page.columnCount(), 64);
    EXPECT_EQ(w->pageBox().count(), 1);
    EXPECT_EQ(w->pageBox().currentText(), QStringLiteral("1"));
    EXPECT_TRUE(w->sheetSettingN(1));
    ASSERT_NE(w->statusBar(), nullptr);
    EXPECT_TRUE(w->statusBar()->currentMessage().isEmpty());
    EXPECT_EQ(w->zoomBox().geometry().left(), 4200 / 15);
    EXPECT_EQ(w->zoomBox().geometry().top(), 0);
}

TEST_F(OpportunityDetailTest, ContactsFollowTheFieldBlockWithTheirHeadingAndJoinedNames)
{
    server->contacts({{S("Smith"), S("Ann"), S("Buyer"), S("Acme"), S("Hampshire"), S("555-1"), S("555-2"), S("Decision maker")},
                      {S("Jones"), S(""), S("CTO"), S("Acme"), N, S("555-3"), N, S("User")}});
    server->activities(1);
    server->notes({QStringLiteral("Met at the fair")});
    auto w = open();
    // Rows are checked at fixed places only for the contacts, which come first. Later sections are
    // searched for by their text below.
    const BookSheet& s = work(*w);
    // Rows 17 and 18 unlabelled, 19 the title, 20 unlabelled, 21 the headings, the contacts from 22.
    EXPECT_EQ(s.rowHeight(17), 285);
    EXPECT_EQ(s.rowHeight(18), 19);
    EXPECT_EQ(s.text(19, 1), QStringLiteral("Contacts"));
    EXPECT_EQ(s.rowHeight(20), 90);
    EXPECT_EQ(s.text(21, 1), QStringLiteral("Name"));
    EXPECT_EQ(s.text(21, 60), QStringLiteral("Role"));
    const QStringList first{"Smith Ann", "Buyer", "Acme", "Hampshire", "555-1", "555-2", "Decision maker"};
    const qint32 columns[] = {1, 10, 20, 31, 38, 50, 60};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(s.text(22, columns[k]), first.at(k)) << columns[k];
    // An empty given name leaves the surname and one space.
    EXPECT_EQ(s.text(23, 1), QStringLiteral("Jones "));
    // Asked for column 12, inside the merge, the sheet answers with the whole range: row 22,
    // columns 10 to 18.
    EXPECT_EQ(s.mergeAt(22, 12), (CellRange{22, 10, 22, 18}));
    // Activities: the contact's names with nothing between them; notes: the creator's likewise.
    qint32 activity = 0;
    qint32 note = 0;
    // The search starts after the two contacts in rows 22 and 23 and ends before CurrentRow. A
    // zero left in either variable means not found, and the ASSERT stops the test before row 0 is
    // read.
    for (qint32 r = 24; r < reportState().CurrentRow; ++r) {
        if (s.text(r, 33) == QLatin1String("Call 1"))
            activity = r;
        if (s.text(r, 27) == QLatin1String("Met at the fair"))
            note = r;
    }
    ASSERT_GT(activity, 0);
    EXPECT_EQ(s.text(activity, 20), QStringLiteral("SmithAnn"));
    EXPECT_EQ(s.text(activity, 55), QStringLiteral("Completed"));
    ASSERT_GT(note, 0);
    EXPECT_EQ(s.text(note, 15), QStringLiteral("LeeKim"));
    // The row right above the first note is the section's column headings.
    EXPECT_EQ(s.text(note - 1, 27), QStringLiteral("Note"));
    // SetUp made it false, so this load itself must have set it.
    EXPECT_TRUE(reportState().LastRecordWritten);
}

TEST_F(OpportunityDetailTest, TheOpportunitysValuesTakeTheirFormats)
{
    // One row for each value and its edge cases: the overrides change the record, then a single
    // cell is compared. Template rows 2 and 3 land one row lower and rows 6-17 one row higher, so
    // template row 17 is read in row 16.
    struct Case {
        const char* what;
        QMap<QString, Variant> overrides;
        qint32 row; // work-book row (style rows 2, 3, 6-17 land on 3, 4, 5-16)
        qint32 column;
        const char* text;
    } cases[] = {
        {"revenue", {}, 4, 40, "$12,345.50"},
        {"null revenue", {{"FORE_REVENUE", N}}, 4, 40, ""},
        {"null sign", {{"FORE_CURR_SIGN", N}}, 4, 40, "12,345.50"},
        {"probability", {}, 4, 55, "35.00%"},
        {"null probability", {{"FORE_PROBABILITY", N}}, 4, 55, ""},
        {"flag 0", {{"F_OPPPRIOR", Variant::fromLong(0)}}, 16, 44, "No"},
        {"flag 1", {{"F_OPPPRIOR", Variant::fromLong(1)}}, 16, 44, "Yes"},
        {"flag -1", {{"F_OPPPRIOR", Variant::fromLong(-1)}}, 16, 44, "Yes"},
        {"flag null", {{"F_OPPPRIOR", N}}, 16, 44, ""},
        {"address", {}, 8, 7, "1 Quay Road Portsmouth Hampshire, PO1 1AA, UK"},
        {"address without city and code",
         {{"ADDR_CITY", N}, {"ADDR_POSTALCODE", N}},
         8,
         7,
         "1 Quay Road Hampshire, UK"},
        {"address without detail",
         {{"ADDR_DETAIL", N}, {"ADDR_PROVINCE", N}, {"ADDR_POSTALCODE", N}, {"ADDR_COUNTRY", N}},
         8,
         7,
         " Portsmouth"},
        {"sales rep", {}, 5, 44, "Miller Joe"},
        {"sales rep without surname", {{"PRIM_SURNAME", N}}, 5, 44, ""},
        {"sales rep without given name", {{"PRIM_GIVENNAME", N}}, 5, 44, "Miller "},
        {"stage", {}, 8, 44, "Propose"},
        {"source", {}, 10, 44, "Referral"},
        {"set date", {}, 12, 44, "2026-12-01"},
        {"close date", {}, 14, 44, "2027-03-31"},
        {"main tel", {}, 12, 7, "555-0100"},
        {"main fax", {}, 14, 7, "555-0101"},
        {"description", {}, 16, 7, "Two cranes for the east quay"},
    };
    // Each case needs a window of its own, because the values are fetched and formatted during
    // load(). In the address each part brings its own separator: a space before city and province,
    // a comma and a space before postal code and country. That is why an address without its
    // detail line starts with a space. A missing surname empties the sales rep, while a missing
    // given name leaves the surname and a space.
    for (const Case& c : cases) {
        server->detail = opportunity(c.overrides);
        auto w = open();
        EXPECT_EQ(work(*w).text(c.row, c.column), QString::fromUtf8(c.text)) << c.what;
    }
    // The override must be in place before the windows are opened. It changes not only the flag's
    // words but also the title and the font of the style book.
    text::setLanguageOverride(text::Language::Chinese);
    for (const auto& [flag, text] : {std::pair{0, "否"}, std::pair{1, "是"}}) {
        server->detail = opportunity({{"F_OPPPRIOR", Variant::fromLong(flag)}});
        auto w = open();
        EXPECT_EQ(work(*w).text(16, 44), QString::fromUtf8(text));
        EXPECT_EQ(work(*w).text(1, 1), QStringLiteral("商机明细"));
        EXPECT_EQ(w->styleBook().currentSheet().style(1, 1).fontName, QStringLiteral("宋体"));
    }
    // The source by its Chinese name; one that has none stands in English.
    for (const auto& [chinese, printed] : {std::pair{S("推荐"), "推荐"}, std::pair{N, "Referral"},
                                           std::pair{S(""), "Referral"}}) {
        server->detail = opportunity({{"CLUESRC_CDESCRIPT", chinese}});
        auto w = open();
        EXPECT_EQ(work(*w).text(10, 44), QString::fromUtf8(printed));
    }
}

TEST_F(OpportunityDetailTest, CompetitorsBandFromTemplateRowsTwentyNineAndThirty)
{
    server->competitors(3);
    auto w = open();
    const BookSheet& s = work(*w);
    const BookSheet& style = w->styleBook().currentSheet();
    // Section 2 alone: rows 17-21 its heading, the competitors in 22-24.
    EXPECT_EQ(s.text(19, 1), QStringLiteral("Compititor"));
    EXPECT_EQ(s.text(21, 20), QStringLiteral("Threat"));
    // The first record takes row 29 and the templates alternate from there, so records 1, 2, 3 use
    // 29, 30, 29.
    const qint32 templates[] = {29, 30, 29};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.text(22 + i, 1), QStringLiteral("Rival %1").arg(i + 1));
        EXPECT_EQ(s.style(22 + i, 1), style.style(templates[i], 1)) << i;
        EXPECT_EQ(s.mergeAt(22 + i, 40), (CellRange{22 + i, 32, 22 + i, 64})) << i;
    }
    // The two bands must differ in their fill; if they were alike, the style checks above could
    // not tell one from the other.
    EXPECT_NE(style.style(29, 1).fillPattern, style.style(30, 1).fillPattern);
    // Three records in rows 22-24 make 25 the row after the report.
    EXPECT_EQ(reportState().PageBreaks, (QList<qint32>{1, 25}));
}

TEST_F(OpportunityDetailTest, PageBreaksRepeatTheHeadingAndForDetailRowsTheSection)
{
    auto w = open();
    ReportState& state = reportState();
    ReportBook& book = w->workBook();
    // AppendDetailRow is called directly below, on the sheet and the state that a finished load
    // has left. The field block ends at row 16, so R is 17 and before is 3864.
    const qint32 R = state.CurrentRow; // 17, the row after the field block
    const qint64 before = mdlDrawTable::SumRowHeights(1, R - 1, book);
    // A break lays the title (1 row) and the opportunity rows (2). A detail row with records still
    // to come also repeats its section's heading (5 rows), so CurrentRow is R + 8, or 25; with
    // lastRecordWritten it is R + 3, or 20. The heading code 210 keeps its own row on the old
    // page, so its page starts at R + 1. The unlisted 999 lays no row of its own, yet the full
    // page still ends.
    struct Case {
        const char* code;
        bool lastRecordWritten;
        qint32 breakRow;   // the row the new page starts at
        qint32 currentRow; // CurrentRow on return
        QList<std::pair<qint32, QString>> texts;
    } cases[] = {
        {"220", false, R, R + 8, {{R, "Opportunity Detail"}, {R + 1, "Harbour cranes"}, {R + 5, "Compititor"}, {R + 7, "Compititor"}}},
        {"220", true, R, R + 3, {{R, "Opportunity Detail"}, {R + 1, "Harbour cranes"}}},
        {"210", false, R + 1, R + 4, {{R, "Compititor"}, {R + 1, "Opportunity Detail"}, {R + 2, "Harbour cranes"}}},
        {"999", false, R, R + 3, {{R, "Opportunity Detail"}, {R + 1, "Harbour cranes"}}},
    };
    for (const Case& c : cases) {
        // A page that is full up to the row: one twip more than what is laid so far and the empty row.
        (void)book.setRowCount(R - 1);
        state.CurrentRow = R;
        state.PageFirstRow = 1;
        state.PageBreaks = {1};
        state.LastRecordWritten = c.lastRecordWritten;
        state.PageHeight = qint32(before + 1);
        ASSERT_TRUE(w->AppendDetailRow(QString::fromLatin1(c.code), book, w->styleBook(), state.CurrentRow).ok());
        EXPECT_EQ(state.PageBreaks, (QList<qint32>{1, c.breakRow})) << c.code;
        EXPECT_EQ(state.PageFirstRow, c.breakRow) << c.code;
        EXPECT_EQ(state.CurrentRow, c.currentRow) << c.code << c.lastRecordWritten;
        EXPECT_TRUE(work(*w).pageBreaks().contains(c.breakRow)) << c.code;
        for (const auto& [row, text] : c.texts)
            EXPECT_EQ(work(*w).text(row, 1), text) << c.code << " row " << row;
    }
    // At exactly the page height nothing breaks; the detail row stays where it was laid.
    (void)book.setRowCount(R - 1);
    state.CurrentRow = R;
    state.PageFirstRow = 1;
    state.PageBreaks = {1};
    // 330 is the height of the detail row, so the page is filled to the last twip: 3864 + 330 =
    // 4194. Only a sum above the page height breaks.
    state.PageHeight = qint32(before + 330);
    ASSERT_TRUE(w->AppendDetailRow(QStringLiteral("220"), book, w->styleBook(), state.CurrentRow).ok());
    EXPECT_EQ(state.PageBreaks, (QList<qint32>{1}));
    // The code of a detail row has an advance of 0, so CurrentRow still points at the row just
    // laid.
    EXPECT_EQ(state.CurrentRow, R);
    // Lower than its own heading, a page still ends: the rows of a break break nothing.
    state.PageHeight = 10;
    ASSERT_TRUE(w->AppendDetailRow(QStringLiteral("100"), book, w->styleBook(), state.CurrentRow).ok());
    // One new break beside the first entry, although the title laid by the break is itself taller
    // than 10 twips.
    EXPECT_EQ(state.PageBreaks.size(), 2);
}

TEST_F(OpportunityDetailTest, TheTemplateMapKnowsItsCodesOnly)
{
    // Codes name a range of template rows and how far CurrentRow moves after they are laid. For
    // heading and block codes the advance is the number of rows, as with 020: 17 - 6 + 1 = 12.
    // Codes of detail rows, such as 120 and 521, have 0.
    struct Case {
        const char* code;
        qint32 first, last, advance;
    } cases[] = {{"000", 1, 1, 1},    {"010", 2, 3, 2},    {"020", 6, 17, 12},  {"100", 18, 18, 1},
                 {"501", 19, 19, 1},  {"102", 20, 20, 1},  {"502", 44, 44, 1},  {"303", 21, 21, 1},
                 {"410", 40, 40, 1},  {"120", 23, 23, 0},  {"521", 48, 48, 0}};
    for (const Case& c : cases) {
        const auto t = detailTemplate(QString::fromLatin1(c.code));
        ASSERT_TRUE(t.has_value()) << c.code;
        EXPECT_EQ(t->first, c.first) << c.code;
        EXPECT_EQ(t->last, c.last) << c.code;
        EXPECT_EQ(t->advance, c.advance) << c.code;
    }
    // Codes are matched whole: a trailing space or a missing leading zero already makes one
    // unknown.
    for (const char* code : {"999", "111", "600", "020 ", "20", "022", "130", ""})
        EXPECT_FALSE(detailTemplate(QString::fromLatin1(code)).has_value()) << code;
    // Only detail row codes name a section: 321 belongs to section 3, the heading code 310 to
    // none. 620 gives 0 too, as there are five sections.
    EXPECT_EQ(detailRowSection(QStringLiteral("321")), 3);
    EXPECT_EQ(detailRowSection(QStringLiteral("310")), 0);
    EXPECT_EQ(detailRowSection(QStringLiteral("620")), 0);
}

TEST_F(OpportunityDetailTest, ASectionsFirstRecordAtABreakGetsItsHeadingWhateverAnEarlierReportLeft)
{
    // Column headings of the contacts so high that the first contact row passes the page height.
    const qint32 heading = 13740 - 3864 - (285 + 19 + 345 + 90) - 300;
    const QString book = bookWithHeights({{22, heading}});
    server->contacts({{S("Smith"), S("Ann"), N, N, N, N, N, N}});
    // Set after SetUp and before open(), so load() meets the leftover value. If it were still
    // believed at the break, the new page would go without the section's heading and the contact
    // would stand in row 25.
    reportState().LastRecordWritten = true; // as the last row of an earlier report leaves it
    auto w = open(book);
    const ReportState& state = reportState();
    // Row 22 is where the contact would have stood. The third entry, the row after the report, is
    // left out of the comparison.
    EXPECT_EQ(state.PageBreaks.mid(0, 2), (QList<qint32>{1, 22}));
    const BookSheet& s = work(*w);
    EXPECT_EQ(s.text(22, 1), QStringLiteral("Opportunity Detail"));
    EXPECT_EQ(s.text(23, 1), QStringLiteral("Harbour cranes"));
    // The page starts at 22 with title and opportunity rows (22-24); the five heading rows follow
    // (25-29), with the section's title in the third of them, and the contact comes in row 30.
    EXPECT_EQ(s.text(27, 1), QStringLiteral("Contacts"));
    EXPECT_EQ(s.text(29, 1), QStringLiteral("Name"));
    EXPECT_EQ(s.text(30, 1), QStringLiteral("Smith Ann"));
    // The move to a new page does not disturb the banding: the first record still has template row
    // 23.
    EXPECT_EQ(s.style(30, 1), w->styleBook().currentSheet().style(23, 1));
    EXPECT_EQ(state.CurrentRow, 31);
}

TEST_F(OpportunityDetailTest, ThreePagesTakeThreeSheetsAndARowTallerThanAPageStaysWhole)
{
    server->activities(80);
    auto w = open();
    const ReportState& state = reportState();
    // Three pages give four entries. ASSERT stops here, because the loop below reads the entries
    // by index.
    ASSERT_EQ(state.PageBreaks.size(), 4) << "pages: " << state.PageBreaks.size() - 1;
    EXPECT_EQ(w->displayBook().SheetCount(), 5);
    EXPECT_EQ(w->pageBox().count(), 3);
    EXPECT_EQ(w->pageBox().itemText(2), QStringLiteral("3"));
    // Each later page starts with the heading, the opportunity line and the section's heading.
    for (qsizetype p = 1; p < 3; ++p) {
        const qint32 first = state.PageBreaks.at(p);
        EXPECT_EQ(work(*w).text(first, 1), QStringLiteral("Opportunity Detail")) << p;
        EXPECT_EQ(work(*w).text(first + 5, 1), QStringLiteral("Task")) << p;
        EXPECT_EQ(w->displayBook().sheetAt(int(p) + 1).text(1, 1), QStringLiteral("Opportunity Detail"));
    }

    // A note far longer than a page: its row takes the book's largest height, stays on its page
    // (which gets no filler row) and the next note begins the next page.
    server->lists.clear();
    server->notes({QStringLiteral("short"), QString(60'000, u'x'), QStringLiteral("after")});
    w.reset();
    w = open();
    const BookSheet& s = work(*w);
    qint32 tall = 0;
    for (qint32 r = 1; r < state.CurrentRow; ++r)
        if (s.text(r, 27).size() == 60'000)
            tall = r;
    ASSERT_GT(tall, 0);
    EXPECT_EQ(s.rowHeight(tall), kMaxRowHeight);
    // The tall row is the last of page 1, so page 2 starts right after it and the display sheet
    // has exactly tall rows.
    EXPECT_EQ(state.PageBreaks, (QList<qint32>{1, tall + 1, state.CurrentRow}));
    EXPECT_EQ(w->displayBook().sheetAt(1).rowCount(), tall);
    EXPECT_EQ(s.text(tall + 1, 1), QStringLiteral("Opportunity Detail"));
    EXPECT_EQ(s.text(state.CurrentRow - 1, 27), QStringLiteral("after"));
    EXPECT_TRUE(boxPort->records().isEmpty());
}

TEST_F(OpportunityDetailTest, FailuresGoToTheFirstCellOrAMessageBox)
{
    // The data server monitor's error: cell (1, 1) of the display book, no box, no pages.
    server->reportAnswer = -1;
    // The source decides where the error goes: with this one it is written into the cell as
    // source, space and description, while another source leads to a message box.
    server->error = ErrorInfo{5, QString::fromLatin1(kSystemMonitorSource), QStringLiteral("The session ended.")};
    auto w = open();
    EXPECT_EQ(w->displayBook().CellText(1, 1),
              QString::fromLatin1(kSystemMonitorSource) + QStringLiteral(" The session ended."));
    EXPECT_EQ(w->pageBox().count(), 0);
    EXPECT_TRUE(boxPort->records().isEmpty());
    EXPECT_TRUE(server->opened.isEmpty());

    // A list that cannot be opened: a box titled with the source; what was built stays.
    server->reportAnswer = 0;
    // The activities are the third list, so the failure comes when the opportunity and two lists
    // are already through. The page box stays empty, since the report is not cut into pages.
    server->failingFrame = QStringLiteral("OpportunityActivity");
    server->error = ErrorInfo{7, QStringLiteral("Data Server"), QStringLiteral("The frame is unknown.")};
    w.reset();
    w = open();
    ASSERT_EQ(boxPort->records().size(), 1);
    EXPECT_EQ(boxPort->records().first().request.title, QStringLiteral("Data Server"));
    EXPECT_EQ(boxPort->records().first().request.text, QStringLiteral("The frame is unknown."));
    EXPECT_EQ(work(*w).text(1, 1), QStringLiteral("Opportunity Detail"));
    EXPECT_EQ(w->pageBox().count(), 0);

    // No opportunity matches: a box, and no list is opened.
    boxPort->clear();
    server->failingFrame.clear();
    server->opened.clear();
    // The columns are there but no row: the call succeeds and merely finds nothing. The message
    // then names the key that was asked for.
    server->detail = table(kOpportunityColumns, {});
    w.reset();
    w = open();
    ASSERT_EQ(boxPort->records().size(), 1);
    EXPECT_TRUE(boxPort->records().first().request.text.contains(QStringLiteral("OPP-1")));
    EXPECT_TRUE(server->opened.isEmpty());
}

TEST_F(OpportunityDetailTest, TheKeyIsALiteralAndTheTableOpensTheWindow)
{
    // A key with quotes of its own. Each of its four quotes is doubled, so the whole text stays
    // one literal inside the outer quotes and cannot end the comparison early.
    reportState().ReportCondition = QStringLiteral("x' OR '1'='1");
    auto w = open();
    EXPECT_EQ(server->reportRequest.value(2), QStringLiteral("F_OPPID = 'x'' OR ''1''=''1'"));
    // Registration has to come before the lookup, as the window is found by its name in the table.
    registerReportWindows();
    ReportWindowFactory factory = ReportWindowTable::instance().factory(QStringLiteral("frmOpportunityDetail"));
    ASSERT_TRUE(factory);
    // The factory's result lives only until the end of this statement, so its type is checked
    // right here and the pointer is not kept.
    EXPECT_NE(dynamic_cast<OpportunityDetailWindow*>(factory({}).get()), nullptr);
}

} // namespace
} // namespace qv::reports
