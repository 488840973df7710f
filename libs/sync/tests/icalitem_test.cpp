// Calendar items against hand-written .ics files: what is read (zones to local time), what is written
// back (read again by this library and by python3-icalendar) and what is kept unmapped.
#include "goldenfiles.h"
#include "icalitem.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace qv::sync {
namespace {

using testing::dumpICalItem;

// Checks reading, writing, scanning and series expansion of calendar items by sending iCalendar
// bytes through readICalItem, writing the item back with writeICalItem, and reading the result
// again. Expected values come from three places: reference files, instants worked out by hand in
// the cases, and python3 programs that parse the same data on their own. The helpers calendarOf,
// eventOf and utc build the inputs and instants for the later tests, and oracleSeries expands a
// series outside the library. The tests share no state, but several expected values hold only
// where the machine's local zone is Asia/Shanghai, eight hours ahead of UTC.
class GoldenICal : public ::testing::TestWithParam<const char*> {};

// One reference text is held against three readings: the item from the original file, the item
// from the written bytes, and Python's view of those same bytes. A value lost in writing shows in
// the second and third comparison, while a mistake that the library makes alike in reading and
// writing can still show in the third.
TEST_P(GoldenICal, ReadsWritesAndIsReadBackByPython)
{
    const QString name = QString::fromLatin1(GetParam());
    const QString ref = QString::fromUtf8(testing::readData(QStringLiteral("ical/") + name + QStringLiteral(".ref")));
    // An empty reference ends the test here, before an empty dump could match it and pass without
    // having checked anything.
    ASSERT_FALSE(ref.isEmpty());
    ICalItem item;
    QString error;
    ASSERT_TRUE(readICalItem(testing::readData(QStringLiteral("ical/") + name + QStringLiteral(".ics")), &item, &error)) << error.toStdString();
    EXPECT_EQ(dumpICalItem(item).toStdString(), ref.toStdString());

    const QByteArray written = writeICalItem(item);
    ICalItem again;
    ASSERT_TRUE(readICalItem(written, &again, &error)) << error.toStdString();
    EXPECT_EQ(dumpICalItem(again).toStdString(), ref.toStdString());
    // The properties kept unmapped must survive the round trip in the same order and number, since
    // the lists are compared as a whole.
    EXPECT_EQ(again.unmapped, item.unmapped);

    QTemporaryDir dir;
    const QString path = dir.filePath(name + QStringLiteral(".ics"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(written);
    // Closing flushes the buffered bytes to disk. Python opens the path as a separate process and
    // could otherwise find a file that is empty or cut short.
    out.close();
    // A failed run comes back as "python failed: ..." text, which cannot equal the reference, so
    // it fails this comparison and shows its reason there.
    EXPECT_EQ(testing::runPythonDump(QStringLiteral("ical_dump.py"), path).toStdString(), ref.toStdString())
        << written.toStdString();
}

// Each name stands for two files under ical/, the .ics input and its .ref text. A new name needs
// both, or the check for an empty reference or the read stops its test.
INSTANTIATE_TEST_SUITE_P(Files, GoldenICal,
                         ::testing::Values("allday", "daily", "weekly", "monthly", "yearly", "task"));

// An item goes back in the zone it came in, with its own VTIMEZONE, so its rule keeps counting there;
// one made here, or in UTC, in the machine's zone or UTC.
TEST(ICalItem, TimedItemsAreWrittenInTheirOwnZone)
{
    ICalItem item;
    QString error;
    ASSERT_TRUE(readICalItem(testing::readData(QStringLiteral("ical/daily.ics")), &item, &error));
    // The expected dump in New York is 09:00 at five hours behind UTC, which is 14:00 UTC and so
    // 22:00 in Shanghai. The expected value is built in local time, so it holds only with that
    // machine zone.
    EXPECT_EQ(item.start, QDateTime(QDate(2026, 1, 5), QTime(22, 0))) << "read in local time";
    EXPECT_EQ(item.zone, u"America/New_York");
    // The change is made in local time, 22:00 to 23:00, and must come out in the item's own zone
    // as 10:00 in New York. The COUNT=10 of the rule must stay as it was.
    item.start = item.start.addSecs(3600);
    const QByteArray written = writeICalItem(item);
    EXPECT_TRUE(written.contains("DTSTART;TZID=America/New_York:20260105T100000")) << written.toStdString();
    EXPECT_TRUE(written.contains("TZID:America/New_York\r\n")) << written.toStdString();
    EXPECT_TRUE(written.contains("RRULE:FREQ=DAILY;COUNT=10")) << written.toStdString();
    // This item was never read from a file and has no zone set, so the writer falls back to the
    // machine's zone. With the zone set to UTC the same 22:00 becomes 14:00 with a Z and no TZID.
    ICalItem mine;
    mine.uid = QStringLiteral("here");
    mine.start = QDateTime(QDate(2026, 1, 5), QTime(22, 0));
    EXPECT_TRUE(writeICalItem(mine).contains("DTSTART;TZID=Asia/Shanghai:20260105T220000")) << writeICalItem(mine).toStdString();
    mine.zone = QStringLiteral("UTC");
    EXPECT_TRUE(writeICalItem(mine).contains("DTSTART:20260105T140000Z")) << writeICalItem(mine).toStdString();
}

TEST(ICalItem, UnmappedPropertiesAndAlarmsAreKept)
{
    ICalItem item;
    QString error;
    ASSERT_TRUE(readICalItem(testing::readData(QStringLiteral("ical/allday.ics")), &item, &error));
    // The count is exact, so the test notices both a kept property that gets lost and a further
    // one that lands among the unmapped.
    ASSERT_EQ(item.unmapped.size(), 1);
    EXPECT_TRUE(writeICalItem(item).contains("X-QUORVEL-KEPT:stays"));
    ASSERT_TRUE(readICalItem(testing::readData(QStringLiteral("ical/task.ics")), &item, &error));
    EXPECT_TRUE(writeICalItem(item).contains("CATEGORIES:Phone"));
}

// scanICalItem must give the same verdict as the full readICalItem on each stream, and the same
// UID and kind where both accept it. The test pins this agreement rather than the verdict itself,
// so a change to what one of them accepts has to be made in the other too.
TEST(ICalItem, TheScanFindsWhatTheReadFinds)
{
    // The golden files, a folded UID with an escaped comma, a bare item, and what the read refuses.
    QList<QByteArray> streams;
    for (const char* name : {"allday", "daily", "weekly", "monthly", "yearly", "task"}) {
        streams << testing::readData(QStringLiteral("ical/") + QLatin1String(name) + QStringLiteral(".ics"));
    }
    // In the first stream the UID unfolds to "long-uid-that-is-folded,here": the line break with
    // the space after it goes, and the escaped comma loses its backslash. The VTIMEZONE before the
    // task and the UID inside its VALARM are there to mislead a scan that does not follow the
    // nesting. The third stream repeats one UID with a RECURRENCE-ID, while the last mixes an
    // event and a task of different UIDs.
    streams << QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTIMEZONE\r\nTZID:X\r\nEND:VTIMEZONE\r\nBEGIN:VTODO\r\n"
                          "UID:long-uid-that-\r\n is-folded\\,here\r\nSUMMARY:a\r\nBEGIN:VALARM\r\nUID:alarm-uid\r\n"
                          "ACTION:DISPLAY\r\nTRIGGER:-PT5M\r\nEND:VALARM\r\nEND:VTODO\r\nEND:VCALENDAR\r\n")
            << QByteArray("BEGIN:VEVENT\nUID:bare\nDTSTART:20260101T100000Z\nEND:VEVENT\n")
            << QByteArray("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:a\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nUID:a\r\n"
                          "RECURRENCE-ID:20260102T100000Z\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
            << QByteArray("not a calendar") << QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n")
            << QByteArray("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:a\r\nEND:VEVENT\r\nBEGIN:VTODO\r\nUID:b\r\nEND:VTODO\r\n"
                          "END:VCALENDAR\r\n");
    for (const QByteArray& stream : streams) {
        ICalItem item;
        QString readError;
        const bool read = readICalItem(stream, &item, &readError);
        QString uid;
        ICalKind kind = ICalKind::Event;
        QString scanError;
        ASSERT_EQ(scanICalItem(stream, &uid, &kind, &scanError), read) << stream.toStdString();
        // The error text is empty exactly when the stream is accepted, so a refusal without a
        // reason fails here, and so does a message left behind by a success.
        EXPECT_EQ(scanError.isEmpty(), read);
        if (!read) continue;
        EXPECT_EQ(uid, item.uid) << stream.toStdString();
        EXPECT_EQ(kind, item.kind) << stream.toStdString();
    }
}

// Both parts are inserted as they are, so they must bring their own CRLF line ends. With no zones
// the components follow PRODID directly, which lets a caller put a calendar property such as
// METHOD in front of its first event.
QByteArray calendarOf(const QByteArray& zones, const QByteArray& components)
{
    return QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\n") + zones + components + "END:VCALENDAR\r\n";
}

// Lines are given with a plain "\n" and become CRLF here. The last one needs its "\n" as well, or
// END:VEVENT would run on into it. The UID is "e" for each event built this way, so several of
// them in one calendar belong to one series. As the text is a C string, it ends at a NUL.
QByteArray eventOf(const char* lines)
{
    return "BEGIN:VEVENT\r\nUID:e\r\nDTSTAMP:20260101T000000Z\r\n" + QByteArray(lines).replace("\n", "\r\n") + "END:VEVENT\r\n";
}

// Gives an expected instant independent of the machine's zone. QDateTime compares two values by
// the moment they stand for, so toLocalTime() on the expected side does not alter the result of a
// comparison.
QDateTime utc(int y, int m, int d, int h, int min)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone::utc());
}

// What other programs write, read as the format means it: a zone by a publisher's path, a Windows
// name or an Olson name without its VTIMEZONE; a zone nobody knows read as local time and said; an
// end without a zone beside a start with one; an end before the start.
TEST(ICalItem, TimesAsOtherProgramsWriteThem)
{
    struct Case {
        const char* name;
        const char* lines;
        QDateTime start; // as an instant; local when floating
        // Left as {} where the case gives no DTEND; the default QDateTime is invalid and the loop
        // then skips the comparison of the end.
        QDateTime end;
        const char* note; // a read note it has, "" for none
    };
    // The expected instants follow from the offset on the day: 09:00 in Chicago on 2 March is
    // 15:00 UTC, 09:00 in Berlin is 08:00 UTC in March but 07:00 UTC in July, and 09:00 in Tokyo
    // is midnight UTC. A floating end of 14:00 beside a Berlin start is 13:00 UTC. The backwards
    // end of 17:30 is raised to the start, 23:30.
    const Case cases[] = {
        {"a publisher's path ending in an Olson name", "DTSTART;TZID=/example.org/20260101_1/America/Chicago:20260302T090000\n",
         utc(2026, 3, 2, 15, 0), {}, ""},
        {"a Windows zone name", "DTSTART;TZID=W. Europe Standard Time:20260302T090000\nDTEND;TZID=W. Europe Standard Time:20260302T100000\n",
         utc(2026, 3, 2, 8, 0), utc(2026, 3, 2, 9, 0), ""},
        {"a path ending in a Windows zone name", "DTSTART;TZID=/example.org/tz/Tokyo Standard Time:20260302T090000\n",
         utc(2026, 3, 2, 0, 0), {}, ""},
        {"an Olson name without VTIMEZONE, in summer time", "DTSTART;TZID=Europe/Berlin:20260702T090000\n", utc(2026, 7, 2, 7, 0), {}, ""},
        {"a zone nobody knows: local time, said", "DTSTART;TZID=Mars/Olympus_Mons:20260302T090000\n",
         QDateTime(QDate(2026, 3, 2), QTime(9, 0)), {}, "the time zone Mars/Olympus_Mons is not known"},
        {"a floating end beside a start in UTC: of the start's zone", "DTSTART:20260302T120000Z\nDTEND:20260302T160000\n",
         utc(2026, 3, 2, 12, 0), utc(2026, 3, 2, 16, 0), ""},
        {"a floating end beside a start in a zone: of that zone",
         "DTSTART;TZID=Europe/Berlin:20260302T120000\nDTEND:20260302T140000\n", utc(2026, 3, 2, 11, 0), utc(2026, 3, 2, 13, 0), ""},
        {"an end before the start: it ends as it starts", "DTSTART:20260302T233000Z\nDTEND:20260302T173000Z\n",
         utc(2026, 3, 2, 23, 30), utc(2026, 3, 2, 23, 30), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ICalItem item;
        QString error;
        ASSERT_TRUE(readICalItem(calendarOf({}, eventOf(c.lines)), &item, &error)) << error.toStdString();
        EXPECT_EQ(item.start, c.start.toLocalTime());
        if (c.end.isValid()) {
            EXPECT_EQ(item.end, c.end.toLocalTime());
        }
        // An empty note is a check too: the item must then carry no read note at all, so a zone
        // that is resolved, or an end that is adjusted, must not be reported as a problem.
        if (*c.note) {
            EXPECT_TRUE(item.readNotes.join(u' ').contains(QString::fromLatin1(c.note))) << item.readNotes.join(u' ').toStdString();
        } else {
            EXPECT_TRUE(item.readNotes.isEmpty()) << item.readNotes.join(u' ').toStdString();
        }
        // Written back and read again: the same instants.
        ICalItem again;
        ASSERT_TRUE(readICalItem(writeICalItem(item), &again, &error)) << error.toStdString();
        EXPECT_EQ(again.start, item.start) << writeICalItem(item).toStdString();
        EXPECT_EQ(again.end, item.end);
    }
}

// What is not an event or task is refused by what it is: a free/busy or journal calendar by its
// components, a stream with a NUL by the octet, one without BEGIN:VCALENDAR as not iCalendar; a
// calendar of several VCALENDARs (scheduling messages of one UID) is read, its latest revision
// the series.
TEST(ICalItem, WhatIsNotAnEventIsSaidAsSuch)
{
    struct Case {
        const char* name;
        // Held as a QByteArray, which knows its length, because one case contains a NUL that would
        // end a C string early.
        QByteArray data;
        const char* error;
    };
    // The NUL case is put in after eventOf has run, since that helper takes a C string. The
    // replacement is given its length of 11, nine characters of "SUMMARY:a" plus the NUL and the
    // "b"; without it the text would stop before the NUL.
    const Case cases[] = {
        {"free/busy only",
         calendarOf({}, "BEGIN:VFREEBUSY\r\nUID:f\r\nDTSTAMP:20260101T000000Z\r\nFREEBUSY:20260302T090000Z/PT1H\r\nEND:VFREEBUSY\r\n"),
         "The calendar file holds no event or task, only VFREEBUSY, which the calendar does not take."},
        {"journal only", calendarOf({}, "BEGIN:VJOURNAL\r\nUID:j\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Notes\r\nEND:VJOURNAL\r\n"),
         "The calendar file holds no event or task, only VJOURNAL, which the calendar does not take."},
        {"a NUL", calendarOf({}, eventOf("SUMMARY:a\n")).replace("SUMMARY:a", QByteArray("SUMMARY:a\0b", 11)),
         "The calendar item cannot be read: it holds a NUL character"},
        {"not iCalendar", "BEGIN:VCARD\r\nFN:x\r\nEND:VCARD\r\n",
         "The calendar item cannot be read: it has no BEGIN:VCALENDAR line, nor an event or task of its own"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ICalItem item;
        QString error;
        EXPECT_FALSE(readICalItem(c.data, &item, &error));
        // Only the start of the message is compared, so a reason may go on with further detail
        // after the pinned words.
        EXPECT_TRUE(error.startsWith(QString::fromLatin1(c.error))) << error.toStdString();
    }
    // Two whole VCALENDARs follow each other in one stream, both with UID "e". SEQUENCE 1 outranks
    // SEQUENCE 0, so the item must be the one at 10:00 with the summary "Moved", not a mixture of
    // both.
    const QByteArray messages = calendarOf({}, "METHOD:REQUEST\r\n" + eventOf("SEQUENCE:0\nDTSTART:20260302T090000Z\nSUMMARY:First\n"))
                                + calendarOf({}, "METHOD:REQUEST\r\n" + eventOf("SEQUENCE:1\nDTSTART:20260302T100000Z\nSUMMARY:Moved\n"));
    ICalItem item;
    QString error;
    ASSERT_TRUE(readICalItem(messages, &item, &error)) << error.toStdString();
    EXPECT_EQ(item.summary, u"Moved");
    EXPECT_EQ(item.start, utc(2026, 3, 2, 10, 0).toLocalTime());
}

// The zones an item names besides its start's (an RDATE, an overridden instance, an end in zones
// only the file defines) go back with it: written and read again, every occurrence is the same
// instant, and python3-icalendar reads the written file's RDATE at that instant.
TEST(ICalItem, TheZonesAnItemNamesGoBackWithIt)
{
    // Builds a zone with one fixed offset all year, in force from 1970 and so before the dates
    // used below. The ids passed in are not Olson names, so the offset can only come from the
    // VTIMEZONE itself, and a writer that drops it loses the instant.
    const auto zone = [](const char* id, const char* offset) {
        return "BEGIN:VTIMEZONE\r\nTZID:" + QByteArray(id) + "\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\nTZOFFSETFROM:" + offset
               + "\r\nTZOFFSETTO:" + offset + "\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";
    };
    // In UTC the series starts at 08:00 (09:00 at +0100) and ends at 09:00 (04:00 at -0500). The
    // RDATE is 14:00 on 5 March. The RECURRENCE-ID, 03:00 at -0500, is again 08:00 UTC and so
    // names the weekly instance of 9 March, though written in the other zone; that instance moves
    // to 10:00.
    const QByteArray data =
        calendarOf(zone("Home_Office", "+0100") + zone("Far_Office", "-0500"),
                   eventOf("DTSTART;TZID=Home_Office:20260302T090000\nDTEND;TZID=Far_Office:20260302T040000\nSUMMARY:Call\n"
                           "RRULE:FREQ=WEEKLY;COUNT=3\nRDATE;TZID=Far_Office:20260305T090000\n")
                       + "BEGIN:VEVENT\r\nUID:e\r\nDTSTAMP:20260101T000000Z\r\nRECURRENCE-ID;TZID=Far_Office:20260309T030000\r\n"
                         "DTSTART;TZID=Far_Office:20260309T050000\r\nDTEND;TZID=Far_Office:20260309T060000\r\nSUMMARY:Later\r\nEND:VEVENT\r\n");
    ICalItem item;
    QString error;
    ASSERT_TRUE(readICalItem(data, &item, &error)) << error.toStdString();
    EXPECT_EQ(item.end, utc(2026, 3, 2, 9, 0).toLocalTime());
    const QByteArray written = writeICalItem(item);
    EXPECT_TRUE(written.contains("TZID:Far_Office\r\n")) << written.toStdString();
    const QDateTime from = utc(2026, 3, 1, 0, 0);
    const QDateTime to = utc(2026, 4, 1, 0, 0);
    QList<QDateTime> before;
    QList<QDateTime> after;
    ASSERT_TRUE(icalOccurrences(data, from, to, &before, &error));
    ASSERT_TRUE(icalOccurrences(written, from, to, &after, &error));
    EXPECT_EQ(after, before);
    // Pins one known instant, so that two lists equal only because both lack the RDATE do not
    // pass.
    EXPECT_TRUE(before.contains(utc(2026, 3, 5, 14, 0).toLocalTime()));
    QList<ICalOccurrence> series;
    // Expanded from the item rather than from the bytes. Three weekly starts and the RDATE give
    // four occurrences: the extra date does not use up the COUNT, and it lasts one hour like the
    // series. The moved instance stands in place of the one at 08:00.
    ASSERT_TRUE(icalSeriesOccurrences(item, from, to, &series, &error));
    QStringList starts;
    for (const ICalOccurrence& o : series) starts << o.item.start.toUTC().toString(Qt::ISODate) + u'/' + o.item.end.toUTC().toString(Qt::ISODate);
    EXPECT_EQ(starts.join(u' ').toStdString(),
              "2026-03-02T08:00:00Z/2026-03-02T09:00:00Z 2026-03-05T14:00:00Z/2026-03-05T15:00:00Z "
              "2026-03-09T10:00:00Z/2026-03-09T11:00:00Z 2026-03-16T08:00:00Z/2026-03-16T09:00:00Z");
    QTemporaryDir dir;
    QFile out(dir.filePath(QStringLiteral("zones.ics")));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(written) == written.size());
    out.close();
    QProcess p;
    // The script takes the event without a RECURRENCE-ID, the series itself, and prints its RDATEs
    // in UTC. The library hands back a single object for one RDATE line and a list for several, so
    // the script makes a list of either.
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, icalendar, datetime\n"
                            "cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())\n"
                            "e = [c for c in cal.walk('VEVENT') if 'RECURRENCE-ID' not in c][0]\n"
                            "r = e.get('RDATE'); r = r if isinstance(r, list) else [r]\n"
                            "print(' '.join(d.dt.astimezone(datetime.timezone.utc).isoformat() for x in r for d in x.dts))\n"),
             out.fileName()});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed().toStdString(), "2026-03-05T14:00:00+00:00");
}

