// Entry points that parse SQL in the dialect and write it for a database in one call. Whole
// statements are the system's own SQL (frames, reports, the data server's statements). Fragments
// that come from clients go through the guard first when `guard` is set: the fragment is then
// checked as one construct of its kind before it is written.
//
//   SqliteRenderer sqlite;
//   auto sql = translate(u"SELECT TOP 5 * FROM TBLNOTE WITH (NOLOCK) WHERE F_DATE > '03/15/2003'"_s,
//                        sqlite, {&catalogue});
//   if (!sql) report(sql.error().text());
#pragma once

#include "catalogue.h"
#include "guard.h"
#include "renderer.h"
#include "result.h"
#include "scope.h"
#include "withheldcolumns.h"

#include <QString>
#include <QStringList>

namespace qv::sql {

struct TranslateOptions {
    const Catalogue* catalogue = nullptr; // column types (dates, '+'); none: decided at run time
    const Scope* scope = nullptr;         // the sources a fragment is used in
    const Guard* guard = nullptr;         // check the text as client text first
    bool ansiNulls = false;               // see RenderContext
    const RowFilter* rowFilter = nullptr; // see RenderContext
    // translate() only: values become parameters collected here (see RenderContext). A text that
    // names parameters of its own is written with its values in the text and none collected.
    StatementParameters* parameters = nullptr;
    // With parameters: equal values share one where the database allows (see RenderContext).
    bool shareEqualValues = false;
    // translate() only, with a catalogue: a * or T.* over a table with a withheld column names the
    // table's other columns instead (see withheldcolumns.h).
    WithheldColumn withheld = nullptr;
};

// One statement; with a guard only a SELECT is accepted.
[[nodiscard]] Result<QString> translate(const QString& sql, const Renderer& renderer, const TranslateOptions& options = {});
// A statement already parsed (or built from fragments the guard accepted), written as translate()
// writes the statement it parses; options.guard is not consulted. The withheld columns' step
// changes the tree.
[[nodiscard]] Result<QString> render(Statement& statement, const Renderer& renderer, const TranslateOptions& options = {});
// Statements separated by ';' (never client text).
[[nodiscard]] Result<QStringList> translateScript(const QString& sql, const Renderer& renderer,
                                                  const TranslateOptions& options = {});
[[nodiscard]] Result<QString> translateCondition(const QString& condition, const Renderer& renderer,
                                                 const TranslateOptions& options = {});
[[nodiscard]] Result<QString> translateOrderBy(const QString& orderBy, const Renderer& renderer,
                                               const TranslateOptions& options = {});
[[nodiscard]] Result<QString> translateGroupBy(const QString& groupBy, const Renderer& renderer,
                                               const TranslateOptions& options = {});
[[nodiscard]] Result<QString> translateSetList(const QString& setList, const QString& table, const Renderer& renderer,
                                               const TranslateOptions& options = {});

// The sources of the FROM clause of a SELECT text (a frame's select source), to give fragments used
// with it their names and types.
[[nodiscard]] Result<Scope> scopeOfSelect(const QString& select, const Catalogue* catalogue);

} // namespace qv::sql
