// The task transfer's match test as a table, what a VTODO gives an activity's columns, and the
// VTODOs an activity row makes, as golden files read back by python3-icalendar.
#include "goldenfiles.h"
#include "mdlsyntask.h"

#include "clssynoutlook.h"
#include "datevalue.h"
#include "language.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qv::sync {
namespace {

// Sets the language override for one scope and puts the earlier one back at the end. The member
// initializer reads the old override before the body replaces it; the optional also carries "no
// override", so that state comes back too.
struct TaskLanguage {
    explicit TaskLanguage(text::Language l) : previous(text::languageOverride()) { text::setLanguageOverride(l); }
    ~TaskLanguage() { text::setLanguageOverride(previous); }
    std::optional<text::Language> previous;
};

// A null pointer gives a Null column value, while "" gives an empty text, so a table can hold
// either one.
Variant text(const char* s)
{
    return s ? Variant::fromString(QString::fromUtf8(s)) : Variant::null();
}

// The text must be a valid ISO date and time, because the conversion result is unwrapped without a
// check. A null pointer stands for a column without a date.
Variant when(const char* s)
{
    if (!s) return Variant::null();
    const QDateTime t = QDateTime::fromString(QString::fromLatin1(s), Qt::ISODate);
    return Variant::fromDate(dates::fromDateTime(t.date(), t.time()).value());
}

// The task map as the local database holds it.
QList<SynMapRow> taskMap()
{
    // Activity column on the left, to-do property on the right. The order matters: values come out
    // of ReadOlTask in map order, and the expected strings below list them that way.
    const char* const rows[][2] = {
        {"F_ACTNAME", "Subject"},           {"F_ACTPSTIME", "StartDate"},    {"F_ACTPETIME", "DueDate"},
        {"F_ACTSTATUSIDX", "Status"},       {"F_ACTCMPLTTIME", "DateCompleted"}, {"F_ACTCOMPLETED", "Complete"},
        {"F_CMPLTRATIO", "PercentComplete"}, {"F_ACTTYPE", "Categories"},     {"F_ACTPRIORITYIDX", "Importance"},
        {"F_ACTNEEDALRM", "ReminderSet"},   {"F_ACTPLANLOAD", "TotalWork"},  {"F_ACTREALLOAD", "ActualWork"},
        {"ACC_SNAME", "Companies"},         {"CONTACT_SURNAME", "ContactNames"},
    };
    QList<SynMapRow> map;
    for (const auto& r : rows) map.append({QString::fromLatin1(r[0]), QString::fromLatin1(r[1])});
    return map;
}

// An empty category leaves the list empty rather than holding one empty entry, and a null start
// leaves the item without a start. The category pointer itself must not be null, since its first
// character is read.
ICalItem vtodo(const char* summary, const char* categories, const char* company, const char* start)
{
    ICalItem item;
    item.kind = ICalKind::Task;
    item.uid = QStringLiteral("t");
    item.summary = QString::fromUtf8(summary);
    if (*categories) item.categories = QStringList{QString::fromUtf8(categories)};
    item.company = QString::fromUtf8(company);
    if (start) item.start = QDateTime::fromString(QString::fromLatin1(start), Qt::ISODate);
    return item;
}

TEST(IsSameTask, SubjectCategoryCompanyAndStartDay)
{
    // Each case holds an item, a row given as subject, category, company and planned start, and
    // the expected answer; the first text is printed when the case fails.
    const struct {
        const char* what;
        ICalItem item;
        TaskRowMatch row;
        bool same;
    } cases[] = {
        {"all four equal", vtodo("Call Li", "Phone", "Acme", "2026-03-02T09:00:00"),
         {text("Call Li"), text("Phone"), text("Acme"), when("2026-03-02T09:00:00")}, true},
        {"letter case ignored", vtodo("call li", "PHONE", "acme", "2026-03-02T09:00:00"),
         {text("Call Li"), text("Phone"), text("Acme"), when("2026-03-02T09:00:00")}, true},
        {"a trailing space is a difference", vtodo("Call Li ", "Phone", "Acme", "2026-03-02T09:00:00"),
         {text("Call Li"), text("Phone"), text("Acme"), when("2026-03-02T09:00:00")}, false},
        {"a leading space in the company too", vtodo("Call Li", "Phone", " Acme", "2026-03-02T09:00:00"),
         {text("Call Li"), text("Phone"), text("Acme"), when("2026-03-02T09:00:00")}, false},
        {"the time of day ignored", vtodo("Call Li", "Phone", "Acme", "2026-03-02T18:45:00"),
         {text("Call Li"), text("Phone"), text("Acme"), when("2026-03-02T06:00:00")}, true},
        {"another day", vtodo("Call Li", "Phone", "Acme", "2026-03-03T09:00:00"),
         {text("Call Li"), text("Phone"), text("Acme"), when("2026-03-02T09:00:00")}, false},
        {"no start date and no planned start", vtodo("Call Li", "Phone", "Acme", nullptr),
         {text("Call Li"), text("Phone"), text("Acme"), Variant::null()}, true},
        {"the desktop's empty date is no start", vtodo("Call Li", "Phone", "Acme", nullptr),
         {text("Call Li"), text("Phone"), text("Acme"), when("4501-01-01T00:00:00")}, true},
        {"no start against a start", vtodo("Call Li", "Phone", "Acme", nullptr),
         {text("Call Li"), text("Phone"), text("Acme"), when("2026-03-02T09:00:00")}, false},
        {"Null columns are empty texts", vtodo("Call Li", "", "", nullptr),
         {text("Call Li"), Variant::null(), Variant(), Variant::null()}, true},
        {"another category", vtodo("Call Li", "Visit", "Acme", nullptr),
         {text("Call Li"), text("Phone"), text("Acme"), Variant::null()}, false},
        {"Chinese texts", vtodo("拜访王经理", "拜访", "杭州公司", "2026-03-02T09:00:00"),
         {text("拜访王经理"), text("拜访"), text("杭州公司"), when("2026-03-02T00:00:00")}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSameTask(c.item, c.row), c.same) << c.what;
        // The two keys must be equal exactly when IsSameTask says yes, so a lookup by key and a
        // direct comparison never disagree. For example 18:45 and 06:00 on 2 March must give one
        // key, while 2 and 3 March must give two.
        EXPECT_EQ(taskItemKey(c.item) == taskRowKey(c.row), c.same) << c.what;
    }
}

// Gives each test the same working hours and alarm setting through the shared synState(), and a
// way to print what a to-do yields. GoldenTask inherits it, so the golden rows run under the same
// settings.
class TaskConversion : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only the time of day shows up in the results: a start on 2 March at 09:10 is expected
        // back as 08:30, and a due time of 11:00 or a completion at 16:20 as 17:45.
        synState().CalendarStartTime = QDateTime(ClsSynOutlook::zeroDate(), QTime(8, 30));
        synState().CalendarEndTime = QDateTime(ClsSynOutlook::zeroDate(), QTime(17, 45));
        synState().AlarmMinutes = 15;
    }
    void TearDown() override
    {
        // The state outlives the test, so it is blanked here; otherwise later tests in the same
        // process would run with these hours. It goes back to empty values, not to whatever was
        // set before SetUp.
        synState().CalendarStartTime = {};
        synState().CalendarEndTime = {};
        synState().AlarmMinutes = 0;
    }
    // Prints the values as COLUMN=value, joined by spaces in the order they were returned, so that
    // one string comparison checks columns, order and values together.
    static QString read(const ICalItem& item)
    {
        QList<ContactColumnValue> values;
        if (ReadOlTask(taskMap(), item, &values) == TaskRead::NoSubject) return QStringLiteral("no subject");
        QStringList out;
        for (const ContactColumnValue& v : values) {
            // Null is tested first and spelled out, so a Null column can be told from an empty
            // text in the expected strings.
            QString shown = v.value.isNull() ? QStringLiteral("NULL") : v.value.displayText();
            // Dates get a fixed pattern instead of their display text. It stops at minutes, so a
            // difference in seconds would not show.
            if (v.value.type() == VarType::Date) {
                const Result<double> d = v.value.toDate();
                shown = QDateTime(dates::toDate(d.value()), dates::toTime(d.value())).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
            }
            out << v.column + u'=' + shown;
        }
        return out.join(u' ');
    }
};

