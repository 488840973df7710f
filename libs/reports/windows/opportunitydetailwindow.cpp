// The opportunity detail window: its fetch, the opportunity's values in the style book, the five
// sections and its own page writer. Each section's first record row is laid with LastRecordWritten
// False, so a page break there lays the section heading and the row's template instead of leaving the
// record in a bare row after the opportunity line.
#include "opportunitydetailwindow.h"

#include "mdldrawtable.h"
#include "mdlrecordset.h"
#include "mdlreportstyle.h"
#include "recordrows.h"
#include "reportstate.h"

#include "displaypicture.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"
#include "stringtable.h"

#include <QFile>

#include <array>
#include <functional>

namespace qv::reports {

namespace {

ErrorInfo detailError(const QString& description)
{
    // The code -1 becomes the unsigned 4294967295. The functions below that return a Status pass
    // this value straight back to stop the build.
    return ErrorInfo{quint32(-1), QStringLiteral("View Report"), description};
}

// OpenRecordset on the DataCenter the report entry was given.
class DataCenterRecordsetPort final : public ReportRecordsetPort {
public:
    // Without a session the answer is -1, which laySection takes as a failed fetch because it
    // tests for values below 0.
    qint32 OpenRecordset(Recordset& rs, const QString& frameName, const QString& masterRecordId) override
    {
        proxy::DataCenter* dc = m_calls.session();
        return dc ? dc->OpenRecordset(rs, frameName, masterRecordId) : -1;
    }
    ErrorInfo lastError() override { return m_calls.lastError(); }

private:
    ReportDataCenterCalls m_calls;
};

// A function-local static is created on first use, and returning it by reference lets
// setReportRecordsetPort assign through it. It starts out empty, which means that no port is
// installed.
std::shared_ptr<ReportRecordsetPort>& installedRecordsetPort()
{
    static std::shared_ptr<ReportRecordsetPort> s_port;
    return s_port;
}

// One cell of a section's record row: the first and last column of the range its text wraps in.
struct DetailCell {
    // The text is written into the first column alone; the last column matters when FitRowHeight
    // measures how high the row must be for the wrapped text.
    qint32 first;
    qint32 last;
    std::function<QString(const clsGetRecord&)> text;
};

// A section's place in the list is its number less one, and that number is also the first digit of
// its row codes. Moving an entry therefore moves its rows to another template block.
struct DetailSection {
    const char* frame;
    void (*loader)(Recordset&);
    // At most eight cells: laySection keeps their heights in a list of eight entries and indexes
    // it by cell.
    QList<DetailCell> cells;
};

std::function<QString(const clsGetRecord&)> recordItem(int number)
{
    // The number is captured by value because the function outlives this call, inside the static
    // section list.
    return [number](const clsGetRecord& r) { return r.itemText(number); };
}
// The separator always stands between the two items, even when one of them is empty: "ab" and "cd"
// with a space give "ab cd", and with an empty separator "abcd".
std::function<QString(const clsGetRecord&)> joinedItems(int a, const QString& between, int b)
{
    return [a, between, b](const clsGetRecord& r) { return r.itemText(a) + between + r.itemText(b); };
}

// Within a section the ranges leave one free column between neighbours (1 to 8, then 10 to 18),
// and each first column matches a column heading in kDetailLabels. Change both together.
const QList<DetailSection>& detailSections()
{
    static const QList<DetailSection> s_detailSections = [] {
        const QString none;
        const QString space = QStringLiteral(" ");
        return QList<DetailSection>{
            {"OpportunityContact",
             &mdlRecordSet::LoadOpportunityContactRecords,
             {{1, 8, joinedItems(1, space, 2)},
              {10, 18, recordItem(3)},
              {20, 29, recordItem(4)},
              {31, 36, recordItem(5)},
              {38, 48, recordItem(6)},
              {50, 58, recordItem(7)},
              {60, 64, recordItem(8)}}},
            {"OpportunityCompetitor",
             &mdlRecordSet::LoadOpportunityCompetitorRecords,
             {{1, 18, recordItem(1)}, {20, 30, recordItem(2)}, {32, 64, recordItem(3)}}},
            {"OpportunityActivity",
             &mdlRecordSet::LoadOpportunityActivityRecords,
             {{1, 9, recordItem(1)}, {11, 18, recordItem(2)}, {20, 31, joinedItems(3, none, 4)}, {33, 53, recordItem(5)}, {55, 64, recordItem(6)}}},
            {"OpportunityNote",
             &mdlRecordSet::LoadOpportunityNoteRecords,
             {{1, 13, recordItem(1)}, {15, 25, joinedItems(2, none, 3)}, {27, 64, recordItem(4)}}},
            {"OpportunityProduct",
             &mdlRecordSet::LoadOpportunityProductRecords,
             {{1, 9, recordItem(2)}, {11, 23, recordItem(1)}, {25, 31, recordItem(3)}, {33, 64, recordItem(4)}}},
        };
    }();
    return s_detailSections;
}

struct DetailLabel {
    qint32 row;
    qint32 column;
    int text;
};
// Rows up to 17 label the opportunity's own block. Below that, section x has its title in row 14 +
// 6x and its column headings in row 16 + 6x, so section 3 uses rows 32 and 34.
constexpr DetailLabel kDetailLabels[] = {
    {1, 1, 1205},   {2, 37, 1206},  {2, 52, 1207},  {6, 1, 1002},   {6, 37, 1210},  {9, 1, 1304},   {9, 37, 1209},
    {11, 37, 1211}, {13, 1, 1214},  {13, 37, 1212}, {15, 1, 1215},  {15, 37, 1208}, {17, 1, 1305},  {17, 37, 1213},
    {20, 1, 1003},  {22, 1, 1404},  {22, 10, 1408}, {22, 20, 1002}, {22, 31, 1409}, {22, 38, 1406}, {22, 50, 1407},
    {22, 60, 1412}, {26, 1, 1901},  {28, 1, 1901},  {28, 20, 1902}, {28, 32, 1608}, {32, 1, 1004},  {34, 1, 1508},
    {34, 11, 1509}, {34, 20, 1003}, {34, 33, 1305}, {34, 55, 1507}, {38, 1, 1801},  {40, 1, 1212},  {40, 15, 1802},
    {40, 27, 1801}, {44, 1, 1219},  {46, 1, 1221},  {46, 11, 1220}, {46, 25, 1222}, {46, 33, 1305}};
// Stops the build when a label is added or dropped without the count being changed too.
static_assert(std::size(kDetailLabels) == 41);

// The painters' ranges on the style book, in their order.
struct DetailRange {
    qint32 row1, col1, row2, col2;
};
constexpr DetailRange kDetailBands[] = {{4, 1, 6, 64},   {8, 1, 8, 64},   {9, 1, 11, 35},  {9, 36, 9, 64},  {11, 1, 11, 35},
                            {11, 36, 11, 64}, {13, 1, 13, 64}, {15, 1, 15, 64}, {17, 1, 17, 64}, {4, 36, 17, 36}};

} // namespace

// The caller gets a reference without ownership, so it must not be kept across a call of
// setReportRecordsetPort, which can destroy the port behind it.
ReportRecordsetPort& reportRecordsetPort()
{
    static DataCenterRecordsetPort s_dataCenterPort;
    if (const std::shared_ptr<ReportRecordsetPort>& port = installedRecordsetPort())
        return *port;
    return s_dataCenterPort;
}

// A null pointer removes the installed port, and the DataCenter port answers again.
void setReportRecordsetPort(std::shared_ptr<ReportRecordsetPort> port)
{
    installedRecordsetPort() = std::move(port);
}

// Both tables are loaded once, at the first call, but the language is asked for on each call, so a
// report built after a language switch takes its texts from the other table.
QString detailText(int number)
{
    static const text::StringTable s_english =
        text::StringTable::load(QStringLiteral("OpportunityDetail"), text::Language::English);
    static const text::StringTable s_chinese =
        text::StringTable::load(QStringLiteral("OpportunityDetail"), text::Language::Chinese);
    return (text::currentLanguage() == text::Language::Chinese ? s_chinese : s_english).text(number);
}

// Maps a row code to its style book rows (first, last) and to the number of rows CurrentRow moves
// on after the copy. In section codes the first digit is the section and the other two the kind:
// "302" is row 32, "310" row 34, "320" row 35 and "321" row 36. Kinds 00, 01 and 03 are rows that
// all sections share.
std::optional<DetailTemplate> detailTemplate(const QString& code)
{
    if (code == QLatin1String("000"))
        return DetailTemplate{1, 1, 1};
    if (code == QLatin1String("010"))
        return DetailTemplate{2, 3, 2};
    if (code == QLatin1String("020"))
        return DetailTemplate{6, 17, 12};
    if (code.size() != 3 || code.at(0) < u'1' || code.at(0) > u'5')
        return std::nullopt;
    const qint32 x = code.at(0).unicode() - u'0';
    const QStringView kind = QStringView(code).mid(1);
    if (kind == u"00")
        return DetailTemplate{18, 18, 1};
    if (kind == u"01")
        return DetailTemplate{19, 19, 1};
    if (kind == u"02")
        return DetailTemplate{14 + 6 * x, 14 + 6 * x, 1};
    if (kind == u"03")
        return DetailTemplate{21, 21, 1};
    if (kind == u"10")
        return DetailTemplate{16 + 6 * x, 16 + 6 * x, 1};
    // Record rows advance by 0 because laySection still has to write the texts and fit the height
    // in that same row; it moves CurrentRow on itself afterwards.
    if (kind == u"20")
        return DetailTemplate{17 + 6 * x, 17 + 6 * x, 0};
    if (kind == u"21")
        return DetailTemplate{18 + 6 * x, 18 + 6 * x, 0};
    return std::nullopt;
}

// The section number of a record row code, or 0 for every other code: "321" gives 3, "310" and
// "020" give 0. CheckPageBreak uses it to decide whether section headings must be repeated.
int detailRowSection(const QString& code)
{
    if (code.size() != 3 || code.at(0) < u'1' || code.at(0) > u'5')
        return 0;
    const QStringView kind = QStringView(code).mid(1);
    return kind == u"20" || kind == u"21" ? code.at(0).unicode() - u'0' : 0;
}

// Called while the base class is still being constructed, so it must not depend on any member of
// the window.
FrameValues OpportunityDetailWindow::frameValues()
{
    FrameValues v;
    v.pageHeight = 13740;
    v.displayPageWidth = 653;
    v.displayPageHeight = 920;
    v.reportColumns = kDetailColumns;
    v.zoomBoxLeft = 4200;
    v.statusBar = true;
    return v;
}

OpportunityDetailWindow::OpportunityDetailWindow(QWidget* parent) : ReportWindowFrame(frameValues(), parent) {}

std::unique_ptr<ReportWindow> makeOpportunityDetailWindow(const ReportWindowOptions&)
{
    return std::make_unique<OpportunityDetailWindow>();
}

// Copies the code's template rows to the given row, then advances CurrentRow and checks the page.
// The two agree only if the caller passes CurrentRow as the row. An unknown code copies nothing
// but still goes through the page check.
Status OpportunityDetailWindow::AppendDetailRow(const QString& code, ReportBook& work, ReportBook& style, qint32 row)
{
    ReportState& state = reportState();
    if (const std::optional<DetailTemplate> t = detailTemplate(code)) {
        const qint32 columns = ReportColumns;
        mdlDrawTable::CopyBookRange(work, style, row, 1, row + t->last - t->first, columns, style.BookHandle(),
                                    t->first, 1, t->last, columns);
        state.CurrentRow += t->advance;
    }
    return CheckPageBreak(work, code);
}

// Starts a new page at CurrentRow once the rows since PageFirstRow are higher than PageHeight. For
// a record row, CurrentRow is the row just copied, so the title overwrites it and the row is laid
// again further down. Example: "221" overflows at row 60; "000" goes to row 60, "010" to 61 and
// 62, the five heading rows to 63 to 67, and "221" to 68.
Status OpportunityDetailWindow::CheckPageBreak(ReportBook& work, const QString& code)
{
    ReportState& state = reportState();
    // The rows laid below come back here through AppendDetailRow; without this flag a page too
    // small for its own headings would recurse without end.
    if (m_breaking)
        return {};
    if (mdlDrawTable::SumRowHeights(state.PageFirstRow, state.CurrentRow, work) <= state.PageHeight)
        return {};
    if (Status s = work.AddPageBreak(state.CurrentRow); !s)
        return s;
    // Must be moved before the headings are laid, so that the next height sum begins with the new
    // page.
    state.PageFirstRow = state.CurrentRow;
    state.PageBreaks.append(state.CurrentRow);
    m_breaking = true;
    QStringList codes{QStringLiteral("000"), QStringLiteral("010")};
    // Only a record row still waiting for its text brings the section headings along. A break
    // after any other row repeats just the title and the opportunity line.
    if (const int x = detailRowSection(code); x > 0 && !state.LastRecordWritten) {
        for (const char* kind : {"00", "01", "02", "03", "10"})
            codes << QString::number(x) + QLatin1String(kind);
        codes << code;
    }
    Status result;
    // CurrentRow is read afresh for each code because the append before it has moved it. A failure
    // leaves the loop rather than the function, so the flag below is still cleared.
    for (const QString& c : codes)
        if (result = AppendDetailRow(c, work, styleBook(), state.CurrentRow); !result)
            break;
    m_breaking = false;
    return result;
}

// The labels go into the style book before any row is copied from it, so each copy carries them,
// including the headings repeated on later pages.
Status OpportunityDetailWindow::WriteHeadingLabels(ReportBook& book)
{
    for (const DetailLabel& label : kDetailLabels)
        if (Status s = book.setCellText(label.row, label.column, detailText(label.text)); !s)
            return s;
    return {};
}

Status OpportunityDetailWindow::append(const QString& code)
{
    return AppendDetailRow(code, workBook(), styleBook(), reportState().CurrentRow);
}

// A failure anywhere in the build ends up here as one report to the user; rows laid before it are
// not taken back.
void OpportunityDetailWindow::BuildReport()
{
    if (Status s = build(); !s) {
        m_breaking = false;
        reportFailure(s.error());
    }
}

// Loads and paints the templates. This has to come before the first append, since rows are copied
// from the style book as they stand at that moment.
Status OpportunityDetailWindow::prepareStyleBook()
{
    ReportState& state = reportState();
    ReportBook& style = styleBook();
    QFile file(styleBookPath);
    if (!file.open(QIODevice::ReadOnly))
        return detailError(windowText(3022, {styleBookPath}));
    if (Status s = style.readBookText(file.readAll(), styleBookPath); !s)
        return s;
    // The font call below names no range of its own; it works on this selection, which spans the
    // whole template area.
    if (Status s = style.SelectRange(1, 1, kDetailTemplateRows, kDetailColumns); !s)
        return s;
    if (Status s = style.setFontName(detailText(3004)); !s)
        return s;
    if (Status s = mdlReportStyle::PaintTitleRange(state, style, 1, 1, 1, 64); !s)
        return s;
    for (const DetailRange& r : kDetailBands)
        if (Status s = mdlReportStyle::PaintBandRange(state, style, r.row1, r.col1, r.row2, r.col2); !s)
            return s;
    for (qint32 x = 1; x <= 5; ++x)
        if (Status s = mdlReportStyle::PaintBarRange(state, style, 16 + 6 * x, 1, 16 + 6 * x, 64); !s)
            return s;
    // Row 18 + 6x is the template of a section's even records ("x21"), so this painting reaches
    // every second record line and gives the banding.
    for (qint32 x = 1; x <= 5; ++x)
        if (Status s = mdlReportStyle::PaintGridRange(state, style, 18 + 6 * x, 1, 18 + 6 * x, 64); !s)
            return s;
    // Printed on A4 paper, upright.
    BookPageSetup setup = workBook().PageSetup();
    setup.PaperSize = 9;
    setup.orientation = Orientation::Portrait;
    return workBook().ApplyPageSetup(setup);
}

// Puts the opportunity's values into template rows 2 to 17 of the style book, not into the work
// book. They reach the report when "010" and "020" are copied, and "010" shows them again at the
// top of each further page.
Status OpportunityDetailWindow::writeOpportunityValues(const Recordset& row)
{
    using detail::cell;
    using detail::plainText;
    // True for a column that the answer lacks as well as for a missing value, so the places that
    // dereference cell() after this test always have a value.
    auto isNull = [&row](QStringView column) {
        const std::optional<Variant> v = cell(row, column);
        return !v || v->isMissing();
    };
    ReportBook& style = styleBook();
    QList<std::tuple<qint32, qint32, QString>> values;
    values.append({2, 1, plainText(row, u"F_OPPNAME")});
    // Without a revenue the cell stays empty, rather than showing a currency sign on its own.
    values.append({3, 40,
                   isNull(u"FORE_REVENUE")
                       ? QString()
                       : plainText(row, u"FORE_CURR_SIGN")
                           + formatDisplayPicture(*cell(row, u"FORE_REVENUE"), QStringLiteral("#,#0.00"))});
    values.append({3, 55, percentText(plainText(row, u"FORE_PROBABILITY"))});
    values.append({6, 7, plainText(row, u"ACC_SNAME")});
    QString address = plainText(row, u"ADDR_DETAIL");
    // Each part brings its own separator and is skipped with it when null. "1 High St", city
    // "Leeds", no province, postal code "LS1" and country "UK" give "1 High St Leeds, LS1, UK".
    for (const auto& [before, column] : {std::pair{u" ", u"ADDR_CITY"}, std::pair{u" ", u"ADDR_PROVINCE"},
                                         std::pair{u", ", u"ADDR_POSTALCODE"}, std::pair{u", ", u"ADDR_COUNTRY"}})
        if (!isNull(column))
            address += QString::fromUtf16(before) + plainText(row, column);
    values.append({9, 7, address});
    values.append({13, 7, plainText(row, u"ACC_TEL")});
    values.append({15, 7, plainText(row, u"ACC_FAX")});
    values.append({17, 7, plainText(row, u"F_OPPDESCRIPT")});
    values.append({6, 44,
                   isNull(u"PRIM_SURNAME") ? QString()
                                           : plainText(row, u"PRIM_SURNAME") + u' ' + plainText(row, u"PRIM_GIVENNAME")});
    values.append({9, 44, plainText(row, u"SSTAGE_NAME")});
    values.append({11, 44, detail::languageText(row, u"CLUESRC_DESCRIPT", u"CLUESRC_CDESCRIPT")});
    values.append({13, 44, plainText(row, u"F_CREATTIME")});
    values.append({15, 44, plainText(row, u"F_OPPCLSDATE")});
    // Three outcomes: null leaves the cell empty, zero takes text 3002 and any other value text
    // 3003.
    values.append({17, 44,
                   isNull(u"F_OPPPRIOR") ? QString()
                                         : detailText(detail::isZeroOrNull(*cell(row, u"F_OPPPRIOR")) ? 3002 : 3003)});
    for (const auto& [r, c, text] : values)
        if (Status s = style.setCellText(r, c, text); !s)
            return s;
    return {};
}

// Fetches and lays section x (1 to 5) for the opportunity key. A section without records leaves no
// trace, not even its headings.
Status OpportunityDetailWindow::laySection(int x, const QString& key)
{
    ReportState& state = reportState();
    const DetailSection& section = detailSections().at(x - 1);
    Recordset rs;
    if (reportRecordsetPort().OpenRecordset(rs, QString::fromLatin1(section.frame), key) < 0)
        return portFailure(reportRecordsetPort().lastError());
    section.loader(rs);
    // The loader delivers its records through the shared report state; this copy of the list keeps
    // the section's records in hand while rows are laid.
    const QList<std::shared_ptr<clsGetRecord>> records = state.ReportRecords;
    if (records.isEmpty())
        return {};
    const QString digit = QString::number(x);
    for (const char* kind : {"00", "01", "02", "03", "10"})
        if (Status s = append(digit + QLatin1String(kind)); !s)
            return s;
    ReportBook& work = workBook();
    const qsizetype count = records.size();
    for (qsizetype i = 1; i <= count; ++i) {
        if (i == 1)
            state.LastRecordWritten = false;
        // Odd records take "x20" and even ones "x21": in section 1, record 1 is copied from row 23
        // and record 2 from row 24.
        if (Status s = append(digit + (i % 2 == 1 ? QLatin1String("20") : QLatin1String("21"))); !s)
            return s;
        const clsGetRecord& r = *records.at(i - 1);
        // The texts come after the append, because a page break inside it may have moved
        // CurrentRow to a row further down.
        for (const DetailCell& c : section.cells)
            if (Status s = work.setCellText(state.CurrentRow, c.first, c.text(r)); !s)
                return s;
        // Stays False until the last record has its text, so any record row that starts a new page
        // gets the section headings above it.
        state.LastRecordWritten = i == count;
        // The row takes the greatest height that any of its cells needs; entries beyond the
        // section's cells stay 0.
        QList<qint32> heights(8, 0);
        for (qsizetype k = 0; k < section.cells.size(); ++k)
            heights[k] = mdlDrawTable::FitRowHeight(work, state.CurrentRow, section.cells.at(k).first,
                                                    section.cells.at(k).last, 1);
        if (Status s = work.setRowHeight(state.CurrentRow, mdlDrawTable::GetMaxValue(heights)); !s)
            return s;
        ++state.CurrentRow;
    }
    return {};
}

// The order is fixed by the copying: paint the templates, write the labels, lay the title, fill in
// the values, lay the opportunity block, then the sections. Anything written to the style book
// after its row was copied would not show in that copy.
Status OpportunityDetailWindow::build()
{
    beginBuild();
    ReportState& state = reportState();
    m_breaking = false;
    // The one opportunity whose key the caller gave, as a literal; no order.
    Recordset groups;
    Recordset detail;
    ReportDataPort& port = reportDataPort();
    if (port.GetReport(groups, detail, state.ReportName, state.FrameName,
                       QStringLiteral("F_OPPID = ") + sqlliteral::quoteText(state.ReportCondition), QString())
        < 0)
        return portFailure(port.lastError());
    if (Status s = prepareStyleBook(); !s)
        return s;
    // PageBreaks holds the first row of each page; the first page starts at row 1 and
    // CheckPageBreak adds the others.
    state.PageBreaks.append(1);
    state.CurrentRow = 1;
    if (Status s = WriteHeadingLabels(styleBook()); !s)
        return s;
    for (const char* code : {"000", "100"})
        if (Status s = append(QString::fromLatin1(code)); !s)
            return s;
    // Tested before any value is written: without a key in the answer the build ends with a
    // message naming the requested one, and no section is fetched.
    const std::optional<Variant> id = detail::cell(detail, u"F_OPPID");
    if (!id || id->isMissing())
        return detailError(detailText(3025).replace(QStringLiteral("%1"), state.ReportCondition));
    if (Status s = writeOpportunityValues(detail); !s)
        return s;
    for (const char* code : {"010", "020"})
        if (Status s = append(QString::fromLatin1(code)); !s)
            return s;
    // The sections are fetched with the key as the answer returned it, not with the text the
    // caller passed in.
    const QString key = detail::valueText(*id);
    for (int x = 1; x <= 5; ++x)
        if (Status s = laySection(x, key); !s)
            return s;
    // Closes the last page at the row after the final one. This break goes into the work book
    // only, not into PageBreaks, since no page starts there.
    if (Status s = workBook().AddPageBreak(state.CurrentRow); !s)
        return s;
    state.PageFirstRow = state.CurrentRow;
    finishPages(listDisplayOptions());
    groups = Recordset();
    detail = Recordset();
    return {};
}

} // namespace qv::reports
