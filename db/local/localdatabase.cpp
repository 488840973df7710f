// SQLite is used directly: the local database is small, read once at start-up and never written by
// the programs, so it needs none of the server database layer's connection management.
#include "localdatabase.h"

#include "errorinfo.h"
#include "variant.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <limits>
#include <memory>

namespace qv::localdb {

namespace {

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

qv::ErrorInfo sqliteError(sqlite3* db, const QString& context)
{
    return qv::ErrorInfo::make(qv::err::BadFormat,
                               context + QStringLiteral(": ") + QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory"));
}

qv::Result<Database> open(const QString& path, int flags)
{
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, flags, nullptr);
    Database db(raw);
    if (rc != SQLITE_OK)
        return qv::ErrorInfo::make(qv::err::ObjectClosed, QStringLiteral("Cannot open %1: %2").arg(
                                       path, QString::fromUtf8(raw ? sqlite3_errmsg(raw) : "out of memory")));
    return db;
}

qv::Status execute(sqlite3* db, const QByteArray& sql, const QString& context)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) == SQLITE_OK)
        return qv::Status::success();
    const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    return qv::ErrorInfo::make(qv::err::BadFormat, context + QStringLiteral(": ") + text);
}

qv::VarType declaredType(const char* declared)
{
    const QString type = QString::fromUtf8(declared ? declared : "").toUpper();
    if (type.contains(QLatin1String("INT")))
        return qv::VarType::Long;
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("TEXT")))
        return qv::VarType::String;
    if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA")) || type.contains(QLatin1String("DOUB")))
        return qv::VarType::Double;
    // An untyped column holds whatever each row gives it.
    return qv::VarType::Empty;
}

qv::Variant cellValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 value = sqlite3_column_int64(statement, column);
        if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max())
            return qv::Variant::fromLong(qint32(value));
        return qv::Variant::fromDouble(double(value));
    }
    case SQLITE_FLOAT:
        return qv::Variant::fromDouble(sqlite3_column_double(statement, column));
    case SQLITE_TEXT:
        return qv::Variant::fromString(QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(statement, column)), sqlite3_column_bytes(statement, column)));
    case SQLITE_BLOB:
        return qv::Variant::fromBinary(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                                                  sqlite3_column_bytes(statement, column)));
    default:
        return qv::Variant::null();
    }
}

} // namespace

namespace {
qv::Status applyFiles(const QString& building, const QStringList& sqlFiles)
{
    qv::Result<Database> db = open(building, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!db.ok())
        return db.error();
    sqlite3* handle = db.value().get();
    if (qv::Status begun = execute(handle, "BEGIN", building); !begun.ok())
        return begun;
    for (const QString& file : sqlFiles) {
        QFile text(file);
        if (!text.open(QIODevice::ReadOnly))
            return qv::ErrorInfo::make(qv::err::BadFormat, QStringLiteral("Cannot read %1").arg(file));
        if (qv::Status applied = execute(handle, text.readAll(), QFileInfo(file).fileName()); !applied.ok())
            return applied;
    }
    return execute(handle, "COMMIT", building);
}
} // namespace

QStringList sqlFilesOf(const QString& directory)
{
    const QDir folder(directory);
    QStringList files;
    for (const QString& name : folder.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        files.append(folder.filePath(name));
    return files;
}

qv::Status buildLocalDatabase(const QString& path, const QStringList& sqlFiles)
{
    const QString building = path + QStringLiteral(".building");
    QFile::remove(building);
    // The database is closed when applyFiles returns, so the file can be removed or renamed.
    const qv::Status applied = applyFiles(building, sqlFiles);
    if (!applied.ok()) {
        QFile::remove(building);
        return applied;
    }
    QFile::remove(path);
    if (!QFile::rename(building, path))
        return qv::ErrorInfo::make(qv::err::BadFormat, QStringLiteral("Cannot write %1").arg(path));
    return qv::Status::success();
}

qv::Result<qv::Recordset> readViewFields(const QString& path)
{
    qv::Result<Database> db = open(path, SQLITE_OPEN_READONLY);
    if (!db.ok())
        return db.error();
    sqlite3* handle = db.value().get();
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT * FROM ViewFields ORDER BY ViewName, Ordinal", -1, &raw, nullptr) != SQLITE_OK)
        return sqliteError(handle, QStringLiteral("ViewFields"));
    Statement statement(raw);

    const int columns = sqlite3_column_count(raw);
    QList<qv::FieldInfo> fields;
    for (int column = 0; column < columns; ++column) {
        qv::FieldInfo field;
        field.name = QString::fromUtf8(sqlite3_column_name(raw, column));
        field.type = declaredType(sqlite3_column_decltype(raw, column));
        fields.append(field);
    }
    qv::Recordset table(fields);
    QList<qv::Variant> row;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        row.clear();
        for (int column = 0; column < columns; ++column)
            row.append(cellValue(raw, column));
        if (qv::Status appended = table.appendRow(row); !appended.ok())
            return appended.error();
    }
    if (rc != SQLITE_DONE)
        return sqliteError(handle, QStringLiteral("ViewFields"));
    (void)table.moveFirst();
    return table;
}

} // namespace qv::localdb
