/*
 * Rewrites one schema step from SQLite's SQL into PostgreSQL statements, token by token and
 * without building a syntax tree. translate() lexes the step, splits it into statements and puts
 * in the hand-written text where the step's PostgreSQL part claims a statement;
 * translateStatement() gets the rest. That one applies the rules of the statement's kind, with
 * columnDefinition() for columns, and marks those tokens done, so that expressions() works only on
 * what is left and render() can join the result. Case-insensitive columns and whole-row views are
 * remembered from step to step, so one translator must be given the steps in order. A statement
 * kind, type or function without a rule is refused with its line.
 */
#include "postgrestranslation.h"

#include "steplexer.h"

#include <QMap>

namespace qv::schema {

// A source token together with its fate in the output. The rules compare against `t`, which keeps
// the source text even after `out` was changed or the token dropped, so a later rule still sees
// what the step said.
struct PostgresTranslator::Tok {
    StepToken t;
    QString out;       // what is written for it; empty with `gone`
    bool gone = false; // dropped from the output
    bool done = false; // already translated by a statement-specific rule
    QString suffix;    // written right after it

    [[nodiscard]] bool isWord(QStringView w) const { return t.isWord(w); }
    [[nodiscard]] bool isSymbol(QStringView s) const { return t.isSymbol(s); }
};

namespace {

using Tok = PostgresTranslator::Tok;

// Builds the final message from the step's name and the line that at() put into the error. Only
// translate() knows the step, which is why the functions below it return at() and not this.
ErrorInfo refusal(const SchemaStep &step, int line, const QString &what)
{
    return ErrorInfo::make(err::BadFormat, QStringLiteral("The schema step %1.sql, line %2, has no PostgreSQL form: %3")
                                               .arg(step.name)
                                               .arg(line)
                                               .arg(what));
}

ErrorInfo at(const Tok &token, const QString &what)
{
    // The line travels in the source field until the step's name is added.
    return ErrorInfo::make(err::BadFormat, what, QString::number(token.t.line));
}

// Joins the tokens with their original white space, so the comments and line breaks inside a
// statement survive. A suffix is written even for a dropped token, so text hung on the last token
// of a statement is not lost.
QString render(const QList<Tok> &tokens)
{
    QString text;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Tok &tok = tokens.at(i);
        // A dropped word takes the space before it along.
        if (!tok.gone) {
            // The first token's space holds the comments that stood before the statement; they are
            // left out.
            if (i > 0)
                text += tok.t.space;
            text += tok.out;
        }
        text += tok.suffix;
    }
    return text;
}

// The index of the parenthesis that closes the one at `open`; -1 when none does.
qsizetype closing(const QList<Tok> &tokens, qsizetype open)
{
    // The count starts at `open` itself, which must be an opening parenthesis. For "( a ( b ) c )"
    // it goes 1, 2, 1, 0, and the last parenthesis is the answer.
    int depth = 0;
    for (qsizetype i = open; i < tokens.size(); ++i) {
        if (tokens.at(i).isSymbol(u"("))
            ++depth;
        else if (tokens.at(i).isSymbol(u")") && --depth == 0)
            return i;
    }
    return -1;
}

// Words that PostgreSQL reads differently or not at all, and that no rule here rewrites.
const QSet<QString> &refusedWords()
{
    // Consulted at the very end of the word rules in expressions(), after calls were dealt with
    // and done tokens skipped. So REPLACE can stand here and in functions(): "REPLACE(" is mapped
    // as a call, while the bare word, as in INSERT OR REPLACE, is refused. COLLATE and
    // AUTOINCREMENT pass only where a rule has already dropped them.
    static const QSet<QString> words = {
        QStringLiteral("LIKE"), QStringLiteral("GLOB"), QStringLiteral("REGEXP"), QStringLiteral("MATCH"),
        QStringLiteral("AUTOINCREMENT"), QStringLiteral("WITHOUT"), QStringLiteral("STRICT"), QStringLiteral("PRAGMA"),
        QStringLiteral("OID"), QStringLiteral("_ROWID_"), QStringLiteral("ATTACH"), QStringLiteral("DETACH"),
        QStringLiteral("VIRTUAL"), QStringLiteral("TEMP"), QStringLiteral("TEMPORARY"), QStringLiteral("INDEXED"),
        QStringLiteral("TRUE"), QStringLiteral("FALSE"), QStringLiteral("RAISE"), QStringLiteral("ABORT"),
        QStringLiteral("FAIL"), QStringLiteral("CURRENT_TIMESTAMP"), QStringLiteral("CURRENT_DATE"),
        QStringLiteral("CURRENT_TIME"), QStringLiteral("NEW"), QStringLiteral("OLD"), QStringLiteral("CAST"),
        QStringLiteral("REPLACE"), QStringLiteral("COLLATE"), QStringLiteral("ESCAPE"), QStringLiteral("GENERATED"),
    };
    return words;
}

// Functions that mean the same on both back-ends for the arguments the steps give them.
const QHash<QString, QString> &functions()
{
    // Keys are upper case, as expressions() looks them up that way. A function missing here is
    // refused and not passed through, so a new entry is a statement that both databases give the
    // same result. INSTR can become strpos because both take the searched text first and the
    // sought text second.
    static const QHash<QString, QString> map = {
        {QStringLiteral("UPPER"), QStringLiteral("upper")},   {QStringLiteral("LOWER"), QStringLiteral("lower")},
        {QStringLiteral("SUBSTR"), QStringLiteral("substr")}, {QStringLiteral("MIN"), QStringLiteral("min")},
        {QStringLiteral("MAX"), QStringLiteral("max")},       {QStringLiteral("SUM"), QStringLiteral("sum")},
        {QStringLiteral("COUNT"), QStringLiteral("count")},   {QStringLiteral("COALESCE"), QStringLiteral("coalesce")},
        {QStringLiteral("IFNULL"), QStringLiteral("coalesce")}, {QStringLiteral("NULLIF"), QStringLiteral("nullif")},
        {QStringLiteral("ABS"), QStringLiteral("abs")},       {QStringLiteral("LENGTH"), QStringLiteral("length")},
        {QStringLiteral("TRIM"), QStringLiteral("trim")},     {QStringLiteral("LTRIM"), QStringLiteral("ltrim")},
        {QStringLiteral("RTRIM"), QStringLiteral("rtrim")},   {QStringLiteral("INSTR"), QStringLiteral("strpos")},
        {QStringLiteral("REPLACE"), QStringLiteral("replace")},
    };
    return map;
}

// Words before "(" that do not call a function.
const QSet<QString> &parenthesisWords()
{
    // Without this set "IN (" or "VALUES (" would be looked up as a function and the step refused.
    static const QSet<QString> words = {
        QStringLiteral("SELECT"), QStringLiteral("FROM"),   QStringLiteral("WHERE"),  QStringLiteral("AND"),
        QStringLiteral("OR"),     QStringLiteral("NOT"),    QStringLiteral("IN"),     QStringLiteral("EXISTS"),
        QStringLiteral("VALUES"), QStringLiteral("AS"),     QStringLiteral("ON"),     QStringLiteral("JOIN"),
        QStringLiteral("KEY"),    QStringLiteral("CHECK"),  QStringLiteral("UNIQUE"), QStringLiteral("SET"),
        QStringLiteral("WHEN"),   QStringLiteral("THEN"),   QStringLiteral("ELSE"),   QStringLiteral("CASE"),
        QStringLiteral("BETWEEN"), QStringLiteral("UNION"), QStringLiteral("ALL"),    QStringLiteral("DISTINCT"),
        QStringLiteral("BY"),     QStringLiteral("USING"),  QStringLiteral("DEFAULT"), QStringLiteral("IS"),
    };
    return words;
}

// Words before "(" after which it opens the columns of a named table or query.
const QSet<QString> &nameBeforeWords()
{
    // Compared with the word before the name, not with the name itself: in "INSERT INTO T (A, B)"
    // the word T stands before the parenthesis and INTO before T, so T is not taken for a
    // function.
    static const QSet<QString> words = {QStringLiteral("INTO"), QStringLiteral("TABLE"), QStringLiteral("REFERENCES"),
                                        QStringLiteral("ON"), QStringLiteral("RECURSIVE"), QStringLiteral("WITH"),
                                        QStringLiteral("VIEW")};
    return words;
}

// Stands for datetime('now', 'localtime'), which gives local time in whole seconds; localtimestamp
// carries fractions, so they are cut off.
const QString LocalNow = QStringLiteral("date_trunc('second', localtimestamp)");
// Stands for hex(randomblob(16)), which gives 32 upper-case hex digits. A UUID as text has 32
// lower-case digits and 4 hyphens; without the hyphens and in upper case it has the same form,
// though a few of its bits are fixed by the UUID format.
const QString RandomHex = QStringLiteral("upper(replace(CAST(gen_random_uuid() AS text), '-', ''))");

// Tests whether the tokens from `i` on read like the given texts. A string literal must be given
// with its quotes and match exactly, case included; other tokens match without regard to case.
// Running past the end is a plain "no", so callers need no length check of their own.
bool matches(const QList<Tok> &tokens, qsizetype i, std::initializer_list<QStringView> texts)
{
    for (QStringView text : texts) {
        if (i >= tokens.size())
            return false;
        const StepToken &t = tokens.at(i).t;
        const bool same = t.kind == StepTokenKind::String ? text.startsWith(u'\'') && text.mid(1, text.size() - 2) == t.value
                                                          : t.text.compare(text, Qt::CaseInsensitive) == 0;
        if (!same)
            return false;
        ++i;
    }
    return true;
}

// Removes the tokens from `from` up to but not including `to`. They are marked done as well, or
// expressions() would still look at them and refuse a word such as COLLATE that was just taken
// out. The caller must know that the range exists.
void drop(QList<Tok> &tokens, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i) {
        tokens[i].gone = true;
        tokens[i].done = true;
    }
}

