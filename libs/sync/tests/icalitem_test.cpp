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

TEST(ICalItem, TimedItemsAreWrittenInTheLocalZone)
{
    ICalItem item;
    QString error;
    ASSERT_TRUE(readICalItem(testing::readData(QStringLiteral("ical/daily.ics")), &item, &error));
    const QByteArray written = writeICalItem(item);
    EXPECT_TRUE(written.contains("DTSTART;TZID=Asia/Shanghai:20260105T220000")) << written.toStdString();
    EXPECT_TRUE(written.contains("BEGIN:VTIMEZONE"));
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
