// AccessToken: a session's hold on the data server's one access token, the timed mutex
// "QUVO_DBAccessMutex" that the session state creates when it loads. take() waits at most
// maxCount times interval milliseconds (the settings' TokenRequestMaxCount and
// TokenRequestMaxInterval) and then reports the server as busy; release() gives it back. The token
// is taken and released on the same thread within one call, so it cannot be left behind by a
// thread that ended.
#pragma once

#include "result.h"

#include <QString>

#include <functional>
#include <memory>

namespace qv::observa {
class NamedMutex;
}

namespace qv::datahost {

class AccessToken {
public:
    // How many waits and how long each; read again before every wait.
    struct Limits {
        qint32 maxCount = 6;
        qint32 intervalMs = 500;
    };

    AccessToken() = default;
    ~AccessToken();
    AccessToken(const AccessToken&) = delete;
    AccessToken& operator=(const AccessToken&) = delete;

    // Opens the existing token; MutexNotOpened (5519) when the session state has not created it.
    [[nodiscard]] Status open();
    [[nodiscard]] bool isOpen() const { return m_mutex != nullptr; }
    // Drops the handle (releasing the token first when held).
    void close();

    // Waits for the token; ServerBusy (5517) when the waits are used up (at once for a count of 0
    // or less), MutexNotOpened without a handle.
    [[nodiscard]] Status take(const std::function<Limits()>& limits);
    // Gives the token back; nothing happens when it is not held.
    void release();
    [[nodiscard]] bool held() const { return m_held; }

private:
    std::shared_ptr<observa::NamedMutex> m_mutex;
    bool m_held = false;
};

} // namespace qv::datahost