// A replacement the step's PostgreSQL file gives for the statement that starts on a line.
struct Replacement {
    // `words` are the first words the replaced statement must have, and `text` is the SQL put in
    // its place. `used` lets translate() find a directive that met no statement.
    QStringList words;
    QString text;
    bool used = false;
};

Result<QMap<int, Replacement>> replacements(const QString &text)
{
    QMap<int, Replacement> found;
    if (text.isEmpty())
        return found;
    auto tokens = StepLexer::tokenize(text, StepLexer::Options{true});
    if (!tokens.ok())
        return tokens.error();
    qsizetype bodyStart = -1;
    int current = 0;
    // A body's end is known only when the next directive or the end of the text is reached, so
    // each entry is stored without text first and filled in here. The body is cut from the raw
    // text, which keeps its comments and layout. Before the first directive `current` is 0 and
    // nothing is stored.
    const auto close = [&](qsizetype end) {
        if (current > 0)
            found[current].text = text.mid(bodyStart, end - bodyStart).trimmed();
    };
    for (const StepToken &t : tokens.value()) {
        const bool directive = t.kind == StepTokenKind::Comment && t.text.startsWith(QLatin1String("--@"));
        if (!directive) {
            // Ordinary comments may stand above the first directive, but SQL there belongs to no
            // statement and would be lost without a word, so it is refused.
            if (current == 0 && t.kind != StepTokenKind::Comment)
                return ErrorInfo::make(err::BadFormat,
                                       QStringLiteral("line %1: SQL before the first '--@ replaces line N: ...'").arg(t.line));
            continue;
        }
        close(t.offset);
        const QString body = t.text.mid(3).trimmed();
        const qsizetype colon = body.indexOf(u':');
        const QStringList head = body.left(colon).split(u' ', Qt::SkipEmptyParts);
        bool numeric = false;
        const int line = head.size() == 3 ? head.at(2).toInt(&numeric) : 0;
        if (colon < 0 || head.size() != 3 || head.at(0) != QLatin1String("replaces") || head.at(1) != QLatin1String("line")
            || !numeric || line <= 0)
            return ErrorInfo::make(err::BadFormat,
                                   QStringLiteral("line %1: a directive must read '--@ replaces line N: FIRST WORDS'").arg(t.line));
        if (found.contains(line))
            return ErrorInfo::make(err::BadFormat, QStringLiteral("line %1: line %2 is replaced twice").arg(t.line).arg(line));
        Replacement r;
        r.words = body.mid(colon + 1).split(u' ', Qt::SkipEmptyParts);
        if (r.words.isEmpty())
            return ErrorInfo::make(err::BadFormat, QStringLiteral("line %1: the directive names no words").arg(t.line));
        found.insert(line, r);
        current = line;
        bodyStart = t.offset + t.text.size();
    }
    close(text.size());
    return found;
}

