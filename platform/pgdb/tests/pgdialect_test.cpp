// The dialect written by the PostgreSQL renderer and run on a private server: the table of dialect
// statements that the SQLite back-end answers (dialectcases.h) must answer the same rows here, with
// values in the text and bound as parameters; a few forms are pinned as text.
#include "pgtestserver.h"

#include "dialectcases.h"

#include "pgdb/pgcatalogue.h"
#include "pgdb/pgconnection.h"
#include "sql/postgresrenderer.h"
#include "sql/translate.h"
#include "value/currency.h"
#include "value/datevalue.h"

#include <gtest/gtest.h>

#include <limits>

using namespace qv;
using namespace qv::pg;
using qv::pg::testing::PgTestServer;

namespace qv::sql::test {
namespace {

// The sample database of testdatabase.cpp, in PostgreSQL's types, with the clock at 20 May 2003; names
// unquoted, as the schema tool creates them.
const char *const kSampleSchema = R"SQL(
CREATE TABLE TBLNOTE (F_NOTEID varchar(36) PRIMARY KEY, F_TITLE varchar(50), F_DATE timestamp(3),
                        F_CODE varchar(20), F_COUNT integer, F_AMOUNT numeric(19,4));
INSERT INTO TBLNOTE VALUES ('N1', 'Alpha', '2003-03-15 00:00:00', '03/15/2003', 5, 12.5);
INSERT INTO TBLNOTE VALUES ('N2', 'beta', '2003-03-15 14:30:00', 'B-2', 7, NULL);
INSERT INTO TBLNOTE VALUES ('N3', 'Gamma', '2003-01-31 09:00:00', NULL, NULL, 3);
INSERT INTO TBLNOTE VALUES ('N4', 'delta[x]', '1899-12-30 17:45:30', '50%', 0, 0);
CREATE TABLE TBLACL (F_RECID varchar(36), F_UID integer, F_ISPRIMARY smallint DEFAULT 0);
INSERT INTO TBLACL VALUES ('N1', 1, 1), ('N2', 2, 1), ('N3', 2, 0);
CREATE TABLE TBLUSER (F_UID integer PRIMARY KEY, F_ULOGINNAME varchar(30), F_ULOGINPSWD varchar(100),
                        F_TEAMID integer, F_CREATORID integer);
INSERT INTO TBLUSER VALUES (1, 'ann', 'secret', 10, 0), (2, 'bob', 'hidden', 20, 1);
CREATE TABLE TEMPCDSTATUS (F_HOSTRECID varchar(36), F_HOSTUID integer, F_HOEDITINGCOUNT integer,
                             F_COEDITINGCOUNT integer);
INSERT INTO TEMPCDSTATUS VALUES ('H1', 1, 2, 1), ('H2', 2, 0, 3);
CREATE VIEW VW_NOTE AS SELECT F_NOTEID, F_TITLE, coalesce(F_DATE, F_DATE) AS F_ANYDATE FROM TBLNOTE;
CREATE OR REPLACE FUNCTION qv_getdate() RETURNS timestamp(3) LANGUAGE sql AS $$ SELECT TIMESTAMP '2003-05-20 10:11:12' $$;
)SQL";

// Writes a value in one fixed form, so that rows can be compared as text with the expected string
// of a case. Empty and Null both become NULL.
QString cellText(const Variant &v)
{
    switch (v.type()) {
    case VarType::Empty:
    case VarType::Null:
        return QStringLiteral("NULL");
    case VarType::Date:
        return dates::toIsoText(v.toDate().value());
    case VarType::Currency: {
        const qint64 scaled = v.toCurrency().value().scaled();
        // Negating the lowest qint64 would overflow; subtracting in unsigned arithmetic gives the
        // right magnitude for that value too.
        const quint64 magnitude = scaled < 0 ? quint64(0) - quint64(scaled) : quint64(scaled);
        QString text = QString::number(magnitude / Currency::Scale);
        if (const quint64 fraction = magnitude % Currency::Scale) {
            // The padding keeps the place of the digits: 12.05 leaves a fraction of 500, which
            // becomes "0500" and then "05". Unpadded it would read as 12.5.
            QString digits = QString::number(fraction).rightJustified(4, u'0');
            // Ends without emptying the string, because a fraction of zero never gets here and so
            // one digit is not 0.
            while (digits.endsWith(u'0'))
                digits.chop(1);
            text += u'.' + digits;
        }
        // The sign comes from the scaled value, since a whole part of 0, as in -0.5, cannot carry
        // it.
        return scaled < 0 ? u'-' + text : text;
    }
    case VarType::Double:
        // Fifteen significant digits drop the noise of binary fractions: 0.1 + 0.2 is written 0.3.
        return QString::number(v.toDouble().value(), 'g', 15);
    case VarType::Boolean:
        return v.toBoolean().value() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return v.toString().valueOr(QStringLiteral("?"));
    }
}

// Joins cells with | and rows with ; so two rows of two columns read "N1|Alpha;N2|beta". Row order
// counts in the comparison, and a result without rows is an empty string.
QString rowsText(const Recordset &r)
{
    QStringList rows;
    for (int row = 0; row < r.recordCount(); ++row) {
        QStringList cells;
        for (int c = 0; c < r.fieldCount(); ++c)
            cells << cellText(r.value(row, c));
        rows << cells.join(u'|');
    }
    return rows.join(u';');
}

// The sample database, made once per program; each case runs inside a transaction that is rolled
// back after it, so every case starts from the same rows. The transaction is the test's own (plain
// BEGIN and ROLLBACK): a case that ends it itself changes nothing that the case after it sees.
class PgDialectDatabase {
public:
    // A constructor cannot return a failure, so it is left in m_error. Callers must check error()
    // before anything else, because after an early return m_db and m_catalogue are still null.
    explicit PgDialectDatabase(PgTestServer &server, bool bindValues) : m_bind(bindValues)
    {
        // Being static, the result is made by the first object and shared by all later ones. A
        // failure is kept as well: it is reported again, not retried.
        static qv::Result<QString> sample = makeSample(server);
        if (!sample.ok()) {
            m_error = sample.error().description;
            return;
        }
        auto opened = PgConnection::open(server.options(sample.value()));
        if (!opened.ok()) {
            m_error = opened.error().description;
            return;
        }
        m_db = std::move(opened).value();
        m_catalogue = std::make_unique<PgCatalogue>(*m_db);
        if (auto begun = m_db->execute(QStringLiteral("BEGIN")); !begun.ok())
            m_error = begun.error().description;
    }

