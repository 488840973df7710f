// The lines data source's events and those of the host document list reach the controller through
// small listeners. A line is addressed by its document and its number (the server numbers a line
// written without one); every key and value placed into SQL text is formed by the quoting helpers.
#include "clsdocumentlines.h"

#include "quotefields.h"
#include "quotestexts.h"

#include "clsfields.h"
#include "fieldevents.h"
#include "mdldatacenter.h"
#include "mdldatasource.h"
#include "mdlprocessform.h"
#include "messageboxport.h"
#include "poplaunchers.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"

#include <cmath>
#include <exception>
#include <optional>

namespace qv::quotes {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using datasource::Enum_FieldType;
using records::Failed;
using records::Saved;
using sqlliteral::quoteText;

namespace {

const QString kLineTable = QStringLiteral("TBLQTITEM");
const QString kNumber = QStringLiteral("F_SEQUENCENO");
const QString kListPrice = QStringLiteral("F_CATPRICE");
const QString kNetPrice = QStringLiteral("F_NETPRICE");
// Shown, never stored: the server keeps the net price, the discount is read from it.
const QString kDiscount = QStringLiteral("DISCOUNT_RATE");

// Two decimals, as the server rounds money.
double cents(double value)
{
    return std::round(value * 100.0) / 100.0;
}

// The list price of a line when it has one above zero.
std::optional<double> listPriceOf(const Variant& v)
{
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

fieldevents::Opener productList(bool startWithText = false)
{
    fieldevents::Opener o = keyList("F_PRDID", "PRD_NAME", "", "F_PRDID", "F_PRDNAME", startWithText);
    // Only the own company's effective products are offered.
    o.sourceOf = [](const fieldevents::Event&) {
        return QStringLiteral("SELECT F_PRDID, F_PRDNAME FROM TBLPRODUCT WHERE F_ISEFFECTIVE = 1 AND F_ISCOMPETITOR = 0");
    };
    return o;
}

const fieldevents::FieldEvents& lineFields()
{
    static const fieldevents::FieldEvents events(
        {{"PRD_NAME", When::Always, {}, productList(), {}}, {"F_DESCRIPT", When::Always, {}, plain(Popup::Text), {}}},
        {{QStringLiteral("PRD_NAME"), names({"F_PRDID", "PRD_NAME", "PRD_NO"})}},
        {lookup("PRD_NAME", 0, "TBLPRODUCT", {typed("F_PRDNAME")}, {{"F_PRDID", "F_PRDID", {}}, {"PRD_NO", "F_PRDNO", {}}},
                productList(true))});
    return events;
}

QString numberText(const Variant& v)
{
    return sqlliteral::sqlLiteral(v, Enum_FieldType::F_Numeral, QString());
}

} // namespace

class ClsDocumentLines::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(ClsDocumentLines& owner) : m_owner(owner) {}
    void NewRecordAfter() override { m_owner.m_priceTyped = false; m_owner.m_pendingDiscount.reset(); }
    void CopyRecordAfter() override { m_owner.m_priceTyped = false; m_owner.m_pendingDiscount.reset(); }
    void UndoRecordAfter() override { m_owner.m_pendingDiscount.reset(); }
    // A locked document's lines refuse the change as it is typed, so no refused edit waits on the row.
    void NewRecordBefore(bool& cancel) override { cancel = m_owner.refusesLocked(); }
    void CopyRecordBefore(bool& cancel) override { cancel = m_owner.refusesLocked(); }
    void ModifyBefore(const QString& f, const Variant& v, bool& cancel) override
    {
        if (m_owner.LinesRecordset.EditStatus() != Enum_EditStatus::E_Query && m_owner.refusesLocked()) {
            cancel = true;
            return;
        }
        m_owner.modifyBefore(f, v, cancel);
    }
    void UpdateRecordBefore(bool& cancel) override { cancel = m_owner.refusesLocked(); }
    void DeleteRecordBefore(bool& cancel) override { cancel = m_owner.refusesLocked() || !confirmDelete(); }
    void UserUpdateRecord(Enum_EditRecord& answer) override { answer = Enum_EditRecord(m_owner.m_SaveLineToDB()); }
    void DataSourceInit() override { m_owner.showDiscount(); }
    void DataSourceRefresh() override { m_owner.showDiscount(); }

private:
    ClsDocumentLines& m_owner;
};

ClsDocumentLines::ClsDocumentLines(Document document, QObject* parent)
    : DocumentPart(document.hostKeyField, kNumber, parent), m_document(std::move(document)),
      m_events(std::make_unique<Events>(*this))
{
    declare({.sources = {{&LinesRecordset, QStringLiteral("LinesRecordset"), {}}},
             .keyField = kNumber,
             .scopes = {{1, m_document.view, false, m_document.frame}},
             .fetchSource = QStringLiteral("EventLinesRecordset_DataSourceInitUser"),
             .masterScopes = {1}});
    LinesRecordset.addListener(m_events.get());
}

ClsDocumentLines::~ClsDocumentLines()
{
    MyCloseRecordset();
    LinesRecordset.removeListener(m_events.get());
}

void ClsDocumentLines::modifyBefore(const QString& fieldName, const Variant& value, bool& cancel)
{
    Variant checked;
    if (!takesTyped(LinesRecordset, fieldName, value, checked, cancel))
        return;
    if (fieldName.compare(QLatin1String("F_PRDCOUNT"), Qt::CaseInsensitive) == 0) {
        const Result<double> count = checked.toDouble();
        if (!count.ok() || count.value() <= 0) {
            inform(QuotesTexts::Quantity);
            cancel = true;
        }
    } else if (fieldName.compare(kNetPrice, Qt::CaseInsensitive) == 0) {
        // A price typed in is agreed by hand: the server keeps it.
        m_priceTyped = true;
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

void ClsDocumentLines::takeDiscount(const Variant& typed, bool& cancel)
{
    ClsRecordset& ds = LinesRecordset;
    m_pendingDiscount.reset();
    // No discount: the line is sold at its list price (or priced by the server when it has none yet).
    if (!present(typed)) {
        const std::optional<double> list = listPriceOf(valueOf(ds, kListPrice));
        setField(ds, kNetPrice, list ? Variant::fromDouble(*list) : Variant());
        m_priceTyped = list.has_value();
        return;
    }
    const Result<double> rate = typed.toDouble();
    if (!rate.ok() || rate.value() < 0 || rate.value() > 100) {
        inform(QuotesTexts::DiscountRange);
        cancel = true;
        return;
    }
    const std::optional<double> list = listPriceOf(valueOf(ds, kListPrice));
    const bool adding = ds.EditStatus() == Enum_EditStatus::E_AddNew || ds.EditStatus() == Enum_EditStatus::E_Copy;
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
    setField(ds, kNetPrice, Variant::fromDouble(cents(*list * (100.0 - rate.value()) / 100.0)));
    m_priceTyped = true;
}

void ClsDocumentLines::showDiscount(qint32 row)
{
    ClsRecordset& ds = LinesRecordset;
    ClsFields* discount = fieldOf(ds, kDiscount);
    if (!discount || ds.EditStatus() == Enum_EditStatus::E_Query)
        return;
    const datasource::QuietAssignment quiet;
    const qint32 first = row != 0 ? row : 1;
    const qint32 last = row != 0 ? row : ds.Rows();
    for (qint32 r = first; r <= last && r >= 1; ++r) {
        const std::optional<double> list = listPriceOf(valueOf(ds, kListPrice, r));
        const Variant netValue = valueOf(ds, kNetPrice, r);
        const Result<double> net = netValue.toDouble();
        // A line without a net price is sold at the list price: no discount.
        Variant shown;
        if (list)
            shown = Variant::fromDouble(present(netValue) && net.ok() ? cents((1.0 - net.value() / *list) * 100.0) : 0.0);
        (void)discount->SetValue(shown, r);
    }
}

void ClsDocumentLines::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    fieldButton(lineFields(), LinesRecordset, fieldName, rect, form, this);
}

void ClsDocumentLines::TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                                  bool& cancel, controls::User& user, QWidget*& frm, qint32& mode)
{
    (void)mode;
    fieldText(lineFields(), LinesRecordset, fieldName, textValue, rect, form, this, cancel, user, frm);
}

qint32 ClsDocumentLines::m_SaveLineToDB()
{
    ClsRecordset& ds = LinesRecordset;
    const QString document = documentKey();
    const Enum_EditStatus status = ds.EditStatus();
    const bool adding = status == Enum_EditStatus::E_AddNew || status == Enum_EditStatus::E_Copy;
    if (document.isEmpty())
        return Failed;
    if (adding && !present(valueOf(ds, QStringLiteral("F_PRDID")))) {
        inform(QuotesTexts::NoProduct);
        return Failed;
    }
    auto save = SaveTransaction::open(QStringLiteral("m_SaveLineToDB"));
    if (!save)
        return Failed;
    proxy::DataCenter& server = save->server();
    const QString ofDocument = QStringLiteral("F_HOSTRECID=") + quoteText(document);
    const Variant price = valueOf(ds, QStringLiteral("F_NETPRICE"));
    QString number;
    const qint32 answer = save->run([&]() -> qint32 {
        if (adding) {
            QString fields = client::GetFieldsList(ds);
            QString values = client::GetValuesList(ds);
            if (m_priceTyped && present(price)) {
                fields += QStringLiteral(",F_NETPRICE");
                values += u',' + numberText(price);
            }
            if (insertRow(server, kLineTable, QStringLiteral("F_HOSTRECID"), quoteText(document), fields, values, QString()) < 0)
                return save->failCall();
            // The number the server gave the line: the highest of its document in this transaction.
            Recordset rs;
            if (server.OpenRecordsetByString(rs, QStringLiteral("SELECT MAX(F_SEQUENCENO) AS N FROM TBLQTITEM WHERE ") + ofDocument) < 0
                || !rs.isOpen() || rs.recordCount() == 0)
                return save->failCall();
            (void)rs.moveFirst();
            number = rs.value(QStringLiteral("N")).displayText();
            rs.close();
            setField(ds, kNumber, Variant::fromString(number));
            if (m_pendingDiscount) {
                const QString ofLine = ofDocument + QStringLiteral(" AND F_SEQUENCENO=") + numberText(Variant::fromString(number));
                Recordset priced;
                if (server.OpenRecordsetByString(priced, QStringLiteral("SELECT F_CATPRICE FROM TBLQTITEM WHERE ") + ofLine) < 0
                    || !priced.isOpen() || priced.recordCount() == 0)
                    return save->failCall();
                (void)priced.moveFirst();
                const std::optional<double> list = listPriceOf(priced.value(kListPrice));
                priced.close();
                if (!list) {
                    inform(QuotesTexts::DiscountWithoutListPrice);
                    return save->fail(Failed);
                }
                const Variant net = Variant::fromDouble(cents(*list * (100.0 - *m_pendingDiscount) / 100.0));
                if (server.Update(kLineTable, QStringLiteral("F_NETPRICE=") + numberText(net), QString(), ofLine) < 0)
                    return save->failCall();
            }
        } else if (status == Enum_EditStatus::E_Delete || status == Enum_EditStatus::E_ModifyDelete) {
            const Variant gone = ds.GetDeleteValue(kNumber);
            if (server.Delete(kLineTable, ofDocument + QStringLiteral(" AND F_SEQUENCENO=") + numberText(gone)) < 0)
                return save->failCall();
        } else if (status == Enum_EditStatus::E_Modify) {
            number = valueOf(ds, kNumber).displayText();
            QString set = client::GetSetList(ds);
            if (m_priceTyped)
                set += (set.isEmpty() ? QString() : QStringLiteral(",")) + QStringLiteral("F_NETPRICE=")
                    + (present(price) ? numberText(price) : QStringLiteral("Null"));
            if (!set.isEmpty()
                && server.Update(kLineTable, set, QString(),
                                 ofDocument + QStringLiteral(" AND F_SEQUENCENO=") + numberText(Variant::fromString(number)))
                       < 0)
                return save->failCall();
        }
        return save->commit();
    });
    if (answer != Saved)
        return answer;
    m_priceTyped = false;
    m_pendingDiscount.reset();
    if (!number.isEmpty())
        (void)readBack(session(), ds,
                       QStringLiteral("SELECT F_SEQUENCENO, F_CATPRICE, F_NETPRICE, F_PLID, F_NETPRICE * F_PRDCOUNT AS "
                                      "SMALL_TOTAL FROM TBLQTITEM WHERE ")
                           + ofDocument + QStringLiteral(" AND F_SEQUENCENO=") + numberText(Variant::fromString(number)),
                       {{kNumber, kNumber},
                        {QStringLiteral("F_CATPRICE"), QStringLiteral("F_CATPRICE")},
                        {QStringLiteral("F_NETPRICE"), QStringLiteral("F_NETPRICE")},
                        {QStringLiteral("F_PLID"), QStringLiteral("F_PLID")},
                        {QStringLiteral("SMALL_TOTAL"), QStringLiteral("SMALL_TOTAL")}});
    if (!number.isEmpty())
        showDiscount(ds.AbsolutePosition());
    if (m_saved)
        m_saved(document);
    return answer;
}

} // namespace qv::quotes
