// A small tokenizer of its own: these statements never reach the dialect's parser, and only literal
// arguments are accepted so that an EXEC text can carry data but never an expression or a second
// statement.
#include "sessionstatement.h"

#include "dberrors.h"

#include <limits>

namespace qv::db {

namespace {

// The type tells apart tokens whose text is the same: the quoted 'NULL' is Text and the bare NULL
// is Word, and only the latter becomes a null argument. A default-constructed Token is End, which
// is how next() reports that the input is exhausted.
struct Token {
    enum Type { Word, Number, Text, Symbol, End } type = End;
    QString text;
};

// Reads the text once from left to right, with m_pos at the first character not yet consumed. It
// keeps a reference to the text, not a copy, so the string must outlive the tokenizer, as the
// parameter of tokenize() does.
class Tokenizer
{
public:
    explicit Tokenizer(const QString &text) : m_text(text) {}

    // The first character decides the token's type, and each branch leaves m_pos just past what it
    // took. Only an unclosed quote or bracket is an error here; other unexpected characters come
    // back as Symbol and are left to parse() to judge.
    Result<Token> next()
    {
        skipBlanks();
        if (m_pos >= m_text.size())
            return Token{};
        const QChar c = m_text.at(m_pos);
        if (c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('[')) {
            // This must be tested before the plain word, or N'abc' would split into the word N and
            // the text abc. Skipping the N puts m_pos on the opening quote, where quoted() expects
            // it.
            if ((c == QLatin1Char('N') || c == QLatin1Char('n')) && m_pos + 1 < m_text.size()
                && m_text.at(m_pos + 1) == QLatin1Char('\'')) {
                ++m_pos;
                return quoted();
            }
            if (c == QLatin1Char('[')) {
                const qsizetype close = m_text.indexOf(QLatin1Char(']'), m_pos);
                if (close < 0)
                    return malformed();
                Token t{Token::Word, m_text.mid(m_pos + 1, close - m_pos - 1)};
                m_pos = close + 1;
                return t;
            }
            const qsizetype start = m_pos;
            // Dots and @ belong to a word, so dbo.spName and @@TRANCOUNT each arrive as one token;
            // parse() relies on both.
            while (m_pos < m_text.size()
                   && (m_text.at(m_pos).isLetterOrNumber() || m_text.at(m_pos) == QLatin1Char('_')
                       || m_text.at(m_pos) == QLatin1Char('@') || m_text.at(m_pos) == QLatin1Char('.')))
                ++m_pos;
            return Token{Token::Word, m_text.mid(start, m_pos - start)};
        }
        // A sign or dot starts a number only when a digit or dot follows, so -5 and -.5 are single
        // tokens while a lone minus is a Symbol.
        if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.'))
                            && m_pos + 1 < m_text.size() && (m_text.at(m_pos + 1).isDigit() || m_text.at(m_pos + 1) == QLatin1Char('.')))) {
            const qsizetype start = m_pos++;
            // Takes any run of digits and dots without checking its form. A run such as 1.2.3
            // becomes one Number token and is refused later, when literal() fails to convert it.
            while (m_pos < m_text.size() && (m_text.at(m_pos).isDigit() || m_text.at(m_pos) == QLatin1Char('.')))
                ++m_pos;
            return Token{Token::Number, m_text.mid(start, m_pos - start)};
        }
        if (c == QLatin1Char('\''))
            return quoted();
        ++m_pos;
        return Token{Token::Symbol, QString(c)};
    }

private:
    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }

    // Expects m_pos on the opening quote. A doubled quote stands for one quote inside the text:
    // 'it''s' gives it's, and '' gives an empty text. Reaching the end of the input without a
    // closing quote is an error.
    Result<Token> quoted()
    {
        QString value;
        ++m_pos; // opening quote
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos++);
            if (c == QLatin1Char('\'')) {
                if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('\'')) {
                    value += c;
                    ++m_pos;
                    continue;
                }
                return Token{Token::Text, value};
            }
            value += c;
        }
        return malformed();
    }

    static ErrorInfo malformed()
    {
        return layerError(err::BadArgument, QStringLiteral("The statement holds an unterminated text or name."));
    }

    const QString &m_text;
    qsizetype m_pos = 0;
};

bool isWord(const Token &token, const char *word)
{
    return token.type == Token::Word && token.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isTranWord(const Token &token)
{
    return isWord(token, "TRAN") || isWord(token, "TRANSACTION");
}

ErrorInfo malformed(const QString &what)
{
    return layerError(err::BadArgument, what);
}

// Collects the tokens up to End, which is not put in the list, so callers test against the list's
// size. The first tokenizer error discards what was gathered.
Result<QList<Token>> tokenize(const QString &text)
{
    Tokenizer tokenizer(text);
    QList<Token> tokens;
    while (true) {
        auto token = tokenizer.next();
        if (!token.ok())
            return token.error();
        if (token.value().type == Token::End)
            break;
        tokens.append(token.value());
    }
    // A trailing semicolon ends the statement; anything after it would be a second statement.
    if (!tokens.isEmpty() && tokens.last().type == Token::Symbol && tokens.last().text == QLatin1String(";"))
        tokens.removeLast();
    return tokens;
}

// Turns the token at i into a value and moves i past it, even when it is refused. The caller must
// make sure that i is within the list.
Result<Variant> literal(const QList<Token> &tokens, qsizetype &i)
{
    const Token &t = tokens.at(i++);
    if (t.type == Token::Text)
        return Variant::fromString(t.text);
    if (isWord(t, "NULL"))
        return Variant::null();
    if (t.type == Token::Number) {
        bool ok = false;
        if (!t.text.contains(QLatin1Char('.'))) {
            const qint64 whole = t.text.toLongLong(&ok);
            // Whole numbers that fit 32 bits stay integers; larger ones fall through to double. So
            // 2147483647 becomes a long, 2147483648 a double, and 1.0 a double too because of its
            // dot.
            if (ok && whole >= std::numeric_limits<qint32>::min() && whole <= std::numeric_limits<qint32>::max())
                return Variant::fromLong(qint32(whole));
        }
        const double real = t.text.toDouble(&ok);
        if (ok)
            return Variant::fromDouble(real);
    }
    return malformed(QStringLiteral("A procedure argument must be a number, a quoted text or NULL."));
}

} // namespace

