// Recursive-descent parser of the dialect. Operator precedence follows the dialect: unary ~ - +,
// then * / %, then + - & ^ |, then comparisons and the predicates (IS NULL, BETWEEN, LIKE, IN), then
// NOT, AND, OR. A chain of AND (or of OR) becomes one node with all its operands, so that the long
// conditions screens write stay flat. Depth is bounded twice: the parser's own recursion while it
// reads, and the finished tree's depth over every node kind (kMaxTreeDepth), so that text from
// outside can exhaust the stack of neither the parser nor any walker after it.
#include "parser.h"

#include "lexer.h"

#include <QSet>

namespace qv::sql {

namespace {

// The recursion limit and the tree limit share one number but count different things. Brackets use
// up recursion and leave no node in the tree, while a long a + b + c is read by a loop and deepens
// the tree without recursion. That is why both checks are needed.
constexpr int kMaxDepth = kMaxTreeDepth;

// Words that never name a column or an alias unless they are quoted.
const QSet<QString>& reservedWords()
{
    // Lookups pass the upper-cased word, so entries must be in upper case. Adding a word here
    // makes every unquoted column, table or alias of that name a syntax error. Removing one can
    // change how text is read: without LEFT in the set, A LEFT JOIN B would take LEFT as the alias
    // of A.
    static const QSet<QString> words = {
        QStringLiteral("ALL"), QStringLiteral("ALTER"), QStringLiteral("AND"), QStringLiteral("AS"), QStringLiteral("ASC"), QStringLiteral("BEGIN"), QStringLiteral("BETWEEN"), QStringLiteral("BY"),
        QStringLiteral("CASE"), QStringLiteral("CAST"), QStringLiteral("COMMIT"), QStringLiteral("CONVERT"), QStringLiteral("CREATE"), QStringLiteral("CROSS"),
        QStringLiteral("DECLARE"), QStringLiteral("DEFAULT"), QStringLiteral("DELETE"), QStringLiteral("DESC"), QStringLiteral("DISTINCT"), QStringLiteral("DROP"), QStringLiteral("ELSE"),
        QStringLiteral("END"), QStringLiteral("ESCAPE"), QStringLiteral("EXCEPT"), QStringLiteral("EXEC"), QStringLiteral("EXECUTE"), QStringLiteral("EXISTS"), QStringLiteral("FROM"),
        QStringLiteral("FULL"), QStringLiteral("GRANT"), QStringLiteral("GROUP"), QStringLiteral("HAVING"), QStringLiteral("IN"), QStringLiteral("INNER"), QStringLiteral("INSERT"),
        QStringLiteral("INTERSECT"), QStringLiteral("INTO"), QStringLiteral("IS"), QStringLiteral("JOIN"), QStringLiteral("LEFT"), QStringLiteral("LIKE"), QStringLiteral("MERGE"), QStringLiteral("NOT"),
        QStringLiteral("NULL"), QStringLiteral("ON"), QStringLiteral("OPTION"), QStringLiteral("OR"), QStringLiteral("ORDER"), QStringLiteral("OUTER"), QStringLiteral("PERCENT"),
        QStringLiteral("REVOKE"), QStringLiteral("RIGHT"), QStringLiteral("ROLLBACK"), QStringLiteral("SELECT"), QStringLiteral("SET"), QStringLiteral("THEN"), QStringLiteral("TOP"),
        QStringLiteral("TRANSACTION"), QStringLiteral("TRUNCATE"), QStringLiteral("UNION"), QStringLiteral("UPDATE"), QStringLiteral("VALUES"), QStringLiteral("WHEN"),
        QStringLiteral("WHERE"), QStringLiteral("WITH"),
    };
    return words;
}

const QSet<QString>& tableHints()
{
    // Entries are compared with the upper-cased word, so they must be in upper case. A word in
    // this set is also what tells the old form T (NOLOCK) from any other bracket after a table
    // name.
    static const QSet<QString> hints = {
        QStringLiteral("NOLOCK"), QStringLiteral("ROWLOCK"), QStringLiteral("UPDLOCK"), QStringLiteral("HOLDLOCK"), QStringLiteral("READPAST"), QStringLiteral("READUNCOMMITTED"),
        QStringLiteral("READCOMMITTED"), QStringLiteral("READCOMMITTEDLOCK"), QStringLiteral("REPEATABLEREAD"), QStringLiteral("SERIALIZABLE"),
        QStringLiteral("TABLOCK"), QStringLiteral("TABLOCKX"), QStringLiteral("PAGLOCK"), QStringLiteral("XLOCK"), QStringLiteral("NOWAIT"), QStringLiteral("FASTFIRSTROW"),
        QStringLiteral("NOEXPAND"), QStringLiteral("FORCESEEK"), QStringLiteral("FORCESCAN"), QStringLiteral("INDEX"),
    };
    return hints;
}

// The functions whose first argument is a date part keyword rather than an expression.
bool takesDatePart(const QString& upperName)
{
    return upperName == u"DATEADD" || upperName == u"DATEDIFF" || upperName == u"DATEPART"
        || upperName == u"DATENAME";
}

QString describe(const Token& t)
{
    // The result goes into error messages. A string literal is cut to its first 30 characters so
    // that a long value does not fill the message.
    switch (t.kind) {
    case TokenKind::End:
        return QStringLiteral("end of text");
    case TokenKind::String:
        return QStringLiteral("'%1'").arg(t.value.left(30));
    case TokenKind::Identifier:
        return t.quoted ? QStringLiteral("[%1]").arg(t.value) : QStringLiteral("'%1'").arg(t.value);
    default:
        return QStringLiteral("'%1'").arg(t.value);
    }
}

// One parse of one token list. The methods share the cursor m_pos and move it forward only;
// choices are made by looking ahead, never by going back. An error is therefore final: it is
// handed up to the caller of Parser, and the cursor and depth it leaves behind are not used again.
class Impl {
public:
    Impl(QList<Token> tokens, Parser::Options options) : m_tokens(std::move(tokens)), m_options(options) {}

    Result<Statement> parseStatement();
    Result<ExprPtr> parseExpr();
    Result<std::vector<ExprPtr>> parseExprList();
    Result<std::vector<OrderItem>> parseOrderList();
    Result<std::vector<SetItem>> parseSetList();
    Result<std::vector<TableRefPtr>> parseFromList();
    Result<QStringList> parseColumnNames(std::vector<int>* positions);

    // Refuses anything left after a complete construct; `what` names the construct for the message.
    Result<void> expectEnd(const QString& what)
    {
        // Where separators are allowed, a run of them at the end belongs to the construct, so
        // `SELECT 1;;` is complete. Where they are not, the first one gets a message of its own
        // below.
        if (m_options.allowSeparators)
            while (peek().kind == TokenKind::Semicolon)
                ++m_pos;
        const Token& t = peek();
        if (t.kind == TokenKind::End)
            return {};
        if (t.kind == TokenKind::Semicolon)
            return Error{QStringLiteral("Statement separators (;) are not allowed here"), t.position};
        if (t.kind == TokenKind::RightParen)
            return Error{QStringLiteral("Unbalanced ')' after the end of the %1").arg(what), t.position};
        return Error{QStringLiteral("Unexpected %1 after the end of the %2").arg(describe(t), what), t.position};
    }

