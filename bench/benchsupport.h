#pragma once
// Timing and reporting shared by the benchmark programs.

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define QV_BENCH_CALLGRIND 1
#endif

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

// Instruction counts, the steady measure where wall times move with a shared machine: run under
// `valgrind --tool=callgrind --instr-atstart=no`, the work given counted() is the only code counted
// (every thread, the data server's too) and is dumped on its own under name; outside valgrind, or
// when count is false, it just runs.
inline void counted(const char* name, bool count, const std::function<void()>& work)
{
#ifdef QV_BENCH_CALLGRIND
    if (count && RUNNING_ON_VALGRIND) {
        CALLGRIND_ZERO_STATS;
        CALLGRIND_START_INSTRUMENTATION;
        work();
        CALLGRIND_STOP_INSTRUMENTATION;
        CALLGRIND_DUMP_STATS_AT(name);
        return;
    }
#else
    (void)name;
    (void)count;
#endif
    work();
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

// The machine's load average over 1, 5 and 15 minutes as the kernel gives it ("?" where it gives
// none). The machines these run on are shared, so every run says how loaded it was.
inline QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    const QStringList fields = QString::fromLatin1(file.readLine()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return fields.size() >= 3 ? fields.mid(0, 3).join(QLatin1Char(' ')) : QStringLiteral("?");
}

// A run's goals: each figure against its limit, both measured in this run, printed at the end as
// rows of the performance notes' table (figure, bench, limit, now, goal, met, load average at the
// run's start and end), so that updating the table is copying the rows.
class GoalReport {
public:
    explicit GoalReport(const char* bench) : m_bench(QString::fromLatin1(bench)), m_startLoad(loadAverage())
    {
        std::printf("load average at start: %s\n", qPrintable(m_startLoad));
        std::fflush(stdout);
    }

    // ratio is figure / limit, which meets the goal when it is at most goal; limit and now say what
    // was measured (times, sizes).
    void add(const QString& figure, const QString& limit, const QString& now, double ratio, double goal)
    {
        m_rows.push_back({figure, limit, now, ratio, goal});
    }

    void print() const
    {
        const QString endLoad = loadAverage();
        std::printf("\nload average at start: %s; at end: %s\n", qPrintable(m_startLoad), qPrintable(endLoad));
        const QString load = m_startLoad.section(QLatin1Char(' '), 0, 0) + QStringLiteral(" - ")
            + endLoad.section(QLatin1Char(' '), 0, 0);
        std::printf("goal rows (figure | bench | limit | now | goal | met | load average):\n");
        for (const Row& row : m_rows)
            std::printf("| %s | %s | %s | %.2f (%s) | %.2f | %s | %s |\n", qPrintable(row.figure), qPrintable(m_bench),
                        qPrintable(row.limit), row.ratio, qPrintable(row.now), row.goal,
                        row.ratio <= row.goal ? "met" : "not met", qPrintable(load));
        std::fflush(stdout);
    }

private:
    struct Row {
        QString figure, limit, now;
        double ratio, goal;
    };
    QString m_bench;
    QString m_startLoad;
    std::vector<Row> m_rows;
};

// "123.4 ms", as the goal rows give times.
inline QString msText(double value, int decimals = 1)
{
    return QString::number(value, 'f', decimals) + QStringLiteral(" ms");
}

} // namespace qv::bench