// The statements of a step: significant tokens up to each ";" outside parentheses and outside a
// trigger's BEGIN ... END. Comments join the white space of the token after them.
QList<QList<Tok>> statements(const QList<StepToken> &tokens)
{
    QList<QList<Tok>> result;
    QList<Tok> current;
    QString pendingSpace;
    int parens = 0;
    int blocks = 0;
    bool trigger = false;
    for (const StepToken &t : tokens) {
        if (t.kind == StepTokenKind::Comment) {
            pendingSpace += t.space + t.text;
            continue;
        }
        Tok tok;
        tok.t = t;
        tok.out = t.text;
        // The comments collected since the last token go in front of this token's own space, which
        // keeps the line break that ends a "--" comment.
        tok.t.space = pendingSpace + t.space;
        pendingSpace.clear();
        if (current.size() == 1 && tok.isWord(u"TRIGGER"))
            trigger = true;
        // The word before TRIGGER may be one more than CREATE, as in CREATE TEMP TRIGGER, so the
        // third token counts too.
        if (current.size() == 2 && tok.isWord(u"TRIGGER") && current.first().isWord(u"CREATE"))
            trigger = true;
        // CASE counts as a block inside a trigger because its END would otherwise be taken for the
        // trigger's. With BEGIN, CASE, END, END the count goes 1, 2, 1, 0, and only a ";" after
        // the last END closes the statement. Outside triggers BEGIN and CASE are not counted.
        if (t.isSymbol(u"("))
            ++parens;
        else if (t.isSymbol(u")"))
            --parens;
        else if (trigger && (t.isWord(u"BEGIN") || t.isWord(u"CASE")))
            ++blocks;
        else if (trigger && t.isWord(u"END"))
            --blocks;
        // The ";" itself is not kept, and an empty statement between two of them is skipped, so
        // every list returned has a first token. translate() relies on that.
        if (t.isSymbol(u";") && parens == 0 && blocks <= 0) {
            if (!current.isEmpty())
                result.append(current);
            current.clear();
            trigger = false;
            blocks = 0;
            continue;
        }
        current.append(tok);
    }
    if (!current.isEmpty())
        result.append(current);
    return result;
}

QString upperName(const Tok &tok)
{
    return tok.t.value.toUpper();
}

} // namespace

QString PostgresTranslator::caseInsensitiveDomain(int length)
{
    // citext takes no length, so every length in use gets a domain of its own, for example
    // qv_civarchar_40.
    return QStringLiteral("qv_civarchar_%1").arg(length);
}

QString PostgresTranslator::createCaseInsensitiveDomain(int length)
{
    // CREATE DOMAIN knows no IF NOT EXISTS, so the error for an existing domain is caught instead.
    // The statement can therefore be repeated by every step that uses the length.
    return QStringLiteral("DO $$ BEGIN CREATE DOMAIN %1 AS citext CHECK (char_length(VALUE) <= %2); "
                          "EXCEPTION WHEN duplicate_object THEN NULL; END $$")
        .arg(caseInsensitiveDomain(length))
        .arg(length);
}

