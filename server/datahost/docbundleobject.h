// DocBundleObject: a session's DocBundle offered to its client as a sub-object. Its members take the
// record type as a number and the host record id as text and answer the coordinator's 0/-1; the
// server-internal operations (host lock, host change) are not offered. It lives no longer than the
// connection whose session owns the coordinator.
#pragma once

#include "remoteobject.h"

namespace qv::datahost {

class DocBundleCoordinator;

class DocBundleObject : public rpc::RemoteObject {
public:
    explicit DocBundleObject(DocBundleCoordinator& coordinator) : m_coordinator(coordinator) {}

    [[nodiscard]] rpc::Answer invoke(const QString& method, rpc::Arguments& args, rpc::CallContext& context) override;

private:
    rpc::Answer logOpening(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer logReleasing(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer logDeleting(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer requestToAddNode(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer requestToDeleteNode(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer requestToMoveNode(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer requestToDelete(rpc::Arguments& args, rpc::CallContext& context);

    DocBundleCoordinator& m_coordinator;
};

} // namespace qv::datahost
