// The catalogue: tables, columns, foreign keys and the columns that reference a key, as the data server
// uses them for "is this record referenced?" and cascading deletes; and the catalogue views that let the
// server's own listing statements run.
#include "connection.h"
#include "schemacatalogue.h"
#include "sqlcatalogue.h"

#include <QTemporaryDir>
#include <sqlite3.h>

#include <gtest/gtest.h>

using namespace qv;
using namespace qv::db;

namespace {

class SchemaCatalogueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Connection::Options options;
        options.path = QStringLiteral(":memory:");
        c = std::move(Connection::open(options)).value();
        ASSERT_TRUE(c->executeScript(QStringLiteral(
            "CREATE TABLE TBLACCOUNT (F_ACCID VARCHAR(36) NOT NULL PRIMARY KEY, F_CODE VARCHAR(10) UNIQUE, F_NAME TEXT);"
            "CREATE TABLE TBLCONTACT (F_CNTCTID VARCHAR(36) PRIMARY KEY,"
            "  F_ACCID VARCHAR(36) NULL REFERENCES TBLACCOUNT (F_ACCID));"
            "CREATE TABLE TBLADDRESS (F_ADDRID VARCHAR(36) PRIMARY KEY,"
            "  F_ACCID VARCHAR(36) NOT NULL REFERENCES tblaccount);"
            "CREATE TABLE TBLLINK (F_ACCID VARCHAR(36) REFERENCES TBLACCOUNT (F_ACCID),"
            "  F_OTHER VARCHAR(36) REFERENCES TBLACCOUNT (F_ACCID) ON DELETE CASCADE, PRIMARY KEY (F_ACCID, F_OTHER));"
            "CREATE TABLE TBLBYCODE (F_CODE VARCHAR(10) REFERENCES TBLACCOUNT (F_CODE));"
            "CREATE VIEW VW_ACCOUNT AS SELECT F_ACCID, F_NAME FROM TBLACCOUNT;")).ok());
    }

    std::unique_ptr<Connection> c;
};

} // namespace

TEST_F(SchemaCatalogueTest, ListsTablesAndViewsByName)
{
    auto tables = c->catalogue().tables();
    ASSERT_TRUE(tables.ok());
    QStringList names;
    for (const TableInfo &t : tables.value())
        names.append(t.name);
    EXPECT_EQ(names, QStringList({"TBLACCOUNT", "TBLADDRESS", "TBLBYCODE", "TBLCONTACT", "TBLLINK", "VW_ACCOUNT"}));
    auto view = c->catalogue().findTable(QStringLiteral("vw_account"));
    ASSERT_TRUE(view.ok() && view.value().has_value());
    EXPECT_EQ(view.value()->kind, ObjectKind::View);
    EXPECT_FALSE(c->catalogue().findTable(QStringLiteral("sysobjects")).value().has_value());
}

TEST_F(SchemaCatalogueTest, DescribesColumns)
{
    auto columns = c->catalogue().columns(QStringLiteral("tblcontact"));
    ASSERT_TRUE(columns.ok());
    ASSERT_EQ(columns.value().size(), 2);
    EXPECT_EQ(columns.value().at(0), (ColumnInfo{"F_CNTCTID", 1, "VARCHAR(36)", false, 1, {}}));
    EXPECT_EQ(columns.value().at(1), (ColumnInfo{"F_ACCID", 2, "VARCHAR(36)", true, 0, {}}));
    EXPECT_EQ(c->catalogue().columns(QStringLiteral("NOPE")).error().number, db::err::NotFound);
    EXPECT_FALSE(c->catalogue().findColumn(QStringLiteral("TBLCONTACT"), QStringLiteral("F_X")).value().has_value());
}

TEST_F(SchemaCatalogueTest, ResolvesForeignKeysThatNameNoColumn)
{
    auto keys = c->catalogue().foreignKeys(QStringLiteral("TBLADDRESS"));
    ASSERT_TRUE(keys.ok());
    ASSERT_EQ(keys.value().size(), 1);
    EXPECT_EQ(keys.value().at(0).referencedTable, QStringLiteral("TBLACCOUNT"));
    EXPECT_EQ(keys.value().at(0).referencedColumn, QStringLiteral("F_ACCID"));
}