// A to-do's DUE and COMPLETED go back as they came while unchanged (UTC, another zone); a changed
// one is written at its new instant.
TEST(ICalItem, ATasksDueAndCompletionKeepTheirZone)
{
    // Start, due time and completion are each in a different zone, so one zone applied to the
    // whole task would show. The completion at 08:00 in New York is 13:00 UTC.
    const QByteArray data = calendarOf({}, "BEGIN:VTODO\r\nUID:t\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;TZID=Europe/Berlin:20260301T090000\r\n"
                                           "DUE:20260310T170000Z\r\nCOMPLETED;TZID=America/New_York:20260305T080000\r\nSUMMARY:Report\r\n"
                                           "END:VTODO\r\n");
    ICalItem item;
    QString error;
    ASSERT_TRUE(readICalItem(data, &item, &error)) << error.toStdString();
    EXPECT_EQ(item.due, utc(2026, 3, 10, 17, 0).toLocalTime());
    EXPECT_EQ(item.completed, utc(2026, 3, 5, 13, 0).toLocalTime());
    const QByteArray unchanged = writeICalItem(item);
    // The line breaks on both sides make this match a complete line, so an added parameter or a
    // changed value does not slip through.
    EXPECT_TRUE(unchanged.contains("\r\nDUE:20260310T170000Z\r\n")) << unchanged.toStdString();
    EXPECT_TRUE(unchanged.contains("\r\nCOMPLETED;TZID=America/New_York:20260305T080000\r\n")) << unchanged.toStdString();
    ICalItem again;
    ASSERT_TRUE(readICalItem(unchanged, &again, &error)) << error.toStdString();
    EXPECT_EQ(again.due, item.due);
    EXPECT_EQ(again.completed, item.completed);
    item.due = item.due.addSecs(3600);
    const QByteArray changed = writeICalItem(item);
    ASSERT_TRUE(readICalItem(changed, &again, &error)) << error.toStdString();
    // Only the instant is checked, 17:00 plus one hour, which leaves open the zone the writer
    // chooses for a changed value. The next check makes sure that the old line has not stayed
    // beside the new one.
    EXPECT_EQ(again.due, utc(2026, 3, 10, 18, 0).toLocalTime()) << changed.toStdString();
    EXPECT_FALSE(changed.contains("DUE:20260310T170000Z")) << changed.toStdString();
}

