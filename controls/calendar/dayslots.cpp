#include "dayslots.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace qv::calendar::dayslots {

namespace {

// The run of slots [first, last] that an appointment touches, and the run its start and end slots
// reach over ([startSlot, endSlot], empty for an appointment of no length on a slot boundary), which
// alone joins slots into one group.
struct Reach {
    int first = 0;
    int last = 0;
    int from = 0;
    int to = 0;
};

Reach reachOf(const Span& span, int interval)
{
    const int from = startSlot(span.start, interval);
    const int to = endSlot(span.end, interval);
    return {span.end > 0 ? std::min(from, to) : from, std::max(from, to), from, to};
}

} // namespace

int slotCount(int interval)
{
    if (interval <= 0)
        return 0;
    return int(std::nearbyint(1440.0 / interval)); // the default rounding mode rounds halves to even
}

int startSlot(int t, int interval)
{
    const int n = slotCount(interval);
    if (n == 0 || t < 0)
        return 0;
    return std::min(n, t / (interval * 60) + 1);
}

int endSlot(int t, int interval)
{
    const int n = slotCount(interval);
    if (n == 0 || t <= 0)
        return 0;
    const int length = interval * 60;
    return std::min(n, (t + length - 1) / length);
}

bool overlapsSlot(int s, int e, int k, int interval)
{
    const int n = slotCount(interval);
    const int a = (k - 1) * interval * 60;
    const int b = k == n ? kDaySeconds : k * interval * 60;
    return (a <= s && s < b) || (a < e && e <= b) || (s < a && e > b);
}

Span normalized(int start, int end)
{
    if (end == 0 && start > 0)
        end = kDaySeconds;
    return {start, std::max(start, end)};
}

std::vector<int> slotColumns(const std::vector<std::optional<Span>>& rows, int interval)
{
    const int n = slotCount(interval);
    std::vector<int> counts(size_t(n) + 2, 0);
    std::vector<int> joins(size_t(n) + 2, 0); // joins[k] > 0: slots k and k + 1 are one group
    for (const std::optional<Span>& row : rows) {
        if (!row)
            continue;
        const Reach r = reachOf(*row, interval);
        ++counts[size_t(r.first)];
        --counts[size_t(r.last) + 1];
        if (r.to > r.from) {
            ++joins[size_t(r.from)];
            --joins[size_t(r.to)];
        }
    }
    for (int k = 1; k <= n + 1; ++k) {
        counts[size_t(k)] += counts[size_t(k) - 1];
        joins[size_t(k)] += joins[size_t(k) - 1];
    }
    std::vector<int> columns(size_t(n) + 1, 0);
    for (int first = 1; first <= n;) {
        int last = first;
        while (last < n && joins[size_t(last)] > 0)
            ++last;
        const int widest = *std::max_element(counts.begin() + first, counts.begin() + last + 1);
        for (int k = first; k <= last; ++k)
            columns[size_t(k)] = counts[size_t(k)] > 0 ? widest : 0;
        first = last + 1;
    }
    return columns;
}

std::vector<int> assignColumns(const std::vector<std::optional<Span>>& rows, int interval)
{
    const int n = slotCount(interval);
    std::vector<int> columns(rows.size(), 0);
    // Rows by the first and the last slot they touch, each bucket in row order.
    std::vector<std::vector<int>> starting(size_t(n) + 2);
    std::vector<std::vector<int>> ending(size_t(n) + 2);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i])
            continue;
        const Reach r = reachOf(*rows[i], interval);
        starting[size_t(r.first)].push_back(int(i));
        ending[size_t(r.last)].push_back(int(i));
    }
    std::set<int> freed; // columns given before and free again, all below `used`
    int used = 0;
    for (int k = 1; k <= n; ++k) {
        for (int row : ending[size_t(k) - 1])
            freed.insert(columns[size_t(row)]);
        for (int row : starting[size_t(k)]) {
            if (freed.empty()) {
                columns[size_t(row)] = ++used;
            } else {
                columns[size_t(row)] = *freed.begin();
                freed.erase(freed.begin());
            }
        }
    }
    return columns;
}

} // namespace qv::calendar::dayslots
