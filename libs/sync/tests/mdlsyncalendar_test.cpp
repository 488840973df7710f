// The calendar transfer's match test and ranges as tables, the recurrence of each repeat kind, and a
// calendar row written into a VEVENT by the map: each event read back by python3-icalendar with the
// same values, and a month series expanded by libical, python3-dateutil and the calendar's own rule
// to the same days.
#include "goldenfiles.h"
#include "mdlsyncalendar.h"

#include "clssynoutlook.h"
#include "folderstore.h"
#include "datevalue.h"
#include "repeatrule.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

#include <libical/ical.h>

#include <gtest/gtest.h>

#include <iostream>

namespace qv::sync::calendartest {
namespace {

// Gives a date column's value: the day at midnight. The rows keep the day and the time of day in
// separate columns, so this value carries no hour of its own. value() is taken unchecked, so the
// numbers must form a real date.
Variant day(int y, int m, int d)
{
    return Variant::fromDate(dates::fromDateTime(QDate(y, m, d), QTime(0, 0)).value());
}

// Gives a time column's value from a null QDate, so that the time of day stands without a day. The
// last case of the match table uses a time dated 2001-01-01 instead, to show that such a date part
// is ignored when the start is compared.
Variant clock(int h, int m, int s = 0)
{
    return Variant::fromDate(dates::fromDateTime(QDate(), QTime(h, m, s)).value());
}

// A null pointer becomes a Null Variant, while "" stays an empty string. The tables need both,
// since a Null subject, type, date or time is a case of its own.
Variant text(const char* s)
{
    return s ? Variant::fromString(QString::fromUtf8(s)) : Variant::null();
}

// The end is set one hour after the start, and the range cases below count on that: an event put
// at 13:30 ends at 14:30. A case that needs another end, or none, changes it after the call.
ICalItem event(const char* summary, QDateTime start, const char* categories = "")
{
    ICalItem e;
    e.summary = QString::fromUtf8(summary);
    e.start = start;
    e.end = start.addSecs(3600);
    setEventCategories(e, QString::fromUtf8(categories));
    return e;
}

// Each case is judged twice: by the direct comparison and by the keys that a run over many rows
// uses. Both must give the same answer, so a change to one rule has to be made in the other as
// well.
TEST(IsSameAppointment, Table)
{
    // Start times are compared to the minute: 09:00 equals 09:00:40 but not 09:01. A Null start
    // time is not read as midnight, which is why that case puts the event at 00:00 and still
    // expects no match.
    const QDateTime nine(QDate(2004, 5, 6), QTime(9, 0));
    const struct {
        const char* what;
        ICalItem item;
        AppointmentRow row;
        bool same;
    } cases[] = {
        {"another letter case without categories matches whatever the type", event("visit LI", nine),
         {text("Visit Li"), text("Call"), day(2004, 5, 6), clock(9, 0)}, true},
        {"categories in another letter case", event("Visit", nine, "meeting"),
         {text("Visit"), text("Meeting"), day(2004, 5, 6), clock(9, 0)}, true},
        {"other categories", event("Visit", nine, "Call"), {text("Visit"), text("Meeting"), day(2004, 5, 6), clock(9, 0)}, false},
        {"categories against a row without a type", event("Visit", nine, "Call"), {text("Visit"), text(nullptr), day(2004, 5, 6), clock(9, 0)}, false},
        {"09:00 against 09:00:40", event("Visit", nine), {text("Visit"), text(nullptr), day(2004, 5, 6), clock(9, 0, 40)}, true},
        {"09:00 against 09:01", event("Visit", nine), {text("Visit"), text(nullptr), day(2004, 5, 6), clock(9, 1)}, false},
        {"another day", event("Visit", nine), {text("Visit"), text(nullptr), day(2004, 5, 7), clock(9, 0)}, false},
        {"no start time matches nothing", event("Visit", QDateTime(QDate(2004, 5, 6), QTime(0, 0))),
         {text("Visit"), text(nullptr), day(2004, 5, 6), text(nullptr)}, false},
        {"a Null subject is the empty one", event("", nine), {text(nullptr), text(nullptr), day(2004, 5, 6), clock(9, 0)}, true},
        {"a start time with a date part of its own", event("Visit", nine),
         {text("Visit"), text(nullptr), day(2004, 5, 6), Variant::fromDate(dates::fromDateTime(QDate(2001, 1, 1), QTime(9, 0)).value())}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSameAppointment(c.item, c.row), c.same) << c.what;
        // The run's map finds the same: equal keys and the type within the key.
        const QString key = appointmentRowKey(c.row);
        // The type is tested apart from the key because an event without categories matches a row
        // of whatever type, which equal keys could not express. The test for an empty key comes
        // first: a row without a usable start must match nothing, even if the event's key were
        // empty too.
        EXPECT_EQ(!key.isEmpty() && key == appointmentEventKey(c.item) && appointmentTypeMatches(c.item, c.row.type), c.same) << c.what;
    }
}

// The setting transItem chooses the rule: 0 takes everything, 1 what is still to come, 2 a window
// of days around today, and a value such as 7 takes nothing. Rows and events have separate
// functions, and they differ where an end is absent.
TEST(CalendarRange, RowsAndEventsByTheSettings)
{
    CalendarRange future;
    future.transItem = 1;
    future.today = QDate(2026, 3, 10);
    // The seconds differ from those in now, and both lie inside the minute 14:30. An end at
    // 14:30:00 therefore counts as past and one at 14:31:00 as still to come, for rows and events
    // alike.
    future.serverTime = QTime(14, 30, 45);
    future.now = QDateTime(future.today, QTime(14, 30, 20));
    CalendarRange window = future;
    window.transItem = 2;
    // With today at 10 March, two days before and three after give 8 to 13 March, both ends
    // included; the cases probe 7, 8, 13 and 14 March.
    window.prior = 2;
    window.after = 3;
    CalendarRange all = future;
    all.transItem = 0;
    CalendarRange other = future;
    other.transItem = 7;
    const struct {
        const char* what;
        const CalendarRange* range;
        Variant date;
        Variant end;
        bool in;
    } rows[] = {
        {"all: a row without a date", &all, text(nullptr), text(nullptr), true},
        {"future: today ending at the server's minute", &future, day(2026, 3, 10), clock(14, 30), false},
        {"future: today ending a minute later", &future, day(2026, 3, 10), clock(14, 31), true},
        {"future: today without an end time", &future, day(2026, 3, 10), text(nullptr), false},
        {"future: tomorrow", &future, day(2026, 3, 11), text(nullptr), true},
        {"future: yesterday", &future, day(2026, 3, 9), clock(23, 0), false},
        {"future: no date", &future, text(nullptr), clock(23, 0), false},
        {"window: the first day", &window, day(2026, 3, 8), text(nullptr), true},
        {"window: the day before", &window, day(2026, 3, 7), text(nullptr), false},
        {"window: the last day", &window, day(2026, 3, 13), text(nullptr), true},
        {"window: the day after", &window, day(2026, 3, 14), text(nullptr), false},
        {"window: no date", &window, text(nullptr), text(nullptr), false},
        {"another setting: nothing", &other, day(2026, 3, 11), text(nullptr), false},
    };
    for (const auto& r : rows) EXPECT_EQ(rowInRange(*r.range, r.date, r.end), r.in) << r.what;

    const auto at = [](int d, int h, int m) { return QDateTime(QDate(2026, 3, d), QTime(h, m)); };
    // An event without an end passes the future setting but not the window, although its start on
    // 10 March lies inside the window. A row of today without an end time does the opposite: it is
    // left out of the future setting.
    ICalItem noEnd = event("x", at(10, 9, 0));
    noEnd.end = QDateTime();
    // Starts on 1 March, a week before the window opens, and ends on its first day, 8 March. It is
    // expected to be in, so an event that began earlier is not dropped for its start alone.
    ICalItem spanning = event("x", at(1, 9, 0));
    spanning.end = at(8, 9, 0);
    const struct {
        const char* what;
        const CalendarRange* range;
        ICalItem item;
        bool in;
    } items[] = {
        {"future: ending this minute", &future, event("x", at(10, 13, 30)), false},
        {"future: ending next minute", &future, event("x", at(10, 13, 31)), true},
        {"future: without an end", &future, noEnd, true},
        {"window: starting on its first day", &window, event("x", at(8, 9, 0)), true},
        {"window: ending on its first day", &window, spanning, true},
        {"window: before it", &window, event("x", at(7, 9, 0)), false},
        {"window: without an end", &window, noEnd, false},
        {"another setting", &other, event("x", at(11, 9, 0)), false},
    };
    for (const auto& i : items) EXPECT_EQ(eventInRange(*i.range, i.item), i.in) << i.what;
}

// Checks how a row names its repeat kind, then the rule made from that kind and the first date.
// The numbers 1 to 6 stand for daily, weekly, monthly, every three months, every six months and
// yearly; 0 means that no kind was recognised.
TEST(CalendarRecurrence, EachKindFromItsFirstDate)
{
    // The code first; without one, the kind's Chinese name.
    EXPECT_EQ(repeatKindOf(Variant::fromLong(2), text("Weekly")), 2);
    EXPECT_EQ(repeatKindOf(Variant::fromLong(6), text(nullptr)), 6);
    EXPECT_EQ(repeatKindOf(text(nullptr), text("每周")), 2);
    EXPECT_EQ(repeatKindOf(text(nullptr), text("每半年")), 5);
    EXPECT_EQ(repeatKindOf(text(nullptr), text("Weekly")), 0);
    // A code outside the known ones gives 0 and not an error, and so does the English name without
    // a code. FillRecurrencePattern then leaves the rule alone for such a row.
    EXPECT_EQ(repeatKindOf(Variant::fromLong(9), text(nullptr)), 0);
    // Days that some months lack need more than a plain BYMONTHDAY, which would skip those months.
    // The 31st becomes -1, the last day. The 30th becomes 28,29,30 with BYSETPOS -1, which takes
    // the latest of these that exists: 28 in February 2005, 30 in April. A yearly 29 February
    // works the same way within month 2, giving 28 in 2005 and 29 in 2008. A yearly 31 January
    // stays plain, as January has that day every year.
    const struct {
        qint32 kind;
        QDate first;
        const char* rule; // FREQ;INTERVAL;BYDAY;BYMONTHDAY;BYMONTH;BYSETPOS
    } cases[] = {
        {1, QDate(2004, 5, 3), "DAILY;1;;;;"},
        {2, QDate(2004, 5, 5), "WEEKLY;1;WE;;;"},
        {3, QDate(2004, 5, 15), "MONTHLY;1;;15;;"},
        {4, QDate(2004, 5, 15), "MONTHLY;3;;15;;"},
        {5, QDate(2004, 5, 15), "MONTHLY;6;;15;;"},
        {6, QDate(2004, 3, 15), "YEARLY;1;;15;3;"},
        {3, QDate(2005, 1, 31), "MONTHLY;1;;-1;;"},
        {3, QDate(2005, 1, 30), "MONTHLY;1;;28,29,30;;-1"},
        {4, QDate(2005, 1, 29), "MONTHLY;3;;28,29;;-1"},
        {6, QDate(2004, 2, 29), "YEARLY;1;;28,29;2;-1"},
        {6, QDate(2004, 1, 31), "YEARLY;1;;31;1;"},
    };
    // An empty list joins to an empty string, so a part that is not set shows as nothing between
    // two semicolons. A leftover BYDAY or BYSETPOS would thus make the comparison fail.
    const auto join = [](const QList<int>& l) {
        QStringList s;
        for (int v : l) s << QString::number(v);
        return s.join(u',');
    };
    for (const auto& c : cases) {
        ICalRecurrence r;
        ASSERT_EQ(FillRecurrencePattern(r, c.kind, c.first), 0);
        const QString got = r.frequency + u';' + QString::number(r.interval) + u';' + r.byDay.join(u',') + u';'
                            + join(r.byMonthDay) + u';' + join(r.byMonth) + u';' + join(r.bySetPos);
        EXPECT_EQ(got.toStdString(), c.rule) << c.kind << " " << c.first.toString(Qt::ISODate).toStdString();
    }
    // Another kind keeps what the rule was.
    ICalRecurrence kept;
    kept.frequency = QStringLiteral("WEEKLY");
    kept.byDay = {QStringLiteral("FR")};
    const ICalRecurrence before = kept;
    // Kind 0 also returns 0, so the result does not tell the caller whether a rule was written.
    ASSERT_EQ(FillRecurrencePattern(kept, 0, QDate(2004, 5, 5)), 0);
    EXPECT_EQ(kept, before);
}

// The calendar map as the local database holds it.
const QList<SynMapRow>& calendarMap()
{
    // Pairs a row's column with the event property it fills; the same list serves filling and
    // reading back. Start time, end time, duration, repeat code and last date are not in it, yet
    // the cases below depend on them: the conversion asks for those columns by itself.
    static const QList<SynMapRow> map{
        {QStringLiteral("F_ACTNAME"), QStringLiteral("Subject")},
        {QStringLiteral("F_ACTESDATE"), QStringLiteral("Start")},
        {QStringLiteral("F_ACTTYPE"), QStringLiteral("Categories")},
        {QStringLiteral("CONTACT_SURNAME"), QStringLiteral("Recipients")},
        {QStringLiteral("F_ACTNEEDALRM"), QStringLiteral("ReminderSet")},
        {QStringLiteral("F_ACTNEEDREPT"), QStringLiteral("IsRecurring")},
        {QStringLiteral("F_ACTCOMMENT"), QStringLiteral("Body")},
    };
    return map;
}

using Row = QHash<QString, Variant>;

// A one-off visit on 2004-05-06 09:30 for 01:15, with the reminder on.
Row visit()
{
    // The duration is a time of day, 01:15 on the epoch date, and 09:30 plus 01:15 gives the same
    // 10:45 as the end time column. The case without a duration tells the two apart: a one-off
    // then ends at 09:30 even though the end time still says 10:45.
    return {
        {QStringLiteral("F_ACTNAME"), text("Visit Li Ming")},
        {QStringLiteral("F_ACTTYPE"), text("Visit")},
        {QStringLiteral("F_ACTESDATE"), day(2004, 5, 6)},
        {QStringLiteral("F_ACTESTIME"), clock(9, 30)},
        {QStringLiteral("F_ACTEETIME"), clock(10, 45)},
        {QStringLiteral("ACT_DURATION"), Variant::fromDate(dates::fromDateTime(dates::epoch(), QTime(1, 15)).value())},
        {QStringLiteral("CONTACT_SURNAME"), text("Li")},
        {QStringLiteral("CONTACT_GIVENNAME"), text("Ming")},
        {QStringLiteral("F_ACTNEEDALRM"), Variant::fromBoolean(true)},
        {QStringLiteral("F_ACTNEEDREPT"), Variant::fromBoolean(false)},
        {QStringLiteral("F_ACTREPTIDX"), text(nullptr)},
        {QStringLiteral("FR_NAME"), text(nullptr)},
        {QStringLiteral("F_ACTREPTEDATE"), text(nullptr)},
        {QStringLiteral("F_ACTCOMMENT"), text(nullptr)},
    };
}

// Works on its own copy, so the row passed in can be used for further cases. A column set to Null
// stays in the row, which is different from a column that is absent.
Row with(Row row, std::initializer_list<std::pair<const char*, Variant>> changes)
{
    for (const auto& [name, value] : changes) row.insert(QString::fromLatin1(name), value);
    return row;
}

ContactColumn columns(const Row& row)
{
    // The row is captured by value because callers pass temporaries that may be gone when the
    // function is called. A column the row lacks gives nullopt; a column holding Null gives a Null
    // Variant.
    return [row](const QString& name) -> std::optional<Variant> {
        if (!row.contains(name)) return std::nullopt;
        return row.value(name);
    };
}

// A series as another program may have left it, to be overwritten.
ICalItem existingSeries()
{
    ICalItem e;
    e.uid = QStringLiteral("act-1");
    e.summary = QStringLiteral("Old");
    e.start = QDateTime(QDate(2004, 4, 1), QTime(8, 0));
    e.end = QDateTime(QDate(2004, 4, 1), QTime(8, 30));
    // 1 April 2004 is a Thursday, so the rule fits its own start. It has no UNTIL, and therefore
    // an UNTIL in a dump must have come from the row.
    e.recurrence.frequency = QStringLiteral("WEEKLY");
    e.recurrence.byDay = {QStringLiteral("TH")};
    return e;
}

TEST(CalendarConversion, RowsIntoEventsReadBackInPython)
{
    // The minutes come from shared state and not from the row, which only says whether there is a
    // reminder. This is the alarm=20 in the dumps.
    synState().AlarmMinutes = 20;
    // Carries a last date but no repeat code or name yet; each case adds its own. Without a kind
    // the fill would find no rule to write.
    const Row series = with(visit(), {{"F_ACTNEEDREPT", Variant::fromBoolean(true)}, {"F_ACTREPTEDATE", day(2004, 6, 30)}});
    // Mode 1 fills an empty event and mode 2 changes an existing one. With an unknown kind the old
    // weekly TH rule stays, but the start, the end and UNTIL=2004-06-30 still come from the row. A
    // series needs a start date and an end time, and a one-off a start time; without them the fill
    // is refused as a whole.
    const struct {
        const char* what;
        Row row;
        qint32 mode;
        ICalItem before;
        const char* dump; // the event's reference lines, as the python reader prints them; "" unchanged
    } cases[] = {
        {"09:30 + 01:15 -> 10:45", visit(), 1, {},
         "kind=event\nuid=act-1\nsummary=Visit Li Ming\nstart=2004-05-06T09:30:00\nend=2004-05-06T10:45:00\nalarm=20\ncategories=Visit"},
        {"no duration: zero length", with(visit(), {{"ACT_DURATION", text(nullptr)}}), 1, {},
         "kind=event\nuid=act-1\nsummary=Visit Li Ming\nstart=2004-05-06T09:30:00\nend=2004-05-06T09:30:00\nalarm=20\ncategories=Visit"},
        {"the reminder off clears it, a Null type the categories", with(visit(), {{"F_ACTNEEDALRM", Variant::fromBoolean(false)}, {"F_ACTTYPE", text(nullptr)}}), 2,
         [] {
             ICalItem e = event("Old", QDateTime(QDate(2004, 5, 1), QTime(8, 0)), "Call");
             e.uid = QStringLiteral("act-1");
             // The old event has both a reminder and a category, so their absence from the
             // expected dump shows that they were cleared and not merely left unset.
             e.alarmMinutesBefore = 15;
             return e;
         }(),
         "kind=event\nuid=act-1\nsummary=Visit Li Ming\nstart=2004-05-06T09:30:00\nend=2004-05-06T10:45:00"},
        {"an existing series keeps its start and end when the row is no series", visit(), 2, existingSeries(),
         "kind=event\nuid=act-1\nsummary=Visit Li Ming\nstart=2004-04-01T08:00:00\nend=2004-04-01T08:30:00\nrrule=FREQ=WEEKLY;INTERVAL=1;BYDAY=TH\nalarm=20\ncategories=Visit"},
        {"weekly from a Wednesday", with(series, {{"F_ACTESDATE", day(2004, 5, 5)}, {"F_ACTREPTIDX", Variant::fromLong(2)}}), 1, {},
         "kind=event\nuid=act-1\nsummary=Visit Li Ming\nstart=2004-05-05T09:30:00\nend=2004-05-05T10:45:00\nrrule=FREQ=WEEKLY;INTERVAL=1;UNTIL=2004-06-30;BYDAY=WE\nalarm=20\ncategories=Visit"},
        {"weekly by the English reference rows' code", with(series, {{"F_ACTESDATE", day(2004, 5, 5)}, {"F_ACTREPTIDX", Variant::fromLong(2)}, {"FR_NAME", text("Weekly")}}), 1, {},
         "kind=event\nuid=act-1\nsummary=Visit Li Ming\nstart=2004-05-05T09:30:00\nend=2004-05-05T10:45:00\nrrule=FREQ=WEEKLY;INTERVAL=1;UNTIL=2004-06-30;BYDAY=WE\nalarm=20\ncategories=Visit"},
        {"yearly on 15 March by its Chinese name", with(series, {{"F_ACTESDATE", day(2004, 3, 15)}, {"FR_NAME", text("每年")}}), 1, {},
         "kind=event\nuid=act-1\nsummary=Visit Li Ming\nstart=2004-03-15T09:30:00\nend=2004-03-15T10:45:00\nrrule=FREQ=YEARLY;INTERVAL=1;UNTIL=2004-06-30;BYMONTHDAY=15;BYMONTH=3\nalarm=20\ncategories=Visit"},
        {"quarterly on the 30th", with(series, {{"F_ACTESDATE", day(2005, 1, 30)}, {"F_ACTREPTIDX", Variant::fromLong(4)}, {"F_ACTREPTEDATE", day(2005, 12, 31)}}), 1, {},
         "kind=event\nuid=act-1\nsummary=Visit Li Ming\nstart=2005-01-30T09:30:00\nend=2005-01-30T10:45:00\nrrule=FREQ=MONTHLY;INTERVAL=3;UNTIL=2005-12-31;BYMONTHDAY=28,29,30;BYSETPOS=-1\nalarm=20\ncategories=Visit"},
        {"an unknown kind keeps the rule the event had", with(series, {{"F_ACTREPTIDX", Variant::fromLong(9)}}), 2, existingSeries(),
         "kind=event\nuid=act-1\nsummary=Visit Li Ming\nstart=2004-05-06T09:30:00\nend=2004-05-06T10:45:00\nrrule=FREQ=WEEKLY;INTERVAL=1;UNTIL=2004-06-30;BYDAY=TH\nalarm=20\ncategories=Visit"},
        {"a series without an end time changes nothing", with(series, {{"F_ACTEETIME", text(nullptr)}, {"F_ACTREPTIDX", Variant::fromLong(1)}}), 2, existingSeries(), ""},
        {"a series without a start date changes nothing", with(series, {{"F_ACTESDATE", text(nullptr)}, {"F_ACTREPTIDX", Variant::fromLong(1)}}), 2, existingSeries(), ""},
        {"a one-off without a start time changes nothing", with(visit(), {{"F_ACTESTIME", text(nullptr)}}), 2,
         event("Old", QDateTime(QDate(2004, 5, 1), QTime(8, 0)), "Call"), ""},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ICalItem e = c.before;
        // Set before the copy below is taken, so that the comparison after a refused fill sees
        // only what the fill itself did.
        e.uid = QStringLiteral("act-1");
        const ICalItem before = e;
        QString error;
        const qint16 filled = FillOlAppointment(calendarMap(), columns(c.row), c.mode, e, &error);
        // An empty dump marks a refused fill: -1, a message, and an event equal to the copy. A
        // fill that wrote the subject first and then failed on the dates would be caught here.
        if (!*c.dump) {
            EXPECT_EQ(filled, -1);
            EXPECT_FALSE(error.isEmpty());
            EXPECT_EQ(e, before) << "the event is left as it was";
            continue;
        }
        ASSERT_EQ(filled, 0) << error.toStdString();
        // The stamp is the current time and so cannot stand in a fixed dump; it is checked here
        // with a minute's tolerance either way.
        EXPECT_LE(std::abs(e.stamp.secsTo(QDateTime::currentDateTimeUtc())), 60) << "the stamp is the time it was filled";
        const QString file = dir.filePath(QStringLiteral("e%1.ics").arg(++n));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(writeICalItem(e));
        // Closing flushes the buffer. Without it the Python process and the reader below could
        // find a short or empty file.
        out.close();
        const QString python = testing::runPythonDump(QStringLiteral("ical_dump.py"), file).trimmed();
        // An independent reader is asked first, because a mistake shared by our writer and our
        // reader would cancel out in a round trip.
        EXPECT_EQ(python.toStdString(), c.dump);
        // Our own reader gives the same values back.
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        ICalItem read;
        ASSERT_TRUE(readICalItem(in.readAll(), &read, &error)) << error.toStdString();
        EXPECT_EQ(testing::dumpICalItem(read).trimmed().toStdString(), c.dump);
    }
    // Another mode changes nothing.
    ICalItem untouched = existingSeries();
    QString error;
    // A mode other than 1 or 2, here 3, also returns 0, so success does not mean that the event
    // was filled.
    EXPECT_EQ(FillOlAppointment(calendarMap(), columns(visit()), 3, untouched, &error), 0);
    EXPECT_EQ(untouched, existingSeries());
}

// The days of a series from libical's own iterator over the event's text.
QList<QDate> libicalDays(const QByteArray& ics)
{
    // Expects text with a VEVENT that has an RRULE, and a rule that ends, as the loop runs until
    // the iterator is exhausted. Only the rule is expanded here; RDATE and EXDATE play no part.
    QList<QDate> out;
    icalcomponent* root = icalparser_parse_string(ics.constData());
    icalcomponent* e = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT);
    const icalrecurrencetype rule = icalproperty_get_rrule(icalcomponent_get_first_property(e, ICAL_RRULE_PROPERTY));
    icalrecur_iterator* it = icalrecur_iterator_new(rule, icalcomponent_get_dtstart(e));
    // libical reports the end of a series with the null time, not with an error.
    for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t); t = icalrecur_iterator_next(it)) {
        out << QDate(t.year, t.month, t.day);
    }
    // The event is part of the root and is released with it, so only the iterator and the root are
    // freed.
    icalrecur_iterator_free(it);
    icalcomponent_free(root);
    return out;
}

