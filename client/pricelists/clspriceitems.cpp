// Keys go into conditions as quoted literals; the rows' own cells are the data source's saved
// fields, written by the shared helpers.
#include "clspriceitems.h"

#include "pricelisttexts.h"

#include "fieldevents.h"
#include "mdldatacenter.h"
#include "mdldatasource.h"
#include "mdlprocessform.h"
#include "poplaunchers.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::pricelists {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditStatus;
using records::Failed;
using records::Refused;
using records::Saved;
using sqlliteral::quoteText;

namespace {

// Opens, edits and saves two linked sets of rows: the products of a price list, and the quantity
// discounts of the product current among them. Both saves take the same path: the edit status
// picks the work, a transaction is opened, the statements run inside it, and a commit or a
// rollback ends it. Discounts hang on an item by list key and product key together, so deleting an
// item or changing its product writes to both tables. An item has to be saved before its discounts
// can be read or saved, because that save writes the list key into the item's row, where the
// discount code looks for it.
const QString kItems = QStringLiteral("TBLPRICEITEM");
const QString kDiscounts = QStringLiteral("TBLDCTITEM");
const QString kList = QStringLiteral("F_PLID");
const QString kProduct = QStringLiteral("F_PRDID");
const QString kDiscountKey = QStringLiteral("F_DCTIID");

using fieldevents::lookup;
using fieldevents::Opener;
using fieldevents::plain;
using fieldevents::Popup;
using fieldevents::typed;
using fieldevents::When;

// The own products the user may pick (server list 11, the active ones), found by name; the list
// opens empty until the user finds, since a catalogue can be long.
Opener productPicker()
{
    Opener o = plain(Popup::Pick);
    o.keyField = kProduct;
    o.listKey = kProduct;
    o.listName = QStringLiteral("PickPriceProduct");
    o.list = 11;
    // Each pair names the row's field first and the list's column second. The product key travels
    // through keyField and listKey, so a pick fills both the key and the shown name.
    o.pairs = {{"PRD_NAME", "F_PRDNAME", {}}};
    return o;
}

const fieldevents::FieldEvents& itemFields()
{
    // Built on the first call and shared by the button and text events. The lookup matches the
    // typed text against F_PRDNAME and fills the same two fields as the picker, so typing and
    // picking leave the row in the same state.
    static const fieldevents::FieldEvents events(
        {{"PRD_NAME", When::NotInQuery, {}, productPicker(), {}}}, {},
        {lookup("PRD_NAME", 11, "", {typed("F_PRDNAME")}, {{"F_PRDID", "F_PRDID", {}}, {"PRD_NAME", "F_PRDNAME", {}}},
                productPicker())});
    return events;
}

// Names one item by both keys, as the same product can stand on other lists. List L1 and product
// P2 give F_PLID='L1' AND F_PRDID='P2'. It serves both tables, since discounts carry the same two
// columns.
QString itemCondition(const QString& list, const QString& product)
{
    return kList + u'=' + quoteText(list) + QStringLiteral(" AND ") + kProduct + u'=' + quoteText(product);
}

} // namespace

// ---- ClsPriceItems

ClsPriceItems::ClsPriceItems() : PriceItemsRecordset(m_rows)
{
    // List 1004 is also the one the save asks whether a product is already taken. The discounts
    // declare 0 in its place and override fetchRows instead.
    declareRows({.scopes = {{1, QStringLiteral("PricePriceDetail"), false, 1004}},
                 .fetchSource = QStringLiteral("EventPriceItemsRecordset_DataSourceInitUser"),
                 .masterScopes = {1},
                 .remembersRow = false,
                 .asksBeforeDelete = true});
}

ClsPriceItems::~ClsPriceItems()
{
    // Closed here because virtual calls made from the base's destructor would no longer reach this
    // class's overrides.
    MyCloseRecordset();
}

void ClsPriceItems::lockedRefusal()
{
    PriceListTexts::inform(PriceListTexts::Error, PriceListTexts::ListLocked);
}

qint16 ClsPriceItems::openRows()
{
    // The definitions once per open cycle: read again over open rows, they would lose the rows' values.
    if (!fieldOf(m_rows, kProduct) && prepare(m_rows, QStringLiteral("PricePriceDetail")))
        return -1;
    m_rows.UserOpenMode = datasource::Enum_UserMode::U_User;
    (void)m_rows.InitDataSource();
    return 0;
}

