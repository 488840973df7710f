// Receives the user-command collection's one event: the set of commands changed, so the grid lays
// its buttons out again.
#pragma once

namespace qv::grid {

class ClsGridUserCommandsListener {
public:
    virtual ~ClsGridUserCommandsListener() = default;
    virtual void CommandChange() = 0;
};

} // namespace qv::grid
