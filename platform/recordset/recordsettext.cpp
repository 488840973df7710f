// Filter and sort texts are read by a small hand-written scanner: a term is always column, operator,
// literal, so one token of look-ahead is enough and nothing recurses.
#include "recordsettext.h"

#include "datevalue.h"
#include "numbertext.h"

#include <QString>

namespace qv {

namespace {

ErrorInfo textError(const QString& reason)
{
    return ErrorInfo::make(err::ArgumentsOutOfRange, reason);
}

// A digit cannot start a plain name, so a column such as 2ndName has to be written in brackets.
// Letters are Unicode letters, so accented names need no brackets.
bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

// Also decides where a keyword ends, so names and keywords agree on what belongs to one word.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Walks once through a text, left to right. name, keyword, consume and op step over leading blanks
// and then move only past what they accept. After a refusal the caller can therefore try another
// reading at the same place, or report position() as the spot of the error.
class Scanner {
public:
    // Keeps a view, not a copy: the text must outlive the scanner.
    explicit Scanner(QStringView text) : m_text(text) {}

    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }
    // Not const, because it steps over blanks: a text that ends in spaces counts as finished, and
    // one of blanks only as empty.
    [[nodiscard]] bool atEnd()
    {
        skipBlanks();
        return m_pos >= m_text.size();
    }
    [[nodiscard]] qsizetype position() const { return m_pos; }

    // A column name, plain or in brackets; empty when there is none here.
    [[nodiscard]] QString name()
    {
        skipBlanks();
        if (m_pos >= m_text.size())
            return {};
        // Everything up to the first ] is the name, blanks included, and there is no escape for a
        // ] inside it. In "[My Col]" the bracket is at 0 and close is 7, so 6 characters are
        // taken. An unclosed [ or an empty [] leaves the position on the bracket for the error
        // message.
        if (m_text.at(m_pos) == u'[') {
            const qsizetype close = m_text.indexOf(u']', m_pos + 1);
            if (close < 0 || close == m_pos + 1)
                return {};
            const QString result = m_text.mid(m_pos + 1, close - m_pos - 1).toString();
            m_pos = close + 1;
            return result;
        }
        if (!isNameStart(m_text.at(m_pos)))
            return {};
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && isNameChar(m_text.at(m_pos)))
            ++m_pos;
        return m_text.mid(start, m_pos - start).toString();
    }

    // A keyword (AND, OR, ASC, DESC) as a whole word, any case; consumed only when it matches.
    [[nodiscard]] bool keyword(QStringView word)
    {
        skipBlanks();
        const qsizetype end = m_pos + word.size();
        if (end > m_text.size() || m_text.mid(m_pos, word.size()).compare(word, Qt::CaseInsensitive) != 0)
            return false;
        // The match must end the word: OR is not found in ORDER, nor DESC in DESCRIPTION.
        if (end < m_text.size() && isNameChar(m_text.at(end)))
            return false;
        m_pos = end;
        return true;
    }