void ClsPriceItems::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    fieldButton(itemFields(), m_rows, fieldName, rect, form, nullptr);
}

void ClsPriceItems::TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                               bool& cancel, controls::User& user, QWidget*& frm, qint32& mode)
{
    (void)mode;
    fieldText(itemFields(), m_rows, fieldName, textValue, rect, form, nullptr, cancel, user, frm);
}

qint32 ClsPriceItems::m_SavePriceItemToDB(const QString& priceListID)
{
    ClsRecordset& ds = m_rows;
    const Enum_EditStatus status = ds.EditStatus();
    // Any other status has nothing to write and counts as saved, without a transaction being
    // opened.
    if (status != Enum_EditStatus::E_AddNew && status != Enum_EditStatus::E_Copy && status != Enum_EditStatus::E_Delete
        && status != Enum_EditStatus::E_ModifyDelete && status != Enum_EditStatus::E_Modify)
        return Saved;
    auto save = SaveTransaction::open(QStringLiteral("m_SavePriceItemToDB"));
    if (!save)
        return Failed;
    if (priceListID.isEmpty()) {
        // The transaction is already open at this point, so it is rolled back before the early
        // return.
        save->rollBack();
        return Failed;
    }
    proxy::DataCenter& server = save->server();
    // Tells whether the list already holds the product. The answer has three states: no value
    // means the query itself failed, which callers must treat as a failed save and not as "free".
    const auto named = [&](const QString& product) -> std::optional<bool> {
        Recordset found;
        if (save->session().DCenterOpenRecordsetByID(found, 1004, kProduct + u'=' + quoteText(product), {}, {},
                                                     priceListID)
            != 0)
            return std::nullopt;
        return found.isOpen() && found.recordCount() > 0;
    };
    // Undoes the transaction first and informs the user second. Refused, unlike Failed, tells the
    // caller that the row's edit is to be undone.
    const auto refuseTwice = [&]() -> qint32 {
        save->rollBack();
        PriceListTexts::inform(PriceListTexts::Error, PriceListTexts::ProductTwice);
        return Refused;
    };
    // Each way out of this block ends in a commit, a failure or a refusal. A case that breaks goes
    // on to the commit, even when it had nothing to write.
    return save->run([&]() -> qint32 {
        const QString product = valueOf(ds, kProduct).displayText();
        switch (status) {
        case Enum_EditStatus::E_AddNew:
        case Enum_EditStatus::E_Copy: {
            if (product.isEmpty())
                return save->fail(Failed);
            const std::optional<bool> taken = named(product);
            if (!taken)
                return save->fail(Failed);
            if (*taken)
                return refuseTwice();
            if (insertRow(server, kItems, kList, quoteText(priceListID), client::GetFieldsList(ds),
                          client::GetValuesList(ds), QString())
                < 0)
                return save->failCall();
            // The insert got the list key as an extra column, so the row's own cell is filled
            // here. The discounts read it from this row and show nothing while it is empty.
            if (ClsFields* list = fieldOf(ds, kList))
                (void)list->SetValue(Variant::fromString(priceListID), 0);
            break;
        }
        case Enum_EditStatus::E_Delete:
        case Enum_EditStatus::E_ModifyDelete: {
            // The key comes from the values kept for the deletion or the change, not from the
            // current cell, which may already hold another product.
            const QString stored = (status == Enum_EditStatus::E_Delete ? ds.GetDeleteValue(kProduct)
                                                                         : ds.GetModifyValue(kProduct))
                                       .displayText();
            // Without a stored product there is nothing on the server to delete, and the save ends
            // as saved. Otherwise the discounts go first, and if that fails the item's deletion is
            // not tried.
            if (stored.isEmpty())
                break;
            // The item's discounts go with it.
            if (server.Delete(kDiscounts, itemCondition(priceListID, stored)) < 0
                || server.Delete(kItems, itemCondition(priceListID, stored)) < 0)
                return save->failCall();
            break;
        }
        case Enum_EditStatus::E_Modify: {
            const QString set = client::GetSetList(ds);
            // The server still knows the row by its old product. After a change from P1 to P2,
            // before is P1 and product is P2; if only the price changed, both are the same
            // product.
            const Variant was = ds.GetModifyValue(kProduct);
            const QString before = was.isEmpty() ? product : was.displayText();
            if (set.isEmpty() || before.isEmpty())
                break;
            // The question is asked only for a changed product, since an unchanged one would find
            // its own row and be refused as a duplicate.
            if (product != before) {
                const std::optional<bool> taken = named(product);
                if (!taken)
                    return save->fail(Failed);
                if (*taken)
                    return refuseTwice();
            }
            // The condition uses the old product because the new one is only being written by this
            // statement. In the P1 to P2 case the item is found under P1, and the discounts below
            // are then found under P1 too and set to P2.
            if (server.Update(kItems, set, QString(), itemCondition(priceListID, before)) < 0)
                return save->failCall();
            // The discounts stay with the item under its new product.
            if (product != before
                && server.Update(kDiscounts, kProduct + u'=' + quoteText(product), QString(),
                                 itemCondition(priceListID, before))
                       < 0)
                return save->failCall();
            break;
        }
        default: break;
        }
        return save->commit();
    });
}