// Three expansions of one series must agree: the calendar's rule, libical and Python. From 31
// January to 31 May 2005 the days are 31 January, 28 February, 31 March, 30 April and 31 May.
TEST(CalendarConversion, AMonthSeriesFromThe31stFallsOnTheDaysOfTheCalendarsRule)
{
    const Row row = with(visit(), {{"F_ACTNEEDREPT", Variant::fromBoolean(true)}, {"F_ACTESDATE", day(2005, 1, 31)},
                                   {"F_ACTREPTIDX", Variant::fromLong(3)}, {"F_ACTREPTEDATE", day(2005, 5, 31)}});
    ICalItem e;
    e.uid = QStringLiteral("act-31");
    QString error;
    ASSERT_EQ(FillOlAppointment(calendarMap(), columns(row), 1, e, &error), 0);
    const QByteArray ics = writeICalItem(e);
    const auto rule = repeatrule::RepeatRule::fromCode(3);
    ASSERT_TRUE(rule);
    // The range asked for, from the start of 2005 to the start of 2006, is wider than the series,
    // so it is the last date, 31 May, that ends the list.
    const QList<QDate> expected = rule->occurrences(QDate(2005, 1, 31), QDate(2005, 5, 31), QDate(2005, 1, 1), QDate(2006, 1, 1));
    // Ties the calendar's rule to written-out days before it serves as the measure for the others;
    // February must fall back to the 28th and not be left out.
    ASSERT_EQ(expected.mid(0, 3), (QList<QDate>{QDate(2005, 1, 31), QDate(2005, 2, 28), QDate(2005, 3, 31)}));
    EXPECT_EQ(libicalDays(ics), expected);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("m.ics"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(ics);
    out.close();
    // python3-vobject's rule set, which python3-dateutil expands.
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, vobject\n"
                            "e = vobject.readOne(open(sys.argv[1]).read()).vevent\n"
                            "print(' '.join(d.date().isoformat() for d in e.getrruleset()))\n"),
             file});
    // Also false when the interpreter cannot be started, so a machine without it fails here
    // instead of passing unnoticed.
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QStringList days;
    for (const QDate& d : expected) days << d.toString(Qt::ISODate);
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed().toStdString(), days.join(u' ').toStdString());
}

