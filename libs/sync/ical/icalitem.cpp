// libical parses and writes the text; this file only maps between its components and ICalItem. The
// listing's scan reads the lines itself, through the content lines vCard reads too (contentline.h).
// A TZID is resolved against the file's own VTIMEZONE first and libical's zone data second (by the
// Olson or Windows name it is or ends in); an unknown one leaves the time floating, which is read as
// local time rather than refused, and the item's read notes say so.
#include "icalitem.h"

#include "contentline.h"
#include "contentlinereader.h"
#include "synctexts.h"

#include <QSet>
#include <QTimeZone>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <libical/ical.h>

namespace qv::sync {

namespace {

struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentFree>;

QString takeString(char* s)
{
    const QString out = QString::fromUtf8(s);
    std::free(s);
    return out;
}

QString text(const char* s)
{
    return QString::fromUtf8(s);
}

// The zone of the machine as libical knows it; null when it does not (the time is then written in UTC).
icaltimezone* localZone()
{
    static icaltimezone* s_zone = [] {
        const QByteArray id = QTimeZone::systemTimeZoneId();
        return id.isEmpty() ? nullptr : icaltimezone_get_builtin_timezone(id.constData());
    }();
    return s_zone;
}

// A zone libical has by a TZID without a VTIMEZONE: the Olson name itself, a Windows name's Olson
// zone, or the Olson name a publisher's path ends in ("/example.org/tz-1/Europe/Berlin").
icaltimezone* builtinZone(const QByteArray& id)
{
    const QByteArray name = id.trimmed();
    if (name.isEmpty() || name.size() > 200) return nullptr;
    if (icaltimezone* zone = icaltimezone_get_builtin_timezone(name.constData())) return zone;
    const auto windowsZone = [](const QByteArray& id) -> icaltimezone* {
        const QByteArray olson = QTimeZone::windowsIdToDefaultIanaId(id);
        return olson.isEmpty() ? nullptr : icaltimezone_get_builtin_timezone(olson.constData());
    };
    if (icaltimezone* zone = windowsZone(name)) return zone;
    const QList<QByteArray> parts = name.split('/');
    for (qsizetype n = std::min<qsizetype>(3, parts.size() - 1); n >= 1; --n) {
        const QByteArray tail = parts.mid(parts.size() - n).join('/').trimmed();
        if (tail.isEmpty() || !std::isalpha(static_cast<unsigned char>(tail.front()))) continue;
        if (icaltimezone* zone = icaltimezone_get_builtin_timezone(tail.constData())) return zone;
        if (n == 1) {
            if (icaltimezone* zone = windowsZone(tail)) return zone;
        }
    }
    return nullptr;
}

icaltimezone* zoneOf(icalcomponent* calendar, icalproperty* prop)
{
    icalparameter* tzid = icalproperty_get_first_parameter(prop, ICAL_TZID_PARAMETER);
    if (!tzid) {
        return nullptr;
    }
    const char* id = icalparameter_get_tzid(tzid);
    if (!id) return nullptr;
    icaltimezone* zone = calendar ? icalcomponent_get_timezone(calendar, id) : nullptr;
    if (!zone) {
        zone = builtinZone(QByteArray(id));
    }
    return zone;
}

struct icaltimetype propTime(icalproperty* prop)
{
    return icalvalue_get_datetime(icalproperty_get_value(prop));
}

// The zone a start was given in, and the file's own definition of it.
void readZone(icalcomponent* calendar, icalproperty* prop, ICalItem* item)
{
    item->zone.clear();
    item->zoneDefinition.clear();
    const struct icaltimetype tt = propTime(prop);
    if (tt.is_date) return;
    if (icaltime_is_utc(tt)) {
        item->zone = QStringLiteral("UTC");
        return;
    }
    icalparameter* tzid = icalproperty_get_first_parameter(prop, ICAL_TZID_PARAMETER);
    if (!tzid) {
        item->zone = QStringLiteral("floating");
        return;
    }
    const char* id = icalparameter_get_tzid(tzid);
    item->zone = text(id);
    if (item->zone.isEmpty()) {
        item->zone = QStringLiteral("floating");
        return;
    }
    for (icalcomponent* z = calendar ? icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT) : nullptr; z;
         z = icalcomponent_get_next_component(calendar, ICAL_VTIMEZONE_COMPONENT)) {
        icalproperty* zid = icalcomponent_get_first_property(z, ICAL_TZID_PROPERTY);
        if (zid && text(icalproperty_get_tzid(zid)) == item->zone) {
            item->zoneDefinition = takeString(icalcomponent_as_ical_string_r(z));
            return;
        }
    }
}

QDateTime toLocal(struct icaltimetype tt, icaltimezone* zone)
{
    if (icaltime_is_null_time(tt)) {
        return {};
    }
    if (tt.is_date) {
        return QDateTime(QDate(tt.year, tt.month, tt.day), QTime(0, 0));
    }
    if (!zone && !icaltime_is_utc(tt)) {
        return QDateTime(QDate(tt.year, tt.month, tt.day), QTime(tt.hour, tt.minute, tt.second)); // floating
    }
    const time_t t = icaltime_as_timet_with_zone(tt, zone ? zone : icaltimezone_get_utc_timezone());
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(t));
}

