// An in-memory SQLite database with the dialect's functions registered, a catalogue read from its
// own schema, and helpers that translate dialect SQL, run it and give back the rows as text
// ("a|b;c|d", NULL written as NULL), so that tests compare what the database answers.
#pragma once

#include "sql/catalogue.h"
#include "sql/sqlitefunctions.h"
#include "sql/sqliterenderer.h"
#include "sql/translate.h"

#include <QString>
#include <QStringList>

struct sqlite3;
struct sqlite3_stmt;

namespace qv::sql::test {

// A catalogue that reads table_info of the database it is given.
class SchemaCatalogue final : public Catalogue {
public:
    explicit SchemaCatalogue(sqlite3* db) : m_db(db) {}
    [[nodiscard]] bool hasTable(const QString& name) const override;
    [[nodiscard]] std::optional<QList<ColumnInfo>> columns(const QString& table) const override;
    [[nodiscard]] bool isView(const QString& name) const override;

private:
    sqlite3* m_db;
};

class TestDatabase {
public:
    explicit TestDatabase(const FunctionOptions& options = {});
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    [[nodiscard]] sqlite3* handle() const { return m_db; }
    [[nodiscard]] const Catalogue& catalogue() const { return m_catalogue; }

    // Runs SQLite SQL (one or more statements); the error text, empty on success.
    QString exec(const QString& sqliteSql);
    // Runs one SQLite query; rows as "a|b;c|d". On failure the answer is "ERROR: <message>".
    QString rows(const QString& sqliteSql);

    // Translates dialect SQL (with the catalogue unless `withCatalogue` is false) and runs it.
    QString run(const QString& dialectSql, bool withCatalogue = true);
    // The SQLite text of dialect SQL, or "ERROR: <message>".
    QString translated(const QString& dialectSql, bool withCatalogue = true);

    // Tables TBLNOTE, TBLACL, TBLUSER, TEMPCDSTATUS and view VW_NOTE with a few known rows.
    void createSampleSchema();

    // From now on translated() collects the values as parameters, and the next exec() or rows()
    // binds the values of the last translation.
    void setBindValues(bool on) { m_bindValues = on; }
    // With values bound: equal values share one parameter, as the data server's reads have them.
    void setShareEqualValues(bool on) { m_shareEqualValues = on; }
    [[nodiscard]] const StatementParameters& lastParameters() const { return m_parameters; }

private:
    // Prepares one statement and binds the pending parameters; the error text, empty on success.
    QString prepareBound(const QString& sqliteSql, sqlite3_stmt** stmt);

    bool m_bindValues = false;
    bool m_shareEqualValues = false;
    bool m_pending = false; // the last translation's parameters wait for exec() or rows()
    StatementParameters m_parameters;
    sqlite3* m_db = nullptr;
    SchemaCatalogue m_catalogue;
    SqliteRenderer m_renderer;
};

} // namespace qv::sql::test