TEST_F(TaskConversion, WhatAVtodoGivesTheActivity)
{
    // Every mapped property that has a value here uses a time or number that changes visibly on
    // the way, such as 75 percent becoming the ratio 0.75.
    ICalItem full = vtodo("Call Li", "Phone", "Acme", "2026-03-02T09:10:00");
    full.due = QDateTime(QDate(2026, 3, 4), QTime(11, 0));
    full.completed = QDateTime(QDate(2026, 3, 3), QTime(16, 20));
    full.status = QStringLiteral("COMPLETED");
    full.percentComplete = 75;
    full.priority = 1;
    full.alarmMinutesBefore = 30;
    full.totalWork = 90;
    full.actualWork = 60;
    // The days stay and the times of day are replaced by the calendar hours. ACC_SNAME is NULL
    // although the item names Acme: the company text is not handed over as a column value, and
    // neither are contacts.
    EXPECT_EQ(read(full).toStdString(),
              "F_ACTNAME=Call Li F_ACTPSTIME=2026-03-02 08:30 F_ACTPETIME=2026-03-04 17:45 F_ACTSTATUSIDX=2 "
              "F_ACTCMPLTTIME=2026-03-03 17:45 F_ACTCOMPLETED=True F_CMPLTRATIO=0.75 F_ACTTYPE=Phone F_ACTPRIORITYIDX=1 "
              "F_ACTNEEDALRM=True F_ACTPLANLOAD=90 F_ACTREALLOAD=60 ACC_SNAME=NULL CONTACT_SURNAME=NULL");

    ICalItem bare = vtodo("Call Li", "", "", nullptr);
    bare.completed = QDateTime(QDate(2026, 3, 3), QTime(16, 20)); // held, but the status is not completed
    bare.status = QStringLiteral("IN-PROCESS");
    bare.alarmMinutesBefore = 10; // no start: no reminder
    // Missing properties do not all end as NULL: the category becomes a placeholder text, the
    // priority becomes 2 for normal, and the two flags become False.
    EXPECT_EQ(read(bare).toStdString(),
              "F_ACTNAME=Call Li F_ACTPSTIME=NULL F_ACTPETIME=NULL F_ACTSTATUSIDX=1 F_ACTCMPLTTIME=NULL "
              "F_ACTCOMPLETED=False F_CMPLTRATIO=NULL F_ACTTYPE=(Unspecified) F_ACTPRIORITYIDX=2 F_ACTNEEDALRM=False "
              "F_ACTPLANLOAD=NULL F_ACTREALLOAD=NULL ACC_SNAME=NULL CONTACT_SURNAME=NULL");

    // The priority by meaning: iCalendar 1-4 high, 5 or none normal, 6-9 low.
    const struct {
        int priority;
        const char* activity;
    } priorities[] = {{1, "1"}, {4, "1"}, {0, "2"}, {5, "2"}, {6, "3"}, {9, "3"}};
    for (const auto& p : priorities) {
        ICalItem item = bare;
        item.priority = p.priority;
        EXPECT_TRUE(read(item).contains(QStringLiteral("F_ACTPRIORITYIDX=") + QLatin1String(p.activity))) << p.priority;
    }
    // The lower case entry shows that letter case does not matter. A cancelled or missing status
    // has no activity index and gives NULL, not 0, which would mean not started.
    const struct {
        const char* status;
        const char* index;
    } statuses[] = {{"NEEDS-ACTION", "0"}, {"in-process", "1"}, {"COMPLETED", "2"}, {"CANCELLED", "NULL"}, {"", "NULL"}};
    for (const auto& s : statuses) {
        ICalItem item = bare;
        item.status = QString::fromLatin1(s.status);
        EXPECT_TRUE(read(item).contains(QStringLiteral("F_ACTSTATUSIDX=") + QLatin1String(s.index))) << s.status;
    }
    {
        // The inner block ends the override before the next check, which expects the English
        // placeholder again.
        TaskLanguage chinese(text::Language::Chinese);
        EXPECT_TRUE(read(bare).contains(QString::fromUtf8("F_ACTTYPE=(未指定)")));
    }
    // read() would print "no subject" if the item were refused, so this also shows that an empty
    // summary is still taken over.
    EXPECT_TRUE(read(vtodo("", "Phone", "Acme", "2026-03-02T09:10:00")).contains(u"F_ACTNAME=(No title)"))
        << "a to-do without a summary arrives under a subject that says so";
    // An empty map carries nothing.
    QList<ContactColumnValue> values;
    EXPECT_EQ(ReadOlTask({}, full, &values), TaskRead::Values);
    EXPECT_TRUE(values.isEmpty());
}

