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

} // namespace qv::bench
