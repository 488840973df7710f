/*
 * Turns parsed statements and fragments into PostgreSQL text by forwarding each rendering call,
 * with its context, to one shared constant writer, and hands the writer's result or error back
 * unchanged. Name quoting is the one piece of work done here.
 */
#include "postgresrenderer.h"

#include "postgreswriter.h"

namespace qv::sql {

namespace {
// Shared by all PostgresRenderer objects, so whatever differs between calls has to arrive through
// the arguments or the RenderContext.
const detail::WriterRenderer<detail::PostgresWriter> kPostgresWriter;
}

QString PostgresRenderer::quoteName(const QString& name)
{
    // PostgreSQL folds unquoted names to lower case but takes quoted ones literally, so lowering
    // here lets Orders and ORDERS both reach the table orders. Names that differ only in case
    // therefore become one. Inner quotes are doubled before the outer pair is added: My"Tab
    // becomes "my""tab".
    QString quoted = name.toLower();
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

Result<QString> PostgresRenderer::statement(const Statement& statement, const RenderContext& context) const
{
    return kPostgresWriter.statement(statement, context);
}

Result<QString> PostgresRenderer::expression(const Expr& expression, const RenderContext& context) const
{
    return kPostgresWriter.expression(expression, context);
}

Result<QString> PostgresRenderer::orderBy(const std::vector<OrderItem>& items, const RenderContext& context) const
{
    return kPostgresWriter.orderBy(items, context);
}

Result<QString> PostgresRenderer::expressionList(const std::vector<ExprPtr>& items, const RenderContext& context) const
{
    return kPostgresWriter.expressionList(items, context);
}

Result<QString> PostgresRenderer::setList(const std::vector<SetItem>& items, const QString& table,
                                          const RenderContext& context) const
{
    return kPostgresWriter.setList(items, table, context);
}

Result<QString> PostgresRenderer::fromList(const std::vector<TableRefPtr>& sources, const RenderContext& context) const
{
    return kPostgresWriter.fromList(sources, context);
}

} // namespace qv::sql