// Answers the statements in the order they must run: domains, then the step's own statements, then
// the views made again. The first refusal ends the translation. What earlier steps left in m_views
// and m_caseInsensitive is used here, and this step adds to it.
Result<QList<PostgresStatement>> PostgresTranslator::translate(const SchemaStep &step)
{
    auto tokens = StepLexer::tokenize(step.sql);
    if (!tokens.ok())
        return ErrorInfo::make(err::BadFormat,
                               QStringLiteral("The schema step %1.sql cannot be read: %2").arg(step.name, tokens.error().description));
    auto replaced = replacements(step.postgresSql);
    if (!replaced.ok())
        return ErrorInfo::make(err::BadFormat, QStringLiteral("The PostgreSQL part of the schema step %1.sql: %2")
                                                   .arg(step.name, replaced.error().description));
    QMap<int, Replacement> replacing = replaced.value();

    QList<PostgresStatement> out;
    QSet<QString> touched; // tables given new columns
    QSet<int> lengths;
    for (QList<Tok> &statement : statements(tokens.value())) {
        const int line = statement.first().t.line;
        if (auto r = replacing.find(line); r != replacing.end()) {
            bool same = r->words.size() <= statement.size();
            // Each word of the directive must equal one whole token, without regard to case, so
            // punctuation needs spaces around it: "T ( A" can match where "T (A" cannot. When the
            // words differ the statement is translated as usual and the directive stays unused,
            // which is refused after the loop.
            for (qsizetype i = 0; same && i < r->words.size(); ++i)
                same = statement.at(i).t.text.compare(r->words.at(i), Qt::CaseInsensitive) == 0;
            if (same) {
                r->used = true;
                out.append(PostgresStatement{r->text, line});
                // What the statement declares stays known to the steps after it.
                QList<PostgresStatement> ignored;
                // The translation runs only for what it records in m_views and m_caseInsensitive.
                // A refusal is no error here, as a trigger, for one, always gives one. The domains
                // and widened tables it reports are thrown away too, so the replacement text must
                // bring along whatever it needs of that kind.
                QSet<QString> alsoIgnored;
                (void)translateStatement(statement, ignored, alsoIgnored);
                continue;
            }
        }
        // Column definitions first: they say which domains the step needs.
        const qsizetype before = out.size();
        if (Status s = translateStatement(statement, out, touched); !s.ok())
            return refusal(step, s.error().source.toInt(), s.error().description);
        // translateStatement() asks for a domain with an entry that has no text and the negated
        // length as its line: length 40 arrives as line -40. Such entries are taken out of the
        // list and collected in a set, so a length used by several columns is made once. Stepping
        // `i` back after the removal keeps the entry that moved up from being skipped.
        for (qsizetype i = before; i < out.size(); ++i) {
            if (out.at(i).line < 0) { // a domain request
                lengths.insert(-out.at(i).line);
                out.remove(i--);
            }
        }
    }
    // An unused directive stops the step. Otherwise, when lines move in the SQLite text, a
    // hand-written form would drop out unnoticed.
    for (auto r = replacing.cbegin(); r != replacing.cend(); ++r) {
        if (!r->used)
            return ErrorInfo::make(err::BadFormat,
                                   QStringLiteral("The PostgreSQL part of the schema step %1.sql replaces line %2, "
                                                  "but no statement starting \"%3\" begins there.")
                                       .arg(step.name)
                                       .arg(r.key())
                                       .arg(r->words.join(u' ')));
    }

    QList<PostgresStatement> domains;
    // A QSet has no fixed order; sorting makes the same step always give the same list.
    QList<int> sorted(lengths.cbegin(), lengths.cend());
    std::sort(sorted.begin(), sorted.end());
    for (int length : sorted)
        domains.append(PostgresStatement{createCaseInsensitiveDomain(length), 0});
    out = domains + out;
    // Views that show whole rows of a widened table are made again, as SQLite shows the new columns.
    for (const View &view : std::as_const(m_views)) {
        // m_views holds only views with a "*" for whole rows. PostgreSQL fixes the columns behind
        // the "*" when the view is made, so a column added later shows only after the view is
        // dropped and created again. This waits until the step's own statements are through, so
        // one pass covers all its added columns.
        bool reads = false;
        for (const QString &table : touched)
            reads = reads || view.reads.contains(table);
        if (reads) {
            out.append(PostgresStatement{QStringLiteral("DROP VIEW %1").arg(view.name), 0});
            out.append(PostgresStatement{view.create, 0});
        }
    }
    return out;
}

