/*
 * Turns small tables written in code into the in-memory recordsets that the chart controls are
 * shown over. Each builder lists its values in the same order as the column names it passes, then
 * hands both to one common routine, which replaces what the recordset held before. Generated
 * amounts and dates come from the row number by fixed arithmetic, never from a clock or a random
 * source, so repeated runs give the same rows. Only the contacts change with the language in use.
 */
#include "controlfixture.h"

#include "charttexts.h"
#include "clsfields.h"
#include "datevalue.h"

#include <QDate>

namespace qv::charts::fixture {

// Columns are added first, then the row count is set, then the cells are written, since a cell is
// reached through its column and row. List rows count from 0 and recordset rows from 1, hence r +
// 1.
void fillRecordset(qv::datasource::ClsRecordset& rs, const QStringList& columns, const QList<QList<Variant>>& rows)
{
    rs.Clear();
    for (const QString& c : columns)
        rs.Add(c);
    rs.setRows(qint32(rows.size()));
    // The guard lives until the function returns, so it covers every SetValue in the loop.
    const qv::datasource::QuietAssignment quiet;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        // The shorter of the two lengths wins: a row with too few values leaves its last columns
        // unassigned, and values beyond the columns are ignored.
        for (qsizetype c = 0; c < columns.size() && c < rows[r].size(); ++c)
            rs.Item(columns[c])->SetValue(rows[r][c], qint32(r + 1));
    }
}

void fillAccountTypes(qv::datasource::ClsRecordset& rs)
{
    auto s = [](const char* t) { return Variant::fromString(QString::fromUtf8(t)); };
    // The last row has a null type rather than an empty text, so the chart meets a missing value.
    fillRecordset(rs, {QStringLiteral("Type"), QStringLiteral("Count")},
                  {{s("Customer"), Variant::fromLong(42)},
                   {s("Prospect"), Variant::fromLong(27)},
                   {s("Partner"), Variant::fromLong(12)},
                   {s("Competitor"), Variant::fromLong(6)},
                   {Variant::null(), Variant::fromLong(9)}});
}

void fillGroupCounts(qv::datasource::ClsRecordset& rs, const QString& column, const QStringList& values)
{
    QList<QList<Variant>> rows;
    // The counts run 30, 32, 20, 22, 10, 12, so they are neither equal nor sorted. A seventh value
    // would get 0 and a ninth would get -10, so keep the list to six.
    for (qsizetype i = 0; i < values.size(); ++i)
        rows.append({Variant::fromString(values[i]), Variant::fromLong(qint32(30 - 5 * i + (i % 2) * 7))});
    fillRecordset(rs, {column, QStringLiteral("Count")}, rows);
}

void fillSources(qv::datasource::ClsRecordset& rs)
{
    QList<QList<Variant>> rows;
    const char* names[] = {"Web", "Trade show", "Referral", "Mailing"};
    for (int i = 0; i < 4; ++i) {
        // Counts fall 20, 16, 12, 8 while the sums are 125000 divided by 1 to 4. The second row
        // thus has 16 opportunities, a sum of 62500 and an average of 3906.25.
        const qint32 count = 20 - 4 * i;
        const double sum = 125000.0 / (i + 1);
        rows.append({Variant::fromString(QString::fromUtf8(names[i])), Variant::fromLong(count), Variant::fromDouble(sum),
                     Variant::fromDouble(sum / count), Variant::fromLong(count / 2), Variant::fromDouble(sum * 0.6),
                     Variant::fromDouble(sum * 0.6 / count), Variant::fromLong(3 + i)});
    }
    rows.append({Variant::null(), Variant::fromLong(3), Variant::fromDouble(9000), Variant::fromDouble(3000),
                 Variant::fromLong(1), Variant::fromDouble(4000), Variant::fromDouble(4000), Variant::fromLong(1)});
    fillRecordset(rs, {"Source", "Count", "SumRevenue", "AvgRevenue", "ForecastCount", "ForecastSumRevenue",
                       "ForecastAvgRevenue", "UserDefine"},
                  rows);
}

void fillForecast(qv::datasource::ClsRecordset& rs, int months)
{
    const auto day = [](const QDate& d) { return Variant::fromDate(qv::dates::fromDateTime(d, QTime()).value()); };
    QList<QList<Variant>> rows;
    for (int m = 0; m < months; ++m) {
        // Months are added to the first of October 2002, so the fourth row pair falls in January
        // 2003 and the data crosses a year end.
        const QDate d = QDate(2002, 10, 1).addMonths(m);
        // The remainder makes the versions differ without a fixed order: in the first month
        // version 1 expects 8000 + 4500 + 500 = 13000 and version 2 expects 8000 + 1500 + 1000 =
        // 10500. The forecast date depends on the version alone, and the rate is left empty.
        for (int v = 1; v <= 2; ++v)
            rows.append({day(d), Variant::fromLong(1), Variant::fromDouble(8000 + 1500 * ((m * 7 + v * 3) % 5) + 500 * v),
                         Variant(), Variant::fromLong(10 + (m * 3 + v) % 7), day(QDate(2002, 9, v)), Variant::fromLong(v)});
    }
    fillRecordset(rs, {"CloseTime", "Forecast", "ExpectedValue", "Exrate", "ForecastNumber", "ForecastDate", "ForecastVer"},
                  rows);
}