void readRecurrence(struct icalrecurrencetype r, ICalRecurrence* out)
{
    out->frequency = text(icalrecur_freq_to_string(r.freq));
    out->interval = r.interval > 0 ? r.interval : 1;
    out->count = r.count;
    if (!icaltime_is_null_time(r.until)) {
        const QDateTime until = toLocal(r.until, nullptr);
        out->until = until.date();
    }
    for (int i = 0; i < ICAL_BY_DAY_SIZE && r.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        const int pos = icalrecurrencetype_day_position(r.by_day[i]);
        const QString day = text(icalrecur_weekday_to_string(icalrecurrencetype_day_day_of_week(r.by_day[i])));
        out->byDay << (pos != 0 ? QString::number(pos) + day : day);
    }
    for (int i = 0; i < ICAL_BY_MONTHDAY_SIZE && r.by_month_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        out->byMonthDay << r.by_month_day[i];
    }
    for (int i = 0; i < ICAL_BY_MONTH_SIZE && r.by_month[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        out->byMonth << r.by_month[i];
    }
    for (int i = 0; i < ICAL_BY_SETPOS_SIZE && r.by_set_pos[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        out->bySetPos << r.by_set_pos[i];
    }
}

// The rule as its series counts it: an all-day series' UNTIL given as a time (UTC, as programs east of
// UTC write the evening before the last day) is that time's date here, where the series' days are.
struct icalrecurrencetype ruleForStart(struct icalrecurrencetype rule, struct icaltimetype start)
{
    if (start.is_date && !icaltime_is_null_time(rule.until) && !rule.until.is_date) {
        const QDateTime local = toLocal(rule.until, nullptr);
        if (local.isValid()) {
            struct icaltimetype until = icaltime_null_date();
            until.year = local.date().year();
            until.month = local.date().month();
            until.day = local.date().day();
            rule.until = until;
        }
    }
    return rule;
}

// The date of the rule's last occurrence from the component's DTSTART, in the start's zone; invalid
// for a rule without end, or one whose iteration does not end within a bound.
QDate lastOccurrence(icalcomponent* c, struct icalrecurrencetype rule)
{
    if (rule.count <= 0 && icaltime_is_null_time(rule.until)) return {};
    const struct icaltimetype start = icalcomponent_get_dtstart(c);
    if (icaltime_is_null_time(start)) return {};
    rule = ruleForStart(rule, start);
    icalrecur_iterator* it = icalrecur_iterator_new(rule, start);
    if (!it) return {};
    struct icaltimetype last = icaltime_null_time();
    for (int n = 0; n < 200000; ++n) {
        const struct icaltimetype next = icalrecur_iterator_next(it);
        if (icaltime_is_null_time(next)) break;
        last = next;
    }
    icalrecur_iterator_free(it);
    if (icaltime_is_null_time(last)) return {};
    const QDateTime local = toLocal(last, start.is_date || icaltime_is_utc(start) ? nullptr : const_cast<icaltimezone*>(start.zone));
    return local.isValid() ? local.date() : QDate();
}

// The one display alarm the item maps: relative to the start, before it.
bool readAlarm(icalcomponent* alarm, int* minutes)
{
    icalproperty* trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
    if (!trigger || icalproperty_get_first_parameter(trigger, ICAL_RELATED_PARAMETER)) {
        return false; // RELATED=END or an unusual form is kept as it is
    }
    const struct icaltriggertype t = icalproperty_get_trigger(trigger);
    if (!icaltime_is_null_time(t.time)) {
        return false;
    }
    const int seconds = -icaldurationtype_as_int(t.duration);
    if (seconds < 0) {
        return false;
    }
    *minutes = seconds / 60;
    return true;
}

void mapComponent(icalcomponent* calendar, icalcomponent* c, ICalItem* item, bool* endBeforeStartOut = nullptr)
{
    bool endBeforeStart = false;
    item->kind = icalcomponent_isa(c) == ICAL_VTODO_COMPONENT ? ICalKind::Task : ICalKind::Event;
    bool haveRule = false;
    struct icalrecurrencetype firstRule;
    icalrecurrencetype_clear(&firstRule);
    QDateTime start;
    int durationSeconds = -1;
    icalproperty* startProp = nullptr;
    icalproperty* endProp = nullptr;
    icalproperty* dueProp = nullptr;
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_ANY_PROPERTY)) {
        switch (icalproperty_isa(p)) {
        case ICAL_UID_PROPERTY: item->uid = text(icalproperty_get_uid(p)); continue;
        case ICAL_DTSTAMP_PROPERTY: item->stamp = toLocal(icalproperty_get_dtstamp(p), nullptr).toUTC(); continue;
        case ICAL_SUMMARY_PROPERTY: item->summary = text(icalproperty_get_summary(p)); continue;
        case ICAL_DESCRIPTION_PROPERTY: item->description = text(icalproperty_get_description(p)); continue;
        case ICAL_LOCATION_PROPERTY: item->location = text(icalproperty_get_location(p)); continue;
        case ICAL_DTSTART_PROPERTY:
            startProp = p;
            item->allDay = propTime(p).is_date;
            item->start = toLocal(propTime(p), zoneOf(calendar, p));
            readZone(calendar, p, item);
            continue;
        case ICAL_DTEND_PROPERTY: endProp = p; continue;
        case ICAL_DURATION_PROPERTY:
            durationSeconds = icaldurationtype_as_int(icalproperty_get_duration(p));
            continue;
        case ICAL_DUE_PROPERTY:
            dueProp = p;
            item->dueLine = takeString(icalproperty_as_ical_string_r(p)).trimmed();
            continue;
        case ICAL_COMPLETED_PROPERTY:
            item->completed = toLocal(propTime(p), zoneOf(calendar, p));
            item->completedRead = item->completed;
            item->completedLine = takeString(icalproperty_as_ical_string_r(p)).trimmed();
            continue;
        case ICAL_PERCENTCOMPLETE_PROPERTY: item->percentComplete = icalproperty_get_percentcomplete(p); continue;
        case ICAL_PRIORITY_PROPERTY: item->priority = icalproperty_get_priority(p); continue;
        case ICAL_STATUS_PROPERTY: item->status = text(icalproperty_get_value_as_string(p)); continue;
        case ICAL_CATEGORIES_PROPERTY:
            // libical gives a property of several values as one text with the commas.
            for (const QString& v : text(icalproperty_get_categories(p)).split(u',', Qt::SkipEmptyParts)) {
                item->categories << v;
            }
            continue;
        case ICAL_CONTACT_PROPERTY:
            if (item->contact.isEmpty() && item->contactUri.isEmpty()) {
                item->contact = text(icalproperty_get_contact(p));
                if (icalparameter* alt = icalproperty_get_first_parameter(p, ICAL_ALTREP_PARAMETER)) {
                    item->contactUri = text(icalparameter_get_altrep(alt));
                }
                continue;
            }
            break;
        case ICAL_XLICERROR_PROPERTY:
            // libical's note of a line it could not parse: said, not written back as a property.
            item->readNotes << syncText(26, {text(icalproperty_get_xlicerror(p)).left(200)});
            continue;
        case ICAL_X_PROPERTY: {
            const QByteArray name = QByteArray(icalproperty_get_x_name(p)).toUpper();
            const QString value = text(icalproperty_get_x(p));
            if (name == "X-QUORVEL-COMPANY") {
                item->company = value;
                continue;
            }
            if (name == "X-QUORVEL-TOTAL-WORK" || name == "X-QUORVEL-ACTUAL-WORK") {
                bool ok = false;
                const int minutes = value.trimmed().toInt(&ok);
                if (ok && minutes >= 0) {
                    (name == "X-QUORVEL-TOTAL-WORK" ? item->totalWork : item->actualWork) = minutes;
                    continue;
                }
            }
            break;
        }
        case ICAL_RRULE_PROPERTY:
            if (!haveRule) {
                const struct icalrecurrencetype rule = icalproperty_get_rrule(p);
                readRecurrence(rule, &item->recurrence);
                item->recurrence.text = takeString(icalrecurrencetype_as_string_r(const_cast<struct icalrecurrencetype*>(&rule)));
                firstRule = rule;
                haveRule = true;
                continue;
            }
            break;
        default: break;
        }
        item->unmapped << takeString(icalproperty_as_ical_string_r(p));
    }
    // After the walk over the properties: finding DTSTART moves the component's own property iterator.
    if (haveRule) {
        item->recurrence.lastDate = lastOccurrence(c, firstRule);
        const struct icaltimetype first = icalcomponent_get_dtstart(c);
        if (!icaltime_is_null_time(first)) item->recurrence.firstDate = QDate(first.year, first.month, first.day);
    }
    // An end or due time without a zone beside a start with one is a time of the start's zone (the
    // other reading puts it hours away, often before the start).
    const auto endTime = [&](icalproperty* p) {
        struct icaltimetype tt = propTime(p);
        icaltimezone* zone = zoneOf(calendar, p);
        if (!zone && !tt.is_date && !icaltime_is_utc(tt) && !icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER) && startProp) {
            const struct icaltimetype st = propTime(startProp);
            if (icaltime_is_utc(st)) zone = icaltimezone_get_utc_timezone();
            else if (icaltimezone* startZone = zoneOf(calendar, startProp)) zone = startZone;
        }
        return toLocal(tt, zone);
    };
    if (endProp) item->end = endTime(endProp);
    if (dueProp) {
        item->due = endTime(dueProp);
        item->dueRead = item->due;
    }
    // TZIDs no zone was found for: their times are floating, and the read says so.
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_ANY_PROPERTY)) {
        icalparameter* tzid = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER);
        const char* id = tzid ? icalparameter_get_tzid(tzid) : nullptr;
        if (id && *id && !zoneOf(calendar, p)) {
            const QString note = syncText(25, {text(id).left(200)});
            if (!item->readNotes.contains(note)) item->readNotes << note;
        }
    }
    start = item->start;
    if (durationSeconds >= 0 && start.isValid() && !item->end.isValid()) {
        if (item->kind == ICalKind::Event) item->end = start.addSecs(durationSeconds);
        else item->due = start.addSecs(durationSeconds);
    }
    // An end before the start is no end the format allows: the event is read as one that ends as it
    // starts (an all-day one at the end of its day). An overridden instance takes its series' length
    // instead (icalSeriesOccurrences).
    if (item->kind == ICalKind::Event && start.isValid() && item->end.isValid() && item->end < start) {
        item->end = item->allDay ? QDateTime(start.date().addDays(1), QTime(0, 0)) : start;
        endBeforeStart = true;
    }
    bool haveAlarm = false;
    for (icalcomponent* s = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); s;
         s = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT)) {
        if (!haveAlarm && icalcomponent_isa(s) == ICAL_VALARM_COMPONENT && readAlarm(s, &item->alarmMinutesBefore)) {
            haveAlarm = true;
            continue;
        }
        item->unmapped << takeString(icalcomponent_as_ical_string_r(s));
    }
    if (endBeforeStartOut) *endBeforeStartOut = endBeforeStart;
}

