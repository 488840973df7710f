// One layout routine for the quote, contract and agreement windows. The head goes into the style
// book, so that every page copied from it carries the head; the lines and totals go into the work
// book after the pages are copied. Line, page and row counts are 32-bit, so a document of any length
// pages (a 16-bit count would end a quote of 16,687 lines with an overflow). A document without a
// currency prints an empty code rather than ending the build.
#include "templatereportwindows.h"

#include "mdldrawtable.h"
#include "mdlrecordset.h"
#include "recordrows.h"
#include "reportstate.h"

#include "displaypicture.h"
#include "proxy/datacenter.h"

#include <limits>

namespace qv::reports {

namespace {

// OpenRecordset and OpenRecordsetByString on the DataCenter the report entry was given.
class DataCenterTemplatePort final : public TemplateDataPort {
public:
    qint32 OpenRecordset(Recordset& rs, const QString& frameName, const QString& masterRecordId,
                         const QString& condition, const QString& orderBy) override
    {
        proxy::DataCenter* dc = m_calls.session();
        // Without a session the call answers -1, the same sign a failed read gives, so callers
        // need one test (below 0) and then ask lastError() for the reason.
        return dc ? dc->OpenRecordset(rs, frameName, masterRecordId, condition, {}, orderBy) : -1;
    }
    qint32 OpenRecordsetByString(Recordset& rs, const QString& query) override
    {
        proxy::DataCenter* dc = m_calls.session();
        // A bare view name reads the whole view, as the client's own reads of the data server do.
        const bool isSelect = query.trimmed().toUpper().startsWith(QLatin1String("SELECT "));
        // The blank after SELECT is part of the test: "select * from T" goes out unchanged, while
        // VW_ACCOUNT_SELF becomes "SELECT * FROM VW_ACCOUNT_SELF". A statement with a line break
        // or tab right after SELECT would be taken for a view name, so queries have to put a blank
        // there.
        return dc ? dc->OpenRecordsetByString(rs, isSelect ? query : QStringLiteral("SELECT * FROM ") + query) : -1;
    }
    ErrorInfo lastError() override { return m_calls.lastError(); }

private:
    ReportDataCenterCalls m_calls;
};

std::shared_ptr<TemplateDataPort>& installedTemplatePort()
{
    // A function-local static is constructed on first use, so a port can be installed from another
    // file's static initialisation without depending on the order in which those run. It starts
    // empty, which templateDataPort() reads as "use the DataCenter".
    static std::shared_ptr<TemplateDataPort> s_port;
    return s_port;
}

// An SQL string literal: the text in single quotes, every single quote inside it doubled.
QString templateLiteral(const QString& text)
{
    // The inner QString(text) is a copy because replace() changes its object in place. O'Neil
    // becomes 'O''Neil', and an empty text becomes '', which still leaves a complete comparison in
    // the condition.
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// The head column's value as text, Null as "". A column the frame lacks is an error.
Result<QString> headText(const Recordset& rs, const QString& column)
{
    Result<Variant> v = rs.valueOrError(column);
    if (!v.ok())
        return v.error();
    return detail::valueText(v.value());
}

// A total of the head, Null as 0.
Result<double> headAmount(const Recordset& rs, const QString& column)
{
    Result<Variant> v = rs.valueOrError(column);
    if (!v.ok())
        return v.error();
    // Null is tested before the conversion, so an amount not filled in prints as zero, while a
    // missing column has already left above as an error.
    if (v.value().isMissing())
        return 0.0;
    return v.value().toDouble();
}

QString totalText(double amount)
{
    return formatDisplayPicture(Variant::fromDouble(amount), QStringLiteral("#,##0.00"));
}

// These four helpers keep the cell tables short. The column name has to be Latin-1 text;
// ContactName and GroupTitle carry no column because writeHead() takes their text from fixed
// contact columns and from the report state.
HeadCell value(qint32 row, qint32 column, const char* headColumn)
{
    return HeadCell{row, column, HeadCell::Kind::Value, QString::fromLatin1(headColumn)};
}
HeadCell afterLabel(qint32 row, qint32 column, const char* headColumn)
{
    return HeadCell{row, column, HeadCell::Kind::AfterLabel, QString::fromLatin1(headColumn)};
}
HeadCell contactName(qint32 row, qint32 column)
{
    return HeadCell{row, column, HeadCell::Kind::ContactName, {}};
}
HeadCell groupTitle(qint32 row, qint32 column)
{
    return HeadCell{row, column, HeadCell::Kind::GroupTitle, {}};
}

// The names a quote and a contract differ by.
struct DocumentNames {
    // The structure is filled by position with plain strings, so two swapped names still compile
    // and show up as a wrong cell or a missing column at run time. A new member has to be added at
    // the same place in both quoteDesign() and contractDesign().
    const char* window;
    const char* key;
    const char* common;  // the file name of the common layout, the asset layout's is <name>ASSET
    const char* number;
    const char* billTo;
    const char* deliverPlace;
    const char* date;     // (11, 4)
    const char* validity; // (12, 4)
    const char* deliverDate;
    const char* deliverMode;
    const char* payMethod;
    const char* detailFrame;
};

TemplateReportDesign documentDesign(const DocumentNames& n)
{
    // Both layouts share all but rows 8 to 10; the cells go in in this order.
    const auto cells = [&n](bool asset) {
        QList<HeadCell> c = {afterLabel(2, 2, n.number), value(4, 4, "ACC_SNAME"), value(4, 10, "ACC_BANKNAME"),
                             value(6, 4, "ACC_TAXNO"), value(6, 10, "ACC_BANKNO")};
        if (asset)
            c << value(8, 4, "SR_NO") << value(8, 10, "ASSET_NAME") << value(9, 4, "ASSET_NO")
              << value(9, 10, "ASSET_SN") << value(10, 10, "ASSET_OWNERNO");
        else
            c << value(8, 4, n.billTo) << value(8, 10, n.deliverPlace);
        c << value(11, 4, n.date) << value(12, 4, n.validity) << contactName(13, 4) << groupTitle(14, 4)
          << value(14, 10, "F_DESCRIPT") << value(11, 10, n.deliverDate) << value(12, 10, n.deliverMode)
          << value(13, 10, n.payMethod);
        return c;
    };
    const QString common = QString::fromLatin1(n.common);
    TemplateReportDesign d;
    d.windowName = QString::fromLatin1(n.window);
    d.keyColumn = QString::fromLatin1(n.key);
    // writeHead() compares these names with the upper-cased template title, so they have to be
    // upper case themselves. With QUOTE as the common name the two layouts answer to QUOTE.VTS and
    // QUOTEASSET.VTS.
    d.layouts = {HeadLayout{{common + QStringLiteral(".VTS")}, cells(false)},
                 HeadLayout{{common + QStringLiteral("ASSET.VTS")}, cells(true)}};
    // These rows count from 1 within one template page and have to match the template's drawing.
    // The first two are where the currency code and the first line go on a page; firstTotalRow is
    // the topmost of three consecutive total rows on the last page, here 45 to 47.
    d.currencyHeadingRow = 16;
    d.firstLineRow = 18;
    d.firstTotalRow = 45;
    d.detailFrame = QString::fromLatin1(n.detailFrame);
    d.loader = &mdlRecordSet::LoadQuoteProductRecords;
    d.companyRequired = true;
    return d;
}

// Taking the design function rather than a finished design lets each window build its own copy
// when it is opened, and registration costs nothing. A plain function pointer is also enough for
// the captureless lambdas in the window table.
std::unique_ptr<ReportWindow> makeTemplateWindow(TemplateReportDesign (*design)())
{
    return std::make_unique<TemplateReportWindow>(design());
}

} // namespace

TemplateDataPort& templateDataPort()
{
    static DataCenterTemplatePort s_dataCenterPort;
    // The installed port is looked up on each call, so a change takes effect with the next call.
    // The returned reference owns nothing: build() holds one for its whole run, so a port must not
    // be exchanged while a report is being built.
    if (const std::shared_ptr<TemplateDataPort>& port = installedTemplatePort())
        return *port;
    return s_dataCenterPort;
}

void setTemplateDataPort(std::shared_ptr<TemplateDataPort> port)
{
    installedTemplatePort() = std::move(port);
}

QString amountPictureText(const QString& text, const QString& picture)
{
    if (text.isEmpty())
        return text;
    // Texts that are no number pass through unchanged, so a line item holding a remark instead of
    // a price prints as it was written and does not turn into zero.
    const std::optional<double> number = detail::itemNumber(text);
    if (!number)
        return text;
    return formatDisplayPicture(Variant::fromDouble(*number), picture);
}

TemplateReportDesign quoteDesign()
{
    return documentDesign({"FrmQuoteList", "F_QTLID", "QUOTE", "F_QTLNO", "F_QTBILLTO", "F_QTDELIVERPLACE",
                           "F_QTLTIME", "F_QTLVALIDITY", "F_QTDELIVERDATE", "F_QTDELIVERMODE", "F_QTPAYMETHOD",
                           "QuoteDetail"});
}

TemplateReportDesign contractDesign()
{
    return documentDesign({"FrmQuoteList2", "F_SCID", "CONTRACT", "F_SCNO", "F_CNTRCTBILLTO",
                           "F_CNTRCTDELIVERPLACE", "F_SCSDATE", "PL_NAME", "F_CNTRCTDELIVERDATE",
                           "F_CNTRCTDELIVERMODE", "F_CNTRCTPAYMETHOD", "ContractProductList"});
}

TemplateReportDesign agreementDesign()
{
    TemplateReportDesign d;
    d.windowName = QStringLiteral("FrmAgreementList");
    d.keyColumn = QStringLiteral("F_AGRID");
    // Every template gets the agreement's head.
    d.layouts = {HeadLayout{{},
                            {afterLabel(2, 2, "F_AGRNO"), value(4, 4, "ACC_SNAME"), value(4, 10, "ACC_BANKNAME"),
                             value(6, 4, "ACC_TAXNO"), value(6, 10, "ACC_BANKNO"), value(8, 4, "F_RESPONDMODE"),
                             value(8, 10, "F_AGRSTARTTIME"), value(9, 4, "F_RESPONDTIME"),
                             value(9, 10, "F_AGRENDTIME"), contactName(10, 4), value(10, 10, "AGRTYPE_DESCRIPT"),
                             groupTitle(11, 4), value(11, 10, "F_DESCRIPT")}}};
    d.currencyHeadingRow = 13;
    d.firstLineRow = 15;
    d.firstTotalRow = 42;
    d.detailFrame = QStringLiteral("AgreementDetail");
    d.loader = &mdlRecordSet::LoadAgreementAssetRecords;
    d.companyRequired = false;
    return d;
}

TemplateReportWindow::TemplateReportWindow(TemplateReportDesign design, QWidget* parent)
    : ReportWindowFrame(FrameValues{.pageHeight = 0,
                                    .displayPageWidth = 570,
                                    .displayPageHeight = 920,
                                    .reportColumns = kTemplateColumns,
                                    .fixedLengthPages = true,
                                    .fitAt100OnResize = true,
                                    .keepZoomPercent = true},
                        parent),
      m_design(std::move(design))
{}

Status TemplateReportWindow::prepare()
{
    ReportState& state = reportState();
    // The read needs the full path, so the name is cut down to its title only afterwards;
    // writeHead() then chooses the layout by that title. When the read fails, the path stays as it
    // was.
    if (!state.TemplateFileName.isEmpty()) {
        if (Status s = styleBook().ReadBookFile(state.TemplateFileName); !s)
            return s;
    }
    state.TemplateFileName = mdlDrawTable::GetFileTitle(state.TemplateFileName);
    return {};
}

void TemplateReportWindow::BuildReport()
{
    // build() stops at its first error and undoes nothing, so after a reported failure the books
    // and the page list may be partly filled.
    if (Status s = build(); !s)
        reportFailure(s.error());
}

Status TemplateReportWindow::open(Recordset& rs, const QString& frame, const QString& master,
                                  const QString& condition, const QString& order)
{
    TemplateDataPort& port = templateDataPort();
    // Starting from a fresh recordset means a failed read cannot leave the rows of an earlier one
    // behind for the caller.
    rs = Recordset();
    if (port.OpenRecordset(rs, frame, master, condition, order) < 0) {
        return portFailure(port.lastError());
    }
    return {};
}

Status TemplateReportWindow::writeHead(const Recordset& head)
{
    ReportState& state = reportState();
    ReportBook& style = styleBook();
    const QString title = state.TemplateFileName.toUpper();
    const HeadLayout* layout = nullptr;
    // The first match wins, and a layout without file names matches any title. Such a layout has
    // to stand last in the list, or those after it would not be reached.
    for (const HeadLayout& l : m_design.layouts)
        if (l.fileNames.isEmpty() || l.fileNames.contains(title)) {
            layout = &l;
            break;
        }
    if (!layout)
        return {}; // a template of another name keeps its own head texts
    for (const HeadCell& cell : layout->cells) {
        QString text;
        switch (cell.kind) {
        case HeadCell::Kind::Value: {
            Result<QString> v = headText(head, cell.headColumn);
            if (!v.ok())
                return v.error();
            text = v.value();
            break;
        }
        case HeadCell::Kind::AfterLabel: {
            Result<QString> v = headText(head, cell.headColumn);
            if (!v.ok())
                return v.error();
            // The label comes from the template cell itself and is written back together with the
            // number. This needs the cell as the template has it: run a second time on the same
            // book, it would append the number again.
            text = style.CellText(cell.row, cell.column) + u' ' + v.value();
            break;
        }
        case HeadCell::Kind::ContactName: {
            Result<Variant> surname = head.valueOrError(QStringLiteral("CONTACT_SURNAME"));
            if (!surname.ok())
                return surname.error();
            // The given name is read even if the surname turns out to be Null, so a head without
            // that column fails for each record alike. A Null surname leaves the cell blank
            // whatever the given name holds; a Null given name leaves the surname and a trailing
            // blank.
            Result<QString> given = headText(head, QStringLiteral("CONTACT_GIVENNAME"));
            if (!given.ok())
                return given.error();
            if (!surname.value().isMissing())
                text = detail::valueText(surname.value()) + u' ' + given.value();
            break;
        }
        case HeadCell::Kind::GroupTitle: text = state.ReportGroupTitle; break;
        }
        // The cell is written even when the text is empty, which clears any sample text the
        // template holds there.
        if (Status s = style.setCellText(cell.row, cell.column, text); !s)
            return s;
    }
    return {};
}

Status TemplateReportWindow::writeCompany(const Recordset& company)
{
    // Six pieces, each Null as empty: name, line break, province, city and detail run together, a
    // blank and the postal code, line break, telephone.
    const bool hasRow = company.isOpen() && !company.bof() && !company.eof();
    // For quotes and contracts a missing company row is an error, and asking the recordset for a
    // value without a current row yields its own error text. Agreements go on: every piece is then
    // empty and the cell receives just the two line breaks with a blank between them.
    if (!hasRow && m_design.companyRequired) {
        Result<Variant> v = company.valueOrError(QStringLiteral("F_ACCSNAME"));
        return v.ok() ? Status{} : Status(v.error());
    }
    const auto piece = [&company, hasRow](const char* column) {
        return hasRow ? detail::plainText(company, QString::fromLatin1(column)) : QString();
    };
    const QString text = piece("F_ACCSNAME") + QStringLiteral("\r\n") + piece("M_ADDR_PROVINCE") +
        piece("M_ADDR_CITY") + piece("M_ADDR_DETAIL") + u' ' + piece("M_ADDR_POSTALCODE") + QStringLiteral("\r\n") +
        piece("F_ACCTEL");
    return styleBook().setCellText(49, 2, text);
}

Status TemplateReportWindow::build()
{
    ReportState& state = reportState();
    TemplateDataPort& port = templateDataPort();
    ReportBook& style = styleBook();
    ReportBook& work = workBook();
    state.PageBreaks.clear();

    Recordset head;
    if (Status s = open(head, state.FrameName, {}, m_design.keyColumn + u'=' + templateLiteral(state.ReportCondition), {});
        !s)
        return s;
    // setFontName() takes no range and works on the selection, so the selection has to come first.
    // Both have to precede the copying of pages, which take their font from this book.
    if (Status s = style.SelectRange(1, 1, kTemplatePageRows + 1, kTemplateColumns); !s)
        return s;
    if (Status s = style.setFontName(windowText(3004)); !s)
        return s;
    if (Status s = head.moveFirst(); !s)
        return s;
    if (Status s = writeHead(head); !s)
        return s;

    Result<Variant> currency = head.valueOrError(QStringLiteral("CURR_CODE"));
    if (!currency.ok())
        return currency.error();
    const QString code = detail::valueText(currency.value());
    // All three totals are read before any page is copied, so a head lacking one of these columns
    // ends the build while the work book is still untouched.
    Result<double> totalValue = headAmount(head, QStringLiteral("F_TTVALUE"));
    Result<double> totalPrice = headAmount(head, QStringLiteral("F_TTPRICE"));
    Result<double> discount = headAmount(head, QStringLiteral("TOTAL_DISCOUNT"));
    for (const Result<double>* r : {&totalValue, &totalPrice, &discount})
        if (!r->ok())
            return r->error();
    for (qint32 column : {12, 14}) {
        const qint32 row = m_design.currencyHeadingRow;
        // The code is appended to the heading already in the template, with no blank between, so
        // the template's text has to bring its own separator. Like the labelled head cells, this
        // relies on a freshly read template.
        if (Status s = style.setCellText(row, column, style.CellText(row, column) + code); !s)
            return s;
    }

    Recordset company;
    if (port.OpenRecordsetByString(company, QStringLiteral("VW_ACCOUNT_SELF")) < 0) {
        return portFailure(port.lastError());
    }
    // An empty company set is left where it is, because writeCompany() decides whether that is an
    // error. The same guard protects the detail lines further down, where no rows are a valid
    // document.
    if (company.isOpen() && company.recordCount() > 0)
        (void)company.moveFirst();
    if (Status s = writeCompany(company); !s)
        return s;

    Recordset lines;
    // The document's id goes in as the master record here, not as a condition as for the head. The
    // order by F_SEQUENCENO fixes the printed order, since lines are placed strictly in the order
    // of the loaded records.
    if (Status s = open(lines, m_design.detailFrame, state.ReportCondition, {}, QStringLiteral("F_SEQUENCENO")); !s)
        return s;
    if (lines.isOpen() && lines.recordCount() > 0)
        (void)lines.moveFirst();
    // The loader leaves its result in the report state's ReportRecords, so it has to run before
    // the count is taken. The list is used by reference from here on and must not be changed until
    // the lines are written.
    m_design.loader(lines);
    const QList<std::shared_ptr<clsGetRecord>>& records = state.ReportRecords;
    const qint64 count = records.size();
    // Rounds up: exactly one page's worth of lines gives 1 page, one line more gives 2. No lines
    // would give 0, and the lower bound of 1 still prints the head and totals.
    const qint64 pages = std::max<qint64>(1, (count + kTemplateLinesPerPage - 1) / kTemplateLinesPerPage);
    // The product is formed in 64 bits and checked before the row counters, which are 32-bit, are
    // used; the + 1 stands for the row after the last page, which the loop below also computes.
    if (pages * kTemplatePageRows + 1 > std::numeric_limits<qint32>::max())
        return ErrorInfo{quint32(-1), QStringLiteral("View Report"), windowText(3024)};

    // Every page a copy of the filled template page, printed on the template's paper and margins.
    if (Status s = work.ApplyPageSetup(style.PageSetup()); !s)
        return s;
    state.CurrentRow = 1;
    // The list holds the first row of each page and, after the loop, the row behind the last one.
    // With R rows to a page, two pages give 1, R + 1 and 2R + 1.
    state.PageBreaks.append(1);
    for (qint64 p = 1; p <= pages; ++p) {
        mdlDrawTable::CopyBookRange(work, style, state.CurrentRow, 1, state.CurrentRow + kTemplatePageRows - 1,
                                    kTemplateColumns, style.BookHandle(), 1, 1, kTemplatePageRows, kTemplateColumns);
        state.CurrentRow += kTemplatePageRows;
        // A break after the last page would add an empty row, and an empty printed page with it.
        if (p < pages) {
            if (Status s = work.InsertRowPageBreak(state.CurrentRow); !s)
                return s;
        }
        state.PageBreaks.append(state.CurrentRow);
    }

    state.CurrentRow = m_design.firstLineRow;
    const QString picture = QStringLiteral("#,#0.00");
    for (qint64 k = 1; k <= count; ++k) {
        const clsGetRecord& r = *records.at(qsizetype(k - 1));
        const std::pair<qint32, QString> cells[] = {{2, r.item1},
                                                    {4, r.item2},
                                                    {6, r.item3},
                                                    {10, r.item4},
                                                    {12, amountPictureText(r.item5, picture)},
                                                    {14, amountPictureText(r.item6, picture)}};
        for (const auto& [column, text] : cells)
            if (Status s = work.setCellText(state.CurrentRow, column, text); !s)
                return s;
        // k counts from 1, so a remainder of 0 marks the last line of a page.
        if (k % kTemplateLinesPerPage != 0) {
            ++state.CurrentRow;
        } else {
            // The text goes two rows below the page's last line, which is above the total rows:
            // both designs keep firstTotalRow clear of it.
            if (Status s = work.setCellText(state.CurrentRow + 2, 12, windowText(2620)); !s)
                return s;
            // With n lines to a page, the last line stands n - 1 rows below the first, and this
            // step leads to 2n - 1 rows below it. That is the first line of the next page as long
            // as a page has 2n - 1 rows, so the two constants can be changed only together.
            state.CurrentRow += kTemplateLinesPerPage;
        }
    }

    // Totals appear on the last page alone. With one page base is 0 and a quote's total price,
    // discount and total value land in rows 45, 46 and 47; each further page moves them down by
    // one page height.
    const qint32 base = qint32(kTemplatePageRows * (pages - 1));
    const qint32 first = base + m_design.firstTotalRow;
    const std::pair<qint32, QString> totals[] = {
        {first + 2, code + u' ' + totalText(totalValue.value())},
        {first + 1, code + QStringLiteral(" -") + totalText(discount.value())},
        {first, code + u' ' + totalText(totalPrice.value())}};
    // Paired by index with the totals above, which run from the bottom row up, so a change of
    // order has to be made in both arrays.
    const int labels[] = {2619, 2618, 2617};
    for (int i = 0; i < 3; ++i) {
        if (Status s = work.setCellText(totals[i].first, 12, totals[i].second); !s)
            return s;
        if (Status s = work.setCellText(totals[i].first, 4, windowText(labels[i])); !s)
            return s;
    }

    // The page list is complete: the paging tail closes it with the row after the last page.
    state.CurrentRow = state.PageBreaks.takeLast();
    finishPages(templateDisplayOptions());
    return {};
}

void registerTemplateReportWindows()
{
    ReportWindowTable& table = ReportWindowTable::instance();
    // The names repeat the windowName of the designs, so a renamed window has to be changed in
    // both places. The options are ignored: these windows take their input from the report state.
    table.add(QStringLiteral("FrmQuoteList"), [](const ReportWindowOptions&) { return makeTemplateWindow(&quoteDesign); });
    table.add(QStringLiteral("FrmQuoteList2"),
              [](const ReportWindowOptions&) { return makeTemplateWindow(&contractDesign); });
    table.add(QStringLiteral("FrmAgreementList"),
              [](const ReportWindowOptions&) { return makeTemplateWindow(&agreementDesign); });
}

} // namespace qv::reports