    // Runs while the connection is still open, as members are destroyed after this body. m_db is
    // null if opening failed. The result is ignored because a case may have ended the transaction
    // itself, and then there is nothing to roll back.
    ~PgDialectDatabase()
    {
        if (m_db)
            (void)m_db->execute(QStringLiteral("ROLLBACK"));
    }

    PgDialectDatabase(const PgDialectDatabase &) = delete;
    PgDialectDatabase &operator=(const PgDialectDatabase &) = delete;

    [[nodiscard]] const QString &error() const { return m_error; }

    // The PostgreSQL text of dialect SQL, or "ERROR: <message>"; the values it took out are kept.
    QString translated(const QString &sql, bool withCatalogue = true)
    {
        // Starts each statement with no values, or those of the one before would be sent along.
        // Each call therefore replaces what values() returns.
        m_parameters = {};
        TranslateOptions options;
        options.catalogue = withCatalogue ? m_catalogue.get() : nullptr;
        // A null pointer leaves the values in the SQL text; otherwise they are taken out and $n
        // stands in their place.
        options.parameters = m_bind ? &m_parameters : nullptr;
        auto text = translate(sql, m_renderer, options);
        return text ? text.value() : QStringLiteral("ERROR: ") + text.error().text();
    }

    // Gives the values of the latest translated() call, in the order it stored them, so that call
    // must come first. Integers that fit 32 bits go as longs and wider ones as doubles: 5 is a
    // long, 3000000000 a double. Without binding the list is empty.
    QList<Variant> values() const
    {
        QList<Variant> out;
        for (const BoundValue &v : m_parameters.values) {
            if (v.kind == BoundValue::Kind::Text)
                out << Variant::fromString(v.text);
            else if (v.integer >= std::numeric_limits<qint32>::min() && v.integer <= std::numeric_limits<qint32>::max())
                out << Variant::fromLong(qint32(v.integer));
            else
                out << Variant::fromDouble(double(v.integer));
        }
        return out;
    }