// A row of "ActivityMyActivity" by column name.
struct Row {
    QHash<QString, Variant> cells;
    // The returned function keeps a pointer to this row and reads the cells when called, so the
    // row must outlive it. An absent column gives nullopt, while a column holding Null gives a
    // Null value; FillOlTask treats the first as a failure.
    ContactColumn column() const
    {
        return [this](const QString& name) -> std::optional<Variant> {
            // Without this check a missing column would come back as a default Variant and could
            // not be told from an empty one.
            if (!cells.contains(name)) return std::nullopt;
            return cells.value(name);
        };
    }
};

// Builds a full row in which only the arguments vary. The completed flag follows from status 2,
// but the completion time is filled for every status, so an unfinished activity here carries one
// as well.
Row activity(const char* name, const char* start, int status, double ratio, int priority, bool alarm)
{
    Row r;
    r.cells = {{QStringLiteral("F_ACTNAME"), text(name)},        {QStringLiteral("F_ACTPSTIME"), when(start)},
               {QStringLiteral("F_ACTPETIME"), when("2026-03-04T17:30:00")},
               {QStringLiteral("F_ACTSTATUSIDX"), Variant::fromLong(status)},
               {QStringLiteral("F_ACTCMPLTTIME"), when("2026-03-03T17:45:00")},
               {QStringLiteral("F_ACTCOMPLETED"), Variant::fromBoolean(status == 2)},
               {QStringLiteral("F_CMPLTRATIO"), Variant::fromDouble(ratio)},
               {QStringLiteral("F_ACTTYPE"), text("Phone")},
               {QStringLiteral("F_ACTPRIORITYIDX"), Variant::fromLong(priority)},
               {QStringLiteral("F_ACTNEEDALRM"), Variant::fromBoolean(alarm)},
               {QStringLiteral("F_ACTPLANLOAD"), Variant::fromLong(120)},
               {QStringLiteral("F_ACTREALLOAD"), Variant::null()},
               {QStringLiteral("ACC_SNAME"), text("O'Brien & Co")},
               {QStringLiteral("CONTACT_SURNAME"), text("Lee")},
               {QStringLiteral("CONTACT_GIVENNAME"), text("Ann")}};
    return r;
}

