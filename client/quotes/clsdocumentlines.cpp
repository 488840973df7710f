// A line is addressed by its document and its number (the server numbers a line written without
// one); every key and value placed into SQL text is formed by the quoting helpers.
#include "clsdocumentlines.h"

#include <utility>

#include "quotefields.h"
#include "quotestexts.h"

#include "clsfields.h"
#include "fieldevents.h"
#include "mdldatacenter.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"

#include <cmath>
#include <optional>

namespace qv::quotes {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditStatus;
using datasource::Enum_FieldType;
using records::Failed;
using records::Saved;
using sqlliteral::quoteText;

namespace {

// Keeps the product lines of one document, holding each line's net price and its shown discount in
// step and storing both as a single net price. A typed price or discount passes through modifyRow,
// which marks the price as typed or, on a new line not priced yet, parks the rate. saveCurrent
// then checks the line and hands it to the base's save; extraCells adds the price to the written
// cells, afterInsert applies a parked rate to the server's list price, and rowSaved clears the
// marks and reads the row back. m_priceTyped, m_pendingDiscount and m_inserted carry the state
// between these steps, so each must be reset before another row is edited.
const QString kLineTable = QStringLiteral("TBLQTITEM");
const QString kLineDocument = QStringLiteral("F_HOSTRECID");
const QString kNumber = QStringLiteral("F_SEQUENCENO");
const QString kListPrice = QStringLiteral("F_CATPRICE");
const QString kNetPrice = QStringLiteral("F_NETPRICE");
// Shown, never stored: the server keeps the net price, the discount is read from it.
const QString kDiscount = QStringLiteral("DISCOUNT_RATE");

// Two decimals, as the server rounds money.
double cents(double value)
{
    // Serves prices and percentages alike: 33.333 becomes 3333.3, rounds to 3333 and comes back as
    // 33.33. Halves go away from zero.
    return std::round(value * 100.0) / 100.0;
}

// The list price of a line when it has one above zero.
std::optional<double> listPriceOf(const Variant& v)
{
    // A missing, non-numeric, zero or negative price all end as nullopt, so callers can divide by
    // the result without testing for zero.
    if (!present(v))
        return std::nullopt;
    const Result<double> price = v.toDouble();
    if (!price.ok() || price.value() <= 0)
        return std::nullopt;
    return price.value();
}

using fieldevents::keyList;
using fieldevents::lookup;
using fieldevents::names;
using fieldevents::plain;
using fieldevents::Popup;
using fieldevents::typed;
using fieldevents::When;

// rowFields uses this twice: with the default for the field's own popup, and with true for the
// lookup of a typed name.
fieldevents::Opener productList(bool startWithText = false)
{
    // The table argument stays empty because the rows come from the query that sourceOf returns.
    fieldevents::Opener o = keyList("F_PRDID", "PRD_NAME", "", "F_PRDID", "F_PRDNAME", startWithText);
    // Only the own company's effective products are offered.
    o.sourceOf = [](const fieldevents::Event&) {
        return QStringLiteral("SELECT F_PRDID, F_PRDNAME FROM TBLPRODUCT WHERE F_ISEFFECTIVE = 1 AND F_ISCOMPETITOR = 0");
    };
    return o;
}

// Takes the line number, which arrives as text, as well as a computed price, so both enter the SQL
// as numerals by the same path.
QString numberText(const Variant& v)
{
    return sqlliteral::sqlLiteral(v, Enum_FieldType::F_Numeral, QString());
}

} // namespace

// LinesRecordset is a reference to the base's m_rows, so both names reach the same rows. The body
// must read m_document, since the parameter has already been moved from.
ClsDocumentLines::ClsDocumentLines(Document document, QObject* parent)
    : QObject(parent), LinesRecordset(m_rows), m_document(std::move(document))
{
    declareRows({.sources = {{nullptr, QStringLiteral("LinesRecordset"), {}}},
                 .keyField = kNumber,
                 .scopes = {{1, m_document.view, false, m_document.frame}},
                 .fetchSource = QStringLiteral("EventLinesRecordset_DataSourceInitUser"),
                 .masterScopes = {1},
                 .asksBeforeDelete = true});
    // Lines are numbered within their document, so a number alone does not identify a line;
    // lineCondition therefore always adds the document's key.
    storeRows({.table = kLineTable,
               .masterField = kLineDocument,
               .key = RowStore::Key::Numbered,
               .numberedInMaster = true,
               .source = QStringLiteral("m_SaveLineToDB")});
}

void ClsDocumentLines::setHost(ClsRecordset* documents)
{
    followHostList(documents, m_document.hostKeyField, HostLock::Grid);
}

void ClsDocumentLines::lockedRefusal()
{
    inform(QuotesTexts::Locked);
}

void ClsDocumentLines::newRow()
{
    // The next line must not inherit the typed mark or the waiting rate of the line edited before
    // it, or it would be stored with a price nobody gave it.
    m_priceTyped = false;
    m_pendingDiscount.reset();
}

void ClsDocumentLines::modifyRow(const QString& fieldName, const Variant& checked, bool& cancel)
{
    // Zero, negative and non-numeric quantities are refused by setting cancel; a fraction such as
    // 0.5 passes.
    if (fieldName.compare(QLatin1String("F_PRDCOUNT"), Qt::CaseInsensitive) == 0) {
        const Result<double> count = checked.toDouble();
        if (!count.ok() || count.value() <= 0) {
            inform(QuotesTexts::Quantity);
            cancel = true;
        }
    } else if (fieldName.compare(kNetPrice, Qt::CaseInsensitive) == 0) {
        // A price typed in is agreed by hand: the server keeps it.
        m_priceTyped = true;
        // The discount follows the typed price: list 200 and net 150 give 25, while net 220 gives
        // -10. Without a list price or a numeric net price the column is emptied.
        if (ClsFields* discount = fieldOf(LinesRecordset, kDiscount)) {
            const std::optional<double> list = listPriceOf(valueOf(LinesRecordset, kListPrice));
            const Result<double> net = checked.toDouble();
            (void)discount->SetValue(list && present(checked) && net.ok() ? Variant::fromDouble(cents((1.0 - net.value() / *list) * 100.0))
                                                                          : Variant(),
                                     0);
        }
    } else if (fieldName.compare(kDiscount, Qt::CaseInsensitive) == 0) {
        takeDiscount(checked, cancel);
    }
}

// Ends in one of three ways: the net price is set at once, the rate is parked for afterInsert, or
// the entry is refused through cancel.
void ClsDocumentLines::takeDiscount(const Variant& typed, bool& cancel)
{
    ClsRecordset& ds = LinesRecordset;
    // Dropped before any check, so a blank or refused entry leaves no earlier rate waiting to be
    // applied at the save.
    m_pendingDiscount.reset();
    // No discount: the line is sold at its list price (or priced by the server when it has none yet).
    if (!present(typed)) {
        const std::optional<double> list = listPriceOf(valueOf(ds, kListPrice));
        setField(ds, kNetPrice, list ? Variant::fromDouble(*list) : Variant());
        // With a list price the mark makes extraCells write it as the net price; without one the
        // mark is cleared and extraCells adds nothing.
        m_priceTyped = list.has_value();
        return;
    }
    const Result<double> rate = typed.toDouble();
    // Both bounds are allowed; a rate of 100 gives a net price of 0.
    if (!rate.ok() || rate.value() < 0 || rate.value() > 100) {
        inform(QuotesTexts::DiscountRange);
        cancel = true;
        return;
    }
    const std::optional<double> list = listPriceOf(valueOf(ds, kListPrice));
    // A copied row counts as new too, since it is also inserted and has yet to be priced by the
    // server.
    const bool adding = ds.EditStatus() == Enum_EditStatus::E_AddNew || ds.EditStatus() == Enum_EditStatus::E_Copy;
    // If a net price was typed by hand the rate cannot wait, as the two would compete; such a line
    // falls through to the refusal below.
    if (!list && adding && !m_priceTyped) {
        // The server prices a new line when it stores it: the discount waits for that price.
        m_pendingDiscount = rate.value();
        return;
    }
    if (!list) {
        inform(QuotesTexts::DiscountWithoutListPrice);
        cancel = true;
        return;
    }
    // List 19.99 with a rate of 10 gives 19.99 * 90 / 100 = 17.991, stored as 17.99.
    setField(ds, kNetPrice, Variant::fromDouble(cents(*list * (100.0 - rate.value()) / 100.0)));
    m_priceTyped = true;
}

void ClsDocumentLines::showDiscount(qint32 row)
{
    ClsRecordset& ds = LinesRecordset;
    ClsFields* discount = fieldOf(ds, kDiscount);
    if (!discount || ds.EditStatus() == Enum_EditStatus::E_Query)
        return;
    // Held until the method returns, so it covers every assignment in the loop. These values are
    // computed for display; handled as typed input they would reach takeDiscount and become prices
    // agreed by hand.
    const datasource::QuietAssignment quiet;
    const qint32 first = row != 0 ? row : 1;
    const qint32 last = row != 0 ? row : ds.Rows();
    // The lower bound matters when a caller passes a negative position: nothing is then touched.
    // An empty list gives last = 0 and skips the loop as well.
    for (qint32 r = first; r <= last && r >= 1; ++r) {
        const std::optional<double> list = listPriceOf(valueOf(ds, kListPrice, r));
        const Variant netValue = valueOf(ds, kNetPrice, r);
        const Result<double> net = netValue.toDouble();
        // A line without a net price is sold at the list price: no discount.
        Variant shown;
        // Without a list price the value stays empty, which reads differently from the 0 shown for
        // a line sold at its list price.
        if (list)
            shown = Variant::fromDouble(present(netValue) && net.ok() ? cents((1.0 - net.value() / *list) * 100.0) : 0.0);
        (void)discount->SetValue(shown, r);
    }
}

const fieldevents::FieldEvents* ClsDocumentLines::rowFields() const
{
    // Built at the first call and shared by all instances, so the returned pointer stays valid and
    // the table must hold nothing that belongs to one document.
    static const fieldevents::FieldEvents events(
        {{"PRD_NAME", When::Always, {}, productList(), {}}, {"F_DESCRIPT", When::Always, {}, plain(Popup::Text), {}}},
        {{QStringLiteral("PRD_NAME"), names({"F_PRDID", "PRD_NAME", "PRD_NO"})}},
        {lookup("PRD_NAME", 0, "TBLPRODUCT", {typed("F_PRDNAME")}, {{"F_PRDID", "F_PRDID", {}}, {"PRD_NO", "F_PRDNO", {}}},
                productList(true))});
    return &events;
}

QString ClsDocumentLines::lineCondition(const QString& number) const
{
    return kLineDocument + u'=' + quoteText(masterKey()) + QStringLiteral(" AND F_SEQUENCENO=")
        + numberText(Variant::fromString(number));
}

qint32 ClsDocumentLines::saveCurrent(qint32 given)
{
    (void)given;
    const Enum_EditStatus status = m_rows.EditStatus();
    const bool adding = status == Enum_EditStatus::E_AddNew || status == Enum_EditStatus::E_Copy;
    // Without a document there is nothing to attach the line to, so the save fails before any
    // message is shown.
    if (masterKey().isEmpty())
        return Failed;
    // Asked of added and copied lines only; a change to a stored line is not checked for its
    // product here.
    if (adding && !present(valueOf(m_rows, QStringLiteral("F_PRDID")))) {
        inform(QuotesTexts::NoProduct);
        return Failed;
    }
    return saveStored();
}

void ClsDocumentLines::extraCells(sqlliteral::RowText& cells, bool adding)
{
    // Leaving the column out of the statement lets the server's own pricing stand.
    if (!m_priceTyped)
        return;
    // A cleared price is written as null on a stored line, but simply omitted on a new one, where
    // there is no old value to remove.
    const Variant price = valueOf(m_rows, kNetPrice);
    if (present(price))
        cells.value(kNetPrice, price, Enum_FieldType::F_Numeral);
    else if (!adding)
        cells.null(kNetPrice);
}

qint32 ClsDocumentLines::afterInsert(SaveTransaction& save, const QString& number)
{
    // Set even when no discount waits, because rowSaved needs it to know that the list has to be
    // read again.
    m_inserted = true;
    if (!m_pendingDiscount)
        return Saved;
    proxy::DataCenter& server = save.server();
    const QString ofLine = lineCondition(number);
    Recordset priced;
    // A failed call, a closed result and an empty one are treated alike, since the line just
    // inserted must be found.
    if (server.OpenRecordsetByString(priced, QStringLiteral("SELECT F_CATPRICE FROM TBLQTITEM WHERE ") + ofLine) < 0
        || !priced.isOpen() || priced.recordCount() == 0)
        return save.failCall();
    (void)priced.moveFirst();
    const std::optional<double> list = listPriceOf(priced.value(kListPrice));
    priced.close();
    // The save is failed rather than keeping the line without the discount the user asked for.
    if (!list) {
        inform(QuotesTexts::DiscountWithoutListPrice);
        return save.fail(Failed);
    }
    // Same formula as in takeDiscount, now on the server's price: list 50 with a waiting rate of
    // 20 gives 40.
    const Variant net = Variant::fromDouble(cents(*list * (100.0 - *m_pendingDiscount) / 100.0));
    if (server.Update(kLineTable, QStringLiteral("F_NETPRICE=") + numberText(net), QString(), ofLine) < 0)
        return save.failCall();
    return Saved;
}

void ClsDocumentLines::rowSaved(const QString& number)
{
    m_priceTyped = false;
    m_pendingDiscount.reset();
    // Read and cleared in one step, so the next save of an existing line is not taken for an
    // insertion. This happens before the empty-number return.
    const bool inserted = std::exchange(m_inserted, false);
    if (number.isEmpty())
        return;
    if (inserted) {
        // A new line was made where the cursor stood; once the data source has settled the save, the
        // lines are read again in their numbers' order and the cursor lands on it (the same
        // document's lines only: the user may have moved on meanwhile).
        QMetaObject::invokeMethod(
            this,
            [this, number, master = masterRecordID()] {
                // Checked when the queued call runs, not when it was posted: another document, an
                // emptied list or an edit begun meanwhile each cancel the reread.
                if (masterRecordID() != master || LinesRecordset.Rows() == 0
                    || LinesRecordset.EditStatus() != datasource::Enum_EditStatus::E_Default)
                    return;
                // Set before the rows are opened, so that the reread has the new line's number to
                // land on.
                IDValue = Variant::fromString(number);
                (void)MyOpenRecordset();
            },
            Qt::QueuedConnection);
    }
    (void)readBack(session(), m_rows,
                   QStringLiteral("SELECT F_SEQUENCENO, F_CATPRICE, F_NETPRICE, F_PLID, F_NETPRICE * F_PRDCOUNT AS "
                                  "SMALL_TOTAL FROM TBLQTITEM WHERE ")
                       + lineCondition(number),
                   {{kNumber, kNumber},
                    {QStringLiteral("F_CATPRICE"), QStringLiteral("F_CATPRICE")},
                    {QStringLiteral("F_NETPRICE"), QStringLiteral("F_NETPRICE")},
                    {QStringLiteral("F_PLID"), QStringLiteral("F_PLID")},
                    {QStringLiteral("SMALL_TOTAL"), QStringLiteral("SMALL_TOTAL")}});
    // Must follow the read-back, as the discount is computed from the prices it has just brought.
    showDiscount(m_rows.AbsolutePosition());
}

} // namespace qv::quotes
