// The description of one column of a recordset: its name, the kind of value it holds, its
// defined size in bytes (the byte limit of a text column, the storage size of a number) and
// whether it accepts Null.
#pragma once

#include "vartype.h"

#include <QDataStream>
#include <QString>

namespace qv {

struct FieldInfo {
    QString name;
    VarType type = VarType::Empty;
    int definedSize = 0; // bytes
    bool nullable = true;

    friend bool operator==(const FieldInfo&, const FieldInfo&) = default;
};

QDataStream& operator<<(QDataStream& out, const FieldInfo& field);
QDataStream& operator>>(QDataStream& in, FieldInfo& field);

} // namespace qv
