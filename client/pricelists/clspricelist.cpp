// The price-list data source's events reach the controller through one small listener; the write is
// the records base's one row save, so a price-list save answers like every other record save. The
// server stamps the creator, keeps the audit columns and refuses a change of a locked (approved) list.
#include "clspricelist.h"

#include "pricelisttexts.h"

#include "fieldevents.h"
#include "mdldatacenter.h"

namespace qv::pricelists {

using datasource::ClsRecordset;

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

private:
    ClsPriceList& m_owner;
};

ClsPriceList::ClsPriceList(QObject* parent)
    : QObject(parent), records::AuditedRecords(PriceListRecordset, {kTable, kKey, QStringLiteral("F_PLNAME"), 1002, 1003}, &auditTexts),
      m_events(std::make_unique<Events>(*this))
{
    declareList({.sources = {{&PriceListRecordset, {}, {}}},
                 .keyField = kKey,
                 .scopes = {{1, QStringLiteral("PricePriceList"), true, 1002},
                            {4, QStringLiteral("PricePriceList"), true, 1003},
                            {8, QStringLiteral("PricePriceList"), false, 2002}},
                 .fetchSource = QStringLiteral("EventPriceListRecordset_DataSourceInitUser"),
                 .newRow = {.currencyIndex = QStringLiteral("F_PLCURRIDX"),
                            .currencyCode = QStringLiteral("CURR_CODE"),
                            .currencySign = QStringLiteral("CURR_SIGN")},
                 .serverClock = true,
                 .asksBeforeDelete = true});
    PriceListRecordset.addListener(m_events.get());
}

ClsPriceList::~ClsPriceList()
{
    leaveList();
    PriceListRecordset.removeListener(m_events.get());
}

records::RecordAudit::Texts ClsPriceList::auditTexts()
{
    using T = PriceListTexts;
    return records::RecordAudit::textsOf(&T::text, {T::Info, T::SelectForAudit, T::RequestAudit, T::RequestComplete, T::AuditTitle,
                                                    T::NotOwnList, T::NoLongerAwaiting, T::CommentPrompt, T::AuditNotice});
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

void ClsPriceList::checkTyped(const QString& fieldName, const Variant& checked, bool& cancel)
{
    const bool from = fieldName.compare(kFrom, Qt::CaseInsensitive) == 0;
    const bool to = fieldName.compare(kTo, Qt::CaseInsensitive) == 0;
    if (!from && !to)
        return;
    const Variant other = valueOf(PriceListRecordset, from ? kTo : kFrom);
    if (!validityHolds(from ? checked : other, from ? other : checked)) {
        PriceListTexts::inform(PriceListTexts::Error, PriceListTexts::ValidityOrder);
        cancel = true;
    }
}

const fieldevents::FieldEvents* ClsPriceList::fieldTable() const
{
    return &priceListFields();
}

bool ClsPriceList::runCommand(const QString& word)
{
    return recycleWord(word, PriceListRecordset, kTable, kKey) || auditWord(word);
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
    // Items, discounts, orientations, goals, notes and attachments of a deleted list go with it
    // (the database's cascades and the server's rules); a deletion the server did not carry out (a
    // locked list, one a quote names) brings the row back.
    QString stored;
    bool adding = false;
    return saveListRow(QStringLiteral("m_SavePriceListToDB"), {.table = kTable, .keyField = kKey}, stored, adding,
                       {.refusedDeletionComesBack = true});
}

} // namespace qv::pricelists