    const Token& peek(int ahead = 0) const
    {
        // The index is held at the last token, which the lexer makes the End token. Looking ahead
        // past the end, or reading on after it, thus gives End again and no method needs a bounds
        // check.
        const int k = std::min(m_pos + ahead, int(m_tokens.size()) - 1);
        return m_tokens.at(k);
    }
    bool atWord(QStringView w, int ahead = 0) const { return peek(ahead).isWord(w); }
    bool atEnd() const { return peek().kind == TokenKind::End; }
    // Public because Parser::script steps over separators between statements itself.
    int m_pos = 0;

private:
    Error unexpected(const QString& expected) const
    {
        // A separator where something else was expected is reported as such when separators are
        // not allowed, since that tells the user more than the missing word would.
        const Token& t = peek();
        if (t.kind == TokenKind::Semicolon && !m_options.allowSeparators)
            return Error{QStringLiteral("Statement separators (;) are not allowed here"), t.position};
        return Error{QStringLiteral("Syntax error: expected %1 but found %2").arg(expected, describe(t)), t.position};
    }
    bool acceptWord(QStringView w)
    {
        if (!atWord(w))
            return false;
        ++m_pos;
        return true;
    }
    Result<void> expectWord(QStringView w)
    {
        if (acceptWord(w))
            return {};
        return unexpected(w.toString());
    }
    bool accept(TokenKind k)
    {
        if (peek().kind != k)
            return false;
        ++m_pos;
        return true;
    }
    Result<void> expect(TokenKind k, const QString& what)
    {
        if (accept(k))
            return {};
        return unexpected(what);
    }
    bool isNameToken(const Token& t) const
    {
        // Quoting turns any word into a name: [ORDER] can be a column, ORDER cannot. The answer
        // decides whether a word after a table or a select item is its alias or the start of the
        // next clause.
        return t.kind == TokenKind::Identifier && (t.quoted || !reservedWords().contains(t.value.toUpper()));
    }
    Result<QString> name(const QString& what)
    {
        const Token& t = peek();
        if (!isNameToken(t))
            return unexpected(what);
        ++m_pos;
        return t.value;
    }
    Result<QStringList> dottedName(const QString& what)
    {
        QStringList parts;
        auto first = name(what);
        if (!first)
            return first.error();
        parts << first.value();
        // Each dot must be followed by a name, so `T.` and `A..B` are refused. The parts are
        // returned in the order written and without their quotes.
        while (peek().kind == TokenKind::Dot) {
            ++m_pos;
            auto next = name(what);
            if (!next)
                return next.error();
            parts << next.value();
        }
        // Four is the dialect's longest form: server, database, schema and object.
        if (parts.size() > 4)
            return Error{QStringLiteral("Name has too many parts"), peek().position};
        return parts;
    }
    Result<void> enter()
    {
        // Counts a level before the parser goes deeper, so the check comes ahead of the stack use
        // it limits. Each successful enter is paired with one leave after the nested call returns;
        // a missing leave would make long flat text fail as if it were deep.
        if (++m_depth > kMaxDepth)
            return Error{QStringLiteral("The SQL text is nested too deeply"), peek().position};
        return {};
    }
    void leave() { --m_depth; }

    Result<ExprPtr> parseOr();
    Result<ExprPtr> parseAnd();
    Result<ExprPtr> parseChain(QStringView word, Result<ExprPtr> (Impl::*operand)());
    Result<ExprPtr> parseNot();
    Result<ExprPtr> parsePredicate();
    Result<ExprPtr> parseAdditive();
    Result<ExprPtr> parseMultiplicative();
    Result<ExprPtr> parseUnary();
    Result<ExprPtr> parsePrimary();
    Result<ExprPtr> parseCase(int position);
    Result<ExprPtr> parseFunction(const QString& name, int position);
    Result<TypeName> parseTypeName();
    Result<void> parseHints();
    Result<QueryPtr> parseQueryBody();
    Result<Query::Term> parseQueryTerm();
    Result<std::unique_ptr<SelectCore>> parseCore();
    Result<TableRefPtr> parseTableSource();
    Result<TableRefPtr> parsePrimarySource();
    Result<std::unique_ptr<InsertStatement>> parseInsert();
    Result<std::unique_ptr<UpdateStatement>> parseUpdate();
    Result<std::unique_ptr<DeleteStatement>> parseDelete();
    Result<std::vector<TableRefPtr>> parseFromListBody();