// Joins the fixture's calendar hours with a text parameter that names both the row to build and
// its golden file.
class GoldenTask : public TaskConversion, public ::testing::WithParamInterface<const char*> {};

TEST_P(GoldenTask, TheRowsVtodoIsReadBackByPython)
{
    const QString name = QString::fromLatin1(GetParam());
    Row row;
    // The comma, quotes and semicolon in the subject test the text escaping, since iCalendar gives
    // commas and semicolons a meaning of their own.
    if (name == u"completed") row = activity("Call Li, then \"write\"; ok", "2026-03-02T09:10:40", 2, 0.75, 1, true);
    if (name == u"nostart") row = activity("拜访王经理", nullptr, 1, 0.2, 3, true);
    if (name == u"pending") row = activity("Quote", "2026-03-05T14:00:00", 0, 0, 2, false);
    // A parameter with no branch above leaves the row empty and stops here, before anything is
    // written.
    ASSERT_FALSE(row.cells.isEmpty());
    ICalItem item;
    // A fixed UID keeps the dump comparable with the stored reference.
    item.uid = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");
    QString error;
    // No contact book: the contact link is the run's part (tested with the store).
    ASSERT_EQ(FillOlTask(taskMap(), row.column(), item, nullptr, &error), 0) << error.toStdString();
    const QByteArray written = writeICalItem(item);
    const QString ref = QString::fromUtf8(testing::readData(QStringLiteral("task/") + name + QStringLiteral(".ref")));
    // When the reference is missing or empty, the failure message shows the dump of the item just
    // filled.
    ASSERT_FALSE(ref.isEmpty()) << testing::dumpICalItem(item).toStdString();
    ICalItem again;
    ASSERT_TRUE(readICalItem(written, &again, &error)) << error.toStdString();
    // The project's reader and, further down, the Python one are held to the same reference, so an
    // error shared by writer and reader still shows.
    EXPECT_EQ(testing::dumpICalItem(again).toStdString(), ref.toStdString());
    QTemporaryDir dir;
    const QString path = dir.filePath(name + QStringLiteral(".ics"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(written);
    // The file is closed before Python starts, so that all bytes have left the buffer.
    out.close();
    EXPECT_EQ(testing::runPythonDump(QStringLiteral("ical_dump.py"), path).toStdString(), ref.toStdString())
        << written.toStdString();
    // And back: the values the activity had.
    QList<ContactColumnValue> values;
    // Reads the item parsed from the written text, not the one that was filled, so the values have
    // made the whole trip.
    ASSERT_EQ(ReadOlTask(taskMap(), again, &values), TaskRead::Values);
    for (const ContactColumnValue& v : values) {
        // Only these columns can be expected back unchanged among the ones that get converted: a
        // start at 09:10:40 returns as 08:30, and the company returns as NULL. A ratio of 0.75
        // must survive being stored as a percentage.
        if (v.column == u"F_CMPLTRATIO" || v.column == u"F_ACTPRIORITYIDX" || v.column == u"F_ACTSTATUSIDX") {
            EXPECT_EQ(v.value.displayText(), row.cells.value(v.column).displayText()) << v.column.toStdString();
        }
    }
}

// A new name here needs a branch in the test body and a .ref file of that name under task/.
INSTANTIATE_TEST_SUITE_P(Rows, GoldenTask, ::testing::Values("completed", "nostart", "pending"));

// A to-do written back from its activity keeps DUE and COMPLETED as they came (in UTC, in another
// zone) while the activity holds the same days; a day changed here is written in the item's zone.
TEST_F(TaskConversion, DueAndCompletionGoBackAsTheyCameWhileTheirDaysStand)
{
    const QByteArray data = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nBEGIN:VTODO\r\nUID:t\r\n"
                            "DTSTAMP:20260101T000000Z\r\nDTSTART:20260302T011000Z\r\nDUE:20260304T013000Z\r\n"
                            "COMPLETED;TZID=America/New_York:20260303T040000\r\nSTATUS:COMPLETED\r\nSUMMARY:Call Li\r\nEND:VTODO\r\n"
                            "END:VCALENDAR\r\n";
    ICalItem item;
    QString error;
    ASSERT_TRUE(readICalItem(data, &item, &error)) << error.toStdString();
    // What the activity has of it: the local days.
    ASSERT_EQ(item.due.date(), QDate(2026, 3, 4));
    // The rest of the test relies on the item and the row sharing these days. 01:30 UTC falls on 4
    // March only where local time is at most 90 minutes behind UTC.
    ASSERT_EQ(item.completed.date(), QDate(2026, 3, 3));
    Row row = activity("Call Li again", "2026-03-02T09:10:00", 2, 1, 2, false);
    // Same day as the item's DUE but another time of day, the end of the working day that a read
    // would have stored.
    row.cells[QStringLiteral("F_ACTPETIME")] = when("2026-03-04T17:45:00");
    row.cells[QStringLiteral("F_ACTCMPLTTIME")] = when("2026-03-03T17:45:00");
    // The fill works on a copy, so the item as read stays available for the second round.
    ICalItem back = item;
    ASSERT_EQ(FillOlTask(taskMap(), row.column(), back, nullptr, &error), 0) << error.toStdString();
    const QByteArray written = writeICalItem(back);
    // The line breaks on both sides pin the whole line, so an added parameter or a changed zone
    // would fail.
    EXPECT_TRUE(written.contains("\r\nDUE:20260304T013000Z\r\n")) << written.toStdString();
    EXPECT_TRUE(written.contains("\r\nCOMPLETED;TZID=America/New_York:20260303T040000\r\n")) << written.toStdString();
    // The new subject proves that the fill took effect and the kept dates are not just an
    // untouched item.
    EXPECT_TRUE(written.contains("SUMMARY:Call Li again")) << written.toStdString();
    // The due day moved here: the new day, in the zone the item is written in.
    row.cells[QStringLiteral("F_ACTPETIME")] = when("2026-03-06T17:45:00");
    // Starts again from the item as read, so only the moved due day differs from the first round.
    back = item;
    ASSERT_EQ(FillOlTask(taskMap(), row.column(), back, nullptr, &error), 0) << error.toStdString();
    ICalItem again;
    ASSERT_TRUE(readICalItem(writeICalItem(back), &again, &error)) << error.toStdString();
    // Compared after reading back, because the written text depends on the zone. The time now
    // comes from the activity, 17:45, not from the old DUE.
    EXPECT_EQ(again.due, QDateTime(QDate(2026, 3, 6), QTime(17, 45)));
    // Each date is judged on its own: moving the due day leaves the completion exactly as it came.
    EXPECT_TRUE(writeICalItem(back).contains("\r\nCOMPLETED;TZID=America/New_York:20260303T040000\r\n"));
}

TEST_F(TaskConversion, AFillThatFailsLeavesTheVtodoAsItWas)
{
    ICalItem item = vtodo("Before", "Visit", "Beta", "2026-01-01T10:00:00");
    const ICalItem before = item;
    Row row = activity("After", "2026-03-02T09:00:00", 0, 0.5, 2, true);
    // The name, dates, status and completion columns come before this one in the map, so the
    // failure falls midway through the row.
    row.cells.remove(QStringLiteral("F_ACTTYPE")); // a map row naming a column the rows lack
    QString error;
    EXPECT_EQ(FillOlTask(taskMap(), row.column(), item, nullptr, &error), -1);
    // All or nothing: even the subject, which precedes the missing column in the map, must still
    // be "Before".
    EXPECT_EQ(item, before);
    EXPECT_EQ(error, u"F_ACTTYPE=");
    // An empty map changes nothing of the item but its kind.
    EXPECT_EQ(FillOlTask({}, row.column(), item, nullptr, &error), 0);
    // Full equality holds because vtodo() had already set the kind to Task.
    EXPECT_EQ(item, before);
}

} // namespace
} // namespace qv::sync