// ---- ClsPriceDiscounts

// A discount's range holds: it ends at or above its start.
class ClsPriceDiscounts::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(ClsPriceDiscounts& owner) : m_owner(owner) {}
    // Checks the edited bound against the other bound of the same row, before the change is taken.
    // An edit that is already cancelled is left alone, so the user does not get a second message.
    void ModifyBefore(const QString& fieldName, const Variant& value, bool& cancel) override
    {
        if (cancel)
            return;
        ClsRecordset& ds = m_owner.m_rows;
        Variant checked;
        // The range is tested on the checked value this call fills in, not on the raw input.
        if (!takesTyped(ds, fieldName, value, checked, cancel))
            return;
        const bool from = fieldName.compare(QLatin1String("F_ZBEGINPOINT"), Qt::CaseInsensitive) == 0;
        const bool upTo = fieldName.compare(QLatin1String("F_ZUPPERLIMIT"), Qt::CaseInsensitive) == 0;
        if (!from && !upTo)
            return;
        const Variant other = valueOf(ds, from ? QStringLiteral("F_ZUPPERLIMIT") : QStringLiteral("F_ZBEGINPOINT"));
        // The arguments are put in start, limit order whichever bound was edited. With a start of
        // 10, typing a limit of 5 is cancelled, and so is raising the start to 10 when the limit
        // is 5.
        if (!rangeHolds(from ? checked : other, from ? other : checked)) {
            PriceListTexts::inform(PriceListTexts::Error, PriceListTexts::DiscountOrder);
            cancel = true;
        }
    }

private:
    // The owner holds this listener through m_events, so the reference stays valid for the
    // listener's whole life.
    ClsPriceDiscounts& m_owner;
};

ClsPriceDiscounts::ClsPriceDiscounts() : PriceDiscountsRecordset(m_rows), m_events(std::make_unique<Events>(*this))
{
    // No list id: the rows are this controller's to read (fetchRows), by the item's list and product.
    // The range is checked after the base's lock refusal.
    declareRows({.scopes = {{1, QStringLiteral("PricePriceDetailEx"), false, 0}},
                 .fetchSource = QStringLiteral("EventPriceDiscountsRecordset_DataSourceInitUser"),
                 .remembersRow = false,
                 .asksBeforeDelete = true});
    // The data source gets a plain pointer while m_events keeps ownership, so the destructor has
    // to take the listener off again.
    m_rows.addListener(m_events.get());
}

void ClsPriceDiscounts::lockedRefusal()
{
    PriceListTexts::inform(PriceListTexts::Error, PriceListTexts::ListLocked);
}

ClsPriceDiscounts::~ClsPriceDiscounts()
{
    MyCloseRecordset();
    // The data source belongs to the base and outlives m_events; left registered, it would keep a
    // pointer to a destroyed listener.
    m_rows.removeListener(m_events.get());
}

// Compares the bounds as numbers, and equal ones hold: 10 to 10 passes, 10 to 9 does not. A
// missing bound, or one that does not convert to a number, also passes, so this test rejects only
// two readable numbers in the wrong order.
bool ClsPriceDiscounts::rangeHolds(const Variant& from, const Variant& upTo)
{
    if (from.isMissing() || upTo.isMissing())
        return true;
    const Result<double> a = from.toDouble();
    const Result<double> b = upTo.toDouble();
    return !a.ok() || !b.ok() || b.value() >= a.value();
}

