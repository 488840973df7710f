// CallGate: a few places for work that must not all run at once, given first come first served,
// each handed on from the one that leaves to the longest waiting, and a bounded wait, after which
// the caller is told the server is busy rather than wait without end. The data server bounds with
// it its sessions' calls in the database (--max-database-calls) and its password checks.
//
// Why calls in the database: a team's database server does the most when about as many statements
// run as it has processors; past that they share them and each waits its turn at random, so a
// call's time spreads (a list that waits behind a hundred others once in a while). Calls past the
// bound wait here in order instead.
//
// A bound of 0 lets everything through at once.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace qv::datahost {

class CallGate {
public:
    explicit CallGate(int capacity = 0);
    CallGate(const CallGate&) = delete;
    CallGate& operator=(const CallGate&) = delete;

    // Waits for a place at most wait; false when the wait ran out (the call then holds none).
    [[nodiscard]] bool enter(std::chrono::milliseconds wait);
    // Gives the place of an enter() that answered true to the first that waits, or frees it.
    void leave();

    [[nodiscard]] int capacity() const { return m_capacity; }
    [[nodiscard]] int running() const;
    [[nodiscard]] int waiting() const;

private:
    struct Waiter {
        std::condition_variable woken;
        bool admitted = false;
    };

    const int m_capacity;
    mutable std::mutex m_mutex;
    int m_running = 0;
    std::deque<Waiter*> m_queue; // the longest waiting first
};

} // namespace qv::datahost
