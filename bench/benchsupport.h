#pragma once
// Timing and reporting shared by the benchmark programs.

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace qv::bench {

inline int fail(const char* what, const QString& why = {})
{
    std::fprintf(stderr, "%s failed: %s\n", what, qPrintable(why));
    return 1;
}

// Rounds are reported by their median, never the best one.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline double millis(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The mixed rows the read benchmarks read: 20 columns of texts of realistic length, numbers, money and
// dates, every 20th cell of some columns Null. An INSERT ... SELECT into table in SQLite's SQL.
inline QString mixedRowsFill(const QString& table, int rows)
{
    return QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO %2 SELECT printf('%08X-4A1B-4C2D-8E3F-%012d', i * 7919, i), "
        "'Customer name ' || (i * 37 % 100003), CASE WHEN i % 20 = 0 THEN NULL ELSE 'City ' || (i % 97) END, "
        "'+86 21 ' || (5550000 + i), 'user' || i || '@example.com', "
        "'A note of some length for row ' || i || ', written by the person who took the call', "
        "i % 1000, i % 17, i % 5, CASE WHEN i % 20 = 1 THEN NULL ELSE i % 3 END, i * 0.5, (i % 100) / 100.0, "
        "(i % 5000) + 0.25, CASE WHEN i % 20 = 2 THEN NULL ELSE (i % 300) + 0.5 END, i * 1.25, "
        "datetime('2020-01-01', '+' || (i % 1500) || ' days', '+' || (i % 86400) || ' seconds'), "
        "date('2021-01-01', '+' || (i % 700) || ' days'), "
        "CASE WHEN i % 20 = 3 THEN NULL ELSE datetime('2022-06-01 08:00:00', '+' || i || ' minutes') END, "
        "i % 2, CASE WHEN i % 50 = 0 THEN 1 ELSE 0 END FROM n")
        .arg(rows)
        .arg(table);
}

} // namespace qv::bench
