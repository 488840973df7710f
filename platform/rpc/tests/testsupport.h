// Small helpers shared by the transport's end-to-end tests.
#pragma once

#include <QElapsedTimer>
#include <QThread>

#include <functional>

namespace qv::rpc::test {

// Polls until the condition holds or the time is up; answers the last evaluation.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return condition();
        QThread::msleep(5);
    }
    return true;
}

} // namespace qv::rpc::test
