// NoticeChannel: the way to push notices to one client connection from any thread. The data server
// keeps the channels of the sessions that want notices; a notice posted to a channel whose
// connection has gone is dropped, and so is one beyond what the connection may have waiting.
#pragma once

#include "messagecodec.h"

namespace qv::rpc {

class NoticeChannel {
public:
    virtual ~NoticeChannel() = default;
    // Queues the notice for the client (any thread); false when it was dropped.
    virtual bool post(const NoticeMessage& notice) = 0;
    // False once the connection has gone.
    [[nodiscard]] virtual bool isOpen() const = 0;
};

} // namespace qv::rpc
