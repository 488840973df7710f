// The sample schema declares column types the way the system's schema does (DATETIME, VARCHAR,
// INT, MONEY, BIT), so that the catalogue gives the translator the same information it has in use.
#include "testdatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <utility>

namespace qv::sql::test {

// Views count as tables, since a query reads them alike. The name is bound and not pasted into the
// SQL, so quotes in it do no harm, and NOCASE ignores case for ASCII letters only.
bool SchemaCatalogue::hasTable(const QString& name) const
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(m_db, "SELECT 1 FROM sqlite_schema WHERE type IN ('table','view') AND name = ?1 COLLATE NOCASE",
                       -1, &stmt, nullptr);
    const QByteArray n = name.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy of the name, so the buffer need not outlive
    // the call.
    sqlite3_bind_text(stmt, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    return found;
}

// Answers false both for a plain table and for a name that does not exist; hasTable tells these
// two apart.
bool SchemaCatalogue::isView(const QString& name) const
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(m_db, "SELECT 1 FROM sqlite_schema WHERE type = 'view' AND name = ?1 COLLATE NOCASE", -1,
                       &stmt, nullptr);
    const QByteArray n = name.toUtf8();
    sqlite3_bind_text(stmt, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    return found;
}

std::optional<QList<ColumnInfo>> SchemaCatalogue::columns(const QString& table) const
{
    if (!hasTable(table))
        return std::nullopt;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(m_db, "SELECT name, type, dflt_value FROM pragma_table_info(?1)", -1, &stmt, nullptr);
    const QByteArray n = table.toUtf8();
    sqlite3_bind_text(stmt, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
    QList<ColumnInfo> out;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ColumnInfo column{QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))),
                          QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)))};
        // SQLite gives NULL here when no default is declared, and the column's default text is
        // then left unset. A declared default comes as its source text, so DEFAULT 0 gives "0".
        if (const auto* fallback = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)))
            column.defaultText = QString::fromUtf8(fallback);
        out.append(column);
    }
    sqlite3_finalize(stmt);
    return out;
}

// The catalogue starts with a null handle, because the connection is opened in the body, and is
// replaced once there is one. Each object gets a private in-memory database that ends with it. The
// check does not stop the test, as a fatal one cannot be used in a constructor.
TestDatabase::TestDatabase(const FunctionOptions& options) : m_catalogue(nullptr)
{
    sqlite3_open(":memory:", &m_db);
    // Double-quoted texts are names only, never strings.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    m_catalogue = SchemaCatalogue(m_db);
    const auto registered = registerFunctions(m_db, options);
    EXPECT_TRUE(registered.ok()) << registered.error().message.toStdString();
}

TestDatabase::~TestDatabase()
{
    // SQLite refuses to close a connection that still has open statements, so every statement
    // prepared on it must be finalized before this point.
    sqlite3_close(m_db);
}

// Returns an empty text on success and the error otherwise. The caller has to finalize the
// statement in both cases; after a failed prepare it is null, which sqlite3_finalize accepts. Only
// the first statement of the text is prepared.
QString TestDatabase::prepareBound(const QString& sqliteSql, sqlite3_stmt** stmt)
{
    const QByteArray sql = sqliteSql.toUtf8();
    // Reading and clearing the flag in one step, before anything can fail, makes the values serve
    // a single statement. A later call with hand-written SQL then binds nothing.
    const bool bind = std::exchange(m_pending, false);
    if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), stmt, nullptr) != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(m_db));
    if (!bind)
        return QString();
    // Catches values that belong to another text. A parameter used in several places counts once,
    // so shared values pass this check.
    if (sqlite3_bind_parameter_count(*stmt) != int(m_parameters.values.size()))
        return QStringLiteral("%1 parameters in the text, %2 values")
            .arg(sqlite3_bind_parameter_count(*stmt))
            .arg(m_parameters.values.size());
    int index = 0;
    for (const BoundValue& value : m_parameters.values) {
        // SQLite numbers its parameters from 1, so the index goes up before it is used.
        ++index;
        if (value.kind == BoundValue::Kind::Integer) {
            sqlite3_bind_int64(*stmt, index, value.integer);
        } else {
            const QByteArray text = value.text.toUtf8();
            sqlite3_bind_text(*stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
    }
    return QString();
}

// With values pending, the text is run as one prepared statement; otherwise sqlite3_exec runs all
// the statements in it. An empty answer means success.
QString TestDatabase::exec(const QString& sqliteSql)
{
    if (m_pending) {
        sqlite3_stmt* stmt = nullptr;
        QString error = prepareBound(sqliteSql, &stmt);
        if (error.isEmpty()) {
            int rc;
            // Rows are thrown away, but stepping goes on to the end, since an error may come up at
            // a later row.
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            }
            if (rc != SQLITE_DONE)
                error = QString::fromUtf8(sqlite3_errmsg(m_db));
        }
        sqlite3_finalize(stmt);
        return error;
    }
    char* message = nullptr;
    const QByteArray sql = sqliteSql.toUtf8();
    if (sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, &message) == SQLITE_OK)
        return QString();
    // The message is allocated by SQLite: it is copied first and then freed with sqlite3_free.
    const QString error = QString::fromUtf8(message ? message : "error");
    sqlite3_free(message);
    return error;
}

