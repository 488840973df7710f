// DocBundleObject: a session's DocBundle offered to its client as a sub-object. Its members take the
// record type as a number and the host record id as text and answer the coordinator's 0/-1; the
// server-internal operations (host lock, host change) are not offered. Its members and their
// argument kinds are the contract's (subobjectcontract.h). It lives no longer than the connection
// whose session owns the coordinator.
#pragma once

#include "subobjectcontract.h"

#include "remoteobject.h"

namespace qv::datahost {

class DocBundleCoordinator;

class DocBundleObject : public rpc::RemoteObject {
public:
    explicit DocBundleObject(DocBundleCoordinator& coordinator) : m_coordinator(coordinator) {}

    [[nodiscard]] rpc::Answer invoke(const QString& method, rpc::Arguments& args, rpc::CallContext& context) override;

private:
    template <class O, class M, std::size_t... I>
    friend rpc::Answer contract::detail::serve(O&, rpc::Arguments&, rpc::CallContext&, std::index_sequence<I...>);

    qint32 serve(contract::docbundle::LogOpening, rpc::CallContext&, qint32 type, const QString& hostId);
    qint32 serve(contract::docbundle::LogReleasing, rpc::CallContext&);
    qint32 serve(contract::docbundle::LogDeleting, rpc::CallContext&, qint32 type, const QString& hostId);
    qint32 serve(contract::docbundle::RequestToAddNode, rpc::CallContext&);
    qint32 serve(contract::docbundle::RequestToDeleteNode, rpc::CallContext&);
    qint32 serve(contract::docbundle::RequestToMoveNode, rpc::CallContext&);
    qint32 serve(contract::docbundle::RequestToDelete, rpc::CallContext&, qint32 type, const QString& hostId);

    DocBundleCoordinator& m_coordinator;
};

} // namespace qv::datahost
