// The deadline of the statement running on this thread, for the dialect's functions that can run
// long inside one call (LIKE over long values): SQLite looks at its progress handler only between
// steps of its machine, never inside a function, so the functions look at this clock themselves.
// The database layer starts it with each statement under its command time-out.
#pragma once

#include <QDeadlineTimer>

namespace qv::sql {

class StatementClock {
public:
    // Starts the clock of the statement that begins now; 0 seconds: no time-out.
    static void start(int seconds)
    {
        deadline() = seconds > 0 ? QDeadlineTimer(qint64(seconds) * 1000) : QDeadlineTimer(QDeadlineTimer::Forever);
    }
    [[nodiscard]] static bool expired() { return deadline().hasExpired(); }

private:
    static QDeadlineTimer& deadline()
    {
        thread_local QDeadlineTimer timer(QDeadlineTimer::Forever);
        return timer;
    }
};

} // namespace qv::sql
