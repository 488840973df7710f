// The parser: the shape of the trees it builds for the constructs the system uses, precedence, and
// the errors (with positions) for texts that are not one construct of the kind asked for.
#include "sql/parser.h"

#include <gtest/gtest.h>

namespace qv::sql {
namespace {

TEST(Parser, KeepsPrecedenceOfTheDialect)
{
    // AND binds more strongly than OR; NOT applies to the comparison after it.
    const auto e = Parser::expression(QStringLiteral("a = 1 OR b = 2 AND NOT c = 3"));
    ASSERT_TRUE(e.ok());
    const Expr& root = *e.value();
    ASSERT_EQ(root.kind, Expr::Kind::Binary);
    EXPECT_EQ(root.op, u"OR");
    const Expr& right = *root.args[1];
    EXPECT_EQ(right.op, u"AND");
    EXPECT_EQ(right.args[1]->kind, Expr::Kind::Unary);
    EXPECT_EQ(right.args[1]->op, u"NOT");
    // The comparison lies under NOT. Had NOT bound more tightly, its operand would be the bare
    // name c.
    EXPECT_TRUE(right.args[1]->args[0]->isComparison());

    // * before + and -, which group from the left.
    const auto arithmetic = Parser::expression(QStringLiteral("a - b - c * 2"));
    ASSERT_TRUE(arithmetic.ok());
    // Grouping decides the result: with a = 10, b = 3 and c = 2, (10 - 3) - 4 is 3, while grouping
    // from the right would give 11. Hence the left operand is again a minus and the right one the
    // product.
    EXPECT_EQ(arithmetic.value()->op, u"-");
    EXPECT_EQ(arithmetic.value()->args[0]->op, u"-");
    EXPECT_EQ(arithmetic.value()->args[1]->op, u"*");
}

TEST(Parser, NormalisesComparisonOperators)
{
    // Not less than is the same as >=, and not greater than the same as <=. Code that walks the
    // tree therefore meets one spelling for each of these comparisons.
    for (auto [text, op] : {std::pair{"a != 1", "<>"}, std::pair{"a !< 1", ">="}, std::pair{"a !> 1", "<="}}) {
        const auto e = Parser::expression(QString::fromUtf8(text));
        ASSERT_TRUE(e.ok()) << text;
        EXPECT_EQ(e.value()->op.toStdString(), op);
    }
}

TEST(Parser, ReadsPredicates)
{
    // The text holds five ANDs but only four join terms; the one in 1 AND 2 belongs to BETWEEN.
    // Taking it as a joint would break the first predicate apart.
    const auto e = Parser::expression(QStringLiteral(
        "x NOT BETWEEN 1 AND 2 AND y NOT LIKE 'a%' ESCAPE '!' AND z IN (1, 2) AND w NOT IN (SELECT 1) AND v IS NOT NULL"));
    ASSERT_TRUE(e.ok()) << e.error().text().toStdString();
    // The chain of AND is one node holding every term.
    ASSERT_EQ(e.value()->kind, Expr::Kind::Binary);
    ASSERT_EQ(e.value()->op, u"AND");
    // Plain pointers into the tree that e owns, valid only as long as e lives.
    std::vector<const Expr*> leaves;
    for (const ExprPtr& term : e.value()->args)
        leaves.push_back(term.get());
    ASSERT_EQ(leaves.size(), 5u);
    EXPECT_EQ(leaves[0]->kind, Expr::Kind::Between);
    // A NOT written inside a predicate sets this flag. It makes no Unary node of its own, unlike
    // the NOT in front of a comparison.
    EXPECT_TRUE(leaves[0]->negated);
    EXPECT_EQ(leaves[1]->kind, Expr::Kind::Like);
    // The tested value, the pattern and the escape character.
    EXPECT_EQ(leaves[1]->args.size(), 3u);
    EXPECT_EQ(leaves[2]->kind, Expr::Kind::InList);
    // The tested value is counted along with the two list items.
    EXPECT_EQ(leaves[2]->args.size(), 3u);
    EXPECT_EQ(leaves[3]->kind, Expr::Kind::InQuery);
    EXPECT_TRUE(leaves[3]->negated);
    EXPECT_EQ(leaves[4]->kind, Expr::Kind::IsNull);
    EXPECT_TRUE(leaves[4]->negated);
}

TEST(Parser, ReadsSelectWithHintsJoinsAndTop)
{
    const auto s = Parser::statement(QStringLiteral(
        "SELECT DISTINCT TOP 5 a.F_X AS X, 'lit' Y, Z = 1, b.* FROM dbo.TBLA a WITH (NOLOCK, INDEX(ix1)) "
        "INNER JOIN TBLB AS b (NOLOCK) ON a.F_ID = b.F_ID LEFT OUTER JOIN (SELECT 1 AS Q) d ON 1 = 1 "
        "WHERE a.F_X > 0 GROUP BY a.F_X HAVING COUNT(*) > 1 ORDER BY X DESC, 2"));
    ASSERT_TRUE(s.ok()) << s.error().text().toStdString();
    ASSERT_EQ(s.value().kind, Statement::Kind::Select);
    // The query holds the SELECT terms and the sort order; distinct, top, items, tables and
    // grouping belong to the core of a single term.
    const Query& q = *s.value().query;
    ASSERT_EQ(q.terms.size(), 1u);
    const SelectCore& c = *q.terms[0].core;
    EXPECT_TRUE(c.distinct);
    ASSERT_TRUE(c.top);
    EXPECT_EQ(c.top->text, u"5");
    ASSERT_EQ(c.items.size(), 4u);
    EXPECT_EQ(c.items[0].alias, u"X");
    EXPECT_EQ(c.items[1].alias, u"Y");
    // As a select item, Z = 1 names a column Z with the value 1; it is not read as a comparison.
    EXPECT_EQ(c.items[2].alias, u"Z");
    EXPECT_EQ(c.items[3].expr->kind, Expr::Kind::Star);
    // Joined tables form one entry, a tree whose root is the last join written: LEFT(INNER(a, b),
    // d). Only a comma would start a second entry.
    ASSERT_EQ(c.from.size(), 1u);
    const TableRef& outer = *c.from[0];
    ASSERT_EQ(outer.kind, TableRef::Kind::Join);
    EXPECT_EQ(outer.joinKind, TableRef::JoinKind::Left);
    EXPECT_EQ(outer.right->kind, TableRef::Kind::Derived);
    EXPECT_EQ(outer.right->alias, u"d");
    const TableRef& inner = *outer.left;
    // The schema and the table stay separate parts, and the hints, with or without WITH, end up in
    // neither the name nor the alias.
    EXPECT_EQ(inner.left->nameParts, (QStringList{QStringLiteral("dbo"), QStringLiteral("TBLA")}));
    EXPECT_EQ(inner.left->alias, u"a");
    EXPECT_EQ(inner.right->alias, u"b");
    EXPECT_EQ(c.groupBy.size(), 1u);
    ASSERT_TRUE(c.having);
    ASSERT_EQ(q.orderBy.size(), 2u);
    EXPECT_TRUE(q.orderBy[0].descending);
}

TEST(Parser, ReadsWritesWithAndWithoutOptionalWords)
{
    struct Case {
        const char* text;
        Statement::Kind kind;
    };
    // The texts vary in what may be left out: INTO after INSERT, the column list, FROM after
    // DELETE, and the word after BEGIN, COMMIT or ROLLBACK. A second FROM names the source tables
    // of an UPDATE or DELETE.
    const Case cases[] = {
        {"INSERT TBLX WITH( ROWLOCK ) ( F_A, F_B )\r\nVALUES( 1, 'b' )", Statement::Kind::Insert},
        {"INSERT INTO TBLX VALUES (1, 2), (3, 4)", Statement::Kind::Insert},
        {"INSERT TBLX(F_A) SELECT F_A FROM TBLY", Statement::Kind::Insert},
        {"INSERT TBLX DEFAULT VALUES", Statement::Kind::Insert},
        {"UPDATE TBLX\r\nWITH( ROWLOCK )\r\nSET F_A = 1, x.F_B = F_B + 1\r\nFROM TBLX x\r\nWHERE ( F_ID = 'a' )",
         Statement::Kind::Update},
        {"DELETE TBLX WHERE F_A = 1", Statement::Kind::Delete},
        {"DELETE FROM TBLX FROM TBLX JOIN TBLY ON TBLX.A = TBLY.A", Statement::Kind::Delete},
        {"BEGIN TRAN", Statement::Kind::Begin},
        {"COMMIT TRANSACTION", Statement::Kind::Commit},
        {"ROLLBACK", Statement::Kind::Rollback},
    };
    for (const Case& c : cases) {
        const auto s = Parser::statement(QString::fromUtf8(c.text));
        ASSERT_TRUE(s.ok()) << c.text << ": " << s.error().text().toStdString();
        EXPECT_EQ(s.value().kind, c.kind) << c.text;
    }
    const auto multi = Parser::statement(QStringLiteral("INSERT INTO TBLX VALUES (1, 2), (3, 4)"));
    EXPECT_EQ(multi.value().insert->rows.size(), 2u);
    const auto update = Parser::statement(QStringLiteral("UPDATE T SET a.F_B = 1 FROM T a"));
    // The qualifier is left out: a.F_B gives F_B.
    EXPECT_EQ(update.value().update->sets[0].column(), u"F_B");
}

TEST(Parser, ReadsDatePartsCastAndConvert)
{
    const auto e = Parser::expression(QStringLiteral("DATEADD(mm, -1, CONVERT(DATETIME, CAST(x AS VARCHAR(10)), 101))"));
    ASSERT_TRUE(e.ok());
    const Expr& f = *e.value();
    EXPECT_EQ(f.name, u"DATEADD");
    // The mm is read as a date part because of its place as the first argument of DATEADD;
    // elsewhere it would be an ordinary name.
    EXPECT_EQ(f.args[0]->kind, Expr::Kind::DatePart);
    // The minus is folded into the number's text, so no Unary node stands here.
    EXPECT_EQ(f.args[1]->text, u"-1");
    const Expr& convert = *f.args[2];
    EXPECT_EQ(convert.kind, Expr::Kind::Convert);
    EXPECT_EQ(convert.type.name, u"DATETIME");
    // The two arguments are the converted value and the style 101. The target type is not among
    // them but sits in type, and the inner CAST has a type of its own.
    EXPECT_EQ(convert.args.size(), 2u);
    EXPECT_EQ(convert.args[0]->type.name, u"VARCHAR");
    EXPECT_EQ(convert.args[0]->type.params, std::vector<int>{10});
}

TEST(Parser, RefusesTextThatIsNotOneConstructOfItsKind)
{
    struct Case {
        const char* name;
        // A plain function pointer, which the lambdas below convert to because they capture
        // nothing. Returning Result<void> gives the three parsers one signature although their
        // trees differ in type.
        Result<void> (*parse)(const QString&);
        const char* text;
        const char* message;
        int position;
    };
    auto expression = [](const QString& t) -> Result<void> {
        auto r = Parser::expression(t, ParseOptions{false, false, false});
        return r ? Result<void>() : Result<void>(r.error());
    };
    auto statement = [](const QString& t) -> Result<void> {
        auto r = Parser::statement(t, ParseOptions{false, false, false});
        return r ? Result<void>() : Result<void>(r.error());
    };
    auto setList = [](const QString& t) -> Result<void> {
        auto r = Parser::setList(t, ParseOptions{false, false, false});
        return r ? Result<void>() : Result<void>(r.error());
    };
    // Positions count from zero, and an error at the end of the text reports its length: (a = 1
    // gives 6. The first text has as many opening as closing brackets, yet its ) at 3 closes one
    // it never opened; placed inside outer brackets it would split into two conditions, so
    // counting brackets is not enough.
    const Case cases[] = {
        {"EscapingBrackets", expression, "1=1) OR (1=1", "Unbalanced ')' after the end of the expression", 3},
        {"OpenBracket", expression, "(a = 1", "Syntax error: expected ')' but found end of text", 6},
        {"Separator", expression, "a = 1; DROP TABLE x", "Statement separators (;) are not allowed here", 5},
        {"LeadingSeparator", expression, "; DROP TABLE x", "Statement separators (;) are not allowed here", 0},
        {"SecondStatement", statement, "SELECT 1 SELECT 2", "Unexpected 'SELECT' after the end of the statement", 9},
        {"Variable", expression, "a = @x", "Variables and parameters are not allowed here", 4},
        {"Empty", expression, "   ", "The SQL text is empty", 0},
        {"UnknownStatement", statement, "DROP TABLE x", "Statement 'DROP' is not supported", 0},
        {"SetWithoutValue", setList, "F_A =", "Syntax error: expected an expression but found end of text", 5},
        {"SetOfExpression", setList, "F_A + 1 = 2", "Syntax error: expected '=' but found '+'", 4},
        {"TrailingComma", setList, "F_A = 1,", "Syntax error: expected a column name but found end of text", 8},
    };
    for (const Case& c : cases) {
        const auto r = c.parse(QString::fromUtf8(c.text));
        ASSERT_FALSE(r.ok()) << c.name;
        EXPECT_EQ(r.error().message.toStdString(), c.message) << c.name;
        EXPECT_EQ(r.error().position, c.position) << c.name;
    }
}

TEST(Parser, StopsAtDeepNesting)
{
    // Brackets count toward the depth even around a single number: 500 are refused, while the 50
    // at the end of the test are accepted.
    const QString deep = QString(500, u'(') + QStringLiteral("1") + QString(500, u')');
    const auto r = Parser::expression(deep);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().message, u"The SQL text is nested too deeply");
    EXPECT_TRUE(Parser::expression(QString(50, u'(') + QStringLiteral("1") + QString(50, u')')).ok());
}

TEST(Parser, ReadsFragmentLists)
{
    // Mixed case shows that the sort words are matched without regard to case.
    const auto order = Parser::orderList(QStringLiteral("F_ACCNAME Asc,F_CREATTIME Desc"));
    ASSERT_TRUE(order.ok());
    ASSERT_EQ(order.value().size(), 2u);
    EXPECT_FALSE(order.value()[0].descending);
    EXPECT_TRUE(order.value()[1].descending);

    std::vector<int> positions;
    // The second argument receives where each name starts. For [F_B] that is the bracket at 5, not
    // the letter after it, although the returned name has no brackets.
    const auto columns = Parser::columnList(QStringLiteral("F_A, [F_B] ,F_C"), &positions);
    ASSERT_TRUE(columns.ok());
    EXPECT_EQ(columns.value(), (QStringList{QStringLiteral("F_A"), QStringLiteral("F_B"), QStringLiteral("F_C")}));
    EXPECT_EQ(positions, (std::vector<int>{0, 5, 12}));

    const auto from = Parser::fromList(QStringLiteral("TBLA a INNER JOIN TBLB b ON a.x = b.x, TBLC"));
    ASSERT_TRUE(from.ok());
    // The join of TBLA and TBLB counts as one entry and TBLC as the other.
    EXPECT_EQ(from.value().size(), 2u);
}

} // namespace
} // namespace qv::sql
