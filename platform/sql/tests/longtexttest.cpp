// Long and deep client texts: chains of every operator kind with 10,000 terms, deep brackets,
// negations, functions, CASE and subqueries are either run or refused with a clear error, never a
// crash; the long AND and OR conditions that screens write run and answer the right rows.
#include "sql/guard.h"
#include "sql/parser.h"

#include "testdatabase.h"

#include <gtest/gtest.h>

#include <functional>

namespace qv::sql::test {
namespace {

// Far beyond kMaxTreeDepth, which the case names below put at 128, so any construct that adds a
// level per term is well past the bound.
constexpr int kTerms = 10'000;

// Joins count terms in all, the first one included: a count of 3 with 1, + and 1 gives 1 + 1 + 1.
// The first term is separate so that a case can let it decide the rows and fill up with neutral
// ones.
QString repeated(const QString& first, const QString& glue, const QString& term, int count)
{
    QString text = first;
    // Reserves slightly more than needed, so that the 10,000 appends do not reallocate.
    text.reserve(first.size() + count * (glue.size() + term.size()));
    for (int i = 1; i < count; ++i)
        text += glue + term;
    return text;
}

// Puts count openings before the core and as many closings after it: ( around 1 with a count of 2
// gives ((1)).
QString nested(const QString& open, const QString& core, const QString& close, int count)
{
    return open.repeated(count) + core + close.repeated(count);
}

// GoogleTest builds a new fixture object for each test, so every test starts with its own database
// and a freshly created sample schema.
class LongTextTest : public ::testing::Test {
protected:
    void SetUp() override { m_db.createSampleSchema(); }

    // The one denied column appears in none of the texts below, so a refusal there does not come
    // from this rule.
    GuardRules rules() const
    {
        GuardRules r;
        r.deniedColumns = {QStringLiteral("TBLUSER.F_ULOGINPSWD")};
        return r;
    }

    // The rows of TBLNOTE (their ids) that a guarded condition selects, or "REFUSED: ..." / "ERROR: ...".
    QString select(const QString& condition)
    {
        const Guard guard(m_db.catalogue(), rules());
        const Scope scope = guard.scopeOfTable(QStringLiteral("TBLNOTE"));
        // The guard only gives its verdict here. What runs afterwards is the condition as it was
        // passed in, put behind a WHERE, so both steps see the same text.
        auto checked = guard.condition(condition, &scope);
        if (!checked.ok())
            return QStringLiteral("REFUSED: ") + checked.error().message;
        // The sort by id makes the answer comparable as one string, such as N1;N2;N4.
        return m_db.run(QStringLiteral("SELECT F_NOTEID FROM TBLNOTE WHERE ") + condition
                        + QStringLiteral(" ORDER BY F_NOTEID"));
    }

