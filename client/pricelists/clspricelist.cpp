// The price-list data source's events reach the controller through one small listener; the write is
// the records base's one row save, so a price-list save answers like every other record save. The
// server stamps the creator, keeps the audit columns and refuses a change of a locked (approved) list.
#include "clspricelist.h"

#include "pricelisttexts.h"

#include "fieldevents.h"
#include "mdldatacenter.h"
#include "mdlprocessform.h"
#include "poplaunchers.h"

#include <exception>

namespace qv::pricelists {

using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using records::Failed;
using records::Refused;

namespace {

const QString kTable = QStringLiteral("TBLPRICELIST");
const QString kKey = QStringLiteral("F_PLID");
const QString kFrom = QStringLiteral("F_EDATE");
const QString kTo = QStringLiteral("F_TDATE");

using fieldevents::lookup;
using fieldevents::names;
using fieldevents::Opener;
using fieldevents::plain;
using fieldevents::Popup;
using fieldevents::typed;
using fieldevents::When;

Opener currencyPicker()
{
    Opener o = plain(Popup::Pick);
    o.keyField = QStringLiteral("F_PLCURRIDX");
    o.listKey = QStringLiteral("F_CURRIDX");
    o.listName = QStringLiteral("PickCurrency");
    o.source = QStringLiteral("TURCURRENCY");
    o.pairs = {{"CURR_CODE", "F_CURRCODE", {}}, {"CURR_SIGN", "F_CURRSIGN", {}}};
    return o;
}

const fieldevents::FieldEvents& priceListFields()
{
    static const fieldevents::FieldEvents events(
        {{"CURR_CODE", When::Always, {}, currencyPicker(), {}},
         {"F_EDATE", When::Always, {}, plain(Popup::DateTime), {}},
         {"F_TDATE", When::Always, {}, plain(Popup::DateTime), {}},
         {"F_DESCRIPT", When::Always, {}, plain(Popup::Text), {}},
         {"F_TARGETMARKET", When::Always, {}, plain(Popup::Text), {}}},
        {{QStringLiteral("CURR_CODE"), names({"F_PLCURRIDX", "CURR_CODE", "CURR_SIGN"})}},
        {lookup("CURR_CODE", 0, "TURCURRENCY", {typed("F_CURRCODE")},
                {{"F_PLCURRIDX", "F_CURRIDX", {}}, {"CURR_CODE", "F_CURRCODE", {}}, {"CURR_SIGN", "F_CURRSIGN", {}}},
                currencyPicker())});
    return events;
}

} // namespace

class ClsPriceList::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(ClsPriceList& owner) : m_owner(owner) {}
    // The rows read show their primary orientation and goal by their names in the language in use.
    void DataSourceInit() override
    {
        showChineseNames(m_owner.PriceListRecordset, QStringLiteral("MAIN_MARKET_ORIENTATION"),
                         QStringLiteral("MAIN_MARKET_ORIENTATION_CNAME"));
        showChineseNames(m_owner.PriceListRecordset, QStringLiteral("MAIN_PRICE_GOAL"), QStringLiteral("MAIN_PRICE_GOAL_CNAME"));
    }
    // F5 reads the rows again: they show their names again.
    void DataSourceRefresh() override { DataSourceInit(); }
    void DeleteRecordBefore(bool& cancel) override { cancel = !ClsPriceList::confirmDelete(); }
    void ModifyBefore(const QString& f, const Variant& v, bool& cancel) override { m_owner.modifyBefore(f, v, cancel); }
    void UserUpdateRecord(Enum_EditRecord& answer) override { answer = Enum_EditRecord(m_owner.m_SavePriceListToDB()); }

private:
    ClsPriceList& m_owner;
};

ClsPriceList::ClsPriceList(QObject* parent)
    : QObject(parent), m_events(std::make_unique<Events>(*this)),
      m_audit({kTable, kKey, QStringLiteral("F_PLNAME"), 1002, 1003}, &auditTexts)
{
    declare({.sources = {{&PriceListRecordset, {}, {}}},
             .keyField = kKey,
             .scopes = {{1, QStringLiteral("PricePriceList"), true, 1002},
                        {4, QStringLiteral("PricePriceList"), true, 1003},
                        {8, QStringLiteral("PricePriceList"), false, 2002}},
             .fetchSource = QStringLiteral("EventPriceListRecordset_DataSourceInitUser"),
             .newRow = {.currencyIndex = QStringLiteral("F_PLCURRIDX"),
                        .currencyCode = QStringLiteral("CURR_CODE"),
                        .currencySign = QStringLiteral("CURR_SIGN")},
             .serverClock = true});
    PriceListRecordset.addListener(m_events.get());
}

ClsPriceList::~ClsPriceList()
{
    MyCloseRecordset();
    PriceListRecordset.removeListener(m_events.get());
}

records::RecordAudit::Texts ClsPriceList::auditTexts()
{
    using T = PriceListTexts;
    return {.info = T::text(T::Info),
            .selectForAudit = T::text(T::SelectForAudit),
            .requestAudit = T::text(T::RequestAudit),
            .requestComplete = T::text(T::RequestComplete),
            .auditTitle = T::text(T::AuditTitle),
            .recordLost = T::text(T::NotOwnList),
            .recordGone = T::text(T::NoLongerAwaiting),
            .commentPrompt = T::text(T::CommentPrompt),
            .notice = T::text(T::AuditNotice)};
}

