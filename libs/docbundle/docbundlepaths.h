// The small text and file routines the node and the file record share: splitting a local path and
// a name with a trailing number, deleting a file that may not be there, and cleaning a stored name
// before it becomes part of a local file name.
#pragma once

#include "result.h"

#include <QString>

namespace qv::docbundle {

struct SplitPath {
    QString Directory;
    QString BaseName;
    QString Extension;
    friend bool operator==(const SplitPath&, const SplitPath&) = default;
};

// Directory before the last separator ("/" or "\", names may come from either kind of system), and
// the name after it split at its first dot: report.final.doc gives report and final.doc.
[[nodiscard]] SplitPath SplitFilePath(const QString& FullPath);

struct TrailingNumber {
    QString Prefix;
    qint32 Number = 0;
    friend bool operator==(const TrailingNumber&, const TrailingNumber&) = default;
};

// The text before the decimal digits at the end of NameText and their value (0 when none); an
// overflow of 32 bits fails with error 6.
[[nodiscard]] Result<TrailingNumber> SplitTrailingNumber(const QString& NameText);

// Deletes the file when it is there; never fails.
void DeleteFileIfPresent(const QString& Path);

// A stored name made safe for a local file name: no path separators, no "..", no control
// characters and no leading dot; each such character becomes "_".
[[nodiscard]] QString cleanFileNamePart(const QString& name);

} // namespace qv::docbundle
