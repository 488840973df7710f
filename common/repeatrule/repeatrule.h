// RepeatRule: the step between the occurrences of a repeating activity or appointment, by its
// frequency code (TURREPTFRQNCY.F_REPTIDX: 1 day, 2 week, 3 month, 4 quarter, 5 half year,
// 6 year), and the occurrences of a series that fall in a period. The calendar, the alarm and the
// report loaders all ask this one rule, so they list the same days.
//
// Occurrence n is the first occurrence plus n steps, counted from the first occurrence: a monthly
// series begun on 31 January falls on 28 February, then on 31 March again (a missing day becomes
// the month's last day for that month only). The last repeat day counts whole: an occurrence on it
// is listed, whatever the times of day.
#pragma once

#include "variant.h"

#include <QDate>
#include <QList>

#include <optional>

namespace qv::repeatrule {

class RepeatRule {
public:
    // The rule of a frequency code; none for an empty, unreadable or unknown code (such a series
    // has no step).
    [[nodiscard]] static std::optional<RepeatRule> fromCode(const Variant& code);
    [[nodiscard]] static std::optional<RepeatRule> fromCode(qint32 code);

    [[nodiscard]] qint32 code() const { return m_code; }
    // Occurrence n (0: first itself); invalid past the end of the calendar.
    [[nodiscard]] QDate occurrence(const QDate& first, qint64 n) const;
    // The occurrences of the series from first to lastDay (inclusive) that lie in [begin, end), in
    // order. None when first or lastDay is invalid or lastDay lies before first. A series begun long
    // before begin costs nothing for its past.
    [[nodiscard]] QList<QDate> occurrences(const QDate& first, const QDate& lastDay, const QDate& begin,
                                           const QDate& end) const;

    friend bool operator==(const RepeatRule&, const RepeatRule&) = default;

private:
    explicit RepeatRule(qint32 code, int days, int months) : m_code(code), m_days(days), m_months(months) {}

    qint32 m_code = 0;
    int m_days = 0;   // a fixed step in days, or
    int m_months = 0; // a calendar step in months
};

// What a series whose code has no step shows.
enum class WithoutStep {
    Nothing,   // no occurrence at all
    FirstOnly, // its first occurrence, where that lies in the period and on or before its last day
};

// The occurrences of a series with the given frequency code: the rule's, or for a code without a
// step what `withoutStep` says.
[[nodiscard]] QList<QDate> seriesOccurrences(const Variant& code, const QDate& first, const QDate& lastDay,
                                             const QDate& begin, const QDate& end, WithoutStep withoutStep);

} // namespace qv::repeatrule
