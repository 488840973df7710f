// The members of the DocBundle sub-object in the system's argument order. A record type that is not a
// whole number fails the call rather than being read as some other type.
#include "docbundleobject.h"

#include "docbundlecoordinator.h"
#include "objectarguments.h"

#include "dispatcher.h"

namespace qv::datahost {
namespace {

using rpc::Answer;
using rpc::Arguments;
using rpc::CallContext;

using detail::number;
using detail::text;

// A member that names a host record: the record type, then its id.
template <typename Member>
Answer hostCall(const Arguments& args, Member member)
{
    const auto type = detail::wholeNumber(args, 0);
    if (!type.ok())
        return Answer::failure(type.error());
    return number(member(type.value(), text(args, 1)));
}

} // namespace

Answer DocBundleObject::invoke(const QString& method, Arguments& args, CallContext& context)
{
    using O = DocBundleObject;
    static const auto table = rpc::Dispatcher<O>()
                                  .add(QStringLiteral("LogOpening"), &O::logOpening, 2)
                                  .add(QStringLiteral("LogReleasing"), &O::logReleasing)
                                  .add(QStringLiteral("LogDeleting"), &O::logDeleting, 2)
                                  .add(QStringLiteral("RequestToAddNode"), &O::requestToAddNode)
                                  .add(QStringLiteral("RequestToDeleteNode"), &O::requestToDeleteNode)
                                  .add(QStringLiteral("RequestToMoveNode"), &O::requestToMoveNode)
                                  .add(QStringLiteral("RequestToDelete"), &O::requestToDelete, 2);
    return table.dispatch(*this, method, args, context);
}

Answer DocBundleObject::logOpening(Arguments& args, CallContext&)
{
    return hostCall(args, [this](qint32 type, const QString& id) { return m_coordinator.LogOpening(type, id); });
}

Answer DocBundleObject::logReleasing(Arguments&, CallContext&)
{
    return number(m_coordinator.LogReleasing());
}

Answer DocBundleObject::logDeleting(Arguments& args, CallContext&)
{
    return hostCall(args, [this](qint32 type, const QString& id) { return m_coordinator.LogDeleting(type, id); });
}

Answer DocBundleObject::requestToAddNode(Arguments&, CallContext&)
{
    return number(m_coordinator.RequestToAddNode());
}

Answer DocBundleObject::requestToDeleteNode(Arguments&, CallContext&)
{
    return number(m_coordinator.RequestToDeleteNode());
}

Answer DocBundleObject::requestToMoveNode(Arguments&, CallContext&)
{
    return number(m_coordinator.RequestToMoveNode());
}

Answer DocBundleObject::requestToDelete(Arguments& args, CallContext&)
{
    return hostCall(args, [this](qint32 type, const QString& id) { return m_coordinator.RequestToDelete(type, id); });
}

} // namespace qv::datahost
