// The deadline of the statement running on this thread, for the dialect's functions that can run
// long inside one call (LIKE over long values): SQLite looks at its progress handler only between
// steps of its machine, never inside a function, so the functions look at this clock themselves.
// The database layer starts it with each statement under its command time-out.
#pragma once

#include <QtGlobal>

#include <chrono>
#include <limits>

namespace qv::sql {

class StatementClock {
public:
    // Nanoseconds on the steady clock: a statement's start is read once, for both of its clocks.
    [[nodiscard]] static qint64 now()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    // Starts the clock of the statement that began at startedNs; 0 seconds: no time-out.
    static void start(qint64 startedNs, int seconds)
    {
        deadline() = seconds > 0 ? startedNs + qint64(seconds) * 1'000'000'000 : kNone;
    }
    [[nodiscard]] static bool expired()
    {
        const qint64 at = deadline();
        return at != kNone && now() >= at;
    }

private:
    static constexpr qint64 kNone = std::numeric_limits<qint64>::max();
    static qint64& deadline()
    {
        thread_local qint64 at = kNone;
        return at;
    }
};

} // namespace qv::sql