struct icaltimetype wallClock(const QDateTime& t);

struct icaltimetype fromLocal(const QDateTime& t, bool date, icaltimezone* zone)
{
    if (date) {
        const QDate d = t.date();
        struct icaltimetype tt = icaltime_null_date();
        tt.year = d.year();
        tt.month = d.month();
        tt.day = d.day();
        return tt;
    }
    if (!zone) {
        return icaltime_from_timet_with_zone(static_cast<time_t>(t.toSecsSinceEpoch()), 0,
                                             icaltimezone_get_utc_timezone());
    }
    // The wall-clock time with no zone of its own: the TZID parameter names it.
    struct icaltimetype tt = icaltime_null_time();
    if (zone != localZone()) {
        const struct icaltimetype there = icaltime_from_timet_with_zone(static_cast<time_t>(t.toSecsSinceEpoch()), 0, zone);
        tt.year = there.year;
        tt.month = there.month;
        tt.day = there.day;
        tt.hour = there.hour;
        tt.minute = there.minute;
        tt.second = there.second;
        return tt;
    }
    return wallClock(t);
}

// The local wall-clock time, without a zone.
struct icaltimetype wallClock(const QDateTime& t)
{
    struct icaltimetype tt = icaltime_null_time();
    const QDateTime local = t.toLocalTime();
    tt.year = local.date().year();
    tt.month = local.date().month();
    tt.day = local.date().day();
    tt.hour = local.time().hour();
    tt.minute = local.time().minute();
    tt.second = local.time().second();
    return tt;
}

// The zone's plain name ("Asia/Shanghai"), as other programs look it up.
QByteArray zoneName(icaltimezone* zone)
{
    const char* location = icaltimezone_get_location(zone);
    return QByteArray(location && *location ? location : icaltimezone_get_tzid(zone));
}