    // Returns an empty string on success. A database error is followed by the translated SQL, so
    // that a failing test shows what was really sent.
    QString exec(const QString &dialectSql)
    {
        const QString sql = translated(dialectSql);
        // translated() reports failure only through this prefix in its text, so the check has to
        // come before the text is sent to the server.
        if (sql.startsWith(u"ERROR"))
            return sql;
        auto done = m_db->execute(sql, values());
        return done.ok() ? QString() : done.error().description + QStringLiteral("\n") + sql;
    }

    // Rows and errors come back in the same string: a failure then shows up as a mismatch with the
    // expected rows, message included.
    QString run(const QString &dialectSql, bool withCatalogue = true)
    {
        const QString sql = translated(dialectSql, withCatalogue);
        if (sql.startsWith(u"ERROR"))
            return sql;
        auto rows = m_db->query(sql, values());
        return rows.ok() ? rowsText(rows.value()) : QStringLiteral("ERROR: ") + rows.error().description;
    }

private:
    // Returns only the name of the database; the connection used to fill it closes here, and each
    // object opens its own.
    static qv::Result<QString> makeSample(PgTestServer &server)
    {
        auto name = server.createDatabase(QStringLiteral("dialect"));
        if (!name.ok())
            return name.error();
        auto db = PgConnection::open(server.options(name.value()));
        if (!db.ok())
            return db.error();
        if (Status s = db.value()->executeScript(postgresFunctionsScript()); !s.ok())
            return s.error();
        // Has to run second, so that its fixed qv_getdate is the definition that stands, whatever
        // the first script creates. Cases that ask for the current time rely on it for constant
        // answers.
        if (Status s = db.value()->executeScript(QString::fromUtf8(kSampleSchema)); !s.ok())
            return s.error();
        return name.value();
    }

