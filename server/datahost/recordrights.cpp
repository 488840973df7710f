// The rights of a change or delete of existing rows, asked of the rows themselves inside the call's
// transaction. Table and key names come from the dictionary; the session's user id is bound.
#include "recordrights.h"

#include "adminrights.h"
#include "clientguard.h"
#include "readscope.h"
#include "sessioncontext.h"

#include "authorityenums.h"
#include "permissionrules.h"
#include "sql/ast.h"
#include "tdbuser.h"
#include "ttableinfo.h"

#include <algorithm>

namespace qv::datahost {
namespace {

const QString kActivity = QStringLiteral("TBLACTIVITY");
const QString kAccount = QStringLiteral("TBLACCOUNT");
const QString kBriefTitles = QStringLiteral("TBLACCINFOTITLE");
const QString kBriefItems = QStringLiteral("TBLACCINFOITEM");
// An account's brief: the head its items hang on (one an account, made with the account).
const QString kBriefs = QStringLiteral("TBLACCINFO");
const QString kSalesMethods = QStringLiteral("TBLSALEMETHOD");
const QString kSalesStages = QStringLiteral("TBLSALESTAGE");
const QString kQuotas = QStringLiteral("TBLSALEQUOTA");
const QString kProducts = QStringLiteral("TBLPRODUCT");
const QString kPriceLists = QStringLiteral("TBLPRICELIST");

// The rows of a price list: written as changes of the price list.
bool isPriceListPart(const QString& table)
{
    return table == u"TBLPRICEITEM" || table == u"TBLDCTITEM" || table == u"TBLPLMKTORT" || table == u"TBLPLPRICEGOAL";
}

// The catalogue's shared parts: product types and lines (which products of either range name),
// stores and their stock (ours alone).
bool isCatalogueTable(const QString& table)
{
    return table == u"TBLPRDTMPLT" || table == u"TBLPRDLINE" || table == u"TBLINVENTORY" || table == u"TBLINVSTOCK";
}
const QString kPictures = QStringLiteral("TBLPRDPICTURE");

// The document templates whose every row is the company's: the record type whose public range
// decides their writes; 0 for other tables.
qint32 documentTemplateType(const QString& table)
{
    if (table == u"TBLQTLTMPLT")
        return observa::ertQuotationTemplate;
    if (table == u"TBLSCTMPLT")
        return observa::ertContractTemplate;
    if (table == u"TBLPPSTMPLT")
        return observa::ertProposalTemplate;
    return 0;
}

// The quota row's member is one the session's user (bound three times) manages.
const QString kManagedMember = QStringLiteral(
    "( ( TBLSALEQUOTA.F_UTYPE = 3 AND EXISTS ( SELECT 1 FROM TBLSLQTAUTH AS A WHERE A.F_UID = ? AND A.F_TEAMID = -1 "
    "AND A.F_MNGTEAM = 1 ) ) "
    "OR ( TBLSALEQUOTA.F_UTYPE = 2 AND EXISTS ( SELECT 1 FROM TBLSLQTAUTH AS A WHERE A.F_UID = ? AND ( ( A.F_TEAMID = -1 "
    "AND ( A.F_MNGTEAM = 1 OR A.F_MNGALLMEMBER = 1 ) ) OR ( A.F_TEAMID = TBLSALEQUOTA.F_UID AND A.F_MNGTEAM = 1 ) ) ) ) "
    "OR ( TBLSALEQUOTA.F_UTYPE = 1 AND EXISTS ( SELECT 1 FROM TBLUSER AS U INNER JOIN TBLSLQTAUTH AS A ON A.F_UID = ? "
    "WHERE U.F_UID = TBLSALEQUOTA.F_UID AND U.F_TEAMID <> 0 AND A.F_TEAMID IN ( -1, U.F_TEAMID ) "
    "AND ( A.F_MNGTEAM = 1 OR A.F_MNGALLMEMBER = 1 ) ) ) )");
const QString kTemplates = QStringLiteral("TBLCRSPDTMPLT");
const QString kSnapshots = QStringLiteral("TBLOPPFCSTAT");
const QString kSnapshotValues = QStringLiteral("TBLOFCSITEM");

// The snapshot's member is the session's user (bound four times) or one he manages: the company by
// the company right's F_MNGTEAM; a team by any company right or its own right's F_MNGTEAM; a user by
// any company right (a user without a team too, since the company's snapshots take in everyone) or
// by a right on the user's team.
const QString kManagedSnapshot = QStringLiteral(
    "( ( S.F_UTYPE = 1 AND S.F_UID = ? ) "
    "OR ( S.F_UTYPE = 3 AND EXISTS ( SELECT 1 FROM TBLSLQTAUTH AS A WHERE A.F_UID = ? AND A.F_TEAMID = -1 "
    "AND A.F_MNGTEAM = 1 ) ) "
    "OR ( S.F_UTYPE = 2 AND EXISTS ( SELECT 1 FROM TBLSLQTAUTH AS A WHERE A.F_UID = ? AND ( ( A.F_TEAMID = -1 "
    "AND ( A.F_MNGTEAM = 1 OR A.F_MNGALLMEMBER = 1 ) ) OR ( A.F_TEAMID = S.F_UID AND A.F_MNGTEAM = 1 ) ) ) ) "
    "OR ( S.F_UTYPE = 1 AND EXISTS ( SELECT 1 FROM TBLUSER AS U INNER JOIN TBLSLQTAUTH AS A ON A.F_UID = ? "
    "WHERE U.F_UID = S.F_UID AND ( A.F_TEAMID = -1 OR ( U.F_TEAMID <> 0 AND A.F_TEAMID = U.F_TEAMID ) ) "
    "AND ( A.F_MNGTEAM = 1 OR A.F_MNGALLMEMBER = 1 ) ) ) )");

// Whether a SET list names the member of a snapshot.
bool namesSnapshotMember(const QString& column)
{
    return column.compare(QLatin1String("F_UID"), Qt::CaseInsensitive) == 0
        || column.compare(QLatin1String("F_UTYPE"), Qt::CaseInsensitive) == 0;
}

// The quota row is the session's user's own (bound once).
const QString kOwnRow = QStringLiteral("( TBLSALEQUOTA.F_UTYPE = 1 AND TBLSALEQUOTA.F_UID = ? )");

// Whether a SET list's column is one of a quota row's two figures.
bool isQuotaFigure(const QString& column)
{
    return column.compare(QLatin1String("F_QUOTA"), Qt::CaseInsensitive) == 0
        || column.compare(QLatin1String("F_USERQUOTA"), Qt::CaseInsensitive) == 0;
}
const QString kAddress = QStringLiteral("TBLADDRESS");
// F_NODETYPE of an auditor under a rule's level.
constexpr qint32 kAuditorNode = 131072;

DataHostError refusalOf(qint32 operation)
{
    switch (operation) {
    case observa::opNew: return errors::InsertNotAllowed;
    case observa::opDelete: return errors::DeleteNotAllowed;
    default: return errors::UpdateNotAllowed;
    }
}

// The record types whose changes follow the change rights of their ranges (the types a sheet checks
// by owner and team before it saves): an owner without the change right of his range changes
// nothing, whatever his client asks.
bool changeByRange(qint32 type)
{
    switch (type) {
    case observa::ertAccount:
    case observa::ertContact:
    case observa::ertOpportunity:
    case observa::ertQuotation:
    case observa::ertContract:
    case observa::ertProposal: return true;
    default: return false;
    }
}

} // namespace

Status RecordRights::refuseWhen(const QString& table, const QString& condition, const QList<Variant>& params,
                                const RowSelection& rows, DataHostError error)
{
    QString sql = QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE ") + condition;
    if (!rows.filter.isEmpty())
        sql += QStringLiteral(" AND ") + rows.filter;
    auto hit = m_session.exists(sql, params + rows.params);
    if (!hit.ok())
        return hit.error();
    return hit.value() ? Status(makeError(error)) : Status();
}

bool RecordRights::decidedByRecordRight(const QString& table)
{
    return table == kBriefTitles || table == kBriefItems;
}

Result<bool> RecordRights::rightAllows(qint32 type, qint32 range, qint32 operation)
{
    auto word = m_session.user().RECAUTH(type);
    if (!word.ok())
        return word.error();
    const observa::permissionrules::Decision d = observa::permissionrules::decide(type, range, operation, word.value().SumAuth);
    return d.ok() && d.status == observa::psEnabled;
}

Status RecordRights::checkCreateRight(const observa::TTableInfo& entry)
{
    const qint32 type = entry.EntityID;
    if (type <= 0 || !observa::permissionrules::isGoverned(type))
        return {};
    auto word = m_session.user().RECAUTH(type);
    if (!word.ok())
        return word.error();
    // Only the types of the Self, Team and All ranges judge a new record by one cell (the Self row's
    // Create bit, by the decision table), and sales methods by their public range's; a range the
    // type does not know answers no verdict.
    const qint32 range = type == observa::ertSalesMethod ? observa::arPP_Public : observa::arATS_Self;
    const observa::permissionrules::Decision d =
        observa::permissionrules::decide(type, range, observa::opNew, word.value().SumAuth);
    if (!d.ok())
        return {};
    return d.status == observa::psEnabled || d.status == observa::psUnknown ? Status()
                                                                            : Status(makeError(errors::InsertNotAllowed));
}

Status RecordRights::checkCreateRight(const QString& table)
{
    auto entry = m_session.tableInfo(table.trimmed());
    if (!entry.ok())
        return entry.error();
    return checkCreateRight(*entry.value());
}

bool RecordRights::judgesSetColumns(const QString& table)
{
    return table == kQuotas || table == kSnapshots || isCategoryTable(table);
}

bool RecordRights::checksInserted(const QString& table) const
{
    if (table == kQuotas || table == kSnapshots || table == kSnapshotValues || isCategoryTable(table)
        || table == kTemplates || table == kProducts || table == kPriceLists || isPriceListPart(table)
        || isCatalogueTable(table) || table == kPictures || documentTemplateType(table) != 0
        || isRecordPart(table))
        return true;
    if (isSalesTemplateTable(table))
        return !m_session.memberOfAdmins();
    if (table == kAddress)
        return !adminrights::ownCompanyAllows(m_session.user(), observa::opNew);
    return decidedByRecordRight(table) && !m_session.memberOfAdmins();
}

Status RecordRights::checkInserted(const QString& table, const RowSelection& rows)
{
    if (table == kQuotas)
        return checkQuota(observa::opNew, rows, false);
    if (table == kSnapshots || table == kSnapshotValues)
        return checkSnapshot(table, rows);
    if (isCategoryTable(table))
        return checkCategoryRows(table, observa::opNew, rows);
    if (table == kTemplates)
        return checkPublicTemplates(observa::opNew, rows);
    if (table == kProducts)
        return checkProductRights(observa::opNew, rows);
    if (table == kPriceLists || isPriceListPart(table))
        return checkPriceListRights(table, observa::opNew, rows);
    if (isCatalogueTable(table) || table == kPictures || documentTemplateType(table) != 0)
        return checkCompanyRows(table, observa::opNew, rows);
    if (const Status s = checkRecordParts(table, rows); !s.ok() || (isRecordPart(table) && table != kAddress))
        return s;
    if (isSalesTemplateTable(table))
        return checkSalesTemplates(table, observa::opNew, rows);
    if (!checksInserted(table))
        return {};
    if (table == kAddress)
        return checkOwnCompany(table, observa::opNew, rows);
    return checkBriefing(table, observa::opNew, rows);
}

Status RecordRights::checkSetValues(const QString& table, const std::vector<sql::SetItem>& items,
                                    const RowSelection& rows)
{
    if (isCategoryTable(table))
        return checkCategorySetValues(table, items, rows);
    if (const Status s = checkPartMoves(table, items); !s.ok())
        return s;
    if (table != kTemplates)
        return {};
    // Anything but a plain 0 may make the row public.
    const auto keepsPersonal = [](const sql::SetItem& item) {
        return item.value && item.value->kind == sql::Expr::Kind::Number && item.value->text.trimmed() == u'0';
    };
    for (const sql::SetItem& item : items) {
        if (item.column().compare(QLatin1String("F_ISPUBLIC"), Qt::CaseInsensitive) == 0 && !keepsPersonal(item))
            return checkPublicTemplates(observa::opUpdate, rows, true);
    }
    return {};
}

Result<QString> RecordRights::productsRefused(qint32 operation)
{
    auto own = rightAllows(observa::ertProduct, observa::arOC_OurCompany, operation);
    if (!own.ok())
        return own.error();
    auto rivals = rightAllows(observa::ertProduct, observa::arOC_Competitor, operation);
    if (!rivals.ok())
        return rivals.error();
    if (own.value() && rivals.value())
        return QString();
    return !own.value() && !rivals.value() ? QStringLiteral("1 = 1")
           : !own.value()                  ? QStringLiteral("COALESCE(TBLPRODUCT.F_ISCOMPETITOR, 0) = 0")
                                           : QStringLiteral("COALESCE(TBLPRODUCT.F_ISCOMPETITOR, 0) <> 0");
}

Status RecordRights::checkProductRights(qint32 operation, const RowSelection& rows)
{
    auto refused = productsRefused(operation);
    if (!refused.ok())
        return refused.error();
    return refused.value().isEmpty() ? Status() : refuseWhen(kProducts, refused.value(), {}, rows, refusalOf(operation));
}

Status RecordRights::checkCompanyRows(const QString& table, qint32 operation, const RowSelection& rows)
{
    if (table == kPictures) {
        // A picture is part of its product: added, changed or taken away as a change of it.
        auto refused = productsRefused(observa::opUpdate);
        if (!refused.ok())
            return refused.error();
        if (refused.value().isEmpty())
            return {};
        // Refused by its product; a picture naming no product is refused outright.
        return refuseWhen(table,
                          QStringLiteral("NOT EXISTS ( SELECT 1 FROM TBLPRODUCT WHERE TBLPRODUCT.F_PRDID = TBLPRDPICTURE.F_PRDID AND NOT ( ")
                              + refused.value() + QStringLiteral(" ) )"),
                          {}, rows, refusalOf(operation));
    }
    bool allowed = false;
    if (const qint32 type = documentTemplateType(table); type != 0) {
        auto cell = rightAllows(type, observa::arPP_Public, operation);
        if (!cell.ok())
            return cell.error();
        allowed = cell.value();
    } else if (isCatalogueTable(table)) {
        auto own = rightAllows(observa::ertProduct, observa::arOC_OurCompany, operation);
        if (!own.ok())
            return own.error();
        allowed = own.value();
        // Types and lines serve competitors' products too: the competitors' cell writes them as well.
        if (!allowed && (table == u"TBLPRDTMPLT" || table == u"TBLPRDLINE")) {
            auto rivals = rightAllows(observa::ertProduct, observa::arOC_Competitor, operation);
            if (!rivals.ok())
                return rivals.error();
            allowed = rivals.value();
        }
    } else {
        return {};
    }
    return allowed ? Status() : refuseWhen(table, QStringLiteral("1 = 1"), {}, rows, refusalOf(operation));
}

// A row that belongs to one record, by the column that names it and the tables that record may be
// in (each that holds it judges it).
struct RecordRights::RecordPart {
    const char* table;
    const char* link;
    std::vector<const char*> hosts;
};

const RecordRights::RecordPart* RecordRights::recordPartOf(const QString& table)
{
    // The records notes and attachments hang on: every kind a sheet shows them for.
    static const std::vector<const char*> noteHosts = {
        "TBLACCOUNT", "TBLCONTACT", "TBLOPPORTUNITY", "TBLACTIVITY", "TBLQTLIST", "TBLSLCNTRCT",
        "TBLPROPOSAL", "TBLEXPNSRPT", "TBLSRVREQ", "TBLAGREEMENT", "TBLCRSPD"};
    static const RecordPart parts[] = {
        {"TBLQTITEM", "F_HOSTRECID", {"TBLQTLIST", "TBLSLCNTRCT", "TBLPROPOSAL"}},
        {"TBLQTTERM", "F_QTLID", {"TBLQTLIST"}},
        {"TBLSCPAYMENT", "F_SCID", {"TBLSLCNTRCT"}},
        {"TBLOPPVSPRD", "F_OPPID", {"TBLOPPORTUNITY"}},
        {"TBLOPPCPTT", "F_OPPID", {"TBLOPPORTUNITY"}},
        // A contact's role on an opportunity is the opportunity's: another's contact may be named there.
        {"TBLOPPVSCNTCT", "F_OPPID", {"TBLOPPORTUNITY"}},
        {"TBLOPPFORECAST", "F_OPPID", {"TBLOPPORTUNITY"}},
        {"TBLADDRESS", "F_ACCID", {"TBLACCOUNT"}},
        {"TBLACCIND", "F_ACCID", {"TBLACCOUNT"}},
        {"TBLACCASSET", "F_ACCID", {"TBLACCOUNT"}},
        {"TBLAGRASSET", "F_AGRID", {"TBLAGREEMENT"}},
        {"TBLSRVSURVEY", "F_SRID", {"TBLSRVREQ"}},
        {"TBLRECEIPTOR", "F_CRSPDID", {"TBLCRSPD"}},
        // An expense report's items, and their hotel nights and guests, go with the report (through
        // the item and the night, each judged as a change of its own host in turn).
        {"TBLEXPNSITEM", "F_EPID", {"TBLEXPNSRPT"}},
        {"TBLHOTELEPI", "F_EPIID", {"TBLEXPNSITEM"}},
        {"TBLEPIVSCNTCT", "F_EPIID", {"TBLEXPNSITEM"}},
        {"TBLHEPIVSCNTCT", "F_HEPITEMID", {"TBLHOTELEPI"}},
        {"TBLNOTE", "F_HOSTRECID", noteHosts},
        {"TBLATTACHMENT", "F_HOSTRECID", noteHosts},
    };
    for (const RecordPart& p : parts)
        if (table == QLatin1String(p.table))
            return &p;
    return nullptr;
}

bool RecordRights::isRecordPart(const QString& table)
{
    return recordPartOf(table) != nullptr;
}

Status RecordRights::checkRecordParts(const QString& table, const RowSelection& rows)
{
    // A row that belongs to a record (a document's lines, an opportunity's products, a note) is part
    // of it: written by who may change the record, as a change of the record itself is judged.
    const RecordPart* part = recordPartOf(table);
    if (!part)
        return {};
    const QString link = QLatin1String(part->link);
    return checkHosts(*part, QStringLiteral(" IN ( SELECT ") + table + u'.' + link + QStringLiteral(" FROM ") + table
                                 + (rows.filter.isEmpty() ? QString() : QStringLiteral(" WHERE ") + rows.filter)
                                 + QStringLiteral(" )"),
                      rows.params);
}

Status RecordRights::checkHosts(const RecordPart& part, const QString& keyTest, const QList<Variant>& params)
{
    for (const char* name : part.hosts) {
        const QString host = QLatin1String(name);
        if (!m_session.tableExists(host))
            continue;
        auto entry = m_session.tableInfo(host);
        if (!entry.ok())
            return entry.error();
        QString filter = QStringLiteral("( ") + host + u'.' + entry.value()->RecIDField + keyTest + QStringLiteral(" )");
        // The own company's addresses go by the own-company right of the operation (checkOwnCompany).
        if (host == kAccount && part.table == QLatin1String("TBLADDRESS"))
            filter += QStringLiteral(" AND NOT ( TBLACCOUNT.F_ACCID IN ( SELECT TBLSYSINFO.F_ACCID FROM TBLSYSINFO ) )");
        const RowSelection records{filter, params};
        // An activity's notes and attachments are its actor's and also its assigner's, who hands
        // the others their copies with the public attachments.
        if (host == kActivity) {
            const Variant user = Variant::fromLong(m_session.uid());
            if (const Status s = refuseWhen(host, QStringLiteral("F_ACTORID <> ? AND COALESCE( F_CREATORID, 0 ) <> ?"),
                                            {user, user}, records, errors::ActivityNotYours);
                !s.ok())
                return s;
            continue;
        }
        if (const Status s = checkUpdatable(host, *entry.value(), records); !s.ok())
            return s;
    }
    return {};
}

Status RecordRights::checkPartMoves(const QString& table, const std::vector<sql::SetItem>& items)
{
    // A row given another record is judged as a change of that one too (its present record by
    // checkUpdatable); only a plain key is judged, another expression in its place is refused.
    const RecordPart* part = recordPartOf(table);
    if (!part)
        return {};
    for (const sql::SetItem& item : items) {
        if (item.column().compare(QLatin1String(part->link), Qt::CaseInsensitive) != 0)
            continue;
        const sql::Expr* value = item.value.get();
        if (!value || (value->kind != sql::Expr::Kind::String && value->kind != sql::Expr::Kind::Number))
            return makeError(errors::UpdateNotAllowed);
        const Variant key = value->kind == sql::Expr::Kind::Number ? Variant::fromString(value->text.trimmed())
                                                                    : Variant::fromString(value->text);
        if (const Status s = checkHosts(*part, QStringLiteral(" = ?"), {key}); !s.ok())
            return s;
    }
    return {};
}

Status RecordRights::checkPriceListRights(const QString& table, qint32 operation, const RowSelection& rows)
{
    const qint32 judged = table == kPriceLists ? operation : qint32(observa::opUpdate);
    auto allowed = rightAllows(observa::ertPriceList, observa::arOC_OurCompany, judged);
    if (!allowed.ok())
        return allowed.error();
    return allowed.value() ? Status() : refuseWhen(table, QStringLiteral("1 = 1"), {}, rows, refusalOf(operation));
}

Status RecordRights::checkPublicTemplates(qint32 operation, const RowSelection& rows, bool setsPublic)
{
    auto allowed = rightAllows(observa::ertCorrespondenceTemplate, observa::arPP_Public, operation);
    if (!allowed.ok())
        return allowed.error();
    if (allowed.value())
        return {};
    // A new row is judged as written; an update making rows public before it writes, on every row
    // it chose; any other change or a delete on the public rows of others it chose (the creator of
    // one may still change it, or take it back as his personal one).
    if (operation == observa::opNew)
        return refuseWhen(kTemplates, QStringLiteral("TBLCRSPDTMPLT.F_ISPUBLIC <> 0"), {}, rows, refusalOf(operation));
    if (setsPublic)
        return refuseWhen(kTemplates, QStringLiteral("1 = 1"), {}, rows, refusalOf(operation));
    return refuseWhen(kTemplates,
                      QStringLiteral("TBLCRSPDTMPLT.F_ISPUBLIC <> 0 AND COALESCE(TBLCRSPDTMPLT.F_CREATORID, 0) <> ?"),
                      {Variant::fromLong(m_session.uid())}, rows, refusalOf(operation));
}

std::optional<Status> RecordRights::adminTableWrite(const QString& table, const observa::TTableInfo& entry, qint32 operation)
{
    const adminrights::TableRule rule = adminrights::ruleOf(table, entry, [&]() {
        return m_session.exists(QStringLiteral("SELECT 1 FROM SYSTBLENUMINFO WHERE F_TBLNAME = ?"), {Variant::fromString(table)});
    });
    return adminrights::tableWrite(rule, m_session.user(), entry, operation);
}

bool RecordRights::writesSharedRows(const QString& table, const observa::TTableInfo& entry, qint32 operation)
{
    if (!entry.PCENUMTBL || !m_session.hasRowRule(table) || !adminrights::ownCompanyAllows(m_session.user(), operation))
        return false;
    return adminrights::ruleOf(table, entry, [&]() {
               return m_session.exists(QStringLiteral("SELECT 1 FROM SYSTBLENUMINFO WHERE F_TBLNAME = ?"),
                                       {Variant::fromString(table)});
           })
           == adminrights::TableRule::Reference;
}

Status RecordRights::checkRowRules(const QString& table, const observa::TTableInfo& entry, qint32 operation,
                                   const QString& rows)
{
    const bool shared = writesSharedRows(table, entry, operation);
    if (const Status s = m_session.checkRowRule(table, rows, shared); !s.ok())
        return s;
    // A category changed into another user's personal one, or a value moved to such a category, is
    // refused once written as well.
    if (operation == observa::opUpdate && isCategoryTable(table))
        if (const Status s = checkCategoryRows(table, operation, {rows, {}}); !s.ok())
            return s;
    if (shared || !entry.PCENUMTBL || !m_session.hasReadScope())
        return {};
    const QString sharedRows = m_session.readScope().sharedRows(table);
    if (sharedRows.isEmpty())
        return {};
    const adminrights::TableRule rule = adminrights::ruleOf(table, entry, [&]() {
        return m_session.exists(QStringLiteral("SELECT 1 FROM SYSTBLENUMINFO WHERE F_TBLNAME = ?"), {Variant::fromString(table)});
    });
    if (rule != adminrights::TableRule::Reference)
        return {};
    return refuseWhen(table, sharedRows, {}, {rows, {}}, errors::OthersPersonalRows);
}

Status RecordRights::checkAdminSetList(const QString& table, const observa::TTableInfo& entry,
                                       const std::vector<sql::SetItem>& items)
{
    const adminrights::TableRule rule = adminrights::ruleOf(table, entry, {});
    if (rule == adminrights::TableRule::Prefixes) {
        for (const sql::SetItem& item : items) {
            if (item.column().compare(QStringLiteral("F_SNPREFIX"), Qt::CaseInsensitive) != 0)
                return makeError(errors::UpdateNotAllowed);
            // The head of a number is cut to 17 characters: a longer prefix would cut off the user
            // id after it, and two users would hand out the same numbers.
            if (!item.value || item.value->kind != sql::Expr::Kind::String
                || item.value->text.size() > adminrights::kMaxSerialPrefix)
                return makeError(errors::SerialPrefixTooLong);
        }
        return {};
    }
    if (rule != adminrights::TableRule::UserAuditRule)
        return {};
    if (items.empty())
        return makeError(errors::IllegalAuditRuleSetList);
    for (const sql::SetItem& item : items) {
        if (item.column().compare(QStringLiteral("F_AUDITRULEID"), Qt::CaseInsensitive) != 0 || !item.value)
            return makeError(errors::IllegalAuditRuleSetList);
        if (item.value->kind == sql::Expr::Kind::Null)
            continue;
        if (item.value->kind != sql::Expr::Kind::String)
            return makeError(errors::IllegalAuditRuleSetList);
        // Only a rule that can audit: one of its levels has an auditor.
        auto usable = m_session.exists(
            QStringLiteral("SELECT 1 FROM TBLAUDITRULE AS R WHERE R.F_AUDITRULEID = ? AND EXISTS ( SELECT 1 FROM "
                           "TBLARNODE AS S INNER JOIN TBLARNODE AS A ON A.F_PNODEID = S.F_ARNODEID WHERE S.F_PNODEID = "
                           "R.F_AUDITRULEID AND A.F_NODETYPE = ? )"),
            {Variant::fromString(ClientGuard::literalText(item.value.get())), Variant::fromLong(kAuditorNode)});
        if (!usable.ok())
            return usable.error();
        if (!usable.value())
            return makeError(errors::AuditRuleNotDefined);
    }
    return {};
}

Status RecordRights::checkOwnCompany(const QString& table, qint32 operation, const RowSelection& rows)
{
    QString column;
    if (table == kAccount)
        column = QStringLiteral("TBLACCOUNT.F_ACCID");
    else if (table == kAddress)
        column = QStringLiteral("TBLADDRESS.F_ACCID");
    else
        return {};
    if (adminrights::ownCompanyAllows(m_session.user(), operation))
        return {};
    return refuseWhen(table, column + QStringLiteral(" IN ( SELECT TBLSYSINFO.F_ACCID FROM TBLSYSINFO )"), {}, rows,
                      errors::NoOwnCompanyRight);
}

Status RecordRights::checkMovedToOwnCompany(const QString& table, const RowSelection& rows, bool keysKept)
{
    if (table == kAccount && keysKept)
        return {};
    return checkOwnCompany(table, observa::opUpdate, rows);
}

Status RecordRights::checkSalesMethod(qint32 operation)
{
    auto allowed = rightAllows(observa::ertSalesMethod, observa::arPP_Public, operation);
    if (!allowed.ok())
        return allowed.error();
    return allowed.value() ? Status() : Status(makeError(refusalOf(operation)));
}

Status RecordRights::checkStageWrite(const QString& table, qint32 operation)
{
    if (table != kSalesStages)
        return {};
    auto allowed = rightAllows(observa::ertSalesMethod, observa::arPP_Public, observa::opUpdate);
    if (!allowed.ok())
        return allowed.error();
    return allowed.value() ? Status() : Status(makeError(refusalOf(operation)));
}

Status RecordRights::checkQuota(qint32 operation, const RowSelection& rows, bool figuresOnly)
{
    const Variant user = Variant::fromLong(m_session.uid());
    QString refused = QStringLiteral("NOT ") + kManagedMember;
    QList<Variant> params{user, user, user};
    if (operation == observa::opNew) {
        refused += QStringLiteral(" AND NOT ( ") + kOwnRow
                   + QStringLiteral(" AND TBLSALEQUOTA.F_QUOTA IS NULL AND TBLSALEQUOTA.F_USERQUOTA IS NULL "
                                    "AND TBLSALEQUOTA.F_SELFMODIFY = 0 )");
        params << user;
    } else if (operation == observa::opUpdate && figuresOnly) {
        refused += QStringLiteral(" AND NOT ( ") + kOwnRow + QStringLiteral(" AND TBLSALEQUOTA.F_SELFMODIFY = 1 )");
        params << user;
    }
    return refuseWhen(kQuotas, refused, params, rows, errors::QuotaNotManaged);
}

Status RecordRights::checkSnapshot(const QString& table, const RowSelection& rows)
{
    const Variant user = Variant::fromLong(m_session.uid());
    const QList<Variant> params{user, user, user, user};
    if (table == kSnapshots) {
        QString managed = kManagedSnapshot;
        managed.replace(QStringLiteral("S."), kSnapshots + u'.');
        return refuseWhen(table, QStringLiteral("NOT ") + managed, params, rows, errors::ForecastNotManaged);
    }
    if (table != kSnapshotValues)
        return {};
    // A value goes with its snapshot: it is written when the snapshot's member is.
    return refuseWhen(table,
                      QStringLiteral("NOT EXISTS ( SELECT 1 FROM TBLOPPFCSTAT AS S WHERE S.F_OFCSID = TBLOFCSITEM.F_OFCSID "
                                     "AND ")
                          + kManagedSnapshot + u')',
                      params, rows, errors::ForecastNotManaged);
}

Status RecordRights::checkBriefing(const QString& table, qint32 operation, const RowSelection& rows)
{
    if (m_session.memberOfAdmins())
        return {};
    const DataHostError refusal = refusalOf(operation);
    auto own = rightAllows(observa::ertAccountBrief, observa::arOC_OurCompany, operation);
    if (!own.ok())
        return own.error();
    if (table == kBriefTitles)
        return own.value() ? Status() : refuseWhen(table, QStringLiteral("1 = 1"), {}, rows, refusal);
    auto other = operation == observa::opDelete ? own
                                                : rightAllows(observa::ertAccountBrief, observa::arOC_Competitor, operation);
    if (!other.ok())
        return other.error();
    const QString ownItem = table + QStringLiteral(".F_AIID IN ( SELECT TBLACCINFO.F_AIID FROM TBLACCINFO INNER JOIN "
                                                   "TBLSYSINFO ON TBLSYSINFO.F_ACCID = TBLACCINFO.F_ACCID )");
    if (!own.value())
        if (const Status s = refuseWhen(table, ownItem, {}, rows, refusal); !s.ok())
            return s;
    if (!other.value())
        return refuseWhen(table, QStringLiteral("NOT ") + ownItem, {}, rows, refusal);
    return {};
}

Status RecordRights::checkUpdatable(const QString& table, const observa::TTableInfo& entry, const RowSelection& rows,
                                    const QStringList* setColumns)
{
    if (decidedByRecordRight(table))
        return checkBriefing(table, observa::opUpdate, rows);
    // An account's brief holds its items: it changes and goes by the briefing right as they do.
    if (table == kBriefs)
        if (const Status s = checkBriefing(table, observa::opUpdate, rows); !s.ok())
            return s;
    if (const Status s = checkRecordParts(table, rows); !s.ok())
        return s;
    // A stored file's name, type and size change with the rows that name it.
    if (isFileTable(table))
        if (const Status s = checkFileRows(rows, observa::opUpdate); !s.ok())
            return s;
    if (isCategoryTable(table)) {
        if (const Status s = checkCategorySetColumns(table, setColumns); !s.ok())
            return s;
        if (const Status s = checkCategoryRows(table, observa::opUpdate, rows); !s.ok())
            return s;
    }
    if (table == kSalesMethods)
        if (const Status s = checkSalesMethod(observa::opUpdate); !s.ok())
            return s;
    if (table == kProducts)
        if (const Status s = checkProductRights(observa::opUpdate, rows); !s.ok())
            return s;
    if (table == kPriceLists || isPriceListPart(table))
        if (const Status s = checkPriceListRights(table, observa::opUpdate, rows); !s.ok())
            return s;
    if (const Status s = checkCompanyRows(table, observa::opUpdate, rows); !s.ok())
        return s;
    if (table == kTemplates)
        if (const Status s = checkPublicTemplates(observa::opUpdate, rows, false); !s.ok())
            return s;
    if (const Status s = checkStageWrite(table, observa::opUpdate); !s.ok())
        return s;
    if (const Status s = checkSalesTemplates(table, observa::opUpdate, rows); !s.ok())
        return s;
    if (table == kSnapshots || table == kSnapshotValues) {
        // A snapshot keeps its member: moving it to another would pass the member's check unseen.
        if (table == kSnapshots && (!setColumns || std::any_of(setColumns->begin(), setColumns->end(), namesSnapshotMember)))
            if (const Status s = refuseWhen(table, QStringLiteral("1 = 1"), {}, rows, errors::ForecastNotManaged); !s.ok())
                return s;
        if (const Status s = checkSnapshot(table, rows); !s.ok())
            return s;
    }
    if (table == kQuotas) {
        const bool figuresOnly = setColumns && !setColumns->isEmpty()
                                 && std::all_of(setColumns->begin(), setColumns->end(), isQuotaFigure);
        if (const Status s = checkQuota(observa::opUpdate, rows, figuresOnly); !s.ok())
            return s;
    }
    const std::optional<Status> decided = adminTableWrite(table, entry, observa::opUpdate);
    if (decided && !decided->ok())
        return *decided;
    if (const Status s = checkOwnCompany(table, observa::opUpdate, rows); !s.ok())
        return s;
    const Variant user = Variant::fromLong(m_session.uid());
    if (!entry.SHARECTRL) {
        if (table == kActivity) {
            if (const Status s = refuseWhen(table, QStringLiteral("F_ACTORID != ?"), {user}, rows,
                                            errors::ActivityNotYours);
                !s.ok())
                return s;
        } else if (!decided && !entry.allows(observa::opUpdate, m_session.memberOfAdmins())) {
            return makeError(errors::UpdateNotAllowed);
        }
    } else if (!m_session.memberOfAdmins() && !entry.RecIDField.isEmpty()) {
        if (const Status s = changeByRange(entry.EntityID) ? checkChangeRights(table, entry, rows)
                                                           : refuseWhen(table, QStringLiteral("NOT ") + changingMemberOf(table, entry),
                                                                        {user}, rows, errors::UpdateNotAllowed);
            !s.ok())
            return s;
    }
    if (entry.CANBELOCKED)
        return refuseWhen(table, table + QStringLiteral(".F_LOCKED = 1"), {}, rows, errors::LockedNotModifiable);
    return {};
}

QString RecordRights::memberOf(const QString& table, const observa::TTableInfo& entry)
{
    return QStringLiteral("EXISTS ( SELECT 1 FROM TBLACL WHERE TBLACL.F_RECID = ") + table + u'.' + entry.RecIDField
           + QStringLiteral(" AND TBLACL.F_UID = ? )");
}

QString RecordRights::changingMemberOf(const QString& table, const observa::TTableInfo& entry)
{
    // A share granted read-only (F_UPDATE 0) lets its member read the record, not change it.
    return QStringLiteral("EXISTS ( SELECT 1 FROM TBLACL WHERE TBLACL.F_RECID = ") + table + u'.' + entry.RecIDField
           + QStringLiteral(" AND TBLACL.F_UID = ? AND ( TBLACL.F_ISPRIMARY = 1 OR TBLACL.F_UPDATE = 1 ) )");
}

Status RecordRights::checkChangeRights(const QString& table, const observa::TTableInfo& entry, const RowSelection& rows)
{
    auto word = m_session.user().RECAUTH(entry.EntityID);
    if (!word.ok())
        return word.error();
    const auto allowed = [&](qint32 range) {
        const observa::permissionrules::Decision d =
            observa::permissionrules::decide(entry.EntityID, range, observa::opUpdate, word.value().SumAuth);
        return d.ok() && (d.status == observa::psEnabled || d.status == observa::psUnknown);
    };
    const Variant user = Variant::fromLong(m_session.uid());
    // The own company is not any user's account: it changes by the own-company change right.
    const QString ownCompany = table == kAccount
        ? table + u'.' + entry.RecIDField + QStringLiteral(" IN ( SELECT TBLSYSINFO.F_ACCID FROM TBLSYSINFO )")
        : QString();
    QStringList reachable;
    QList<Variant> params;
    if (allowed(observa::arATS_All)) {
        reachable << QStringLiteral("1 = 1");
    } else {
        // The own range: records on the user's access list, owned or shared with him for changing.
        if (allowed(observa::arATS_Self)) {
            reachable << changingMemberOf(table, entry);
            params << user;
        }
        // The team range: records whose owner is in the user's team (users without one have none).
        if (const qint32 team = m_session.user().TEAMID(); allowed(observa::arATS_Team) && team != 0) {
            reachable << QStringLiteral("EXISTS ( SELECT 1 FROM TBLACL INNER JOIN TBLUSER ON TBLUSER.F_UID = TBLACL.F_UID "
                                        "WHERE TBLACL.F_RECID = ")
                             + table + u'.' + entry.RecIDField
                             + QStringLiteral(" AND TBLACL.F_ISPRIMARY = 1 AND TBLUSER.F_TEAMID = ? )");
            params << Variant::fromLong(team);
        }
    }
    QString refused = reachable.isEmpty() ? QStringLiteral("1 = 1")
                                          : QStringLiteral("NOT ( ") + reachable.join(QStringLiteral(" OR ")) + u')';
    if (!ownCompany.isEmpty()) {
        auto own = rightAllows(observa::ertEnum_SelfCompany, observa::arPP_Public, observa::opUpdate);
        if (!own.ok())
            return own.error();
        refused = own.value() ? QStringLiteral("( NOT ") + ownCompany + QStringLiteral(" AND ") + refused + u')'
                              : QStringLiteral("( ") + ownCompany + QStringLiteral(" OR ") + refused + u')';
    }
    return refuseWhen(table, refused, params, rows, errors::UpdateNotAllowed);
}

Status RecordRights::checkProductInUse(const RowSelection& rows)
{
    // Each table that names products, probed through its product index.
    static const char* const naming[] = {"TBLPRICEITEM", "TBLDCTITEM", "TBLOPPVSPRD", "TBLQTITEM"};
    for (const char* other : naming) {
        const QString name = QLatin1String(other);
        if (!m_session.tableExists(name))
            continue;
        if (const Status s = refuseWhen(kProducts,
                                        QStringLiteral("EXISTS ( SELECT 1 FROM ") + name + QStringLiteral(" AS N WHERE N.F_PRDID = TBLPRODUCT.F_PRDID )"),
                                        {}, rows, errors::ProductInUse);
            !s.ok())
            return s;
    }
    return {};
}

Status RecordRights::checkDeletable(const QString& table, const observa::TTableInfo& entry, const RowSelection& rows)
{
    if (decidedByRecordRight(table))
        return checkBriefing(table, observa::opDelete, rows);
    if (table == kBriefs)
        if (const Status s = checkBriefing(table, observa::opDelete, rows); !s.ok())
            return s;
    if (const Status s = checkRecordParts(table, rows); !s.ok())
        return s;
    // A stored file goes with the rows that name it.
    if (isFileTable(table))
        if (const Status s = checkFileRows(rows, observa::opDelete); !s.ok())
            return s;
    if (isCategoryTable(table)) {
        if (const Status s = checkCategoryRows(table, observa::opDelete, rows); !s.ok())
            return s;
        if (const Status s = checkCategoryInUse(table, rows); !s.ok())
            return s;
    }
    if (table == kSalesMethods)
        if (const Status s = checkSalesMethod(observa::opDelete); !s.ok())
            return s;
    if (table == kPriceLists || isPriceListPart(table))
        if (const Status s = checkPriceListRights(table, observa::opDelete, rows); !s.ok())
            return s;
    if (const Status s = checkCompanyRows(table, observa::opDelete, rows); !s.ok())
        return s;
    if (table == kTemplates)
        if (const Status s = checkPublicTemplates(observa::opDelete, rows, false); !s.ok())
            return s;
    if (table == kProducts) {
        if (const Status s = checkProductRights(observa::opDelete, rows); !s.ok())
            return s;
        if (const Status s = checkProductInUse(rows); !s.ok())
            return s;
    }
    if (const Status s = checkStageWrite(table, observa::opDelete); !s.ok())
        return s;
    if (const Status s = checkSalesTemplates(table, observa::opDelete, rows); !s.ok())
        return s;
    if (table == kQuotas)
        if (const Status s = checkQuota(observa::opDelete, rows, false); !s.ok())
            return s;
    if (const Status s = checkSnapshot(table, rows); !s.ok())
        return s;
    const Variant user = Variant::fromLong(m_session.uid());
    const std::optional<Status> decided = adminTableWrite(table, entry, observa::opDelete);
    if (decided && !decided->ok())
        return *decided;
    if (!decided && !entry.allows(observa::opDelete, m_session.memberOfAdmins()))
        return makeError(errors::DeleteNotAllowed);
    if (const Status s = checkOwnCompany(table, observa::opDelete, rows); !s.ok())
        return s;
    if (entry.AUDITCTRL) {
        if (const Status s = refuseWhen(table, QStringLiteral("F_AUDITSTIDX IN ( 1, 2 )"), {}, rows,
                                        errors::AuditedNotDeletable);
            !s.ok())
            return s;
    }
    if (entry.CANBELOCKED) {
        if (const Status s = refuseWhen(table, QStringLiteral("F_LOCKED = 1"), {}, rows, errors::LockedNotDeletable);
            !s.ok())
            return s;
    }
    if (entry.SHARECTRL && !entry.RecIDField.isEmpty()) {
        // Only the owner deletes a shared record.
        if (const Status s = refuseWhen(table,
                                        QStringLiteral("NOT EXISTS ( SELECT 1 FROM TBLACL WHERE TBLACL.F_RECID = ") + table
                                            + u'.' + entry.RecIDField
                                            + QStringLiteral(" AND TBLACL.F_UID = ? AND TBLACL.F_ISPRIMARY = 1 )"),
                                        {user}, rows, errors::RecordsNotDeletable);
            !s.ok())
            return s;
    }
    if (table == kActivity) {
        return refuseWhen(table,
                          QStringLiteral("( ( F_ACTASSTYPEIDX = 3 AND COALESCE( F_CREATORID, 0 ) <> ? ) OR ( F_ACTASSTYPEIDX "
                                         "= 2 AND F_ACTORID <> ? ) OR ( F_ACTASSTYPEIDX = 1 AND COALESCE( F_CREATORID, 0 ) "
                                         "<> ? ) )"),
                          {user, user, user}, rows, errors::ActivityNotDeletable);
    }
    return {};
}

} // namespace qv::datahost
