// The member list is read once per open; the stage rows are read again for every method and member.
// Keys and figures go into the statements as numbers, texts as quoted literals.
#include "clssalesstages.h"

#include "clssalesmethods.h"
#include "memberreads.h"
#include "salesmethodstexts.h"
#include "salesrows.h"

#include "mdldatacenter.h"
#include "poplaunchers.h"
#include "proxy/datacenter.h"
#include "recordset.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::salesmethods {

using datasource::Enum_EditStatus;
using sqlliteral::quoteText;

namespace {

// One row of the list is stored in two tables: the stage's name, order and description here, the
// member's figures in the quota table below. The views the rows are read from name some columns
// differently (SSTAGE_NAME is written to F_SSTAGENAME), so the saves spell out their columns.
const QString kStages = QStringLiteral("TBLSALESTAGE");
const QString kQuotas = QStringLiteral("TBLSALEQUOTA");
const QString kStageKey = QStringLiteral("F_SSTAGEIDX");
const QString kSelfModify = QStringLiteral("F_SELFMODIFY");

// A text of the row quoted, or NULL when it is empty or missing.
QString textOrNull(const Variant& value)
{
    // The missing case is tested first, so displayText is not asked of a missing value. A text of
    // blanks is not empty and is stored as it stands.
    const QString text = value.isMissing() ? QString() : value.displayText();
    return text.isEmpty() ? QStringLiteral("NULL") : quoteText(text);
}

// A figure of the row as a number, or NULL when it is missing.
QString numberOrNull(const ClsFields* field, const Variant& value)
{
    // A blank string counts as missing, so a cleared figure becomes NULL, while a figure of 0
    // stays 0.
    if (!field || value.isMissing() || (value.isString() && value.stringRef().trimmed().isEmpty()))
        return QStringLiteral("NULL");
    return sqlliteral::sqlLiteral(value, field->FieldType, QString());
}

// A missing value and one that does not convert to a yes or no both read as not set.
bool flagSet(const Variant& value)
{
    if (value.isMissing())
        return false;
    const Result<bool> b = value.toBoolean();
    return b.ok() && b.value();
}

// Two missing values are equal, and a missing one never equals a present one, even one that
// displays as empty. Present values are compared by their display text.
bool sameValue(const Variant& a, const Variant& b)
{
    return a.isMissing() == b.isMissing() && (a.isMissing() || a.displayText() == b.displayText());
}

} // namespace

// The host's current method moved: its stages are loaded.
class ClsSalesStages::HostEvents : public datasource::ClsRecordsetListener {
public:
    explicit HostEvents(ClsSalesStages& owner) : m_owner(owner) {}
    void RecordPointerChange() override
    {
        // A move of the method list while the stages are closed loads nothing.
        if (m_owner.isOpen())
            (void)m_owner.MyOpenRecordset();
    }
    // The pointer is cleared so that a later bindHost does not call removeListener on a list that
    // is gone.
    void dataSourceDestroyed(ClsRecordset*) override { m_owner.m_host = nullptr; }

private:
    ClsSalesStages& m_owner;
};

ClsSalesStages::ClsSalesStages(ClsSalesMethods* methods)
    : m_methods(methods), m_hostEvents(std::make_unique<HostEvents>(*this))
{
    // The stages are read from the quota view of the selected member's kind, not by a list id.
    declareRows(SalesStagesRecordset, {"SalesStages", kStages, kStageKey, "F_SSTAGENAME", "SSTAGE_DESCRIPTION",
                                       "EventSalesStagesRecordset_DataSourceInitUser", "m_SaveSalesStagesToDB",
                                       SalesMethodsTexts::StageReferenced});
}

// Closing belongs in this destructor: while its body runs, virtual calls still reach this class's
// overrides and m_hostEvents still exists, which is no longer so in the base's destructor.
ClsSalesStages::~ClsSalesStages()
{
    MyCloseRecordset();
}