TEST_F(SchemaCatalogueTest, ListsColumnsReferencingAKeyWithTheirNullabilityAndCascade)
{
    auto refs = c->catalogue().referencingColumns(QStringLiteral("tblaccount"), QStringLiteral("f_accid"));
    ASSERT_TRUE(refs.ok());
    const QList<ReferencingColumn> expected = {
        {"TBLADDRESS", "F_ACCID", false},
        {"TBLCONTACT", "F_ACCID", true},
        {"TBLLINK", "F_ACCID", false}, // part of the key: never NULL
        {"TBLLINK", "F_OTHER", false, true}, // its rows go with the account
    };
    EXPECT_EQ(refs.value(), expected); // TBLBYCODE refers to another column and is not listed

    auto without = c->catalogue().referencingColumns(QStringLiteral("TBLACCOUNT"), QStringLiteral("F_ACCID"),
                                                     {QStringLiteral("TBLLINK"), QStringLiteral(" tbladdress ")});
    ASSERT_TRUE(without.ok());
    EXPECT_EQ(without.value(), QList<ReferencingColumn>({{"TBLCONTACT", "F_ACCID", true}}));
}

TEST_F(SchemaCatalogueTest, NoticesSchemaChanges)
{
    ASSERT_TRUE(c->catalogue().columns(QStringLiteral("TBLACCOUNT")).ok());
    ASSERT_TRUE(c->executeScript(QStringLiteral("ALTER TABLE TBLACCOUNT ADD COLUMN F_NEW INT")).ok());
    EXPECT_TRUE(c->catalogue().findColumn(QStringLiteral("TBLACCOUNT"), QStringLiteral("F_NEW")).value().has_value());
}

// The translator's view of the columns follows the schema too, under any spelling of the name.
TEST_F(SchemaCatalogueTest, DialectColumnsFollowSchemaChanges)
{
    const sql::Catalogue &dialect = c->dialectCatalogue();
    ASSERT_EQ(dialect.columns(QStringLiteral("TBLACCOUNT"))->size(), 3);
    ASSERT_EQ(dialect.columns(QStringLiteral("tblAccount"))->size(), 3);
    ASSERT_TRUE(c->executeScript(QStringLiteral("ALTER TABLE TBLACCOUNT ADD COLUMN F_NEW DATETIME")).ok());
    for (const QString &name : {QStringLiteral("tblAccount"), QStringLiteral("TBLACCOUNT")}) {
        const auto columns = dialect.columns(name);
        ASSERT_TRUE(columns.has_value());
        ASSERT_EQ(columns->size(), 4) << name.toStdString();
        EXPECT_EQ(columns->last().name, QStringLiteral("F_NEW"));
        EXPECT_EQ(columns->last().declaredType, QStringLiteral("DATETIME"));
    }
    ASSERT_TRUE(c->executeScript(QStringLiteral("DROP TABLE TBLBYCODE")).ok());
    EXPECT_FALSE(dialect.columns(QStringLiteral("TBLBYCODE")).has_value());
}

// The columns as a statement's scope holds them: the names in order with their kinds of value, the
// same list for every spelling of the name, following a change of the schema.
TEST_F(SchemaCatalogueTest, ScopeColumnsCarryTheKindsAndFollowSchemaChanges)
{
    const sql::Catalogue &dialect = c->dialectCatalogue();
    const auto kinds = [&](const QString &table) {
        QStringList out;
        const auto columns = dialect.scopeColumns(table);
        if (!columns)
            return out;
        for (const sql::ScopeColumn &column : *columns)
            out << column.name + u':' + QString::number(int(column.type));
        return out;
    };
    const QString text = QString::number(int(sql::ValueType::Text));
    const QStringList before{QStringLiteral("F_ACCID:") + text, QStringLiteral("F_CODE:") + text,
                             QStringLiteral("F_NAME:") + text};
    EXPECT_EQ(kinds(QStringLiteral("TBLACCOUNT")), before);
    EXPECT_EQ(kinds(QStringLiteral("tblaccount")), before);
    ASSERT_TRUE(c->executeScript(QStringLiteral("ALTER TABLE TBLACCOUNT ADD COLUMN F_SINCE DATETIME")).ok());
    EXPECT_EQ(kinds(QStringLiteral("TBLACCOUNT")),
              before + QStringList{QStringLiteral("F_SINCE:") + QString::number(int(sql::ValueType::Date))});
    // The kinds are those the declared types give, as the columns themselves tell them.
    const auto columns = dialect.columns(QStringLiteral("TBLACCOUNT")).value();
    const auto scoped = dialect.scopeColumns(QStringLiteral("TBLACCOUNT")).value();
    ASSERT_EQ(columns.size(), scoped.size());
    for (qsizetype i = 0; i < columns.size(); ++i)
        EXPECT_EQ(columns.at(i).type(), sql::valueTypeOfDeclared(columns.at(i).declaredType)) << i;
    ASSERT_TRUE(c->executeScript(QStringLiteral("DROP TABLE TBLBYCODE")).ok());
    EXPECT_FALSE(dialect.scopeColumns(QStringLiteral("TBLBYCODE")).has_value());
}

