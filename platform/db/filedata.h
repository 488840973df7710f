// The stored-file procedures of the database: copying one TBLFILE row's bytes into another
// (spDupilcateFileData) and appending a block to a long binary column of one row, the fixed procedure
// that takes the place of a temporary append procedure per upload. Table and column names are checked
// against the catalogue before they enter a statement; values are always bound.
#pragma once

#include "value/result.h"

#include <QByteArray>
#include <QString>

namespace qv::db {

class Database;

class FileData
{
public:
    // spDupilcateFileData: the destination row's F_FDATA becomes the source row's, and its F_FSIZE the
    // copied byte count. NotFound when either row is missing (nothing is changed then).
    [[nodiscard]] static Status duplicate(Database &connection, const QString &sourceFileId,
                                          const QString &destinationFileId);
    // Appends bytes to the column of the row whose key column equals recordId (NULL counts as empty).
    // NotFound for an unknown table, column or row; BadArgument when the column is not a binary one.
    [[nodiscard]] static Status append(Database &connection, const QString &table, const QString &keyColumn,
                                       const QString &recordId, const QString &column, const QByteArray &bytes);
};

} // namespace qv::db