void fillOpportunities(qv::datasource::ClsRecordset& rs)
{
    // The values carry a time of day, 9:30, so grouping by day, week or month has to cope with
    // more than bare dates.
    const auto at = [](const QDate& d) { return Variant::fromDate(qv::dates::fromDateTime(d, QTime(9, 30)).value()); };
    QList<QList<Variant>> rows;
    for (int i = 0; i < 60; ++i) {
        // The remainder shifts the weekly step, so creation dates lie 8 or 4 days apart: January
        // 3, 11, 19 and 27, then 31. Closing follows 20 to 64 days later.
        const QDate created = QDate(2003, 1, 3).addDays(7 * i + (i * 5) % 4);
        const QDate closed = created.addDays(20 + (i * 11) % 45);
        // Rows 1, 4, 7 and so on, counted from 0, are not forecast. Every fourth row from 0 has a
        // rate of 1.25 and the rest have none, so both cases occur with and without the flag.
        const bool forecast = i % 3 != 1;
        const Variant rate = i % 4 == 0 ? Variant::fromDouble(1.25) : Variant();
        rows.append({at(created), at(closed), Variant::fromDouble(4000 + 750 * ((i * 7) % 9)), rate,
                     Variant::fromLong(forecast ? 1 : 0), Variant::fromDouble(2500 + 400 * ((i * 5) % 7)),
                     Variant::fromLong(3 + (i * 3) % 8)});
    }
    fillRecordset(rs, {"CreateTime", "CloseTime", "Revenue", "Exrate", "Forecast", "ExpectedValue", "UserDefine"}, rows);
}

void fillPipeline(qv::datasource::ClsRecordset& rs, const QList<double>& percents)
{
    static const char* const kStages[] = {"Prospect", "Qualify", "Propose", "Negotiate", "Close", "Won"};
    QList<QList<Variant>> rows;
    for (qsizetype i = 0; i < percents.size(); ++i) {
        // Amounts are the quota times the share: 0.45 in the second row gives 90000 * 0.45 =
        // 40500. The user-defined quota drops by 5 from 40 and reaches 0 at the ninth stage, so
        // eight is the longest list with positive quotas throughout. Stage names repeat after six.
        const double p = percents[i];
        const double quota = 100000 - 10000 * double(i);
        const double userQuota = 40 - 5 * double(i);
        rows.append({Variant::fromLong(qint32(i + 1)), Variant::fromString(QString::fromLatin1(kStages[i % 6])),
                     Variant::fromDouble(quota * p), Variant::fromDouble(quota * p * 0.8), Variant::fromDouble(quota),
                     Variant::fromDouble(p), Variant::fromDouble(p * 0.8), Variant::fromDouble(userQuota * p),
                     Variant::fromDouble(userQuota), Variant::fromDouble(p)});
    }
    fillRecordset(rs,
                  {"Order", "SalesStage", "Revenue", "ExpectedValue", "Quota", "Percent", "ForecastPercent",
                   "UserDefineValue", "UserDefineQuota", "UserDefinePercent"},
                  rows);
}

void fillContacts(qv::datasource::ClsRecordset& rs)
{
    // The language is read from the chart texts, the same source as the two level words, so names
    // and levels agree.
    const bool chinese = chartText(0) == QLatin1String("Chinese");
    const Variant high = Variant::fromString(chartText(502));
    const Variant medium = Variant::fromString(chartText(501));
    struct Person {
        int id;
        int manager; // 0: none
        const char* first;
        const char* last;
        const char* job;
        const char* phone;
        int level; // 2 high, 1 medium
    };
    // A manager number refers to the id of another row. Ids 1 and 8 have none, so the data holds
    // two separate roots.
    static const Person kEnglish[] = {
        {1, 0, "Margaret", "Holloway", "Chief Executive", "555-0100", 2},
        {2, 1, "Daniel", "Okafor", "VP Sales", "555-0110", 1},
        {3, 1, "Priya", "Raman", "Chief Financial Officer", "555-0120", 0},
        {4, 1, "Tomas", "Lindqvist", "VP Engineering", "555-0130", 1},
        {5, 2, "Alice", "Ng", "Account Manager", "555-0111", 0},
        {6, 2, "Bruno", "Costa", "Sales Engineer", "555-0112", 0},
        {7, 4, "Chen", "Wei", "Architect", "555-0131", 0},
        {8, 0, "Ines", "Duarte", "Outside Adviser", "555-0199", 0},
    };
    static const Person kChinese[] = {
        {1, 0, "王", "秀英", "总经理", "555-0100", 2},   {2, 1, "李", "强", "销售副总裁", "555-0110", 1},
        {3, 1, "张", "敏", "财务总监", "555-0120", 0},   {4, 1, "刘", "洋", "技术副总裁", "555-0130", 1},
        {5, 2, "陈", "静", "客户经理", "555-0111", 0},   {6, 2, "杨", "磊", "售前工程师", "555-0112", 0},
        {7, 4, "赵", "伟", "架构师", "555-0131", 0},     {8, 0, "黄", "丽", "外部顾问", "555-0199", 0},
    };
    QList<QList<Variant>> rows;
    // Both tables need the same number of rows. With different lengths the conditional would yield
    // a pointer instead of an array, and the loop would not compile.
    for (const Person& p : chinese ? kChinese : kEnglish) {
        const auto text = [](const char* t) { return Variant::fromString(QString::fromUtf8(t)); };
        // Manager 0 is stored as null, so no row points to a contact that does not exist.
        rows.append({Variant::fromLong(p.id), p.manager ? Variant::fromLong(p.manager) : Variant::null(), text(p.first),
                     text(p.last), text(p.job), text(p.phone),
                     p.level == 2 ? high : p.level == 1 ? medium : text("")});
    }
    fillRecordset(rs, {"F_CONTACTID", "F_MANAGERID", "F_FIRSTNAME", "F_LASTNAME", "F_JOBTITLE", "F_WORKPHONE", "F_INFLUENCE"},
                  rows);
}

} // namespace qv::charts::fixture
