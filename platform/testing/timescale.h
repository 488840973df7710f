#pragma once
// How much longer than on a quiet machine a test may wait for something whose time is itself the
// behaviour under test. Two factors: the build's (the sanitizer build runs several times slower, so
// it compiles QUORVEL_TIME_SCALE in) and the run's (the test scripts set QUORVEL_TIME_SCALE in the
// environment from the load average they find, scripts/test-load). Waiting for an event needs no
// scale: wait for the event with a generous bound instead.

#include <cstdlib>

#ifndef QUORVEL_TIME_SCALE
#define QUORVEL_TIME_SCALE 1
#endif

namespace qv::testing {

inline double timeScale()
{
    static const double scale = [] {
        double factor = QUORVEL_TIME_SCALE;
        if (const char* text = std::getenv("QUORVEL_TIME_SCALE")) {
            char* end = nullptr;
            const double run = std::strtod(text, &end);
            // A word that is no factor, or one below a quiet machine's, leaves the build's factor.
            if (end != text && run >= 1.0 && run <= 64.0)
                factor *= run;
        }
        return factor;
    }();
    return scale;
}

// A bound of `ms` on a quiet machine, stretched for this build and this run.
inline long long scaledMs(long long ms)
{
    return static_cast<long long>(static_cast<double>(ms) * timeScale());
}

}  // namespace qv::testing
