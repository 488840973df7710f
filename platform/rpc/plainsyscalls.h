// The socket calls every remote call makes (its write, its waits, its reads), made as plain system
// calls. The C library's wrappers of these are cancellation points: each switches the thread's
// cancellation state on before the call and off after it, which on a call's round trip costs about
// as much as the rest of the wrappers' work. No thread of the transport is ever cancelled.
// Results and errno are those of the wrappers.
#pragma once

#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>

#include <ctime>

namespace qv::rpc::detail {

inline ssize_t plainSend(int fd, const void* data, size_t size, int flags)
{
    return ssize_t(::syscall(SYS_sendto, fd, data, size, flags, nullptr, 0));
}

inline ssize_t plainRecv(int fd, void* data, size_t size, int flags)
{
    return ssize_t(::syscall(SYS_recvfrom, fd, data, size, flags, nullptr, nullptr));
}

// A negative time-out waits without end, as poll()'s does.
inline int plainPoll(pollfd* fds, nfds_t count, int timeoutMs)
{
#ifdef SYS_poll
    return int(::syscall(SYS_poll, fds, count, timeoutMs));
#else
    timespec timeout{timeoutMs / 1000, long(timeoutMs % 1000) * 1'000'000};
    return int(::syscall(SYS_ppoll, fds, count, timeoutMs < 0 ? nullptr : &timeout, nullptr, 0));
#endif
}

inline int plainEpollWait(int set, epoll_event* events, int maxEvents, int timeoutMs)
{
#ifdef SYS_epoll_wait
    return int(::syscall(SYS_epoll_wait, set, events, maxEvents, timeoutMs));
#else
    return int(::syscall(SYS_epoll_pwait, set, events, maxEvents, timeoutMs, nullptr, 0));
#endif
}

// A blocking read of the socket ends with EAGAIN after this long (0: never); false when the socket
// refused the time-out.
inline bool setReceiveTimeout(int fd, int timeoutMs)
{
    const timeval limit{timeoutMs / 1000, suseconds_t(timeoutMs % 1000) * 1000};
    return ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit) == 0;
}

} // namespace qv::rpc::detail