// Joins columns with '|' and rows with ';'. No rows give an empty text, and a stored text 'NULL'
// looks the same as a null.
QString TestDatabase::rows(const QString& sqliteSql)
{
    sqlite3_stmt* stmt = nullptr;
    if (const QString error = prepareBound(sqliteSql, &stmt); !error.isEmpty()) {
        sqlite3_finalize(stmt);
        return QStringLiteral("ERROR: ") + error;
    }
    QStringList rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QStringList values;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            // The type is asked before the text is read, because reading a value as text may
            // convert it.
            if (sqlite3_column_type(stmt, i) == SQLITE_NULL)
                values << QStringLiteral("NULL");
            else
                values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
        }
        rows << values.join(u'|');
    }
    QString out = rows.join(u';');
    // An error part of the way replaces the rows read so far. The message is fetched before the
    // statement is finalized, while it still describes this failure.
    if (rc != SQLITE_DONE)
        out = QStringLiteral("ERROR: ") + QString::fromUtf8(sqlite3_errmsg(m_db));
    sqlite3_finalize(stmt);
    return out;
}

// Besides returning the SQL, this sets up the state for the next exec or rows call, which binds
// the values gathered here. A failed translation returns a text starting with "ERROR: ", which
// callers test for.
QString TestDatabase::translated(const QString& dialectSql, bool withCatalogue)
{
    TranslateOptions options;
    options.catalogue = withCatalogue ? &m_catalogue : nullptr;
    options.parameters = m_bindValues ? &m_parameters : nullptr;
    options.shareEqualValues = m_shareEqualValues;
    m_pending = m_bindValues;
    const auto sql = translate(dialectSql, m_renderer, options);
    if (!sql)
        return QStringLiteral("ERROR: ") + sql.error().text();
    return sql.value();
}

// Stops at a translation error, so that the error text is not itself run as SQL.
QString TestDatabase::run(const QString& dialectSql, bool withCatalogue)
{
    const QString sql = translated(dialectSql, withCatalogue);
    if (sql.startsWith(u"ERROR: "))
        return sql;
    return rows(sql);
}

// Needs a database with no values pending, so call it before translating with binding on: the many
// statements here run only through sqlite3_exec.
void TestDatabase::createSampleSchema()
{
    const QString error = exec(QStringLiteral(R"(
        CREATE TABLE TBLNOTE (F_NOTEID VARCHAR(36) PRIMARY KEY, F_TITLE VARCHAR(50), F_DATE DATETIME,
                              F_CODE VARCHAR(20), F_COUNT INT, F_AMOUNT MONEY);
        INSERT INTO TBLNOTE VALUES ('N1', 'Alpha', '2003-03-15 00:00:00', '03/15/2003', 5, 12.5);
        INSERT INTO TBLNOTE VALUES ('N2', 'beta', '2003-03-15 14:30:00', 'B-2', 7, NULL);
        INSERT INTO TBLNOTE VALUES ('N3', 'Gamma', '2003-01-31 09:00:00', NULL, NULL, 3);
        INSERT INTO TBLNOTE VALUES ('N4', 'delta[x]', '1899-12-30 17:45:30', '50%', 0, 0);
        CREATE TABLE TBLACL (F_RECID VARCHAR(36), F_UID INT, F_ISPRIMARY BIT DEFAULT 0);
        INSERT INTO TBLACL VALUES ('N1', 1, 1), ('N2', 2, 1), ('N3', 2, 0);
        CREATE TABLE TBLUSER (F_UID INT PRIMARY KEY, F_ULOGINNAME VARCHAR(30), F_ULOGINPSWD VARCHAR(100),
                              F_TEAMID INT, F_CREATORID INT);
        INSERT INTO TBLUSER VALUES (1, 'ann', 'secret', 10, 0), (2, 'bob', 'hidden', 20, 1);
        CREATE TABLE TEMPCDSTATUS (F_HOSTRECID VARCHAR(36), F_HOSTUID INT, F_HOEDITINGCOUNT INT, F_COEDITINGCOUNT INT);
        INSERT INTO TEMPCDSTATUS VALUES ('H1', 1, 2, 1), ('H2', 2, 0, 3);
        CREATE VIEW VW_NOTE AS SELECT F_NOTEID, F_TITLE, coalesce(F_DATE, F_DATE) AS F_ANYDATE FROM TBLNOTE;
    )"));
    // A fatal check ends this function alone; the calling test goes on after it.
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
}

} // namespace qv::sql::test