// The zone's VTIMEZONE from the item's first time on: older rules of the zone's history are of no use
// to the item and some readers refuse their forms.
icalcomponent* zoneComponent(icaltimezone* zone, const ICalItem& item)
{
    icalcomponent* vtz = icalcomponent_new_clone(icaltimezone_get_component(zone));
    QDateTime first;
    for (const QDateTime& t : {item.start, item.end, item.due}) {
        if (t.isValid() && (!first.isValid() || t < first)) first = t;
    }
    icaltimezone_truncate_vtimezone(vtz, fromLocal(first, false, nullptr), icaltime_null_time(), 0);
    if (icalproperty* tzid = icalcomponent_get_first_property(vtz, ICAL_TZID_PROPERTY)) {
        icalproperty_set_tzid(tzid, zoneName(zone).constData());
    }
    return vtz;
}

// The zone an item is written in, with the VTIMEZONE that goes with it; zone null: UTC.
struct WriteZone {
    bool floating = false; // the local wall-clock time without a zone
    icaltimezone* zone = nullptr;
    QByteArray tzid;
    icalcomponent* definition = nullptr; // the calendar takes it
    icaltimezone* own = nullptr;         // a zone made of the item's kept definition
    ~WriteZone()
    {
        if (own) icaltimezone_free(own, 1);
    }
};

void chooseZone(const ICalItem& item, bool timed, WriteZone* out)
{
    if (!timed || item.zone == u"UTC") return;
    if (item.zone == u"floating") {
        out->floating = true;
        return;
    }
    if (!item.zone.isEmpty() && !item.zoneDefinition.isEmpty()) {
        icalcomponent* definition = icalcomponent_new_from_string(item.zoneDefinition.toUtf8().constData());
        if (definition && icalcomponent_isa(definition) == ICAL_VTIMEZONE_COMPONENT) {
            out->own = icaltimezone_new();
            if (icaltimezone_set_component(out->own, icalcomponent_new_clone(definition))) {
                out->zone = out->own;
                out->tzid = item.zone.toUtf8();
                out->definition = definition;
                return;
            }
            icaltimezone_free(out->own, 1);
            out->own = nullptr;
        }
        if (definition) icalcomponent_free(definition);
    }
    icaltimezone* zone = item.zone.isEmpty() ? nullptr : builtinZone(item.zone.toUtf8());
    out->zone = zone ? zone : localZone();
    if (out->zone) {
        out->tzid = zoneName(out->zone);
        out->definition = zoneComponent(out->zone, item);
    }
}

// Adds a time property in the item's zone (TZID), or in UTC where libical lacks the zone.
void addTime(icalcomponent* c, icalproperty_kind kind, const QDateTime& t, bool date, const WriteZone& zone)
{
    if (!t.isValid()) {
        return;
    }
    icalproperty* p = icalproperty_new(kind);
    const struct icaltimetype tt = zone.floating && !date ? wallClock(t) : fromLocal(t, date, zone.zone);
    icalproperty_set_value(p, date ? icalvalue_new_date(tt) : icalvalue_new_datetime(tt));
    if (date) {
        icalproperty_add_parameter(p, icalparameter_new_value(ICAL_VALUE_DATE));
    } else if (zone.zone) {
        icalproperty_add_parameter(p, icalparameter_new_tzid(zone.tzid.constData()));
    }
    icalcomponent_add_property(c, p);
}

QString ruleText(const ICalRecurrence& r, bool allDay)
{
    QStringList parts{QStringLiteral("FREQ=") + r.frequency};
    if (r.interval > 1) parts << QStringLiteral("INTERVAL=") + QString::number(r.interval);
    if (r.count > 0) parts << QStringLiteral("COUNT=") + QString::number(r.count);
    if (r.until.isValid()) {
        // UNTIL takes the start's form: a date for all-day items, else the day's last second in UTC.
        parts << QStringLiteral("UNTIL=")
                     + (allDay ? r.until.toString(QStringLiteral("yyyyMMdd"))
                               : QDateTime(r.until, QTime(23, 59, 59)).toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")));
    }
    if (!r.byDay.isEmpty()) parts << QStringLiteral("BYDAY=") + r.byDay.join(u',');
    QStringList days;
    for (int d : r.byMonthDay) days << QString::number(d);
    if (!days.isEmpty()) parts << QStringLiteral("BYMONTHDAY=") + days.join(u',');
    QStringList months;
    for (int m : r.byMonth) months << QString::number(m);
    if (!months.isEmpty()) parts << QStringLiteral("BYMONTH=") + months.join(u',');
    QStringList positions;
    for (int p : r.bySetPos) positions << QString::number(p);
    if (!positions.isEmpty()) parts << QStringLiteral("BYSETPOS=") + positions.join(u',');
    return parts.join(u';');
}

// How deep calendars inside calendars (several VCALENDARs of one file, one within another) are read.
constexpr int kCalendarNesting = 4;

// The events and tasks of a parse, each with the calendar it lies in: a VCALENDAR's, those of every
// VCALENDAR of a file of several (libical's XROOT), or of one nested in another; a bare item alone.
struct FoundItem {
    icalcomponent* item;
    icalcomponent* calendar;
};
void findItems(icalcomponent* c, icalcomponent* calendar, QList<FoundItem>* out, QList<icalcomponent*>* calendars, int depth)
{
    const icalcomponent_kind k = icalcomponent_isa(c);
    if (k == ICAL_VEVENT_COMPONENT || k == ICAL_VTODO_COMPONENT) {
        out->append(FoundItem{c, calendar});
        return;
    }
    if ((k != ICAL_VCALENDAR_COMPONENT && k != ICAL_XROOT_COMPONENT) || depth >= kCalendarNesting) return;
    if (k == ICAL_VCALENDAR_COMPONENT) {
        calendar = c;
        calendars->append(c);
    }
    // Collected first: a walk below moves this component's iterator.
    QList<icalcomponent*> inner;
    for (icalcomponent* s = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); s;
         s = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT)) {
        inner << s;
    }
    for (icalcomponent* s : inner) {
        const icalcomponent_kind sk = icalcomponent_isa(s);
        if (sk == ICAL_VEVENT_COMPONENT || sk == ICAL_VTODO_COMPONENT) out->append(FoundItem{s, calendar});
        else if (sk == ICAL_VCALENDAR_COMPONENT || sk == ICAL_XROOT_COMPONENT) findItems(s, calendar, out, calendars, depth + 1);
    }
}