// Attaches the listener to the method list or detaches it. The old host is always let go first, so
// binding twice does not register the listener twice. Without a methods controller m_host stays
// null, and fetchRows then shows no rows.
void ClsSalesStages::bindHost(bool bound)
{
    if (m_host)
        m_host->removeListener(m_hostEvents.get());
    m_host = bound && m_methods ? &m_methods->SalesMethodsRecordset : nullptr;
    if (m_host)
        m_host->addListener(m_hostEvents.get());
}

bool ClsSalesStages::openOnce()
{
    // fetchRows takes its method from m_host, so the host is bound before the rows are prepared.
    bindHost(true);
    if (prepare(SalesStagesRecordset, rowsTable().view))
        return false;
    if (ClsFields* sign = fieldOf(SalesStagesRecordset, QStringLiteral("CURR_SIGN")); sign && session())
        sign->DefaultValue = Variant::fromString(session()->SelfCurrencySign);
    (void)ReadUserInformation();
    // A failed member read does not fail the opening. The member list is then empty, and fetchRows
    // shows no rows and reports that there is no member once a method is current.
    return true;
}

void ClsSalesStages::closed()
{
    m_members.clear();
    bindHost(false);
}

// Ticking or clearing the row's self-modify flag opens or closes its quota fields at once, without
// waiting for a save.
void ClsSalesStages::valueChange(qint32 col)
{
    const ClsFields* f = SalesStagesRecordset.fieldAt(col);
    if (f && f->Name.compare(kSelfModify, Qt::CaseInsensitive) == 0)
        applyEditability();
}

// This getter and the four below accept any index. Outside the list they answer an empty name, id
// 0, parent -1, not lockable and mode -1.
QString ClsSalesStages::GetDisplayMemberName(qint32 index) const
{
    return index >= 0 && index < MemberCount() ? m_members.at(index).name : QString();
}

qint32 ClsSalesStages::GetMemberID(qint32 index) const
{
    return index >= 0 && index < MemberCount() ? m_members.at(index).id : 0;
}

qint32 ClsSalesStages::GetParentID(qint32 index) const
{
    return index >= 0 && index < MemberCount() ? m_members.at(index).parent : -1;
}

bool ClsSalesStages::GetCanLocked(qint32 index) const
{
    return index >= 0 && index < MemberCount() && m_members.at(index).canLock;
}

qint32 ClsSalesStages::GetUserMode(qint32 index) const
{
    return index >= 0 && index < MemberCount() ? m_members.at(index).mode : -1;
}

// The pointer leads into m_members, so it must not be kept across ReadUserInformation or closed,
// which empty or replace the list. Null when the index is outside the list.
const SalesMember* ClsSalesStages::selectedMember() const
{
    return m_memberIndex >= 0 && m_memberIndex < MemberCount() ? &m_members.at(m_memberIndex) : nullptr;
}

// The index is not checked here: one outside the list makes selectedMember null, which fetchRows
// answers with no rows and a message.
void ClsSalesStages::setMemberIndex(qint32 index)
{
    if (!isOpen()) {
        m_memberIndex = index;
        return;
    }
    if (index == m_memberIndex)
        return;
    // Set before the refresh, because fetchRows picks its view and condition by the selected
    // member.
    m_memberIndex = index;
    (void)SalesStagesRecordset.RefreshDataSource();
}

// Rebuilds the member list and the selection; 0 done, -1 without a session or when the read fails
// (reported). After a failure the list is empty, so an index kept from before selects nobody.
qint16 ClsSalesStages::ReadUserInformation()
{
    closeWork();
    m_members.clear();
    client::MdlDataCenter* dc = session();
    if (!dc)
        return -1;
    const Result<SalesMemberList> built =
        readSalesMembers(*dc, MemberRights::Quotas, SalesMethodsTexts::text(SalesMethodsTexts::Company));
    if (!built.ok()) {
        m_members.clear();
        dc->ShowDCenterError(QStringLiteral("ReadUserInformation"), built.error());
        return -1;
    }
    // List and index are replaced together, as the index has a meaning only within the list it
    // came with.
    m_members = built.value().members;
    m_memberIndex = built.value().selected;
    return 0;
}

