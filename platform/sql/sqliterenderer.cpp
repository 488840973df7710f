// SqliteRenderer hands each call to a fresh SqliteWriter; names are written in SQLite's [..] form when
// they need quoting, which SQLite never mistakes for a string (as it may with "..").
#include "sqliterenderer.h"

#include "sqlitewriter.h"

#include <sqlite3.h>

namespace qv::sql {

namespace {

// Forwards statements, expressions and lists to one constant writer object and returns its Result
// unchanged, errors included. The two static methods do not use that object: quoteName() leaves a
// name bare only if isPlainName() accepts it and SQLite does not list it as a keyword, and
// quoteText() shares the literal form of DialectWriter. A plain name has only ASCII letters,
// digits and underscores, and no digit first.
bool isPlainName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
        const bool digit = c >= u'0' && c <= u'9';
        if (!(letter || (digit && i > 0)))
            return false;
    }
    return true;
}

} // namespace

QString SqliteRenderer::quoteName(const QString& name)
{
    if (isPlainName(name)) {
        // Loses nothing, since a plain name is pure ASCII.
        const QByteArray latin = name.toLatin1();
        if (!sqlite3_keyword_check(latin.constData(), int(latin.size())))
            return name;
    }
    // The bracket form has no way to escape ']', so such a name goes into double quotes with inner
    // quotes doubled: a]"b becomes "a]""b".
    if (!name.contains(u']'))
        return u'[' + name + u']';
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString SqliteRenderer::quoteText(const QString& text)
{
    return detail::DialectWriter::quotedText(text);
}

namespace {
// Shared by all SqliteRenderer instances and const, so the methods below can only make const calls
// on it.
const detail::WriterRenderer<detail::SqliteWriter> kWriter;
}

Result<QString> SqliteRenderer::statement(const Statement& statement, const RenderContext& context) const
{
    return kWriter.statement(statement, context);
}

Result<QString> SqliteRenderer::expression(const Expr& expression, const RenderContext& context) const
{
    return kWriter.expression(expression, context);
}

Result<QString> SqliteRenderer::orderBy(const std::vector<OrderItem>& items, const RenderContext& context) const
{
    return kWriter.orderBy(items, context);
}

Result<QString> SqliteRenderer::expressionList(const std::vector<ExprPtr>& items, const RenderContext& context) const
{
    return kWriter.expressionList(items, context);
}

Result<QString> SqliteRenderer::setList(const std::vector<SetItem>& items, const QString& table,
                                        const RenderContext& context) const
{
    return kWriter.setList(items, table, context);
}

Result<QString> SqliteRenderer::fromList(const std::vector<TableRefPtr>& sources, const RenderContext& context) const
{
    return kWriter.fromList(sources, context);
}

} // namespace qv::sql
