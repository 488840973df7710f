// Wire form of a field description.
#include "fieldinfo.h"

namespace qv {

QDataStream& operator<<(QDataStream& out, const FieldInfo& field)
{
    return out << field.name << quint16(field.type) << qint32(field.definedSize) << field.nullable;
}

QDataStream& operator>>(QDataStream& in, FieldInfo& field)
{
    FieldInfo read;
    quint16 type = 0;
    qint32 size = 0;
    in >> read.name >> type >> size >> read.nullable;
    // An unknown kind means the bytes are not what we wrote.
    if (in.status() == QDataStream::Ok && !isKnownVarType(type))
        in.setStatus(QDataStream::ReadCorruptData);
    read.type = VarType(type);
    read.definedSize = size;
    field = in.status() == QDataStream::Ok ? read : FieldInfo{};
    return in;
}

} // namespace qv