// One reading for a call: the version is asked once in the scope, and a change is seen by the next one.
TEST_F(SchemaCatalogueTest, OneReadingHoldsForItsScopeOnly)
{
    const auto width = [&] { return c->catalogue().columns(QStringLiteral("TBLACCOUNT")).value().size(); };
    {
        const SchemaCatalogue::OneReading call(c->catalogue());
        ASSERT_EQ(width(), 3);
        ASSERT_TRUE(c->executeScript(QStringLiteral("ALTER TABLE TBLACCOUNT ADD COLUMN F_NEW INT")).ok());
        EXPECT_EQ(width(), 3);
        {
            const SchemaCatalogue::OneReading nested(c->catalogue());
            EXPECT_EQ(width(), 3);
        }
        EXPECT_EQ(width(), 3); // the outer scope still holds its reading
        c->catalogue().invalidate();
        EXPECT_EQ(width(), 4);
    }
    ASSERT_TRUE(c->executeScript(QStringLiteral("ALTER TABLE TBLACCOUNT ADD COLUMN F_NEWER INT")).ok());
    {
        const SchemaCatalogue::OneReading call(c->catalogue());
        EXPECT_EQ(width(), 5);
        EXPECT_EQ(c->dialectCatalogue().columns(QStringLiteral("TBLACCOUNT"))->size(), 5);
    }
    ASSERT_TRUE(c->executeScript(QStringLiteral("DROP TABLE TBLBYCODE")).ok());
    EXPECT_FALSE(c->catalogue().findTable(QStringLiteral("TBLBYCODE")).value().has_value());
}

TEST_F(SchemaCatalogueTest, RunsTheServerListingOverCatalogueViews)
{
    // The referencing-table listing as the data server writes it (the parts SQLite reads unchanged).
    const QString sql = QStringLiteral(
        "SELECT SO.name AS ReferingTable, SC.name AS ReferingField, SC.IsNullable AS IsNullable\r\n"
        "FROM sysobjects SO \r\n"
        "    INNER JOIN syscolumns SC ON SO.id = SC.id \r\n"
        "    INNER JOIN sysforeignkeys FK ON SC.id = FK.fkeyid AND SC.colid = FK.fkey \r\n"
        "WHERE FK.rkeyid = OBJECT_ID( 'TBLACCOUNT' ) \r\n"
        "    AND rkey = ( \r\n"
        "        SELECT colid \r\n"
        "       FROM syscolumns \r\n"
        "       WHERE name = 'f_accid' AND id = OBJECT_ID( 'TBLACCOUNT' ) \r\n"
        "       ) \r\n"
        "    AND SO.name NOT IN ( 'TBLLINK' ) \r\n"
        "GROUP BY SO.name, SC.name \r\n"
        "ORDER BY ReferingTable ASC , ReferingField ASC ");
    auto rows = c->query(sql);
    ASSERT_TRUE(rows.ok()) << rows.error().description.toStdString();
    ASSERT_EQ(rows.value().recordCount(), 2);
    EXPECT_EQ(rows.value().value(0, 0), Variant::fromString(QStringLiteral("TBLADDRESS")));
    EXPECT_EQ(rows.value().value(0, 2), Variant::fromLong(0));
    EXPECT_EQ(rows.value().value(1, 0), Variant::fromString(QStringLiteral("TBLCONTACT")));
    EXPECT_EQ(rows.value().value(1, 1), Variant::fromString(QStringLiteral("F_ACCID")));
    EXPECT_EQ(rows.value().value(1, 2), Variant::fromLong(1));

    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT OBJECT_ID('dbo.[TBLACCOUNT]') = OBJECT_ID('tblaccount')")).value(),
              Variant::fromLong(1));
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT OBJECT_ID('NO_SUCH_TABLE')")).value(), Variant::null());
}

namespace {

// How often a connection asked the schema's version.
int versionAsked(unsigned, void *count, void *, void *sql)
{
    if (QByteArray(static_cast<const char *>(sql)) == "PRAGMA schema_version")
        ++*static_cast<int *>(count);
    return 0;
}

} // namespace

