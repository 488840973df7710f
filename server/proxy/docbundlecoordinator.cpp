// The DocBundle proxy: every member is one call on the session's sub-object, which keeps the only
// state (the tree open, the count it went into).
#include "docbundlecoordinator.h"

namespace qv::proxy {
namespace {

rpc::Arguments hostArguments(qint32 type, const QString& id)
{
    return rpc::Arguments{rpc::Argument(Variant::fromLong(type)), rpc::Argument(Variant::fromString(id))};
}

} // namespace

qint32 DocBundleCoordinator::LogOpening(qint32 HostERType, const QString& HostRecordID)
{
    rpc::Arguments args = hostArguments(HostERType, HostRecordID);
    return m_member.result(QStringLiteral("LogOpening"), args);
}

qint32 DocBundleCoordinator::LogReleasing()
{
    rpc::Arguments none;
    return m_member.result(QStringLiteral("LogReleasing"), none);
}

qint32 DocBundleCoordinator::LogDeleting(qint32 HostERType, const QString& HostRecordID)
{
    rpc::Arguments args = hostArguments(HostERType, HostRecordID);
    return m_member.result(QStringLiteral("LogDeleting"), args);
}

qint32 DocBundleCoordinator::RequestToAddNode()
{
    rpc::Arguments none;
    return m_member.result(QStringLiteral("RequestToAddNode"), none);
}

qint32 DocBundleCoordinator::RequestToDeleteNode()
{
    rpc::Arguments none;
    return m_member.result(QStringLiteral("RequestToDeleteNode"), none);
}

qint32 DocBundleCoordinator::RequestToMoveNode()
{
    rpc::Arguments none;
    return m_member.result(QStringLiteral("RequestToMoveNode"), none);
}

qint32 DocBundleCoordinator::RequestToDelete(qint32 HostERType, const QString& HostRecordID)
{
    rpc::Arguments args = hostArguments(HostERType, HostRecordID);
    return m_member.result(QStringLiteral("RequestToDelete"), args);
}

} // namespace qv::proxy