qint16 ClsPriceList::MyOpenRecordset(std::optional<qint32> scope)
{
    try {
        ClsRecordset& ds = PriceListRecordset;
        const qint32 asked = scope.value_or(0);
        if (asked == 0 && State != 0) {
            // The list stays open: only leave query mode, with the rows and the position kept.
            if (ds.EditStatus() == Enum_EditStatus::E_Query)
                (void)ds.CancelQuery();
            return 0;
        }
        const qint32 wanted = asked == 0 ? 1 : asked;
        const Scope* s = scopeOf(wanted);
        if (!s)
            return -1;
        if (wanted != State) {
            if (prepare(ds, s->fields))
                return -1;
            State = wanted;
            if (initScreenQuery(ds) != 0)
                return -1;
        }
        ds.UserOpenMode = datasource::Enum_UserMode::U_User;
        (void)ds.InitDataSource();
        (void)landOn(ds, kKey, IDValue);
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

void ClsPriceList::MyCloseRecordset()
{
    closeSources();
}

bool ClsPriceList::validityHolds(const Variant& from, const Variant& to)
{
    if (from.isMissing() || to.isMissing())
        return true;
    const Result<double> a = from.toDate();
    const Result<double> b = to.toDate();
    // A value that is no date is the data source's to refuse.
    if (!a.ok() || !b.ok())
        return true;
    return static_cast<qint64>(b.value()) >= static_cast<qint64>(a.value());
}

void ClsPriceList::modifyBefore(const QString& fieldName, const Variant& value, bool& cancel)
{
    ClsRecordset& ds = PriceListRecordset;
    Variant checked;
    if (!takesTyped(ds, fieldName, value, checked, cancel))
        return;
    const bool from = fieldName.compare(kFrom, Qt::CaseInsensitive) == 0;
    const bool to = fieldName.compare(kTo, Qt::CaseInsensitive) == 0;
    if (!from && !to)
        return;
    const Variant other = valueOf(ds, from ? kTo : kFrom);
    if (!validityHolds(from ? checked : other, from ? other : checked)) {
        PriceListTexts::inform(PriceListTexts::Error, PriceListTexts::ValidityOrder);
        cancel = true;
    }
}

void ClsPriceList::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    fieldButton(priceListFields(), PriceListRecordset, fieldName, rect, form, this);
}

void ClsPriceList::TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                              bool& cancel, controls::User& user, QWidget*& frm, qint32& mode)
{
    (void)mode;
    fieldText(priceListFields(), PriceListRecordset, fieldName, textValue, rect, form, this, cancel, user, frm);
}

bool ClsPriceList::runCommand(const QString& word)
{
    if (recycleWord(word, PriceListRecordset, kTable, kKey))
        return true;
    if (word == QLatin1String("Audit")) {
        const Variant current = GetValue();
        (void)m_audit.request(PriceListRecordset, [&] { (void)landOn(PriceListRecordset, kKey, current); });
    } else if (word == QLatin1String("AuditOpinionApprove")) {
        (void)m_audit.opinion(PriceListRecordset, records::RecordAudit::kApprove);
    } else if (word == QLatin1String("AuditOpinionReject")) {
        (void)m_audit.opinion(PriceListRecordset, records::RecordAudit::kReject);
    } else {
        return false;
    }
    return true;
}

bool ClsPriceList::commandAvailable(const QString& word, bool rows) const
{
    if (!rows || word != QLatin1String("Audit"))
        return rows;
    // Audit states: 1 awaiting its audit, 2 approved.
    auto& ds = const_cast<datasource::ClsRecordset&>(PriceListRecordset);
    const auto state = valueOf(ds, QStringLiteral("F_AUDITSTIDX")).toLong();
    const Variant locked = valueOf(ds, QStringLiteral("F_LOCKED"));
    const auto lockedFlag = locked.isMissing() ? Result<bool>(false) : locked.toBoolean();
    const bool isLocked = lockedFlag.ok() && lockedFlag.value();
    return !isLocked && !(state.ok() && (state.value() == 1 || state.value() == 2));
}

qint32 ClsPriceList::m_SavePriceListToDB()
{
    auto save = SaveTransaction::open(QStringLiteral("m_SavePriceListToDB"));
    if (!save)
        return Failed;
    ClsRecordset& ds = PriceListRecordset;
    QString stored;
    // Items, discounts, orientations, goals, notes and attachments of a deleted list go with it
    // (the database's cascades and the server's rules).
    const RowTable table{.table = kTable, .keyField = kKey};
    const Enum_EditStatus status = ds.EditStatus();
    const bool deleting = status == Enum_EditStatus::E_Delete || status == Enum_EditStatus::E_ModifyDelete;
    const qint32 answer = save->run([&] { return saveRow(*save, ds, table, stored); });
    // A deletion the server did not carry out (a locked list, one a quote names) brings the row
    // back: the list never shows a price list gone that is still there.
    if (deleting && answer == Failed)
        return Refused;
    if (answer == records::Saved && !stored.isEmpty())
        readBackStamps(ds, kTable, kKey, stored);
    return answer;
}

} // namespace qv::pricelists
