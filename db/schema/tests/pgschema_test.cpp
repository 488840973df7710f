// The server schema on PostgreSQL: every step applies once from the same files, the database it makes
// has SQLite's tables, columns, keys, indexes and views, its views and content rows answer the same
// values over one fixture, the PostgreSQL forms of the triggers act as SQLite's, and the ledger and
// the refusal of untranslatable steps work as on SQLite; tables given keys later keep their rows on both.
#include "backends.h"
#include "pgschematool.h"
#include "pgtestserver.h"
#include "temporarydatabase.h"
#include "temporarypgdatabase.h"

#include "db/connection.h"
#include "db/dberrors.h"
#include "db/readpolicy.h"
#include "pgdb/pgconnection.h"
#include "value/datevalue.h"

#include <sqlite3.h>

#ifdef QUORVEL_WITH_DATAHOST
#include "clientguard.h"
#endif

#include <QDateTime>
#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <limits>

#include <QSet>

using namespace qv;
using qv::pg::PgConnection;
using qv::pg::testing::PgTestServer;
using qv::schema::PgSchemaTool;
using qv::schema::SchemaStep;
using qv::schema::SchemaTool;

namespace {

// The server answers the name it really gave, which is why the connection uses name.value() and
// not the prefix. Null stands for either failure, to make the database or to connect, and the
// caller owns the connection.
std::unique_ptr<PgConnection> freshDatabase(PgTestServer *server, const QString &prefix)
{
    auto name = server->createDatabase(prefix);
    if (!name.ok())
        return nullptr;
    auto connection = PgConnection::open(server->options(name.value()));
    return connection.ok() ? std::move(connection).value() : nullptr;
}

// Wraps the steps written for SQLite in the tool that translates and applies them on PostgreSQL. A
// new tool is made for each call, so callers share none.
PgSchemaTool serverTool()
{
    return PgSchemaTool(SchemaTool::serverSchema().value());
}

// A few rows for every view to show something: users, a role, nodes with a file, accounts with their
// access lists and addresses, a contact, a hotel expense, a product, an opportunity with its members'
// forecasts (one in another currency), a sales method with stages and a quota, a forecast
// snapshot, and two appointments (one repeating, one without an end). Written for SQLite and put
// into PostgreSQL's form by the same translation as the steps.
const char *const kFixture = R"SQL(
INSERT INTO TBLUSER (F_UID, F_ULOGINNAME, F_UNAME, F_TEAMID, F_LEADERID, F_CREATORID, F_MRMPSNID, F_ISDBO)
VALUES (1, 'ann', 'Ann', 1, NULL, NULL, NULL, 1), (2, 'Bob', 'Bob', 0, 1, 1, 1, 0);
INSERT INTO TBLROLE (F_RMASK, F_RNAME, F_CREATORID, F_MRMPSNID) VALUES (1, 'Sales', 1, 2), (2, 'Lead', NULL, NULL);
INSERT INTO TBLFILE (F_FILEID, F_FNAME, F_FTYPE, F_FSIZE, F_FDATA) VALUES ('F1', 'a.doc', 'doc', 3, X'0A0B0C');
INSERT INTO TBLCDNODE (F_NODEID, F_PNODEID, F_NODENAME, F_FILEID, F_CREATORID, F_CREATTIME)
VALUES ('N1', NULL, 'root', NULL, 1, '2003-05-20 10:11:12'), ('N2', 'N1', 'child', 'F1', 2, NULL);
INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME, F_ACCNAME, F_ACCCURRIDX, F_CREATORID, F_CREATTIME)
VALUES ('A1', 'Acme', 'Acme Ltd', 1, 1, '2003-05-20 10:11:12'), ('A2', 'beta', 'Beta', NULL, 2, NULL);
INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('A1', 1, 1), ('A1', 2, 0), ('A2', 2, 1), ('C1', 1, 1);
INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ISPRIMARY, F_ADDRCITY) VALUES ('D1', 'A1', 1, 'Paris'), ('D2', 'A1', 0, 'Lyon');
INSERT INTO TBLCONTACT (F_CNTCTID, F_ACCID, F_SURNAME, F_BIRTHDAY) VALUES ('C1', 'A1', 'Zhang', '1970-01-02');
INSERT INTO TBLEXPNSRPT (F_EPID) VALUES ('E1');
INSERT INTO TBLEXPNSITEM (F_EPIID, F_EPID, F_EPIAMOUNT, F_EPIEXRATE, F_EPIORGCURRIDX)
VALUES ('I1', 'E1', 12.3456, 1.5, 2);
INSERT INTO TBLHOTELEPI (F_HEPITEMID, F_EPIID, F_ROOMRATE) VALUES ('H1', 'I1', 99.99);
INSERT INTO TBLPRDTMPLT (F_PRDTID, F_PRDTNAME, F_UNIT) VALUES ('T1', 'Widget', 'pcs');
INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME, F_PRDTID, F_FPRDUNUSED1) VALUES ('P1', 'Bolt', 'T1', 0.25), ('P2', 'Nut', NULL, NULL);
INSERT INTO TBLSALEMETHOD (F_SMETHODIDX, F_SMETHODNAME, F_ISPRIMARY) VALUES (1, 'Direct', 1);
INSERT INTO TBLSALESTAGE (F_SSTAGEIDX, F_SMETHODIDX, F_SSTAGEORDER, F_SSTAGENAME) VALUES (1, 1, 1, 'Lead'), (2, 1, 2, 'Offer');
INSERT INTO TBLSALEQUOTA (F_UID, F_UTYPE, F_SSTAGEIDX, F_SMETHODIDX, F_QUOTA, F_SELFMODIFY) VALUES (2, 1, 2, 1, 1500.5, 1);
INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID, F_SMETHODIDX, F_SSTAGEIDX, F_OPPCLSDATE)
VALUES ('O1', 'Deal', 'A1', 1, 2, '2004-02-03 00:00:00');
INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('O1', 1, 1), ('O1', 2, 0);
INSERT INTO TBLOPPVSPRD (F_RECID, F_OPPID, F_PRDID, F_PRDCOUNT) VALUES ('V1', 'O1', 'P1', 2.5);
INSERT INTO TBLOPPFORECAST (F_OPPID, F_UID, F_OFCREVENUE, F_OFCEXRATE, F_OFCPRBBLT) VALUES ('O1', 1, 200, 1.5, 40), ('O1', 2, 80, NULL, 50);
INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME, F_ACTORID, F_ACTASSTYPEIDX, F_CREATORID, F_ACTESDATE, F_ACTESTIME,
    F_ACTEETIME, F_ACCID, F_OPPID, F_STAGEIDX, F_ACTNEEDREPT, F_ACTREPTIDX)
VALUES ('K1', 'Visit', 1, 1, 1, '2004-02-02 00:00:00', '1899-12-30 10:00:00', '1899-12-30 11:30:00', 'A1', 'O1', 2, 1, 3),
    ('K2', 'Call', 2, 1, 2, '2004-02-03 00:00:00', '1899-12-30 09:00:00', NULL, NULL, NULL, NULL, 0, NULL);
INSERT INTO TBLOPPFCSTAT (F_OFCSID, F_UID, F_UTYPE, F_OFCSDATATYPE, F_OFCSDURATYPE, F_OFCSDATE, F_REVISION, F_CREATORID, F_CREATTIME)
VALUES ('S1', -1, 3, 1, 2, '2004-02-01 00:00:00', 1, 1, '2004-02-01 09:00:00');
)SQL";

// One value as text that reads the same from both back-ends (SQLite keeps a BIT as a number).
QString canonical(const Variant &v)
{
    // Text is quoted and numbers are not, so the text '1' differs from the number 1 and the text
    // 'NULL' from a missing value. A BIT that is true reads "1" either way: through the Boolean
    // case from PostgreSQL, through the default case as SQLite's number. Fifteen digits leave out
    // the last places, where a decimal and a floating value of the same amount may part.
    switch (v.type()) {
    case VarType::Empty:
    case VarType::Null:
        return QStringLiteral("NULL");
    case VarType::Boolean:
        return v.toBoolean().value() ? QStringLiteral("1") : QStringLiteral("0");
    case VarType::Date:
        return dates::toIsoText(v.toDate().value());
    case VarType::String:
        return u'\'' + v.stringRef() + u'\'';
    case VarType::Binary:
        return QString::fromLatin1(v.binary().toHex());
    default:
        return QString::number(v.toDouble().value(), 'g', 15);
    }
}

// The rows of a query as sorted lines of column=value, with the time a default stamped "now" read
// as such (the back-ends ran the steps at different moments).
QStringList rowsOf(const Recordset &set)
{
    // Taken once for the whole set, so all rows are measured against the same moment. The
    // fixture's own dates lie between 1899 and 2004, far from now, and are compared by value.
    const double now = dates::fromIsoText(QDateTime::currentDateTime().toString(Qt::ISODate)).valueOr(0);
    QStringList rows;
    for (int r = 0; r < set.recordCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < set.fieldCount(); ++c) {
            const Variant v = set.value(r, c);
            QString text = canonical(v);
            if (v.type() == VarType::Date && std::abs(v.toDate().value() - now) < 1.0)
                text = QStringLiteral("<now>");
            // Names are put in upper case because the back-ends may report a column in different
            // case. The cells stay in the order of the columns, so a column in another place makes
            // the lines differ.
            cells.append(set.field(c).name.toUpper() + u'=' + text);
        }
        rows.append(cells.join(QStringLiteral(", ")));
    }
    // Without ORDER BY neither back-end promises an order of rows, and difference() compares the
    // lists line by line.
    rows.sort();
    return rows;
}

