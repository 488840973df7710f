// Reading the report book file: our own line-based text format for a book's sheets, cells, styles,
// merged ranges, widths, heights, page breaks and page setup (see README.md beside this file). The
// reader is strict and bounded: the file size, the line length, the number of sheets and every
// number are checked, and a fault names its line.
#pragma once

#include "booksheet.h"
#include "result.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace qv::reports {

inline constexpr qsizetype kMaxBookFileBytes = 16 * 1024 * 1024;
inline constexpr qsizetype kMaxBookLineChars = 65536;

using BookSheets = std::vector<std::unique_ptr<BookSheet>>;

// The sheets of a book file's content; name stands for the file in messages.
[[nodiscard]] Result<std::shared_ptr<BookSheets>> parseBookText(const QByteArray& content, const QString& name);

} // namespace qv::reports
