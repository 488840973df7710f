// The members of the DocBundle sub-object in the system's argument order. A record type that is not a
// whole number fails the call rather than being read as some other type.
#include "docbundleobject.h"

#include "docbundlecoordinator.h"

#include "dispatcher.h"

namespace qv::datahost {
namespace {

using rpc::Answer;
using rpc::Arguments;
using rpc::CallContext;

QString text(const Arguments& args, int index)
{
    return index < args.size() ? args.at(index).variant().displayText() : QString();
}

Answer number(qint32 result)
{
    return Answer::value(Variant::fromLong(result));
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
    auto type = args.at(0).variant().toLong();
    if (!type.ok())
        return Answer::failure(type.error());
    return number(m_coordinator.LogOpening(type.value(), text(args, 1)));
}

Answer DocBundleObject::logReleasing(Arguments&, CallContext&)
{
    return number(m_coordinator.LogReleasing());
}

Answer DocBundleObject::logDeleting(Arguments& args, CallContext&)
{
    auto type = args.at(0).variant().toLong();
    if (!type.ok())
        return Answer::failure(type.error());
    return number(m_coordinator.LogDeleting(type.value(), text(args, 1)));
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
    auto type = args.at(0).variant().toLong();
    if (!type.ok())
        return Answer::failure(type.error());
    return number(m_coordinator.RequestToDelete(type.value(), text(args, 1)));
}

} // namespace qv::datahost