// What one list has that the other has not ("" when they agree, order aside for rows).
std::string difference(const QStringList &postgres, const QStringList &sqlite)
{
    // The order counts here: callers whose lines have no natural order must sort both lists first.
    // The PostgreSQL list goes first, since the messages name the sides by position.
    if (postgres == sqlite)
        return {};
    QStringList text;
    for (const QString &line : postgres) {
        if (!sqlite.contains(line))
            text.append(QStringLiteral("  PostgreSQL only: ") + line);
    }
    for (const QString &line : sqlite) {
        if (!postgres.contains(line))
            text.append(QStringLiteral("  SQLite only:     ") + line);
    }
    // Reached when each line occurs on the other side and the lists still differ. With {a, a, b}
    // against {a, b}, no line is missing on either side, so the loops add nothing and this text
    // keeps the result from looking like agreement.
    if (text.isEmpty())
        text.append(QStringLiteral("  same lines in another order or number"));
    return text.join(u'\n').toStdString();
}

// The whole schema on both back-ends, with the fixture, made once for the tests that only read.
class BothBackEnds : public ::testing::Test
{
protected:
    // Runs once before the suite's first test. A failure is kept in the static members and the
    // method returns, leaving the later pointers null; SetUp() then reports it for each test. The
    // order matters: both schemas must stand before the fixture's rows can go in.
    static void SetUpTestSuite()
    {
        s_server = PgTestServer::shared();
        if (!s_server)
            return;
        s_sqlite = new schema::testing::TemporaryDatabase;
        // The connections are kept as raw pointers because the static members outlive this method;
        // TearDownTestSuite() deletes them.
        s_lite = s_sqlite->connect().release();
        s_pg = freshDatabase(s_server, QStringLiteral("both")).release();
        if (!s_lite || !s_pg)
            return;
        // The list of applied versions is kept as well as the success, because the ledger test
        // compares it with the steps.
        s_applied = new Result<QList<int>>(serverTool().apply(*s_pg));
        if (!s_applied->ok())
            return;
        // The fixture goes into SQLite as written. The same Status later takes an error from the
        // translation or from PostgreSQL, so SetUp() has one place to look for all three.
        s_fixture = new Status(s_lite->executeScript(QString::fromUtf8(kFixture)));
        if (!s_fixture->ok())
            return;
        schema::PostgresTranslator translator;
        // The number and name serve the translator alone: the translated statements are executed
        // directly and not applied as a step, so the ledger gets no entry 9999.
        auto fixture = translator.translate(SchemaStep{9999, QStringLiteral("fixture"), QString::fromUtf8(kFixture), {}});
        if (!fixture.ok()) {
            *s_fixture = fixture.error();
            return;
        }
        // Statements run one by one in the order of the text, as later rows refer to earlier ones,
        // and the first failure ends the loop with its error kept.
        for (const auto &statement : fixture.value()) {
            if (Status s = s_pg->executeScript(statement.sql); !s.ok()) {
                *s_fixture = s;
                return;
            }
        }
    }
    static void TearDownTestSuite()
    {
        // The connections go before the SQLite database they were opened on. Where the suite was
        // skipped or stopped early the remaining pointers are null, and deleting null does
        // nothing.
        delete s_pg;
        delete s_lite;
        delete s_sqlite;
        delete s_applied;
        delete s_fixture;
    }
    void SetUp() override
    {
        // Without a server the macro ends SetUp() here, and the test body is not run; the checks
        // below would otherwise meet null pointers.
        QV_REQUIRE_PG_SERVER(server);
        (void)server;
        ASSERT_TRUE(s_sqlite && s_sqlite->ok()) << s_sqlite->error().description.toStdString();
        // These checks follow the order of SetUpTestSuite(). Once both connections exist s_applied
        // has been set, so the next line may read it; s_fixture is set only after the steps
        // applied.
        ASSERT_TRUE(s_lite && s_pg);
        ASSERT_TRUE(s_applied->ok()) << s_applied->error().description.toStdString();
        ASSERT_TRUE(s_fixture && s_fixture->ok()) << s_fixture->error().description.toStdString();
    }

    static QStringList liteNames(const char *type)
    {
        // Answers the names of one kind ("table", "view" or "index") in upper case, the form in
        // which pgNames() answers too. SQLite's internal objects, such as the indexes it makes for
        // keys, are left out by their sqlite_ prefix.
        auto rows = s_lite->query(QStringLiteral("SELECT upper(name) FROM sqlite_master WHERE type = ?1 "
                                                 "AND name NOT LIKE 'sqlite_%' ORDER BY 1"),
                                  {Variant::fromString(QString::fromLatin1(type))});
        QStringList names;
        for (int r = 0; r < rows.value().recordCount(); ++r)
            names.append(rows.value().value(r, 0).stringRef());
        return names;
    }
    static QStringList pgNames(const char *kinds)
    {
        // kinds is a set of relkind letters, as strpos() finds each of them in it: "r" is tables,
        // "v" views, "i" indexes, and "rv" would give tables and views. The schema name keeps
        // PostgreSQL's own catalogues out.
        auto rows = s_pg->query(QStringLiteral("SELECT upper(c.relname) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                               "WHERE n.nspname = 'public' AND strpos($1, c.relkind::text) > 0 ORDER BY 1"),
                                {Variant::fromString(QString::fromLatin1(kinds))});
        QStringList names;
        for (int r = 0; r < rows.value().recordCount(); ++r)
            names.append(rows.value().value(r, 0).stringRef());
        return names;
    }

    // Shared by all tests of the suite, so a test must leave the data as it found it. A null
    // pointer means that the setup did not get so far.
    static inline PgTestServer *s_server = nullptr;
    static inline schema::testing::TemporaryDatabase *s_sqlite = nullptr;
    static inline db::Connection *s_lite = nullptr;
    static inline PgConnection *s_pg = nullptr;
    static inline Result<QList<int>> *s_applied = nullptr;
    static inline Status *s_fixture = nullptr;
};

// The PostgreSQL type a SQLite declaration becomes, as format_type() writes it.
QString expectedType(const QString &declared, bool caseInsensitive, bool identity)
{
    // A sized text splits by its collation: VARCHAR(64) becomes qv_civarchar_64 when it ignores
    // case and character varying(64) when it does not. CHAR(n) is expected as the varying type
    // too, so no padding comes into the comparison.
    static const QRegularExpression sized(QStringLiteral("^(VARCHAR|CHAR)\\((\\d+)\\)$"));
    const QString type = declared.toUpper();
    if (const auto m = sized.match(type); m.hasMatch())
        return caseInsensitive ? QStringLiteral("qv_civarchar_%1").arg(m.captured(2))
                               : QStringLiteral("character varying(%1)").arg(m.captured(2));
    // Spelled as format_type() prints them, since the result is compared with its output as text.
    // A new type in the schema files needs an entry here.
    static const QMap<QString, QString> plain = {
        {QStringLiteral("INT"), QStringLiteral("integer")},         {QStringLiteral("INTEGER"), QStringLiteral("integer")},
        {QStringLiteral("SMALLINT"), QStringLiteral("smallint")},   {QStringLiteral("BIGINT"), QStringLiteral("bigint")},
        {QStringLiteral("BIT"), QStringLiteral("qv_bit")},
        {QStringLiteral("TINYINT"), QStringLiteral("qv_tinyint")},  {QStringLiteral("DATE"), QStringLiteral("date")},
        {QStringLiteral("DATETIME"), QStringLiteral("timestamp(3) without time zone")},
        {QStringLiteral("MONEY"), QStringLiteral("numeric(19,4)")}, {QStringLiteral("BLOB"), QStringLiteral("bytea")},
        {QStringLiteral("FLOAT"), QStringLiteral("double precision")}, {QStringLiteral("REAL"), QStringLiteral("double precision")},
        {QStringLiteral("DOUBLE"), QStringLiteral("double precision")},
    };
    if (type == QLatin1String("TEXT"))
        return caseInsensitive ? QStringLiteral("citext") : QStringLiteral("text");
    // An unknown declaration gives a text beginning with "? ", which no PostgreSQL type prints, so
    // the column test fails and shows the declaration. The " identity" ending matches the one the
    // column query adds.
    return plain.value(type, QStringLiteral("? ") + declared) + (identity ? QStringLiteral(" identity") : QString());
}

} // namespace

// The steps were applied in SetUpTestSuite(), so this test checks the list kept from then, applies
// them once more and reads the ledger.
TEST_F(BothBackEnds, EveryStepAppliesOnceAndTheLedgerHoldsTheirChecksums)
{
    const SchemaTool tool = SchemaTool::serverSchema().value();
    QList<int> all;
    for (const SchemaStep &step : tool.steps())
        all.append(step.version);
    EXPECT_EQ(s_applied->value(), all);

    // The ledger already holds all the versions, so the second call must succeed and answer an
    // empty list: applying is harmless to a database that is up to date.
    auto again = serverTool().apply(*s_pg);
    ASSERT_TRUE(again.ok()) << again.error().description.toStdString();
    EXPECT_TRUE(again.value().isEmpty());
    EXPECT_EQ(PgSchemaTool::currentVersion(*s_pg).value(), tool.latestVersion());

    auto ledger = s_pg->query(QStringLiteral("SELECT F_VERSION, F_NAME, F_CHECKSUM FROM SYSSCHEMAVERSION ORDER BY F_VERSION"));
    ASSERT_TRUE(ledger.ok());
    // The count is asserted before the loop because the loop uses the row number as an index into
    // the steps.
    ASSERT_EQ(ledger.value().recordCount(), tool.steps().size());
    for (int r = 0; r < ledger.value().recordCount(); ++r) {
        EXPECT_EQ(ledger.value().value(r, 1).stringRef(), tool.steps().at(r).name);
        // The checksum is the one for PostgreSQL, which also reflects a step's PostgreSQL part, so
        // it can differ from what SQLite's ledger holds for the same step.
        EXPECT_EQ(ledger.value().value(r, 2).stringRef(), tool.steps().at(r).postgresChecksum());
    }
}

TEST_F(BothBackEnds, TablesViewsAndIndexesAreSQLites)
{
    EXPECT_EQ(difference(pgNames("r"), liteNames("table")), "");
    EXPECT_EQ(difference(pgNames("v"), liteNames("view")), "");
    // SQLite's own indexes for keys are not named in its catalogue; named ones must be there.
    const QStringList pgIndexes = pgNames("i");
    // This goes one way only. PostgreSQL lists the indexes behind its keys under names of its own,
    // so a comparison of the full lists would report those as extra.
    for (const QString &index : liteNames("index"))
        EXPECT_TRUE(pgIndexes.contains(index)) << index.toStdString();
}

