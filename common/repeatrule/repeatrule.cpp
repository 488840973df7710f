// Month steps are computed from the first occurrence each time (never from the previous one), so no
// series drifts to the 28th. The loop jumps to just before the period first, and every bound is a
// whole day, so a series of any length costs only the occurrences it lists.
#include "repeatrule.h"

#include <algorithm>

namespace qv::repeatrule {

std::optional<RepeatRule> RepeatRule::fromCode(const Variant& code)
{
    if (code.isMissing() || (code.isString() && code.stringRef().trimmed().isEmpty()))
        return std::nullopt;
    const Result<qint32> value = code.toLong();
    if (!value.ok())
        return std::nullopt;
    return fromCode(value.value());
}

std::optional<RepeatRule> RepeatRule::fromCode(qint32 code)
{
    switch (code) {
    case 1: return RepeatRule(code, 1, 0);
    case 2: return RepeatRule(code, 7, 0);
    case 3: return RepeatRule(code, 0, 1);
    case 4: return RepeatRule(code, 0, 3);
    case 5: return RepeatRule(code, 0, 6);
    case 6: return RepeatRule(code, 0, 12);
    default: return std::nullopt;
    }
}

QDate RepeatRule::occurrence(const QDate& first, qint64 n) const
{
    if (!first.isValid() || n < 0)
        return {};
    // Beyond these counts the date would leave the calendar anyway; the cut keeps int arithmetic safe.
    if (m_days > 0)
        return n > 4'000'000 ? QDate() : first.addDays(n * m_days);
    const qint64 months = n * m_months;
    return months > 150'000 ? QDate() : first.addMonths(int(months));
}

QList<QDate> RepeatRule::occurrences(const QDate& first, const QDate& lastDay, const QDate& begin,
                                     const QDate& end) const
{
    QList<QDate> out;
    if (!first.isValid() || !lastDay.isValid() || !begin.isValid() || !end.isValid() || lastDay < first)
        return out;
    qint64 n = 0;
    if (first < begin) {
        if (m_days > 0) {
            n = first.daysTo(begin) / m_days;
        } else {
            const qint64 months = qint64(begin.year() - first.year()) * 12 + (begin.month() - first.month());
            n = std::max<qint64>(0, (months - 1) / m_months);
        }
    }
    while (true) {
        const QDate date = occurrence(first, n);
        if (!date.isValid() || date >= end || date > lastDay)
            break;
        if (date >= begin)
            out.append(date);
        ++n;
    }
    return out;
}

QList<QDate> seriesOccurrences(const Variant& code, const QDate& first, const QDate& lastDay, const QDate& begin,
                               const QDate& end, WithoutStep withoutStep)
{
    if (const std::optional<RepeatRule> rule = RepeatRule::fromCode(code))
        return rule->occurrences(first, lastDay, begin, end);
    if (withoutStep == WithoutStep::Nothing || !first.isValid() || !lastDay.isValid() || lastDay < first ||
        first < begin || first >= end)
        return {};
    return {first};
}

} // namespace qv::repeatrule
