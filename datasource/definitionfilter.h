// The extra condition a caller may give when it loads a field set from the definition table: terms
// "Column op value" joined by "and", where op is one of = <> < > <= >= and value is a 'text'
// (apostrophes doubled inside) or a number. The condition is parsed into terms and each term is
// compared with the row's value, so no text of the condition is ever evaluated as code. Texts
// compare without regard to case, numbers as numbers; a Null cell matches no term.
#pragma once

#include "recordset.h"
#include "result.h"
#include "variant.h"

#include <QList>
#include <QString>

namespace qv::datasource {

class DefinitionFilter {
public:
    // Parses condition against the columns of definitions. ArgumentsOutOfRange (3001) for a
    // condition that is not of the form above or names a column the recordset lacks.
    [[nodiscard]] static qv::Result<DefinitionFilter> parse(const QString& condition, const qv::Recordset& definitions);

    // Whether row (0-based) of definitions satisfies every term.
    [[nodiscard]] bool matches(const qv::Recordset& definitions, int row) const;

private:
    enum class Op { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual };
    struct Term {
        int column = 0;
        Op op = Op::Equal;
        qv::Variant value;
    };
    QList<Term> m_terms;
};

} // namespace qv::datasource
