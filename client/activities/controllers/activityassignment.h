// What the activity screens' and the agenda list's assignment and hand-over differ in. Both run the
// one procedure of ActivityController (activityassignment.cpp); each controller kind has its policy.
#pragma once

namespace qv::activities {

struct AssignmentPolicy {
    // The assign picker takes one user only (else every marked user, each further one getting a
    // copy of the activity).
    bool assignPicksOne = false;
    // An activity assigned to the user (type 3) is not assigned on.
    bool assignRefusesAssigned = false;
    // The assignment records the signed-in user as the activity's assigner (F_ACTASSPSNID).
    bool assignWritesAssigner = false;
    // A hand-over empties the assigner.
    bool handOverEmptiesAssigner = false;
    // The notices keep the leading blank of their texts.
    bool noticeLeadingBlank = false;

    // The activity screens' (ClsActivity) and the daily agenda list's (ClsCalendarActivityList).
    [[nodiscard]] static constexpr AssignmentPolicy screens() { return {true, true, true, true, true}; }
    [[nodiscard]] static constexpr AssignmentPolicy agenda() { return {false, false, false, false, false}; }
};

} // namespace qv::activities