    TestDatabase m_db;
};

TEST_F(LongTextTest, LongAndOrChainsStayFlatAndRun)
{
    struct Case {
        const char* name;
        QString condition;
        QString rows;
    };
    // A screen's condition of 200 criteria, each a bracketed alternative.
    QString screen = QStringLiteral("( F_TITLE LIKE '%l%' OR F_COUNT >= 6 )");
    // Starts at 1 because the first criterion is already in the text, giving 200 in all. The added
    // ones hold for the rows the first one selects, so the expected rows stay those of the first.
    for (int i = 1; i < 200; ++i)
        screen += QStringLiteral(" AND ( F_TITLE <> 'x%1' OR F_COUNT IS NULL )").arg(i);
    // The filler terms are neutral where it counts: in the OR chains and the IN list they match no
    // row, so only the first term can produce the answer. The alternating case has 5,000 pairs,
    // hence 10,000 comparisons, and relies on AND binding more strongly than OR.
    const Case cases[] = {
        {"200-term AND from a screen", screen, QStringLiteral("N1;N2;N4")},
        {"10,000-term AND", repeated(QStringLiteral("F_COUNT > 0"), QStringLiteral(" AND "), QStringLiteral("F_COUNT < 100"), kTerms),
         QStringLiteral("N1;N2")},
        {"10,000-term OR", repeated(QStringLiteral("F_NOTEID = 'N3'"), QStringLiteral(" OR "), QStringLiteral("F_NOTEID = 'X'"), kTerms),
         QStringLiteral("N3")},
        {"10,000 alternating OR of AND pairs",
         repeated(QStringLiteral("F_NOTEID = 'N1' AND F_COUNT = 5"), QStringLiteral(" OR "),
                  QStringLiteral("F_NOTEID = 'Z' AND F_COUNT = 1"), kTerms / 2),
         QStringLiteral("N1")},
        {"10,000-item IN list", QStringLiteral("F_NOTEID IN ( ") + repeated(QStringLiteral("'N2'"), QStringLiteral(", "), QStringLiteral("'Q'"), kTerms) + QStringLiteral(" )"),
         QStringLiteral("N2")},
        {"10,000 BETWEEN terms", repeated(QStringLiteral("F_COUNT BETWEEN 1 AND 10"), QStringLiteral(" AND "), QStringLiteral("F_COUNT BETWEEN 0 AND 9"), kTerms),
         QStringLiteral("N1;N2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(select(c.condition), c.rows);
    }
}

TEST_F(LongTextTest, DeepTextsOfEveryKindAreRefusedNotCrashed)
{
    struct Case {
        const char* name;
        QString condition;
    };
    // Turns a bare value chain into a condition, as the guard is asked for a condition here and
    // not for a value.
    const QString one = QStringLiteral("F_COUNT = ");
    // Unlike AND and OR, whose terms share one node, these forms add a tree level per term or
    // bracket: 1 + 1 + 1 is read as (1 + 1) + 1. The last two cases sit just past the bound with
    // kMaxTreeDepth + 1 levels or terms; the others overshoot it by far.
    const Case cases[] = {
        {"+ chain", one + repeated(QStringLiteral("1"), QStringLiteral(" + "), QStringLiteral("1"), kTerms)},
        {"- chain", one + repeated(QStringLiteral("1"), QStringLiteral(" - "), QStringLiteral("1"), kTerms)},
        {"* chain", one + repeated(QStringLiteral("1"), QStringLiteral(" * "), QStringLiteral("1"), kTerms)},
        {"/ chain", one + repeated(QStringLiteral("1"), QStringLiteral(" / "), QStringLiteral("1"), kTerms)},
        {"% chain", one + repeated(QStringLiteral("1"), QStringLiteral(" % "), QStringLiteral("1"), kTerms)},
        {"& chain", one + repeated(QStringLiteral("1"), QStringLiteral(" & "), QStringLiteral("1"), kTerms)},
        {"| chain", one + repeated(QStringLiteral("1"), QStringLiteral(" | "), QStringLiteral("1"), kTerms)},
        {"^ chain", one + repeated(QStringLiteral("1"), QStringLiteral(" ^ "), QStringLiteral("1"), kTerms)},
        {"= chain", repeated(QStringLiteral("1"), QStringLiteral(" = "), QStringLiteral("1"), kTerms)},
        {"< chain", repeated(QStringLiteral("1"), QStringLiteral(" < "), QStringLiteral("2"), kTerms)},
        {"IS NULL chain", QStringLiteral("F_CODE") + QStringLiteral(" IS NULL").repeated(kTerms)},
        {"NOT chain", QStringLiteral("NOT ").repeated(kTerms) + QStringLiteral("F_COUNT = 1")},
        {"unary minus chain", one + QStringLiteral("- ").repeated(kTerms) + QStringLiteral("1")},
        {"unary ~ chain", one + QStringLiteral("~").repeated(kTerms) + QStringLiteral("1")},
        {"brackets", nested(QStringLiteral("( "), QStringLiteral("F_COUNT = 1"), QStringLiteral(" )"), kTerms)},
        {"value brackets", one + nested(QStringLiteral("("), QStringLiteral("1"), QStringLiteral(")"), kTerms)},
        {"functions", one + nested(QStringLiteral("ABS( "), QStringLiteral("1"), QStringLiteral(" )"), kTerms)},
        {"CASE", one + nested(QStringLiteral("CASE WHEN 1 = 1 THEN "), QStringLiteral("1"), QStringLiteral(" END"), kTerms)},
        {"subqueries", nested(QStringLiteral("F_NOTEID IN ( SELECT F_NOTEID FROM TBLNOTE WHERE "),
                              QStringLiteral("1 = 1"), QStringLiteral(" )"), kTerms)},
        {"EXISTS", nested(QStringLiteral("EXISTS ( SELECT 1 WHERE "), QStringLiteral("1 = 1"), QStringLiteral(" )"), kTerms)},
        {"129 brackets", nested(QStringLiteral("("), QStringLiteral("F_COUNT = 1"), QStringLiteral(")"), kMaxTreeDepth + 1)},
        {"129-term + chain", one + repeated(QStringLiteral("1"), QStringLiteral("+"), QStringLiteral("1"), kMaxTreeDepth + 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString answer = select(c.condition);
        // The word "too" ties the refusal to depth or size. Without it a syntax error in a
        // generated text would pass as the expected refusal.
        EXPECT_TRUE(answer.startsWith(QStringLiteral("REFUSED: ")) && answer.contains(QStringLiteral("too")))
            << answer.left(200).toStdString();
    }
}

TEST_F(LongTextTest, DeepSelectTextsAndListsAreRefused)
{
    const Guard guard(m_db.catalogue(), rules());
    struct Case {
        const char* name;
        // The cases call different guard methods, so each wraps its own call and answers true when
        // the guard refused. The lambdas hold references to the guard and the texts, which
        // therefore have to outlive the loop.
        std::function<bool()> refused;
    };
    // Each JOIN takes everything joined before it as its left side, so the tree grows one level
    // deeper with every JOIN even though the text looks flat.
    const QString joins = QStringLiteral("SELECT A.F_NOTEID FROM TBLNOTE A")
                          + QStringLiteral(" JOIN TBLNOTE B ON 1 = 1").repeated(kTerms);
    const QString unions = repeated(QStringLiteral("SELECT 1"), QStringLiteral(" UNION ALL "), QStringLiteral("SELECT 1"), kTerms);
    const QString derived = nested(QStringLiteral("SELECT * FROM ( "), QStringLiteral("SELECT 1 AS X"),
                                   QStringLiteral(" ) AS D"), kTerms);
    const QString sets = QStringLiteral("F_TITLE = ") + repeated(QStringLiteral("'a'"), QStringLiteral(" + "), QStringLiteral("'a'"), kTerms);
    // One + chain serves the sort, group and value list cases, because each of them parses its
    // items as expressions.
    const QString order = repeated(QStringLiteral("1"), QStringLiteral(" + "), QStringLiteral("1"), kTerms);
    // The size case is a flat AND chain, so depth is not what refuses it. It has 100,001 times 10
    // characters plus the last 5, that is 1,000,015.
    const Case cases[] = {
        {"10,000 joins", [&] { return !guard.select(joins).ok(); }},
        {"10,000 nested derived tables", [&] { return !guard.select(derived).ok(); }},
        {"deep SET value", [&] { return !guard.setList(sets, QStringLiteral("TBLNOTE")).ok(); }},
        {"deep sort item", [&] { return !guard.orderBy(order).ok(); }},
        {"deep group item", [&] { return !guard.groupBy(order).ok(); }},
        {"deep value list", [&] { return !guard.valueList(order).ok(); }},
        {"text over the size bound", [&] { return !guard.condition(QStringLiteral("1 = 1 AND ").repeated(100'001) + QStringLiteral("1 = 1")).ok(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.refused());
    }
    // A long UNION is a list, not a nesting: the guard accepts it and the database answers or refuses it.
    auto accepted = guard.select(unions);
    ASSERT_TRUE(accepted.ok()) << accepted.error().text().toStdString();
    // Passing the guard does not mean the database can run the text. It must come back as an error
    // string, not bring the process down.
    EXPECT_TRUE(m_db.run(unions).startsWith(QStringLiteral("ERROR: ")));
}

TEST_F(LongTextTest, ServerTextsBeyondTheDepthAreRefusedByParserAndRenderer)
{
    // The parser refuses what the guard would, for the server's own texts too.
    auto deep = Parser::expression(QStringLiteral("1") + QStringLiteral(" + 1").repeated(kMaxTreeDepth));
    // One number followed by kMaxTreeDepth additions makes kMaxTreeDepth + 1 terms, the same
    // length as the 129-term case above.
    ASSERT_FALSE(deep.ok());
    EXPECT_TRUE(deep.error().message.contains(QStringLiteral("nested too deeply")));
    // Two additions fewer are accepted, which shows that the limit does not cut in much too early.
    auto fits = Parser::expression(QStringLiteral("1") + QStringLiteral(" + 1").repeated(kMaxTreeDepth - 2));
    EXPECT_TRUE(fits.ok());

    // A tree built by hand past the bound is refused by the renderer, not walked.
    ExprPtr e = Expr::make(Expr::Kind::Number, 0);
    e->text = QStringLiteral("1");
    // Each round moves the tree so far into a new minus node and makes that node the root. After
    // the move e is empty until it is assigned again, so the order of the last two steps matters.
    for (int i = 0; i < kMaxTreeDepth + 5; ++i) {
        auto u = Expr::make(Expr::Kind::Unary, 0);
        u->op = QStringLiteral("-");
        u->args.push_back(std::move(e));
        e = std::move(u);
    }
    const SqliteRenderer renderer;
    // Goes to the renderer directly, so the parser's own depth check plays no part in this
    // refusal.
    auto text = renderer.expression(*e, RenderContext{});
    ASSERT_FALSE(text.ok());
    EXPECT_TRUE(text.error().message.contains(QStringLiteral("nested too deeply")));

    // A very long chain built by hand is freed without recursion.
    for (int i = 0; i < 1'000'000; ++i) {
        // Builds on the tree that was just refused, so more than a million nodes end up in one
        // chain, each owning the next.
        auto u = Expr::make(Expr::Kind::Unary, 0);
        u->op = QStringLiteral("-");
        u->args.push_back(std::move(e));
        e = std::move(u);
    }
    // There is nothing to assert: freeing one level per call would overflow the stack, and the
    // test passes by getting beyond this line.
    e.reset();
}

} // namespace
} // namespace qv::sql::test
