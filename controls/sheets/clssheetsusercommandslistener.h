// Receives the user-command collection's one event: the set of commands changed.
#pragma once

namespace qv::sheets {

class ClsSheetsUserCommandsListener {
public:
    virtual ~ClsSheetsUserCommandsListener() = default;
    virtual void CommandChange() = 0;
};

} // namespace qv::sheets