void ClsSalesStages::fetchRows(const QString& condition, const QString& orderBy)
{
    ClsRecordset& ds = SalesStagesRecordset;
    // The method counts only when the host has a row and is not in query mode, where the row is
    // not a method to load stages for. Having none is an ordinary state and gives an empty list
    // without a message.
    const std::optional<qint32> method =
        m_host && m_host->Rows() > 0 && m_host->EditStatus() != Enum_EditStatus::E_Query
        ? salesrows::keyOf(valueOf(*m_host, kMethodKey))
        : std::nullopt;
    if (!method) {
        showNoRows();
        return;
    }
    const SalesMember* member = selectedMember();
    QString view;
    // For method 7 and a team member with id 12 the condition asks for method key 7 and F_UID=12
    // in VW_SALEQUOTA_TEAM. For the company it stays at the method key alone, in the company's
    // view.
    QString where = kMethodKey + u'=' + QString::number(*method);
    if (member && member->mode == CompanyMember) {
        view = QStringLiteral("VW_SALEQUOTA_COMPANY");
    } else if (member) {
        view = member->mode == TeamMember ? QStringLiteral("VW_SALEQUOTA_TEAM") : QStringLiteral("VW_SALEQUOTA_USER");
        where += QStringLiteral(" and F_UID=") + QString::number(member->id);
    } else {
        // No member: nothing to show, and the failure says why.
        showNoRows();
        if (client::MdlDataCenter* dc = session())
            dc->ShowDCenterError(rowsTable().fetchSource,
                                 ErrorInfo{0, rowsTable().fetchSource, QStringLiteral("There is no member to show.")});
        return;
    }
    // The brackets keep a condition with "or" inside the method and member: since "and" binds
    // tighter, "a=1 or b=2" without them would let in rows of other methods.
    if (!condition.isEmpty())
        where += QStringLiteral(" and (") + condition + u')';
    // The stages in their order unless the user sorts them otherwise.
    const QString order = orderBy.isEmpty() ? QStringLiteral("SSTAGE_ORDER, F_SSTAGEIDX") : orderBy;
    if (fetchText(ds, client::MdlDataCenter::GetSelectString(view, {}, where, order), rowsTable().fetchSource))
        return;
    // Edit belongs to the field and not to a row or member, so it is set again after each
    // successful fetch. A member who cannot lock sees the flag but cannot change it. member is not
    // null here, as that case returned above.
    if (ClsFields* flag = fieldOf(ds, kSelfModify))
        flag->Edit = member->canLock;
}

// Both quota fields are open when the member may lock, or when the row's own flag is set. With
// canLock false, a flag of 1 opens them and 0 closes them. In an empty list or in query mode they
// are left as they are.
void ClsSalesStages::applyEditability()
{
    ClsRecordset& ds = SalesStagesRecordset;
    if (ds.Rows() == 0 || ds.EditStatus() == Enum_EditStatus::E_Query)
        return;
    const SalesMember* member = selectedMember();
    const bool editable = (member && member->canLock) || flagSet(valueOf(ds, kSelfModify));
    for (const char* name : {"F_QUOTA", "F_USERQUOTA"}) {
        if (ClsFields* f = fieldOf(ds, QLatin1String(name)))
            f->Edit = editable;
    }
}

