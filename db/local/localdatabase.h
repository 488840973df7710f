// The client's local configuration database ("Base.idb"): a SQLite file made at build time from the
// SQL texts of db/local, opened read-only by the programs. This unit builds such a file from a list
// of SQL files and reads its tables into detached recordsets.
#pragma once

#include "recordset.h"
#include "result.h"

#include <QString>
#include <QStringList>

namespace qv::localdb {

// The SQL files of a folder in the order they are applied: every *.sql file, by name. A table's own
// file (viewfields.sql) thus comes before the files that add its rows (viewfields_<subsystem>.sql).
[[nodiscard]] QStringList sqlFilesOf(const QString& directory);

// Creates the database file at path from the SQL files, applied in the order given, all in one
// transaction. The file is written beside path and renamed over it at the end, so a failed build
// never leaves a half-made database. BadFormat with SQLite's message (and the file's name) on failure.
[[nodiscard]] qv::Status buildLocalDatabase(const QString& path, const QStringList& sqlFiles);

// The whole ViewFields table, ordered by ViewName and Ordinal. INTEGER cells read as Long (Double
// when they do not fit), REAL as Double, TEXT as String, BLOB as Binary, NULL as Null.
// ObjectClosed when the file cannot be opened, BadFormat when the table cannot be read.
[[nodiscard]] qv::Result<qv::Recordset> readViewFields(const QString& path);

} // namespace qv::localdb
