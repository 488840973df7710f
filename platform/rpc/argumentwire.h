// Arguments in the in-memory form of small messages (bytestream.h), for the message codec: the
// writer takes only arguments that hold a Variant, and the reader hands a recordset over to a
// QDataStream (ByteReader::needsStream()).
#pragma once

#include "argument.h"
#include "bytestream.h"

namespace qv::rpc {

// The flags byte before each argument's value.
inline constexpr quint8 kArgumentByRef = 0x01;
inline constexpr quint8 kArgumentRecordset = 0x02;

ByteWriter& operator<<(ByteWriter& out, const Argument& argument);
ByteReader& readArgument(ByteReader& in, Argument& argument, bool allowRecordset);

} // namespace qv::rpc
