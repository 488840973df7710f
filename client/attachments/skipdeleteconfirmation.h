// SkipDeleteConfirmation: the client-wide flag that keeps the notes and attachments lists from asking
// their delete question while rows move between a public and a personal list. The moving controller
// takes the row out of the other controller's list, whose own delete event reads the flag. It is set
// for one move only (a Guard) and cleared however the move ends.
#pragma once

namespace qv::attachments {

class SkipDeleteConfirmation {
public:
    [[nodiscard]] static bool isSet();

    class Guard {
    public:
        Guard();
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
    };
};

} // namespace qv::attachments
