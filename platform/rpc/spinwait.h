// A short spin on a socket before a blocking wait, where the other end usually answers within
// microseconds: a run of inserts, a screen's several reads. A thread that sleeps in its read is woken
// by the kernel on the other end's write, which across two processors costs both ends several
// microseconds (the wake-up, the idle processor coming back); a thread that keeps asking the socket
// without waiting finds the bytes as they land.
//
// Spinning burns a processor, so it is bounded three ways: each spin by its budget; each end spins
// only while the other answered within that budget the last time (one long pause, as a user's
// between two screens, turns it off until a quick answer turns it on again, and a spin in vain
// skips the next waits' spins, 1, 2, 4 ... 64 of them as it happens again); and the process lets a
// quarter of the machine's processors spin at once, at least one, so that a busy data server leaves its
// processors to the work.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>

namespace qv::rpc::detail {

// The budgets: the client's wait for an answer (most answers come within it, an insert's with its
// statements in about 40 us) and the worker's for its client's next call.
inline constexpr std::chrono::microseconds kAnswerSpin{100};
inline constexpr std::chrono::microseconds kCallSpin{50};

class SpinWait {
public:
    using Clock = std::chrono::steady_clock;

    explicit SpinWait(std::chrono::microseconds budget) : m_budget(budget) {}
    ~SpinWait() { endSpin(); }
    SpinWait(const SpinWait&) = delete;
    SpinWait& operator=(const SpinWait&) = delete;

    // Whether this wait should spin first, and may: the caller then asks the socket while goOn(),
    // hands the slot back with endSpin(), and says with done() how the wait ended (also when it did
    // not spin: its time tells whether the next one should).
    [[nodiscard]] bool begin()
    {
        m_started = Clock::now();
        endSpin();
        m_spun = false;
        if (m_skip > 0) {
            --m_skip;
            return false;
        }
        if (!m_wanted)
            return false;
        auto& spinners = spinning();
        if (spinners.fetch_add(1, std::memory_order_relaxed) >= maxSpinners()) {
            spinners.fetch_sub(1, std::memory_order_relaxed);
            return false;
        }
        m_spinning = m_spun = true;
        return true;
    }

    // Whether the spin may go on (its budget not spent).
    [[nodiscard]] bool goOn() const { return Clock::now() - m_started < m_budget; }

    // The wait ended: its bytes came (arrived) or not (a wake, a time-out). The next wait spins if
    // this one's bytes came within the budget, counted from begin(); a spin that spent its budget in
    // vain keeps the next waits from spinning, twice as many each time it happens again in a row
    // (up to kMostSkipped), so that a client that only sometimes calls again at once costs little.
    void done(bool arrived)
    {
        const bool spun = m_spun;
        endSpin();
        m_spun = false;
        const bool quick = arrived && Clock::now() - m_started <= m_budget;
        if (spun && arrived && !quick) {
            m_inVain = std::min(std::max(1, m_inVain * 2), kMostSkipped);
            m_skip = m_inVain;
        } else if (spun && quick) {
            m_inVain = 0;
        }
        m_wanted = quick;
    }

    // The slot alone, given back when the spin ends (its bytes or not: a blocking wait may follow).
    void endSpin()
    {
        if (m_spinning) {
            spinning().fetch_sub(1, std::memory_order_relaxed);
            m_spinning = false;
        }
    }

private:
    // The process's spins at once, and how many it allows.
    static std::atomic<int>& spinning();
    static int maxSpinners();

    std::chrono::microseconds m_budget;
    Clock::time_point m_started;
    static constexpr int kMostSkipped = 64;
    bool m_wanted = true;
    int m_inVain = 0; // the last spins in a row that spent their budget in vain, as skipped waits
    int m_skip = 0;   // waits still to come without a spin
    bool m_spinning = false; // holds a slot
    bool m_spun = false;     // this wait began with a spin
};

} // namespace qv::rpc::detail