// The occurrences of a series as python3-icalendar and dateutil's rrule give them (each rule's
// wall-clock times placed in the series' zone), its overridden instances in their places (the
// later revision of one standing, one moved before the series' start kept, one without an end or
// ending before its start lasting as the series does); "start/end" a line, UTC.
QString oracleSeries(const QByteArray& data, const QDateTime& from, const QDateTime& to)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("s.ics")));
    // Failures are returned as text, because gtest's ASSERT macros work only in functions
    // returning void. The caller compares the text with real occurrences, so it fails there and
    // shows the reason.
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size()) return QStringLiteral("not written");
    f.close();
    QProcess p;
    // The rule is expanded on times without a zone and the zone is put back afterwards, so 09:00
    // stays 09:00 across a clock change. For each RECURRENCE-ID the highest SEQUENCE wins, and the
    // later in the file on a tie. An occurrence is kept if its start lies within the bounds, both
    // included, or if it is an override whose RECURRENCE-ID does. The bounds are passed as UTC
    // without a suffix, and the script marks them as UTC.
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, datetime, icalendar\n"
                            "from dateutil.rrule import rrulestr\n"
                            "from dateutil import tz\n"
                            "UTC = datetime.timezone.utc\n"
                            "cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())\n"
                            "lo = datetime.datetime.fromisoformat(sys.argv[2]); hi = datetime.datetime.fromisoformat(sys.argv[3])\n"
                            "events = list(cal.walk('VEVENT'))\n"
                            "master = [e for e in events if 'RECURRENCE-ID' not in e][0]\n"
                            "s = master.decoded('DTSTART')\n"
                            "allday = not isinstance(s, datetime.datetime)\n"
                            "def inst(d):\n"
                            "    if not isinstance(d, datetime.datetime): return datetime.datetime(d.year, d.month, d.day, tzinfo=tz.tzlocal())\n"
                            "    return d if d.tzinfo else d.replace(tzinfo=tz.tzlocal())\n"
                            "length = (master.decoded('DTEND') - s) if 'DTEND' in master else datetime.timedelta(0)\n"
                            "starts = [inst(s)]\n"
                            "if 'RRULE' in master:\n"
                            "    rule = master['RRULE']\n"
                            "    if allday and 'UNTIL' in rule and isinstance(rule['UNTIL'][0], datetime.datetime):\n"
                            // An all-day series counts its UNTIL by the date it falls on where the series' days are.
                            "        rule['UNTIL'] = [rule['UNTIL'][0].astimezone(tz.tzlocal()).date()]\n"
                            "    wall = s.replace(tzinfo=None) if not allday else datetime.datetime(s.year, s.month, s.day)\n"
                            "    text = rule.to_ical().decode()\n"
                            "    if allday: text = text.replace('UNTIL=', 'UNTIL=').split(';')\n"
                            "    if allday: text = ';'.join(p if not p.startswith('UNTIL=') else p + 'T235959' for p in text)\n"
                            "    for d in rrulestr(text, dtstart=wall, ignoretz=True):\n"
                            "        starts.append(inst(d.date()) if allday else (d.replace(tzinfo=s.tzinfo) if s.tzinfo else inst(d)))\n"
                            "starts = sorted(set(starts))\n"
                            "out = [(x, x + length) for x in starts]\n"
                            "seq = lambda e: int(e.get('SEQUENCE', 0))\n"
                            "last = {}\n"
                            "for e in events:\n"
                            "    if 'RECURRENCE-ID' in e:\n"
                            "        r = inst(e.decoded('RECURRENCE-ID'))\n"
                            "        if r not in last or seq(e) >= seq(last[r]): last[r] = e\n"
                            "for r, e in last.items():\n"
                            "    out = [o for o in out if o[0] != r]\n"
                            "    st = inst(e.decoded('DTSTART'))\n"
                            "    en = inst(e.decoded('DTEND')) if 'DTEND' in e else st + length\n"
                            "    if en < st: en = st + length\n"
                            "    out.append((st, en))\n"
                            "lo = lo.replace(tzinfo=UTC); hi = hi.replace(tzinfo=UTC)\n"
                            "rids = set(last)\n"
                            "keep = [o for o in out if lo <= o[0] <= hi or any(lo <= r <= hi for r, e in last.items() if inst(e.decoded('DTSTART')) == o[0])]\n"
                            "print(' '.join('%s/%s' % (a.astimezone(UTC).strftime('%Y-%m-%dT%H:%M:%SZ'), b.astimezone(UTC).strftime('%Y-%m-%dT%H:%M:%SZ'))\n"
                            "               for a, b in sorted(keep)))\n"),
             f.fileName(), from.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")),
             to.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QStringLiteral("python failed: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// A series' occurrences as the format means them, against the oracle: an instance moved before the
// series' first start is kept; one without an end, or ending before it starts, lasts as the series
// does; of two revisions of one instance the later stands; an all-day series whose UNTIL is the UTC
// evening before its last day (as programs east of UTC write it) keeps that day.
TEST(ICalSeries, OccurrencesAsTheFormatMeansThem)
{
    struct Case {
        const char* name;
        QByteArray data;
        const char* expected; // "start/end" in UTC
    };
    // Of the four daily instances at 09:00, the one of 3 March moves to 07:00 on 1 March, before
    // the range asked for begins, and is kept because the instance it replaces lies inside. The
    // one of 4 March has no end and gets the hour of the series, 12:00 to 13:00. The one of 5
    // March would end at 14:00, before its start, and becomes 15:00 to 16:00.
    const QByteArray moved = calendarOf(
        {}, eventOf("DTSTART:20260302T090000Z\nDTEND:20260302T100000Z\nSUMMARY:Daily\nRRULE:FREQ=DAILY;COUNT=4\n")
                + eventOf("RECURRENCE-ID:20260303T090000Z\nDTSTART:20260301T070000Z\nDTEND:20260301T073000Z\nSUMMARY:Earlier\n")
                + eventOf("RECURRENCE-ID:20260304T090000Z\nDTSTART:20260304T120000Z\nSUMMARY:No end\n")
                + eventOf("RECURRENCE-ID:20260305T090000Z\nDTSTART:20260305T150000Z\nDTEND:20260305T140000Z\nSUMMARY:Backwards\n"));
    // The higher SEQUENCE comes first in the file, so a reader that simply lets the last component
    // win would give 11:00 instead of 13:00.
    const QByteArray revisions = calendarOf(
        {}, eventOf("DTSTART:20260302T090000Z\nDTEND:20260302T100000Z\nSUMMARY:Weekly\nRRULE:FREQ=WEEKLY;COUNT=3\n")
                + eventOf("RECURRENCE-ID:20260309T090000Z\nSEQUENCE:2\nDTSTART:20260309T130000Z\nDTEND:20260309T140000Z\nSUMMARY:Second\n")
                + eventOf("RECURRENCE-ID:20260309T090000Z\nSEQUENCE:1\nDTSTART:20260309T110000Z\nDTEND:20260309T120000Z\nSUMMARY:First\n"));
    // UNTIL, 16:00 UTC on 29 March, is midnight of 30 March in Shanghai. Counted by that local
    // date, the fortnightly days are 2, 16 and 30 March; counted by its UTC date, the last would
    // be lost. Each local day begins at 16:00 UTC of the day before, as the expected text shows.
    const QByteArray allDay = calendarOf(
        {}, eventOf("DTSTART;VALUE=DATE:20260302\nDTEND;VALUE=DATE:20260303\nSUMMARY:Fortnightly\n"
                    "RRULE:FREQ=WEEKLY;INTERVAL=2;UNTIL=20260329T160000Z\n"));
    const Case cases[] = {
        {"moved before the start, without an end, ending before it starts", moved,
         "2026-03-01T07:00:00Z/2026-03-01T07:30:00Z 2026-03-02T09:00:00Z/2026-03-02T10:00:00Z "
         "2026-03-04T12:00:00Z/2026-03-04T13:00:00Z 2026-03-05T15:00:00Z/2026-03-05T16:00:00Z"},
        {"two revisions of one instance", revisions,
         "2026-03-02T09:00:00Z/2026-03-02T10:00:00Z 2026-03-09T13:00:00Z/2026-03-09T14:00:00Z 2026-03-16T09:00:00Z/2026-03-16T10:00:00Z"},
        {"an all-day series to the UTC evening before its last day", allDay,
         "2026-03-01T16:00:00Z/2026-03-02T16:00:00Z 2026-03-15T16:00:00Z/2026-03-16T16:00:00Z 2026-03-29T16:00:00Z/2026-03-30T16:00:00Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ICalItem item;
        QString error;
        ASSERT_TRUE(readICalItem(c.data, &item, &error)) << error.toStdString();
        // The days the runs take of an old series: from its start on.
        const QDateTime from = item.start.addSecs(-1);
        // 731 days are two years of 365 days and one more, which leaves room for a leap day.
        const QDateTime to = item.start.addDays(731);
        QList<ICalOccurrence> occurrences;
        ASSERT_TRUE(icalSeriesOccurrences(item, from, to, &occurrences, &error)) << error.toStdString();
        QStringList got;
        for (const ICalOccurrence& o : occurrences)
            got << o.item.start.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")) + u'/'
                       + o.item.end.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
        EXPECT_EQ(got.join(u' ').toStdString(), c.expected);
        // The hand-written text and the oracle are checked separately, so a mismatch in only one
        // of them tells whether the library or the expectation of the case is at odds with Python.
        EXPECT_EQ(got.join(u' ').toStdString(), oracleSeries(c.data, from, to).toStdString());
        // Written back, the series gives the same.
        ICalItem again;
        ASSERT_TRUE(readICalItem(writeICalItem(item), &again, &error)) << error.toStdString();
        QList<ICalOccurrence> back;
        ASSERT_TRUE(icalSeriesOccurrences(again, from, to, &back, &error));
        // Stops the test on a different count, since the loop below indexes both lists by the same
        // number and at() must stay within range.
        ASSERT_EQ(back.size(), occurrences.size());
        for (qsizetype i = 0; i < back.size(); ++i) EXPECT_EQ(back.at(i).item.start, occurrences.at(i).item.start);
    }
}

TEST(ICalItem, RefusesWhatIsNotOneItem)
{
    // The third text has two events with different UIDs and is refused as two items; events
    // sharing one UID are read as one series in the tests above. The messages are left open here,
    // but none may be empty.
    const struct {
        const char* text;
    } cases[] = {
        {"not a calendar"},
        {"BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n"},
        {"BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:a\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nUID:b\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"},
    };
    for (const auto& c : cases) {
        ICalItem item;
        QString error;
        EXPECT_FALSE(readICalItem(QByteArray(c.text), &item, &error)) << c.text;
        EXPECT_FALSE(error.isEmpty());
    }
}

} // namespace
} // namespace qv::sync