// The series itself among a parse's items: a component without RECURRENCE-ID, the latest revision
// (SEQUENCE) of several copies (scheduling messages of one UID), else the first.
FoundItem masterOf(const QList<FoundItem>& found)
{
    FoundItem master = found.first();
    for (const FoundItem& f : found) {
        const bool instance = icalcomponent_get_first_property(f.item, ICAL_RECURRENCEID_PROPERTY) != nullptr;
        const bool masterInstance = icalcomponent_get_first_property(master.item, ICAL_RECURRENCEID_PROPERTY) != nullptr;
        if (!instance && (masterInstance || icalcomponent_get_sequence(f.item) > icalcomponent_get_sequence(master.item))) master = f;
    }
    return master;
}

// What a parse that gave nothing back lacked: libical's own text when it set one, else what the
// stream is missing (libical gives none for a stream whose components never close).
QString parseFailure()
{
    if (icalerrno != ICAL_NO_ERROR) return syncText(20, {text(icalerror_strerror(icalerrno))});
    return syncText(20, {syncText(24)});
}

// A calendar without an event or a task: what it holds instead, which the calendar does not take.
void containedKinds(icalcomponent* c, QStringList* kinds, int depth)
{
    const icalcomponent_kind k = icalcomponent_isa(c);
    if (k == ICAL_VCALENDAR_COMPONENT || k == ICAL_XROOT_COMPONENT) {
        if (depth >= kCalendarNesting) return;
        QList<icalcomponent*> inner;
        for (icalcomponent* s = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); s;
             s = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT)) {
            inner << s;
        }
        for (icalcomponent* s : inner) containedKinds(s, kinds, depth + 1);
        return;
    }
    if (k == ICAL_VTIMEZONE_COMPONENT || k == ICAL_XLICINVALID_COMPONENT) return;
    const QString name = text(icalcomponent_kind_to_string(k));
    if (!name.isEmpty() && !kinds->contains(name)) *kinds << name;
}

QString noItemText(icalcomponent* root)
{
    QStringList kinds;
    containedKinds(root, &kinds, 0);
    return kinds.isEmpty() ? syncText(21) : syncText(23, {kinds.join(QStringLiteral(", "))});
}

} // namespace

bool icalZoneKnown(const QString& tzid)
{
    return builtinZone(tzid.toUtf8()) != nullptr;
}

bool readICalItem(QByteArrayView data, ICalItem* item, QString* error)
{
    const QByteArray bytes = data.toByteArray();
    // libical's parser stops at a NUL and reads the rest as missing: the file is refused by its cause.
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0) {
        *error = syncText(20, {syncText(27, {QString::number(nul + 1)})});
        return false;
    }
    // What the scan of the lines refuses by its structure is refused before libical's parse, which
    // takes seconds over some damaged streams.
    {
        QString uid;
        ICalKind kind = ICalKind::Event;
        if (!scanICalItem(bytes, &uid, &kind, error)) return false;
    }
    icalerror_set_errno(ICAL_NO_ERROR);
    ComponentPtr root(icalparser_parse_string(bytes.constData()));
    if (!root) {
        *error = parseFailure();
        return false;
    }
    QList<FoundItem> found;
    QList<icalcomponent*> calendars;
    findItems(root.get(), nullptr, &found, &calendars, 0);
    if (found.isEmpty()) {
        *error = noItemText(root.get());
        return false;
    }
    QList<icalcomponent*> items;
    for (const FoundItem& f : found) {
        if (text(icalcomponent_get_uid(f.item)) != text(icalcomponent_get_uid(found.first().item))) {
            *error = syncText(22);
            return false;
        }
        items << f.item;
    }
    const FoundItem series = masterOf(found);
    icalcomponent* master = series.item;
    icalcomponent* calendar = series.calendar;
    *item = ICalItem();
    mapComponent(calendar, master, item);
    for (icalcomponent* c : items) {
        if (c != master) item->siblings << takeString(icalcomponent_as_ical_string_r(c));
    }
    // The file's definitions of the other zones the item names go with it.
    for (icalcomponent* zones : calendars) {
        QSet<QString> named;
        for (icalcomponent* c : items) {
            for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_ANY_PROPERTY); p;
                 p = icalcomponent_get_next_property(c, ICAL_ANY_PROPERTY)) {
                if (icalparameter* tzid = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER)) {
                    const QString id = text(icalparameter_get_tzid(tzid));
                    if (!id.isEmpty() && id != item->zone) named.insert(id);
                }
            }
        }
        for (icalcomponent* z = named.isEmpty() ? nullptr : icalcomponent_get_first_component(zones, ICAL_VTIMEZONE_COMPONENT); z;
             z = icalcomponent_get_next_component(zones, ICAL_VTIMEZONE_COMPONENT)) {
            icalproperty* zid = icalcomponent_get_first_property(z, ICAL_TZID_PROPERTY);
            if (zid && named.remove(text(icalproperty_get_tzid(zid)))) item->otherZones << takeString(icalcomponent_as_ical_string_r(z));
        }
    }
    return true;
}

bool scanICalItem(QByteArrayView data, QString* uid, ICalKind* kind, QString* error)
{
    uid->clear();
    error->clear();
    bool calendar = false;
    bool hasItem = false;
    bool found = false;
    int depth = 0;        // components open below VCALENDAR
    int itemDepth = -1;   // the depth of the VEVENT / VTODO being read, -1 outside one
    QStringList others;   // the calendar's components of other kinds, to name when it has no item
    // Only the component bounds and the items' UIDs matter here; a line without a colon is passed over.
    const auto take = [&](QByteArrayView logical) -> bool {
        ContentLine l;
        if (!splitContentLine(logical, &l) || !l.group.isEmpty()) return true;
        const bool bare = l.params.isEmpty();
        if (bare && equalsWord(l.name, "BEGIN")) {
            const QByteArray name = trimmedView(l.value).toByteArray().toUpper();
            const bool isItem = name == "VEVENT" || name == "VTODO";
            if (!calendar) {
                // A stream of one bare item is read as well.
                if (name != "VCALENDAR" && !isItem) return false;
                calendar = true;
                if (name == "VCALENDAR") return true;
            }
            ++depth;
            if (depth == 1 && !isItem && name != "VTIMEZONE" && !name.isEmpty() && others.size() < 8) {
                const QString kindName = QString::fromLatin1(name.left(40));
                if (!others.contains(kindName)) others << kindName;
            }
            if (itemDepth < 0 && isItem) {
                itemDepth = depth;
                if (!hasItem) *kind = name == "VTODO" ? ICalKind::Task : ICalKind::Event;
                hasItem = true;
            }
        } else if (bare && equalsWord(l.name, "END")) {
            if (depth == itemDepth) itemDepth = -1;
            --depth;
        } else if (itemDepth >= 0 && depth == itemDepth && equalsWord(l.name, "UID")) {
            const QString value = unescapeText(QString::fromUtf8(l.value));
            if (found && value != *uid) {
                *error = syncText(22);
                return false;
            }
            *uid = value;
            found = true;
        }
        return true;
    };
    ContentLineReader lines(data);
    QByteArrayView logical;
    int lineNo = 0;
    while (lines.next(&logical, &lineNo)) {
        if (!take(logical)) break;
    }
    if (!error->isEmpty()) return false;
    if (!calendar) {
        *error = syncText(20, {syncText(28)});
        return false;
    }
    if (!hasItem) {
        *error = others.isEmpty() ? syncText(21) : syncText(23, {others.join(QStringLiteral(", "))});
        return false;
    }
    return true;
}