// There are three outcomes: a recognised statement with its kind set, a statement whose kind was
// never assigned for text that is not handled here, and an error for text that starts like a
// handled form but breaks its rules. Empty text gives the second.
Result<SessionStatement> SessionStatement::parse(const QString &text)
{
    auto tokenized = tokenize(text);
    if (!tokenized.ok())
        return tokenized.error();
    const QList<Token> &tokens = tokenized.value();
    SessionStatement statement;
    qsizetype i = 0;
    if (tokens.isEmpty())
        return statement;

    // "IF @@TRANCOUNT > 0" guards only transaction ends; any other IF is the dialect's business.
    if (isWord(tokens.at(0), "IF")) {
        // Requiring five tokens guarantees one after the guard, so reading tokens.at(i) with i = 4
        // below stays in range.
        if (tokens.size() < 5 || !isWord(tokens.at(1), "@@TRANCOUNT") || tokens.at(2).text != QLatin1String(">")
            || tokens.at(3).text != QLatin1String("0"))
            return statement;
        statement.onlyWhenTransactionOpen = true;
        i = 4;
    }
    // Counts the tokens from the verb on, guard excluded: COMMIT TRAN gives 2 with or without the
    // IF in front.
    const qsizetype rest = tokens.size() - i;
    const Token &first = tokens.at(i);

    if (isWord(first, "COMMIT") || isWord(first, "ROLLBACK")) {
        // Without the guard, a longer form such as COMMIT TRAN name is passed back unrecognised.
        // With it, the same form is an error, because the guard has already been accepted as this
        // parser's own.
        if (rest > 2 || (rest == 2 && !isTranWord(tokens.at(i + 1))))
            return statement.onlyWhenTransactionOpen
                ? Result<SessionStatement>(malformed(QStringLiteral("Only COMMIT or ROLLBACK TRANSACTION may follow IF @@TRANCOUNT > 0.")))
                : Result<SessionStatement>(statement);
        statement.kind = isWord(first, "COMMIT") ? Kind::CommitTransaction : Kind::RollbackTransaction;
        return statement;
    }
    if (statement.onlyWhenTransactionOpen)
        return malformed(QStringLiteral("Only COMMIT or ROLLBACK TRANSACTION may follow IF @@TRANCOUNT > 0."));

    if (isWord(first, "BEGIN") && rest == 2 && isTranWord(tokens.at(i + 1))) {
        statement.kind = Kind::BeginTransaction;
        return statement;
    }
    if (isWord(first, "SET") && rest >= 2) {
        if (isWord(tokens.at(i + 1), "LOCK_TIMEOUT")) {
            bool ok = false;
            // ok stays false unless exactly one Number follows, so a missing value, an extra
            // token, a fraction such as 1.5 and a number too large for 64 bits all end in the same
            // error. A negative value is accepted.
            const qint64 ms = rest == 3 && tokens.at(i + 2).type == Token::Number ? tokens.at(i + 2).text.toLongLong(&ok) : 0;
            if (!ok)
                return malformed(QStringLiteral("SET LOCK_TIMEOUT takes a whole number of milliseconds."));
            statement.kind = Kind::SetLockTimeout;
            statement.number = ms;
            return statement;
        }
        if (isWord(tokens.at(i + 1), "ANSI_NULLS")) {
            if (rest != 3 || !(isWord(tokens.at(i + 2), "ON") || isWord(tokens.at(i + 2), "OFF")))
                return malformed(QStringLiteral("SET ANSI_NULLS takes ON or OFF."));
            statement.kind = Kind::SetAnsiNulls;
            statement.on = isWord(tokens.at(i + 2), "ON");
            return statement;
        }
        return statement;
    }
    if (isWord(first, "EXEC") || isWord(first, "EXECUTE")) {
        if (rest < 2 || tokens.at(i + 1).type != Token::Word)
            return malformed(QStringLiteral("EXEC must name a procedure."));
        statement.kind = Kind::ExecuteProcedure;
        // Keeps only the part after the last dot, so dbo.spName and spName name the same
        // procedure.
        statement.procedure = tokens.at(i + 1).text.section(QLatin1Char('.'), -1);
        qsizetype j = i + 2;
        // Each round takes one literal and, if tokens remain, the comma after it. For EXEC p 1,
        // 'a' the index j goes from 2 to 3 at the comma, to 4 at the text and to 5, the end. A
        // procedure without arguments skips the loop.
        while (j < tokens.size()) {
            auto value = literal(tokens, j);
            if (!value.ok())
                return value.error();
            statement.arguments.append(value.value());
            if (j < tokens.size()) {
                if (tokens.at(j).text != QLatin1String(","))
                    return malformed(QStringLiteral("Procedure arguments are separated by commas."));
                ++j;
                // Refusing a trailing comma here also keeps the loop from ending quietly with one
                // argument fewer than the text announced.
                if (j == tokens.size())
                    return malformed(QStringLiteral("A procedure argument is missing after the last comma."));
            }
        }
        return statement;
    }
    return statement;
}

} // namespace qv::db