    [[nodiscard]] bool consume(QChar c)
    {
        skipBlanks();
        if (m_pos < m_text.size() && m_text.at(m_pos) == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    // The comparison operator; false when there is none here.
    template<class Op>
    [[nodiscard]] bool op(Op& out)
    {
        skipBlanks();
        const QStringView rest = m_text.mid(m_pos);
        struct Form {
            const char16_t* text;
            // Op is deduced from the caller's variable, since FilterText's own enum is private and
            // cannot be named here.
            Op op;
        };
        // Two-character forms first, so "<=" is not read as "<".
        const Form forms[] = {{u"<>", Op::NotEqual}, {u"<=", Op::LessOrEqual}, {u">=", Op::GreaterOrEqual},
                              {u"=", Op::Equal},     {u"<", Op::Less},         {u">", Op::Greater}};
        for (const Form& form : forms) {
            const QStringView f(form.text);
            if (rest.startsWith(f)) {
                m_pos += f.size();
                out = form.op;
                return true;
            }
        }
        return false;
    }

    // A literal: number, 'text' or #date#.
    [[nodiscard]] Result<Variant> literal()
    {
        skipBlanks();
        if (m_pos >= m_text.size())
            return textError(QStringLiteral("A value is missing at the end of the filter."));
        const QChar first = m_text.at(m_pos);
        if (first == u'\'') {
            QString value;
            for (qsizetype i = m_pos + 1; i < m_text.size(); ++i) {
                if (m_text.at(i) != u'\'') {
                    value += m_text.at(i);
                    continue;
                }
                // Two apostrophes stand for one and the text goes on: 'O''Brien' reads as O'Brien,
                // and '''' as a single apostrophe. Without the extra step of i, the second one
                // would be taken for the closing one.
                if (i + 1 < m_text.size() && m_text.at(i + 1) == u'\'') {
                    value += u'\'';
                    ++i;
                    continue;
                }
                m_pos = i + 1;
                return Variant::fromString(value);
            }
            return textError(QStringLiteral("A text value of the filter is not closed."));
        }
        if (first == u'#') {
            const qsizetype close = m_text.indexOf(u'#', m_pos + 1);
            if (close < 0)
                return textError(QStringLiteral("A date value of the filter is not closed."));
            const QString text = m_text.mid(m_pos + 1, close - m_pos - 1).trimmed().toString();
            // The ISO reading is tried first, so it wins for a text that both forms would accept.
            Result<double> day = dates::fromIsoText(text);
            if (!day.ok())
                day = dates::fromSqlServerText(text);
            if (!day.ok())
                return textError(QStringLiteral("'%1' is not a date.").arg(text));
            m_pos = close + 1;
            return Variant::fromDate(day.value());
        }
        const qsizetype start = m_pos;
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos);
            // A sign belongs to the number only at its start or straight after e or E. "1e-5" is
            // thus one literal, while "1-2" stops after the 1 and the rest fails in parse, where
            // AND or OR is expected.
            const bool exponentSign = (c == u'+' || c == u'-') && m_pos > start
                && (m_text.at(m_pos - 1) == u'e' || m_text.at(m_pos - 1) == u'E');
            if (!(c.isDigit() || c == u'.' || c == u'e' || c == u'E' || ((c == u'-' || c == u'+') && m_pos == start)
                  || exponentSign))
                break;
            ++m_pos;
        }
        const QStringView number = m_text.mid(start, m_pos - start);
        // Only the C form: a filter text means the same in every locale.
        bool ok = false;
        // The loop above only gathers characters that may occur in a number; malformed runs such
        // as "1.2.3" are refused here.
        const double value = number.toDouble(&ok);
        if (number.isEmpty() || !ok)
            return textError(QStringLiteral("'%1' is not a value.").arg(m_text.mid(start, 20).toString()));
        if (value == double(qint32(value)) && value >= -2147483648.0 && value <= 2147483647.0)
            return Variant::fromLong(qint32(value));
        return Variant::fromDouble(value);
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

// A number read from a text cell or literal, for a term that meets a number with a text.
bool textAsNumber(const Variant& value, Variant& out)
{
    const detail::ParsedNumber parsed = detail::parseNumber(value.stringRef());
    if (parsed.outcome != detail::NumberParse::Ok)
        return false;
    // Callers pass the same variable as value and out. That works because the text is fully parsed
    // before out is overwritten; on failure out keeps its old value.
    out = Variant::fromDouble(parsed.value);
    return true;
}

} // namespace

// Reads term after term into current and closes that list at each OR, which is what makes AND bind
// tighter. "A=1 AND B=2 OR C=3" becomes two alternatives, {A=1, B=2} and {C=3}.
Result<FilterText> FilterText::parse(QStringView text, const Recordset& recordset)
{
    if (text.size() > MaxTextLength)
        return textError(QStringLiteral("The filter is longer than %1 characters.").arg(MaxTextLength));
    FilterText filter;
    Scanner scanner(text);
    if (scanner.atEnd())
        return filter;
    QList<Term> current;
    qsizetype terms = 0;
    while (true) {
        // Counted over all alternatives together and before the term is read: the 256th term
        // passes, the 257th is refused.
        if (++terms > MaxTerms)
            return textError(QStringLiteral("The filter has more than %1 terms.").arg(MaxTerms));
        const QString name = scanner.name();
        if (name.isEmpty())
            return textError(QStringLiteral("A column name is expected at position %1 of the filter.")
                                 .arg(scanner.position() + 1));
        Term term;
        // The term keeps the column's index, not its name, so the filter fits only recordsets with
        // the same columns in the same order.
        term.column = recordset.fieldIndex(name);
        if (term.column < 0)
            return textError(QStringLiteral("The filter names the unknown column %1.").arg(name));
        if (!scanner.op(term.op))
            return textError(QStringLiteral("A comparison is expected after %1 in the filter.").arg(name));
        Result<Variant> value = scanner.literal();
        if (!value.ok())
            return value.error();
        term.value = value.value();
        current.append(term);
        if (scanner.atEnd())
            break;
        // After AND or OR the loop must find another term, so a text that ends in either word
        // fails at the column name.
        if (scanner.keyword(u"AND"))
            continue;
        if (scanner.keyword(u"OR")) {
            filter.m_alternatives.append(current);
            current.clear();
            continue;
        }
        return textError(QStringLiteral("AND or OR is expected at position %1 of the filter.").arg(scanner.position() + 1));
    }
    // The last group has no OR behind it to store it. It is never empty, as the loop is left only
    // after a term was appended.
    filter.m_alternatives.append(current);
    return filter;
}

// Works on copies of both sides, since either may be converted before they are compared.
bool FilterText::termMatches(const Term& term, const Variant& cell)
{
    Variant left = cell;
    Variant right = term.value;
    // This holds for <> too: "F_X<>1" drops the rows whose F_X is Null.
    if (left.isNull())
        return false;
    // A truth-value cell (a BIT column of the database) meets a number as a truth value, so that
    // "F_ACTNEEDREPT=1" keeps the rows that are set whatever number True is stored as.
    if (left.type() == VarType::Boolean && right.isNumeric() && right.type() != VarType::Boolean) {
        const Result<double> number = right.toDouble();
        if (!number.ok())
            return false;
        // Every number but 0 counts as true, so =1, =-1 and =5 select the same rows of such a
        // column.
        right = Variant::fromBoolean(number.value() != 0);
    }
    if (left.isNumeric() && right.isString() && !textAsNumber(right, right))
        return false;
    if (left.isString() && right.isNumeric() && !textAsNumber(left, left))
        return false;
    const CompareResult c = compare(left, right, Qt::CaseInsensitive);
    switch (term.op) {
    case Op::Equal: return c == CompareResult::Equal;
    // Spelled out rather than written as "not Equal": when compare gives none of the three orders,
    // the term fails for every operator, <> included.
    case Op::NotEqual: return c == CompareResult::Less || c == CompareResult::Greater;
    case Op::Less: return c == CompareResult::Less;
    case Op::Greater: return c == CompareResult::Greater;
    case Op::LessOrEqual: return c == CompareResult::Less || c == CompareResult::Equal;
    case Op::GreaterOrEqual: return c == CompareResult::Greater || c == CompareResult::Equal;
    }
    return false;
}

bool FilterText::matches(const Recordset& recordset, int row) const
{
    // Without this test a filter with no condition would fall through the loop and match nothing.
    if (m_alternatives.isEmpty())
        return true;
    // One alternative whose terms all hold is enough. Evaluation stops at the first failing term
    // of a list and at the first list that holds.
    for (const QList<Term>& terms : m_alternatives) {
        bool all = true;
        for (const Term& term : terms) {
            if (!termMatches(term, recordset.value(row, term.column))) {
                all = false;
                break;
            }
        }
        if (all)
            return true;
    }
    return false;
}

Result<Recordset> filteredByText(const Recordset& recordset, QStringView filterText)
{
    if (!recordset.isOpen())
        return ErrorInfo::make(err::ObjectClosed);
    Result<FilterText> filter = FilterText::parse(filterText, recordset);
    if (!filter.ok())
        return filter.error();
    const FilterText& f = filter.value();
    // The lambda refers to the filter held in this function, so filter must live until filtered
    // returns.
    return recordset.filtered([&f](const Recordset& rs, int row) { return f.matches(rs, row); });
}

Result<QList<SortKey>> parseSortText(QStringView text, const Recordset& recordset)
{
    if (text.size() > FilterText::MaxTextLength)
        return textError(QStringLiteral("The sort order is too long."));
    QList<SortKey> keys;
    Scanner scanner(text);
    if (scanner.atEnd())
        return keys;
    while (true) {
        // The scanner reserves no words: a column that is itself called DESC can be named here,
        // because the direction is looked for only after the name.
        const QString name = scanner.name();
        if (name.isEmpty())
            return textError(QStringLiteral("A column name is expected at position %1 of the sort order.")
                                 .arg(scanner.position() + 1));
        SortKey key;
        key.column = recordset.fieldIndex(name);
        if (key.column < 0)
            return textError(QStringLiteral("The sort order names the unknown column %1.").arg(name));
        key.caseSensitivity = Qt::CaseInsensitive;
        // The result for ASC is dropped because the word changes nothing: with or without it, the
        // key keeps SortKey's default direction.
        if (scanner.keyword(u"DESC"))
            key.ascending = false;
        else
            (void)scanner.keyword(u"ASC");
        keys.append(key);
        if (scanner.atEnd())
            break;
        // A comma promises another key, so "A," is refused at the next name rather than read as
        // "A".
        if (!scanner.consume(u','))
            return textError(QStringLiteral("A comma is expected at position %1 of the sort order.")
                                 .arg(scanner.position() + 1));
    }
    return keys;
}

Status sortByText(Recordset& recordset, QStringView sortText)
{
    Result<QList<SortKey>> keys = parseSortText(sortText, recordset);
    if (!keys.ok())
        return keys.error();
    // Reached only once the whole text has been read, so an error in a later key cannot leave the
    // rows sorted by the earlier ones.
    return recordset.sort(keys.value());
}

} // namespace qv
