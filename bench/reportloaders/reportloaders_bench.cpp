// Reads a grouped contact report of 1,000 groups of 100 rows the way a report window does: one grouped
// loader call per group with the group's count and the running offset. The baseline is one plain pass
// over the same 100,000 rows (the same loader with one group of all rows), so both make the same
// records; the difference is what positioning each group by its offset costs. Rounds alternate the two
// in the same run and the medians count. The grouped read must stay within 1.5x of the plain pass.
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

constexpr int kGroups = 1000;
constexpr int kRowsPerGroup = 100;

Recordset contacts()
{
    const char* names[] = {"F_SURNAME", "F_GIVENNAME", "F_PREFIX", "F_OFFICETEL", "F_OFFICEFAX", "F_JOBTITLE",
                           "ACC_SNAME", "ACC_ADDR_DETAIL", "ACC_ADDR_CITY", "ACC_ADDR_PROVINCE", "O_ADDR_POSTALCODE"};
    QList<FieldInfo> fields;
    for (const char* name : names)
        fields.append(FieldInfo{QString::fromLatin1(name), VarType::String, 50, true});
    Recordset rs(fields);
    rs.reserveRows(kGroups * kRowsPerGroup);
    for (int i = 0; i < kGroups * kRowsPerGroup; ++i) {
        QList<Variant> row;
        for (qsizetype c = 0; c < fields.size(); ++c)
            row.append(c == 5 && i % 7 == 0 ? Variant::null() : Variant::fromString(QStringLiteral("v%1-%2").arg(c).arg(i)));
        if (!rs.appendRow(row).ok())
            std::abort();
    }
    return rs;
}

double groupedMs(Recordset& rs)
{
    QElapsedTimer timer;
    timer.start();
    qint64 records = 0;
    qint32 offset = 0;
    for (int g = 0; g < kGroups; ++g) {
        mdlRecordSet::LoadContactListRecords(rs, kRowsPerGroup, offset);
        records += reportState().ReportRecords.size();
        offset += kRowsPerGroup;
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (records != qint64(kGroups) * kRowsPerGroup)
        std::abort();
    return ms;
}

double plainMs(Recordset& rs)
{
    QElapsedTimer timer;
    timer.start();
    mdlRecordSet::LoadContactListRecords(rs, kGroups * kRowsPerGroup, 0);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (reportState().ReportRecords.size() != kGroups * kRowsPerGroup)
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = std::max(5, argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 11);
    Recordset rs = contacts();
    (void)plainMs(rs); // warm-up
    std::vector<double> grouped;
    std::vector<double> plain;
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            grouped.push_back(groupedMs(rs));
            plain.push_back(plainMs(rs));
        } else {
            plain.push_back(plainMs(rs));
            grouped.push_back(groupedMs(rs));
        }
    }
    const double g = median(grouped);
    const double p = median(plain);
    const double ratio = g / p;
    std::printf("rounds: %d (medians), %d groups x %d rows\n", rounds, kGroups, kRowsPerGroup);
    std::printf("grouped by offset: %.1f ms, one plain pass: %.1f ms, ratio %.2f (limit 1.50)\n", g, p, ratio);
    const bool ok = ratio <= 1.5;
    std::printf("%s\n", ok ? "within limits" : "OUT OF LIMITS");
    return ok ? 0 : 1;
}
