/*
 * Groups the chosen member's opportunities by lead source in one pass over the list, then writes
 * one row per group. Each group carries running totals for all its opportunities and separate ones
 * for the forecast ones; averages are derived only when the rows are written. A value that cannot
 * be added ends the computation before any row is written, since the output is touched only after
 * the pass.
 */
#include "clsopportunitiessource.h"

#include "clsfields.h"

#include <QList>

#include <cmath>
#include <limits>

namespace qv::analysis {

namespace {

// A running sum of the user-defined measure (stored as text): whole numbers while every addend is
// one and the total fits in 32 bits, else a floating-point number. Texts are added as the numbers
// they hold, never joined; one that holds no number stops the computation.
struct UserTotal {
    bool whole = true;
    qint64 integral = 0;
    double real = 0;

    void add(const Variant& value)
    {
        if (value.isMissing())
            return;
        const Result<double> d = value.toDouble();
        if (!d.ok())
            fail(d.error().number, QStringLiteral("F_OPPUSERDEFINE: ") + d.error().description);
        const double n = d.value();
        // The limit of 1e15 keeps the cast to qint64 and the addition after it within range, and
        // it also turns away infinity, which equals its own truncation. The bounds below are those
        // of the 32-bit number that value() returns.
        if (whole && std::trunc(n) == n && std::abs(n) < 1e15) {
            const qint64 next = integral + qint64(n);
            if (next >= std::numeric_limits<qint32>::min() && next <= std::numeric_limits<qint32>::max()) {
                integral = next;
                return;
            }
        }
        // The whole part moves over once and the sum then stays floating, even if later addends
        // are whole. A total of 2147483647 plus 1 does not fit, so real becomes 2147483647 and
        // then 2147483648.
        if (whole) {
            real = double(integral);
            whole = false;
        }
        real += n;
    }
    [[nodiscard]] Variant value() const { return whole ? Variant::fromLong(qint32(integral)) : Variant::fromDouble(real); }
};

struct SourceEntry {
    Variant source;
    qint32 count = 0;
    Currency revenue;
    UserTotal userDefine;
    qint32 forecastCount = 0;
    Currency forecast;
};

// Adds two amounts and ends the computation when the result cannot be held, so a total is never
// silently wrong.
Currency sum(Currency a, Currency b)
{
    const Result<Currency> c = a.add(b);
    if (!c.ok())
        fail(c.error().number, c.error().description);
    return c.value();
}

} // namespace

ClsOpportunitiesSource::ClsOpportunitiesSource(client::EntityController& opportunities)
    : OpportunityAnalysis(opportunities, QStringLiteral("OpportunitiesSourceRecordsetCount"), true,
                          AnalysisMembers::TeamCondition::OwnAndSubTeams)
{
}

void ClsOpportunitiesSource::addFields()
{
    for (const char* name : {"Source", "SumRevenue", "AvgRevenue", "Count", "ForecastSumRevenue", "ForecastAvgRevenue",
                             "ForecastCount", "UserDefine"})
        addField(name);
}

void ClsOpportunitiesSource::fill(datasource::ClsRecordset& host)
{
    QList<SourceEntry> entries;
    // There is no early return for an unreadable list: the groups stay empty, and the code below
    // then sets the row count to 0.
    if (readable(host)) {
        const qint32 rows = host.Rows();
        datasource::ClsFields* owner = hostField(host, "PRIM_ID");
        datasource::ClsFields* source = hostField(host, "CLUESRC_DESCRIPT");
        datasource::ClsFields* revenue = hostField(host, "FORE_REVENUE");
        datasource::ClsFields* rate = hostField(host, "FORE_CURR_EXRATE");
        datasource::ClsFields* expected = hostField(host, "FORE_VALUE");
        datasource::ClsFields* signal = hostField(host, "FORE_SIGNAL");
        datasource::ClsFields* userDefine = hostField(host, "F_OPPUSERDEFINE");
        FirstOccurrence sources;
        for (qint32 j = 1; j <= rows; ++j) {
            if (!isSelectedMember(owner->GetValue(j)))
                continue;
            const Variant s = source->GetValue(j);
            const Variant exrate = rate->GetValue(j);
            const Currency r = convertedAmount(revenue->GetValue(j), exrate);
            const bool forecast = isForecast(signal->GetValue(j));
            // The expected value is converted only for forecast opportunities, so one that is not
            // forecast cannot end the computation through this column.
            const Currency x = forecast ? convertedAmount(expected->GetValue(j), exrate) : Currency{};
            bool added = false;
            const qint32 found = sources.entryOf(s, added);
            // A new source is appended at once, which keeps its index in entries equal to the one
            // entryOf() gave. The reference taken next holds only until the following append, so
            // it is fetched anew for each row.
            if (added)
                entries << SourceEntry{sources.values().at(found), 0, Currency{}, {}, 0, Currency{}};
            SourceEntry& e = entries[found];
            ++e.count;
            e.revenue = sum(e.revenue, r);
            e.userDefine.add(userDefine->GetValue(j));
            if (forecast) {
                ++e.forecastCount;
                e.forecast = sum(e.forecast, x);
            }
        }
    }
    recordset().setRows(qint32(entries.size()));
    datasource::ClsFields* fSource = own("Source");
    datasource::ClsFields* fCount = own("Count");
    datasource::ClsFields* fSum = own("SumRevenue");
    datasource::ClsFields* fUser = own("UserDefine");
    datasource::ClsFields* fAvg = own("AvgRevenue");
    datasource::ClsFields* fFcCount = own("ForecastCount");
    datasource::ClsFields* fFcSum = own("ForecastSumRevenue");
    datasource::ClsFields* fFcAvg = own("ForecastAvgRevenue");
    for (qint32 k = 0; k < entries.size(); ++k) {
        const SourceEntry& e = entries.at(k);
        const qint32 row = k + 1;
        store(fSource, e.source, row);
        store(fCount, Variant::fromLong(e.count), row);
        store(fSum, Variant::fromCurrency(e.revenue), row);
        store(fUser, e.userDefine.value(), row);
        // A group exists only once an opportunity has been counted in it, so the count is at least
        // 1 and needs no test. Revenues of 100 and 50 give 75.
        store(fAvg, Variant::fromDouble(e.revenue.toDouble() / double(e.count)), row);
        store(fFcCount, Variant::fromLong(e.forecastCount), row);
        store(fFcSum, Variant::fromCurrency(e.forecast), row);
        // Unlike the count above, the forecast count may be 0, and the average is then a plain 0.
        store(fFcAvg, e.forecastCount == 0 ? Variant::fromLong(0) : Variant::fromDouble(e.forecast.toDouble() / double(e.forecastCount)),
              row);
    }
}

} // namespace qv::analysis
