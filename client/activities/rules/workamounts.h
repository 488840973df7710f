// WorkAmounts: the planned and actual work of an activity or appointment (F_ACTPLANLOAD,
// F_ACTREALLOAD) between the whole minutes the database keeps and the text the screens show and
// take: a number directly followed by a unit word of the user's language (texts 700-703: minutes,
// hours, days, weeks), a day being the user's working day and a week five of them. One class for
// the activity, agenda-list and calendar controllers; each names the number its type-mismatch
// window shows.
//
// The working-day length is read from the options at every call, so a changed working day applies
// at once. A working day without length (its end not after its start) has no day or week: amounts
// show in hours or minutes and typed days or weeks are refused.
#pragma once

#include "activityrulesport.h"
#include "othersetup.h"

#include "clsrecordset.h"

#include "result.h"
#include "variant.h"

namespace qv::activities {

// Minutes from the working day's start to its end (each as its time of day, counted by minute
// boundaries); 0 or less when the day has no length.
[[nodiscard]] qint32 workingDayMinutes(const client::OtherSetup& setup);

class WorkAmounts {
public:
    // The error raised for unreadable text (shown as 802).
    static constexpr quint32 kBadWorkAmount = 0x80040322u;
    // What the type-mismatch window shows: the calendar's and the activities' 13, the agenda list's
    // the raised error itself (802).
    static constexpr qint32 kWindowNumber13 = 13;
    static constexpr qint32 kWindowNumber802 = qint32(kBadWorkAmount);

    // setup and port stay the caller's and outlive this object.
    WorkAmounts(const client::OtherSetup& setup, ActivityRulesPort& port, qint32 windowNumber = kWindowNumber13)
        : m_setup(setup), m_port(port), m_windowNumber(windowNumber)
    {
    }

    // Minutes to display text; Empty for Empty or Null. A value that is no number is TypeMismatch.
    [[nodiscard]] Result<Variant> WorkAmountToText(const Variant& Value) const;
    // Typed or shown text (or a number, taken as hours) to whole minutes (Long), Null for an empty
    // input. Unreadable text shows the type-mismatch window (Caption in quotes before text 335,
    // text 335 alone when Caption is empty) and answers kBadWorkAmount with the same text; a
    // result beyond 32 bits answers Overflow without a window.
    [[nodiscard]] Result<Variant> TextToWorkAmount(const Variant& Value, const QString& Caption) const;
    // Rewrites both work amounts of every row from minutes to display text, storing without the
    // data source's per-cell follow-ups (the caller's event redisplays once). Empty cells stay;
    // the first value that is no number stops the run and is answered.
    [[nodiscard]] Status FormatWorkAmounts(datasource::ClsRecordset& rs) const;

    // The conversions alone, for a given working-day length and without any window.
    [[nodiscard]] static Result<Variant> minutesToText(const Variant& minutes, qint32 dayMinutes);
    // TypeMismatch for unreadable text, Overflow beyond 32 bits.
    [[nodiscard]] static Result<Variant> textToMinutes(const Variant& value, qint32 dayMinutes);

private:
    const client::OtherSetup& m_setup;
    ActivityRulesPort& m_port;
    qint32 m_windowNumber;
};

} // namespace qv::activities
