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

using records::Failed;
using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditStatus;
using sqlliteral::quoteText;

namespace {

const QString kLinkedOpportunityTable = QStringLiteral("TBLOPPORTUNITY");
const QString kContactLinkTable = QStringLiteral("TBLOPPVSCNTCT");
const QString kHostContactKey = QStringLiteral("F_CNTCTID");
const QString kLinkedOpportunityKey = QStringLiteral("F_OPPID");

void setNewRowDefault(ClsRecordset& ds, const QString& name, const Variant& value)
{
    if (ClsFields* f = records::RecordController::fieldOf(ds, name))
        f->DefaultValue = value;
}

// The user's forecast of a row is shown beside the opportunity but changed in the opportunity's
// own screens only.
const QStringList& readOnlyForecast()
{
    static const QStringList fields{QStringLiteral("FORE_REVENUE"),     QStringLiteral("FORE_PROBABILITY"),
                                    QStringLiteral("FORE_SIGNAL"),      QStringLiteral("FORE_CURR_CODE"),
                                    QStringLiteral("FORE_CURR_EXRATE"), QStringLiteral("FORE_CURR_IDX")};
    return fields;
}

} // namespace

ClsHostOpportunity::ClsHostOpportunity(QObject* parent)
    : QObject(parent), HostFollowingController(kHostContactKey, 1)
{
    declareLinked({.sources = {{&OpportunityRecordset, {}, {}}},
                   .keyField = kLinkedOpportunityKey,
                   .scopes = {{1, QStringLiteral("ContactOpportunitities"), true, 308}},
                   .fetchSource = QStringLiteral("EventOpportunityRecordset_DataSourceInitUser"),
                   .serverClock = true});
}

ClsHostOpportunity::~ClsHostOpportunity()
{
    MyCloseRecordset();
}

void ClsHostOpportunity::modePrepared()
{
    for (const QString& name : readOnlyForecast()) {
        if (ClsFields* f = fieldOf(OpportunityRecordset, name))
            f->Edit = false;
    }
}

void ClsHostOpportunity::beforeRead()
{
    ClsRecordset& ds = OpportunityRecordset;
    client::MdlDataCenter* dc = session();
    if (dc) {
        const Variant index = Variant::fromLong(dc->SelfCurrencyIndex);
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
    setNewRowDefault(ds, QStringLiteral("F_SMETHODIDX"), method);
    setNewRowDefault(ds, QStringLiteral("SMETHOD_NAME"), name);
}

void ClsHostOpportunity::valueChange(qint32 col)
{
    ClsRecordset& ds = OpportunityRecordset;
    if (isQueryOrNothing(ds))
        return;
    const ClsFields* changed = ds.fieldAt(col);
    // A stage belongs to one method.
    if (!changed || changed->Name.compare(QLatin1String("F_SMETHODIDX"), Qt::CaseInsensitive) != 0)
        return;
    for (const char* name : {"F_SSTAGEIDX", "SSTAGE_NAME"}) {
        if (ClsFields* f = fieldOf(ds, QLatin1String(name)))
            (void)f->SetValue(Variant::null(), 0);
    }
}

qint32 ClsHostOpportunity::m_SaveContactToDB()
{
    auto save = SaveTransaction::open(QStringLiteral("m_SaveContactToDB"));
    if (!save)
        return Failed;
    proxy::DataCenter& server = save->server();
    ClsRecordset& ds = OpportunityRecordset;
    const auto [status, linked, created] = pendingChange();
    const bool unlinked = status == Enum_EditStatus::E_Delete || status == Enum_EditStatus::E_ModifyDelete;
    const QString contact = hostKey();
    if ((linked || created || unlinked || status == Enum_EditStatus::E_Modify) && contact.isEmpty()) {
        // A link needs its contact: nothing is written and the row stays for another try.
        return Failed;
    }
    const qint32 me = save->session().UserID;
    const auto updateForecast = [&](const QString& key) {
        return server.Update(QStringLiteral("TBLOPPFORECAST"),
                             ClsOpportunity::forecastSetList(ds, ClsOpportunity::EmptySignal::On), QString(),
                             kLinkedOpportunityKey + u'=' + quoteText(key) + QStringLiteral(" and F_UID=")
                                 + QString::number(me));
    };
    const auto updateOpportunity = [&](const QString& key) {
        const QString setList = client::GetSetList(ds);
        // Nothing of the opportunity's own is saved from this row: there is nothing to write.
        if (setList.isEmpty())
            return qint32(0);
        return server.Update(kLinkedOpportunityTable, setList, QString(),
                             kLinkedOpportunityKey + u'=' + quoteText(key));
    };
    const auto insertLink = [&](const QString& key) {
        return server.Insert(kContactLinkTable, HostKeyField() + QStringLiteral(",F_OPPID"),
                             quoteText(contact) + u',' + quoteText(key), QString());
    };
    return save->run([&]() -> qint32 {
        if (linked) {
            const QString key = valueOf(ds, kLinkedOpportunityKey).displayText();
            if (insertLink(key) < 0)
                return save->failCall();
            // The link is the user's to make; the opportunity and his forecast of it only when he
            // may change that opportunity (the check has said why not).
            if (mayChangeLinked()) {
                if (updateForecast(key) < 0 || updateOpportunity(key) < 0)
                    return save->failCall();
            }
        } else if (created) {
            const Result<QString> made = server.NewGUID();
            if (!made.ok())
                return save->fail(Failed);
            const QString key = made.value();
            if (insertRow(server, kLinkedOpportunityTable, kLinkedOpportunityKey, quoteText(key),
                          client::GetFieldsList(ds), client::GetValuesList(ds), key)
                < 0)
                return save->failCall();
            if (updateForecast(key) < 0 || insertLink(key) < 0)
                return save->failCall();
            // A key that cannot be written back would leave a stored opportunity the list cannot
            // find: nothing is kept, and the row stays for another try.
            if (!writeBackNew(key))
                return save->fail(Failed);
        } else if (unlinked) {
            // Only the link goes: the opportunity and its forecasts stay for their other lists.
            const QString key = ds.GetDeleteValue(kLinkedOpportunityKey).displayText();
            if (server.Delete(kContactLinkTable,
                              kLinkedOpportunityKey + u'=' + quoteText(key) + QStringLiteral(" And ") + HostKeyField()
                                  + u'=' + quoteText(contact))
                < 0)
                return save->failCall();
        } else if (status == Enum_EditStatus::E_Modify) {
            const QString key = valueOf(ds, kLinkedOpportunityKey).displayText();
            if (updateForecast(key) < 0 || updateOpportunity(key) < 0)
                return save->failCall();
        }
        return save->commit();
    });
}

} // namespace qv::opportunities
