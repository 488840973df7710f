// The activity's priority is 1 high, 2 normal, 3 low (TURACTPRIORITY), iCalendar's PRIORITY 1 the
// highest and 9 the lowest: they are carried by meaning (1 <-> 1, 2 <-> 5, 3 <-> 9), so a task marked
// high stays high in both places.
#include "mdlsyntask.h"

#include "clssynoutlook.h"
#include "datevalue.h"
#include "mdlconfigprocess.h"
#include "mdlsynpublicprocess.h"
#include "proxy/datacenter.h"
#include "synactivitylinks.h"
#include "synctexts.h"

#include <QTimeZone>

#include <cmath>

namespace qv::sync {

namespace {

// Carries a task between an activity's columns and an ICalItem, property by property as the field
// map lists them, and matches the two by a text key. SaveOlTask runs the way in: ReadOlTask turns
// the item into column values, AppendSynCell types them, and WriteItemActivity stores the row.
// FillOlTask runs the way out, asking a callback for each mapped column and changing a copy of the
// item. The small converters between them give "no value" one form per side: Null for a column; an
// invalid date, -1 or an empty text for the item. Day times and the alarm lead come from the
// shared state.
QString textOf(const Variant& v)
{
    return v.isMissing() ? QString() : v.displayText();
}

// A date column's day and time; invalid for none or the desktop's empty dates.
QDateTime dateTimeOf(const Variant& v)
{
    if (v.isMissing() || (v.isString() && v.displayText().isEmpty())) return {};
    const Result<double> day = v.toDate();
    if (!day.ok()) return {};
    const QDate d = dates::toDate(day.value());
    // A value that holds only a clock time has the day 1899-12-30, so it too counts as no date.
    if (!d.isValid() || d == QDate(4501, 1, 1) || d == QDate(1899, 12, 30)) return {};
    return QDateTime(d, dates::toTime(day.value()));
}

Variant dateValue(const QDate& day, const QTime& time)
{
    if (!day.isValid()) return Variant::null();
    const Result<double> v = dates::fromDateTime(day, time);
    return v.ok() ? Variant::fromDate(v.value()) : Variant::null();
}

// dateTimeOf strips 4501-01-01 and this puts it back, so a Null start, a stored 4501-01-01 and an
// item without a start all give "4501/01/01" and match.
QString startDayText(const QDate& day)
{
    // A task without a start is the desktop's empty date on both sides.
    return (day.isValid() ? day : QDate(4501, 1, 1)).toString(QStringLiteral("yyyy/MM/dd"));
}

// The line breaks keep the parts apart: without them "ab" and "c" would give the same key as "a"
// and "bc". Nothing is trimmed, so a trailing blank makes a different key.
QString keyOf(const QString& name, const QString& type, const QString& company, const QString& day)
{
    return name.toUpper() + u'\n' + type.toUpper() + u'\n' + company.toUpper() + u'\n' + day;
}

// The position is the activity's status number. statusValue and FillOlTask both rely on it and
// completed() reads entry 2, so the order must not change.
const char* const kStatus[] = {"NEEDS-ACTION", "IN-PROCESS", "COMPLETED"};

// A status outside the list, such as CANCELLED, gives Null and not 0, which would mean
// NEEDS-ACTION.
Variant statusValue(const QString& status)
{
    for (int i = 0; i < 3; ++i) {
        if (status.compare(QLatin1String(kStatus[i]), Qt::CaseInsensitive) == 0) return Variant::fromLong(i);
    }
    return Variant::null();
}

// Only the status decides; 100 percent or a completion date alone does not make an item completed.
bool completed(const ICalItem& item)
{
    return item.status.compare(QLatin1String(kStatus[2]), Qt::CaseInsensitive) == 0;
}

// PRIORITY 1-4 high, 5 (and none) normal, 6-9 low, as RFC 5545 groups them.
qint32 activityPriority(int priority)
{
    // Not an exact inverse of itemPriority: 3 is stored as 1 and comes back as 1, 7 becomes 3 and
    // then 9, and 0 becomes 2 and then 5.
    if (priority >= 1 && priority <= 4) return 1;
    if (priority >= 6 && priority <= 9) return 3;
    return 2;
}

int itemPriority(const Variant& v)
{
    const Result<qint32> n = v.toLong();
    if (v.isMissing() || !n.ok()) return 0;
    switch (n.value()) {
    case 1: return 1;
    case 2: return 5;
    case 3: return 9;
    default: return 0;
    }
}

QTime timeOfDay(const QDateTime& t, const QTime& fallback)
{
    return t.isValid() ? QTime(t.time().hour(), t.time().minute()) : fallback;
}

// Keeps "no value" apart from zero, and rounds halves away from zero: 2.5 gives 3.
std::optional<qint32> whole(const Variant& v)
{
    if (v.isMissing() || (v.isString() && v.displayText().isEmpty())) return std::nullopt;
    const Result<double> d = v.toDouble();
    if (!d.ok()) return std::nullopt;
    return qint32(std::lround(d.value()));
}

} // namespace

QString taskCategories(const ICalItem& item)
{
    return item.categories.join(u',');
}

// The parts must stay in the order taskItemKey uses: name, type, company, start day. The time of
// the start plays no part, so a task moved within its day still matches.
QString taskRowKey(const TaskRowMatch& row)
{
    return keyOf(textOf(row.name), textOf(row.type), textOf(row.accountShortName),
                 startDayText(dateTimeOf(row.plannedStart).date()));
}

QString taskItemKey(const ICalItem& item)
{
    return keyOf(item.summary, taskCategories(item), item.company, startDayText(item.start.date()));
}

bool IsSameTask(const ICalItem& item, const TaskRowMatch& row)
{
    return taskItemKey(item) == taskRowKey(row);
}

// Each map row gives one value, in map order. A property without a branch here gives Null, which
// AppendSynCell writes to an "F_" column and drops for a view column.
TaskRead ReadOlTask(const QList<SynMapRow>& map, const ICalItem& item, QList<ContactColumnValue>* values)
{
    values->clear();
    // Only the item's days are carried over; their times are replaced by these. With the
    // fallbacks, a start at 14:20 is stored as 06:00 and a due time of 12:00 as 17:30 of the same
    // day.
    const QTime dayStart = timeOfDay(synState().CalendarStartTime, QTime(6, 0));
    const QTime dayEnd = timeOfDay(synState().CalendarEndTime, QTime(17, 30));
    for (const SynMapRow& row : map) {
        const QString& n = row.OutlookName;
        Variant value = Variant::null();
        if (n == u"Subject") {
            // A to-do without a summary arrives under a subject that says so, as an event does.
            value = Variant::fromString(item.summary.trimmed().isEmpty() ? syncText(52) : item.summary);
        } else if (n == u"StartDate") {
            value = dateValue(item.start.date(), dayStart);
        } else if (n == u"DueDate") {
            value = dateValue(item.due.date(), dayEnd);
        } else if (n == u"DateCompleted") {
            if (completed(item)) value = dateValue(item.completed.date(), dayEnd);
        } else if (n == u"PercentComplete") {
            // The column holds a ratio, so 45 is stored as 0.45; a negative percentage means none
            // and stays Null.
            if (item.percentComplete >= 0) value = Variant::fromDouble(item.percentComplete / 100.0);
        } else if (n == u"Categories") {
            const QString categories = taskCategories(item);
            value = Variant::fromString(!categories.isEmpty() ? categories
                                        : syncLanguage() == text::Language::Chinese
                                            ? QString::fromUtf8("(\xE6\x9C\xAA\xE6\x8C\x87\xE5\xAE\x9A)") // (未指定)
                                            : QStringLiteral("(Unspecified)"));
        } else if (n == u"Importance") {
            value = Variant::fromLong(activityPriority(item.priority));
        } else if (n == u"Status") {
            value = statusValue(item.status);
        } else if (n == u"Complete") {
            value = Variant::fromBoolean(completed(item));
        } else if (n == u"ReminderSet") {
            // An alarm of 0 minutes still counts as a reminder, but an item without a start has
            // none.
            value = Variant::fromBoolean(item.alarmMinutesBefore >= 0 && item.start.isValid());
        } else if (n == u"TotalWork") {
            if (item.totalWork >= 0) value = Variant::fromLong(item.totalWork);
        } else if (n == u"ActualWork") {
            if (item.actualWork >= 0) value = Variant::fromLong(item.actualWork);
        }
        values->append({row.EnglishName, value});
    }
    return TaskRead::Values;
}

qint16 FillOlTask(const QList<SynMapRow>& map, const ContactColumn& column, ICalItem& item, ActivityContactBook* book,
                  QString* error)
{
    // Built whole and taken only at the end, so a failure leaves the item as it was.
    ICalItem filled = item;
    filled.kind = ICalKind::Task;
    const auto cutToMinute = [](const QDateTime& t) {
        return t.isValid() ? QDateTime(t.date(), QTime(t.time().hour(), t.time().minute())) : QDateTime();
    };
    for (const SynMapRow& row : map) {
        const std::optional<Variant> found = column(row.EnglishName);
        // A column the row lacks ends the fill, while a column that is present but Null just
        // clears its property.
        if (!found) {
            if (error) *error = row.EnglishName + u'=';
            return -1;
        }
        const Variant& value = *found;
        const QString& n = row.OutlookName;
        if (n == u"Subject") {
            filled.summary = textOf(value);
        } else if (n == u"StartDate") {
            filled.start = cutToMinute(dateTimeOf(value));
            filled.allDay = false;
        } else if (n == u"DueDate") {
            filled.due = cutToMinute(dateTimeOf(value));
            // The activity holds the day alone: the day the to-do came with keeps its time and zone.
            if (filled.due.isValid() && item.dueRead.isValid() && filled.due.date() == item.dueRead.date()) filled.due = item.dueRead;
        } else if (n == u"DateCompleted") {
            // completed() sees the status as set so far, so a Status row takes effect here only
            // when it stands earlier in the map.
            if (completed(filled)) filled.completed = cutToMinute(dateTimeOf(value));
            // If the day is unchanged, the completion time the item came with is kept: a read time
            // of 09:12 is not replaced by the column's 17:30.
            if (filled.completed.isValid() && item.completedRead.isValid() && filled.completed.date() == item.completedRead.date())
                filled.completed = item.completedRead;
        } else if (n == u"Categories") {
            const QString text = textOf(value);
            // The column's text becomes one category even if it has commas. taskCategories joins
            // with commas, so "Call,Visit" gives the same key either way.
            filled.categories = text.isEmpty() ? QStringList() : QStringList{text};
        } else if (n == u"PercentComplete") {
            const Result<double> ratio = value.toDouble();
            // The ratio becomes a whole percentage held within 0 to 100: 0.456 gives 46 and 1.2
            // gives 100.
            filled.percentComplete =
                value.isMissing() || !ratio.ok() ? -1 : int(std::clamp(std::lround(ratio.value() * 100), 0L, 100L));
        } else if (n == u"Status") {
            const std::optional<qint32> status = whole(value);
            // The range test guards the index into kStatus; another number or no value leaves the
            // status empty.
            filled.status = status && *status >= 0 && *status <= 2 ? QString::fromLatin1(kStatus[*status]) : QString();
            if (!completed(filled)) filled.completed = QDateTime();
        } else if (n == u"Importance") {
            filled.priority = itemPriority(value);
        } else if (n == u"ReminderSet") {
            const Result<bool> on = value.toBoolean();
            const bool reminder = !value.isMissing() && on.ok() && on.value();
            // The planned start is asked for by its column name, whatever the map holds, and a
            // missing column counts as no start instead of failing.
            const QDateTime start = dateTimeOf(column(QStringLiteral("F_ACTPSTIME")).value_or(Variant()));
            // The alarm hangs on DTSTART: the planned start, cut to the minute.
            filled.alarmMinutesBefore = reminder && start.isValid() ? std::max(synState().AlarmMinutes, 0) : -1;
            // Gives the alarm a start to hang on when no start has been set so far.
            if (reminder && start.isValid() && !filled.start.isValid()) filled.start = cutToMinute(start);
        } else if (n == u"TotalWork") {
            filled.totalWork = whole(value).value_or(-1);
        } else if (n == u"ActualWork") {
            filled.actualWork = whole(value).value_or(-1);
        } else if (n == u"Companies") {
            filled.company = textOf(value);
        } else if (n == u"ContactNames") {
            const QString given = textOf(column(QStringLiteral("CONTACT_GIVENNAME")).value_or(Variant()));
            const QString surname = textOf(value);
            // Without a book, or with either name empty, the item keeps the contact it had.
            if (book && !surname.isEmpty() && !given.isEmpty()) {
                ActivityContact contact;
                if (book->link(surname, given, &contact, error) < 0) return -1;
                setItemContact(filled, contact);
            }
        }
    }
    item = std::move(filled);
    return 0;
}

qint16 SaveOlTask(const ICalItem& item, qint32 mode, const QList<SynMapRow>& map, const QString& activityId,
                  QString* newKey, bool* written)
{
    // Cleared first, so every early return reports nothing written, including the one that answers
    // 0.
    if (written) *written = false;
    proxy::DataCenter* server = synState().SynDataCenter;
    if (!server || (mode != 1 && mode != 2)) {
        return -1;
    }
    QList<ContactColumnValue> values;
    if (ReadOlTask(map, item, &values) == TaskRead::NoSubject) {
        return 0;
    }
    recordwrite::RecordRow row;
    for (const ContactColumnValue& v : values) {
        // One value that cannot be typed ends the save before anything is sent to
        // WriteItemActivity.
        if (AppendSynCell(row, v.column, v.value) < 0) {
            return -1;
        }
    }
    // Contact and company go beside the row because ReadOlTask has no branch that would put them
    // into it.
    if (WriteItemActivity(mode, std::move(row), {item.contact, item.company}, activityId, newKey) < 0) {
        return -1;
    }
    if (written) *written = true;
    return 0;
}

} // namespace qv::sync
