// ClsColumns::readBarInformation: the default layout of the column bar from the local database.
// Groups come from BarTitle and items from ViewBarList, both by DefaultOrder; the caption column is
// the base name followed by the language word of the library's table. The group name reaches SQLite
// as a bound parameter, never as text pasted into the statement.
#include "clscolumns.h"

#include "columnbartexts.h"
#include "db/connection.h"
#include "messageboxport.h"
#include "stringtable.h"

#include <sqlite3.h>

#include <memory>
#include <optional>

namespace qv::columnbar {
namespace {

// Lets the statement handle finalise itself, so the many early returns in readInto release it
// without their own cleanup.
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

qv::ErrorInfo failure(const QString& description)
{
    return qv::ErrorInfo::make(qv::err::BadFormat, description);
}

// A result row read by column name.
class Row {
public:
    // The row is only a view of the statement's current row. The next sqlite3_step changes what it
    // reads, so readInto builds a new one in each pass of its loops.
    explicit Row(sqlite3_stmt* statement) : m_statement(statement) {}

    // Compares names without regard to case and answers the first match, or -1 when the result has
    // no such column. The other readers turn that -1 into an error or, in isNull, into true.
    [[nodiscard]] int column(const QString& name) const
    {
        const int n = sqlite3_column_count(m_statement);
        for (int i = 0; i < n; ++i) {
            if (QString::fromUtf8(sqlite3_column_name(m_statement, i)).compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }
    // Only this column is looked up with case, as the layout's optional column is named exactly.
    [[nodiscard]] bool hasExactColumn(const QString& name) const
    {
        const int n = sqlite3_column_count(m_statement);
        for (int i = 0; i < n; ++i) {
            if (QString::fromUtf8(sqlite3_column_name(m_statement, i)) == name)
                return true;
        }
        return false;
    }
    // A column that is not in the result counts as null too. Callers that must tell the two apart
    // test column() first, as readInto does for DefaultList and ParentName.
    [[nodiscard]] bool isNull(const QString& name) const
    {
        const int i = column(name);
        return i < 0 || sqlite3_column_type(m_statement, i) == SQLITE_NULL;
    }
    // A missing column and a NULL value are different errors, BadFormat and InvalidUse. A number
    // stored in the column is converted to text by SQLite and is no error.
    [[nodiscard]] qv::Result<QString> text(const QString& name) const
    {
        const int i = column(name);
        if (i < 0)
            return failure(QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal: %1").arg(name));
        // The type is asked for before sqlite3_column_text, because that call may convert the
        // value and the type is then no longer defined.
        if (sqlite3_column_type(m_statement, i) == SQLITE_NULL)
            return qv::ErrorInfo::make(qv::err::InvalidUse, QStringLiteral("Invalid use of Null: %1").arg(name));
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_statement, i)));
    }
    [[nodiscard]] qv::Result<bool> boolean(const QString& name) const
    {
        const int i = column(name);
        if (i < 0)
            return failure(QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal: %1").arg(name));
        switch (sqlite3_column_type(m_statement, i)) {
        case SQLITE_NULL:
            return qv::ErrorInfo::make(qv::err::InvalidUse, QStringLiteral("Invalid use of Null: %1").arg(name));
        // Any number other than zero is true, so 1, -1 and 2 all count as set.
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return sqlite3_column_double(m_statement, i) != 0.0;
        default: {
            // Text and blobs land here and are stricter than numbers: " True " and "-1" are true
            // and "0" is false, but the text "2" is a type mismatch although the number 2 is true.
            const QString t = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_statement, i))).trimmed();
            if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == QLatin1String("-1") || t == QLatin1String("1"))
                return true;
            if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || t == QLatin1String("0"))
                return false;
            return qv::ErrorInfo::make(qv::err::TypeMismatch, QStringLiteral("Type mismatch: %1").arg(name));
        }
        }
    }

private:
    sqlite3_stmt* m_statement;
};

qv::Result<Statement> prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* raw = nullptr;
    // The length -1 makes SQLite read up to the terminating zero. After a failure raw is null, and
    // finalising null does nothing, so the message can still be read from the connection.
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return failure(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    return Statement(raw);
}

// The caption column's suffix: only the two words the tables know can become part of a column name.
QString languageSuffix()
{
    // Text 100 counts only when it is exactly one of the two words; otherwise the current language
    // supplies the word. With "English" the group caption is read from TitleNameEnglish.
    const QString word = columnBarText(100);
    if (word == QLatin1String("English") || word == QLatin1String("Chinese"))
        return word;
    return qv::text::languageWord(qv::text::currentLanguage());
}

