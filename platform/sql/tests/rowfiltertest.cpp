// The row filter's rule for rows that hang on records: a join that adds such a table on its link to
// a source of its record table read within the filter reads it with the rule's own-row part alone;
// every other way of reading it keeps the whole rule. The sample database's access list hangs on its
// notes (F_RECID names F_NOTEID); the reader sees the notes but N2, and the list's whole rule reads no
// row at all, so an access-list row in an answer shows where the rule was left off and which rows
// the join let through.
#include "testdatabase.h"

#include "sql/parser.h"

#include <gtest/gtest.h>

#include <memory>

namespace qv::sql::test {
namespace {

struct Filter {
    ExprPtr notes = Parser::expression(QStringLiteral("F_NOTEID <> 'N2'")).value();
    ExprPtr none = Parser::expression(QStringLiteral("1 = 0")).value();
    ExprPtr own;
    HangingRows acl{{{QStringLiteral("TBLNOTE"), QStringLiteral("F_NOTEID"), QStringLiteral("F_RECID")}}, nullptr};
    RowFilter filter;

    explicit Filter(const char* ownRows = nullptr, const QString& unfiltered = {})
    {
        if (ownRows) {
            own = Parser::expression(QString::fromLatin1(ownRows)).value();
            acl.ownCondition = own.get();
        }
        filter.condition = [this](const QString& table) -> const Expr* {
            if (table.compare(u"TBLNOTE", Qt::CaseInsensitive) == 0)
                return notes.get();
            if (table.compare(u"TBLACL", Qt::CaseInsensitive) == 0)
                return none.get();
            return nullptr;
        };
        filter.hanging = [this](const QString& table) {
            return table.compare(u"TBLACL", Qt::CaseInsensitive) == 0 ? &acl : nullptr;
        };
        filter.unfilteredTable = unfiltered;
    }
};

QString translatedWith(TestDatabase& db, const QString& dialect, const RowFilter& filter)
{
    SqliteRenderer renderer;
    TranslateOptions options;
    options.catalogue = &db.catalogue();
    options.rowFilter = &filter;
    const auto sql = translate(dialect, renderer, options);
    return sql ? sql.value() : QStringLiteral("ERROR: ") + sql.error().text();
}

struct RowFilterCase {
    const char* name;
    const char* query;
    const char* expected; // the access-list rows answered ("" when the whole rule was kept)
};

const RowFilterCase kRowFilterCases[] = {
    // Joined on the link to the notes the reader sees: the notes' rule decides.
    {"InnerJoinOnTheLink", "SELECT a.F_RECID FROM TBLNOTE n INNER JOIN TBLACL a ON a.F_RECID = n.F_NOTEID ORDER BY 1",
     "N1;N3"},
    {"LeftJoinWithFurtherTerms",
     "SELECT a.F_RECID FROM TBLNOTE AS n LEFT JOIN TBLACL AS a ON n.F_NOTEID = a.F_RECID AND a.F_UID > 0 WHERE "
     "a.F_RECID IS NOT NULL ORDER BY 1",
     "N1;N3"},
    {"RecordFurtherLeft",
     "SELECT a.F_RECID FROM TBLNOTE n LEFT JOIN TBLUSER u ON u.F_UID = n.F_COUNT INNER JOIN TBLACL a ON "
     "a.F_RECID = n.F_NOTEID ORDER BY 1",
     "N1;N3"},
    {"TableNamesWithoutAliases",
     "SELECT TBLACL.F_RECID FROM TBLNOTE INNER JOIN TBLACL ON tblacl.f_recid = TBLNOTE.F_NOTEID ORDER BY 1", "N1;N3"},
    {"InsideADerivedTable",
     "SELECT Q.ID FROM ( SELECT a.F_RECID AS ID FROM TBLNOTE n INNER JOIN TBLACL a ON a.F_RECID = n.F_NOTEID ) AS Q "
     "ORDER BY 1",
     "N1;N3"},
    // Any other way keeps the whole rule.
    {"Driving", "SELECT a.F_RECID FROM TBLACL a INNER JOIN TBLNOTE n ON a.F_RECID = n.F_NOTEID", ""},
    {"RightJoined", "SELECT a.F_RECID FROM TBLNOTE n RIGHT JOIN TBLACL a ON a.F_RECID = n.F_NOTEID WHERE a.F_RECID IS NOT NULL",
     ""},
    {"FullJoined", "SELECT a.F_RECID FROM TBLNOTE n FULL JOIN TBLACL a ON a.F_RECID = n.F_NOTEID WHERE a.F_RECID IS NOT NULL",
     ""},
    {"LinkInsideAnOr",
     "SELECT a.F_RECID FROM TBLNOTE n INNER JOIN TBLACL a ON a.F_RECID = n.F_NOTEID OR a.F_UID = 2", ""},
    {"LinkUnderANot",
     "SELECT a.F_RECID FROM TBLNOTE n INNER JOIN TBLACL a ON NOT ( a.F_RECID <> n.F_NOTEID )", ""},
    {"AnotherColumnOfTheRecord", "SELECT a.F_RECID FROM TBLNOTE n INNER JOIN TBLACL a ON a.F_RECID = n.F_TITLE", ""},
    {"AnotherColumnOfTheRow", "SELECT a.F_RECID FROM TBLNOTE n INNER JOIN TBLACL a ON a.F_ISPRIMARY = n.F_NOTEID", ""},
    {"NotTheRecordTable", "SELECT a.F_RECID FROM TBLUSER u INNER JOIN TBLACL a ON a.F_RECID = u.F_ULOGINNAME", ""},
    {"DerivedTableNamedAsTheRecords",
     "SELECT a.F_RECID FROM ( SELECT 'N2' AS F_NOTEID ) AS TBLNOTE INNER JOIN TBLACL a ON a.F_RECID = TBLNOTE.F_NOTEID",
     ""},
    {"UnqualifiedColumns", "SELECT F_RECID FROM TBLNOTE INNER JOIN TBLACL ON F_RECID = F_NOTEID", ""},
    {"RecordOfTheOuterQuery",
     "SELECT n.F_NOTEID FROM TBLNOTE n WHERE EXISTS ( SELECT 1 FROM TBLUSER u INNER JOIN TBLACL a ON a.F_RECID = "
     "n.F_NOTEID )",
     ""},
    {"SubSelect", "SELECT n.F_NOTEID FROM TBLNOTE n WHERE EXISTS ( SELECT 1 FROM TBLACL a WHERE a.F_RECID = n.F_NOTEID )",
     ""},
    {"InAJoinOnTheRight",
     "SELECT a.F_RECID FROM TBLNOTE n LEFT JOIN ( TBLACL a INNER JOIN TBLUSER u ON u.F_UID = a.F_UID ) ON a.F_RECID = "
     "n.F_NOTEID WHERE a.F_RECID IS NOT NULL",
     ""},
};

class HangingRowsCaseTest : public ::testing::TestWithParam<RowFilterCase> {};

TEST_P(HangingRowsCaseTest, ReadsTheRowsOfReadableRecordsOnlyThroughTheirLink)
{
    const RowFilterCase& c = GetParam();
    TestDatabase db;
    db.createSampleSchema();
    const Filter f;
    const QString sql = translatedWith(db, QString::fromLatin1(c.query), f.filter);
    ASSERT_FALSE(sql.startsWith(u"ERROR")) << sql.toStdString();
    EXPECT_EQ(db.rows(sql).toStdString(), c.expected) << sql.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sqlite, HangingRowsCaseTest, ::testing::ValuesIn(kRowFilterCases),
                         [](const ::testing::TestParamInfo<RowFilterCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(HangingRows, KeepTheRulesPartOnTheirOwnColumns)
{
    TestDatabase db;
    db.createSampleSchema();
    const Filter f("F_UID = 2");
    const QString sql = translatedWith(
        db, QStringLiteral("SELECT a.F_RECID FROM TBLNOTE n INNER JOIN TBLACL a ON a.F_RECID = n.F_NOTEID"), f.filter);
    EXPECT_EQ(db.rows(sql).toStdString(), "N3") << sql.toStdString();
}

// The table a write changes is read whole: the rows joined to it keep their rule.
TEST(HangingRows, KeepTheirRuleJoinedToTheTableAWriteChanges)
{
    TestDatabase db;
    db.createSampleSchema();
    const Filter f(nullptr, QStringLiteral("TBLNOTE"));
    const QString sql = translatedWith(db,
                                       QStringLiteral("UPDATE TBLNOTE SET F_TITLE = 'changed' FROM TBLNOTE INNER JOIN "
                                                      "TBLACL a ON a.F_RECID = TBLNOTE.F_NOTEID"),
                                       f.filter);
    ASSERT_TRUE(db.exec(sql).isEmpty()) << sql.toStdString();
    EXPECT_EQ(db.rows(QStringLiteral("SELECT COUNT(*) FROM TBLNOTE WHERE F_TITLE = 'changed'")).toStdString(), "0")

        << sql.toStdString();
}

} // namespace
} // namespace qv::sql::test
