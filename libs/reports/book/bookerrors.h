// The errors of the report book: numbers 20001 and up with their texts from the book's string
// table in the user's language, source "ReportBook". Number 20023 is left free: the report toolbar
// passes that one over without a message.
#pragma once

#include "errorinfo.h"

#include <QString>
#include <QStringList>

namespace qv::reports {

enum class BookError {
    CellOutside = 1,
    BadRange = 2,
    BadValue = 3,
    NoSheet = 4,
    UnknownHandle = 5,
    RangeSizes = 6,
    FileUnreadable = 7,
    NotABookFile = 8,
    FileLine = 9,
    TooManyCells = 10,
    FileUnwritable = 11,
    BadFileType = 12,
    PrintFailed = 13,
};

inline constexpr quint32 kBookErrorBase = 20000;

// The error with its text filled from args (%1, %2, ...).
[[nodiscard]] ErrorInfo bookError(BookError error, const QStringList& args = {});
// A text of the book's string table (details of book file faults, entries 101 and up).
[[nodiscard]] QString bookText(int number, const QStringList& args = {});

} // namespace qv::reports