// Works in two passes: all groups first, then the items of each group through a second query. An
// error ends the read at once, and what was added up to then stays in the model.
qv::Status readInto(ClsColumns& model, sqlite3* db)
{
    const QString suffix = languageSuffix();
    qv::Result<Statement> titles = prepare(db, "select * from BarTitle order by DefaultOrder");
    if (!titles.ok())
        return titles.error();
    // Emptied only after the first query has been prepared, so a database without a BarTitle table
    // leaves the old groups in place.
    model.clear();
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(titles.value().get())) == SQLITE_ROW) {
        const Row row(titles.value().get());
        const qv::Result<QString> name = row.text(QStringLiteral("TitleName"));
        const qv::Result<QString> caption = row.text(QStringLiteral("TitleName") + suffix);
        const qv::Result<bool> visible = row.boolean(QStringLiteral("Visible"));
        // All three values are read before any is checked; when several fail, the error reported
        // is the first in the order name, caption, visible.
        for (const qv::ErrorInfo* e : {&name.error(), &caption.error(), &visible.error()}) {
            if (e->isError())
                return *e;
        }
        // NULL in DefaultList is allowed and becomes an empty name, but the column itself must
        // exist. This test is needed because isNull answers true in both cases.
        if (row.column(QStringLiteral("DefaultList")) < 0)
            return failure(QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal: DefaultList"));
        const QString defaultList = row.isNull(QStringLiteral("DefaultList")) ? QString() : row.text(QStringLiteral("DefaultList")).valueOr({});
        // The model compares names without case, so rows named "Main" and "MAIN" end the read with
        // kDuplicateKey.
        const qv::Result<ClsColumnTitle*> added = model.add(name.value(), caption.value(), visible.value(), defaultList);
        if (!added.ok())
            return added.error();
    }
    // The loop stops on any code but SQLITE_ROW. Only SQLITE_DONE means that every row was read;
    // anything else is an error met while stepping.
    if (rc != SQLITE_DONE)
        return failure(QString::fromUtf8(sqlite3_errmsg(db)));

    // Model positions start at 1, hence the bounds of this loop.
    for (int g = 1; g <= model.count(); ++g) {
        ClsColumnTitle* group = model.item(g);
        qv::Result<Statement> items = prepare(db, "select * from ViewBarList where TitleName = ?1 order by DefaultOrder");
        if (!items.ok())
            return items.error();
        const QByteArray key = group->titleName.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy of the key, so the binding does not
        // depend on the lifetime of the byte array.
        sqlite3_bind_text(items.value().get(), 1, key.constData(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        while ((rc = sqlite3_step(items.value().get())) == SQLITE_ROW) {
            const Row row(items.value().get());
            const qv::Result<QString> name = row.text(QStringLiteral("ListName"));
            const qv::Result<QString> caption = row.text(QStringLiteral("ListName") + suffix);
            const qv::Result<bool> visible = row.boolean(QStringLiteral("Visible"));
            for (const qv::ErrorInfo* e : {&name.error(), &caption.error(), &visible.error()}) {
                if (e->isError())
                    return *e;
            }
            // Same rule as for DefaultList: the column is required, and NULL gives an empty
            // parent, which marks a top-level item.
            if (row.column(QStringLiteral("ParentName")) < 0)
                return failure(QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal: ParentName"));
            const QString parent = row.isNull(QStringLiteral("ParentName")) ? QString() : row.text(QStringLiteral("ParentName")).valueOr({});
            // The column is optional and without it items are visible by default. Once it is there
            // it must hold a usable value: NULL in it ends the read with an error.
            bool defaultVisible = true;
            if (row.hasExactColumn(QStringLiteral("DefaultVisible"))) {
                const qv::Result<bool> dv = row.boolean(QStringLiteral("DefaultVisible"));
                if (!dv.ok())
                    return dv.error();
                defaultVisible = dv.value();
            }
            const qv::Result<ClsColumnList*> added = group->add(name.value(), caption.value(), visible.value(), parent, defaultVisible);
            if (!added.ok())
                return added.error();
        }
        if (rc != SQLITE_DONE)
            return failure(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    return {};
}

// Turns a status into the answer of the public methods, where true means failure. The box appears
// only for a failure.
bool reportReadFailure(const qv::Status& status)
{
    if (status.ok())
        return false;
    qv::ui::MessageBoxRequest request;
    request.title = QStringLiteral("ReadBarInformation");
    request.text = status.error().description;
    qv::ui::messageBoxPort()->show(request);
    return true;
}

} // namespace

bool ClsColumns::readBarInformation(sqlite3* connection)
{
    // Reported before readInto runs, so a null connection leaves the model as it was.
    if (!connection)
        return reportReadFailure(qv::ErrorInfo::make(qv::err::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed.")));
    return reportReadFailure(readInto(*this, connection));
}

// Opens the file read-only for the length of this call. readInto finalises its statements before
// it returns, while db still holds the connection.
bool ClsColumns::readBarInformation(const QString& databasePath)
{
    qv::db::Connection::Options options;
    options.path = databasePath;
    options.readOnly = true;
    options.systemViews = false;
    auto db = qv::db::Connection::open(options);
    // The message joins the path with the reason given by the connection; the model has not been
    // touched yet.
    if (!db.ok())
        return reportReadFailure(qv::ErrorInfo::make(
            qv::err::ObjectClosed, QStringLiteral("Cannot open %1: %2").arg(databasePath, db.error().description)));
    return reportReadFailure(readInto(*this, db.value()->handle()));
}

} // namespace qv::columnbar
