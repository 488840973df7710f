// A hand-written scanner: the grammar is four token kinds, and a general expression parser would
// accept far more than the definition loader should.
#include "definitionfilter.h"

#include "mdlprocessformat.h"

#include "errorinfo.h"

namespace qv::datasource {

namespace {

// Builds the one error that all parse failures share: the standard text, then the reason in
// parentheses, which tells the caller what part of the condition was refused.
qv::ErrorInfo badCondition(const QString& why)
{
    return qv::ErrorInfo::make(qv::err::ArgumentsOutOfRange,
                               qv::ErrorInfo::standardDescription(qv::err::ArgumentsOutOfRange) + QLatin1Char(' ') + why);
}

// Reads the condition from left to right at m_pos. Each reading method skips blanks first and
// answers an empty value when its token is not there, leaving parse to word the error. op and
// keywordAnd do not move past text they refuse, so it can still be examined afterwards.
class Scanner {
public:
    explicit Scanner(const QString& text) : m_text(text) {}

    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }
    [[nodiscard]] bool atEnd()
    {
        skipBlanks();
        return m_pos >= m_text.size();
    }
    // A column name, bare or in brackets.
    [[nodiscard]] QString name()
    {
        skipBlanks();
        if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('[')) {
            // The name ends at the first closing bracket, so it may hold blanks but no ]. If none
            // follows, the empty result makes parse report a missing column name.
            const qsizetype close = m_text.indexOf(QLatin1Char(']'), m_pos + 1);
            if (close < 0)
                return {};
            const QString inner = m_text.mid(m_pos + 1, close - m_pos - 1);
            m_pos = close + 1;
            return inner;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && (m_text.at(m_pos).isLetterOrNumber() || m_text.at(m_pos) == QLatin1Char('_')))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }
    [[nodiscard]] QString op()
    {
        skipBlanks();
        // Two-character operators must come first: with < ahead of <=, the condition "Width<=5"
        // would leave "=5" behind, which is no literal.
        static const char* const ops[] = {"<>", "<=", ">=", "=", "<", ">"};
        for (const char* candidate : ops) {
            const QLatin1StringView token(candidate);
            if (QStringView(m_text).mid(m_pos).startsWith(token)) {
                m_pos += token.size();
                return token;
            }
        }
        return {};
    }
    // A quoted text or a number; Empty when neither stands here.
    [[nodiscard]] qv::Variant literal()
    {
        skipBlanks();
        if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('\'')) {
            QString value;
            ++m_pos;
            while (m_pos < m_text.size()) {
                const QChar c = m_text.at(m_pos++);
                if (c != QLatin1Char('\'')) {
                    value += c;
                    continue;
                }
                // Two apostrophes in a row stand for one and the text goes on, while a single one
                // ends it: 'it''s' gives it's.
                if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('\'')) {
                    value += c;
                    ++m_pos;
                    continue;
                }
                return qv::Variant::fromString(value);
            }
            return {};
        }
        // A number runs to the next blank, so a blank must part it from a following "and"; "5and"
        // is handed to readNumber as one piece.
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && !m_text.at(m_pos).isSpace())
            ++m_pos;
        const auto number = MdlProcess::readNumber(m_text.mid(start, m_pos - start));
        return number ? qv::Variant::fromDouble(*number) : qv::Variant();
    }
    [[nodiscard]] bool keywordAnd()
    {
        skipBlanks();
        if (QStringView(m_text).mid(m_pos, 3).compare(QLatin1StringView("and"), Qt::CaseInsensitive) != 0)
            return false;
        // The word must end here, at a blank or at the end of the text, so that "android" is not
        // taken for "and". After an "and" that ends the text, parse loops once more and reports
        // the missing column name.
        const qsizetype after = m_pos + 3;
        if (after < m_text.size() && !m_text.at(after).isSpace())
            return false;
        m_pos = after;
        return true;
    }

private:
    QString m_text;
    qsizetype m_pos = 0;
};

} // namespace

// The loop body runs before the first test for "and", so at least one term is required and a blank
// condition is an error. The first mistake ends the parsing and no partial filter is returned.
qv::Result<DefinitionFilter> DefinitionFilter::parse(const QString& condition, const qv::Recordset& definitions)
{
    DefinitionFilter filter;
    Scanner scanner(condition);
    do {
        Term term;
        const QString column = scanner.name();
        if (column.isEmpty())
            return badCondition(QStringLiteral("(a column name is expected)"));
        // The term keeps the column's index, not its name, so matches must be given a recordset
        // with the same column order.
        term.column = definitions.fieldIndex(column);
        if (term.column < 0)
            return badCondition(QStringLiteral("(unknown column %1)").arg(column));
        const QString op = scanner.op();
        if (op == QLatin1String("="))
            term.op = Op::Equal;
        else if (op == QLatin1String("<>"))
            term.op = Op::NotEqual;
        else if (op == QLatin1String("<"))
            term.op = Op::Less;
        else if (op == QLatin1String(">"))
            term.op = Op::Greater;
        else if (op == QLatin1String("<="))
            term.op = Op::LessOrEqual;
        else if (op == QLatin1String(">="))
            term.op = Op::GreaterOrEqual;
        else
            return badCondition(QStringLiteral("(a comparison is expected after %1)").arg(column));
        term.value = scanner.literal();
        if (term.value.isEmpty())
            return badCondition(QStringLiteral("(a 'text' or a number is expected after %1)").arg(column));
        filter.m_terms.append(term);
    } while (scanner.keywordAnd());
    // Catches what is left once no "and" follows: "A = 1 or B = 2" stops at "or" and is refused as
    // a whole.
    if (!scanner.atEnd())
        return badCondition(QStringLiteral("(only terms joined by and are allowed)"));
    return filter;
}

// Stops at the first term that fails. A filter without terms, as a default-constructed one is,
// matches every row.
bool DefinitionFilter::matches(const qv::Recordset& definitions, int row) const
{
    for (const Term& term : m_terms) {
        qv::Variant cell = definitions.value(row, term.column);
        if (cell.isMissing())
            return false;
        // A number written in the condition compares with a text cell holding a number.
        if (!term.value.isString() && cell.isString()) {
            // The cell "12" thus satisfies > 5 as a number. A text that is no number fails the
            // term whatever its operator, <> included.
            const auto number = MdlProcess::readNumber(cell.stringRef());
            if (!number)
                return false;
            cell = qv::Variant::fromDouble(*number);
        }
        // A result other than Less, Equal or Greater satisfies no operator. That is why NotEqual
        // asks for Less or Greater instead of testing for anything but Equal.
        const qv::CompareResult order = qv::compare(cell, term.value, Qt::CaseInsensitive);
        bool ok = false;
        switch (term.op) {
        case Op::Equal: ok = order == qv::CompareResult::Equal; break;
        case Op::NotEqual: ok = order == qv::CompareResult::Less || order == qv::CompareResult::Greater; break;
        case Op::Less: ok = order == qv::CompareResult::Less; break;
        case Op::Greater: ok = order == qv::CompareResult::Greater; break;
        case Op::LessOrEqual: ok = order == qv::CompareResult::Less || order == qv::CompareResult::Equal; break;
        case Op::GreaterOrEqual: ok = order == qv::CompareResult::Greater || order == qv::CompareResult::Equal; break;
        }
        if (!ok)
            return false;
    }
    return true;
}

} // namespace qv::datasource