QByteArray writeICalItem(const ICalItem& item)
{
    ComponentPtr calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//QUORVEL//Sales System//EN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    const bool timed = !item.allDay && (item.start.isValid() || item.end.isValid() || item.due.isValid());
    WriteZone zone;
    chooseZone(item, timed, &zone);
    if (zone.definition) {
        icalcomponent_add_component(calendar.get(), zone.definition);
    }
    QSet<QByteArray> zonesWritten{zone.tzid};
    for (const QString& other : item.otherZones) {
        icalcomponent* z = icalcomponent_new_from_string(other.toUtf8().constData());
        icalproperty* zid = z && icalcomponent_isa(z) == ICAL_VTIMEZONE_COMPONENT ? icalcomponent_get_first_property(z, ICAL_TZID_PROPERTY) : nullptr;
        const QByteArray id = zid ? QByteArray(icalproperty_get_tzid(zid)) : QByteArray();
        if (id.isEmpty() || zonesWritten.contains(id)) {
            if (z) icalcomponent_free(z);
            continue;
        }
        zonesWritten.insert(id);
        icalcomponent_add_component(calendar.get(), z);
    }
    // A kept line goes back as it came while its time is the one read from it.
    const auto addKept = [](icalcomponent* c, const QString& line, const QDateTime& read, const QDateTime& now) {
        if (line.isEmpty() || !now.isValid() || now != read) return false;
        icalproperty* p = icalproperty_new_from_string(line.toUtf8().constData());
        if (!p) return false;
        icalcomponent_add_property(c, p);
        return true;
    };
    icalcomponent* c = icalcomponent_new(item.kind == ICalKind::Task ? ICAL_VTODO_COMPONENT : ICAL_VEVENT_COMPONENT);
    const QByteArray uid = item.uid.toUtf8();
    icalcomponent_add_property(c, icalproperty_new_uid(uid.constData()));
    const QDateTime stamp = item.stamp.isValid() ? item.stamp : QDateTime::currentDateTimeUtc();
    icalcomponent_add_property(c, icalproperty_new_dtstamp(fromLocal(stamp, false, nullptr)));
    if (!item.summary.isEmpty()) icalcomponent_add_property(c, icalproperty_new_summary(item.summary.toUtf8().constData()));
    if (!item.description.isEmpty()) {
        icalcomponent_add_property(c, icalproperty_new_description(item.description.toUtf8().constData()));
    }
    if (!item.location.isEmpty()) icalcomponent_add_property(c, icalproperty_new_location(item.location.toUtf8().constData()));
    addTime(c, ICAL_DTSTART_PROPERTY, item.start, item.allDay, zone);
    if (item.kind == ICalKind::Event) {
        addTime(c, ICAL_DTEND_PROPERTY, item.end, item.allDay, zone);
    } else {
        if (!addKept(c, item.dueLine, item.dueRead, item.due)) addTime(c, ICAL_DUE_PROPERTY, item.due, item.allDay, zone);
        if (addKept(c, item.completedLine, item.completedRead, item.completed)) {
        } else if (item.completed.isValid()) {
            icalcomponent_add_property(c, icalproperty_new_completed(fromLocal(item.completed, false, nullptr)));
        }
        if (item.percentComplete >= 0) icalcomponent_add_property(c, icalproperty_new_percentcomplete(item.percentComplete));
    }
    if (item.priority > 0) icalcomponent_add_property(c, icalproperty_new_priority(item.priority));
    if (!item.status.isEmpty()) {
        if (icalproperty* p = icalproperty_new_from_string(("STATUS:" + item.status).toUtf8().constData())) {
            icalcomponent_add_property(c, p);
        }
    }
    for (const QString& category : item.categories) {
        if (!category.isEmpty()) icalcomponent_add_property(c, icalproperty_new_categories(category.toUtf8().constData()));
    }
    if (!item.contact.isEmpty()) {
        icalproperty* p = icalproperty_new_contact(item.contact.toUtf8().constData());
        if (!item.contactUri.isEmpty()) icalproperty_add_parameter(p, icalparameter_new_altrep(item.contactUri.toUtf8().constData()));
        icalcomponent_add_property(c, p);
    }
    const auto addX = [c](const char* name, const QString& value) {
        icalproperty* p = icalproperty_new_x(value.toUtf8().constData());
        icalproperty_set_x_name(p, name);
        icalcomponent_add_property(c, p);
    };
    if (!item.company.isEmpty()) addX("X-QUORVEL-COMPANY", item.company);
    if (item.totalWork >= 0) addX("X-QUORVEL-TOTAL-WORK", QString::number(item.totalWork));
    if (item.actualWork >= 0) addX("X-QUORVEL-ACTUAL-WORK", QString::number(item.actualWork));
    if (!item.recurrence.isEmpty()) {
        // The rule as read while it is unchanged; else as its parts say.
        ICalRecurrence parts = item.recurrence;
        parts.text.clear();
        parts.lastDate = QDate();
        parts.firstDate = QDate();
        ICalRecurrence readParts;
        if (!item.recurrence.text.isEmpty()) {
            readRecurrence(icalrecurrencetype_from_string(item.recurrence.text.toUtf8().constData()), &readParts);
        }
        const QByteArray rule = (!item.recurrence.text.isEmpty() && readParts == parts ? item.recurrence.text
                                                                                       : ruleText(item.recurrence, item.allDay))
                                    .toUtf8();
        icalcomponent_add_property(c, icalproperty_new_rrule(icalrecurrencetype_from_string(rule.constData())));
    }
    if (item.alarmMinutesBefore >= 0) {
        icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        icalcomponent_add_property(alarm, icalproperty_new_description(item.summary.toUtf8().constData()));
        struct icaltriggertype trigger;
        trigger.time = icaltime_null_time();
        trigger.duration = icaldurationtype_from_int(-item.alarmMinutesBefore * 60);
        icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
        icalcomponent_add_component(c, alarm);
    }
    for (const QString& kept : item.unmapped) {
        const QByteArray bytes = kept.toUtf8();
        if (kept.startsWith(u"BEGIN:")) {
            if (icalcomponent* s = icalcomponent_new_from_string(bytes.constData())) icalcomponent_add_component(c, s);
        } else if (icalproperty* p = icalproperty_new_from_string(bytes.constData())) {
            icalcomponent_add_property(c, p);
        }
    }
    icalcomponent_add_component(calendar.get(), c);
    for (const QString& sibling : item.siblings) {
        if (icalcomponent* s = icalcomponent_new_from_string(sibling.toUtf8().constData())) {
            icalcomponent_add_component(calendar.get(), s);
        }
    }
    return takeString(icalcomponent_as_ical_string_r(calendar.get())).toUtf8();
}

