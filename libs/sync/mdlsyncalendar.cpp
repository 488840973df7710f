// Times of day are read from their columns' values whatever date part the column carries; a date's
// empty forms (4501-01-01, 1899-12-30) are no date. An event's start and end are local times.
#include "mdlsyncalendar.h"

#include "clssynoutlook.h"
#include "datevalue.h"
#include "messageboxport.h"
#include "mdlconfigprocess.h"
#include "mdlsynpublicprocess.h"
#include "proxy/datacenter.h"
#include "repeatrule.h"
#include "synactivitylinks.h"
#include "synctexts.h"

#include <QTimeZone>

#include <algorithm>

namespace qv::sync {

namespace {

constexpr qint32 kRepeatDaily = 1;
constexpr qint32 kRepeatWeekly = 2;
constexpr qint32 kRepeatMonthly = 3;
constexpr qint32 kRepeatQuarterly = 4;
constexpr qint32 kRepeatHalfYearly = 5;
constexpr qint32 kRepeatYearly = 6;

const QString kNoStart = QStringLiteral("4501/01/01 00:00");

bool isBlank(const Variant& v)
{
    return v.isMissing() || (v.isString() && v.displayText().trimmed().isEmpty());
}

QString cellText(const Variant& v)
{
    return v.isMissing() ? QString() : v.displayText();
}

QDate cellDate(const Variant& v)
{
    if (isBlank(v)) return {};
    const Result<double> day = v.toDate();
    if (!day.ok()) return {};
    const QDate d = dates::toDate(day.value());
    if (d == QDate(4501, 1, 1) || d == dates::epoch()) return {};
    return d;
}

QTime cellTime(const Variant& v)
{
    if (isBlank(v)) return {};
    const Result<double> day = v.toDate();
    if (!day.ok()) return {};
    const QTime t = dates::toTime(day.value());
    return t.isValid() ? QTime(t.hour(), t.minute()) : QTime();
}

bool cellTruth(const Variant& v)
{
    if (isBlank(v)) return false;
    const Result<bool> b = v.toBoolean();
    return b.ok() && b.value();
}

QString minuteText(const QDateTime& t)
{
    return t.isValid() ? t.toString(QStringLiteral("yyyy/MM/dd HH:mm")) : kNoStart;
}

// The length of a duration value (a time of day on day zero) in minutes; 0 for none.
qint64 durationMinutes(const Variant& v)
{
    if (isBlank(v)) return 0;
    const Result<double> day = v.toDate();
    if (!day.ok() || day.value() < 0) return 0;
    return qint64(day.value() * 1440.0 + 0.5);
}

Variant dayValue(const QDate& d)
{
    const Result<double> day = dates::fromDateTime(d, QTime(0, 0));
    return d.isValid() && day.ok() ? Variant::fromDate(day.value()) : Variant::null();
}

Variant clockValue(const QTime& t)
{
    const Result<double> day = dates::fromDateTime(QDate(), QTime(t.hour(), t.minute()));
    return t.isValid() && day.ok() ? Variant::fromDate(day.value()) : Variant::null();
}

QString upperText(const Variant& v)
{
    return cellText(v).toUpper();
}

// How an activity holds an all-day event: from 00:00 to 23:59 of its date.
const QTime kWholeDayEnd(23, 59);

bool isWholeDay(const QTime& start, qint64 minutes)
{
    return start == QTime(0, 0) && minutes == 23 * 60 + 59;
}

} // namespace

QString eventCategories(const ICalItem& event)
{
    return event.categories.join(QStringLiteral(", "));
}

void setEventCategories(ICalItem& event, const QString& categories)
{
    event.categories = categories.isEmpty() ? QStringList() : QStringList{categories};
}

QString appointmentRowKey(const AppointmentRow& row)
{
    const QDate date = cellDate(row.startDate);
    QString start = kNoStart;
    if (date.isValid()) {
        const QTime time = cellTime(row.startTime);
        if (!time.isValid()) return {}; // a date without its time matches nothing
        start = minuteText(QDateTime(date, time));
    }
    return upperText(row.name) + u'\n' + start;
}

QString appointmentEventKey(const ICalItem& event)
{
    const QDateTime start = event.start.isValid() && event.allDay ? QDateTime(event.start.date(), QTime(0, 0)) : event.start;
    return event.summary.toUpper() + u'\n' + minuteText(start);
}

bool appointmentTypeMatches(const ICalItem& event, const Variant& rowType)
{
    const QString categories = eventCategories(event);
    return categories.isEmpty() || categories.toUpper() == upperText(rowType);
}

bool IsSameAppointment(const ICalItem& event, const AppointmentRow& row)
{
    const QString key = appointmentRowKey(row);
    return !key.isEmpty() && key == appointmentEventKey(event) && appointmentTypeMatches(event, row.type);
}

bool rowInRange(const CalendarRange& range, const Variant& startDate, const Variant& endTime)
{
    const QDate date = cellDate(startDate);
    switch (range.transItem) {
    case 0: return true;
    case 1: {
        if (!date.isValid()) return false;
        if (date > range.today) return true;
        if (date < range.today) return false;
        const QTime end = cellTime(endTime);
        // Compared to the minute, as the server's clock is read.
        return end.isValid() && end > QTime(range.serverTime.hour(), range.serverTime.minute());
    }
    case 2:
        return date.isValid() && date >= range.today.addDays(-range.prior) && date <= range.today.addDays(range.after);
    default: return false;
    }
}

bool eventInRange(const CalendarRange& range, const ICalItem& event)
{
    switch (range.transItem) {
    case 0: return true;
    case 1:
        if (!event.end.isValid()) return true;
        return minuteText(event.end) > minuteText(range.now);
    case 2: {
        if (!event.start.isValid() || !event.end.isValid()) return false;
        const QDate first = range.today.addDays(-range.prior);
        const QDate last = range.today.addDays(range.after);
        const auto in = [&](const QDate& d) { return d >= first && d <= last; };
        return in(event.start.date()) || in(event.end.date());
    }
    default: return false;
    }
}

QString eventNotTaken(const ICalItem& event)
{
    if (!event.start.isValid()) return syncText(50);
    if (event.end.isValid() && event.end < event.start) {
        const QString form = event.allDay ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyy-MM-dd HH:mm");
        return syncText(51, {event.start.toString(form), event.end.toString(form)});
    }
    return {};
}

qint32 repeatKindOf(const Variant& repeatCode, const Variant& repeatName)
{
    if (!isBlank(repeatCode)) {
        if (const auto rule = repeatrule::RepeatRule::fromCode(repeatCode)) return rule->code();
    }
    static const QStringList kNames{QStringLiteral("每天"), QStringLiteral("每周"), QStringLiteral("每月"),
                                    QStringLiteral("每季"), QStringLiteral("每半年"), QStringLiteral("每年")};
    const qsizetype i = kNames.indexOf(cellText(repeatName).trimmed());
    return i < 0 ? 0 : qint32(i) + 1;
}

namespace {

// The days of a month rule for the first date's day: the 29th to 31st fall on the month's last day
// in a month without them, as the calendar's own rule lists them.
void monthDays(ICalRecurrence& rule, int day)
{
    rule.bySetPos.clear();
    if (day == 31) {
        rule.byMonthDay = {-1};
    } else if (day >= 29) {
        for (int d = 28; d <= day; ++d) rule.byMonthDay << d;
        rule.bySetPos = {-1};
    } else {
        rule.byMonthDay = {day};
    }
}

} // namespace

qint16 FillRecurrencePattern(ICalRecurrence& rule, qint32 repeatKind, const QDate& startDate)
{
    if (repeatKind < kRepeatDaily || repeatKind > kRepeatYearly || !startDate.isValid()) {
        return 0;
    }
    ICalRecurrence r;
    r.until = rule.until;
    switch (repeatKind) {
    case kRepeatDaily: r.frequency = QStringLiteral("DAILY"); break;
    case kRepeatWeekly: {
        static const char* kDays[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
        r.frequency = QStringLiteral("WEEKLY");
        r.byDay = {QString::fromLatin1(kDays[startDate.dayOfWeek() - 1])};
        break;
    }
    case kRepeatMonthly:
    case kRepeatQuarterly:
    case kRepeatHalfYearly:
        r.frequency = QStringLiteral("MONTHLY");
        r.interval = repeatKind == kRepeatMonthly ? 1 : repeatKind == kRepeatQuarterly ? 3 : 6;
        monthDays(r, startDate.day());
        break;
    case kRepeatYearly:
        r.frequency = QStringLiteral("YEARLY");
        r.byMonth = {startDate.month()};
        if (startDate.month() == 2 && startDate.day() == 29) monthDays(r, 29);
        else r.byMonthDay = {startDate.day()};
        break;
    default: break;
    }
    rule = r;
    return 0;
}

QDate endlessSeriesDate()
{
    return QDate(4500, 12, 31); // the day before the desktop's empty date
}

qint32 eventRepeatKind(const ICalItem& event, QString* why)
{
    if (!event.start.isValid()) return 0;
    QStringList extra;
    for (const QString& kept : event.unmapped) {
        for (const char* name : {"RRULE", "EXRULE", "RDATE", "EXDATE"}) {
            if (kept.startsWith(QString::fromLatin1(name) + u':') || kept.startsWith(QString::fromLatin1(name) + u';')) {
                extra << kept.section(u':', 0, 0).section(u';', 0, 0);
            }
        }
    }
    if (!event.siblings.isEmpty()) extra << QStringLiteral("RECURRENCE-ID");
    extra.removeDuplicates();
    if (event.recurrence.isEmpty() && extra.isEmpty()) return 0;
    const QString rule = !event.recurrence.text.isEmpty() ? event.recurrence.text
                         : event.recurrence.isEmpty()      ? QStringLiteral("-")
                                                           : event.recurrence.frequency;
    if (!extra.isEmpty()) {
        if (why) *why = syncText(53, {rule, extra.join(QStringLiteral(", "))});
        return 0;
    }
    // Another calendar system's months and years, or what to do with their missing days, are its own.
    if (event.recurrence.text.contains(u"RSCALE=") || event.recurrence.text.contains(u"SKIP=")) {
        if (why) *why = syncText(54, {rule});
        return 0;
    }
    // The parts that decide the days, with what a bare rule takes from its start spelled out.
    // The rule counts in the event's own zone; the calendar repeats the local date by the same step.
    const QDate first = event.recurrence.firstDate.isValid() ? event.recurrence.firstDate : event.start.date();
    static const char* kDays[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
    ICalRecurrence have;
    have.frequency = event.recurrence.frequency;
    have.interval = event.recurrence.interval;
    have.byDay = event.recurrence.byDay;
    have.byMonthDay = event.recurrence.byMonthDay;
    have.byMonth = event.recurrence.byMonth;
    have.bySetPos = event.recurrence.bySetPos;
    if (have.frequency == u"WEEKLY" && have.byDay.isEmpty()) have.byDay = {QString::fromLatin1(kDays[first.dayOfWeek() - 1])};
    if ((have.frequency == u"MONTHLY" || have.frequency == u"YEARLY") && have.byDay.isEmpty() && have.byMonthDay.isEmpty()
        && first.day() <= 28) {
        have.byMonthDay = {first.day()};
    }
    if (have.frequency == u"YEARLY" && have.byMonth.isEmpty() && have.byDay.isEmpty()) have.byMonth = {first.month()};
    for (qint32 kind = kRepeatDaily; kind <= kRepeatYearly; ++kind) {
        ICalRecurrence made;
        (void)FillRecurrencePattern(made, kind, first);
        made.until = QDate();
        if (made != have) continue;
        // A series' activity holds one time of day to another on each date.
        const QDateTime end = event.end.isValid() ? event.end : event.start;
        const bool oneDay = event.allDay ? event.start.date().daysTo(end.date()) <= 1 : end.date() == event.start.date();
        if (oneDay) return kind;
        if (why) *why = syncText(55, {rule});
        return 0;
    }
    if (why) *why = syncText(54, {rule});
    return 0;
}

qint16 FillOlAppointment(const QList<SynMapRow>& map, const ContactColumn& column, qint32 mode, ICalItem& event,
                         QString* error, ActivityContactBook* contacts)
{
    if (mode != 1 && mode != 2) {
        return 0;
    }
    const auto value = [&](const QString& name, Variant* out) {
        const std::optional<Variant> v = column(name);
        if (!v) {
            if (error) *error = name + u'=';
            return false;
        }
        *out = *v;
        return true;
    };
    const auto fail = [&](const char* name) {
        if (error) *error = QString::fromLatin1(name) + u'=';
        return qint16(-1);
    };
    // Built whole and taken only when the row could be written, so a failure changes nothing.
    ICalItem filled = event;
    filled.kind = ICalKind::Event;
    for (const SynMapRow& row : map) {
        Variant v;
        if (!value(row.EnglishName, &v)) return -1;
        const QString& name = row.OutlookName;
        if (name == u"Subject") {
            filled.summary = cellText(v);
        } else if (name == u"Start") {
            if (!filled.recurrence.isEmpty()) continue; // a series keeps its own times
            Variant startTime;
            Variant duration;
            if (!value(QStringLiteral("F_ACTESTIME"), &startTime) || !value(QStringLiteral("ACT_DURATION"), &duration)) {
                return -1;
            }
            const QDate date = cellDate(v);
            const QTime time = cellTime(startTime);
            if (!date.isValid() || !time.isValid()) return fail("F_ACTESTIME");
            const qint64 minutes = durationMinutes(duration);
            // The whole day (00:00 to 23:59) is an all-day event, its end the next day.
            filled.allDay = isWholeDay(time, minutes);
            filled.start = QDateTime(date, filled.allDay ? QTime(0, 0) : time);
            filled.end = filled.allDay ? QDateTime(date.addDays(1), QTime(0, 0)) : filled.start.addSecs(minutes * 60);
        } else if (name == u"Body") {
            filled.description = cellText(v);
        } else if (name == u"Location") {
            // A place the column holds cut to its size leaves the item's whole.
            const QString place = cellText(v);
            const qint32 size = TextFieldSize(row.EnglishName);
            if (size <= 0 || place != CutToByteLength(filled.location, size)) filled.location = place;
        } else if (name == u"Categories") {
            // The type an event without categories arrived under gives it none back.
            const QString type = cellText(v);
            const bool unspecified = type == u"(Unspecified)" || type == u"(未指定)";
            if (!(unspecified && filled.categories.isEmpty())) setEventCategories(filled, type);
        } else if (name == u"Recipients") {
            // The contact's card, found or made once a run, when the row names both its names.
            Variant given;
            if (!value(QStringLiteral("CONTACT_GIVENNAME"), &given)) return -1;
            if (!contacts || isBlank(v) || isBlank(given)) continue;
            ActivityContact contact;
            if (contacts->link(cellText(v), cellText(given), &contact, error) < 0) return -1;
            setItemContact(filled, contact);
        } else if (name == u"ReminderSet") {
            filled.alarmMinutesBefore = cellTruth(v) ? std::max(synState().AlarmMinutes, 0) : -1;
        } else if (name == u"IsRecurring") {
            if (!cellTruth(v)) continue;
            Variant startTime;
            Variant endTime;
            Variant startDate;
            Variant code;
            Variant kindName;
            Variant lastDate;
            if (!value(QStringLiteral("F_ACTESTIME"), &startTime) || !value(QStringLiteral("F_ACTEETIME"), &endTime)
                || !value(QStringLiteral("F_ACTESDATE"), &startDate) || !value(QStringLiteral("F_ACTREPTIDX"), &code)
                || !value(QStringLiteral("FR_NAME"), &kindName) || !value(QStringLiteral("F_ACTREPTEDATE"), &lastDate)) {
                return -1;
            }
            const QTime from = cellTime(startTime);
            if (!from.isValid()) return fail("F_ACTESTIME");
            const QTime to = cellTime(endTime);
            if (!to.isValid()) return fail("F_ACTEETIME");
            const QDate first = cellDate(startDate);
            if (!first.isValid()) return fail("F_ACTESDATE");
            // A series moved to another first date counts from there, in local dates.
            if (!event.start.isValid() || first != event.start.date()) {
                filled.recurrence.text.clear();
                filled.recurrence.firstDate = QDate();
            }
            filled.allDay = isWholeDay(from, from.secsTo(to) / 60);
            filled.start = QDateTime(first, from);
            // An end before the start ends the next morning.
            filled.end = filled.allDay ? QDateTime(first.addDays(1), QTime(0, 0)) : QDateTime(to > from ? first : first.addDays(1), to);
            const qint32 kind = repeatKindOf(code, kindName);
            // A rule the kind holds is the kind's rule with the row's last date; another, which the
            // row shows by its first occurrence alone, is kept as the event has it.
            if (kind != 0 && eventRepeatKind(filled) != kind) {
                (void)FillRecurrencePattern(filled.recurrence, kind, first);
                filled.recurrence.count = 0;
            }
            if (!filled.recurrence.isEmpty()) {
                const QDate last = cellDate(lastDate);
                const ICalRecurrence& r = filled.recurrence;
                const bool sameEnd = last == endlessSeriesDate() ? r.count <= 0 && !r.until.isValid() : last == r.lastDate;
                if (!sameEnd) {
                    filled.recurrence.count = 0;
                    filled.recurrence.until = last == endlessSeriesDate() ? QDate() : last;
                    filled.recurrence.text.clear();
                    filled.recurrence.lastDate = QDate();
                    filled.recurrence.firstDate = QDate();
                }
            }
        }
        // Any other name carries nothing here.
    }
    // Other calendars order an event's versions by its stamp.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    filled.stamp = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()), QTimeZone::utc());
    event = std::move(filled);
    return 0;
}

namespace {

// The last date of a series: its last occurrence's as libical's iterator found it when the event was
// read, else from UNTIL; a series without end keeps the calendar's date for none.
QDate seriesLastDate(const ICalItem& event)
{
    const ICalRecurrence& r = event.recurrence;
    if (r.lastDate.isValid()) return r.lastDate;
    // DTSTART is always the first occurrence, even under an UNTIL before it.
    if (r.until.isValid()) return std::max(r.until, event.start.date());
    if (r.count > 0) {
        const auto step = repeatrule::RepeatRule::fromCode(eventRepeatKind(event));
        if (step) return step->occurrence(event.start.date(), r.count - 1);
    }
    return endlessSeriesDate();
}

QTime calendarTime(const QDateTime& t, const QTime& fallback)
{
    return t.isValid() ? QTime(t.time().hour(), t.time().minute()) : fallback;
}

} // namespace

qint16 ReadOlAppointment(const QList<SynMapRow>& map, const ICalItem& event, QList<AppointmentValue>* values)
{
    values->clear();
    if (!eventNotTaken(event).isEmpty()) {
        return -1;
    }
    const QTime dayEnd = calendarTime(synState().CalendarEndTime, QTime(17, 30));
    const bool recurring = !event.recurrence.isEmpty();
    const QDate startDate = event.start.date();
    const QTime startTime = QTime(event.start.time().hour(), event.start.time().minute());
    const QDateTime end = event.end.isValid() ? event.end : event.start;
    const QTime endTime = QTime(end.time().hour(), end.time().minute());
    for (const SynMapRow& row : map) {
        Variant value = Variant::null();
        const QString& name = row.OutlookName;
        if (name == u"Subject") {
            // An event without a summary arrives under a subject that says so.
            value = Variant::fromString(event.summary.trimmed().isEmpty() ? syncText(52) : event.summary);
        } else if (name == u"Categories") {
            const QString categories = eventCategories(event);
            value = Variant::fromString(!categories.isEmpty() ? categories
                                        : syncLanguage() == text::Language::Chinese ? QStringLiteral("(未指定)")
                                                                                    : QStringLiteral("(Unspecified)"));
        } else if (name == u"Body") {
            value = event.description.isEmpty() ? Variant::null() : Variant::fromString(event.description);
        } else if (name == u"Location") {
            const qint32 size = TextFieldSize(row.EnglishName);
            const QString place = size > 0 ? CutToByteLength(event.location, size) : event.location;
            value = place.isEmpty() ? Variant::null() : Variant::fromString(place);
        } else if (name == u"Start") {
            // A series' first date and start time are its DTSTART, as for a one-off event.
            value = dayValue(startDate);
            values->append({QStringLiteral("F_ACTESTIME"), clockValue(event.allDay ? QTime(0, 0) : startTime)});
        } else if (name == u"ReminderSet") {
            value = Variant::fromBoolean(event.alarmMinutesBefore >= 0);
        } else if (name == u"IsRecurring") {
            // An activity ends on its start date (the table keeps no end date): only its end time.
            const qint64 days = event.allDay && event.end.isValid() ? event.start.date().daysTo(event.end.date()) : 1;
            if (event.allDay && !recurring && days > 1) {
                // An all-day event over several days is the whole of each of its days.
                value = Variant::fromBoolean(true);
                values->append({QStringLiteral("F_ACTREPTIDX"), Variant::fromLong(kRepeatDaily)});
                values->append({QStringLiteral("F_ACTEETIME"), clockValue(kWholeDayEnd)});
                values->append({QStringLiteral("F_ACTREPTEDATE"), dayValue(event.end.date().addDays(-1))});
            } else if (const qint32 kind = event.allDay ? eventRepeatKind(event) : 0; kind != 0 && days <= 1) {
                value = Variant::fromBoolean(true);
                values->append({QStringLiteral("F_ACTREPTIDX"), Variant::fromLong(kind)});
                values->append({QStringLiteral("F_ACTEETIME"), clockValue(kWholeDayEnd)});
                values->append({QStringLiteral("F_ACTREPTEDATE"), dayValue(seriesLastDate(event))});
            } else if (event.allDay) {
                value = Variant::fromBoolean(false);
                values->append({QStringLiteral("F_ACTEETIME"), clockValue(kWholeDayEnd)});
            } else if (!recurring) {
                value = Variant::fromBoolean(false);
                values->append({QStringLiteral("F_ACTEETIME"),
                                clockValue(end.date() > startDate ? QTime(23, 59) : endTime)});
            } else if (const qint32 kind = eventRepeatKind(event); kind != 0) {
                value = Variant::fromBoolean(true);
                values->append({QStringLiteral("F_ACTREPTIDX"), Variant::fromLong(kind)});
                values->append({QStringLiteral("F_ACTEETIME"), clockValue(endTime)});
                values->append({QStringLiteral("F_ACTREPTEDATE"), dayValue(seriesLastDate(event))});
            } else {
                // Another series is one activity on its first date.
                value = Variant::fromBoolean(false);
                values->append({QStringLiteral("F_ACTEETIME"),
                                clockValue(endTime > startTime && end.date() == startDate ? endTime : dayEnd)});
            }
        }
        values->append({row.EnglishName, value});
    }
    return 0;
}

qint16 SaveOlAppointment(const ICalItem& event, qint32 mode, const QList<SynMapRow>& map, const QString& activityId,
                         QString* newKey)
{
    proxy::DataCenter* server = synState().SynDataCenter;
    if (!server || (mode != 1 && mode != 2)) {
        return -1;
    }
    QList<AppointmentValue> values;
    if (ReadOlAppointment(map, event, &values) < 0) {
        return -1;
    }
    recordwrite::RecordRow row;
    for (const AppointmentValue& v : values) {
        if (AppendSynCell(row, v.column, v.value) < 0) {
            // Which value could not be written, as the user knows it.
            ui::messageBoxPort()->showStyle(v.column + u':' + cellText(v.value), 0, QStringLiteral("SaveOlAppointment"));
            return -1;
        }
    }
    return WriteItemActivity(mode, std::move(row), {std::nullopt, event.company}, activityId, newKey);
}

} // namespace qv::sync
