/*
 * Turns a repeating event into dated occurrences and gives each a text key that links can store. A
 * member UID is the group, '#', then the occurrence key; the functions here build that text and
 * take it apart again. seriesTaken() expands the event over the days seriesWindow() picks, while
 * seriesVersion() condenses the members into one number to compare between runs.
 */
#include "synseries.h"

#include <algorithm>

namespace qv::sync {

namespace {

const QString kSeries = QStringLiteral("series:");
// The key's length tells the two forms apart when it is read back: 8 characters for a date, 15
// with a time.
const QString kDateKey = QStringLiteral("yyyyMMdd");
const QString kTimeKey = QStringLiteral("yyyyMMdd'T'HHmmss");

} // namespace

bool isSeriesLink(const QString& id)
{
    return id.startsWith(kSeries);
}

QString seriesOfMember(const QString& memberUid)
{
    // The group's own link has the prefix but no '#', so it gives an empty string here.
    return isSeriesLink(memberUid) && memberUid.contains(u'#') ? memberUid.section(u'#', 0, 0) : QString();
}

QString seriesOccurrenceKey(const QString& memberUid)
{
    return memberUid.section(u'#', 1);
}

QString seriesMemberUid(const QString& group, const QString& occurrenceKey)
{
    return group + u'#' + occurrenceKey;
}

QString seriesKeyOf(const ICalOccurrence& occurrence, bool allDay)
{
    return occurrence.recurrenceId.toString(allDay ? kDateKey : kTimeKey);
}

QDateTime seriesKeyTime(const QString& key)
{
    return key.size() == 8 ? QDateTime(QDate::fromString(key, kDateKey), QTime(0, 0)) : QDateTime::fromString(key, kTimeKey);
}

qint32 seriesVersion(QList<QPair<QString, qint32>> members)
{
    if (members.isEmpty()) return 0;
    // Sorting makes the result independent of the order the members were read in.
    std::sort(members.begin(), members.end());
    // FNV-1a: the same members give the same number in every run and on every machine.
    quint32 h = 2166136261u;
    for (const auto& [id, count] : members) {
        // The separators keep neighbours distinct: a1 with count 2 and a with count 12 would
        // otherwise both hash as a12.
        const QByteArray bytes = id.toUtf8() + ':' + QByteArray::number(count) + '\n';
        for (const char c : bytes) {
            h ^= quint8(c);
            h *= 16777619u;
        }
    }
    // Dropping the top bit keeps the version from being negative.
    return qint32(h & 0x7fffffffu);
}

bool isUnheldSeries(const ICalItem& event, QString* why)
{
    QString reason;
    // Kind 0 alone is not enough: only a reason beside it marks a series that cannot be held.
    const bool unheld = event.start.isValid() && eventRepeatKind(event, &reason) == 0 && !reason.isEmpty();
    if (why) *why = reason;
    return unheld;
}

QPair<QDateTime, QDateTime> seriesWindow(const CalendarRange& range)
{
    const QTime midnight(0, 0);
    switch (range.transItem) {
    case 1: return {range.now, QDateTime(range.today.addDays(366), midnight)};
    case 2:
        // The end is the last second of the final day: with after = 0, today at 23:59:59.
        return {QDateTime(range.today.addDays(-range.prior), midnight),
                QDateTime(range.today.addDays(range.after + 1), midnight).addSecs(-1)};
    default: return {QDateTime(range.today.addDays(-365), midnight), QDateTime(range.today.addDays(366), midnight)};
    }
}

bool seriesTaken(const ICalItem& event, const CalendarRange& range, QList<ICalOccurrence>* out, bool* capped, QString* error)
{
    *capped = false;
    const auto [from, to] = seriesWindow(range);
    if (!icalSeriesOccurrences(event, from, to, out, error)) return false;
    // A series of other years shows where it lies rather than nothing.
    if (out->isEmpty() && range.transItem == 0
        && !icalSeriesOccurrences(event, event.start.addSecs(-1), event.start.addDays(731), out, error)) {
        return false;
    }
    if (out->size() > kSeriesMost) {
        out->resize(kSeriesMost);
        *capped = true;
    }
    return true;
}

QString seriesExcludeLine(const ICalItem& event, const QString& key, const char* name)
{
    const QString property = QString::fromLatin1(name);
    if (event.allDay) return property + QStringLiteral(";VALUE=DATE:") + key.left(8);
    if (event.zone == u"floating") return property + u':' + key;
    const QDateTime local = QDateTime::fromString(key, kTimeKey);
    // At UTC+8, key 20240305T090000 is written as 20240305T010000Z.
    return property + u':' + local.toUTC().toString(kTimeKey) + u'Z';
}

} // namespace qv::sync
