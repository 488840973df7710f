// The DocBundle proxy: every member is one call of the contract on the session's sub-object, which
// keeps the only state (the tree open, the count it went into).
#include "docbundlecoordinator.h"

namespace qv::proxy {

namespace bundle = contract::docbundle;

qint32 DocBundleCoordinator::LogOpening(qint32 HostERType, const QString& HostRecordID)
{
    return call<bundle::LogOpening>(HostERType, HostRecordID);
}

qint32 DocBundleCoordinator::LogReleasing()
{
    return call<bundle::LogReleasing>();
}

qint32 DocBundleCoordinator::LogDeleting(qint32 HostERType, const QString& HostRecordID)
{
    return call<bundle::LogDeleting>(HostERType, HostRecordID);
}

qint32 DocBundleCoordinator::RequestToAddNode()
{
    return call<bundle::RequestToAddNode>();
}

qint32 DocBundleCoordinator::RequestToDeleteNode()
{
    return call<bundle::RequestToDeleteNode>();
}

qint32 DocBundleCoordinator::RequestToMoveNode()
{
    return call<bundle::RequestToMoveNode>();
}

qint32 DocBundleCoordinator::RequestToDelete(qint32 HostERType, const QString& HostRecordID)
{
    return call<bundle::RequestToDelete>(HostERType, HostRecordID);
}

} // namespace qv::proxy