// Writes each column as one line on both sides and compares the lines in column order. For a
// column F_ID INTEGER PRIMARY KEY the line is "F_ID integer identity not null key1".
TEST_F(BothBackEnds, EveryColumnHasItsTypeNullabilityAndKeyPlace)
{
    for (const QString &table : liteNames("table")) {
        // pk is 0 for a column outside the primary key and otherwise its place in the key counted
        // from 1, so the order within a key of several columns is compared too.
        auto lite = s_lite->query(QStringLiteral("SELECT upper(name), type, \"notnull\", pk FROM pragma_table_info(?1) ORDER BY cid"),
                                  {Variant::fromString(table)});
        ASSERT_TRUE(lite.ok());
        QStringList expected;
        for (int r = 0; r < lite.value().recordCount(); ++r) {
            const QString column = lite.value().value(r, 0).stringRef();
            const char *collation = nullptr;
            ASSERT_EQ(sqlite3_table_column_metadata(s_lite->handle(), nullptr, table.toUtf8().constData(),
                                                    column.toUtf8().constData(), nullptr, &collation, nullptr, nullptr,
                                                    nullptr),
                      SQLITE_OK);
            const bool nocase = QByteArray(collation).compare("NOCASE", Qt::CaseInsensitive) == 0;
            const int pk = lite.value().value(r, 3).toLong().value();
            // SQLite numbers rows by itself for a key declared INTEGER, not for one declared INT,
            // so only the first spelling is expected as an identity column.
            const bool identity = pk > 0 && lite.value().value(r, 1).stringRef().toUpper() == QLatin1String("INTEGER");
            const bool notNull = lite.value().value(r, 2).toLong().value() != 0 || pk > 0;
            // The one column whose shipped rows are longer than its declaration (see postgres/0750).
            const QString type = table + u'.' + column == QLatin1String("TURCURRENCY.F_CURRNAME")
                                     ? QStringLiteral("qv_civarchar_65")
                                     : expectedType(lite.value().value(r, 1).stringRef(), nocase, identity);
            expected.append(QStringLiteral("%1 %2 %3 key%4")
                                .arg(column, type,
                                     notNull ? QStringLiteral("not null") : QStringLiteral("null"))
                                .arg(pk));
        }
        // The name is lowered because PostgreSQL stores unquoted names in lower case. A positive
        // attnum leaves out the system columns, and attisdropped those a step removed, which stay
        // in the catalogue. The key place is the column's position in the primary key's indkey, or
        // 0 when it is not there.
        auto pg = s_pg->query(
            QStringLiteral("SELECT upper(a.attname), format_type(a.atttypid, a.atttypmod) || CASE WHEN a.attidentity <> '' "
                           "THEN ' identity' ELSE '' END, a.attnotnull, COALESCE((SELECT k.n FROM unnest(i.indkey::int2[]) WITH ORDINALITY AS k(attnum, n) WHERE k.attnum = a.attnum), 0) "
                           "FROM pg_attribute a LEFT JOIN pg_index i ON i.indrelid = a.attrelid AND i.indisprimary "
                           "WHERE a.attrelid = lower($1)::regclass AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum"),
            {Variant::fromString(table)});
        ASSERT_TRUE(pg.ok()) << pg.error().description.toStdString();
        QStringList actual;
        for (int r = 0; r < pg.value().recordCount(); ++r)
            actual.append(QStringLiteral("%1 %2 %3 key%4")
                              .arg(pg.value().value(r, 0).stringRef(), pg.value().value(r, 1).stringRef(),
                                   pg.value().value(r, 2).toBoolean().value() ? QStringLiteral("not null") : QStringLiteral("null"))
                              .arg(pg.value().value(r, 3).toLong().value()));
        // Neither list is sorted, so a column that stands in another place in the table is
        // reported even when its type and key agree.
        EXPECT_EQ(difference(actual, expected), "") << table.toStdString();
    }
}

// Brings both catalogues to lines of table, index name and columns, with "*" for the name of an
// index that belongs to a key.
TEST_F(BothBackEnds, UniqueIndexesCoverTheSameColumns)
{
    auto lite = s_lite->query(QStringLiteral(
        "SELECT upper(m.name) || ' ' || upper(il.name) || ' ' || group_concat(upper(ii.name), ',') FROM sqlite_master m "
        "JOIN pragma_index_list(m.name) il JOIN pragma_index_info(il.name) ii WHERE m.type = 'table' AND il.\"unique\" = 1 "
        "GROUP BY m.name, il.name "
        // An INTEGER PRIMARY KEY is SQLite's row number, kept without an index.
        "UNION ALL SELECT upper(m.name) || ' SQLITE_ROWID ' || upper(c.name) FROM sqlite_master m "
        "JOIN pragma_table_info(m.name) c WHERE m.type = 'table' AND c.pk = 1 AND upper(c.type) = 'INTEGER'"));
    ASSERT_TRUE(lite.ok());
    QStringList expected;
    for (int r = 0; r < lite.value().recordCount(); ++r) {
        // The line is three words: table, index, columns joined by commas. "T SQLITE_ROWID F_ID"
        // becomes "T * F_ID", while an index with a name of its own keeps it.
        QString line = lite.value().value(r, 0).stringRef();
        // SQLite names the indexes of keys itself; PostgreSQL too, differently: compare the columns.
        const QStringList parts = line.split(u' ');
        expected.append(parts.at(0) + u' ' + (parts.at(1).startsWith(QLatin1String("SQLITE_")) ? QStringLiteral("*") : parts.at(1))
                        + u' ' + parts.at(2));
    }
    // An index that stands behind a primary key or a unique constraint has a row in pg_constraint
    // and is written "*"; one made by CREATE UNIQUE INDEX has none and keeps its name. The columns
    // are joined in the order of the key, since the same columns in another order make another
    // index.
    auto pg = s_pg->query(QStringLiteral(
        "SELECT upper(t.relname) || ' ' || CASE WHEN c.oid IS NULL THEN upper(x.relname) ELSE '*' END || ' ' || "
        "string_agg(upper(a.attname), ',' ORDER BY k.n) FROM pg_index i JOIN pg_class x ON x.oid = i.indexrelid "
        "JOIN pg_class t ON t.oid = i.indrelid JOIN pg_namespace s ON s.oid = t.relnamespace "
        "LEFT JOIN pg_constraint c ON c.conindid = i.indexrelid AND c.conrelid = t.oid AND c.contype IN ('p', 'u') "
        "CROSS JOIN LATERAL unnest(i.indkey::int2[]) WITH ORDINALITY AS k(attnum, n) "
        "JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = k.attnum "
        "WHERE i.indisunique AND s.nspname = 'public' GROUP BY t.relname, x.relname, c.oid"));
    ASSERT_TRUE(pg.ok()) << pg.error().description.toStdString();
    QStringList actual;
    for (int r = 0; r < pg.value().recordCount(); ++r)
        actual.append(pg.value().value(r, 0).stringRef());
    // The two catalogues answer in different orders, and difference() would take that for a
    // disagreement.
    expected.sort();
    actual.sort();
    EXPECT_EQ(difference(actual, expected), "");
}

// Reads each view whole from both databases; the rows are compared as sorted text, so the views
// need no ORDER BY.
TEST_F(BothBackEnds, EveryViewAnswersTheSameRows)
{
    for (const QString &view : liteNames("view")) {
        const QString sql = QStringLiteral("SELECT * FROM %1").arg(view);
        auto lite = s_lite->query(sql);
        auto pg = s_pg->query(sql);
        ASSERT_TRUE(lite.ok()) << lite.error().description.toStdString();
        ASSERT_TRUE(pg.ok()) << view.toStdString() << ": " << pg.error().description.toStdString();
        // Two empty answers would agree and prove nothing. A new view therefore has to find at
        // least one row in kFixture or in the rows the steps write.
        EXPECT_GT(lite.value().recordCount(), 0) << view.toStdString() << " shows nothing of the fixture";
        EXPECT_EQ(difference(rowsOf(pg.value()), rowsOf(lite.value())), "") << view.toStdString();
    }
}

// Covers the rows the steps wrote, those of the fixture and those the triggers added in answer to
// it, such as the rights rows that come with a new user.
TEST_F(BothBackEnds, EveryTableHoldsTheSameRows)
{
    for (const QString &table : liteNames("table")) {
        if (table == QLatin1String("SYSSCHEMAVERSION"))
            continue; // checksums differ where a step has a PostgreSQL part
        const QString sql = QStringLiteral("SELECT * FROM %1").arg(table);
        auto lite = s_lite->query(sql);
        auto pg = s_pg->query(sql);
        ASSERT_TRUE(lite.ok() && pg.ok()) << table.toStdString();
        EXPECT_EQ(difference(rowsOf(pg.value()), rowsOf(lite.value())), "") << table.toStdString();
    }
}

