// Parse, optionally guard, render. Trusted text is parsed with comments allowed; client text only
// ever through the guard's stricter parse.
#include "translate.h"

#include "parser.h"
#include "typeresolver.h"

namespace qv::sql {

namespace {

// The collector for parameters starts out null, so each fragment and each script statement is
// written with its values in the text. Only render() puts a collector in, and only render() looks
// at options.withheld.
RenderContext contextOf(const TranslateOptions& options)
{
    return RenderContext{options.catalogue, options.scope, options.ansiNulls, options.rowFilter, nullptr,
                         options.shareEqualValues};
}

} // namespace

Result<QString> translate(const QString& sql, const Renderer& renderer, const TranslateOptions& options)
{
    // Both branches give the same kind of result: the guard's select() for client text, the plain
    // parser for the system's own. From here on the two are written alike.
    auto statement = options.guard ? options.guard->select(sql) : Parser::statement(sql);
    if (!statement)
        return statement.error();
    return render(statement.value(), renderer, options);
}

Result<QString> render(Statement& statement, const Renderer& renderer, const TranslateOptions& options)
{
    // Has to come before any rendering, because it rewrites the tree that the renderer then reads.
    // Without a catalogue the columns of a table can't be listed, so the step is skipped and a *
    // stays a *.
    if (options.withheld && options.catalogue)
        withholdColumns(statement, *options.catalogue, options.withheld);
    RenderContext context = contextOf(options);
    if (StatementParameters* parameters = options.parameters) {
        *parameters = {};
        context.parameters = parameters;
        auto text = renderer.statement(statement, context);
        // Whether the text names variables of its own is known only after it has been rendered
        // once. If it does, the values collected so far are dropped and the statement is rendered
        // again with them in the text, so the caller finds an empty collection. An error from the
        // first pass is returned at once, without a second try.
        if (!text || !parameters->hostVariable)
            return text;
        *parameters = {};
        context.parameters = nullptr;
    }
    return renderer.statement(statement, context);
}

Result<QStringList> translateScript(const QString& sql, const Renderer& renderer, const TranslateOptions& options)
{
    // Refused before any parsing, so even a script of one statement fails when a guard is set.
    if (options.guard)
        return Error{QStringLiteral("Scripts are never accepted from clients")};
    auto statements = Parser::script(sql);
    if (!statements)
        return statements.error();
    QStringList out;
    for (const Statement& s : statements.value()) {
        auto text = renderer.statement(s, contextOf(options));
        // All or nothing: the first statement that can't be written ends the call with its error,
        // and the texts already made are dropped.
        if (!text)
            return text.error();
        out << text.value();
    }
    return out;
}

Result<QString> translateCondition(const QString& condition, const Renderer& renderer, const TranslateOptions& options)
{
    // The guard needs the scope while it checks, whereas the parser works on the text alone and
    // the scope first matters to it in rendering.
    auto e = options.guard ? options.guard->condition(condition, options.scope) : Parser::expression(condition);
    if (!e)
        return e.error();
    return renderer.expression(*e.value(), contextOf(options));
}

Result<QString> translateOrderBy(const QString& orderBy, const Renderer& renderer, const TranslateOptions& options)
{
    auto items = options.guard ? options.guard->orderBy(orderBy, options.scope) : Parser::orderList(orderBy);
    if (!items)
        return items.error();
    return renderer.orderBy(items.value(), contextOf(options));
}

Result<QString> translateGroupBy(const QString& groupBy, const Renderer& renderer, const TranslateOptions& options)
{
    auto items = options.guard ? options.guard->groupBy(groupBy, options.scope) : Parser::expressionList(groupBy);
    if (!items)
        return items.error();
    return renderer.expressionList(items.value(), contextOf(options));
}

Result<QString> translateSetList(const QString& setList, const QString& table, const Renderer& renderer,
                                 const TranslateOptions& options)
{
    // A set list doesn't say which table it changes, so the name goes to the guard and again to
    // the renderer.
    auto items = options.guard ? options.guard->setList(setList, table, options.scope) : Parser::setList(setList);
    if (!items)
        return items.error();
    return renderer.setList(items.value(), table, contextOf(options));
}

Result<Scope> scopeOfSelect(const QString& select, const Catalogue* catalogue)
{
    auto statement = Parser::statement(select);
    if (!statement)
        return statement.error();
    if (statement.value().kind != Statement::Kind::Select)
        return Error{QStringLiteral("Not a SELECT statement"), statement.value().position};
    const Query& q = *statement.value().query;
    const Query* first = &q;
    // Goes down through nested first terms until it reaches one with a SELECT core of its own. For
    // (SELECT a FROM T) UNION SELECT b FROM U the scope holds T and not U.
    while (first->terms.front().nested)
        first = first->terms.front().nested.get();
    Scope scope;
    // With a null catalogue the sources are still added under their names, but their columns stay
    // unknown.
    TypeResolver(catalogue).addSources(first->terms.front().core->from, scope);
    return scope;
}

} // namespace qv::sql
