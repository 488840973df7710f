// The reader of saved record sets in the published XML rowset layout: a schema of named, typed
// columns (s:Schema / s:ElementType / s:AttributeType with its s:datatype) followed by the data
// (rs:data) with one z:row element per row, each column an attribute; a column missing from a row is
// NULL. Rows pending as inserts (rs:insert) are rows too; a file holding pending updates or deletes
// is refused, because which version of such a row counts cannot be told safely.
//
// The files come from outside the installation, so the reader is strict and bounded: a document
// type declaration, an undeclared column, a value that does not read as its declared type, a
// truncated or otherwise malformed document fail the whole file, and file size, columns, rows and
// element depth have limits. Values arrive typed: numbers as numbers, dates and times as day numbers,
// everything else as text.
#pragma once

#include "recordset.h"
#include "result.h"

#include <QByteArray>
#include <QString>

namespace qv::import {

struct RowsetLimits {
    qint64 maxBytes = 64LL * 1024 * 1024;
    int maxColumns = 512;
    int maxRows = 1'000'000;
    int maxDepth = 16;
};

// Reads the document; errors carry source "ZKPImpt" and say where the document went wrong.
[[nodiscard]] Result<Recordset> parsePersistedRowset(const QByteArray& document, const RowsetLimits& limits = {});
// Reads the file at path (missing, unreadable or too large: an error naming the file).
[[nodiscard]] Result<Recordset> readPersistedRowset(const QString& path, const RowsetLimits& limits = {});

} // namespace qv::import
