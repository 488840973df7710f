// Waiting on a started program through a process file descriptor: the program is not our child
// (it is started detached so that it outlives its handle), and a descriptor, unlike the bare
// process id, cannot come to mean another process later.
#include "shellprocess.h"

#include <cerrno>
#include <csignal>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace qv::config {

ShellProcess::ShellProcess(qint64 processId) : m_processId(processId)
{
#ifdef SYS_pidfd_open
    m_pidFd = int(::syscall(SYS_pidfd_open, pid_t(processId), 0));
    // No such process any more: it has already ended.
    if (m_pidFd < 0 && errno == ESRCH)
        m_ended = true;
#endif
}

ShellProcess::~ShellProcess()
{
    if (m_pidFd >= 0)
        ::close(m_pidFd);
}

bool ShellProcess::hasEnded(int timeoutMs)
{
    if (m_ended)
        return true;
    if (m_pidFd >= 0) {
        pollfd entry{m_pidFd, POLLIN, 0};
        int ready = 0;
        do {
            ready = ::poll(&entry, 1, timeoutMs);
        } while (ready < 0 && errno == EINTR);
        m_ended = ready != 0; // a failed poll must not leave a caller waiting for ever
        return m_ended;
    }
    // Kernels without process descriptors: look for the process id, in short steps.
    for (int waited = 0;; waited += 1) {
        if (::kill(pid_t(m_processId), 0) != 0 && errno == ESRCH) {
            m_ended = true;
            return true;
        }
        if (waited >= timeoutMs)
            return false;
        ::usleep(1000);
    }
}

} // namespace qv::config