// In a write transaction no other connection can change the schema: the version asked there holds until
// the transaction ends, unless the connection itself prepares a schema change.
TEST(SchemaCatalogueInTransaction, AsksTheVersionOnceAWriteTransaction)
{
    QTemporaryDir dir;
    Connection::Options options;
    options.path = dir.filePath(QStringLiteral("schema.db"));
    options.create = true;
    auto maker = std::move(Connection::open(options)).value();
    ASSERT_TRUE(maker->executeScript(QStringLiteral("CREATE TABLE T (A INT, B TEXT);")).ok());
    auto w = std::move(Connection::open(options)).value();
    int asked = 0;
    sqlite3_trace_v2(w->handle(), SQLITE_TRACE_STMT, &versionAsked, &asked);
    const auto width = [&] { return w->catalogue().columns(QStringLiteral("T")).value().size(); };

    ASSERT_EQ(width(), 2);
    ASSERT_EQ(width(), 2);
    EXPECT_EQ(asked, 2); // outside a transaction every look-up asks
    ASSERT_TRUE(w->beginTransaction().ok());
    ASSERT_EQ(width(), 2);
    ASSERT_EQ(width(), 2);
    ASSERT_EQ(width(), 2);
    EXPECT_EQ(asked, 3);
    ASSERT_TRUE(w->commitTransaction().ok());

    // After the transaction another connection's change is seen in the next one.
    ASSERT_TRUE(maker->executeScript(QStringLiteral("ALTER TABLE T ADD COLUMN C INT")).ok());
    ASSERT_TRUE(w->beginTransaction().ok());
    EXPECT_EQ(width(), 3);
    EXPECT_EQ(asked, 4);
    ASSERT_TRUE(w->rollbackTransaction().ok());
    ASSERT_TRUE(maker->executeScript(QStringLiteral("ALTER TABLE T ADD COLUMN D INT")).ok());
    ASSERT_TRUE(w->beginTransaction().ok());
    EXPECT_EQ(width(), 4); // a rollback ends the reading as a commit does
    EXPECT_EQ(asked, 5);

    // The connection's own schema change, in the transaction that holds the reading, is seen at once,
    // and from then on the version is asked again every time.
    ASSERT_TRUE(w->executeScript(QStringLiteral("ALTER TABLE T ADD COLUMN E INT")).ok());
    EXPECT_EQ(width(), 5);
    EXPECT_EQ(width(), 5);
    EXPECT_EQ(asked, 7);
    ASSERT_TRUE(w->commitTransaction().ok());
    sqlite3_trace_v2(w->handle(), 0, nullptr, nullptr);
}

namespace {

// What SQLite's pragmas tell of one object, asked for it alone: the catalogue reads every object in
// one statement and must come to the same.
QList<ColumnInfo> columnsAskedAlone(sqlite3 *db, const QString &table)
{
    QList<ColumnInfo> out;
    sqlite3_stmt *stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT cid, name, type, \"notnull\", pk, dflt_value FROM pragma_table_info(?1)",
                                 -1, &stmt, nullptr),
              SQLITE_OK);
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto text = [&](int i) {
            const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
            return data ? QString::fromUtf8(data) : QString();
        };
        const int key = sqlite3_column_int(stmt, 4);
        out.append(ColumnInfo{text(1), sqlite3_column_int(stmt, 0) + 1, text(2),
                              sqlite3_column_int(stmt, 3) == 0 && key == 0, key, text(5)});
    }
    sqlite3_finalize(stmt);
    return out;
}

} // namespace