// A client cuts a text to the width its column reads with; a case-insensitive VARCHAR(n) is a citext
// on PostgreSQL, which a result describes without a length, and still reads with n.
TEST_F(BothBackEnds, TextColumnsReadWithTheirDeclaredWidths)
{
    for (const QString &table : liteNames("table") + liteNames("view")) {
        // The condition lets no row through, so the types and widths must come from the
        // description of the result and not from values.
        const QString sql = QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table);
        auto lite = s_lite->query(sql);
        auto pg = s_pg->query(sql);
        ASSERT_TRUE(lite.ok() && pg.ok()) << table.toStdString();
        QStringList expected, actual;
        // The text columns as PostgreSQL sees them. They tell a computed column that is text on
        // both sides, which is compared, from one that SQLite calls text for want of a
        // declaration, which is passed over.
        QSet<QString> pgStrings;
        for (const FieldInfo &field : pg.value().fields()) {
            if (field.type == VarType::String)
                pgStrings.insert(field.name.toUpper());
        }
        for (const FieldInfo &field : lite.value().fields()) {
            // A view's computed column (a product, a constant, COALESCE) has no declared type on
            // SQLite, so a result without rows reads it as text without a width; PostgreSQL types it.
            if (field.type == VarType::String && field.definedSize == 0 && !pgStrings.contains(field.name.toUpper()))
                continue;
            // An unbounded text (TEXT, a view's formatted time) has no width on either back-end.
            const int size = field.definedSize == std::numeric_limits<int>::max() ? 0 : field.definedSize;
            if (field.type == VarType::String)
                expected.append(QStringLiteral("%1 %2").arg(field.name.toUpper()).arg(size));
        }
        // PostgreSQL reports 65 for F_CURRNAME, which counts here as 64. The column is known by
        // its name alone, so the allowance also holds in the views that show it.
        for (const FieldInfo &field : pg.value().fields()) {
            // The one column PostgreSQL widens for its shipped rows (see postgres/0750).
            int size = field.name.toUpper() == QLatin1String("F_CURRNAME") ? field.definedSize - 1 : field.definedSize;
            // The same reduction as on the SQLite side: "no limit" may be given as the largest int
            // or as 0, and both are written 0.
            if (size == std::numeric_limits<int>::max())
                size = 0;
            if (field.type == VarType::String)
                actual.append(QStringLiteral("%1 %2").arg(field.name.toUpper()).arg(size));
        }
        EXPECT_EQ(difference(actual, expected), "") << table.toStdString();
    }
}

TEST_F(BothBackEnds, NamesAndCaseInsensitiveColumnsReadAsOnSQLite)
{
    // Texts declared COLLATE NOCASE compare without regard to case and keep their length.
    EXPECT_EQ(s_pg->queryValue(QStringLiteral("SELECT F_UID FROM TBLUSER WHERE F_ULOGINNAME = 'BOB'")).value().toLong().value(), 2);
    // The fixture stores this key as 'A1'. Record keys ignore case as names do, so a key written
    // in another case still finds its row.
    EXPECT_EQ(s_pg->queryValue(QStringLiteral("SELECT COUNT(*) FROM TBLACCOUNT WHERE F_ACCID = 'a1'")).value().toLong().value(), 1);
    // A text of 65 characters must be refused, not cut. The statement fails as a whole, so the
    // data shared with the suite's other tests stays unchanged.
    auto tooLong = s_pg->execute(QStringLiteral("UPDATE TBLUSER SET F_ULOGINNAME = repeat('x', 65) WHERE F_UID = 1"));
    EXPECT_FALSE(tooLong.ok());
    // Result columns read upper case; a column named in mixed case by its alias keeps it.
    auto row = s_pg->query(QStringLiteral("SELECT F_QINAME, F_QI_Select_Source, 1 AS \"Mixed\" FROM SYSTBLQUERYINFO LIMIT 1"));
    // F_QI_Select_Source is written without quotes, so PostgreSQL folds it to lower case and the
    // connection reports it in upper case. The quoted alias reaches the result in mixed case and
    // must stay so, which is why it is compared letter by letter.
    ASSERT_TRUE(row.ok());
    EXPECT_EQ(row.value().field(0).name, QStringLiteral("F_QINAME"));
    EXPECT_EQ(row.value().field(1).name, QStringLiteral("F_QI_SELECT_SOURCE"));
    EXPECT_EQ(row.value().field(2).name, QStringLiteral("Mixed"));
}

// Each test that changes the database has its own.
class PgSchema : public ::testing::Test
{
protected:
    // The database starts empty, without the schema: each test applies the steps it needs. If no
    // database could be made the test body is not run, so the tests may use m_db unchecked.
    void SetUp() override
    {
        QV_REQUIRE_PG_SERVER(server);
        m_db = freshDatabase(server, QStringLiteral("schema"));
        ASSERT_TRUE(m_db);
    }
    // A short form for statements whose success is all that matters; the number answered is left
    // to the caller.
    Result<qint64> run(const QString &sql) { return m_db->execute(sql); }

    std::unique_ptr<PgConnection> m_db;
};

// Pads the version to four digits, so step 2 is named "0002_test". Tests below look for such names
// in error texts, which makes the form part of what they check.
SchemaStep step(int version, const QString &sql, const QString &postgres = {})
{
    return SchemaStep{version, QStringLiteral("%1_test").arg(version, 4, 10, QLatin1Char('0')), sql, postgres};
}

// A copy of the schema's template per test.
class PgCopy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QV_REQUIRE_PG_SERVER(server);
        (void)server;
        // The copy comes first, since the connection is opened through it. The login is the test
        // user's because a superuser passes all privilege checks, and the tests of the client
        // roles would then prove little.
        m_copy = std::make_unique<schema::testing::TemporaryPgDatabase>();
        ASSERT_TRUE(m_copy->ok()) << m_copy->error().description.toStdString();
        m_db = m_copy->connect(PgTestServer::peerRole());
        ASSERT_TRUE(m_db) << m_copy->error().description.toStdString();
    }
    Result<qint64> run(const QString &sql) { return m_db->execute(sql); }

    // Declared before m_db and so destroyed after it: the connection closes first, and then the
    // copy drops its database.
    std::unique_ptr<schema::testing::TemporaryPgDatabase> m_copy;
    std::unique_ptr<PgConnection> m_db; // the test user's login, no superuser
};

// The second copy is made after the row was written to the first. It finds no team 77 because
// copies are taken from the template and not from each other.
TEST_F(PgCopy, EachTestHasItsOwnUpToDateDatabase)
{
    // The ledger is copied along with the tables, so the copy itself can tell that all steps were
    // applied.
    EXPECT_EQ(PgSchemaTool::currentVersion(*m_db).value(), SchemaTool::serverSchema().value().latestVersion());
    ASSERT_TRUE(run(QStringLiteral("INSERT INTO TBLTEAM (F_TEAMID, F_TEAMNAME) VALUES (77, 'mine')")).ok());
    schema::testing::TemporaryPgDatabase other;
    ASSERT_TRUE(other.ok());
    EXPECT_NE(other.name(), m_copy->name());
    // Reads through the superuser's login, so a count of 0 means that the row is absent and not
    // that it is withheld.
    EXPECT_EQ(other.connect()->queryValue(QStringLiteral("SELECT COUNT(*) FROM TBLTEAM WHERE F_TEAMID = 77")).value().toLong().value(), 0);
}

