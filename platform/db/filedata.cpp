// Appending uses "||" on the bytes: SQLite concatenates blobs as text, so the result is cast back to
// BLOB (its bytes stay exact); PostgreSQL's bytea concatenation is binary already, and the empty value
// a missing one starts from is bound as a parameter there. Each block rewrites the stored value, which keeps uploads simple at the price of
// work that grows with the square of a very large file's size.
#include "filedata.h"

#include "columnvalues.h"
#include "database.h"
#include "dberrors.h"
#include "schemacatalogue.h"

namespace qv::db {

namespace {

// A name the catalogue gave, quoted; PostgreSQL stores the schema's names folded to lower case.
QString identifier(const Database &connection, const QString &name)
{
    QString quoted = connection.backend() == Backend::Postgres ? name.toLower() : name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

Status FileData::duplicate(Database &connection, const QString &sourceFileId, const QString &destinationFileId)
{
    auto found = connection.queryValue(
        QStringLiteral("SELECT (SELECT COUNT(*) FROM TBLFILE WHERE F_FILEID = ?1) * 2 "
                       "+ (SELECT COUNT(*) FROM TBLFILE WHERE F_FILEID = ?2)"),
        {Variant::fromString(sourceFileId), Variant::fromString(destinationFileId)});
    if (!found.ok())
        return found.error();
    const qint32 mask = found.value().toLong().valueOr(0);
    if ((mask & 2) == 0)
        return layerError(err::NotFound, QStringLiteral("The file %1 to copy from does not exist.").arg(sourceFileId));
    if ((mask & 1) == 0)
        return layerError(err::NotFound, QStringLiteral("The file %1 to copy into does not exist.").arg(destinationFileId));
    auto copied = connection.execute(
        QStringLiteral("UPDATE TBLFILE SET "
                       "F_FDATA = (SELECT S.F_FDATA FROM TBLFILE S WHERE S.F_FILEID = ?1), "
                       "F_FSIZE = (SELECT COALESCE(LENGTH(S.F_FDATA), 0) FROM TBLFILE S WHERE S.F_FILEID = ?1) "
                       "WHERE F_FILEID = ?2"),
        {Variant::fromString(sourceFileId), Variant::fromString(destinationFileId)});
    return copied.ok() ? Status() : Status(copied.error());
}

Status FileData::append(Database &connection, const QString &table, const QString &keyColumn,
                        const QString &recordId, const QString &column, const QByteArray &bytes)
{
    SchemaCatalogue &catalogue = connection.catalogue();
    auto tableInfo = catalogue.findTable(table);
    if (!tableInfo.ok())
        return tableInfo.error();
    if (!tableInfo.value() || tableInfo.value()->kind != ObjectKind::Table)
        return layerError(err::NotFound, QStringLiteral("There is no table named %1.").arg(table));
    auto key = catalogue.findColumn(table, keyColumn);
    if (!key.ok())
        return key.error();
    auto target = catalogue.findColumn(table, column);
    if (!target.ok())
        return target.error();
    if (!key.value() || !target.value())
        return layerError(err::NotFound, QStringLiteral("The table %1 has no column %2.")
                                              .arg(table, !key.value() ? keyColumn : column));
    if (declaredType(target.value()->declaredType).type != VarType::Binary)
        return layerError(err::BadArgument, QStringLiteral("%1.%2 does not hold binary data.").arg(table, column));

    const bool sqlite = connection.backend() == Backend::Sqlite;
    const QString form = sqlite ? QStringLiteral("UPDATE %1 SET %2 = CAST(COALESCE(%2, x'') || ?1 AS BLOB) WHERE %3 = ?2")
                                : QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, ?3) || ?1 WHERE %3 = ?2");
    const QString sql = form.arg(identifier(connection, tableInfo.value()->name),
                                 identifier(connection, target.value()->name), identifier(connection, key.value()->name));
    QList<Variant> parameters{Variant::fromBinary(bytes), Variant::fromString(recordId)};
    if (!sqlite)
        parameters << Variant::fromBinary(QByteArray());
    auto changed = connection.execute(sql, parameters);
    if (!changed.ok())
        return changed.error();
    if (changed.value() == 0)
        return layerError(err::NotFound, QStringLiteral("The specified record does not exist."));
    return {};
}

} // namespace qv::db
