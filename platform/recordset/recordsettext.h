// The two text forms in which callers hand a recordset a filter or a sort order.
//
// A filter text is terms "Column op literal" joined by AND and OR (AND binds tighter, no brackets):
// "F_SHAREABLE = 1 OR F_CREATORID= 27", "F_ACTNEEDREPT<>1". op is one of = <> < > <= >=; a literal is
// a number, a 'text' (apostrophes doubled inside) or a #date# (ISO or month-first form). A column is a
// name of letters, digits and underscores, or any name in [brackets]. The text is read into terms and
// each term is compared with the row's cell, so nothing of it is ever run as code; its length and its
// number of terms are bounded. Texts compare without regard to case; a number meets a text by reading
// the text as a number (no match when it is none); a Null cell matches no term.
//
// A sort text is column names separated by commas, each optionally followed by ASC or DESC:
// "F_ACTESDATE ASC, F_ACTNAME DESC". The empty text is no sort.
#pragma once

#include "recordset.h"
#include "result.h"
#include "sortkey.h"
#include "variant.h"

#include <QList>
#include <QStringView>

namespace qv {

class FilterText {
public:
    // Longest filter text and most terms one filter may hold.
    static constexpr qsizetype MaxTextLength = 16 * 1024;
    static constexpr qsizetype MaxTerms = 256;

    // Reads text against the fields of recordset. ArgumentsOutOfRange (3001), with the reason in the
    // description, for a text that is not of the form above, is too long, or names a column the
    // recordset lacks. An empty text reads as no condition (every row matches).
    [[nodiscard]] static Result<FilterText> parse(QStringView text, const Recordset& recordset);

    // Whether row (0-based) of recordset meets the condition.
    [[nodiscard]] bool matches(const Recordset& recordset, int row) const;

private:
    enum class Op { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual };
    struct Term {
        int column = 0;
        Op op = Op::Equal;
        Variant value;
    };
    // Alternatives joined by OR, each a list of terms joined by AND.
    QList<QList<Term>> m_alternatives;

    [[nodiscard]] static bool termMatches(const Term& term, const Variant& cell);
};

// A new recordset of the rows of recordset that meet the filter text, cursor on the first; the
// filter text's error when it cannot be read (recordset unchanged).
[[nodiscard]] Result<Recordset> filteredByText(const Recordset& recordset, QStringView filterText);

// The keys of a sort text over the fields of recordset; text comparisons ignore case.
// ArgumentsOutOfRange for a malformed text or an unknown column.
[[nodiscard]] Result<QList<SortKey>> parseSortText(QStringView text, const Recordset& recordset);

// Sorts recordset by the sort text (stable; the cursor on the first row). The error of
// parseSortText or of the sort, the recordset unchanged.
[[nodiscard]] Status sortByText(Recordset& recordset, QStringView sortText);

} // namespace qv