qint16 ClsPriceDiscounts::openRows()
{
    // The discount key's field serves as the sign that the definitions are already in place, as
    // the product field does for the items.
    if (!fieldOf(m_rows, kDiscountKey) && prepare(m_rows, QStringLiteral("PricePriceDetailEx")))
        return -1;
    m_rows.UserOpenMode = datasource::Enum_UserMode::U_User;
    (void)m_rows.InitDataSource();
    return 0;
}

void ClsPriceDiscounts::fetchRows(const QString& condition, const QString& orderBy)
{
    const QString list = hostKeyOf(hostList(), kList);
    // An item not stored yet (no list key written back) or no item: no rows, nothing asked.
    if (list.isEmpty() || m_master.isEmpty()) {
        showNoRows();
        return;
    }
    QString where = kProduct + u'=' + quoteText(m_master);
    // The brackets keep the caller's condition within the product. For A OR B the result is
    // F_PRDID='P1' AND (A OR B); without them, B alone would bring in other products' discounts.
    if (!condition.isEmpty())
        where += QStringLiteral(" AND (") + condition + u')';
    (void)fetchList(m_rows, 1006, where, orderBy, list, declared().fetchSource);
}

qint32 ClsPriceDiscounts::m_SavePriceDiscountToDB()
{
    ClsRecordset& ds = m_rows;
    const Enum_EditStatus status = ds.EditStatus();
    if (status != Enum_EditStatus::E_AddNew && status != Enum_EditStatus::E_Copy && status != Enum_EditStatus::E_Delete
        && status != Enum_EditStatus::E_ModifyDelete && status != Enum_EditStatus::E_Modify)
        return Saved;
    auto save = SaveTransaction::open(QStringLiteral("m_SavePriceDiscountToDB"));
    if (!save)
        return Failed;
    // The list key comes from the host's item row and the product from m_master. If either is
    // empty the discount has no item to belong to, and the save fails with the transaction rolled
    // back.
    const QString list = hostKeyOf(hostList(), kList);
    const QString product = m_master;
    if (list.isEmpty() || product.isEmpty()) {
        save->rollBack();
        return Failed;
    }
    proxy::DataCenter& server = save->server();
    return save->run([&]() -> qint32 {
        switch (status) {
        case Enum_EditStatus::E_AddNew:
        case Enum_EditStatus::E_Copy: {
            // An item can have several discounts, so list and product do not identify one. The
            // server supplies a key for each new row, also for a copied one.
            const Result<QString> made = server.NewGUID();
            if (!made.ok())
                return save->fail(Failed);
            const QString key = made.value();
            if (insertRow(server, kDiscounts, kDiscountKey + u',' + kList + u',' + kProduct,
                          quoteText(key) + u',' + quoteText(list) + u',' + quoteText(product), client::GetFieldsList(ds),
                          client::GetValuesList(ds), QString())
                < 0)
                return save->failCall();
            // The three keys are written back into the row after the insert. Later changes and
            // deletions find the discount by the key set here.
            for (const auto& [field, value] : {std::pair{kDiscountKey, key}, std::pair{kList, list}, std::pair{kProduct, product}})
                if (ClsFields* f = fieldOf(ds, field))
                    (void)f->SetValue(Variant::fromString(value), 0);
            break;
        }
        case Enum_EditStatus::E_Delete:
        case Enum_EditStatus::E_ModifyDelete: {
            const QString stored = (status == Enum_EditStatus::E_Delete ? ds.GetDeleteValue(kDiscountKey)
                                                                         : ds.GetModifyValue(kDiscountKey))
                                       .displayText();
            // Falls back on the row's current key when no kept value exists. If both are empty, no
            // delete is sent and the save still commits.
            const QString key = stored.isEmpty() ? valueOf(ds, kDiscountKey).displayText() : stored;
            if (!key.isEmpty() && server.Delete(kDiscounts, kDiscountKey + u'=' + quoteText(key)) < 0)
                return save->failCall();
            break;
        }
        case Enum_EditStatus::E_Modify: {
            const QString set = client::GetSetList(ds);
            // The row's own key is enough to find the discount. With no key or no changed field,
            // the update is skipped.
            const QString key = valueOf(ds, kDiscountKey).displayText();
            if (set.isEmpty() || key.isEmpty())
                break;
            if (server.Update(kDiscounts, set, QString(), kDiscountKey + u'=' + quoteText(key)) < 0)
                return save->failCall();
            break;
        }
        default: break;
        }
        return save->commit();
    });
}

} // namespace qv::pricelists