namespace {

// A rule no later occurrence of which libical finds (or whose iterator gives one start again) ends
// after this many steps rather than never.
constexpr int kMostSteps = 200000;

// A start as a local time: a date at midnight, a floating time as it stands, else by its zone.
QDateTime occurrenceStart(struct icaltimetype t)
{
    if (t.is_date) return QDateTime(QDate(t.year, t.month, t.day), QTime(0, 0));
    if (!t.zone && !icaltime_is_utc(t)) return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(icaltime_as_timet_with_zone(t, t.zone ? t.zone : icaltimezone_get_utc_timezone())));
}

// A date-time property's value with the zone its TZID names.
struct icaltimetype zonedValue(icalcomponent* calendar, icalproperty* p, struct icaltimetype t)
{
    if (!t.is_date && !icaltime_is_utc(t)) {
        if (icaltimezone* zone = zoneOf(calendar, p)) t = icaltime_set_timezone(&t, zone);
    }
    return t;
}

} // namespace

bool icalOccurrences(QByteArrayView data, const QDateTime& from, const QDateTime& to, QList<QDateTime>* starts,
                     QString* error)
{
    starts->clear();
    const QByteArray bytes = data.toByteArray();
    icalerror_set_errno(ICAL_NO_ERROR);
    ComponentPtr root(icalparser_parse_string(bytes.constData()));
    if (!root) {
        *error = parseFailure();
        return false;
    }
    QList<FoundItem> parts;
    QList<icalcomponent*> calendars;
    findItems(root.get(), nullptr, &parts, &calendars, 0);
    if (parts.isEmpty()) {
        *error = noItemText(root.get());
        return false;
    }
    const FoundItem series = masterOf(parts);
    icalcomponent* master = series.item;
    icalcomponent* calendar = series.calendar;
    const struct icaltimetype start = icalcomponent_get_dtstart(master);
    if (icaltime_is_null_time(start)) return true;
    const bool allDay = start.is_date;
    QList<QDateTime> found;
    const auto take = [&](const QDateTime& t) {
        if (t >= from && t <= to) found << t;
    };
    // DTSTART is the first instance (RFC 5545 3.8.5.3), then each RRULE by libical's iterator and
    // each RDATE; the EXDATEs come out last.
    take(occurrenceStart(start));
    QList<QDateTime> excluded;
    for (icalproperty* p = icalcomponent_get_first_property(master, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(master, ICAL_ANY_PROPERTY)) {
        switch (icalproperty_isa(p)) {
        case ICAL_RRULE_PROPERTY: {
            icalrecur_iterator* it = icalrecur_iterator_new(ruleForStart(icalproperty_get_rrule(p), start), start);
            if (!it) break;
            QDateTime previous;
            for (int step = 0; step < kMostSteps; ++step) {
                const struct icaltimetype next = icalrecur_iterator_next(it);
                if (icaltime_is_null_time(next)) break;
                const QDateTime t = occurrenceStart(next);
                if (t > to || (previous.isValid() && t <= previous)) break;
                previous = t;
                take(t);
            }
            icalrecur_iterator_free(it);
            break;
        }
        case ICAL_RDATE_PROPERTY: {
            const struct icaldatetimeperiodtype v = icalproperty_get_rdate(p);
            const struct icaltimetype t = icaltime_is_null_time(v.time) ? v.period.start : v.time;
            if (!icaltime_is_null_time(t)) take(occurrenceStart(zonedValue(calendar, p, t)));
            break;
        }
        case ICAL_EXDATE_PROPERTY: {
            const struct icaltimetype t = icalproperty_get_exdate(p);
            if (!icaltime_is_null_time(t)) excluded << occurrenceStart(zonedValue(calendar, p, t));
            break;
        }
        default: break;
        }
    }
    for (const QDateTime& t : found) {
        // An all-day series leaves out the days named, whatever time a date-time EXDATE gives.
        const bool out = std::any_of(excluded.begin(), excluded.end(),
                                     [&](const QDateTime& x) { return allDay ? x.date() == t.date() : x == t; });
        if (!out) *starts << t;
    }
    std::sort(starts->begin(), starts->end());
    starts->erase(std::unique(starts->begin(), starts->end()), starts->end());
    return true;
}

QDateTime icalSiblingRecurrenceId(const ICalItem& item, qsizetype index)
{
    if (index < 0 || index >= item.siblings.size()) return {};
    const QByteArray data = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + item.zoneDefinition.toUtf8() + item.otherZones.join(QString()).toUtf8()
                            + item.siblings.at(index).toUtf8() + "END:VCALENDAR\r\n";
    ComponentPtr root(icalparser_parse_string(data.constData()));
    QList<icalcomponent*> parts;
    for (icalcomponent* c = root ? icalcomponent_get_first_component(root.get(), ICAL_ANY_COMPONENT) : nullptr; c;
         c = icalcomponent_get_next_component(root.get(), ICAL_ANY_COMPONENT)) {
        parts << c;
    }
    for (icalcomponent* c : parts) {
        if (icalproperty* rid = icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY)) {
            return toLocal(icalproperty_get_recurrenceid(rid), zoneOf(root.get(), rid));
        }
    }
    return {};
}

