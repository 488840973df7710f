// Argument accessors and wire form.
#include "argument.h"

#include "recordsetpieces.h"
#include "argumentwire.h"

#include <QIODevice>

#include <type_traits>

namespace qv::rpc {

const Variant& Argument::emptyVariant()
{
    // Shared by all arguments that hold a recordset, so variant() can return a reference that
    // stays valid after the call.
    static const Variant empty;
    return empty;
}

const Recordset& Argument::recordset() const
{
    static const Recordset closed;
    const auto* value = std::get_if<Recordset>(&m_value);
    return value ? *value : closed;
}

namespace {

quint8 flagsOf(const Argument& argument)
{
    // A by-reference recordset gives 0x01 | 0x02 = 3, a by-value Variant 0.
    return quint8((argument.byRef() ? kArgumentByRef : 0) | (argument.isRecordset() ? kArgumentRecordset : 0));
}

template<class In>
In& readFrom(In& in, Argument& argument, bool allowRecordset)
{
    quint8 flags = 0;
    in >> flags;
    // Checked before the flags are used: a failed read leaves 0, which would pass for a by-value
    // Variant.
    if (in.status() != QDataStream::Ok)
        return in;
    // Any bit beyond the two known ones, such as 0x04, marks the stream corrupt, as does a
    // recordset where the caller allows none.
    if ((flags & ~(kArgumentByRef | kArgumentRecordset)) || ((flags & kArgumentRecordset) && !allowRecordset)) {
        in.setStatus(QDataStream::ReadCorruptData);
        return in;
    }
    if (flags & kArgumentRecordset) {
        // On this path the argument keeps its old value; only the QDataStream branch below decodes
        // a recordset.
        if constexpr (std::is_same_v<In, ByteReader>) {
            in.handToStream();
        } else {
            // The recordset travels as a byte array; its length is believed only up to what is there.
            quint32 length = 0;
            in >> length;
            // Compared as qint64, so a length above the int range cannot turn negative and slip
            // under the bytes left.
            if (in.status() != QDataStream::Ok || qint64(length) > bytesLeft(in)) {
                in.setStatus(QDataStream::ReadCorruptData);
                return in;
            }
            Result<Recordset> value = readRecordsetBytes(in, length);
            if (!value.ok()) {
                in.setStatus(QDataStream::ReadCorruptData);
                return in;
            }
            argument = Argument(std::move(value).value(), flags & kArgumentByRef);
        }
        return in;
    }
    Variant value;
    in >> value;
    // Set in place: no argument is made to be moved over this one.
    argument.setValue(value);
    // setValue() keeps the flag the argument had before, so the one read from the wire must be set
    // as well.
    argument.setByRef(flags & kArgumentByRef);
    return in;
}

} // namespace

QDataStream& operator<<(QDataStream& out, const Argument& argument)
{
    out << flagsOf(argument);
    if (argument.isRecordset())
        out << argument.recordset();
    else
        out << argument.variant();
    return out;
}

[[gnu::hot]] ByteWriter& operator<<(ByteWriter& out, const Argument& argument)
{
    // For a recordset, variant() would give Empty while the flags byte announced a recordset.
    Q_ASSERT(!argument.isRecordset());
    return out << flagsOf(argument) << argument.variant();
}

QDataStream& operator>>(QDataStream& in, Argument& argument)
{
    return readArgument(in, argument, true);
}

QDataStream& readArgument(QDataStream& in, Argument& argument, bool allowRecordset)
{
    return readFrom(in, argument, allowRecordset);
}

ByteReader& readArgument(ByteReader& in, Argument& argument, bool allowRecordset)
{
    return readFrom(in, argument, allowRecordset);
}

} // namespace qv::rpc
