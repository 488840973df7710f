// Calendar items against hand-written .ics files: what is read (zones to local time), what is written
// back (read again by this library and by python3-icalendar) and what is kept unmapped.
#include "goldenfiles.h"
#include "icalitem.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qv::sync {
namespace {

using testing::dumpICalItem;

class GoldenICal : public ::testing::TestWithParam<const char*> {};

TEST_P(GoldenICal, ReadsWritesAndIsReadBackByPython)
{
    const QString name = QString::fromLatin1(GetParam());
    const QString ref = QString::fromUtf8(testing::readData(QStringLiteral("ical/") + name + QStringLiteral(".ref")));
    ASSERT_FALSE(ref.isEmpty());
    ICalItem item;
    QString error;
    ASSERT_TRUE(readICalItem(testing::readData(QStringLiteral("ical/") + name + QStringLiteral(".ics")), &item, &error)) << error.toStdString();
    EXPECT_EQ(dumpICalItem(item).toStdString(), ref.toStdString());

    const QByteArray written = writeICalItem(item);
    ICalItem again;
    ASSERT_TRUE(readICalItem(written, &again, &error)) << error.toStdString();
    EXPECT_EQ(dumpICalItem(again).toStdString(), ref.toStdString());
    EXPECT_EQ(again.unmapped, item.unmapped);

    QTemporaryDir dir;
    const QString path = dir.filePath(name + QStringLiteral(".ics"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(written);
    out.close();
    EXPECT_EQ(testing::runPythonDump(QStringLiteral("ical_dump.py"), path).toStdString(), ref.toStdString())
        << written.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, GoldenICal,
                         ::testing::Values("allday", "daily", "weekly", "monthly", "yearly", "task"));

// An item goes back in the zone it came in, with its own VTIMEZONE, so its rule keeps counting there;
// one made here, or in UTC, in the machine's zone or UTC.
TEST(ICalItem, TimedItemsAreWrittenInTheirOwnZone)
{
    ICalItem item;
    QString error;
    ASSERT_TRUE(readICalItem(testing::readData(QStringLiteral("ical/daily.ics")), &item, &error));
    EXPECT_EQ(item.start, QDateTime(QDate(2026, 1, 5), QTime(22, 0))) << "read in local time";
    EXPECT_EQ(item.zone, u"America/New_York");
    item.start = item.start.addSecs(3600);
    const QByteArray written = writeICalItem(item);
    EXPECT_TRUE(written.contains("DTSTART;TZID=America/New_York:20260105T100000")) << written.toStdString();
    EXPECT_TRUE(written.contains("TZID:America/New_York\r\n")) << written.toStdString();
    EXPECT_TRUE(written.contains("RRULE:FREQ=DAILY;COUNT=10")) << written.toStdString();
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
    ASSERT_EQ(item.unmapped.size(), 1);
    EXPECT_TRUE(writeICalItem(item).contains("X-QUORVEL-KEPT:stays"));
    ASSERT_TRUE(readICalItem(testing::readData(QStringLiteral("ical/task.ics")), &item, &error));
    EXPECT_TRUE(writeICalItem(item).contains("CATEGORIES:Phone"));
}

TEST(ICalItem, TheScanFindsWhatTheReadFinds)
{
    // The golden files, a folded UID with an escaped comma, a bare item, and what the read refuses.
    QList<QByteArray> streams;
    for (const char* name : {"allday", "daily", "weekly", "monthly", "yearly", "task"}) {
        streams << testing::readData(QStringLiteral("ical/") + QLatin1String(name) + QStringLiteral(".ics"));
    }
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
        EXPECT_EQ(scanError.isEmpty(), read);
        if (!read) continue;
        EXPECT_EQ(uid, item.uid) << stream.toStdString();
        EXPECT_EQ(kind, item.kind) << stream.toStdString();
    }
}

TEST(ICalItem, RefusesWhatIsNotOneItem)
{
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
