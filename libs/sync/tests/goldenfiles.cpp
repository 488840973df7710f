// Values are printed with line breaks as "\n" so every value stays on its line.
#include "goldenfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <ctime>

namespace qv::sync::testing {

namespace {

// Turns parsed cards and calendar items into plain "key=value" lines in a fixed order, so that two
// readers' results can be compared as text. The dump functions send each field through one helper,
// which drops empty values and keeps a value on one line. Beside them are helpers that find and
// read the test data, run a Python script for its output and collect the calendar folders of a
// corpus. Times are printed in local time, so the time zone set at the end of the file has to be
// in place before a dump is made.
QString flat(const QString& v)
{
    QString out = v;
    return out.replace(u'\n', QStringLiteral("\\n"));
}

// An empty value writes no line, so callers can pass unset fields without testing them first; a
// dump does not tell a field that is empty from one that is absent.
void add(QString* out, const char* key, const QString& value)
{
    if (!value.isEmpty()) *out += QString::fromLatin1(key) + u'=' + flat(value) + u'\n';
}

// Types "home" and "voice" with the value "123" give "home,voice/123". The slash is there even
// without types, so the result is never empty and add() keeps the entry.
QString typed(const VCardTyped& t)
{
    return t.types.join(u',') + u'/' + t.value;
}

QString timeText(const QDateTime& t, bool allDay)
{
    // An invalid time becomes an empty text, for which add() writes no line.
    if (!t.isValid()) return {};
    // An all-day date is printed without conversion, so its day cannot shift. A time is converted:
    // 09:00 UTC prints as 17:00 in the zone set below.
    return allDay ? t.date().toString(Qt::ISODate) : t.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

} // namespace

QString dumpVCard(const VCard& card)
{
    QString out;
    add(&out, "uid", card.uid);
    add(&out, "fn", card.formattedName);
    // Needed because joining five empty parts still gives "||||", which add() would print.
    if (!card.name.isEmpty()) {
        add(&out, "n", QStringList{card.name.family, card.name.given, card.name.additional, card.name.prefixes,
                                   card.name.suffixes}.join(u'|'));
    }
    add(&out, "nickname", card.nicknames.join(u'|'));
    add(&out, "org", card.organization.join(u'|'));
    add(&out, "title", card.title);
    add(&out, "bday", card.birthday.toString(Qt::ISODate));
    add(&out, "anniversary", card.anniversary.toString(Qt::ISODate));
    for (const VCardTyped& t : card.phones) add(&out, "tel", typed(t));
    for (const VCardTyped& t : card.emails) add(&out, "email", typed(t));
    // All seven parts are joined even when empty, so a part is known by its position between the
    // bars.
    for (const VCardAddress& a : card.addresses) {
        add(&out, "adr", a.types.join(u',') + u'/'
                             + QStringList{a.poBox, a.extended, a.street, a.locality, a.region, a.postalCode, a.country}
                                   .join(u'|'));
    }
    for (const VCardTyped& t : card.related) add(&out, "related", typed(t));
    // Converted to UTC first, since the Z in the format is only a literal letter.
    if (card.rev.isValid()) add(&out, "rev", card.rev.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")));
    return out;
}

QString dumpICalItem(const ICalItem& item)
{
    QString out;
    // Whatever is not a task is printed as an event.
    add(&out, "kind", item.kind == ICalKind::Task ? QStringLiteral("task") : QStringLiteral("event"));
    add(&out, "uid", item.uid);
    add(&out, "summary", item.summary);
    add(&out, "description", item.description);
    add(&out, "location", item.location);
    add(&out, "allday", item.allDay ? QStringLiteral("yes") : QString());
    add(&out, "start", timeText(item.start, item.allDay));
    add(&out, "end", timeText(item.end, item.allDay));
    add(&out, "due", timeText(item.due, item.allDay));
    // Printed with its time even for an all-day item, because completion is a moment and not a
    // day.
    add(&out, "completed", timeText(item.completed, false));
    // A negative number stands for not set, so 0 percent is still printed; the alarm and the two
    // work values follow the same rule. For the priority, 0 is what iCalendar calls undefined, and
    // it gets no line.
    add(&out, "percent", item.percentComplete >= 0 ? QString::number(item.percentComplete) : QString());
    add(&out, "priority", item.priority > 0 ? QString::number(item.priority) : QString());
    add(&out, "status", item.status);
    if (!item.recurrence.isEmpty()) {
        const ICalRecurrence& r = item.recurrence;
        // The interval is written even when it is 1, and the parts have a fixed order, so equal
        // rules give equal text however their source wrote them. A monthly rule on day 15 gives
        // "FREQ=MONTHLY;INTERVAL=1;BYMONTHDAY=15".
        QStringList parts{QStringLiteral("FREQ=") + r.frequency, QStringLiteral("INTERVAL=") + QString::number(r.interval)};
        if (r.count > 0) parts << QStringLiteral("COUNT=") + QString::number(r.count);
        if (r.until.isValid()) parts << QStringLiteral("UNTIL=") + r.until.toString(Qt::ISODate);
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
        add(&out, "rrule", parts.join(u';'));
    }
    add(&out, "alarm", item.alarmMinutesBefore >= 0 ? QString::number(item.alarmMinutesBefore) : QString());
    add(&out, "categories", item.categories.join(u','));
    add(&out, "contact", item.contact);
    add(&out, "contacturi", item.contactUri);
    add(&out, "company", item.company);
    add(&out, "totalwork", item.totalWork >= 0 ? QString::number(item.totalWork) : QString());
    add(&out, "actualwork", item.actualWork >= 0 ? QString::number(item.actualWork) : QString());
    return out;
}

QString dataPath(const QString& name)
{
    return QDir(QStringLiteral(QUORVEL_SYNC_TEST_DATA)).filePath(name);
}

// A file that cannot be opened gives empty data, the same as an empty file.
QByteArray readData(const QString& name)
{
    QFile f(dataPath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString runPythonDump(const QString& script, const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {dataPath(script), file});
    // Covers a program that does not start, one still running after 60 seconds and one that
    // reports an error. The failure is returned as text, so a comparison with a dump fails and
    // shows the reason.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        return QStringLiteral("python failed: ") + QString::fromUtf8(p.readAllStandardError());
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Lists the matching folders of the corpus first, then those in its "new" subfolder. The entry
// holds the bare folder name, so the same name in both places gives two entries that differ only
// in their directory.
QList<CorpusFolder> calendarCorpusFolders(const QDir& corpus)
{
    QList<CorpusFolder> out;
    for (const QString& folder : corpus.entryList({QStringLiteral("ical-*")}, QDir::Dirs)) out.append({folder, QDir(corpus.filePath(folder))});
    const QDir newer(corpus.filePath(QStringLiteral("new")));
    for (const QString& folder : newer.entryList({QStringLiteral("ical-*")}, QDir::Dirs)) out.append({folder, QDir(newer.filePath(folder))});
    return out;
}

} // namespace qv::sync::testing

namespace {
// The golden times are written for one zone, so the machine's own zone must not move them; the
// Python readers inherit it.
const bool s_zoneSet = [] {
    // This runs while the program's statics are initialised; tzset() then makes the C library take
    // up the changed variable.
    qputenv("TZ", "Asia/Shanghai");
    ::tzset();
    // The value itself carries nothing; it gives the lambda a variable to initialise, which is
    // what makes it run.
    return true;
}();
} // namespace
