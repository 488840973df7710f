// The opportunities data source's events and those of the host contact list reach the controller
// through the linked rows' listeners. Every key and value placed into SQL text is formed by the quoting
// helpers of common/sqlliteral.
#include "clshostopportunity.h"

#include "clsopportunity.h"

#include "clsfields.h"
#include "datahelpers.h"
#include "mdldatacenter.h"
#include "mdldatasource.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::opportunities {

using datasource::ClsFields;
using datasource::ClsRecordset;
using sqlliteral::quoteText;

namespace {

const QString kLinkedOpportunityTable = QStringLiteral("TBLOPPORTUNITY");

// A field the row set does not contain is skipped silently, so callers may name columns without
// checking for them.
void setNewRowDefault(ClsRecordset& ds, const QString& name, const Variant& value)
{
    if (ClsFields* f = records::RecordController::fieldOf(ds, name))
        f->DefaultValue = value;
}

// The user's forecast of a row is shown beside the opportunity but changed in the opportunity's
// own screens only.
const QStringList& readOnlyForecast()
{
    // Built on the first call and kept for the whole run, which is why a reference to it can be
    // returned.
    static const QStringList fields{QStringLiteral("FORE_REVENUE"),     QStringLiteral("FORE_PROBABILITY"),
                                    QStringLiteral("FORE_SIGNAL"),      QStringLiteral("FORE_CURR_CODE"),
                                    QStringLiteral("FORE_CURR_EXRATE"), QStringLiteral("FORE_CURR_IDX")};
    return fields;
}

} // namespace

ClsHostOpportunity::ClsHostOpportunity(QObject* parent)
    : QObject(parent), HostFollowingController(links::kContactKey, 1)
{
    // The body runs after OpportunityRecordset has been constructed; the initializer list of the
    // base would be too early to use it.
    declareLinked(OpportunityRecordset, QStringLiteral("OpportunityRecordset"), links::kOpportunityKey,
                  QStringLiteral("ContactOpportunitities"), 308, true);
}

ClsHostOpportunity::~ClsHostOpportunity()
{
    // Closing waits for no base destructor, because OpportunityRecordset is destroyed before that
    // one runs.
    MyCloseRecordset();
}

void ClsHostOpportunity::modePrepared()
{
    for (const QString& name : readOnlyForecast()) {
        if (ClsFields* f = fieldOf(OpportunityRecordset, name))
            f->Edit = false;
    }
}

// Prepares what a newly added row starts with. Without a session the currency defaults keep their
// earlier values, while the two sales method defaults are still reset to Null.
void ClsHostOpportunity::beforeRead()
{
    ClsRecordset& ds = OpportunityRecordset;
    client::MdlDataCenter* dc = session();
    if (dc) {
        const Variant index = Variant::fromLong(dc->SelfCurrencyIndex);
        // The forecast and the opportunity get the same index, so a new row starts with both in
        // one currency.
        setNewRowDefault(ds, QStringLiteral("FORE_CURR_IDX"), index);
        setNewRowDefault(ds, QStringLiteral("F_OPPCURRIDX"), index);
        setNewRowDefault(ds, QStringLiteral("FORE_CURR_SIGN"), Variant::fromString(dc->SelfCurrencySign));
        setNewRowDefault(ds, QStringLiteral("FORE_CURR_CODE"), Variant::fromString(dc->SelfCurrencyCode));
    }
    // Without a primary method both stay Null.
    Variant method = Variant::null();
    Variant name = Variant::null();
    if (dc)
        (void)client::GetPrimarySalesMethod(*dc, method, name);
    // Set even when Null, so that a method left from an earlier read does not reach new rows.
    setNewRowDefault(ds, QStringLiteral("F_SMETHODIDX"), method);
    setNewRowDefault(ds, QStringLiteral("SMETHOD_NAME"), name);
}

// Keeps the sales stage consistent with the method: when F_SMETHODIDX changes, say from 2 to 3,
// the stage index and its shown name are both blanked. Changes to other columns do nothing.
void ClsHostOpportunity::valueChange(qint32 col)
{
    ClsRecordset& ds = OpportunityRecordset;
    if (isQueryOrNothing(ds))
        return;
    const ClsFields* changed = ds.fieldAt(col);
    // A stage belongs to one method.
    if (!changed || changed->Name.compare(QLatin1String("F_SMETHODIDX"), Qt::CaseInsensitive) != 0)
        return;
    // If these writes raise valueChange again, the name test above ends it at once, as neither
    // field is F_SMETHODIDX.
    for (const char* name : {"F_SSTAGEIDX", "SSTAGE_NAME"}) {
        if (ClsFields* f = fieldOf(ds, QLatin1String(name)))
            (void)f->SetValue(Variant::null(), 0);
    }
}

HostFollowingController::LinkedWrites ClsHostOpportunity::linkedWrites()
{
    ClsRecordset& ds = OpportunityRecordset;
    // The user is fixed when the callbacks are built, whereas the row's values are read through ds
    // when they run.
    const qint32 me = session() ? session()->UserID : -1;
    const auto updateForecast = [&ds, me](proxy::DataCenter& server, const QString& key) {
        // The condition names the user as well as the opportunity, so other users' forecasts of
        // the same opportunity stay as they are.
        return server.Update(QStringLiteral("TBLOPPFORECAST"),
                             ClsOpportunity::forecastSetList(ds, ClsOpportunity::EmptySignal::On), QString(),
                             links::kOpportunityKey + u'=' + quoteText(key) + QStringLiteral(" and F_UID=")
                                 + QString::number(me))
            >= 0;
    };
    const auto updateOpportunity = [&ds](proxy::DataCenter& server, const QString& key) {
        // An empty list counts as success without a server call. The comparison with 0 binds
        // tighter than the "or", so it applies to the result of Update alone.
        const QString setList = client::GetSetList(ds);
        // Nothing of the opportunity's own is saved from this row: there is nothing to write.
        return setList.isEmpty()
            || server.Update(kLinkedOpportunityTable, setList, QString(), links::kOpportunityKey + u'=' + quoteText(key))
            >= 0;
    };
    // The opportunity and the user's forecast of it.
    const auto change = [updateForecast, updateOpportunity](proxy::DataCenter& server, const QString&,
                                                            const QString& key) {
        // The forecast goes first, and if it fails the opportunity is not written and the whole
        // change reports false.
        return updateForecast(server, key) && updateOpportunity(server, key);
    };
    // The contact is the host here and the opportunity the linked row, the reverse of the contact
    // controller. No further link columns are passed.
    const auto insertLink = [this](proxy::DataCenter& server, const QString& contact, const QString& key) {
        return this->insertLink(server, links::kTable, contact, key);
    };
    // One callback serves both changeLinked and modify, because an edit here touches the
    // opportunity and the forecast but never the link row.
    return {
        .linkTable = links::kTable,
        .link = insertLink,
        .changeLinked = change,
        .create =
            [this, &ds, updateForecast, insertLink](proxy::DataCenter& server, const QString& contact,
                                                    const QString& key) {
                // The order matters: the opportunity row first, then the forecast, then the link,
                // each only if the step before succeeded. The key is passed twice, quoted for the
                // SQL text and plain as the last argument.
                return insertRow(server, kLinkedOpportunityTable, links::kOpportunityKey, quoteText(key),
                                 client::GetFieldsList(ds), client::GetValuesList(ds), key)
                    >= 0
                    && updateForecast(server, key) && insertLink(server, contact, key);
            },
        .modify = change,
    };
}

} // namespace qv::opportunities
