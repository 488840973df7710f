// A flag that is set for as long as a scope runs and cleared however the scope is left (a return,
// an exception). It is cleared, not put back: a flag already set when the scope began is clear
// after it, which is what the screens and services that hold one for a re-entrant call expect.
#pragma once

namespace qv {

class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
};

} // namespace qv
