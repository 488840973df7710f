// Argument accessors and wire form.
#include "argument.h"

#include "recordsetpieces.h"

#include <QIODevice>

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
    return readArgument(in, argument, true);
}

QDataStream& readArgument(QDataStream& in, Argument& argument, bool allowRecordset)
{
    quint8 flags = 0;
    in >> flags;
    if (in.status() != QDataStream::Ok)
        return in;
    if ((flags & ~(kByRef | kRecordset)) || ((flags & kRecordset) && !allowRecordset)) {
        in.setStatus(QDataStream::ReadCorruptData);
        return in;
    }
    if (flags & kRecordset) {
        // The recordset travels as a byte array; its length is believed only up to what is there.
        quint32 length = 0;
        in >> length;
        const QIODevice* device = in.device();
        if (in.status() != QDataStream::Ok || !device || qint64(length) > device->bytesAvailable()) {
            in.setStatus(QDataStream::ReadCorruptData);
            return in;
        }
        Result<Recordset> value = readRecordsetBytes(in, length);
        if (!value.ok()) {
            in.setStatus(QDataStream::ReadCorruptData);
            return in;
        }
        argument = Argument(std::move(value).value(), flags & kByRef);
    } else {
        Variant value;
        in >> value;
        argument = Argument(value, flags & kByRef);
    }
    return in;
}

} // namespace qv::rpc