    bool m_bind;
    QString m_error;
    std::unique_ptr<PgConnection> m_db;
    // Built on the connection in m_db and declared after it, so it is destroyed first.
    std::unique_ptr<PgCatalogue> m_catalogue;
    PostgresRenderer m_renderer;
    // Carries the values from translated() to values(), which exec() and run() call one after the
    // other.
    StatementParameters m_parameters;
};

class PgDialectCaseTest : public ::testing::TestWithParam<DialectCase> {};

TEST_P(PgDialectCaseTest, AnswersTheRowsTheEmbeddedBackEndAnswers)
{
    QV_REQUIRE_PG_SERVER(server);
    const DialectCase &c = GetParam();
    // Both modes must give the same rows. The database object is made anew in each pass, so the
    // rollback of the first undoes its statements before the second runs them again.
    for (const bool bound : {false, true}) {
        SCOPED_TRACE(bound ? "values bound" : "values in the text");
        PgDialectDatabase db(*server, bound);
        ASSERT_TRUE(db.error().isEmpty()) << db.error().toStdString();
        // Stops at the first failure: PostgreSQL would refuse the remaining statements in the same
        // transaction, hiding the real cause.
        for (const char *statement : c.statements) {
            const QString error = db.exec(QString::fromUtf8(statement));
            ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        }
        // The text after << is evaluated only when the comparison fails, so the second translation
        // costs nothing in a passing run.
        EXPECT_EQ(db.run(QString::fromUtf8(c.query)).toStdString(), c.expected)
            << db.translated(QString::fromUtf8(c.query)).toStdString();
    }
}

// The case name becomes part of the test name, so it must be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Postgres, PgDialectCaseTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DialectCase> &info) { return std::string(info.param.name); });

class PgRunTimeCaseTest : public ::testing::TestWithParam<RunTimeCase> {};

TEST_P(PgRunTimeCaseTest, AnswersTheRowsWithoutCatalogue)
{
    QV_REQUIRE_PG_SERVER(server);
    const RunTimeCase &c = GetParam();
    PgDialectDatabase db(*server, false);
    ASSERT_TRUE(db.error().isEmpty()) << db.error().toStdString();
    // With no catalogue the translator cannot look up the tables or columns, yet the rows must
    // come out as expected.
    EXPECT_EQ(db.run(QString::fromUtf8(c.query), false).toStdString(), c.expected)
        << db.translated(QString::fromUtf8(c.query), false).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Postgres, PgRunTimeCaseTest, ::testing::ValuesIn(kRunTimeCases),
                         [](const ::testing::TestParamInfo<RunTimeCase> &info) { return std::string(info.param.name); });

TEST(PostgresRenderer, WritesTheFormsPostgresReadsTheDialectsWay)
{
    struct Case {
        const char *dialect;
        const char *postgres;
    };
    // Names are lower-cased and quoted to match tables created unquoted. ESCAPE '' switches off
    // the backslash, which PostgreSQL would otherwise treat as an escape. ILIKE has no character
    // classes, so [a-c] goes to qv_like, and ^ becomes # because PostgreSQL reads ^ as a power.
    // The joined DELETE picks its rows by ctid, so a note matched by several TBLACL rows is still
    // deleted once.
    const Case cases[] = {
        {"SELECT TOP 2 [f_noteid] FROM dbo.TblNote n WITH (NOLOCK) WHERE n.F_Title LIKE 'a_c%'",
         R"(SELECT "f_noteid" FROM "tblnote" AS "n" WHERE (CAST("n"."f_title" AS text) ILIKE 'a_c%' ESCAPE '') LIMIT 2)"},
        {"SELECT F_NOTEID FROM TBLNOTE WHERE F_TITLE NOT LIKE '[a-c]%'",
         R"(SELECT "f_noteid" FROM "tblnote" WHERE (NOT qv_like(CAST("f_title" AS text), CAST('[a-c]%' AS text), CAST(NULL AS text))))"},
        {"SELECT F_NOTEID FROM TBLNOTE WHERE F_CODE = NULL", R"(SELECT "f_noteid" FROM "tblnote" WHERE ("f_code" IS NULL))"},
        {"DELETE n FROM TBLNOTE n INNER JOIN TBLACL a ON a.F_RECID = n.F_NOTEID",
         R"(DELETE FROM "tblnote" WHERE ctid IN (SELECT "n".ctid FROM "tblnote" AS "n" INNER JOIN "tblacl" AS "a" ON ("a"."f_recid" = "n"."f_noteid")))"},
        {"SELECT NEWID(), ISNULL(F_CODE, 'x'), F_COUNT ^ 3, 0x0aff FROM TBLNOTE",
         R"(SELECT qv_newid(), COALESCE("f_code", 'x'), ("f_count" # 3), '\x0aff'::bytea FROM "tblnote")"},
    };
    const PostgresRenderer renderer;
    for (const Case &c : cases) {
        const auto text = translate(QString::fromUtf8(c.dialect), renderer);
        ASSERT_TRUE(text) << c.dialect << ": " << text.error().text().toStdString();
        EXPECT_EQ(text.value().toStdString(), c.postgres) << c.dialect;
    }
    // Values become $n parameters; what PostgreSQL cannot do the dialect's way is refused.
    StatementParameters parameters;
    TranslateOptions options;
    options.parameters = &parameters;
    // The values are numbered from left to right, 'a' as $1 and 5 as $2, and both must also arrive
    // in parameters.
    const auto bound = translate(QStringLiteral("SELECT F_NOTEID FROM TBLNOTE WHERE F_CODE = 'a' AND F_COUNT = 5"), renderer,
                                 options);
    ASSERT_TRUE(bound);
    EXPECT_EQ(bound.value().toStdString(), R"(SELECT "f_noteid" FROM "tblnote" WHERE (("f_code" = $1) AND ("f_count" = $2)))");
    EXPECT_EQ(parameters.values.size(), 2u);
    // These must fail in translation, with a message naming PostgreSQL, and not reach the server
    // as text it would reject or read differently.
    for (const char *refused : {"SELECT PATINDEX('%a%', F_TITLE) FROM TBLNOTE", "SELECT @@ROWCOUNT",
                                "SELECT CONVERT(VARCHAR(30), F_DATE, 131) FROM TBLNOTE"}) {
        const auto text = translate(QString::fromUtf8(refused), renderer);
        ASSERT_FALSE(text) << refused;
        EXPECT_TRUE(text.error().text().contains(QLatin1String("not available on PostgreSQL"))) << refused;
    }
}

} // namespace
} // namespace qv::sql::test
