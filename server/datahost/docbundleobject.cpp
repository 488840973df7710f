// The members of the DocBundle sub-object: the call table and the reading of the arguments come
// from the contract (a record type that is no whole number fails the call rather than being read as
// some other type); each handler hands the call to the session's coordinator.
#include "docbundleobject.h"

#include "docbundlecoordinator.h"

namespace qv::datahost {

namespace bundle = contract::docbundle;

rpc::Answer DocBundleObject::invoke(const QString& method, rpc::Arguments& args, rpc::CallContext& context)
{
    static const auto table = contract::callTable<DocBundleObject>(bundle::Methods{});
    return table.dispatch(*this, method, args, context);
}

qint32 DocBundleObject::serve(bundle::LogOpening, rpc::CallContext&, qint32 type, const QString& hostId)
{
    return m_coordinator.LogOpening(type, hostId);
}

qint32 DocBundleObject::serve(bundle::LogReleasing, rpc::CallContext&)
{
    return m_coordinator.LogReleasing();
}

qint32 DocBundleObject::serve(bundle::LogDeleting, rpc::CallContext&, qint32 type, const QString& hostId)
{
    return m_coordinator.LogDeleting(type, hostId);
}

qint32 DocBundleObject::serve(bundle::RequestToAddNode, rpc::CallContext&)
{
    return m_coordinator.RequestToAddNode();
}

qint32 DocBundleObject::serve(bundle::RequestToDeleteNode, rpc::CallContext&)
{
    return m_coordinator.RequestToDeleteNode();
}

qint32 DocBundleObject::serve(bundle::RequestToMoveNode, rpc::CallContext&)
{
    return m_coordinator.RequestToMoveNode();
}

qint32 DocBundleObject::serve(bundle::RequestToDelete, rpc::CallContext&, qint32 type, const QString& hostId)
{
    return m_coordinator.RequestToDelete(type, hostId);
}

} // namespace qv::datahost
