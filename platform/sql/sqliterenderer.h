// Writes the dialect for SQLite (3.39 or later: UPDATE ... FROM and RIGHT/FULL JOIN are used).
// Dates are stored as the text 'yyyy-mm-dd hh:mm:ss' (time-only values on 1899-12-30); the
// dialect's functions become the qv_* functions that registerFunctions() adds to a connection.
//
// Date texts. A string literal becomes the stored date text only where the statement says a date is
// meant, so that a text column keeps '03/15/2003' as typed:
//   - compared (=, <>, <, <=, >, >=, BETWEEN, IN, CASE x WHEN) with a date: a column declared as a
//     date in the catalogue, GETDATE(), DATEADD(), CAST/CONVERT to a date type, or ISNULL/COALESCE/
//     CASE/MIN/MAX of these;
//   - assigned to a date column (UPDATE ... SET, INSERT ... VALUES / SELECT);
//   - converted by CAST/CONVERT to a date type.
// There a literal that is no date ('02/30/2003', 'abc') is an error. Compared with a column whose
// type is not known (no catalogue, or a computed view column), a literal that reads as a date is
// chosen at run time: qv_datecmp() gives the stored date text when the column's value has the
// stored date form, and the literal as written otherwise. Anywhere else the literal stays a text.
//
// '+' joins two texts and adds two numbers when the types are known; otherwise qv_plus() decides at
// run time as the dialect does: texts are joined, numbers added, a text and a number added when the
// text reads as a number (an error otherwise), a date and a number give the date that many days later.
// `x = NULL` and `x <> NULL` keep the meaning they have with ANSI_NULLS off: IS NULL, IS NOT NULL
// (unless the context says ANSI_NULLS is on).
// The renderer holds no state: one instance may serve every thread.
#pragma once

#include "renderer.h"

namespace qv::sql {

class SqliteRenderer final : public Renderer {
public:
    [[nodiscard]] Result<QString> statement(const Statement& statement, const RenderContext& context) const override;
    [[nodiscard]] Result<QString> expression(const Expr& expression, const RenderContext& context) const override;
    [[nodiscard]] Result<QString> orderBy(const std::vector<OrderItem>& items,
                                          const RenderContext& context) const override;
    [[nodiscard]] Result<QString> expressionList(const std::vector<ExprPtr>& items,
                                                 const RenderContext& context) const override;
    [[nodiscard]] Result<QString> setList(const std::vector<SetItem>& items, const QString& table,
                                          const RenderContext& context) const override;
    [[nodiscard]] Result<QString> fromList(const std::vector<TableRefPtr>& sources,
                                           const RenderContext& context) const override;

    // A name written so that SQLite reads it as that name (quoted when it is a keyword or not plain).
    [[nodiscard]] static QString quoteName(const QString& name);
    // A string literal.
    [[nodiscard]] static QString quoteText(const QString& text);
};

} // namespace qv::sql
