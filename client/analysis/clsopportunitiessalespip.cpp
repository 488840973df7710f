/*
 * Works out, per stage of one sales method, what the chosen member's opportunities reach against a
 * quota. The methods, the members and the factors have to be read before a computation, because
 * fill() picks from those lists by index to build the quota query. The rows of that query become
 * the stages; each matching opportunity is added to its stage, and the shares are derived last.
 * Changing the method, the factor or the member computes again, and a new member first rebuilds
 * the factors, which depend on the member's kind.
 */
#include "clsopportunitiessalespip.h"

#include "analysistexts.h"

#include "clsfields.h"
#include "entitycontroller.h"
#include "mdldatacenter.h"
#include "recordset.h"

#include <limits>
#include <optional>
#include <vector>

namespace qv::analysis {

using datasource::ClsFields;
using datasource::Enum_FieldType;
using datasource::Enum_NumType;

namespace {

// A stage without a quota gets 0, which the share formulas later take as "no share" instead of
// meeting a Null.
Variant orZero(const Variant& v)
{
    return v.isMissing() ? Variant::fromLong(0) : v;
}

// A missing value counts as 0, but a value that cannot be converted ends the computation with the
// conversion's own error.
double number(const Variant& v)
{
    if (v.isMissing())
        return 0;
    const Result<double> d = v.toDouble();
    if (!d.ok())
        fail(d.error().number, d.error().description);
    return d.value();
}

} // namespace

ClsOpportunitiesSalesPip::ClsOpportunitiesSalesPip(client::EntityController& opportunities)
    : OpportunityAnalysis(opportunities, QStringLiteral("OpportunitiesSalesPipelineRecordsetCount"), true,
                          AnalysisMembers::TeamCondition::OwnTeam)
{
}

qint16 ClsOpportunitiesSalesPip::ReadSalesMethodInformation()
{
    try {
        client::MdlDataCenter* dc = dataCenter();
        Recordset rs;
        if (!dc || dc->DCenterOpenRecordsetByString(rs, QStringLiteral("VW_SALEMETHOD")) != 0 || !rs.isOpen())
            fail(err::ObjectClosed, QStringLiteral("The sales methods could not be read."));
        const qint32 name = columnOf(rs, "F_SMETHODNAME");
        const qint32 id = columnOf(rs, "F_SMETHODIDX");
        const qint32 primary = columnOf(rs, "F_ISPRIMARY");
        for (int row = 0; row < rs.recordCount(); ++row) {
            const Variant n = rs.value(row, name);
            m_methodNames << (n.isMissing() ? QString() : n.toString().valueOr(QString()));
            m_methodIds << toLong(rs.value(row, id), "F_SMETHODIDX");
            // Each primary method overwrites the index: read into empty lists, primaries in rows 0
            // and 2 leave it at 2. Without a primary method the index keeps its former value.
            if (number(rs.value(row, primary)) != 0)
                m_methodIndex = qint32(m_methodIds.size()) - 1;
        }
        return 0;
    } catch (const AnalysisFailure& e) {
        // Names and ids are parallel lists. A name may already be appended when its id proves
        // unreadable, so both are emptied to keep them in step.
        m_methodNames.clear();
        m_methodIds.clear();
        report(QStringLiteral("ReadSalesMethodInformation"), e.error());
        return -1;
    }
}

qint16 ClsOpportunitiesSalesPip::ReadQuotaFactorInformation()
{
    // Cleared before the member is checked, so that a failure leaves no factors of the previous
    // member behind.
    m_factors.clear();
    const AnalysisMember* member = members().chosen();
    if (!member) {
        report(QStringLiteral("ReadQuotaFactorInformation"),
               ErrorInfo{err::SubscriptOutOfRange, {}, QStringLiteral("No member is chosen.")});
        return -1;
    }
    const qint32 scope = controller().State;
    const qint32 kind = member->kind;
    if (scope == 1) {
        m_factors = {PersonalQuota};
    } else if (scope == 2 && kind == TeamMember) {
        m_factors = {TeamQuota};
    } else if (scope == 2 && kind == UserMember) {
        m_factors = {TeamQuota, PersonalQuota};
    } else if (scope == 3 && kind == EveryMember) {
        m_factors = {CompanyQuota};
    } else if (scope == 3 && kind == TeamMember) {
        m_factors = {CompanyQuota, TeamQuota};
    } else if (scope == 3 && kind == UserMember) {
        m_factors = {CompanyQuota, TeamQuota, PersonalQuota};
    }
    // The lists above run from wide to narrow, so the last entry is the narrowest. Scope 3 with a
    // user gives company, team and personal and chooses index 2, the personal quota; scope 3 with
    // a team chooses index 1, the team quota. A combination not listed leaves no factors and the
    // index as it was, and fill() then falls back to the personal quota.
    if (!m_factors.isEmpty())
        m_factorIndex = qint32(m_factors.size()) - 1;
    return 0;
}

QString ClsOpportunitiesSalesPip::GetQuotaFactorName(qint32 index) const
{
    if (index < 0 || index >= m_factors.size())
        return {};
    switch (m_factors.at(index)) {
    case PersonalQuota: return AnalysisTexts::text(AnalysisTexts::Personal);
    case TeamQuota: return AnalysisTexts::text(AnalysisTexts::Team);
    default: return AnalysisTexts::text(AnalysisTexts::Company);
    }
}

void ClsOpportunitiesSalesPip::setSalesMethodIndex(qint32 New_SalesMethodIndex)
{
    if (State() != 1 || New_SalesMethodIndex == m_methodIndex)
        return;
    // Stored without a range check; fill() refuses an index outside the method list.
    m_methodIndex = New_SalesMethodIndex;
    compute();
}

void ClsOpportunitiesSalesPip::setQuotaFactorIndex(qint32 New_QuotaFactorIndex)
{
    if (State() != 1 || New_QuotaFactorIndex == m_factorIndex)
        return;
    // Stored without a range check; fill() takes an index outside the factor list as the personal
    // quota.
    m_factorIndex = New_QuotaFactorIndex;
    compute();
}

// The factors are read first, since the computation would otherwise use those of the previous
// member. The result can be dropped because a failed read has already been reported and has left
// the factor list empty.
void ClsOpportunitiesSalesPip::memberChanged()
{
    (void)ReadQuotaFactorInformation();
    compute();
}

void ClsOpportunitiesSalesPip::addFields()
{
    const auto add = [this](const char* name, Enum_FieldType type, std::optional<Enum_NumType> num = std::nullopt) {
        ClsFields* f = addField(name);
        f->FieldType = type;
        if (num)
            f->NumType = *num;
    };
    add("ID", Enum_FieldType::F_Numeral, Enum_NumType::N_Integer);
    add("Order", Enum_FieldType::F_Numeral, Enum_NumType::N_Integer);
    add("SalesStage", Enum_FieldType::F_Text);
    add("Revenue", Enum_FieldType::F_Currency);
    add("ExpectedValue", Enum_FieldType::F_Currency);
    add("Quota", Enum_FieldType::F_Currency);
    add("Percent", Enum_FieldType::F_Numeral, Enum_NumType::N_Percent);
    add("ForecastPercent", Enum_FieldType::F_Numeral, Enum_NumType::N_Percent);
    add("UserDefineQuota", Enum_FieldType::F_Numeral, Enum_NumType::N_Integer);
    add("UserDefineValue", Enum_FieldType::F_Numeral, Enum_NumType::N_Integer);
    add("UserDefinePercent", Enum_FieldType::F_Numeral, Enum_NumType::N_Percent);
}

void ClsOpportunitiesSalesPip::fill(datasource::ClsRecordset& host)
{
    // Nothing to show: the rows stay empty rather than showing the previous list's figures.
    if (m_methodIds.isEmpty() || !readable(host))
        return;
    if (m_methodIndex < 0 || m_methodIndex >= m_methodIds.size())
        fail(err::SubscriptOutOfRange, QStringLiteral("No sales method is chosen."));
    const AnalysisMember* member = members().chosen();
    if (!member)
        fail(err::SubscriptOutOfRange, QStringLiteral("No member is chosen."));
    const qint32 method = m_methodIds.at(m_methodIndex);
    const qint32 factor = m_factorIndex >= 0 && m_factorIndex < m_factors.size() ? m_factors.at(m_factorIndex) : PersonalQuota;
    QString view;
    QString condition = QStringLiteral("F_SMETHODIDX=") + numberLiteral(method);
    // The company's quotas need no F_UID condition, and "All" takes them whatever factor is set.
    // In the other two views F_UID is compared with a different id: the member's team in the team
    // view, the user in the user view.
    if (member->kind == EveryMember || factor == CompanyQuota) {
        view = QStringLiteral("VW_SALEQUOTA_COMPANY");
    } else if (factor == TeamQuota) {
        view = QStringLiteral("VW_SALEQUOTA_TEAM");
        condition += QStringLiteral(" And F_UID=") + numberLiteral(member->teamId);
    } else {
        view = QStringLiteral("VW_SALEQUOTA_USER");
        condition += QStringLiteral(" And F_UID=") + numberLiteral(member->userId);
    }
    // The sort order matters beyond the query: result row j becomes output row j + 1, so it is
    // also the order of the stages shown. The text is kept before it is sent, so lastQuotaQuery()
    // gives it after a failed read too.
    m_lastQuery = QStringLiteral("select * from ") + view + QStringLiteral(" where ") + condition
                  + QStringLiteral(" order by SSTAGE_ORDER");
    client::MdlDataCenter* dc = dataCenter();
    Recordset stages;
    if (!dc || dc->DCenterOpenRecordsetByString(stages, m_lastQuery) != 0 || !stages.isOpen())
        fail(err::ObjectClosed, QStringLiteral("The quotas could not be read."));

    datasource::ClsRecordset& out = recordset();
    const qint32 n = stages.recordCount();
    out.setRows(n);
    ClsFields* fId = own("ID");
    ClsFields* fOrder = own("Order");
    ClsFields* fStage = own("SalesStage");
    ClsFields* fRevenue = own("Revenue");
    ClsFields* fExpected = own("ExpectedValue");
    ClsFields* fQuota = own("Quota");
    ClsFields* fPercent = own("Percent");
    ClsFields* fForecastPercent = own("ForecastPercent");
    ClsFields* fUserQuota = own("UserDefineQuota");
    ClsFields* fUserValue = own("UserDefineValue");
    ClsFields* fUserPercent = own("UserDefinePercent");
    const qint32 cId = columnOf(stages, "F_SSTAGEIDX");
    const qint32 cOrder = columnOf(stages, "SSTAGE_ORDER");
    const qint32 cName = columnOf(stages, "SSTAGE_NAME");
    const qint32 cQuota = columnOf(stages, "F_QUOTA");
    const qint32 cUserQuota = columnOf(stages, "F_USERQUOTA");
    // These run parallel to the result rows and count from 0, while output rows count from 1. The
    // user-defined totals have 64 bits so that a sum may leave the 32-bit range on the way and
    // come back; only the final total is judged.
    std::vector<Variant> stageIds(static_cast<size_t>(n));
    std::vector<Currency> revenue(static_cast<size_t>(n));
    std::vector<Currency> expected(static_cast<size_t>(n));
    std::vector<qint64> userValue(static_cast<size_t>(n), 0);
    for (qint32 j = 0; j < n; ++j) {
        stageIds[size_t(j)] = stages.value(j, cId);
        store(fId, stageIds[size_t(j)], j + 1);
        store(fOrder, stages.value(j, cOrder), j + 1);
        store(fStage, stages.value(j, cName), j + 1);
        store(fQuota, orZero(stages.value(j, cQuota)), j + 1);
        store(fUserQuota, orZero(stages.value(j, cUserQuota)), j + 1);
    }

    const qint32 rows = host.Rows();
    ClsFields* hMethod = hostField(host, "F_SMETHODIDX");
    ClsFields* hStage = hostField(host, "F_SSTAGEIDX");
    ClsFields* hOwner = hostField(host, "PRIM_ID");
    ClsFields* hRevenue = hostField(host, "FORE_REVENUE");
    ClsFields* hRate = hostField(host, "FORE_CURR_EXRATE");
    ClsFields* hSignal = hostField(host, "FORE_SIGNAL");
    ClsFields* hValue = hostField(host, "FORE_VALUE");
    ClsFields* hUser = hostField(host, "F_OPPUSERDEFINE");
    const Variant m = Variant::fromLong(method);
    for (qint32 i = 1; i <= rows; ++i) {
        // An opportunity without a method or without a stage belongs to no row and is left out, as
        // is one of another method or another owner.
        const Variant opportunityMethod = hMethod->GetValue(i);
        if (opportunityMethod.isMissing() || !sameValue(opportunityMethod, m) || !isSelectedMember(hOwner->GetValue(i)))
            continue;
        const Variant stage = hStage->GetValue(i);
        if (stage.isMissing())
            continue;
        // The search goes on after a match, so a stage id found in two result rows receives the
        // amounts in both. An opportunity whose stage the quota view did not return is counted
        // nowhere.
        for (qint32 j = 0; j < n; ++j) {
            if (stageIds[size_t(j)].isMissing() || !sameValue(stageIds[size_t(j)], stage))
                continue;
            const Variant rate = hRate->GetValue(i);
            // Revenue is added for every matching opportunity, the expected value only for
            // forecast ones, both converted at the opportunity's own rate. Each addition is
            // checked, so an overflow ends the computation.
            const Result<Currency> r = revenue[size_t(j)].add(convertedAmount(hRevenue->GetValue(i), rate));
            if (!r.ok())
                fail(r.error().number, r.error().description);
            revenue[size_t(j)] = r.value();
            if (isForecast(hSignal->GetValue(i))) {
                const Result<Currency> x = expected[size_t(j)].add(convertedAmount(hValue->GetValue(i), rate));
                if (!x.ok())
                    fail(x.error().number, x.error().description);
                expected[size_t(j)] = x.value();
            }
            const Variant u = hUser->GetValue(i);
            userValue[size_t(j)] += u.isMissing() ? 0 : toLong(u, "F_OPPUSERDEFINE");
        }
    }
    for (qint32 j = 0; j < n; ++j) {
        const qint32 row = j + 1;
        // The total is stored as a 32-bit number, so the range is tested before the narrowing
        // cast: 2147483648 fails here instead of turning into a negative figure.
        if (userValue[size_t(j)] < std::numeric_limits<qint32>::min() || userValue[size_t(j)] > std::numeric_limits<qint32>::max())
            fail(err::Overflow, QStringLiteral("The user-defined total of a stage is too large."));
        store(fRevenue, Variant::fromCurrency(revenue[size_t(j)]), row);
        store(fExpected, Variant::fromCurrency(expected[size_t(j)]), row);
        store(fUserValue, Variant::fromLong(qint32(userValue[size_t(j)])), row);
        // The quota is read back from the output, where a missing one already stands as 0. Shares
        // are fractions: a revenue of 50 against a quota of 200 stores 0.25, and a quota of 0
        // stores 0 rather than dividing by it.
        const double quota = number(fQuota->GetValue(row));
        store(fPercent, Variant::fromDouble(quota == 0 ? 0.0 : revenue[size_t(j)].toDouble() / quota), row);
        store(fForecastPercent, Variant::fromDouble(quota == 0 ? 0.0 : expected[size_t(j)].toDouble() / quota), row);
        const double userQuota = number(fUserQuota->GetValue(row));
        store(fUserPercent, Variant::fromDouble(userQuota == 0 ? 0.0 : double(userValue[size_t(j)]) / userQuota), row);
    }
}

} // namespace qv::analysis