TEST_F(PgCopy, TheTriggersActAsSQLites)
{    // A new user gets a rights row for every record type; a new record type one for every user and role.
    ASSERT_TRUE(run(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_ULOGINNAME, F_UNAME) VALUES (7, 'u7', 'U')")).ok());
    ASSERT_TRUE(run(QStringLiteral("INSERT INTO TBLROLE (F_RMASK, F_RNAME) VALUES (4, 'r4')")).ok());
    // The number of record types is read, not written down, so a step that adds a type does not
    // break the test. The user and the role must each have got exactly that many rows.
    const qint32 types = m_db->queryValue(QStringLiteral("SELECT COUNT(*) FROM SYSTBLRECTYPE")).value().toLong().value();
    EXPECT_EQ(m_db->queryValue(QStringLiteral("SELECT COUNT(*) FROM TBLRECAUTH_U WHERE F_UID = 7")).value().toLong().value(), types);
    EXPECT_EQ(m_db->queryValue(QStringLiteral("SELECT COUNT(*) FROM TBLRECAUTH_R WHERE F_RMASK = 4")).value().toLong().value(), types);

    // A node cannot move into its own sub-tree (names compare without regard to case).
    ASSERT_TRUE(run(QStringLiteral("INSERT INTO TBLCDNODE (F_NODEID, F_PNODEID, F_NODENAME) VALUES "
                                   "('R', NULL, 'r'), ('C', 'R', 'c'), ('G', 'C', 'g')")).ok());
    // The tree is R, C below it, G below C. Putting R under G would close the ring R, C, G, R. The
    // parent is given as 'g', so the trigger has to compare without regard to case to see it.
    auto loop = run(QStringLiteral("UPDATE TBLCDNODE SET F_PNODEID = 'g' WHERE F_NODEID = 'R'"));
    ASSERT_FALSE(loop.ok());
    EXPECT_TRUE(loop.error().description.contains(QStringLiteral("own sub-tree"))) << loop.error().description.toStdString();
    // Moving G from C up to R is allowed. It shows that the trigger refuses the loop and not any
    // change of parent.
    EXPECT_TRUE(run(QStringLiteral("UPDATE TBLCDNODE SET F_PNODEID = 'R' WHERE F_NODEID = 'G'")).ok());

    // Deleting an audit rule deletes its nodes and theirs.
    ASSERT_TRUE(run(QStringLiteral("INSERT INTO TBLAUDITRULE (F_AUDITRULEID, F_ARNAME) VALUES ('AR', 'rule')")).ok());
    // S1 hangs on the rule and P1 on S1, so two levels must go; deleting just the rule's direct
    // nodes would leave P1 behind and the count at 1.
    ASSERT_TRUE(run(QStringLiteral("INSERT INTO TBLARNODE (F_ARNODEID, F_PNODEID, F_NODETYPE, F_ADTPSNID) VALUES "
                                   "('S1', 'AR', 65537, NULL), ('P1', 'S1', 131072, 7)")).ok());
    ASSERT_TRUE(run(QStringLiteral("DELETE FROM TBLAUDITRULE WHERE F_AUDITRULEID = 'AR'")).ok());
    EXPECT_EQ(m_db->queryValue(QStringLiteral("SELECT COUNT(*) FROM TBLARNODE")).value().toLong().value(), 0);
}

// A client's read runs read-only under the client-read role: the login may write and read every
// column, the role neither writes nor reads a secret column, whatever the statement (no guard here).
TEST_F(PgCopy, AClientReadSeesNoSecretAndChangesNothing)
{
    // Written through the login itself, which may fill the secret columns. That the same columns
    // are refused below is then due to the way the read is run.
    ASSERT_TRUE(run(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_ULOGINNAME, F_UNAME, F_ULOGINPSWD) VALUES (5, 'eve', 'Eve', 'hash')")).ok());
    ASSERT_TRUE(run(QStringLiteral("INSERT INTO TBLFILE (F_FILEID, F_FNAME, F_FDATA) VALUES ('F', 'f', '\\x01'::bytea)")).ok());
    // An empty policy: the connection is given no list of hidden columns, so what is refused below
    // is refused by the database.
    const db::ReadPolicy none;

    // Reads the permitted columns of two tables that also hold secret ones, and a view. One user,
    // one file and one view row joined without a further condition give 1 x 1 x 1 = 1 row.
    auto allowed = m_db->queryReadOnly(QStringLiteral("SELECT U.F_ULOGINNAME, F.F_FNAME, V.F_UNAME FROM TBLUSER U, TBLFILE F, "
                                                      "VW_USER V WHERE U.F_UID = 5 AND V.F_UID = 5"),
                                       none);
    ASSERT_TRUE(allowed.ok()) << allowed.error().description.toStdString();
    EXPECT_EQ(allowed.value().recordCount(), 1);

    // A secret column is out of reach even where it is not shown: inside *, in a condition, or as
    // the argument of a function, since each of these needs the right to read it. The last two
    // statements try to change the session's own settings, to allow writing and to put off the
    // role, and must fail as well.
    const char *refused[] = {
        "SELECT F_ULOGINPSWD FROM TBLUSER",
        "SELECT * FROM TBLUSER",
        "SELECT COUNT(*) FROM TBLUSER WHERE F_ULOGINPSWD LIKE 'h%'",
        "SELECT length(F_FDATA) FROM TBLFILE",
        "UPDATE TBLUSER SET F_UNAME = 'x'",
        "INSERT INTO TBLTEAM (F_TEAMID, F_TEAMNAME) VALUES (9, 'x')",
        "DELETE FROM TBLACL",
        "CREATE TABLE ESCAPE (A INT)",
        "SELECT set_config('transaction_read_only', 'off', true)",
        "SELECT set_config('role', 'none', true), F_ULOGINPSWD FROM TBLUSER",
    };
    for (const char *sql : refused) {
        // Here the read stands alone; below it is repeated within a transaction the login has
        // begun, where it cannot simply start one of its own.
        EXPECT_FALSE(m_db->queryReadOnly(QString::fromLatin1(sql), none).ok()) << sql;
        // Inside the login's own transaction too.
        ASSERT_TRUE(m_db->beginTransaction().ok());
        EXPECT_FALSE(m_db->queryReadOnly(QString::fromLatin1(sql), none).ok()) << sql;
        // Ends each round, so that nothing of one statement carries over to the next.
        ASSERT_TRUE(m_db->rollbackTransaction().ok());
    }
    // One of the refused statements inserts team 9. The count shows that it failed without leaving
    // its row.
    EXPECT_EQ(m_db->queryValue(QStringLiteral("SELECT COUNT(*) FROM TBLTEAM WHERE F_TEAMID = 9")).value().toLong().value(), 0);
    // The login's own rights return with the end of the read.
    EXPECT_EQ(m_db->queryValue(QStringLiteral("SELECT F_ULOGINPSWD FROM TBLUSER WHERE F_UID = 5")).value().stringRef(),
              QStringLiteral("hash"));
}

// A client's write runs under the client-write role for its own statement only: the role changes
// ordinary tables, never a secret or server-kept column or a server-only table, whatever the statement
// says (no guard here: the connection is called directly); the server's own statements before and after
// it in the same transaction run as the login.
TEST_F(PgCopy, AClientWriteChangesOnlyWhatTheWriteRoleAllows)
{
    ASSERT_TRUE(run(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_ULOGINNAME, F_UNAME, F_ULOGINPSWD) VALUES (5, 'eve', 'Eve', 'hash')")).ok());
    ASSERT_TRUE(run(QStringLiteral("INSERT INTO TBLFILE (F_FILEID, F_FNAME) VALUES ('F', 'f')")).ok());
    const db::ReadPolicy none;
    // The target names Update as its action for each statement in this list, also for the INSERT,
    // DELETE and CREATE ones. Together with the empty policy this leaves the refusals to the
    // rights of the role.
    auto client = [&](const char *sql, const char *table) {
        return m_db->executeClient(QString::fromLatin1(sql), none, {QString::fromLatin1(table), db::WriteTarget::Action::Update});
    };
    // The fourth statement writes a permitted column but takes its value from a secret one, so it
    // fails on the right to read. The others fail on what they write: a secret or server-kept
    // column, a table kept for the server, a view, or a new table.
    const std::pair<const char *, const char *> refused[] = {
        {"UPDATE TBLUSER SET F_ULOGINPSWD = 'x' WHERE F_UID = 5", "TBLUSER"},
        {"UPDATE TBLFILE SET F_FDATA = '\\x02'::bytea", "TBLFILE"},
        {"INSERT INTO TBLFILE (F_FILEID, F_FNAME, F_FDATA) VALUES ('G', 'g', '\\x01'::bytea)", "TBLFILE"},
        {"UPDATE TBLUSER SET F_UNAME = F_ULOGINPSWD", "TBLUSER"},
        {"UPDATE TBLTEAM SET F_CREATORID = 5", "TBLTEAM"},
        {"INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('R', 5, 1)", "TBLACL"},
        {"DELETE FROM SYSSCHEMAVERSION", "SYSSCHEMAVERSION"},
        {"UPDATE VW_USER SET F_UNAME = 'x'", "VW_USER"},
        {"CREATE TABLE ESCAPE (A INT)", "ESCAPE"},
    };
    for (const auto &[sql, table] : refused) {
        EXPECT_FALSE(client(sql, table).ok()) << sql;
        // Inside the login's transaction the refusal leaves it usable, and the login's rights return.
        ASSERT_TRUE(m_db->beginTransaction().ok());
        EXPECT_FALSE(client(sql, table).ok()) << sql;
        // PostgreSQL refuses all further statements in a transaction after an error unless the
        // work is taken back to a savepoint. The refused client statement must therefore be undone
        // by itself, leaving the server's transaction open for more.
        EXPECT_FALSE(m_db->isTransactionAborted()) << sql;
        // The same insert is in the refused list. That it succeeds here as the login's own shows
        // that the client role ended with the client's statement. The rollback below takes the row
        // away again before the next round.
        EXPECT_TRUE(run(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('R', 5, 1)")).ok()) << sql;
        ASSERT_TRUE(m_db->rollbackTransaction().ok());
    }
    // Neither the direct updates nor those inside the transactions changed the stored text.
    EXPECT_EQ(m_db->queryValue(QStringLiteral("SELECT F_ULOGINPSWD FROM TBLUSER WHERE F_UID = 5")).value().stringRef(),
              QStringLiteral("hash"));

    // What clients may change, inside a transaction with the server's own statements around it.
    ASSERT_TRUE(m_db->beginTransaction().ok());
    // The login may set F_CREATORID, a column whose change is refused to a client in the list
    // above for TBLTEAM. It runs first so that the role has to be taken on in the middle of a
    // transaction.
    EXPECT_TRUE(run(QStringLiteral("UPDATE TBLUSER SET F_CREATORID = 1 WHERE F_UID = 5")).ok());
    // The order counts: team 9 is inserted first and deleted last. F_UNAME and F_FNAME belong to
    // tables that also appear in the refused list, which shows that the rights go by column and
    // not by table.
    for (const auto &[sql, table] : std::initializer_list<std::pair<const char *, const char *>>{
             {"INSERT INTO TBLTEAM (F_TEAMID, F_TEAMNAME) VALUES (9, 'x')", "TBLTEAM"},
             {"UPDATE TBLUSER SET F_UNAME = 'Eva' WHERE F_UID = 5", "TBLUSER"},
             {"UPDATE TBLFILE SET F_FNAME = 'renamed'", "TBLFILE"},
             {"DELETE FROM TBLTEAM WHERE F_TEAMID = 9", "TBLTEAM"}}) {
        auto done = client(sql, table);
        EXPECT_TRUE(done.ok()) << sql << ": " << done.error().description.toStdString();
    }
    // The insert leaves F_TZIDX out and names it as the key to answer, so the single row that
    // comes back carries the value the database gave.
    auto key = m_db->insertClient(QStringLiteral("INSERT INTO TURTIMEZONE (F_TZNAME) VALUES ('zone')"), none,
                                  {QStringLiteral("TURTIMEZONE"), db::WriteTarget::Action::Insert}, {QStringLiteral("F_TZIDX")});
    ASSERT_TRUE(key.ok()) << key.error().description.toStdString();
    EXPECT_EQ(key.value().recordCount(), 1);
    // The two names agree only while no role is taken on, so this shows, still inside the
    // transaction, that the client's statements have given the role back.
    EXPECT_EQ(m_db->queryValue(QStringLiteral("SELECT current_user = session_user")).value().toBoolean().valueOr(false), true);
    EXPECT_TRUE(run(QStringLiteral("UPDATE TBLTEAM SET F_MDFCOUNT = F_MDFCOUNT + 1")).ok());
    ASSERT_TRUE(m_db->commitTransaction().ok());
    // Read after the commit: the client's change was kept together with the server's own.
    EXPECT_EQ(m_db->queryValue(QStringLiteral("SELECT F_UNAME FROM TBLUSER WHERE F_UID = 5")).value().stringRef(), QStringLiteral("Eva"));
}

#ifdef QUORVEL_WITH_DATAHOST
// Holds the database's rights against the guard's rules column by column. A column hidden in one
// place and not in the other fails the test, so a new secret column has to be entered in both.
TEST_F(PgCopy, TheReadRoleWithholdsExactlyWhatTheClientGuardHides)
{
    // has_column_privilege() also answers true when the right was given on the whole table, so it
    // tells what the role can really read and not how the right was granted.
    auto columns = m_db->query(QStringLiteral(
        "SELECT upper(c.relname), upper(a.attname), has_column_privilege($1, c.oid, a.attnum, 'SELECT') "
        "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace JOIN pg_attribute a ON a.attrelid = c.oid "
        "WHERE n.nspname = 'public' AND c.relkind IN ('r', 'v') AND a.attnum > 0 AND NOT a.attisdropped"),
        {Variant::fromString(PgSchemaTool::clientReadRole())});
    ASSERT_TRUE(columns.ok()) << columns.error().description.toStdString();
    // Makes sure that the query found the schema. An empty result would run the loop zero times
    // and pass.
    ASSERT_GT(columns.value().recordCount(), 500);
    const sql::GuardRules rules = datahost::ClientGuard::rules();
    for (int r = 0; r < columns.value().recordCount(); ++r) {
        const QString table = columns.value().value(r, 0).stringRef();
        const QString column = columns.value().value(r, 1).stringRef();
        // Two rules can hide a column: the policy, by table and column, and the denied names,
        // which hold in whatever table they occur.
        const bool hidden = datahost::ClientGuard::readPolicy().columnAccess(table, column) != db::ReadPolicy::Access::Allowed
                            || rules.deniedColumns.contains(column);
        // An equality and not a one-way check: a right that is missing fails as surely as one too
        // many.
        EXPECT_EQ(columns.value().value(r, 2).toBoolean().value(), !hidden) << table.toStdString() << '.' << column.toStdString();
    }
    // No privilege but reading: no table or view may be changed through the role.
    EXPECT_EQ(m_db->queryValue(QStringLiteral("SELECT COUNT(*) FROM information_schema.role_table_grants "
                                              "WHERE grantee = $1 AND privilege_type <> 'SELECT'"),
                               {Variant::fromString(PgSchemaTool::clientReadRole())})
                  .value()
                  .toLong()
                  .value(),
              0);
}
#endif

#ifdef QUORVEL_WITH_DATAHOST
// The counterpart for writing: from the guard's rules it works out what a client may change and
// asks the role for the same, separately for update, insert and delete.
TEST_F(PgCopy, TheWriteRoleChangesExactlyWhatTheClientGuardLetsClientsChange)
{
    // Delete is asked for the table because PostgreSQL has no such right for a column; the answer
    // is therefore repeated on each row of the same table.
    auto columns = m_db->query(QStringLiteral(
        "SELECT upper(c.relname), upper(a.attname), c.relkind = 'v', has_column_privilege($1, c.oid, a.attnum, 'UPDATE'), "
        "  has_column_privilege($1, c.oid, a.attnum, 'INSERT'), has_table_privilege($1, c.oid, 'DELETE') "
        "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace JOIN pg_attribute a ON a.attrelid = c.oid "
        "WHERE n.nspname = 'public' AND c.relkind IN ('r', 'v') AND a.attnum > 0 AND NOT a.attisdropped"),
        {Variant::fromString(PgSchemaTool::clientWriteRole())});
    ASSERT_TRUE(columns.ok()) << columns.error().description.toStdString();
    ASSERT_GT(columns.value().recordCount(), 500);
    const Recordset &rows = columns.value();
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QString table = rows.value(r, 0).stringRef();
        const QString column = rows.value(r, 1).stringRef();
        const bool view = rows.value(r, 2).toBoolean().value();
        // A view is not writable for a client even when PostgreSQL could pass the change on to its
        // table.
        const bool tableWritable = !view && !datahost::ClientGuard::isServerOnlyTable(table);
        // Three conditions must hold together: the table is open to clients, the column is not one
        // the server keeps, and the write policy allows it.
        const bool columnWritable = tableWritable && !datahost::ClientGuard::isServerManaged(column)
                                    && datahost::ClientGuard::writePolicy().columnAccess(table, column)
                                           == db::ReadPolicy::Access::Allowed;
        const std::string name = table.toStdString() + '.' + column.toStdString();
        EXPECT_EQ(rows.value(r, 3).toBoolean().value(), columnWritable) << name;
        EXPECT_EQ(rows.value(r, 4).toBoolean().value(), columnWritable) << name;
        // Delete follows the table alone, so a table with some protected columns can still lose
        // whole rows.
        EXPECT_EQ(rows.value(r, 5).toBoolean().value(), tableWritable) << name;
    }
}
#endif

TEST_F(PgSchema, IdentityKeysGoOnAboveTheRowsTheStepsWrote)
{
    // The step writes the key 5 itself. In PostgreSQL a key written by hand does not move the
    // identity's counter, which would go on from 1; SQLite goes on from the highest row. The tool
    // has to bring the counter up after the step.
    const PgSchemaTool tool(SchemaTool({step(1, QStringLiteral("CREATE TABLE T (F_ID INTEGER PRIMARY KEY, F_NAME TEXT);"
                                                               "INSERT INTO T (F_ID, F_NAME) VALUES (5, 'five');"))}));
    ASSERT_TRUE(tool.apply(*m_db).ok());
    ASSERT_TRUE(run(QStringLiteral("INSERT INTO T (F_NAME) VALUES ('next')")).ok());
    // 6 is the highest written key plus one, the number SQLite would give.
    EXPECT_EQ(m_db->queryValue(QStringLiteral("SELECT F_ID FROM T WHERE F_NAME = 'next'")).value().toLong().value(), 6);
}

TEST_F(PgSchema, AViewOfWholeRowsShowsColumnsAddedLater)
{
    // PostgreSQL replaces T.* by the columns that exist when the view is made, so V would go on
    // showing A and ONE after step 2. SQLite reads the view's text afresh. To match it, the view
    // has to be made again after the table changes.
    const QList<SchemaStep> steps = {
        step(1, QStringLiteral("CREATE TABLE T (A INT); CREATE VIEW V AS SELECT T.*, 1 AS ONE FROM T;")),
        step(2, QStringLiteral("ALTER TABLE T ADD COLUMN B VARCHAR(5) NULL COLLATE NOCASE;")),
    };
    ASSERT_TRUE(PgSchemaTool(SchemaTool(steps)).apply(*m_db).ok());
    auto view = m_db->query(QStringLiteral("SELECT * FROM V"));
    ASSERT_TRUE(view.ok());
    // The columns must be A, B, ONE. B stands where T.* puts it, so adding it at the end of the
    // view would not do.
    ASSERT_EQ(view.value().fieldCount(), 3);
    EXPECT_EQ(view.value().field(1).name, QStringLiteral("B"));
}

// The citext functions a join on record keys calls once a row are priced as dear as they are, so the
// planner probes a key's index rather than hashing a whole table; a database owner who does not own
// those functions still gets the step applied, the functions as they were.
TEST_F(PgSchema, KeyComparisonsArePricedWhereTheFunctionsMayBeChanged)
{
    // Picks the one step by the end of its name, so the test does not depend on the step's number.
    QList<SchemaStep> costs;
    const QList<SchemaStep> steps = SchemaTool::serverSchema().value().steps();
    for (const SchemaStep &s : steps)
        if (s.name.endsWith(QLatin1String("_key_comparison_costs")))
            costs.append(s);
    // With no match the tool would get an empty list and apply nothing, and the test would go on
    // without the step it is about.
    ASSERT_EQ(costs.size(), 1);
    PgTestServer *server = PgTestServer::shared();
    // A second database, to be handed to an ordinary owner. The prices of functions are kept per
    // database, so the two cases do not disturb each other.
    auto owned = server->createDatabase(QStringLiteral("owned"));
    ASSERT_TRUE(owned.ok());
    // The superuser's database first: it also makes the client roles. Then an owner who may hand on
    // the client roles, as an administrator sets one up, and nothing more; the test's own login acts as it.
    ASSERT_TRUE(PgSchemaTool(SchemaTool(costs)).apply(*m_db).ok());
    // Roles belong to the whole cluster and not to one database, so the process number keeps this
    // one apart from the role of another program on the same cluster.
    const QString role = QStringLiteral("qv_owner_%1").arg(getpid());
    const QString peer = PgTestServer::peerRole();
    // The role must exist before it is granted, and the test's login must be its member before SET
    // ROLE below can work. The admin option lets the owner pass the client roles on. These roles
    // exist by now because applying the step to m_db made them.
    for (const QString &statement :
         {QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(role), QStringLiteral("GRANT %1 TO \"%2\"").arg(role, peer),
          QStringLiteral("GRANT quorvel_client_read, quorvel_client_write TO %1 WITH ADMIN OPTION").arg(role),
          QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(owned.value(), role)})
        ASSERT_TRUE(m_db->execute(statement).ok()) << statement.toStdString();
    // The login is the test user's, since the owner role was made NOLOGIN and cannot connect by
    // itself.
    pg::ConnectOptions asOwner = server->options(owned.value());
    asOwner.user = peer;
    auto owner = PgConnection::open(asOwner);
    ASSERT_TRUE(owner.ok()) << owner.error().description.toStdString();
    // Holds for the rest of the session, so the step below is applied with the owner's rights and
    // not the login's.
    ASSERT_TRUE(owner.value()->execute(QStringLiteral("SET ROLE ") + role).ok());
    // The superuser's step raises the price to 100. The owner's leaves it at 1, the value
    // PostgreSQL gives such functions when nothing else is said.
    const struct {
        const char *who;
        PgConnection *connection;
        double cost;
    } cases[] = {{"superuser", m_db.get(), 100}, {"database owner", owner.value().get(), 1}};
    for (const auto &c : cases) {
        // For the superuser this finds the step already applied above and does nothing; for the
        // owner it is the first application. Both must succeed.
        const auto applied = PgSchemaTool(SchemaTool(costs)).apply(*c.connection);
        ASSERT_TRUE(applied.ok()) << c.who << ": " << applied.error().description.toStdString();
        // The signature is turned into a function through regprocedure, which tells apart
        // functions of the same name with other arguments.
        for (const char *function : {"citext_eq(citext, citext)", "citext_ne(citext, citext)", "citext_hash(citext)"}) {
            auto cost = c.connection->queryValue(QStringLiteral("SELECT procost FROM pg_proc WHERE oid = $1::text::regprocedure"),
                                                 {Variant::fromString(QString::fromLatin1(function))});
            ASSERT_TRUE(cost.ok()) << c.who;
            EXPECT_EQ(cost.value().toDouble().value(), c.cost) << c.who << ": " << function;
        }
    }
}

TEST_F(PgSchema, AFailingStepLeavesTheDatabaseAtTheStepBeforeIt)
{
    // SQLite would store this text in an INT column, while PostgreSQL refuses it. So the second
    // step makes its table and then fails, with work of its own to take back.
    const QList<SchemaStep> steps = {
        step(1, QStringLiteral("CREATE TABLE A (N INT);")),
        step(2, QStringLiteral("CREATE TABLE B (N INT);\nINSERT INTO B (N) VALUES ('not a number');")),
    };
    auto applied = PgSchemaTool(SchemaTool(steps)).apply(*m_db);
    ASSERT_FALSE(applied.ok());
    EXPECT_TRUE(applied.error().description.contains(QStringLiteral("0002_test failed at line 2"))) << applied.error().description.toStdString();
    // The first step is kept and recorded. Steps are thus completed one at a time, and applying
    // again can go on from version 1.
    EXPECT_EQ(PgSchemaTool::currentVersion(*m_db).value(), 1);
    // to_regclass() answers null for a name that does not exist: table B went with the failed
    // step.
    EXPECT_TRUE(m_db->queryValue(QStringLiteral("SELECT to_regclass('b') IS NULL")).value().toBoolean().value());
}

TEST_F(PgSchema, AHistoryThatContradictsTheStepsIsRefused)
{
    // Puts version 1 into the ledger with its checksum. Both variants below carry the same version
    // and name, so the checksum is what gives the change away.
    ASSERT_TRUE(PgSchemaTool(SchemaTool({step(1, QStringLiteral("CREATE TABLE A (N INT);"))})).apply(*m_db).ok());
    // The step's text, or its PostgreSQL part, changed after it was applied.
    for (const SchemaStep &changed : {step(1, QStringLiteral("CREATE TABLE A (N INT, M INT);")),
                                      step(1, QStringLiteral("CREATE TABLE A (N INT);"), QStringLiteral("-- other\n"))}) {
        auto refused = PgSchemaTool(SchemaTool({changed})).apply(*m_db);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error().number, db::err::SchemaMismatch);
    }
}

TEST_F(PgSchema, AStepWithAnUnknownConstructIsRefusedBeforeAnythingChanges)
{
    QList<SchemaStep> steps = SchemaTool::serverSchema().value().steps();
    steps.append(step(9990, QStringLiteral("-- a later step\nCREATE TABLE Z (N INT);\nUPDATE Z SET N = 1\n  WHERE N GLOB '1*';")));
    auto refused = PgSchemaTool(SchemaTool(steps)).apply(*m_db);
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().description.contains(QStringLiteral("9990_test.sql, line 4"))) << refused.error().description.toStdString();
    EXPECT_TRUE(refused.error().description.contains(QStringLiteral("GLOB")));
    // The server's own steps before it are all in order, yet none was applied. The whole list has
    // to be translated before the first statement runs.
    EXPECT_EQ(PgSchemaTool::currentVersion(*m_db).value(), 0);
}

// Tables that were built without a key and take one in a later step: on both back-ends the rows they
// held stay (a prefix written twice stays once, as first written), new rows get keys of their own,
// and a key's value cannot be written twice.
template<class B>
class KeysGivenLater : public ::testing::Test
{
protected:
    // The choice is made at compile time from the back-end under test. The casts rely on
    // QV_OPEN_BACKEND having opened a database of that same kind.
    static Result<QList<int>> apply(db::Database &database, const QList<SchemaStep> &steps)
    {
        if constexpr (B::kind == db::Backend::Sqlite)
            return SchemaTool(steps).apply(static_cast<db::Connection &>(database));
        else
            return PgSchemaTool(SchemaTool(steps)).apply(static_cast<PgConnection &>(database));
    }
    // A failure comes back as text beginning with "failed: ", so a comparison does not pass by
    // accident and its message shows the database's reason.
    static QString text(db::Database &database, const QString &sql)
    {
        auto value = database.queryValue(sql);
        return value.ok() ? value.value().displayText() : QStringLiteral("failed: ") + value.error().description;
    }
};
// Each test below runs once for each back-end in the list, under the names BackendNames gives.
TYPED_TEST_SUITE(KeysGivenLater, qv::testing::Backends, qv::testing::BackendNames);

TYPED_TEST(KeysGivenLater, LinesAndPrefixesKeepTheirRowsAndTakeKeys)
{
    QV_OPEN_BACKEND(db, TypeParam);
    const QList<SchemaStep> all = SchemaTool::serverSchema().value().steps();
    QList<SchemaStep> before;
    // Collects the steps that come before the one under test, found by the end of its name.
    // Applying them makes a database as it was before that step.
    for (const SchemaStep &s : all) {
        if (s.name.endsWith(QLatin1String("_line_and_prefix_keys")))
            break;
        before.append(s);
    }
    // If no name matched, the loop took all the steps, and the upgrade below would have nothing
    // left to do.
    ASSERT_LT(before.size(), all.size()) << "no step gives the lines and prefixes their keys";
    // The inherited helper is called through this-> because the base class depends on the template
    // parameter and its members are not found by their bare names.
    auto built = this->apply(*db, before);
    ASSERT_TRUE(built.ok()) << built.error().description.toStdString();
    // The two lines of Q1 differ in their sequence number alone, and the one of Q2 has nulls:
    // neither may be merged or lost. Among the prefixes 'MR.' and 'Mr.' repeat a shipped one, and
    // 'sir' repeats 'Sir'.
    for (const char *sql : {"INSERT INTO TBLQTITEM (F_HOSTRECID, F_PRDID, F_SEQUENCENO, F_NETPRICE) VALUES "
                            "('Q1', 'P1', 1, 2.5), ('Q1', 'P1', 2, 2.5), ('Q2', 'P2', NULL, NULL)",
                            "INSERT INTO TUCNAMEPREFIX (F_PREFIX) VALUES ('Sir'), ('MR.'), ('Mr.'), ('sir')"})
        ASSERT_TRUE(db->execute(QString::fromLatin1(sql)).ok()) << sql;

    // Gets the full list; the ledger makes the tool pass over the steps already applied, so the
    // key step and those after it run on the filled tables.
    auto upgraded = this->apply(*db, all);
    ASSERT_TRUE(upgraded.ok()) << upgraded.error().description.toStdString();
    // The lines are all there, numbered in the order they were written.
    EXPECT_EQ(this->text(*db, QStringLiteral("SELECT COUNT(*) FROM TBLQTITEM")), QStringLiteral("3"));
    struct Line {
        const char *where;
        const char *key;
    };
    // Three lines were written, so the new keys must be 1, 2 and 3 in that order. The conditions
    // tell the lines apart by the values they were written with.
    for (const Line &line : {Line{"F_SEQUENCENO = 1 AND F_NETPRICE = 2.5", "1"}, Line{"F_SEQUENCENO = 2", "2"},
                             Line{"F_HOSTRECID = 'Q2' AND F_NETPRICE IS NULL", "3"}})
        EXPECT_EQ(this->text(*db, QStringLiteral("SELECT F_QTITEMIDX FROM TBLQTITEM WHERE %1").arg(QLatin1String(line.where))),
                  QLatin1String(line.key))
            << line.where;
    // Written without a key, so the database has to give the next one, 4, after the three the step
    // handed out.
    ASSERT_TRUE(db->execute(QStringLiteral("INSERT INTO TBLQTITEM (F_HOSTRECID, F_PRDID) VALUES ('Q3', 'P1')")).ok());
    EXPECT_EQ(this->text(*db, QStringLiteral("SELECT F_QTITEMIDX FROM TBLQTITEM WHERE F_HOSTRECID = 'Q3'")), QStringLiteral("4"));
    EXPECT_FALSE(db->execute(QStringLiteral("INSERT INTO TBLQTITEM (F_QTITEMIDX, F_HOSTRECID, F_PRDID) VALUES (4, 'Q4', 'P1')")).ok());

    // The ten shipped prefixes and the one added, each once; the first of a kind was kept.
    EXPECT_EQ(this->text(*db, QStringLiteral("SELECT COUNT(*) FROM TUCNAMEPREFIX")), QStringLiteral("11"));
    // The shipped "Mr." was there before 'MR.' was added, so its spelling stays, and asking in
    // capitals still finds it.
    EXPECT_EQ(this->text(*db, QStringLiteral("SELECT F_PREFIX FROM TUCNAMEPREFIX WHERE F_PREFIX = 'MR.'")), QStringLiteral("Mr."));
    EXPECT_EQ(this->text(*db, QStringLiteral("SELECT F_PREFIX FROM TUCNAMEPREFIX WHERE F_PREFIX = 'SIR'")), QStringLiteral("Sir"));
    // 'sIR' is a third spelling of a prefix already present, so the key must refuse it without
    // regard to case.
    EXPECT_FALSE(db->execute(QStringLiteral("INSERT INTO TUCNAMEPREFIX (F_PREFIX) VALUES ('sIR')")).ok());

    // SYSTBLCONTENT names the field that identifies a table's records. It must agree with the real
    // key, and the comparison with a list of one name also rules out a key of several columns.
    for (const char *table : {"TBLQTITEM", "TUCNAMEPREFIX"}) {
        auto columns = db->catalogue().columns(QString::fromLatin1(table));
        ASSERT_TRUE(columns.ok()) << table;
        QStringList key;
        for (const db::ColumnInfo &column : columns.value()) {
            if (column.keyPosition > 0)
                key << column.name.toUpper();
        }
        EXPECT_EQ(key, QStringList{this->text(*db, QStringLiteral("SELECT F_RECIDFIELD FROM SYSTBLCONTENT WHERE F_TBLNAME = '%1'")
                                                        .arg(QLatin1String(table)))})
            << table;
    }
}

// The work columns that take their keys to the user on both back-ends: a row that names a user who
// is gone goes to its creator when he exists, else to the database owner; an assigner who is gone
// becomes none; nothing is lost, the mark of the user ids starts above every id a row named, and
// the keys hold from then on.
TYPED_TEST(KeysGivenLater, TheWorkOfUsersWhoAreGoneGoesToUsersWhoExist)
{
    QV_OPEN_BACKEND(db, TypeParam);
    const QList<SchemaStep> all = SchemaTool::serverSchema().value().steps();
    QList<SchemaStep> before;
    for (const SchemaStep &s : all) {
        if (s.name.endsWith(QLatin1String("_user_ids_never_reused")))
            break;
        before.append(s);
    }
    ASSERT_LT(before.size(), all.size()) << "no step keeps the mark of the user ids";
    auto built = this->apply(*db, before);
    ASSERT_TRUE(built.ok()) << built.error().description.toStdString();
    // Users 1 to 3 exist and 1 is the database owner. The rows cover a missing user with a living
    // creator (A1, E1), one whose creator is missing too (A2, E2), a missing assigner (A3), no
    // requester at all (E3), and rows that must stay as they are (A4, E4).
    for (const char *sql :
         {"INSERT INTO TBLUSER (F_UID, F_ULOGINNAME, F_UNAME, F_ISDBO) VALUES (1, 'owner', 'O', 1), (2, 'clerk', 'C', "
          "0), "
          "(3, 'maker', 'M', 0)",
          "INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME, F_ACTORID, F_CREATORID, F_ACTASSPSNID) VALUES "
          "('A1', 'gone', 7, 2, NULL), ('A2', 'none', 0, 8, NULL), ('A3', 'assigner gone', 2, 2, 9), ('A4', 'kept', 3, "
          "3, 2)",
          "INSERT INTO TBLEXPNSRPT (F_EPID, F_EPTITLE, F_EPREQID, F_CREATORID) VALUES ('E1', 'gone', 11, 3), "
          "('E2', 'maker gone', 12, 10), ('E3', 'nobody', NULL, 2), ('E4', 'kept', 2, 2)"})
        ASSERT_TRUE(db->execute(QString::fromLatin1(sql)).ok()) << sql;

    auto upgraded = this->apply(*db, all);
    ASSERT_TRUE(upgraded.ok()) << upgraded.error().description.toStdString();
    // Spares the conversion of each literal; a failed query still shows its reason, as text() puts
    // it into the answer.
    const auto work = [&](const char *sql) { return this->text(*db, QString::fromLatin1(sql)); };
    EXPECT_EQ(work("SELECT COUNT(*) FROM TBLACTIVITY"), QStringLiteral("4"));
    EXPECT_EQ(work("SELECT COUNT(*) FROM TBLEXPNSRPT"), QStringLiteral("4"));
    struct Row {
        const char *sql;
        const char *expected;
    };
    // A1 goes to its creator 2, and A2, whose creator 8 is gone, to the owner 1; likewise E1 to 3
    // and E2 to 1. COALESCE turns a null into -1, so that "none" can be compared as text. A4
    // checks two columns in one number: 3 * 10 + 2 = 32. The highest id that any row named is 12,
    // in E2, and becomes the mark.
    for (const Row &row : {Row{"SELECT F_ACTORID FROM TBLACTIVITY WHERE F_ACTID = 'A1'", "2"},
                           Row{"SELECT F_ACTORID FROM TBLACTIVITY WHERE F_ACTID = 'A2'", "1"},
                           Row{"SELECT COALESCE(F_ACTASSPSNID, -1) FROM TBLACTIVITY WHERE F_ACTID = 'A3'", "-1"},
                           Row{"SELECT F_ACTORID * 10 + F_ACTASSPSNID FROM TBLACTIVITY WHERE F_ACTID = 'A4'", "32"},
                           Row{"SELECT F_EPREQID FROM TBLEXPNSRPT WHERE F_EPID = 'E1'", "3"},
                           Row{"SELECT F_EPREQID FROM TBLEXPNSRPT WHERE F_EPID = 'E2'", "1"},
                           Row{"SELECT COALESCE(F_EPREQID, -1) FROM TBLEXPNSRPT WHERE F_EPID = 'E3'", "-1"},
                           Row{"SELECT F_EPREQID FROM TBLEXPNSRPT WHERE F_EPID = 'E4'", "2"},
                           Row{"SELECT F_LASTUID FROM SYSTBLUSERID WHERE F_KEY = 1", "12"}})
        EXPECT_EQ(work(row.sql), QLatin1String(row.expected)) << row.sql;

    // The keys the data server counts when it asks whether a user is referenced.
    auto referencing = db->catalogue().referencingColumns(QStringLiteral("TBLUSER"), QStringLiteral("F_UID"));
    ASSERT_TRUE(referencing.ok()) << referencing.error().description.toStdString();
    QStringList keys;
    // References that delete along with the user are left out. The three expected ones must be of
    // the kind that does not cascade.
    for (const db::ReferencingColumn &ref : referencing.value()) {
        if (!ref.cascadesDelete)
            keys << ref.table.toUpper() + u'.' + ref.column.toUpper();
    }
    for (const char *key : {"TBLACTIVITY.F_ACTORID", "TBLACTIVITY.F_ACTASSPSNID", "TBLEXPNSRPT.F_EPREQID"})
        EXPECT_TRUE(keys.contains(QLatin1String(key))) << key << " in " << keys.join(u' ').toStdString();
    // 7 and 11 name no user, and the new activity gives no actor. User 3 cannot be deleted because
    // A4 has him as actor and E1, since the upgrade, as requester.
    for (const char *sql : {"UPDATE TBLACTIVITY SET F_ACTORID = 7 WHERE F_ACTID = 'A1'",
                            "UPDATE TBLEXPNSRPT SET F_EPREQID = 11 WHERE F_EPID = 'E1'",
                            "INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME) VALUES ('A5', 'nobody''s')",
                            "DELETE FROM TBLUSER WHERE F_UID = 3"})
        EXPECT_FALSE(db->execute(QString::fromLatin1(sql)).ok()) << sql;
    // Every user added, however, raises the mark.
    ASSERT_TRUE(
        db->execute(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_ULOGINNAME, F_UNAME) VALUES (20, 'late', 'L')"))
            .ok());
    // The mark stood at 12 after the upgrade and must follow the new user's id to 20.
    EXPECT_EQ(work("SELECT F_LASTUID FROM SYSTBLUSERID WHERE F_KEY = 1"), QStringLiteral("20"));
}

// A product's pictures stored before they had an order: on both back-ends they are numbered per
// product in the order the picture list showed them (by the file's key, whatever its case), and a
// picture added later goes last among its product's, also when several come in one statement.
TYPED_TEST(KeysGivenLater, PicturesStoredBeforeTheirOrderAreNumberedAsTheyWereShown)
{
    QV_OPEN_BACKEND(db, TypeParam);
    const QList<SchemaStep> all = SchemaTool::serverSchema().value().steps();
    QList<SchemaStep> before;
    for (const SchemaStep &s : all) {
        if (s.name.endsWith(QLatin1String("_product_picture_order")))
            break;
        before.append(s);
    }
    ASSERT_LT(before.size(), all.size()) << "no step gives the pictures their order";
    auto built = this->apply(*db, before);
    ASSERT_TRUE(built.ok()) << built.error().description.toStdString();
    // The pictures go in as c, d, A, b, with the one of P2 between those of P1. Numbering by the
    // order of writing, or across products, would thus give other numbers than the ones expected
    // below.
    for (const char *sql : {"INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME) VALUES ('P1', 'Chair'), ('P2', 'Desk')",
                            "INSERT INTO TBLFILE (F_FILEID, F_FNAME) VALUES ('c', 'third'), ('A', 'first'), ('b', 'second'), "
                            "('d', 'desk'), ('e', 'late'), ('f', 'later'), ('g', 'desk late')",
                            "INSERT INTO TBLPRDPICTURE (F_PRDID, F_FILEID) VALUES ('P1', 'c'), ('P2', 'd'), ('P1', 'A'), ('P1', 'b')"})
        ASSERT_TRUE(db->execute(QString::fromLatin1(sql)).ok()) << sql;

    auto upgraded = this->apply(*db, all);
    ASSERT_TRUE(upgraded.ok()) << upgraded.error().description.toStdString();
    // The insert names no number, so the database has to find it: P1 holds 1 to 3, and this
    // picture gets 4.
    ASSERT_TRUE(db->execute(QStringLiteral("INSERT INTO TBLPRDPICTURE (F_PRDID, F_FILEID) VALUES ('P1', 'e')")).ok());
    // One statement adds a picture to each product. Each row needs the next number of its own
    // product: 'g' becomes the second of P2 and 'f' the fifth of P1.
    ASSERT_TRUE(db->execute(QStringLiteral("INSERT INTO TBLPRDPICTURE (F_PRDID, F_FILEID) SELECT 'P2', F_FILEID FROM TBLFILE "
                                           "WHERE F_FILEID = 'g' UNION ALL SELECT 'P1', 'f'"))
                    .ok());
    // Writes a product's pictures as name/number in the order of the numbers, so one comparison
    // covers the order, the numbers and the count. A failed query gives its error as the text.
    const auto numbers = [&](const char *product) {
        auto rows = db->query(QStringLiteral("SELECT F.F_FNAME, P.F_SEQUENCENO FROM TBLPRDPICTURE AS P INNER JOIN TBLFILE AS F "
                                             "ON F.F_FILEID = P.F_FILEID WHERE P.F_PRDID = '%1' ORDER BY P.F_SEQUENCENO")
                                  .arg(QLatin1String(product)));
        if (!rows.ok())
            return QStringLiteral("failed: ") + rows.error().description;
        QStringList out;
        for (int r = 0; r < rows.value().recordCount(); ++r)
            out << rows.value().value(r, 0).displayText() + u'/' + rows.value().value(r, 1).displayText();
        return out.join(u',');
    };
    // By file key the old pictures are A, b, c, which are named first, second and third and take 1
    // to 3. The two added after the upgrade follow with 4 and 5.
    EXPECT_EQ(numbers("P1"), QStringLiteral("first/1,second/2,third/3,late/4,later/5"));
    EXPECT_EQ(numbers("P2"), QStringLiteral("desk/1,desk late/2"));
}