// Handles one statement by its first word and appends the result to `out`; `touched` gains the
// tables that get new columns. Looking ahead goes through value() and word(), which give an empty
// result past the end where at() would read out of range. The statement-specific changes must come
// before expressions(), which skips what they marked done.
Status PostgresTranslator::translateStatement(QList<Tok> &tokens, QList<PostgresStatement> &out, QSet<QString> &touched)
{
    const Tok &first = tokens.first();
    const int line = first.t.line;
    const auto word = [&](qsizetype i) { return i < tokens.size() ? tokens.at(i).t.text.toUpper() : QString(); };
    QSet<int> lengths;
    bool withHead = false;

    if (first.isWord(u"CREATE")) {
        qsizetype i = 1;
        const bool unique = tokens.value(i).isWord(u"UNIQUE");
        if (unique)
            ++i;
        const QString kind = word(i++);
        qsizetype nameAt = i;
        if (tokens.value(i).isWord(u"IF")) {
            if (!matches(tokens, i, {u"IF", u"NOT", u"EXISTS"}))
                return at(tokens.at(i), QStringLiteral("IF must read IF NOT EXISTS"));
            for (qsizetype k = i; k < i + 3; ++k)
                tokens[k].done = true;
            nameAt = i + 3;
        }
        if (nameAt >= tokens.size())
            return at(first, QStringLiteral("the statement ends too early"));
        // A done name is written as it stands and not taken for a call. In "CREATE TABLE IF NOT
        // EXISTS T (" the word before T is EXISTS, which nameBeforeWords() does not list, so T
        // would otherwise be refused as an unknown function.
        tokens[nameAt].done = true;
        if (kind == QLatin1String("TABLE") && !unique) {
            const QString table = upperName(tokens.at(nameAt));
            if (!tokens.value(nameAt + 1).isSymbol(u"("))
                return at(tokens.at(nameAt), QStringLiteral("only CREATE TABLE name (columns) is translated"));
            const qsizetype close = closing(tokens, nameAt + 1);
            // Also catches an unclosed list, where closing() gives -1. WITHOUT ROWID and STRICT
            // end here.
            if (close != tokens.size() - 1)
                return at(tokens.at(nameAt), QStringLiteral("nothing may follow a table's columns (no table options)"));
            qsizetype start = nameAt + 2;
            int depth = 0;
            // Cuts the list at its outermost commas; the last piece ends at the closing
            // parenthesis. In "A INT, B DECIMAL(10,2)" the comma between 10 and 2 is at depth 1
            // and cuts nothing. Table constraints have no type and are left to expressions().
            for (qsizetype k = start; k <= close; ++k) {
                if (tokens.at(k).isSymbol(u"("))
                    ++depth;
                else if (tokens.at(k).isSymbol(u")"))
                    --depth;
                if ((depth == 0 && tokens.at(k).isSymbol(u",")) || k == close) {
                    if (k == start)
                        return at(tokens.at(k), QStringLiteral("an empty column definition"));
                    const Tok &lead = tokens.at(start);
                    const bool constraint = lead.isWord(u"PRIMARY") || lead.isWord(u"UNIQUE") || lead.isWord(u"CHECK")
                                            || lead.isWord(u"FOREIGN") || lead.isWord(u"CONSTRAINT");
                    if (!constraint) {
                        if (Status s = columnDefinition(tokens, start, k, table, true, lengths); !s.ok())
                            return s;
                    }
                    start = k + 1;
                }
            }
        } else if (kind == QLatin1String("INDEX")) {
            if (!tokens.value(nameAt + 1).isWord(u"ON") || !tokens.value(nameAt + 3).isSymbol(u"("))
                return at(tokens.at(nameAt), QStringLiteral("only CREATE INDEX name ON table (columns) is translated"));
            const QString table = upperName(tokens.at(nameAt + 2));
            const qsizetype close = closing(tokens, nameAt + 3);
            if (close < 0)
                return at(tokens.at(nameAt), QStringLiteral("the index's columns are not closed"));
            // The column's citext type already compares without regard to case, so COLLATE NOCASE
            // is dropped from the index. That holds only for a column declared so, in this step or
            // an earlier one; for another column the index would change its meaning, so the step
            // is refused. The column's name must stand right before COLLATE.
            for (qsizetype k = nameAt + 4; k < close; ++k) {
                if (!tokens.at(k).isWord(u"COLLATE"))
                    continue;
                if (!tokens.value(k + 1).isWord(u"NOCASE"))
                    return at(tokens.at(k), QStringLiteral("only COLLATE NOCASE is translated"));
                const QString column = upperName(tokens.at(k - 1));
                if (!m_caseInsensitive.value(table).contains(column))
                    return at(tokens.at(k), QStringLiteral("the index reads %1 without regard to case, but the column is "
                                                           "not case-insensitive")
                                                .arg(column));
                drop(tokens, k, k + 2);
            }
            if (close + 1 < tokens.size() && !tokens.at(close + 1).isWord(u"WHERE"))
                return at(tokens.at(close + 1), QStringLiteral("only a WHERE may follow an index's columns"));
        } else if (kind == QLatin1String("VIEW") && !unique) {
            if (!tokens.value(nameAt + 1).isWord(u"AS"))
                return at(tokens.at(nameAt), QStringLiteral("only CREATE VIEW name AS SELECT ... is translated"));
            // Runs early because the translated text is also kept in m_views for making the view
            // again. The branch returns by itself: a second pass would hang the name for an
            // unnamed query on its parenthesis twice.
            if (Status s = expressions(tokens, false); !s.ok())
                return s;
            View view{upperName(tokens.at(nameAt)), render(tokens), {}};
            bool whole = false;
            for (qsizetype k = nameAt + 2; k < tokens.size(); ++k) {
                const Tok &t = tokens.at(k);
                if (t.isSymbol(u"*")) {
                    const Tok &prev = tokens.at(k - 1);
                    // Tells the "*" for all columns from other uses by the token before it: in
                    // COUNT(*) that is a parenthesis, in a product a value.
                    whole = whole || prev.isSymbol(u".") || prev.isSymbol(u",") || prev.isWord(u"SELECT");
                }
                // For a query in parentheses this adds "(", which matches no table; the tables
                // inside follow at their own FROM or JOIN.
                if ((t.isWord(u"FROM") || t.isWord(u"JOIN")) && k + 1 < tokens.size())
                    view.reads.insert(upperName(tokens.at(k + 1)));
            }
            // A view made anew under the same name replaces the remembered one, and it is
            // forgotten when it no longer shows whole rows.
            m_views.removeIf([&](const View &v) { return v.name == view.name; });
            if (whole)
                m_views.append(view);
            out.append(PostgresStatement{view.create, line});
            return {};
        } else if (kind == QLatin1String("TRIGGER")) {
            return at(first, QStringLiteral("a trigger needs its PostgreSQL form in db/server/postgres "
                                            "('--@ replaces line %1: CREATE TRIGGER ...')")
                                 .arg(line));
        } else {
            return at(first, QStringLiteral("CREATE %1 is not translated").arg(kind));
        }
    } else if (first.isWord(u"ALTER")) {
        if (!tokens.value(1).isWord(u"TABLE") || tokens.size() < 4)
            return at(first, QStringLiteral("only ALTER TABLE is translated"));
        const QString table = upperName(tokens.at(2));
        if (tokens.at(3).isWord(u"ADD")) {
            qsizetype start = 4;
            if (tokens.value(4).isWord(u"COLUMN"))
                start = 5;
            if (start >= tokens.size())
                return at(first, QStringLiteral("ADD COLUMN names no column"));
            // `false` says the column joins an existing table, so it never becomes an identity
            // column.
            if (Status s = columnDefinition(tokens, start, tokens.size(), table, false, lengths); !s.ok())
                return s;
            touched.insert(table);
        } else if (tokens.at(3).isWord(u"RENAME") || tokens.at(3).isWord(u"DROP")) {
            // Making a view again at the end of a step covers added columns only. Where columns
            // are renamed or dropped under a remembered view, the step is refused.
            if (!m_views.isEmpty()) {
                for (const View &view : std::as_const(m_views)) {
                    if (view.reads.contains(table))
                        return at(first, QStringLiteral("%1 changes columns the view %2 shows whole").arg(table, view.name));
                }
            }
        } else {
            return at(tokens.at(3), QStringLiteral("ALTER TABLE ... %1 is not translated").arg(word(3)));
        }
    } else if (first.isWord(u"DROP")) {
        const QString kind = word(1);
        if (kind != QLatin1String("TABLE") && kind != QLatin1String("VIEW") && kind != QLatin1String("INDEX"))
            return at(first, QStringLiteral("DROP %1 is not translated").arg(kind));
        // The name is the last token, with or without IF EXISTS before it. A dropped view must be
        // forgotten, or a later ADD COLUMN on its table would bring it back.
        const QString name = upperName(tokens.value(tokens.size() - 1));
        if (kind == QLatin1String("VIEW"))
            m_views.removeIf([&](const View &v) { return v.name == name; });
    } else if (first.isWord(u"WITH") || first.isWord(u"INSERT") || first.isWord(u"UPDATE") || first.isWord(u"DELETE")) {
        // The verb after a WITH's queries, at the outermost level.
        qsizetype verb = 0;
        // In "WITH A AS (SELECT ...) INSERT INTO T SELECT ..." the first SELECT is at depth 1 and
        // passed over; the search ends at INSERT, so the SELECT that feeds it is never reached.
        // Without WITH the verb is the first token.
        if (first.isWord(u"WITH")) {
            withHead = true;
            int depth = 0;
            verb = -1;
            for (qsizetype k = 1; k < tokens.size() && verb < 0; ++k) {
                if (tokens.at(k).isSymbol(u"("))
                    ++depth;
                else if (tokens.at(k).isSymbol(u")"))
                    --depth;
                else if (depth == 0
                         && (tokens.at(k).isWord(u"INSERT") || tokens.at(k).isWord(u"UPDATE") || tokens.at(k).isWord(u"DELETE")))
                    verb = k;
                else if (depth == 0 && tokens.at(k).isWord(u"SELECT"))
                    return at(tokens.at(k), QStringLiteral("a step runs no bare SELECT"));
            }
            if (verb < 0)
                return at(first, QStringLiteral("WITH leads to no INSERT, UPDATE or DELETE"));
        }
        if (tokens.value(verb + 1).isWord(u"OR")) {
            if (!tokens.at(verb).isWord(u"INSERT") || !tokens.value(verb + 2).isWord(u"IGNORE"))
                return at(tokens.at(verb), QStringLiteral("%1 OR %2 is not translated").arg(word(verb), word(verb + 2)));
            // PostgreSQL puts this clause at the end: "INSERT OR IGNORE INTO T VALUES (1)" becomes
            // "INSERT INTO T VALUES (1) ON CONFLICT DO NOTHING".
            drop(tokens, verb + 1, verb + 3);
            tokens.last().suffix += QStringLiteral(" ON CONFLICT DO NOTHING");
        }
    } else {
        return at(first, QStringLiteral("a statement beginning %1 is not translated").arg(word(0)));
    }

    if (Status s = expressions(tokens, withHead); !s.ok())
        return s;
    for (int length : std::as_const(lengths))
        out.append(PostgresStatement{QString(), -length});
    out.append(PostgresStatement{render(tokens), line});
    return {};
}

