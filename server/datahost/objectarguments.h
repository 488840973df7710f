// How the sub-objects a session offers its client read their arguments and wrap their 0/-1 answers.
// One place for all of them, so that a missing text argument reads as "" and a number that is no
// whole number fails the call the same way in every object.
#pragma once

#include "answer.h"
#include "argument.h"

#include "result.h"

#include <QString>

namespace qv::datahost::detail {

// The argument's text; "" for an argument the client left out.
[[nodiscard]] inline QString text(const rpc::Arguments& args, int index)
{
    return index < args.size() ? args.at(index).variant().displayText() : QString();
}

// A record type or user id: a whole number, or the conversion's error, never some other number.
[[nodiscard]] inline Result<qint32> wholeNumber(const rpc::Arguments& args, int index)
{
    return args.at(index).variant().toLong();
}

[[nodiscard]] inline rpc::Answer number(qint32 result)
{
    return rpc::Answer::value(Variant::fromLong(result));
}

} // namespace qv::datahost::detail
