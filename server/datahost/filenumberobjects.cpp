// The members of the FileField and SerialNo sub-objects: arguments in the system's order, optional
// numbers may be missing or Empty and then take their defaults.
#include "longdatafieldobject.h"
#include "serialnumberobject.h"

#include "longdatafield.h"
#include "objectarguments.h"
#include "serialnumber.h"

#include "dispatcher.h"

namespace qv::datahost {
namespace {

using rpc::Answer;
using rpc::Arguments;
using rpc::CallContext;

using detail::number;
using detail::text;

// A number argument, or the fallback when it is missing or Empty.
Result<qint32> numberArg(const Arguments& args, int index, qint32 fallback)
{
    if (index >= args.size() || args.at(index).variant().isEmpty() || args.at(index).variant().isMissing())
        return fallback;
    return args.at(index).variant().toLong();
}

} // namespace

Answer LongDataFieldObject::invoke(const QString& method, Arguments& args, CallContext& context)
{
    using O = LongDataFieldObject;
    static const auto table = rpc::Dispatcher<O>()
                                  .add(QStringLiteral("InitLoading"), &O::initLoading, 3, 4)
                                  .add(QStringLiteral("Load"), &O::load, 1)
                                  .add(QStringLiteral("IsLoading"), &O::isLoading)
                                  .add(QStringLiteral("AbortLoading"), &O::abortLoading)
                                  .add(QStringLiteral("InitSaving"), &O::initSaving, 3)
                                  .add(QStringLiteral("Save"), &O::save, 2)
                                  .add(QStringLiteral("IsSaving"), &O::isSaving)
                                  .add(QStringLiteral("SubmitSaving"), &O::submitSaving)
                                  .add(QStringLiteral("AbortSaving"), &O::abortSaving)
                                  .add(QStringLiteral("Duplicate"), &O::duplicate, 4);
    return table.dispatch(*this, method, args, context);
}

Answer LongDataFieldObject::initLoading(Arguments& args, CallContext&)
{
    auto block = numberArg(args, 3, LongDataField::kBlockSize);
    if (!block.ok())
        return Answer::failure(block.error());
    return number(m_field.InitLoading(text(args, 0), text(args, 1), text(args, 2), block.value()));
}

Answer LongDataFieldObject::load(Arguments& args, CallContext&)
{
    Variant buffer;
    const qint32 result = m_field.Load(buffer);
    if (result >= 0)
        args[0].setValue(buffer);
    return number(result);
}

Answer LongDataFieldObject::isLoading(Arguments&, CallContext&)
{
    return Answer::value(Variant::fromBoolean(m_field.IsLoading()));
}

Answer LongDataFieldObject::abortLoading(Arguments&, CallContext&)
{
    return number(m_field.AbortLoading());
}

Answer LongDataFieldObject::initSaving(Arguments& args, CallContext&)
{
    return number(m_field.InitSaving(text(args, 0), text(args, 1), text(args, 2)));
}

Answer LongDataFieldObject::save(Arguments& args, CallContext&)
{
    auto count = args.at(1).variant().toLong();
    if (!count.ok())
        return Answer::failure(count.error());
    return number(m_field.Save(args.at(0).variant(), count.value()));
}

Answer LongDataFieldObject::isSaving(Arguments&, CallContext&)
{
    return Answer::value(Variant::fromBoolean(m_field.IsSaving()));
}

Answer LongDataFieldObject::submitSaving(Arguments&, CallContext&)
{
    return number(m_field.SubmitSaving());
}

Answer LongDataFieldObject::abortSaving(Arguments&, CallContext&)
{
    return number(m_field.AbortSaving());
}

Answer LongDataFieldObject::duplicate(Arguments& args, CallContext&)
{
    return number(m_field.Duplicate(text(args, 0), text(args, 1), text(args, 2), text(args, 3)));
}

Answer SerialNumberObject::invoke(const QString& method, Arguments& args, CallContext& context)
{
    using O = SerialNumberObject;
    static const auto table = rpc::Dispatcher<O>()
                                  .add(QStringLiteral("Reset"), &O::reset, 1, 3)
                                  .add(QStringLiteral("Peep"), &O::peep, 3)
                                  .add(QStringLiteral("Increase"), &O::increase, 1);
    return table.dispatch(*this, method, args, context);
}

Answer SerialNumberObject::reset(Arguments& args, CallContext&)
{
    auto next = numberArg(args, 1, 1);
    if (!next.ok())
        return Answer::failure(next.error());
    auto minimum = numberArg(args, 2, 1);
    if (!minimum.ok())
        return Answer::failure(minimum.error());
    return number(m_numbers.Reset(text(args, 0), next.value(), minimum.value()));
}

Answer SerialNumberObject::peep(Arguments& args, CallContext&)
{
    QString head;
    qint32 tail = 0;
    const qint32 result = m_numbers.Peep(text(args, 0), head, tail);
    if (result == 0) {
        args[1].setValue(Variant::fromString(head));
        args[2].setValue(Variant::fromLong(tail));
    }
    return number(result);
}

Answer SerialNumberObject::increase(Arguments& args, CallContext&)
{
    return number(m_numbers.Increase(text(args, 0)));
}

} // namespace qv::datahost
