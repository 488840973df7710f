// Argument accessors and wire form.
#include "argument.h"

namespace qv::rpc {

namespace {
constexpr quint8 kByRef = 0x01;
constexpr quint8 kRecordset = 0x02;
} // namespace

const Variant& Argument::variant() const
{
    static const Variant empty;
    const auto* value = std::get_if<Variant>(&m_value);
    return value ? *value : empty;
}

const Recordset& Argument::recordset() const
{
    static const Recordset closed;
    const auto* value = std::get_if<Recordset>(&m_value);
    return value ? *value : closed;
}

QDataStream& operator<<(QDataStream& out, const Argument& argument)
{
    const quint8 flags = quint8((argument.byRef() ? kByRef : 0) | (argument.isRecordset() ? kRecordset : 0));
    out << flags;
    if (argument.isRecordset())
        out << argument.recordset();
    else
        out << argument.variant();
    return out;
}

QDataStream& operator>>(QDataStream& in, Argument& argument)
{
    quint8 flags = 0;
    in >> flags;
    if (in.status() != QDataStream::Ok)
        return in;
    if (flags & ~(kByRef | kRecordset)) {
        in.setStatus(QDataStream::ReadCorruptData);
        return in;
    }
    if (flags & kRecordset) {
        Recordset value;
        in >> value;
        argument = Argument(value, flags & kByRef);
    } else {
        Variant value;
        in >> value;
        argument = Argument(value, flags & kByRef);
    }
    return in;
}

} // namespace qv::rpc
