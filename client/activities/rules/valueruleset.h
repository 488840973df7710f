// ValueRuleSet: what sets the value rules of one controller apart from the others', as data. The
// activity list, the agenda's activity list and the calendar share one engine (ValueRules).
#pragma once

#include "variant.h"

#include <QString>

namespace qv::activities {

struct ValueRuleSet {
    // The operation name failures are reported under.
    QString operationName;
    // F_CMPLTRATIO written for a state other than empty, 0 and 2.
    Variant partlyDoneRatio;
    // A changed end time (F_ACTEETIME) recomputes the duration.
    bool endTimeRule = false;
    // The repeat columns (F_ACTREPTIDX, F_ACTREPTEDATE, F_ACTNEEDREPT) keep each other consistent.
    bool repeatRules = false;
    // Errors other than a failed server read go back to the caller instead of being reported.
    bool handsErrorsBack = false;

    // The activity controller's, the agenda activity list's and the calendar's rules.
    [[nodiscard]] static ValueRuleSet activity();
    [[nodiscard]] static ValueRuleSet agendaList();
    [[nodiscard]] static ValueRuleSet appointment();

    friend bool operator==(const ValueRuleSet&, const ValueRuleSet&) = default;
};

} // namespace qv::activities
