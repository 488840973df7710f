// Installs a message-box port for the lifetime of a scope and puts the previous one back afterwards:
// the usual way for a test to answer and record the boxes of the code under test.
#pragma once

#include "messageboxport.h"

#include <memory>

namespace qv::ui {

class ScopedMessageBoxPort {
public:
    explicit ScopedMessageBoxPort(std::shared_ptr<MessageBoxPort> port);
    ~ScopedMessageBoxPort();
    ScopedMessageBoxPort(const ScopedMessageBoxPort&) = delete;
    ScopedMessageBoxPort& operator=(const ScopedMessageBoxPort&) = delete;

private:
    std::shared_ptr<MessageBoxPort> m_previous; // null when the automatic choice was in force
};

} // namespace qv::ui