// Translates the column definition in the tokens from `from` up to but not including `to`,
// replacing the type and dropping what PostgreSQL expresses through it. A case-insensitive length
// is added to `lengths`, and the column is noted for the index check. Constraints such as NOT
// NULL, DEFAULT and CHECK stay for expressions().
Status PostgresTranslator::columnDefinition(QList<Tok> &tokens, qsizetype from, qsizetype to, const QString &table,
                                            bool inCreate, QSet<int> &lengths)
{
    const Tok &name = tokens.at(from);
    if (name.t.kind != StepTokenKind::Word && name.t.kind != StepTokenKind::QuotedName)
        return at(name, QStringLiteral("a column definition must begin with the column's name"));
    const QString column = upperName(name);
    static const QSet<QString> constraintWords = {QStringLiteral("NOT"),     QStringLiteral("NULL"),
                                                  QStringLiteral("PRIMARY"), QStringLiteral("UNIQUE"),
                                                  QStringLiteral("CHECK"),   QStringLiteral("DEFAULT"),
                                                  QStringLiteral("COLLATE"), QStringLiteral("REFERENCES"),
                                                  QStringLiteral("CONSTRAINT"), QStringLiteral("GENERATED"),
                                                  QStringLiteral("AS")};
    // A type may have several words, as in DOUBLE PRECISION; it ends at the first constraint word
    // or at anything that is not a word.
    qsizetype typeEnd = from + 1;
    while (typeEnd < to && tokens.at(typeEnd).t.kind == StepTokenKind::Word
           && !constraintWords.contains(tokens.at(typeEnd).t.text.toUpper()))
        ++typeEnd;
    QStringList sizes;
    if (typeEnd < to && tokens.at(typeEnd).isSymbol(u"(")) {
        const qsizetype close = closing(tokens, typeEnd);
        if (close < 0 || close > to)
            return at(tokens.at(typeEnd), QStringLiteral("the type's size is not closed"));
        for (qsizetype k = typeEnd + 1; k < close; ++k) {
            if (tokens.at(k).t.kind == StepTokenKind::Number)
                sizes.append(tokens.at(k).t.text);
            else if (!tokens.at(k).isSymbol(u","))
                return at(tokens.at(k), QStringLiteral("a type's size must be numbers"));
        }
        typeEnd = close + 1;
    }
    QStringList typeWords;
    // Stops at the size's parenthesis, since `typeEnd` now lies behind it: DECIMAL(10,2) gives the
    // type DECIMAL and the sizes 10 and 2.
    for (qsizetype k = from + 1; k < typeEnd && tokens.at(k).t.kind == StepTokenKind::Word; ++k)
        typeWords.append(tokens.at(k).t.text.toUpper());
    const QString type = typeWords.join(u' ');

    // The constraints: COLLATE NOCASE, PRIMARY KEY, AUTOINCREMENT are read here.
    bool caseInsensitive = false;
    bool primaryKey = false;
    for (qsizetype k = typeEnd; k < to; ++k) {
        Tok &t = tokens[k];
        if (t.isWord(u"COLLATE")) {
            if (!tokens.value(k + 1).isWord(u"NOCASE"))
                return at(t, QStringLiteral("only COLLATE NOCASE is translated"));
            // PostgreSQL gets this through the type, chosen below, so both words go and the loop
            // steps over NOCASE.
            caseInsensitive = true;
            drop(tokens, k, k + 2);
            ++k;
        } else if (t.isWord(u"PRIMARY")) {
            primaryKey = true;
            if (tokens.value(k + 2).isWord(u"ASC") || tokens.value(k + 2).isWord(u"DESC"))
                return at(t, QStringLiteral("a column's PRIMARY KEY takes no ASC or DESC on PostgreSQL"));
        } else if (t.isWord(u"AUTOINCREMENT")) {
            drop(tokens, k, k + 1);
        } else if (t.isWord(u"ON") && tokens.value(k + 1).isWord(u"CONFLICT")) {
            return at(t, QStringLiteral("ON CONFLICT in a column definition is not translated"));
        }
    }

    QString pg;
    // toInt() gives 0 for a size that is no whole number or too large. It then fails `size > 0`
    // and the column is refused further down.
    const int size = sizes.isEmpty() ? -1 : sizes.first().toInt();
    if ((type == QLatin1String("VARCHAR") || type == QLatin1String("NVARCHAR") || type == QLatin1String("CHAR")
         || type == QLatin1String("NCHAR"))
        && sizes.size() == 1 && size > 0) {
        if (caseInsensitive) {
            pg = caseInsensitiveDomain(size);
            lengths.insert(size);
        } else {
            pg = QStringLiteral("varchar(%1)").arg(size);
        }
    } else if (type == QLatin1String("TEXT") && sizes.isEmpty()) {
        pg = caseInsensitive ? QStringLiteral("citext") : QStringLiteral("text");
    } else if (caseInsensitive) {
        return at(name, QStringLiteral("COLLATE NOCASE on the %1 column %2").arg(type, column));
    } else if (!sizes.isEmpty() && (type == QLatin1String("DECIMAL") || type == QLatin1String("NUMERIC")) && sizes.size() <= 2) {
        pg = QStringLiteral("numeric(%1)").arg(sizes.join(u','));
    } else if (!sizes.isEmpty()) {
        return at(name, QStringLiteral("the type %1(%2) is not translated").arg(type, sizes.join(u',')));
    } else {
        // Only types written without a size get here. DECIMAL and NUMERIC are not listed, so
        // without a size they are refused.
        static const QHash<QString, QString> plain = {
            {QStringLiteral("INT"), QStringLiteral("integer")},
            {QStringLiteral("INTEGER"), QStringLiteral("integer")},
            {QStringLiteral("SMALLINT"), QStringLiteral("smallint")},
            {QStringLiteral("BIGINT"), QStringLiteral("bigint")},
            {QStringLiteral("BIT"), QStringLiteral("qv_bit")},
            {QStringLiteral("TINYINT"), QStringLiteral("qv_tinyint")},
            {QStringLiteral("DATETIME"), QStringLiteral("timestamp(3)")},
            {QStringLiteral("DATE"), QStringLiteral("date")},
            {QStringLiteral("MONEY"), QStringLiteral("numeric(19,4)")},
            {QStringLiteral("BLOB"), QStringLiteral("bytea")},
            {QStringLiteral("FLOAT"), QStringLiteral("double precision")},
            {QStringLiteral("REAL"), QStringLiteral("double precision")},
            {QStringLiteral("DOUBLE"), QStringLiteral("double precision")},
            {QStringLiteral("DOUBLE PRECISION"), QStringLiteral("double precision")},
        };
        pg = plain.value(type);
        if (pg.isEmpty())
            return at(name, QStringLiteral("the column %1 has the type \"%2\", which is not translated").arg(column, type));
    }
    // SQLite numbers an INTEGER PRIMARY KEY by itself when a row leaves it out.
    if (type == QLatin1String("INTEGER") && primaryKey && inCreate)
        pg += QStringLiteral(" GENERATED BY DEFAULT AS IDENTITY");

    tokens[from].done = true;
    if (typeEnd == from + 1)
        return at(name, QStringLiteral("the column %1 has no type").arg(column));
    // The first word of the type carries the whole new type, and its other words and size are
    // dropped. So "NAME VARCHAR(40) COLLATE NOCASE NOT NULL" becomes "NAME qv_civarchar_40 NOT
    // NULL".
    tokens[from + 1].out = pg;
    tokens[from + 1].done = true;
    drop(tokens, from + 2, typeEnd);
    // The entry is removed as well as added, because a table may be dropped and made again with
    // the column declared differently.
    if (caseInsensitive)
        m_caseInsensitive[table].insert(column);
    else
        m_caseInsensitive[table].remove(column);
    return {};
}

