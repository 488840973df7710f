// The procedures that the database provides by name, so that a statement such as
// "EXEC spIncSerialNo 5, 'F_EPNO'" runs as it would on the original database:
//   spSetSerialNo (user id, field name [, next tail = 1 [, smallest tail = 1]])
//   spPeepSerialNo (user id, field name) -> head (17 characters), tail
//   spIncSerialNo (user id, field name)
//   spDupilcateFileData (source file id, destination file id)   -- spelled as the callers spell it
//   spAppendLongData (table, key column, record id, column, bytes) -- the fixed long-data append
// Names compare without regard to case. Arguments are converted as the procedures' parameters would
// convert them; a missing or unconvertible argument is a BadArgument error.
#pragma once

#include "value/result.h"
#include "value/variant.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qv::db {

class Database;

class StoredProcedures
{
public:
    // The names of the procedures offered.
    [[nodiscard]] static QStringList names();
    [[nodiscard]] static bool exists(const QString &name);
    // Runs the procedure and answers its output values in order (none for most).
    [[nodiscard]] static Result<QList<Variant>> call(Database &connection, const QString &name,
                                                     const QList<Variant> &arguments);
};

} // namespace qv::db