QString icalInstanceText(const ICalItem& instance, const QString& recurrenceIdLine)
{
    ICalItem one = instance;
    one.siblings.clear();
    one.recurrence = ICalRecurrence();
    one.unmapped.removeIf([](const QString& p) { return p.startsWith(u"RECURRENCE-ID"); });
    one.unmapped << recurrenceIdLine;
    const QString text = QString::fromUtf8(writeICalItem(one));
    const QString kind = one.kind == ICalKind::Task ? QStringLiteral("VTODO") : QStringLiteral("VEVENT");
    const qsizetype from = text.indexOf(QStringLiteral("BEGIN:") + kind);
    const QString end = QStringLiteral("END:") + kind;
    const qsizetype to = text.indexOf(end, from);
    return from < 0 || to < 0 ? QString() : text.mid(from, to - from + end.size()) + QStringLiteral("\r\n");
}

bool icalSeriesOccurrences(const ICalItem& item, const QDateTime& from, const QDateTime& to, QList<ICalOccurrence>* out,
                           QString* error)
{
    out->clear();
    if (!item.start.isValid()) return true;
    const QByteArray data = writeICalItem(item);
    QList<QDateTime> starts;
    if (!icalOccurrences(data, from, to, &starts, error)) return false;
    // The series' values as a one-off: no rule, no further dates, no instances of its own.
    ICalItem single = item;
    single.recurrence = ICalRecurrence();
    single.siblings.clear();
    single.unmapped.clear();
    for (const QString& kept : item.unmapped) {
        const QString name = kept.section(u':', 0, 0).section(u';', 0, 0).toUpper();
        if (name != u"RRULE" && name != u"EXRULE" && name != u"RDATE" && name != u"EXDATE") single.unmapped << kept;
    }
    const qint64 length = item.end.isValid() ? item.start.secsTo(item.end) : -1;
    const auto occurrence = [&](const QDateTime& start) {
        ICalOccurrence o;
        o.recurrenceId = start;
        o.item = single;
        o.item.start = start;
        o.item.end = length >= 0 ? (item.allDay ? QDateTime(start.date().addDays(item.start.date().daysTo(item.end.date())), QTime(0, 0))
                                                : start.addSecs(length))
                                 : QDateTime();
        return o;
    };
    // The overridden instances, each by the start the series gives it.
    QList<ICalOccurrence> overrides;
    ComponentPtr root(icalparser_parse_string(data.constData()));
    // Found first: reading a zone walks the calendar's components, which moves their iterator.
    QList<icalcomponent*> instances;
    for (icalcomponent* c = root ? icalcomponent_get_first_component(root.get(), ICAL_ANY_COMPONENT) : nullptr; c;
         c = icalcomponent_get_next_component(root.get(), ICAL_ANY_COMPONENT)) {
        const icalcomponent_kind k = icalcomponent_isa(c);
        if ((k == ICAL_VEVENT_COMPONENT || k == ICAL_VTODO_COMPONENT) && icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY)) {
            instances << c;
        }
    }
    QList<int> sequences;
    for (icalcomponent* c : instances) {
        icalproperty* rid = icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY);
        ICalOccurrence o;
        o.recurrenceId = toLocal(icalproperty_get_recurrenceid(rid), zoneOf(root.get(), rid));
        bool endBeforeStart = false;
        mapComponent(root.get(), c, &o.item, &endBeforeStart);
        o.item.unmapped.removeIf([](const QString& p) { return p.startsWith(u"RECURRENCE-ID"); });
        if (!o.item.start.isValid()) o.item.start = o.recurrenceId;
        // An instance without an end of its own, or with one before its start, lasts as its series does.
        if ((!o.item.end.isValid() || endBeforeStart) && length >= 0 && o.item.allDay == item.allDay) {
            o.item.end = item.allDay ? QDateTime(o.item.start.date().addDays(item.start.date().daysTo(item.end.date())), QTime(0, 0))
                                     : o.item.start.addSecs(length);
        }
        // One occurrence overridden twice (a scheduling message's copies): the later revision stands,
        // by SEQUENCE, then by its place in the file.
        const int sequence = icalcomponent_get_sequence(c);
        const auto same = std::find_if(overrides.begin(), overrides.end(),
                                       [&](const ICalOccurrence& x) { return x.recurrenceId == o.recurrenceId; });
        if (same != overrides.end()) {
            const qsizetype at = same - overrides.begin();
            if (sequence >= sequences.at(at)) {
                *same = o;
                sequences[at] = sequence;
            }
            continue;
        }
        overrides << o;
        sequences << sequence;
    }
    for (const QDateTime& start : starts) {
        const bool overridden = std::any_of(overrides.begin(), overrides.end(),
                                            [&](const ICalOccurrence& o) { return o.recurrenceId == start; });
        if (!overridden) *out << occurrence(start);
    }
    // An overridden instance is kept wherever it was moved (before the series' first start, or out
    // of the days asked for) while the occurrence it takes the place of is among them.
    for (const ICalOccurrence& o : overrides) {
        if (o.item.status.compare(u"CANCELLED", Qt::CaseInsensitive) == 0) continue;
        if ((o.item.start >= from && o.item.start <= to) || (o.recurrenceId >= from && o.recurrenceId <= to)) *out << o;
    }
    std::stable_sort(out->begin(), out->end(),
                     [](const ICalOccurrence& a, const ICalOccurrence& b) { return a.item.start < b.item.start; });
    return true;
}

} // namespace qv::sync
