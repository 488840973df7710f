// How the writes place a client's condition (already passed by the guard) into their statements:
// wrapped in parentheses when not blank, then behind WHERE or AND. Kept in one place so that every
// write that acts on "the rows meeting the condition" means the same rows.
#pragma once

#include <QString>

namespace qv::datahost::detail {

// "( condition )", or empty for a blank condition (no filter: every row).
[[nodiscard]] inline QString filterOf(const QString& condition)
{
    return condition.trimmed().isEmpty() ? QString() : QStringLiteral("( ") + condition + QStringLiteral(" )");
}

[[nodiscard]] inline QString whereOf(const QString& filter)
{
    return filter.isEmpty() ? QString() : QStringLiteral("WHERE ") + filter;
}

[[nodiscard]] inline QString andFilter(const QString& filter)
{
    return filter.isEmpty() ? QString() : QStringLiteral(" AND ") + filter;
}

} // namespace qv::datahost::detail
