// The file is opened through the database layer like every other SQLite file, without WAL (it is
// shipped and read by users who may not write beside it) and with the umask's mode (others read it).
// It is small, read once at start-up and never written by the programs, so rows are read straight
// from the statement as SQLite stores them.
#include "localdatabase.h"

#include "db/columnvalues.h"
#include "db/connection.h"
#include "db/preparedstatement.h"
#include "errorinfo.h"
#include "variant.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <memory>

namespace qv::localdb {

namespace {

using Database = std::unique_ptr<qv::db::Connection>;

// sqlite3_errmsg describes the latest call on the handle, so this must run before anything else
// uses it. A null handle reads as "out of memory", the one case in which SQLite has no handle to
// ask.
qv::ErrorInfo sqliteError(sqlite3* db, const QString& context)
{
    return qv::ErrorInfo::make(qv::err::BadFormat,
                               context + QStringLiteral(": ") + QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory"));
}

// One flag picks between the two uses: building opens writable and may create the file, reading
// opens read-only and fails on a missing file. Failure to open is ObjectClosed in both.
qv::Result<Database> open(const QString& path, bool create)
{
    qv::db::Connection::Options options;
    options.path = path;
    options.create = create;
    options.readOnly = !create;
    options.systemViews = false;
    options.writeAheadLog = false;
    options.privateFile = false;
    auto connection = qv::db::Connection::open(options);
    if (!connection.ok())
        return qv::ErrorInfo::make(qv::err::ObjectClosed,
                                   QStringLiteral("Cannot open %1: %2").arg(path, connection.error().description));
    return std::move(connection).value();
}

// sqlite3_exec runs the statements of the text one after another and stops at the first that
// fails, so a whole SQL file can be passed. The context, a path or file name, starts the error
// text.
qv::Status execute(sqlite3* db, const QByteArray& sql, const QString& context)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) == SQLITE_OK)
        return qv::Status::success();
    // The text is copied before the message is freed. SQLite allocated it, so sqlite3_free must
    // release it; that call accepts null.
    const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    return qv::ErrorInfo::make(qv::err::BadFormat, context + QStringLiteral(": ") + text);
}

// Maps a declared column type by substring, with INT tested first: "BIGINT" gives Long,
// "VARCHAR(40)" String, "DOUBLE" Double. Other names such as "NUMERIC", and a null declaration,
// give Empty.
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

} // namespace

namespace {
// Runs the files inside one transaction. An early return leaves it open, and closing the
// connection then rolls it back. The SQL files must not contain BEGIN or COMMIT: SQLite refuses a
// nested BEGIN, and a COMMIT would end the shared transaction early.
qv::Status applyFiles(const QString& building, const QStringList& sqlFiles)
{
    qv::Result<Database> db = open(building, true);
    if (!db.ok())
        return db.error();
    sqlite3* handle = db.value()->handle();
    if (qv::Status begun = execute(handle, "BEGIN", building); !begun.ok())
        return begun;
    for (const QString& file : sqlFiles) {
        QFile text(file);
        if (!text.open(QIODevice::ReadOnly))
            return qv::ErrorInfo::make(qv::err::BadFormat, QStringLiteral("Cannot read %1").arg(file));
        if (qv::Status applied = execute(handle, text.readAll(), QFileInfo(file).fileName()); !applied.ok())
            return applied;
    }
    // The commit can fail too, for instance on a deferred constraint, so its status is the result
    // of the build.
    return execute(handle, "COMMIT", building);
}
} // namespace

QStringList sqlFilesOf(const QString& directory)
{
    const QDir folder(directory);
    QStringList files;
    // Sorting by name puts "viewfields.sql" before "viewfields_aa.sql" because '.' (0x2E) comes
    // before '_' (0x5F). The build relies on this to create a table before its rows are inserted.
    for (const QString& name : folder.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        files.append(folder.filePath(name));
    return files;
}

qv::Status buildLocalDatabase(const QString& path, const QStringList& sqlFiles)
{
    // The working file lies in the same folder as the target, so the rename stays within one file
    // system.
    const QString building = path + QStringLiteral(".building");
    // A file left by an interrupted run would still hold its tables, and the new build would be
    // applied on top of them.
    QFile::remove(building);
    // The database is closed when applyFiles returns, so the file can be removed or renamed.
    const qv::Status applied = applyFiles(building, sqlFiles);
    if (!applied.ok()) {
        QFile::remove(building);
        return applied;
    }
    // QFile::rename does not replace an existing file, so the old one goes first. This point is
    // reached only after the new database has been committed and closed.
    QFile::remove(path);
    if (!QFile::rename(building, path))
        return qv::ErrorInfo::make(qv::err::BadFormat, QStringLiteral("Cannot write %1").arg(path));
    return qv::Status::success();
}

qv::Result<qv::Recordset> readViewFields(const QString& path)
{
    qv::Result<Database> db = open(path, false);
    if (!db.ok())
        return db.error();
    // The handle is borrowed from db, which must stay alive until reading ends. The statement is
    // declared after db and so is destroyed before the connection closes.
    sqlite3* handle = db.value()->handle();
    auto statement = qv::db::PreparedStatement::prepare(handle, QStringLiteral("SELECT * FROM ViewFields ORDER BY ViewName, Ordinal"));
    if (!statement.ok())
        return sqliteError(handle, QStringLiteral("ViewFields"));
    sqlite3_stmt* raw = statement.value().handle();

    const int columns = sqlite3_column_count(raw);
    QList<qv::FieldInfo> fields;
    // The fields are taken from the statement, so a column added to the table appears in the
    // recordset without a change here.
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
            row.append(qv::db::storedValue(raw, column));
        if (qv::Status appended = table.appendRow(row); !appended.ok())
            return appended.error();
    }
    // The loop ends on any code but SQLITE_ROW. Anything except SQLITE_DONE means the read broke
    // off, and the rows gathered so far are dropped rather than returned as a full table.
    if (rc != SQLITE_DONE)
        return sqliteError(handle, QStringLiteral("ViewFields"));
    (void)table.moveFirst();
    return table;
}

} // namespace qv::localdb