// Writes the selected member's figures for one stage, as the last step of a stage's insert or
// change, when the stage key is known. False makes the whole stage save fail.
bool ClsSalesStages::m_SaveSalesQuotaToDB(qint32 methodKey, qint32 stageKey)
{
    const SalesMember* member = selectedMember();
    client::MdlDataCenter* dc = session();
    if (!member || !dc)
        return false;
    ClsRecordset& ds = SalesStagesRecordset;
    proxy::DataCenter& server = dc->DataCenter();
    // The company is stored under -1 instead of its member id, and the type keeps a team and a
    // user of the same number apart: team 12 is 12 with type 2, user 12 is 12 with type 1.
    const qint32 uid = member->mode == CompanyMember ? -1 : member->id;
    const qint32 utype = member->mode == CompanyMember ? 3 : member->mode == TeamMember ? 2 : 1;
    const ClsFields* quotaField = fieldOf(ds, QStringLiteral("F_QUOTA"));
    const ClsFields* userQuotaField = fieldOf(ds, QStringLiteral("F_USERQUOTA"));
    const Variant quota = valueOf(ds, QStringLiteral("F_QUOTA"));
    const Variant userQuota = valueOf(ds, QStringLiteral("F_USERQUOTA"));
    // For the company, stage 5 and method 7 this gives F_UID=-1 and F_UTYPE=3 and F_SSTAGEIDX=5
    // and F_SMETHODIDX=7. The lookup and the update share it, so the row found is the row written.
    const QString identity = QStringLiteral("F_UID=%1 and F_UTYPE=%2 and F_SSTAGEIDX=%3 and F_SMETHODIDX=%4")
                                 .arg(uid)
                                 .arg(utype)
                                 .arg(stageKey)
                                 .arg(methodKey);
    // No value means the read failed, false means no such row. Taking a failure for "no row" would
    // lead to an insert beside a row that may exist.
    const std::optional<bool> stored =
        salesrows::anyRow(*dc, QStringLiteral("select F_UID from TBLSALEQUOTA where ") + identity);
    if (!stored)
        return false;
    const QString selfModify = flagSet(valueOf(ds, kSelfModify)) ? QStringLiteral("1") : QStringLiteral("0");
    // The stored row decides between insert and update, not the edit status: a stage that has long
    // existed may have no figures yet for this member.
    if (!*stored) {
        QString columns = QStringLiteral("F_UID,F_UTYPE,F_SSTAGEIDX,F_SMETHODIDX,F_QUOTA,F_USERQUOTA");
        QString values = QStringLiteral("%1,%2,%3,%4,").arg(uid).arg(utype).arg(stageKey).arg(methodKey)
            + numberOrNull(quotaField, quota) + u',' + numberOrNull(userQuotaField, userQuota);
        // The flag is written just for a member who may lock, here and in the update below, so
        // others cannot open their own figures through a save.
        if (member->canLock) {
            columns += QStringLiteral(",F_SELFMODIFY");
            values += u',' + selfModify;
        }
        return server.Insert(kQuotas, columns, values, QString()) >= 0;
    }
    // A member who manages nothing writes his figures only when he changed them: his stored row may
    // be closed to him while he renames the stage.
    if (!member->canLock && ds.EditStatus() == Enum_EditStatus::E_Modify
        && sameValue(quota, ds.GetModifyValue(QStringLiteral("F_QUOTA")))
        && sameValue(userQuota, ds.GetModifyValue(QStringLiteral("F_USERQUOTA"))))
        return true;
    QString set = QStringLiteral("F_QUOTA=") + numberOrNull(quotaField, quota) + QStringLiteral(",F_USERQUOTA=")
        + numberOrNull(userQuotaField, userQuota);
    if (member->canLock)
        set += QStringLiteral(",F_SELFMODIFY=") + selfModify;
    return server.Update(kQuotas, set, QString(), identity) >= 0;
}

