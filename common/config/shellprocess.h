// A program started by Support::ShellExec, as a handle to wait on. The program runs on its own:
// dropping the handle neither ends nor waits for it.
#pragma once

#include <QtGlobal>

namespace qv::config {

class ShellProcess {
public:
    explicit ShellProcess(qint64 processId);
    ShellProcess(const ShellProcess&) = delete;
    ShellProcess& operator=(const ShellProcess&) = delete;
    ~ShellProcess();

    [[nodiscard]] qint64 processId() const { return m_processId; }
    // Waits at most timeoutMs milliseconds (0: just look) and answers true once the program has ended.
    [[nodiscard]] bool hasEnded(int timeoutMs);

private:
    qint64 m_processId;
    int m_pidFd = -1;
    bool m_ended = false;
};

} // namespace qv::config
