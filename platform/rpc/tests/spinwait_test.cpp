// The spin before a socket's wait: it spins only while the other end answered within its budget the
// last time, and no more waits of the process spin at once than it allows.
#include "spinwait.h"
#include "timescale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

using qv::rpc::detail::SpinWait;
using namespace std::chrono_literals;

TEST(SpinWait, SpinsOnlyWhileTheOtherEndAnswersWithinTheBudget)
{
    struct Wait {
        const char* what;
        bool spins; // whether this wait spins, given the ones before
        std::chrono::milliseconds took;
        bool arrived;
    };
    // A budget far above a quick answer's microseconds, stretched by the run's load so that a loaded
    // machine does not make one slow; a slow answer takes three budgets.
    const std::chrono::milliseconds budget(qv::testing::scaledMs(50));
    const auto slow = 3 * budget;
    const Wait waits[] = {
        {"the first wait", true, 0ms, true},
        {"after a quick answer", true, slow, true},
        {"after a spin in vain", false, 0ms, true},
        {"after the one wait it skips", true, slow, true},
        {"after a second spin in vain in a row (1 of 2)", false, 0ms, true},
        {"after a second spin in vain in a row (2 of 2)", false, 0ms, true},
        {"after the two waits it skips", true, 0ms, true},
        {"after a quick answer, which forgets the spins in vain", true, slow, true},
        {"after a spin in vain, again one wait skipped", false, 0ms, false},
        {"after a wait that ended without bytes (a wake, a time-out)", false, 0ms, true},
        {"after a quick answer to a wait without a spin", true, 0ms, true},
    };
    SpinWait wait(budget);
    for (const Wait& step : waits) {
        const bool spun = wait.begin();
        EXPECT_EQ(spun, step.spins) << step.what << " (budget " << budget.count() << " ms, stretched by "
                                    << qv::testing::timeScale() << " for this run's load)";
        std::this_thread::sleep_for(step.took);
        if (spun)
            wait.endSpin();
        wait.done(step.arrived);
    }
}

TEST(SpinWait, NoMoreWaitsSpinAtOnceThanAQuarterOfTheProcessors)
{
    const int most = std::max(1, int(std::thread::hardware_concurrency() / 4));
    std::vector<std::unique_ptr<SpinWait>> waits;
    std::vector<bool> spinning;
    for (int i = 0; i < most + 2; ++i) {
        waits.push_back(std::make_unique<SpinWait>(50ms));
        spinning.push_back(waits.back()->begin());
    }
    EXPECT_EQ(std::count(spinning.begin(), spinning.end(), true), most);
    EXPECT_FALSE(spinning.back());
    // A slot handed back is another's to take.
    waits.front()->endSpin();
    waits.front()->done(true);
    waits.back()->done(true);
    EXPECT_TRUE(waits.back()->begin());
    for (auto& wait : waits)
        wait->endSpin();
}
