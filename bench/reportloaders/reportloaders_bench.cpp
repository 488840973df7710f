// Reads a grouped contact report group by group the way a report window does: one grouped loader call
// per group of 100 rows with the group's count and the running offset. The baseline is one plain pass
// over the same rows (the same loader with one group of all rows), so both make the same records; the
// difference is what positioning each group by its offset costs. Two sizes run in the same process,
// 100 and 1,000 groups: reading by offset must not walk the earlier groups' rows again, so the cost of
// a row stays flat as the report grows instead of rising with it. Rounds alternate grouped and plain in
// the same run and the medians count. Limits: the grouped read within 1.5x of the plain pass at the
// larger size, and its cost per row at the larger size within 1.5x of that at the smaller.
// Usage: reportloaders_bench [rounds]
#include "mdlrecordset.h"
#include "reportstate.h"

#include "recordset.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace qv;
using namespace qv::reports;

constexpr int kRowsPerGroup = 100;
constexpr int kSmallGroups = 100;
constexpr int kLargeGroups = 1000;
constexpr double kLimit = 1.5;

Recordset contacts(int groups)
{
    const char* names[] = {"F_SURNAME", "F_GIVENNAME", "F_PREFIX", "F_OFFICETEL", "F_OFFICEFAX", "F_JOBTITLE",
                           "ACC_SNAME", "ACC_ADDR_DETAIL", "ACC_ADDR_CITY", "ACC_ADDR_PROVINCE", "O_ADDR_POSTALCODE"};
    QList<FieldInfo> fields;
    for (const char* name : names)
        fields.append(FieldInfo{QString::fromLatin1(name), VarType::String, 50, true});
    Recordset rs(fields);
    rs.reserveRows(groups * kRowsPerGroup);
    for (int i = 0; i < groups * kRowsPerGroup; ++i) {
        QList<Variant> row;
        for (qsizetype c = 0; c < fields.size(); ++c)
            row.append(c == 5 && i % 7 == 0 ? Variant::null() : Variant::fromString(QStringLiteral("v%1-%2").arg(c).arg(i)));
        if (!rs.appendRow(row).ok())
            std::abort();
    }
    return rs;
}

double groupedMs(Recordset& rs, int groups)
{
    QElapsedTimer timer;
    timer.start();
    qint64 records = 0;
    qint32 offset = 0;
    for (int g = 0; g < groups; ++g) {
        mdlRecordSet::LoadContactListRecords(rs, kRowsPerGroup, offset);
        records += reportState().ReportRecords.size();
        offset += kRowsPerGroup;
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (records != qint64(groups) * kRowsPerGroup)
        std::abort();
    return ms;
}

double plainMs(Recordset& rs, int groups)
{
    QElapsedTimer timer;
    timer.start();
    mdlRecordSet::LoadContactListRecords(rs, groups * kRowsPerGroup, 0);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (reportState().ReportRecords.size() != groups * kRowsPerGroup)
        std::abort();
    reportState().ReportRecords.clear();
    return ms;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Medians {
    double grouped;
    double plain;
};

Medians measure(int groups, int rounds)
{
    Recordset rs = contacts(groups);
    (void)plainMs(rs, groups); // warm-up
    std::vector<double> grouped;
    std::vector<double> plain;
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            grouped.push_back(groupedMs(rs, groups));
            plain.push_back(plainMs(rs, groups));
        } else {
            plain.push_back(plainMs(rs, groups));
            grouped.push_back(groupedMs(rs, groups));
        }
    }
    return {median(grouped), median(plain)};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = std::max(5, argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 11);
    const Medians small = measure(kSmallGroups, rounds);
    const Medians large = measure(kLargeGroups, rounds);
    const auto usPerRow = [](double ms, int groups) { return ms * 1000.0 / (double(groups) * kRowsPerGroup); };
    std::printf("rounds: %d (medians), groups of %d rows\n", rounds, kRowsPerGroup);
    for (const auto& [groups, m] : {std::pair{kSmallGroups, small}, std::pair{kLargeGroups, large}}) {
        std::printf("%5d groups: grouped by offset %.1f ms (%.3f us/row), one plain pass %.1f ms (%.3f us/row)\n",
                    groups, m.grouped, usPerRow(m.grouped, groups), m.plain, usPerRow(m.plain, groups));
    }
    const double ratio = large.grouped / large.plain;
    const double growth = usPerRow(large.grouped, kLargeGroups) / usPerRow(small.grouped, kSmallGroups);
    std::printf("grouped / plain at %d groups: %.2f (limit %.2f)\n", kLargeGroups, ratio, kLimit);
    std::printf("grouped cost per row, %d groups / %d groups: %.2f (limit %.2f)\n", kLargeGroups, kSmallGroups,
                growth, kLimit);
    const bool ok = ratio <= kLimit && growth <= kLimit;
    std::printf("%s\n", ok ? "within limits" : "OUT OF LIMITS");
    return ok ? 0 : 1;
}