// Two passes over the statement: the first names the unnamed queries in FROM and JOIN, the second
// rewrites each token not yet done by its kind. It must run once per statement, as the first pass
// adds suffixes. `withHead` says that the statement begins with WITH.
Status PostgresTranslator::expressions(QList<Tok> &tokens, bool withHead)
{
    // PostgreSQL wants a name for every query in a FROM; SQLite does without.
    static const QSet<QString> clauseWords = {
        QStringLiteral("WHERE"), QStringLiteral("GROUP"),  QStringLiteral("ORDER"),   QStringLiteral("LIMIT"),
        QStringLiteral("OFFSET"), QStringLiteral("UNION"), QStringLiteral("EXCEPT"),  QStringLiteral("INTERSECT"),
        QStringLiteral("JOIN"),  QStringLiteral("LEFT"),   QStringLiteral("RIGHT"),   QStringLiteral("INNER"),
        QStringLiteral("CROSS"), QStringLiteral("FULL"),   QStringLiteral("NATURAL"), QStringLiteral("ON"),
        QStringLiteral("USING"), QStringLiteral("HAVING"), QStringLiteral("WINDOW"),
    };
    int unnamed = 0;
    for (qsizetype i = 1; i + 1 < tokens.size(); ++i) {
        if (!tokens.at(i).isSymbol(u"(") || !tokens.at(i + 1).isWord(u"SELECT")
            || !(tokens.at(i - 1).isWord(u"FROM") || tokens.at(i - 1).isWord(u"JOIN")))
            continue;
        const qsizetype close = closing(tokens, i);
        if (close < 0)
            return at(tokens.at(i), QStringLiteral("a parenthesis is not closed"));
        const Tok *next = close + 1 < tokens.size() ? &tokens.at(close + 1) : nullptr;
        // A word after the parenthesis is the query's name unless it starts the next clause: ") X
        // WHERE" is named, ") WHERE" is not and becomes ") AS qv_from1 WHERE". The numbers run
        // through the statement, so two such queries never share a name.
        const bool named = next && (next->isWord(u"AS") || (next->t.kind == StepTokenKind::Word && !clauseWords.contains(next->t.text.toUpper())));
        if (!named)
            tokens[close].suffix += QStringLiteral(" AS qv_from%1").arg(++unnamed);
    }

    int depth = 0;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        Tok &t = tokens[i];
        if (t.isSymbol(u"("))
            ++depth;
        else if (t.isSymbol(u")"))
            --depth;
        if (t.done)
            continue;
        switch (t.t.kind) {
        case StepTokenKind::QuotedName:
            // Names are stored unquoted (folded); a quoted name means the same name.
            t.out = t.t.value.toLower();
            if (t.out.contains(u'"') || t.out.contains(u' '))
                return at(t, QStringLiteral("the quoted name \"%1\" is not a plain name").arg(t.t.value));
            // PostgreSQL folds unquoted names to lower case, so "Order" in quotes must become
            // "order" to mean the same name. The quotes stay, which keeps a reserved word usable.
            t.out = u'"' + t.out + u'"';
            break;
        case StepTokenKind::Blob:
            // X'0AFF' becomes '\x0aff'::bytea.
            t.out = QStringLiteral("'\\x%1'::bytea").arg(t.t.value.toLower());
            break;
        case StepTokenKind::Number:
            if (t.t.text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
                bool ok = false;
                // 0x1F is written as 31. The value must fit a signed 64-bit number, so
                // 0x7FFFFFFFFFFFFFFF is the largest accepted.
                const qlonglong value = t.t.text.mid(2).toLongLong(&ok, 16);
                if (!ok)
                    return at(t, QStringLiteral("the hex number %1 is too large").arg(t.t.text));
                t.out = QString::number(value);
            }
            break;
        case StepTokenKind::DollarText:
        case StepTokenKind::Comment:
            return at(t, QStringLiteral("unexpected text"));
        case StepTokenKind::String:
            break;
        case StepTokenKind::Symbol:
            if (t.isSymbol(u"=="))
                t.out = QStringLiteral("=");
            else if (t.isSymbol(u"::"))
                return at(t, QStringLiteral("'::' is not SQLite's"));
            break;
        case StepTokenKind::Word: {
            const QString upper = t.t.text.toUpper();
            const bool call = i + 1 < tokens.size() && tokens.at(i + 1).isSymbol(u"(");
            if (upper == QLatin1String("ROWID")) {
                // ctid is the place of a row's current version, not a number, and it changes when
                // the row is updated. It can tell rows apart within a statement but is no key to
                // store.
                t.out = QStringLiteral("ctid");
                break;
            }
            if (upper == QLatin1String("IS")) {
                qsizetype k = i + 1;
                if (tokens.value(k).isWord(u"NOT"))
                    ++k;
                // IS NULL, IS NOT NULL and IS [NOT] DISTINCT FROM read the same on PostgreSQL.
                // SQLite's "A IS B" between two values does not, so it is refused.
                if (!tokens.value(k).isWord(u"NULL") && !tokens.value(k).isWord(u"DISTINCT"))
                    return at(t, QStringLiteral("IS compares only with NULL on PostgreSQL"));
                break;
            }
            if (call) {
                const QString prev = i > 0 ? tokens.at(i - 1).t.text.toUpper() : QString();
                if (parenthesisWords().contains(upper) || nameBeforeWords().contains(prev))
                    break;
                if (withHead && depth == 0 && i > 0 && tokens.at(i - 1).isSymbol(u","))
                    break; // the next query of a WITH
                // Only this exact form is known; datetime() with other arguments finds no entry in
                // functions() and is refused below. The same goes for hex() and randomblob().
                if (matches(tokens, i, {u"datetime", u"(", u"'now'", u",", u"'localtime'", u")"})) {
                    t.out = LocalNow;
                    drop(tokens, i + 1, i + 6);
                    // Jumps to the call's closing parenthesis. Both parentheses are passed over
                    // together, so `depth` stays right.
                    i += 5;
                    break;
                }
                if (matches(tokens, i, {u"hex", u"(", u"randomblob", u"(", u"16", u")", u")"})) {
                    t.out = RandomHex;
                    drop(tokens, i + 1, i + 7);
                    i += 6;
                    break;
                }
                const QString mapped = functions().value(upper);
                if (mapped.isEmpty())
                    return at(t, QStringLiteral("the function %1() is not translated").arg(t.t.text));
                t.out = mapped;
                break;
            }
            if (refusedWords().contains(upper))
                return at(t, QStringLiteral("%1 is not translated").arg(upper));
            break;
        }
        }
    }
    return {};
}

} // namespace qv::schema