// Names that need quoting, a view, tables without keys or without a rowid, keys of several columns that
// name no column, defaults: each object's columns and keys come out as its own pragmas give them.
TEST(SchemaCatalogueReading, ReadsEveryObjectAsItsOwnPragmasTell)
{
    Connection::Options options;
    options.path = QStringLiteral(":memory:");
    auto c = std::move(Connection::open(options)).value();
    ASSERT_TRUE(c->executeScript(QStringLiteral(
        "CREATE TABLE \"Order Head\" (\"It's\" INTEGER, \"Part\" TEXT DEFAULT 'x''y', Qty REAL NOT NULL DEFAULT 0,"
        "  PRIMARY KEY (\"It's\", \"Part\"));"
        "CREATE TABLE [Order Line] (LINEID INT PRIMARY KEY, HEAD INTEGER, PART TEXT, F_NOTE TEXT,"
        "  FOREIGN KEY (HEAD, PART) REFERENCES \"order head\" ON DELETE CASCADE,"
        "  FOREIGN KEY (F_NOTE) REFERENCES Loose (Word));"
        "CREATE TABLE Loose (Word, Said DATETIME DEFAULT (datetime('now', 'localtime')));"
        "CREATE TABLE zNoRowid (K TEXT PRIMARY KEY, V BLOB) WITHOUT ROWID;"
        "CREATE VIEW \"View \"\"Q\"\"\" AS SELECT LINEID, PART AS P, HEAD + 1 FROM [Order Line];"
        "CREATE INDEX IX_LINE ON [Order Line] (PART);")).ok());

    const auto tables = c->catalogue().tables();
    ASSERT_TRUE(tables.ok());
    const QList<TableInfo> expectedTables = {
        {"Loose", ObjectKind::Table},      {"Order Head", ObjectKind::Table}, {"Order Line", ObjectKind::Table},
        {"View \"Q\"", ObjectKind::View}, {"zNoRowid", ObjectKind::Table},
    };
    EXPECT_EQ(tables.value(), expectedTables);
    for (const TableInfo &table : expectedTables) {
        const auto columns = c->catalogue().columns(table.name.toLower());
        ASSERT_TRUE(columns.ok()) << table.name.toStdString();
        const QList<ColumnInfo> alone = columnsAskedAlone(c->handle(), table.name);
        EXPECT_FALSE(alone.isEmpty()) << table.name.toStdString();
        EXPECT_EQ(columns.value(), alone) << table.name.toStdString();
    }
    EXPECT_EQ(c->catalogue().columns(QStringLiteral("ORDER HEAD")).value().at(1),
              (ColumnInfo{"Part", 2, "TEXT", false, 2, "'x''y'"}));

    struct KeysCase {
        QString table;
        QList<ForeignKeyInfo> keys;
    };
    const QList<KeysCase> keyCases = {
        {"order line",
         {{"Order Line", "F_NOTE", "Loose", "Word", 1, false},
          {"Order Line", "HEAD", "Order Head", "It's", 2, true},
          {"Order Line", "PART", "Order Head", "Part", 2, true}}},
        {"Order Head", {}},
        {"LOOSE", {}},
        {"znorowid", {}},
        {"View \"Q\"", {}},
    };
    for (const KeysCase &keyCase : keyCases) {
        const auto keys = c->catalogue().foreignKeys(keyCase.table);
        ASSERT_TRUE(keys.ok()) << keyCase.table.toStdString();
        EXPECT_EQ(keys.value(), keyCase.keys) << keyCase.table.toStdString();
    }
    const auto refs = c->catalogue().referencingColumns(QStringLiteral("ORDER HEAD"), QStringLiteral("it's"));
    ASSERT_TRUE(refs.ok());
    EXPECT_EQ(refs.value(), QList<ReferencingColumn>({{"Order Line", "HEAD", true, true}}));
}

// Connections whose schemas read the same share one reading (a data server opens one for each log-in);
// a change of the schema, or a temporary table of one connection, makes a reading of its own.
TEST(SchemaCatalogueReading, ConnectionsOverOneSchemaShareOneReading)
{
    QTemporaryDir dir;
    Connection::Options options;
    options.path = dir.filePath(QStringLiteral("shared.db"));
    options.create = true;
    auto first = std::move(Connection::open(options)).value();
    ASSERT_TRUE(first->executeScript(QStringLiteral("CREATE TABLE T (A INT, B TEXT);")).ok());
    auto second = std::move(Connection::open(options)).value();
    auto shadowed = std::move(Connection::open(options)).value();
    ASSERT_TRUE(shadowed->executeScript(QStringLiteral("CREATE TEMP TABLE SCRATCH (X INT);")).ok());
    const auto columns = [](Connection &c) { return c.catalogue().columns(QStringLiteral("T")).value(); };

    const QList<ColumnInfo> kept = columns(*first);
    EXPECT_TRUE(SchemaCatalogue::sameColumns(kept, columns(*second)));
    EXPECT_EQ(columns(*shadowed), kept);
    EXPECT_FALSE(SchemaCatalogue::sameColumns(kept, columns(*shadowed)));

    ASSERT_TRUE(second->executeScript(QStringLiteral("ALTER TABLE T ADD COLUMN C INT")).ok());
    for (Connection *c : {first.get(), second.get(), shadowed.get()}) {
        const QList<ColumnInfo> now = columns(*c);
        ASSERT_EQ(now.size(), 3);
        EXPECT_EQ(now.last().name, QStringLiteral("C"));
        EXPECT_FALSE(SchemaCatalogue::sameColumns(kept, now));
    }
    EXPECT_TRUE(SchemaCatalogue::sameColumns(columns(*first), columns(*second)));
}