    QList<Token> m_tokens;
    Parser::Options m_options;
    int m_depth = 0;
};

// ---------------------------------------------------------------- expressions

Result<ExprPtr> Impl::parseExpr()
{
    // Each nested expression, such as a function argument, an IN item or a CASE branch, comes
    // through here and counts as one level while it is read.
    if (auto r = enter(); !r)
        return r.error();
    auto e = parseOr();
    leave();
    return e;
}

Result<ExprPtr> Impl::parseOr()
{
    return parseChain(u"OR", &Impl::parseAnd);
}

Result<ExprPtr> Impl::parseAnd()
{
    return parseChain(u"AND", &Impl::parseNot);
}

Result<ExprPtr> Impl::parseChain(QStringView word, Result<ExprPtr> (Impl::*operand)())
{
    // A single operand is returned as it is, with no chain around it, so a plain comparison does
    // not gain a useless AND and OR layer.
    auto first = (this->*operand)();
    if (!first)
        return first;
    if (!atWord(word))
        return first;
    // All operands of one run go into one node: a AND b AND c is an AND with three args, not two
    // nested ones. Walkers must therefore loop over args for AND and OR and not expect exactly
    // two. With a OR b AND c, the OR holds a and an AND of b and c, because its operands are read
    // by parseAnd.
    auto chain = Expr::make(Expr::Kind::Binary, peek().position);
    chain->op = word.toString();
    chain->args.push_back(std::move(first).value());
    while (atWord(word)) {
        ++m_pos;
        auto next = (this->*operand)();
        if (!next)
            return next;
        chain->args.push_back(std::move(next).value());
    }
    return ExprPtr(std::move(chain));
}

Result<ExprPtr> Impl::parseNot()
{
    if (atWord(u"NOT")) {
        const int position = peek().position;
        ++m_pos;
        // NOT NOT NOT a recurses once for each word, so each one counts as a level.
        if (auto r = enter(); !r)
            return r.error();
        // The operand is a whole predicate, so NOT a = 1 negates the comparison and not the column
        // a.
        auto operand = parseNot();
        leave();
        if (!operand)
            return operand;
        auto u = Expr::make(Expr::Kind::Unary, position);
        u->op = QStringLiteral("NOT");
        u->args.push_back(std::move(operand).value());
        return u;
    }
    return parsePredicate();
}

Result<ExprPtr> Impl::parsePredicate()
{
    // The left side is read once; each turn of the loop below then wraps the tree so far as the
    // first operand of the predicate it finds, and the loop ends when no predicate word or
    // comparison follows.
    auto left = parseAdditive();
    if (!left)
        return left;
    ExprPtr e = std::move(left).value();
    for (;;) {
        const Token& t = peek();
        if (t.kind == TokenKind::Operator
            && (t.value == u"=" || t.value == u"<>" || t.value == u"!=" || t.value == u"<" || t.value == u">"
                || t.value == u"<=" || t.value == u">=" || t.value == u"!<" || t.value == u"!>")) {
            // The tree keeps one spelling for each comparison: != becomes <>, !< becomes >= and !>
            // becomes <=. Code that reads the tree has six operators to handle instead of nine.
            QString op = t.value;
            if (op == u"!=")
                op = QStringLiteral("<>");
            else if (op == u"!<")
                op = QStringLiteral(">=");
            else if (op == u"!>")
                op = QStringLiteral("<=");
            const int position = t.position;
            ++m_pos;
            // ANY and SOME are not in the reserved words, so without this test they would be read
            // as a column or function name and the message would be misleading.
            if (atWord(u"ALL") || atWord(u"ANY") || atWord(u"SOME"))
                return Error{QStringLiteral("Comparisons with ALL, ANY or SOME are not supported"), peek().position};
            auto right = parseAdditive();
            if (!right)
                return right;
            auto b = Expr::make(Expr::Kind::Binary, position);
            b->op = op;
            b->args.push_back(std::move(e));
            b->args.push_back(std::move(right).value());
            e = std::move(b);
            continue;
        }
        if (atWord(u"IS")) {
            const int position = t.position;
            ++m_pos;
            // The NOT of IS NOT NULL is kept as a flag on the node, as it is for BETWEEN, LIKE and
            // IN, and not as a separate NOT node around it.
            const bool negated = acceptWord(u"NOT");
            if (auto r = expectWord(u"NULL"); !r)
                return r.error();
            auto n = Expr::make(Expr::Kind::IsNull, position);
            n->negated = negated;
            n->args.push_back(std::move(e));
            e = std::move(n);
            continue;
        }
        bool negated = false;
        int ahead = 0;
        // NOT is taken here only when BETWEEN, LIKE or IN follows it. Otherwise it is left unread
        // and the predicate ends before it.
        if (atWord(u"NOT") && (atWord(u"BETWEEN", 1) || atWord(u"LIKE", 1) || atWord(u"IN", 1))) {
            negated = true;
            ahead = 1;
        }
        // This is the place of the word BETWEEN, LIKE or IN itself, also when NOT stands before
        // it. The cursor later moves by ahead + 1: one token for LIKE, two for NOT LIKE.
        const int position = peek(ahead).position;
        if (atWord(u"BETWEEN", ahead)) {
            m_pos += ahead + 1;
            // Both bounds are read at the additive level, which stops at AND. With a BETWEEN 1 AND
            // 2 AND b = 3, the first AND separates the bounds and the second is left for parseAnd;
            // a full expression here would swallow the first one.
            auto low = parseAdditive();
            if (!low)
                return low;
            if (auto r = expectWord(u"AND"); !r)
                return r.error();
            auto high = parseAdditive();
            if (!high)
                return high;
            auto b = Expr::make(Expr::Kind::Between, position);
            b->negated = negated;
            // The order of args is fixed: the tested value, the low bound, the high bound.
            b->args.push_back(std::move(e));
            b->args.push_back(std::move(low).value());
            b->args.push_back(std::move(high).value());
            e = std::move(b);
            continue;
        }
        if (atWord(u"LIKE", ahead)) {
            m_pos += ahead + 1;
            auto pattern = parseAdditive();
            if (!pattern)
                return pattern;
            auto l = Expr::make(Expr::Kind::Like, position);
            l->negated = negated;
            l->args.push_back(std::move(e));
            l->args.push_back(std::move(pattern).value());
            // The args are the value, the pattern and, only when ESCAPE was written, the escape
            // expression. Readers must test the count before they use the third.
            if (acceptWord(u"ESCAPE")) {
                auto escape = parseAdditive();
                if (!escape)
                    return escape;
                l->args.push_back(std::move(escape).value());
            }
            e = std::move(l);
            continue;
        }
        if (atWord(u"IN", ahead)) {
            m_pos += ahead + 1;
            if (auto r = expect(TokenKind::LeftParen, QStringLiteral("'('")); !r)
                return r.error();
            // Looking one bracket further recognises IN ((SELECT ...) UNION ...) as a query as
            // well. The query goes into the node's query field and args holds just the tested
            // value.
            if (atWord(u"SELECT") || (peek().kind == TokenKind::LeftParen && atWord(u"SELECT", 1))) {
                if (auto r = enter(); !r)
                    return r.error();
                auto q = parseQueryBody();
                leave();
                if (!q)
                    return q.error();
                if (auto r = expect(TokenKind::RightParen, QStringLiteral("')'")); !r)
                    return r.error();
                auto in = Expr::make(Expr::Kind::InQuery, position);
                in->negated = negated;
                in->args.push_back(std::move(e));
                in->query = std::move(q).value();
                e = std::move(in);
                continue;
            }
            auto in = Expr::make(Expr::Kind::InList, position);
            in->negated = negated;
            // The tested value comes first and the items follow: x IN (1, 2) gives the args x, 1,
            // 2. An empty list is refused, because parseExprList reads at least one expression.
            in->args.push_back(std::move(e));
            auto items = parseExprList();
            if (!items)
                return items.error();
            for (auto& item : items.value())
                in->args.push_back(std::move(item));
            if (auto r = expect(TokenKind::RightParen, QStringLiteral("')'")); !r)
                return r.error();
            e = std::move(in);
            continue;
        }
        return e;
    }
}

Result<ExprPtr> Impl::parseAdditive()
{
    // Operands are read one level down, so 2 + 3 * 4 gets 3 * 4 as its right side. The bit
    // operators & | ^ share this level with + and -, as in the dialect.
    auto left = parseMultiplicative();
    if (!left)
        return left;
    ExprPtr e = std::move(left).value();
    for (;;) {
        const Token& t = peek();
        if (!(t.kind == TokenKind::Operator
              && (t.value == u"+" || t.value == u"-" || t.value == u"&" || t.value == u"|" || t.value == u"^")))
            return e;
        const int position = t.position;
        const QString op = t.value;
        ++m_pos;
        auto right = parseMultiplicative();
        if (!right)
            return right;
        auto b = Expr::make(Expr::Kind::Binary, position);
        b->op = op;
        b->args.push_back(std::move(e));
        b->args.push_back(std::move(right).value());
        // The tree so far becomes the left operand, which makes the operators group from the left:
        // 10 - 4 - 3 is (10 - 4) - 3, that is 3. Each operator adds a tree level without
        // recursion, and only the check of the finished tree limits that.
        e = std::move(b);
    }
}

Result<ExprPtr> Impl::parseMultiplicative()
{
    // The same loop as in parseAdditive, with operands from parseUnary, so that a sign binds
    // tighter than the operator: -a * b is (-a) * b.
    auto left = parseUnary();
    if (!left)
        return left;
    ExprPtr e = std::move(left).value();
    for (;;) {
        const Token& t = peek();
        if (!(t.kind == TokenKind::Operator && (t.value == u"*" || t.value == u"/" || t.value == u"%")))
            return e;
        const int position = t.position;
        const QString op = t.value;
        ++m_pos;
        auto right = parseUnary();
        if (!right)
            return right;
        auto b = Expr::make(Expr::Kind::Binary, position);
        b->op = op;
        b->args.push_back(std::move(e));
        b->args.push_back(std::move(right).value());
        e = std::move(b);
    }
}

Result<ExprPtr> Impl::parseUnary()
{
    const Token& t = peek();
    if (t.kind == TokenKind::Operator && (t.value == u"-" || t.value == u"+" || t.value == u"~")) {
        const int position = t.position;
        const QString op = t.value;
        ++m_pos;
        // Signs may follow one another, as in - + ~a, and each one recurses, so each one counts as
        // a level.
        if (auto r = enter(); !r)
            return r.error();
        auto operand = parseUnary();
        leave();
        if (!operand)
            return operand;
        // A signed number literal stays one literal, so that renderers see -3 and not -(3).
        if (op == u"-" && operand.value()->kind == Expr::Kind::Number && !operand.value()->text.startsWith(u'-')) {
            // A literal that already has its sign is left alone, and - -3 becomes a minus node
            // over -3. Putting a second sign into the text would give --3, which the dialect reads
            // as the start of a comment. The position moves to the sign, where the literal now
            // begins.
            operand.value()->text.prepend(u'-');
            operand.value()->position = position;
            return operand;
        }
        auto u = Expr::make(Expr::Kind::Unary, position);
        u->op = op;
        u->args.push_back(std::move(operand).value());
        return u;
    }
    return parsePrimary();
}

Result<TypeName> Impl::parseTypeName()
{
    // A type name goes through the same test as other names, so a reserved word is refused unless
    // it is quoted. The name is stored in upper case; whether such a type exists is not checked
    // here.
    auto n = name(QStringLiteral("a type name"));
    if (!n)
        return n.error();
    TypeName type;
    type.name = n.value().toUpper();
    // Two-word type names of the dialect.
    if (type.name == u"DOUBLE" && acceptWord(u"PRECISION"))
        type.name = QStringLiteral("FLOAT");
    // The second word is used up here, so that a length in brackets after it is read as usual:
    // NATIONAL CHAR(10) becomes NCHAR with the parameter 10.
    if (type.name == u"NATIONAL" && peek().kind == TokenKind::Identifier) {
        type.name = peek().value.toUpper() == u"CHAR" ? QStringLiteral("NCHAR") : QStringLiteral("NVARCHAR");
        ++m_pos;
    }
    if (accept(TokenKind::LeftParen)) {
        for (;;) {
            const Token& p = peek();
            if (p.isWord(u"MAX")) {
                // MAX is stored as -1. Written lengths cannot be confused with it, since the
                // branch below accepts no negative number.
                type.params.push_back(-1);
            } else if (p.kind == TokenKind::Number) {
                bool ok = false;
                // The conversion fails for 1.5, for 1e3 and for a number too large for an int, and
                // each of them is reported as an invalid length instead of being cut or wrapped.
                const int v = p.value.toInt(&ok);
                if (!ok || v < 0)
                    return Error{QStringLiteral("Invalid type length %1").arg(p.value), p.position};
                type.params.push_back(v);
            } else {
                return unexpected(QStringLiteral("a type length"));
            }
            ++m_pos;
            if (accept(TokenKind::Comma))
                continue;
            if (auto r = expect(TokenKind::RightParen, QStringLiteral("')'")); !r)
                return r.error();
            break;
        }
    }
    return type;
}

Result<ExprPtr> Impl::parseCase(int position)
{
    // The args are laid out flat: the operand if there is one, then a pair for each WHEN and THEN,
    // then the ELSE value if there is one. CASE x WHEN 1 THEN 'a' ELSE 'b' END gives x, 1, 'a',
    // 'b' with both flags set. Readers need hasOperand and hasElse to know where the pairs begin
    // and end.
    auto c = Expr::make(Expr::Kind::Case, position);
    if (!atWord(u"WHEN")) {
        auto operand = parseExpr();
        if (!operand)
            return operand;
        c->hasOperand = true;
        c->args.push_back(std::move(operand).value());
    }
    // At least one WHEN is required, so a finished CASE node always holds a pair.
    if (!atWord(u"WHEN"))
        return unexpected(QStringLiteral("WHEN"));
    while (acceptWord(u"WHEN")) {
        auto when = parseExpr();
        if (!when)
            return when;
        if (auto r = expectWord(u"THEN"); !r)
            return r.error();
        auto then = parseExpr();
        if (!then)
            return then;
        c->args.push_back(std::move(when).value());
        c->args.push_back(std::move(then).value());
    }
    if (acceptWord(u"ELSE")) {
        auto otherwise = parseExpr();
        if (!otherwise)
            return otherwise;
        c->hasElse = true;
        c->args.push_back(std::move(otherwise).value());
    }
    if (auto r = expectWord(u"END"); !r)
        return r.error();
    return ExprPtr(std::move(c));
}

Result<ExprPtr> Impl::parseFunction(const QString& functionName, int position)
{
    // The caller has consumed the name and the opening bracket.
    auto f = Expr::make(Expr::Kind::Function, position);
    // The name is stored in upper case so that later comparisons need just one form. Neither the
    // name nor the number of arguments is checked by this method.
    f->name = functionName.toUpper();
    if (accept(TokenKind::RightParen))
        return ExprPtr(std::move(f));
    // The star is recorded as a flag and leaves args empty, so COUNT(*) and a call with no
    // arguments differ only in starArg.
    if (peek().isOperator(u"*")) {
        ++m_pos;
        f->starArg = true;
        if (auto r = expect(TokenKind::RightParen, QStringLiteral("')'")); !r)
            return r.error();
        return ExprPtr(std::move(f));
    }
    // DISTINCT and ALL can stand only before the first argument. ALL is the default of the dialect
    // and is read without leaving a trace in the tree.
    if (acceptWord(u"DISTINCT"))
        f->distinct = true;
    else
        acceptWord(u"ALL");
    if (takesDatePart(f->name)) {
        // The part is taken as the bare word and not as an expression; otherwise YEAR in
        // DATEADD(YEAR, 1, d) would become a column reference and be looked up among the columns.
        // The word is kept as written and is not compared with a list of parts here.
        const Token& t = peek();
        if (t.kind != TokenKind::Identifier)
            return unexpected(QStringLiteral("a date part such as YEAR or MONTH"));
        auto part = Expr::make(Expr::Kind::DatePart, t.position);
        part->text = t.value;
        f->args.push_back(std::move(part));
        ++m_pos;
        if (!accept(TokenKind::Comma)) {
            if (auto r = expect(TokenKind::RightParen, QStringLiteral("')'")); !r)
                return r.error();
            return ExprPtr(std::move(f));
        }
    }
    // An argument is required on each turn, so f(a,) fails at the closing bracket. The form
    // without arguments has already returned above.
    for (;;) {
        auto arg = parseExpr();
        if (!arg)
            return arg;
        f->args.push_back(std::move(arg).value());
        if (accept(TokenKind::Comma))
            continue;
        if (auto r = expect(TokenKind::RightParen, QStringLiteral("')' or ','")); !r)
            return r.error();
        return ExprPtr(std::move(f));
    }
}

Result<ExprPtr> Impl::parsePrimary()
{
    const Token t = peek();
    switch (t.kind) {
    case TokenKind::Number: {
        ++m_pos;
        auto e = Expr::make(Expr::Kind::Number, t.position);
        e->text = t.value;
        return e;
    }
    case TokenKind::String: {
        ++m_pos;
        auto e = Expr::make(Expr::Kind::String, t.position);
        e->text = t.value;
        e->unicode = t.unicode;
        return e;
    }
    case TokenKind::Binary: {
        ++m_pos;
        auto e = Expr::make(Expr::Kind::BinaryLit, t.position);
        e->text = t.value;
        return e;
    }
    case TokenKind::Variable: {
        // The single place where a variable or a ? marker enters an expression tree, so this test
        // alone covers conditions, select items, arguments and lists.
        if (!m_options.allowVariables)
            return Error{QStringLiteral("Variables and parameters are not allowed here"), t.position};
        ++m_pos;
        auto e = Expr::make(Expr::Kind::Variable, t.position);
        e->text = t.value;
        return e;
    }
    case TokenKind::LeftParen: {
        ++m_pos;
        if (auto r = enter(); !r)
            return r.error();
        ExprPtr e;
        // A SELECT after the bracket, or after one more bracket, makes this a scalar subquery. The
        // second test lets ((SELECT ...) UNION (SELECT ...)) be read as one query.
        if (atWord(u"SELECT") || (peek().kind == TokenKind::LeftParen && atWord(u"SELECT", 1))) {
            auto q = parseQueryBody();
            if (!q) {
                leave();
                return q.error();
            }
            e = Expr::make(Expr::Kind::Subquery, t.position);
            e->query = std::move(q).value();
        } else {
            // The level for this bracket is already counted, so parseOr is called directly. The
            // brackets leave no node: (a + b) * c is kept apart from a + b * c by the shape of the
            // tree alone, and whoever writes the tree out as text must put brackets back where
            // precedence needs them.
            auto inner = parseOr();
            if (!inner) {
                leave();
                return inner;
            }
            e = std::move(inner).value();
        }
        leave();
        if (auto r = expect(TokenKind::RightParen, QStringLiteral("')'")); !r)
            return r.error();
        return e;
    }
    case TokenKind::Operator:
        // Multiplication never gets here, because its star comes after an operand. A star in this
        // place stands where a value should, and the message says where one is allowed.
        if (t.value == u"*")
            return Error{QStringLiteral("'*' is only allowed in a select list or COUNT(*)"), t.position};
        return unexpected(QStringLiteral("an expression"));
    case TokenKind::Identifier:
        break;
    default:
        return unexpected(QStringLiteral("an expression"));
    }

    // The key words below count only when they are not quoted: [NULL] and [CASE] are ordinary
    // columns.
    if (!t.quoted) {
        const QString upper = t.value.toUpper();
        if (upper == u"NULL") {
            ++m_pos;
            return Expr::make(Expr::Kind::Null, t.position);
        }
        if (upper == u"CASE") {
            ++m_pos;
            if (auto r = enter(); !r)
                return r.error();
            auto c = parseCase(t.position);
            leave();
            return c;
        }
        if (upper == u"EXISTS") {
            ++m_pos;
            if (auto r = expect(TokenKind::LeftParen, QStringLiteral("'('")); !r)
                return r.error();
            if (auto r = enter(); !r)
                return r.error();
            // EXISTS always takes a query, so no look ahead is needed; parseQueryBody refuses
            // anything that begins with neither SELECT nor a bracket.
            auto q = parseQueryBody();
            leave();
            if (!q)
                return q.error();
            if (auto r = expect(TokenKind::RightParen, QStringLiteral("')'")); !r)
                return r.error();
            auto e = Expr::make(Expr::Kind::Exists, t.position);
            e->query = std::move(q).value();
            return e;
        }
        if (upper == u"CAST") {
            ++m_pos;
            if (auto r = expect(TokenKind::LeftParen, QStringLiteral("'('")); !r)
                return r.error();
            auto value = parseExpr();
            if (!value)
                return value;
            // The value expression stops before AS by itself, since AS is a reserved word that no
            // operator or name can take up.
            if (auto r = expectWord(u"AS"); !r)
                return r.error();
            auto type = parseTypeName();
            if (!type)
                return type.error();
            if (auto r = expect(TokenKind::RightParen, QStringLiteral("')'")); !r)
                return r.error();
            auto e = Expr::make(Expr::Kind::Cast, t.position);
            e->type = std::move(type).value();
            e->args.push_back(std::move(value).value());
            return e;
        }
        if (upper == u"CONVERT") {
            ++m_pos;
            if (auto r = expect(TokenKind::LeftParen, QStringLiteral("'('")); !r)
                return r.error();
            // CONVERT has the type first and the value second, the reverse of CAST. The node still
            // puts the value in args[0], and a style, when written, in args[1].
            auto type = parseTypeName();
            if (!type)
                return type.error();
            if (auto r = expect(TokenKind::Comma, QStringLiteral("','")); !r)
                return r.error();
            auto value = parseExpr();
            if (!value)
                return value;
            auto e = Expr::make(Expr::Kind::Convert, t.position);
            e->type = std::move(type).value();
            e->args.push_back(std::move(value).value());
            if (accept(TokenKind::Comma)) {
                auto style = parseExpr();
                if (!style)
                    return style;
                e->args.push_back(std::move(style).value());
            }
            if (auto r = expect(TokenKind::RightParen, QStringLiteral("')'")); !r)
                return r.error();
            return e;
        }
        if (upper == u"CURRENT_TIMESTAMP") {
            ++m_pos;
            auto e = Expr::make(Expr::Kind::Function, t.position);
            // CURRENT_TIMESTAMP is turned into a GETDATE call without arguments, so that the rest
            // of the code meets one form of the current time.
            e->name = QStringLiteral("GETDATE");
            return e;
        }
        // LEFT and RIGHT are join words, and functions when a bracket follows.
        if ((upper == u"LEFT" || upper == u"RIGHT") && peek(1).kind == TokenKind::LeftParen) {
            // Steps over the name and the bracket together, because parseFunction starts behind
            // the opening bracket.
            m_pos += 2;
            if (auto r = enter(); !r)
                return r.error();
            auto f = parseFunction(upper, t.position);
            leave();
            return f;
        }
        // This test must stay after the key words handled above. CASE, CAST, CONVERT, EXISTS,
        // NULL, LEFT and RIGHT are reserved too, and an earlier test would refuse them as the
        // start of an expression.
        if (reservedWords().contains(upper))
            return unexpected(QStringLiteral("an expression"));
    }

    // A name: a column, t.*, or a function call.
    QStringList parts;
    parts << t.value;
    ++m_pos;
    while (peek().kind == TokenKind::Dot) {
        ++m_pos;
        // The star ends the name at once. Its parts hold just the qualifier, so T.* gives the
        // single part T, while a bare * in a select list has no parts.
        if (peek().isOperator(u"*")) {
            const int position = t.position;
            ++m_pos;
            auto star = Expr::make(Expr::Kind::Star, position);
            star->parts = parts;
            return star;
        }
        auto next = name(QStringLiteral("a name"));
        if (!next)
            return next.error();
        parts << next.value();
    }
    // A quoted first name is never a call: it becomes a column, and the bracket after it is left
    // for the caller, which reports it as unexpected.
    if (peek().kind == TokenKind::LeftParen && !t.quoted) {
        // Functions with a qualifier, such as dbo.f(x), are refused here as unknown, so a Function
        // node always has a name of one part.
        if (parts.size() > 1)
            return Error{QStringLiteral("Unknown function '%1'").arg(parts.join(u'.')), t.position};
        ++m_pos;
        if (auto r = enter(); !r)
            return r.error();
        auto f = parseFunction(parts.first(), t.position);
        leave();
        return f;
    }
    if (parts.size() > 4)
        return Error{QStringLiteral("Name has too many parts"), t.position};
    // The parts are kept as written and in order, the column name last. Which source the column
    // belongs to is not decided in the parser.
    auto column = Expr::make(Expr::Kind::Column, t.position);
    column->parts = parts;
    return column;
}

Result<std::vector<ExprPtr>> Impl::parseExprList()
{
    // Reads at least one expression and goes on while commas follow, so the result is never empty
    // and a comma at the end is an error. The token after the list is left for the caller to
    // check.
    std::vector<ExprPtr> items;
    for (;;) {
        auto e = parseExpr();
        if (!e)
            return e.error();
        items.push_back(std::move(e).value());
        if (!accept(TokenKind::Comma))
            return items;
    }
}

Result<std::vector<OrderItem>> Impl::parseOrderList()
{
    std::vector<OrderItem> items;
    for (;;) {
        auto e = parseExpr();
        if (!e)
            return e.error();
        OrderItem item;
        item.expr = std::move(e).value();
        // ASC is the default and is read without being stored, so `a` and `a ASC` give the same
        // item.
        if (acceptWord(u"DESC"))
            item.descending = true;
        else
            acceptWord(u"ASC");
        items.push_back(std::move(item));
        if (!accept(TokenKind::Comma))
            return items;
    }
}

Result<std::vector<SetItem>> Impl::parseSetList()
{
    std::vector<SetItem> items;
    for (;;) {
        SetItem item;
        // The position is that of the first part of the column name, so that a later complaint
        // about this item can point at it.
        item.position = peek().position;
        // This holds also where variables are allowed: a variable may then be part of a value but
        // never the target of an assignment.
        if (peek().kind == TokenKind::Variable)
            return Error{QStringLiteral("Assigning to variables is not supported"), peek().position};
        auto column = dottedName(QStringLiteral("a column name"));
        if (!column)
            return column.error();
        item.columnParts = column.value();
        // The = is tested before any value is read. Reading the whole item as an expression would
        // give a comparison of the column with the value instead of an assignment.
        if (!peek().isOperator(u"="))
            return unexpected(QStringLiteral("'='"));
        ++m_pos;
        if (atWord(u"DEFAULT")) {
            // The column's own default, and nothing else: DEFAULT inside an expression means nothing.
            const int position = peek().position;
            ++m_pos;
            if (peek().kind != TokenKind::Comma && peek().kind != TokenKind::End)
                return Error{QStringLiteral("DEFAULT stands alone as the value of a SET item"), position};
            item.value = Expr::make(Expr::Kind::Default, position);
            items.push_back(std::move(item));
            if (!accept(TokenKind::Comma))
                return items;
            continue;
        }
        auto value = parseExpr();
        if (!value)
            return value.error();
        item.value = std::move(value).value();
        items.push_back(std::move(item));
        if (!accept(TokenKind::Comma))
            return items;
    }
}

Result<QStringList> Impl::parseColumnNames(std::vector<int>* positions)
{
    QStringList names;
    for (;;) {
        const int position = peek().position;
        auto n = dottedName(QStringLiteral("a column name"));
        if (!n)
            return n.error();
        // Only the last part is kept: T.NAME gives NAME. The positions list, when the caller
        // passes one, gets one entry for each name in the same order, so both can be read by the
        // same index.
        names << n.value().last();
        if (positions)
            positions->push_back(position);
        if (!accept(TokenKind::Comma))
            return names;
    }
}

// ---------------------------------------------------------------- queries

Result<void> Impl::parseHints()
{
    // Called with the opening bracket as the next token.
    if (auto r = expect(TokenKind::LeftParen, QStringLiteral("'('")); !r)
        return r;
    // Hints are checked against the known set and then dropped; nothing of them reaches the tree.
    // A quoted word is not accepted as a hint.
    for (;;) {
        const Token& t = peek();
        if (t.kind != TokenKind::Identifier || t.quoted || !tableHints().contains(t.value.toUpper()))
            return Error{QStringLiteral("Unknown table hint %1").arg(describe(t)), t.position};
        ++m_pos;
        if (t.value.toUpper() == u"INDEX") {
            if (peek().isOperator(u"=")) {
                ++m_pos;
                ++m_pos; // the index name or number
            } else if (accept(TokenKind::LeftParen)) {
                // The list of index names or numbers is skipped up to the first closing bracket.
                // The test for the end stops the loop when that bracket is absent, and the expect
                // after it reports the error.
                while (!atEnd() && peek().kind != TokenKind::RightParen)
                    ++m_pos;
                if (auto r = expect(TokenKind::RightParen, QStringLiteral("')'")); !r)
                    return r;
            }
        }
        if (accept(TokenKind::Comma))
            continue;
        return expect(TokenKind::RightParen, QStringLiteral("')'"));
    }
}

Result<TableRefPtr> Impl::parsePrimarySource()
{
    const Token t = peek();
    auto ref = std::make_unique<TableRef>();
    ref->position = t.position;
    if (t.kind == TokenKind::LeftParen) {
        ++m_pos;
        if (auto r = enter(); !r)
            return r.error();
        // A bracket in FROM holds either a derived table or a group of joins, and the word after
        // it decides. As in expressions, one more bracket is looked through to find the SELECT.
        if (atWord(u"SELECT") || (peek().kind == TokenKind::LeftParen && atWord(u"SELECT", 1))) {
            auto q = parseQueryBody();
            leave();
            if (!q)
                return q.error();
            if (auto r = expect(TokenKind::RightParen, QStringLiteral("')'")); !r)
                return r.error();
            ref->kind = TableRef::Kind::Derived;
            ref->derived = std::move(q).value();
            acceptWord(u"AS");
            // The alias is optional for the parser, and a word that can't be a name, such as WHERE
            // or LEFT, is left for the next clause.
            if (isNameToken(peek())) {
                ref->alias = peek().value;
                ++m_pos;
            }
            return ref;
        }
        // A bracketed join returns its own tree with no node for the brackets. In (A JOIN B ON
        // ...) JOIN C ON ... the inner join becomes the left side of the outer one.
        auto inner = parseTableSource();
        leave();
        if (!inner)
            return inner;
        if (auto r = expect(TokenKind::RightParen, QStringLiteral("')'")); !r)
            return r.error();
        return inner;
    }
    auto n = dottedName(QStringLiteral("a table name"));
    if (!n)
        return n.error();
    ref->kind = TableRef::Kind::Table;
    ref->nameParts = n.value();
    // Called before and after the alias, because both T WITH (NOLOCK) a and T a WITH (NOLOCK) are
    // written. When no hint follows it reads nothing and succeeds.
    auto hints = [&]() -> Result<void> {
        if (atWord(u"WITH") && peek(1).kind == TokenKind::LeftParen) {
            ++m_pos;
            return parseHints();
        }
        // The old form without WITH: T (NOLOCK).
        if (peek().kind == TokenKind::LeftParen && peek(1).kind == TokenKind::Identifier && !peek(1).quoted
            && tableHints().contains(peek(1).value.toUpper()))
            return parseHints();
        return {};
    };
    if (auto r = hints(); !r)
        return r.error();
    // After AS an alias must follow. Without AS, a name is taken as an alias if there is one, and
    // a reserved word ends the source.
    if (acceptWord(u"AS")) {
        auto alias = name(QStringLiteral("an alias"));
        if (!alias)
            return alias.error();
        ref->alias = alias.value();
    } else if (isNameToken(peek())) {
        ref->alias = peek().value;
        ++m_pos;
    }
    if (auto r = hints(); !r)
        return r.error();
    return ref;
}

Result<TableRefPtr> Impl::parseTableSource()
{
    auto left = parsePrimarySource();
    if (!left)
        return left;
    // Joins group from the left: A JOIN B ON x JOIN C ON y becomes a join of (A JOIN B) with C. A
    // long chain is read by this loop, so it deepens the tree on its left side without using the
    // parser's stack.
    TableRefPtr source = std::move(left).value();
    for (;;) {
        const int position = peek().position;
        TableRef::JoinKind kind;
        if (atWord(u"JOIN")) {
            kind = TableRef::JoinKind::Inner;
            m_pos += 1;
        } else if (atWord(u"INNER") && atWord(u"JOIN", 1)) {
            kind = TableRef::JoinKind::Inner;
            m_pos += 2;
        } else if (atWord(u"CROSS") && atWord(u"JOIN", 1)) {
            kind = TableRef::JoinKind::Cross;
            m_pos += 2;
        } else if (atWord(u"LEFT") || atWord(u"RIGHT") || atWord(u"FULL")) {
            kind = atWord(u"LEFT") ? TableRef::JoinKind::Left
                 : atWord(u"RIGHT") ? TableRef::JoinKind::Right : TableRef::JoinKind::Full;
            ++m_pos;
            // OUTER adds no meaning and is dropped. From here JOIN is required, since LEFT, RIGHT
            // and FULL cannot start anything else after a source.
            acceptWord(u"OUTER");
            if (auto r = expectWord(u"JOIN"); !r)
                return r.error();
        } else {
            return source;
        }
        // The right side is one source or one bracketed group, never an open chain; a further JOIN
        // belongs to the loop and takes the join built here as its left side.
        auto right = parsePrimarySource();
        if (!right)
            return right;
        auto join = std::make_unique<TableRef>();
        join->kind = TableRef::Kind::Join;
        join->position = position;
        join->joinKind = kind;
        join->left = std::move(source);
        join->right = std::move(right).value();
        // CROSS JOIN has no ON, so the `on` of such a node stays unset. For the other kinds a
        // condition is required and always set.
        if (kind != TableRef::JoinKind::Cross) {
            if (!atWord(u"ON")) {
                // Another join word in the place of ON means A JOIN B JOIN C ON ... ON ..., where
                // the conditions are written after all the sources. That form is refused with a
                // message that shows how to write it.
                if (atWord(u"JOIN") || atWord(u"INNER") || atWord(u"LEFT") || atWord(u"RIGHT") || atWord(u"FULL"))
                    return Error{QStringLiteral("Nested joins need brackets: write ( a JOIN b ON ... ) JOIN c ON ..."),
                                 peek().position};
                return unexpected(QStringLiteral("ON"));
            }
            ++m_pos;
            auto on = parseExpr();
            if (!on)
                return on.error();
            join->on = std::move(on).value();
        }
        source = std::move(join);
    }
}

Result<std::vector<TableRefPtr>> Impl::parseFromListBody()
{
    // The items are the comma-separated sources, each one a table, a derived table or a whole join
    // tree. The list always has at least one.
    std::vector<TableRefPtr> sources;
    for (;;) {
        auto s = parseTableSource();
        if (!s)
            return s.error();
        sources.push_back(std::move(s).value());
        if (!accept(TokenKind::Comma))
            return sources;
    }
}

Result<std::vector<TableRefPtr>> Impl::parseFromList()
{
    return parseFromListBody();
}

Result<std::unique_ptr<SelectCore>> Impl::parseCore()
{
    // Reads one SELECT up to its HAVING. The clauses are tried in the order the dialect fixes, so
    // one in the wrong place is left unread and is reported by whoever checks what follows. ORDER
    // BY is not read here, because it belongs to the query as a whole.
    if (auto r = expectWord(u"SELECT"); !r)
        return r.error();
    auto core = std::make_unique<SelectCore>();
    if (acceptWord(u"DISTINCT"))
        core->distinct = true;
    else
        acceptWord(u"ALL");
    if (atWord(u"TOP")) {
        const int position = peek().position;
        ++m_pos;
        Result<ExprPtr> count = ExprPtr();
        if (peek().kind == TokenKind::LeftParen) {
            ++m_pos;
            count = parseExpr();
            if (!count)
                return count.error();
            if (auto r = expect(TokenKind::RightParen, QStringLiteral("')'")); !r)
                return r.error();
        } else if (peek().kind == TokenKind::Number || peek().kind == TokenKind::Variable) {
            // Without brackets only a single number or variable is read. A full expression would
            // take the star of SELECT TOP 5 * FROM T as a multiplication and look for its right
            // side in FROM.
            count = parsePrimary();
            if (!count)
                return count.error();
        } else {
            return unexpected(QStringLiteral("the number of rows after TOP"));
        }
        // PERCENT and WITH TIES change how many rows come back, so they are refused by name and
        // not skipped.
        if (atWord(u"PERCENT"))
            return Error{QStringLiteral("TOP ... PERCENT is not supported"), position};
        if (atWord(u"WITH") && atWord(u"TIES", 1))
            return Error{QStringLiteral("TOP ... WITH TIES is not supported"), position};
        core->top = std::move(count).value();
    }
    for (;;) {
        SelectItem item;
        // The order of these tests matters. A bare star is not an expression, and `name =` must be
        // recognised before parseExpr, which would read NAME = A + 1 as a comparison and not as
        // the alias NAME for A + 1.
        const Token& t = peek();
        if (t.isOperator(u"*")) {
            ++m_pos;
            item.expr = Expr::make(Expr::Kind::Star, t.position);
        } else if (isNameToken(t) && peek(1).isOperator(u"=")) {
            // alias = expression
            item.alias = t.value;
            m_pos += 2;
            auto e = parseExpr();
            if (!e)
                return e.error();
            item.expr = std::move(e).value();
        } else if (t.kind == TokenKind::String && peek(1).isOperator(u"=")) {
            item.alias = t.value;
            m_pos += 2;
            auto e = parseExpr();
            if (!e)
                return e.error();
            item.expr = std::move(e).value();
        } else {
            auto e = parseExpr();
            if (!e)
                return e.error();
            item.expr = std::move(e).value();
            // T.* comes back from parseExpr as a star and cannot carry an alias, so a word after
            // it is left unread.
            if (item.expr->kind != Expr::Kind::Star) {
                if (acceptWord(u"AS")) {
                    if (peek().kind == TokenKind::String) {
                        item.alias = peek().value;
                        ++m_pos;
                    } else {
                        auto alias = name(QStringLiteral("an alias"));
                        if (!alias)
                            return alias.error();
                        item.alias = alias.value();
                    }
                } else if (isNameToken(peek()) || peek().kind == TokenKind::String) {
                    // An alias without AS may be a name or a string. The reserved words keep FROM,
                    // WHERE or UNION from being taken for one.
                    item.alias = peek().value;
                    ++m_pos;
                }
            }
        }
        core->items.push_back(std::move(item));
        if (!accept(TokenKind::Comma))
            break;
    }
    // INTO would create a table, so a SELECT that has it is refused here, ahead of FROM.
    if (atWord(u"INTO"))
        return Error{QStringLiteral("SELECT ... INTO is not supported"), peek().position};
    if (acceptWord(u"FROM")) {
        auto from = parseFromListBody();
        if (!from)
            return from.error();
        core->from = std::move(from).value();
    }
    if (acceptWord(u"WHERE")) {
        auto where = parseExpr();
        if (!where)
            return where.error();
        core->where = std::move(where).value();
    }
    if (atWord(u"GROUP")) {
        ++m_pos;
        if (auto r = expectWord(u"BY"); !r)
            return r.error();
        // Groups are plain expressions without ASC or DESC, so they use the list that IN and
        // VALUES use.
        auto groups = parseExprList();
        if (!groups)
            return groups.error();
        core->groupBy = std::move(groups).value();
    }
    if (acceptWord(u"HAVING")) {
        auto having = parseExpr();
        if (!having)
            return having.error();
        core->having = std::move(having).value();
    }
    return core;
}

Result<Query::Term> Impl::parseQueryTerm()
{
    // A term is either one SELECT or a bracketed query, and exactly one of core and nested is set.
    // The bracketed one can have its own ORDER BY and set operators.
    Query::Term term;
    if (peek().kind == TokenKind::LeftParen) {
        ++m_pos;
        if (auto r = enter(); !r)
            return r.error();
        auto q = parseQueryBody();
        leave();
        if (!q)
            return q.error();
        if (auto r = expect(TokenKind::RightParen, QStringLiteral("')'")); !r)
            return r.error();
        term.nested = std::move(q).value();
        return term;
    }
    auto core = parseCore();
    if (!core)
        return core.error();
    term.core = std::move(core).value();
    return term;
}

Result<QueryPtr> Impl::parseQueryBody()
{
    // The terms and the operators between them are kept as two flat lists in the order written:
    // ops[i] stands between terms[i] and terms[i + 1], so there is always one operator fewer than
    // terms. A UNION b UNION ALL c gives three terms and two operators. Callers that meet a query
    // inside other text count its level before they call.
    auto query = std::make_unique<Query>();
    query->position = peek().position;
    for (;;) {
        auto term = parseQueryTerm();
        if (!term)
            return term.error();
        query->terms.push_back(std::move(term).value());
        if (atWord(u"UNION")) {
            ++m_pos;
            // UNION alone removes duplicate rows and UNION ALL keeps them, so the two are stored
            // as different operators.
            query->ops.push_back(acceptWord(u"ALL") ? Query::SetOp::UnionAll : Query::SetOp::Union);
        } else if (acceptWord(u"EXCEPT")) {
            query->ops.push_back(Query::SetOp::Except);
        } else if (acceptWord(u"INTERSECT")) {
            query->ops.push_back(Query::SetOp::Intersect);
        } else {
            break;
        }
    }
    // Read after the last term, so the sort applies to the combined rows and not to the last
    // SELECT. A sort for one term alone needs brackets around that term.
    if (atWord(u"ORDER")) {
        ++m_pos;
        if (auto r = expectWord(u"BY"); !r)
            return r.error();
        auto order = parseOrderList();
        if (!order)
            return order.error();
        query->orderBy = std::move(order).value();
    }
    // Refused by name, because OPTION would otherwise be reported merely as unexpected text after
    // the statement.
    if (atWord(u"OPTION"))
        return Error{QStringLiteral("Query hints (OPTION ...) are not supported"), peek().position};
    return query;
}

// ---------------------------------------------------------------- statements

Result<std::unique_ptr<InsertStatement>> Impl::parseInsert()
{
    // The word INSERT has been read by parseStatement. Exactly one source of rows is filled in at
    // the end: defaultValues, rows or select.
    auto insert = std::make_unique<InsertStatement>();
    acceptWord(u"INTO");
    auto table = dottedName(QStringLiteral("a table name"));
    if (!table)
        return table.error();
    insert->tableParts = table.value();
    if (atWord(u"WITH") && peek(1).kind == TokenKind::LeftParen) {
        ++m_pos;
        if (auto r = parseHints(); !r)
            return r.error();
    }
    // A bracket after the table opens the column list unless SELECT follows it, in which case it
    // belongs to the query read further down. When no list is written, columns stays empty.
    if (peek().kind == TokenKind::LeftParen && !atWord(u"SELECT", 1)) {
        ++m_pos;
        auto columns = parseColumnNames(&insert->columnPositions);
        if (!columns)
            return columns.error();
        insert->columns = columns.value();
        if (auto r = expect(TokenKind::RightParen, QStringLiteral("')'")); !r)
            return r.error();
    }
    if (atWord(u"DEFAULT") && atWord(u"VALUES", 1)) {
        m_pos += 2;
        insert->defaultValues = true;
        return insert;
    }
    if (acceptWord(u"VALUES")) {
        // Each bracket is one row: VALUES (1, 2), (3, 4) gives two rows of two expressions. The
        // parser does not compare the length of a row with the other rows or with the column list.
        for (;;) {
            if (auto r = expect(TokenKind::LeftParen, QStringLiteral("'('")); !r)
                return r.error();
            auto row = parseExprList();
            if (!row)
                return row.error();
            if (auto r = expect(TokenKind::RightParen, QStringLiteral("')'")); !r)
                return r.error();
            insert->rows.push_back(std::move(row).value());
            if (!accept(TokenKind::Comma))
                break;
        }
        return insert;
    }
    if (atWord(u"SELECT") || peek().kind == TokenKind::LeftParen) {
        auto q = parseQueryBody();
        if (!q)
            return q.error();
        insert->select = std::move(q).value();
        return insert;
    }
    return unexpected(QStringLiteral("VALUES or SELECT"));
}

Result<std::unique_ptr<UpdateStatement>> Impl::parseUpdate()
{
    // The word UPDATE has been read already. TOP gets a message of its own, since it would
    // otherwise be reported as a missing table name.
    auto update = std::make_unique<UpdateStatement>();
    if (atWord(u"TOP"))
        return Error{QStringLiteral("UPDATE TOP is not supported"), peek().position};
    auto target = dottedName(QStringLiteral("a table name"));
    if (!target)
        return target.error();
    // The target can be an alias that FROM introduces later, as in UPDATE a SET ... FROM T a. It
    // is stored as written and not resolved here.
    update->targetParts = target.value();
    if (atWord(u"WITH") && peek(1).kind == TokenKind::LeftParen) {
        ++m_pos;
        if (auto r = parseHints(); !r)
            return r.error();
    }
    if (auto r = expectWord(u"SET"); !r)
        return r.error();
    auto sets = parseSetList();
    if (!sets)
        return sets.error();
    update->sets = std::move(sets).value();
    if (acceptWord(u"FROM")) {
        auto from = parseFromListBody();
        if (!from)
            return from.error();
        update->from = std::move(from).value();
    }
    // WHERE is optional, and without it `where` stays unset, which means that every row is
    // changed.
    if (acceptWord(u"WHERE")) {
        auto where = parseExpr();
        if (!where)
            return where.error();
        update->where = std::move(where).value();
    }
    return update;
}

Result<std::unique_ptr<DeleteStatement>> Impl::parseDelete()
{
    // The word DELETE has been read already; TOP is refused by name as in parseUpdate.
    auto del = std::make_unique<DeleteStatement>();
    if (atWord(u"TOP"))
        return Error{QStringLiteral("DELETE TOP is not supported"), peek().position};
    // The first FROM is optional and only introduces the target. A second one, read below, lists
    // the sources the condition can use, as in DELETE FROM a FROM T a JOIN U ON ... .
    acceptWord(u"FROM");
    auto target = dottedName(QStringLiteral("a table name"));
    if (!target)
        return target.error();
    del->targetParts = target.value();
    if (atWord(u"WITH") && peek(1).kind == TokenKind::LeftParen) {
        ++m_pos;
        if (auto r = parseHints(); !r)
            return r.error();
    }
    if (acceptWord(u"FROM")) {
        auto from = parseFromListBody();
        if (!from)
            return from.error();
        del->from = std::move(from).value();
    }
    // As with an update, `where` stays unset when there is no condition, and the statement then
    // covers every row.
    if (acceptWord(u"WHERE")) {
        auto where = parseExpr();
        if (!where)
            return where.error();
        del->where = std::move(where).value();
    }
    return del;
}

Result<Statement> Impl::parseStatement()
{
    // The first word picks the branch, and each branch sets kind together with the one member that
    // belongs to it. The transaction kinds carry no member. What follows the statement is not
    // looked at here; that is for expectEnd or the loop in script.
    Statement s;
    const Token t = peek();
    s.position = t.position;
    if (atWord(u"SELECT") || t.kind == TokenKind::LeftParen) {
        auto q = parseQueryBody();
        if (!q)
            return q.error();
        s.kind = Statement::Kind::Select;
        s.query = std::move(q).value();
        return s;
    }
    if (acceptWord(u"INSERT")) {
        auto insert = parseInsert();
        if (!insert)
            return insert.error();
        s.kind = Statement::Kind::Insert;
        s.insert = std::move(insert).value();
        return s;
    }
    if (acceptWord(u"UPDATE")) {
        auto update = parseUpdate();
        if (!update)
            return update.error();
        s.kind = Statement::Kind::Update;
        s.update = std::move(update).value();
        return s;
    }
    if (acceptWord(u"DELETE")) {
        auto del = parseDelete();
        if (!del)
            return del.error();
        s.kind = Statement::Kind::Delete;
        s.del = std::move(del).value();
        return s;
    }
    auto transactionWord = [&] {
        if (atWord(u"TRAN") || atWord(u"TRANSACTION")) {
            ++m_pos;
            // A transaction name is optional. The next statement's first word, such as UPDATE or
            // SELECT, is reserved and so is not mistaken for a name in a script without
            // separators.
            if (isNameToken(peek()))
                ++m_pos;
        }
    };
    if (acceptWord(u"BEGIN")) {
        // BEGIN is accepted only as the start of a transaction; the dialect's BEGIN ... END block
        // is refused at this point.
        if (!atWord(u"TRAN") && !atWord(u"TRANSACTION"))
            return unexpected(QStringLiteral("TRANSACTION"));
        transactionWord();
        s.kind = Statement::Kind::Begin;
        return s;
    }
    if (acceptWord(u"COMMIT")) {
        transactionWord();
        s.kind = Statement::Kind::Commit;
        return s;
    }
    if (acceptWord(u"ROLLBACK")) {
        transactionWord();
        s.kind = Statement::Kind::Rollback;
        return s;
    }
    if (t.kind == TokenKind::End)
        return Error{QStringLiteral("The SQL text is empty"), t.position};
    // An unquoted word that reached this line is a statement the parser does not know, such as
    // DROP or EXEC, and the message names it.
    if (t.kind == TokenKind::Identifier && !t.quoted)
        return Error{QStringLiteral("Statement %1 is not supported").arg(describe(t)), t.position};
    return unexpected(QStringLiteral("a statement"));
}

Result<Impl> start(const QString& text, Parser::Options options)
{
    // The lexer reads the whole text first, so a lexical error anywhere, such as a string that is
    // not closed, is reported before any syntax error that stands earlier.
    auto tokens = Lexer::tokenize(text, Lexer::Options{options.allowComments});
    if (!tokens)
        return tokens.error();
    return Impl(std::move(tokens).value(), options);
}

Error emptyText()
{
    return Error{QStringLiteral("The SQL text is empty"), 0};
}

Result<void> checkDepth(int depth)
{
    // The limit itself is still allowed; one level more fails. The error carries no position,
    // since the depth belongs to the tree as a whole and not to one token.
    if (depth > kMaxTreeDepth)
        return Error{QStringLiteral("The SQL text is nested too deeply (more than %1 levels of operators, "
                                    "brackets or subqueries)")
                         .arg(kMaxTreeDepth)};
    return {};
}

// The deepest of a list's trees; `tree` answers the tree of one item.
template <class T, class Tree>
Result<void> checkDepthOfAll(const std::vector<T>& items, Tree tree)
{
    // The items lie side by side and a walker goes down one at a time, so the deepest one counts
    // and not their sum: items of depth 3, 7 and 2 give 7.
    int deepest = 0;
    for (const T& item : items)
        deepest = std::max(deepest, treeDepth(tree(item)));
    return checkDepth(deepest);
}

} // namespace

Result<Statement> Parser::statement(const QString& text, Options options)
{
    // This and the entry points below for a single construct follow the same order: split into
    // tokens, parse, make sure that nothing is left over, then check the depth of the tree. The
    // caller gets a tree only after all of them have succeeded.
    auto impl = start(text, options);
    if (!impl)
        return impl.error();
    auto& p = impl.value();
    auto s = p.parseStatement();
    if (!s)
        return s;
    // Without this, a text such as SELECT 1 DELETE T would be accepted as its first statement and
    // the rest silently ignored.
    if (auto r = p.expectEnd(QStringLiteral("statement")); !r)
        return r.error();
    if (auto r = checkDepth(treeDepth(s.value())); !r)
        return r.error();
    return s;
}

Result<std::vector<Statement>> Parser::script(const QString& text, Options options)
{
    auto impl = start(text, options);
    if (!impl)
        return impl.error();
    auto& p = impl.value();
    std::vector<Statement> statements;
    for (;;) {
        // Separators before, between and after statements are skipped here, so `;;SELECT 1;` holds
        // one statement. When they are not allowed, the separator reaches parseStatement, which
        // reports it.
        while (options.allowSeparators && p.peek().kind == TokenKind::Semicolon)
            ++p.m_pos;
        if (p.atEnd())
            break;
        // A statement that is read successfully has used up at least one token, so the loop always
        // comes nearer to the end.
        auto s = p.parseStatement();
        if (!s)
            return s.error();
        // Each statement is checked on its own, before it is stored; the length of a script does
        // not count towards the depth. One failing statement fails the whole script, and the
        // statements before it are not returned.
        if (auto r = checkDepth(treeDepth(s.value())); !r)
            return r.error();
        statements.push_back(std::move(s).value());
        if (p.peek().kind == TokenKind::Semicolon && options.allowSeparators)
            continue;
        if (!p.atEnd()) {
            // Statements of a script may also follow one another without a separator.
            continue;
        }
    }
    if (statements.empty())
        return emptyText();
    return statements;
}

Result<ExprPtr> Parser::expression(const QString& text, Options options)
{
    auto impl = start(text, options);
    if (!impl)
        return impl.error();
    auto& p = impl.value();
    // An empty text is caught first, so that the user reads that nothing was given instead of a
    // syntax error. A text of spaces alone gives just the End token and counts as empty too.
    if (p.atEnd())
        return emptyText();
    auto e = p.parseExpr();
    if (!e)
        return e;
    // The parser stops at the first token that cannot continue the expression, so this check is
    // what makes the text exactly one expression. For a = 1) OR (b = 2 it stops after a = 1, and
    // the closing bracket is refused here. Without it, such a text would pass and then change the
    // meaning of the brackets it is placed in.
    if (auto r = p.expectEnd(QStringLiteral("expression")); !r)
        return r.error();
    if (auto r = checkDepth(treeDepth(*e.value())); !r)
        return r.error();
    return e;
}

Result<std::vector<ExprPtr>> Parser::expressionList(const QString& text, Options options)
{
    auto impl = start(text, options);
    if (!impl)
        return impl.error();
    auto& p = impl.value();
    if (p.atEnd())
        return emptyText();
    auto list = p.parseExprList();
    if (!list)
        return list;
    if (auto r = p.expectEnd(QStringLiteral("list")); !r)
        return r.error();
    // The lambda hands out a reference into the list, so the trees are measured in place and stay
    // owned by the list.
    if (auto r = checkDepthOfAll(list.value(), [](const ExprPtr& e) -> const Expr& { return *e; }); !r)
        return r.error();
    return list;
}

Result<std::vector<OrderItem>> Parser::orderList(const QString& text, Options options)
{
    auto impl = start(text, options);
    if (!impl)
        return impl.error();
    auto& p = impl.value();
    if (p.atEnd())
        return emptyText();
    auto list = p.parseOrderList();
    if (!list)
        return list;
    if (auto r = p.expectEnd(QStringLiteral("sort list")); !r)
        return r.error();
    // parseOrderList fills the expression of each item, so the pointer can be followed without a
    // test.
    if (auto r = checkDepthOfAll(list.value(), [](const OrderItem& item) -> const Expr& { return *item.expr; }); !r)
        return r.error();
    return list;
}

Result<std::vector<SetItem>> Parser::setList(const QString& text, Options options)
{
    auto impl = start(text, options);
    if (!impl)
        return impl.error();
    auto& p = impl.value();
    if (p.atEnd())
        return emptyText();
    auto list = p.parseSetList();
    if (!list)
        return list;
    if (auto r = p.expectEnd(QStringLiteral("SET list")); !r)
        return r.error();
    // Each item has a value tree, a DEFAULT item too, whose value is a node of its own kind; so no
    // pointer here is empty.
    if (auto r = checkDepthOfAll(list.value(), [](const SetItem& item) -> const Expr& { return *item.value; }); !r)
        return r.error();
    return list;
}

Result<std::vector<TableRefPtr>> Parser::fromList(const QString& text, Options options)
{
    auto impl = start(text, options);
    if (!impl)
        return impl.error();
    auto& p = impl.value();
    if (p.atEnd())
        return emptyText();
    auto list = p.parseFromList();
    if (!list)
        return list;
    if (auto r = p.expectEnd(QStringLiteral("source list")); !r)
        return r.error();
    // The depth is taken over the sources, because join chains, derived tables and ON conditions
    // can all be the deep part.
    if (auto r = checkDepth(treeDepth(list.value())); !r)
        return r.error();
    return list;
}

Result<QStringList> Parser::columnList(const QString& text, std::vector<int>* positions, Options options)
{
    auto impl = start(text, options);
    if (!impl)
        return impl.error();
    auto& p = impl.value();
    if (p.atEnd())
        return emptyText();
    // The names form no tree, so there is no depth to check afterwards. Positions are added to
    // what the caller's list already holds, and on an error the entries for the names read so far
    // remain in it.
    auto list = p.parseColumnNames(positions);
    if (!list)
        return list;
    if (auto r = p.expectEnd(QStringLiteral("column list")); !r)
        return r.error();
    return list;
}

} // namespace qv::sql