// The values are read once, before the transaction, and the steps below use them by reference. The
// deletion takes its stage key from the deleted row instead.
qint32 ClsSalesStages::m_SaveSalesStagesToDB()
{
    ClsRecordset& ds = SalesStagesRecordset;
    const std::optional<qint32> method = m_host ? salesrows::keyOf(valueOf(*m_host, kMethodKey)) : std::nullopt;
    const QString name = valueOf(ds, QStringLiteral("SSTAGE_NAME")).displayText();
    const Variant order = valueOf(ds, QStringLiteral("SSTAGE_ORDER"));
    // An order that is missing or not a whole number is stored as 0.
    const QString orderText =
        order.isMissing() || !order.toLong().ok() ? QStringLiteral("0") : QString::number(order.toLong().value());
    const QString description = textOrNull(valueOf(ds, QStringLiteral("SSTAGE_DESCRIPTION")));
    // Empty without a method, which would widen the name check to all methods; insert and change
    // therefore refuse a missing method before they check the name.
    const QString inMethod = method ? kMethodKey + u'=' + QString::number(*method) : QString();
    // A second stage of one name in the method would take the first one's key when read back.
    const auto nameTaken = [&](SaveTransaction& save, std::optional<qint32> own) {
        return nameFree(save, name, inMethod, own, SalesMethodsTexts::DuplicateStage);
    };
    // Reads *method without a test, so callers must make sure there is a method first.
    const auto stageCondition = [&](qint32 stage) {
        return QStringLiteral("F_SMETHODIDX=%1 and F_SSTAGEIDX=%2").arg(*method).arg(stage);
    };
    return saveByStatus(
        {.insert =
             [&](SaveTransaction& save) -> qint32 {
                 if (!method)
                     return save.fail(Failed);
                 // A new stage has no key to leave out of the check; a change passes its own, so
                 // that a stage may keep its name.
                 if (const qint32 taken = nameTaken(save, std::nullopt); taken != Saved)
                     return taken;
                 if (save.server().Insert(kStages,
                                          QStringLiteral("F_SMETHODIDX,F_SSTAGEORDER,F_SSTAGENAME,F_SSTAGEDESCRIPT"),
                                          QString::number(*method) + u',' + orderText + u',' + quoteText(name) + u','
                                              + description,
                                          QString())
                     < 0)
                     return save.failCall();
                 // The insert does not hand back the key, so it is looked up by name within the
                 // method, in the same transaction.
                 const std::optional<Variant> made = salesrows::readBackKey(
                     save, namedRows(QStringLiteral("*"), name, inMethod), kStageKey);
                 const std::optional<qint32> stage = salesrows::keyOf(made.value_or(Variant()));
                 ClsFields* key = fieldOf(ds, kStageKey);
                 // SetValue answers true on failure. A key that cannot be found or put into the
                 // row ends the save, since the figures below could not be tied to the stage.
                 if (!stage || !key || key->SetValue(Variant::fromLong(*stage), 0))
                     return save.fail(Refused);
                 if (ClsFields* methodField = fieldOf(ds, kMethodKey))
                     (void)methodField->SetValue(Variant::fromLong(*method), 0);
                 if (!m_SaveSalesQuotaToDB(*method, *stage))
                     return save.failCall();
                 return Saved;
             },
         .remove =
             [&](SaveTransaction& save) -> qint32 {
                 // The row has already left the list, so its key comes from the deleted values.
                 // Without a stage key nothing is sent and the deletion counts as saved.
                 const std::optional<qint32> stage = salesrows::keyOf(ds.GetDeleteValue(kStageKey));
                 if (stage && method && save.server().DeleteEx(kStages, stageCondition(*stage)) < 0)
                     return save.failCall();
                 return Saved;
             },
         .modify =
             [&](SaveTransaction& save) -> qint32 {
                 const std::optional<qint32> stage = salesrows::keyOf(valueOf(ds, kStageKey));
                 if (!method || !stage)
                     return save.fail(Failed);
                 const ClsFields* nameField = fieldOf(ds, QStringLiteral("SSTAGE_NAME"));
                 // With the name field closed to editing, the stage's own columns and the name
                 // check are skipped and the figures alone are saved.
                 if (nameField && nameField->Edit) {
                     if (const qint32 taken = nameTaken(save, stage); taken != Saved)
                         return taken;
                     if (save.server().Update(kStages,
                                              QStringLiteral("F_SMETHODIDX=") + QString::number(*method)
                                                  + QStringLiteral(",F_SSTAGEORDER=") + orderText
                                                  + QStringLiteral(",F_SSTAGENAME=") + quoteText(name)
                                                  + QStringLiteral(",F_SSTAGEDESCRIPT=") + description,
                                              QString(), stageCondition(*stage))
                         < 0)
                         return save.failCall();
                 }
                 // Reached whether or not the stage itself was written, so a member who may not
                 // rename stages can still store his figures.
                 if (!m_SaveSalesQuotaToDB(*method, *stage))
                     return save.failCall();
                 return Saved;
             }});
}

} // namespace qv::salesmethods