// Every repeating item of the real-world calendars, read where they lie (each UID of a file on its
// own, as the folder store lists them), over two years from its start: written back, libical's
// iterator gives the same occurrences as on the original (rule, RDATE and EXDATE kept); where a repeat
// kind holds the rule, the calendar's own rule lists the same days up to the activity's last date; any
// other is named with what is taken instead.
TEST(CalendarConversion, RealWorldRepeatRulesAgainstLibicalsIterator)
{
    // The environment variable takes precedence over the directory set at build time. If the
    // directory does not exist the test is skipped, not failed.
    const QByteArray corpusEnv = qgetenv("QUORVEL_CORPUS_DIR");
    const QDir corpus(corpusEnv.isEmpty() ? QStringLiteral(QUORVEL_CORPUS_DIR) : QString::fromLocal8Bit(corpusEnv));
    if (!corpus.exists()) GTEST_SKIP() << "the real-world files are not beside the project: " << corpus.path().toStdString();
    QTemporaryDir dir;
    FolderStore store(dir.path());
    QString error;
    ASSERT_TRUE(store.createCollection(QStringLiteral("c"), {}, &error));
    for (const qv::sync::testing::CorpusFolder& folder : qv::sync::testing::calendarCorpusFolders(corpus)) {
        const QDir& files = folder.dir;
        for (const QString& name : files.entryList({QStringLiteral("*.ics")}, QDir::Files)) {
            QFile in(files.filePath(name));
            // The files are put straight into the collection's folder. The source folder's name
            // goes in front so that files of the same name from two folders do not overwrite each
            // other.
            QFile out(dir.filePath(QStringLiteral("c/") + folder.name + u'-' + name));
            ASSERT_TRUE(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
            out.write(in.readAll());
        }
    }
    QList<StoreItemRef> listed;
    ASSERT_TRUE(store.items(QStringLiteral("c"), &listed, &error)) << error.toStdString();
    int repeating = 0;
    int held = 0;
    int named = 0;
    for (const StoreItemRef& ref : listed) {
        QByteArray data;
        QString etag;
        ASSERT_EQ(store.fetch(QStringLiteral("c"), ref.href, &data, &etag, &error), StoreResult::Ok);
        ICalItem item;
        if (!readICalItem(data, &item, &error) || item.kind != ICalKind::Event || !item.start.isValid()) continue;
        // RDATE and EXDATE are not part of the recurrence but stay among the unmapped properties.
        // An item with extra dates and no rule would otherwise pass for a single event and be
        // skipped.
        const bool hasDates = std::any_of(item.unmapped.begin(), item.unmapped.end(), [](const QString& p) {
            return p.startsWith(u"RDATE") || p.startsWith(u"EXDATE");
        });
        if (item.recurrence.isEmpty() && !hasDates) continue;
        ++repeating;
        SCOPED_TRACE(ref.href.toStdString());
        // One second before the start, so that the first occurrence lies inside the range and not
        // on its edge; 731 days cover two years with a leap day.
        const QDateTime from = item.start.addSecs(-1);
        const QDateTime to = item.start.addDays(731);
        QList<QDateTime> original;
        ASSERT_TRUE(icalOccurrences(data, from, to, &original, &error)) << error.toStdString();
        QList<QDateTime> written;
        ASSERT_TRUE(icalOccurrences(writeICalItem(item), from, to, &written, &error)) << error.toStdString();
        EXPECT_EQ(written, original) << writeICalItem(item).toStdString();
        QString why;
        // Gives 0 when no repeat kind can hold the item's rule, and then a reason in why.
        const qint32 kind = eventRepeatKind(item, &why);
        QList<AppointmentValue> values;
        ASSERT_EQ(ReadOlAppointment(calendarMap(), item, &values), 0);
        // A column the conversion did not supply comes back as Null, so the checks below must also
        // cope with a value that does not convert.
        const auto valueOf = [&](const char* column) {
            for (const AppointmentValue& v : values)
                if (v.column == QString::fromLatin1(column)) return v.value;
            return Variant::null();
        };
        const Result<bool> repeats = valueOf("F_ACTNEEDREPT").toBoolean();
        if (kind == 0) {
            ++named;
            EXPECT_FALSE(why.isEmpty());
            // Passes both when the repeat flag is false and when it has no usable value; what must
            // not happen is a true flag without a kind behind it.
            EXPECT_FALSE(repeats.ok() && repeats.value()) << "shown by its first occurrence alone";
            continue;
        }
        ++held;
        ASSERT_TRUE(repeats.ok() && repeats.value());
        // Compared as text, so the check does not depend on which number type the Variant holds.
        EXPECT_EQ(valueOf("F_ACTREPTIDX").displayText(), QString::number(kind));
        const Result<double> last = valueOf("F_ACTREPTEDATE").toDate();
        // A series held by a kind must come with a last date, because the calendar's rule takes it
        // as the end of its list.
        ASSERT_TRUE(last.ok());
        const QDate first = item.start.date();
        const QList<QDate> days = repeatrule::RepeatRule::fromCode(kind)->occurrences(first, dates::toDate(last.value()), first,
                                                                                      to.date().addDays(1));
        QList<QDate> expected;
        // Occurrences carry a time while the calendar's rule lists days, so they are reduced to
        // dates before the comparison.
        for (const QDateTime& t : original)
            if (t < to) expected << t.date();
        EXPECT_EQ(days, expected);
    }
    std::cerr << repeating << " repeating items: " << held << " held by a repeat kind, " << named << " named\n";
    // Lower bounds against an empty success: if the files were not found, or nearly every item
    // were skipped above, the loop would check nothing and still pass.
    EXPECT_GT(repeating, 20);
    EXPECT_GT(held, 2);
}

} // namespace
} // namespace qv::sync::calendartest
