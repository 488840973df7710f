// What a remote object sees of the connection it serves: who is at the other end and the
// connection's object registry, where a root object registers the sub-objects it hands out.
// The registry lives as long as the connection; releaseAll() tells every object that the
// connection closed (the newest first, so sub-objects go before the root that made them) and
// drops them. A context belongs to one connection's worker thread; it is not shared between threads.
// Tests may build one directly to call objects in-process.
#pragma once

#include "connectioninfo.h"
#include "noticechannel.h"
#include "objectid.h"
#include "recordset.h"
#include "remoteobject.h"
#include "result.h"

#include <map>
#include <memory>

namespace qv::rpc {

// Sends rows of a long read to the client ahead of the call's answer, where the connection can: parts
// of the by-reference recordset argument at argumentIndex, in order, the answer's recordset there being
// the rows after them. The parts stand only once confirm() is said before the call returns; otherwise
// the client is told to drop them.
class RowsChannel {
public:
    virtual ~RowsChannel() = default;
    // Whether the connection takes rows ahead now (asked once a read, before its first part).
    [[nodiscard]] virtual bool takesRows() const = 0;
    // The bytes of cells a part should gather.
    [[nodiscard]] virtual qint64 partBytes() const = 0;
    [[nodiscard]] virtual Status send(int argumentIndex, const Recordset& rows) = 0;
    virtual void confirm() = 0;
};

class CallContext {
public:
    explicit CallContext(ConnectionInfo connection = {});
    ~CallContext();
    CallContext(const CallContext&) = delete;
    CallContext& operator=(const CallContext&) = delete;

    [[nodiscard]] const ConnectionInfo& connection() const { return m_connection; }

    // Registers an object and answers the id the client will call it by (kNoObject for a null
    // object). Registering the same object twice answers its first id.
    ObjectId addObject(std::shared_ptr<RemoteObject> object);
    // The object registered under id; null when there is none.
    [[nodiscard]] std::shared_ptr<RemoteObject> object(ObjectId id) const;
    [[nodiscard]] int objectCount() const { return int(m_objects.size()); }

    // connectionClosed() on every object, newest first, then releases them all.
    void releaseAll();

    // The channel that pushes notices to this connection's client; null where there is none (a
    // context a test built, unless it gave one).
    [[nodiscard]] const std::shared_ptr<NoticeChannel>& notices() const { return m_notices; }
    void setNotices(std::shared_ptr<NoticeChannel> channel) { m_notices = std::move(channel); }

    // Where the call in progress may send rows ahead of its answer; null where it may not.
    [[nodiscard]] RowsChannel* rows() const { return m_rows; }
    void setRows(RowsChannel* rows) { m_rows = rows; }

private:
    ConnectionInfo m_connection;
    std::map<ObjectId, std::shared_ptr<RemoteObject>> m_objects;
    ObjectId m_nextId = 1;
    std::shared_ptr<NoticeChannel> m_notices;
    RowsChannel* m_rows = nullptr;
};

} // namespace qv::rpc
