// The store of the personal option values against a data server running on a fixture database, with
// a copy of the shipped local database for the defaults: what each reader takes from the user's row
// and when it falls back, what the default readers show when the local row is broken, what the
// writers store inside one transaction and what a failed write leaves, the start-up title, and the
// server keeping each user to their own row whatever user id the statements name.
#include "clsoption.h"
#include "mdlprocess.h"
#include "mdlpublicfunction.h"
#include "optiondatacenter.h"
#include "optiontexts.h"

#include "runningdatahost.h"
#include "storefixture.h"

#include "datevalue.h"
#include "db/connection.h"
#include "language.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

namespace qv::options {
namespace {

using client::test::kRunner;
namespace Store = MdlPublicFunction;

// Gives the calendar savers a time of day with no date part, in the form they take it: a double.
// It is the inverse of timeText, so timeOf(9, 0) stored and read back has to come out as "09:00".
double timeOf(int hour, int minute)
{
    return dates::fromDateTime(QDate(), QTime(hour, minute)).value();
}

// Turns a read time into hours and minutes, so that expectations compare text and not doubles.
// Seconds and any date part are dropped, so a difference in those would not show here.
QString timeText(double day)
{
    return dates::toTime(day).toString(QStringLiteral("hh:mm"));
}

// Everything the readers give for the runner, read through ClsOption as the client does.
struct Values {
    qint32 history = 0;
    QString start, end, duration, alarm;
    qint32 interval = 0;
    QString charge;
    Currency advance;
    qint32 month = 0, quarter = 0, year = 0;
    qint32 comparisons = 0;

    // The comparison covers every member, so a field added here takes part in all whole-value
    // checks at once. It then has to be filled in both readAll and defaults, or the two sides
    // disagree.
    friend bool operator==(const Values&, const Values&) = default;
};

// GoogleTest finds this through the namespace of Values and prints both sides of a failed
// comparison with it. The order is history, calendar, expense, forecast, comparisons.
std::ostream& operator<<(std::ostream& out, const Values& v)
{
    return out << v.history << " | " << v.duration.toStdString() << ' ' << v.start.toStdString() << '-'
               << v.end.toStdString() << ' ' << v.alarm.toStdString() << ' ' << v.interval << " | "
               << v.charge.toStdString() << ' ' << v.advance.toString().toStdString() << " | " << v.month << ','
               << v.quarter << ',' << v.year << " | " << v.comparisons;
}

class PersonalValuesTest : public test::StoreFixture {
protected:
    // The text goes into the SELECT list as it stands, so an expression works as well as a column
    // name: "F_DEFADVPAID IS NULL" gives "1" or "0".
    QString row(const QString& columns)
    {
        return scalar(QStringLiteral("SELECT %1 FROM T_PMISC WHERE F_UID = %2").arg(columns).arg(kRunner));
    }

    // Reads every value; false when a reader answered true (failed).
    bool readAll(Values& v)
    {
        ClsOption option;
        double duration = 0, start = 0, end = 0, alarm = 0;
        // Starts at zero because a failing reader may leave it untouched, and it is converted
        // below whatever the readers answered.
        Enum_TimeSlotInterval interval{};
        // The results are collected with |=, which does not short-circuit: all five readers run
        // even when an early one fails, so the values of the others can still be compared.
        bool failed = option.GetValMaxHistoryRecords(*m_dc, *m_local, v.history);
        failed |= option.GetValsCalendar(*m_dc, *m_local, duration, start, end, alarm, interval);
        failed |= option.GetValExpenseReport(*m_dc, *m_local, v.charge, v.advance);
        // This reader and the comparison reader get no local connection. What they give for a
        // missing value therefore does not come from the local database: 6 for each forecast
        // length and 0 for comparisons.
        failed |= option.GetValForecast(*m_dc, v.month, v.quarter, v.year);
        failed |= option.GetValProductComparisonRecords(*m_dc, v.comparisons);
        v.duration = timeText(duration);
        v.start = timeText(start);
        v.end = timeText(end);
        v.alarm = timeText(alarm);
        v.interval = qint32(interval);
        return !failed;
    }

    // What the shipped local database and the missing server values give.
    static Values defaults()
    {
        Values v;
        v.history = 10;
        v.duration = QStringLiteral("00:30");
        v.start = QStringLiteral("08:30");
        v.end = QStringLiteral("17:30");
        v.alarm = QStringLiteral("00:15");
        v.interval = 30;
        v.charge = QString();
        // Currency counts in ten-thousandths, so 100 * 10000 stands for an advance of 100. The
        // same scale makes a stored 12.5 equal to fromScaled(125000) in the cases below.
        v.advance = Currency::fromScaled(100 * 10000);
        v.month = v.quarter = v.year = 6;
        v.comparisons = 0;
        return v;
    }
};

TEST_F(PersonalValuesTest, UserRowsAreTakenOrRefusedAsAWhole)
{
    struct Case {
        const char* name;
        const char* row; // columns = values of the runner's T_PMISC row; none: no row
        // Applied to a copy of the defaults, so a case names just the values that the user's row
        // is expected to replace. A case with none expects the row to be refused or to hold
        // nothing usable.
        std::function<void(Values&)> change;
    };
    // A calendar the reader accepts in full. It differs from the local defaults in all five
    // values, so a reader that mixed row and default values would be noticed.
    const QString good = QStringLiteral(
        "F_DEFAPDUR = '1899-12-30 01:00:00', F_DAYSTIME = '1899-12-30 07:45:00', F_DAYETIME = '1899-12-30 16:00:00', "
        "F_ALARMADV = '1899-12-30 00:05:00', F_SOLEINTERVAL = 60");
    const auto calendarGood = [](Values& v) {
        v.duration = QStringLiteral("01:00");
        v.start = QStringLiteral("07:45");
        v.end = QStringLiteral("16:00");
        v.alarm = QStringLiteral("00:05");
        v.interval = 60;
    };
    const auto none = [](Values&) {};
    // Calendar and expense values are groups: one bad or Null member sends the whole group to the
    // defaults. For example, 'A-1' with a Null advance gives an empty charge and 100. The forecast
    // lengths are judged one by one, and a negative one is accepted.
    const Case cases[] = {
        {"no row", nullptr, none},
        {"an empty row", "F_WNDWIDTH = 1", none},
        {"history of the set", "F_MAXHISTORY = 30", [](Values& v) { v.history = 30; }},
        {"history out of the set", "F_MAXHISTORY = 25", none},
        {"a whole calendar", nullptr, calendarGood},
        {"start equal to end", "F_DAYETIME = '1899-12-30 07:45:00'", none},
        {"start after end", "F_DAYSTIME = '1899-12-30 18:00:00'", none},
        {"a duration at minute 7", "F_DEFAPDUR = '1899-12-30 00:07:00'", none},
        {"an interval of 45", "F_SOLEINTERVAL = 45", none},
        {"a Null alarm", "F_ALARMADV = NULL", none},
        {"expense values", "F_DEFORGCHARGE = 'A-1', F_DEFADVPAID = 12.5",
         [](Values& v) {
             // Both expense values are present and the advance is above zero, so the pair is taken
             // from the row: 12.5 is 125000 in scaled units.
             v.charge = QStringLiteral("A-1");
             v.advance = Currency::fromScaled(125000);
         }},
        {"a Null advance", "F_DEFORGCHARGE = 'A-1', F_DEFADVPAID = NULL", none},
        {"an advance of 0", "F_DEFORGCHARGE = 'A-1', F_DEFADVPAID = 0", none},
        {"one Null forecast length", "F_FCSLENGTH_MM = 3, F_FCSLENGTH_YR = -2",
         [](Values& v) {
             // The quarter is not stored and keeps its default of 6, while month and year come
             // from the same row.
             v.month = 3;
             v.year = -2;
         }},
        {"comparisons 15", "F_PRDACMPMAX = 15", none},
        {"comparisons 25", "F_PRDACMPMAX = 25", none},
        {"comparisons 40", "F_PRDACMPMAX = 40", [](Values& v) { v.comparisons = 40; }},
    };
    for (const Case& c : cases) {
        // Each case starts without any row. This is also what lets the UPDATE statements below do
        // without a WHERE clause: the runner's row is the only one in the table.
        server(QStringLiteral("DELETE FROM T_PMISC"));
        // This case has no change of its own but still needs a row, unlike "no row", which has a
        // null pointer too. The name tells them apart.
        const bool calendarCase = std::string(c.name) == "a whole calendar";
        if (c.row || calendarCase) {
            // Only the user id is set, so columns that a case does not mention are left to the
            // table's own defaults.
            server(QStringLiteral("INSERT INTO T_PMISC (F_UID) VALUES (%1)").arg(kRunner));
            // The calendar cases spoil one value of an otherwise acceptable row.
            const bool spoilsCalendar = QByteArray(c.name).contains("start") || QByteArray(c.name).contains("minute")
                                        || QByteArray(c.name).contains("interval") || QByteArray(c.name).contains("alarm");
            if (calendarCase || spoilsCalendar)
                server(QStringLiteral("UPDATE T_PMISC SET %1").arg(good));
            // Runs after the good calendar so that it overwrites one value of it. In "start equal
            // to end" the end becomes 07:45, the same as the good start.
            if (c.row)
                server(QStringLiteral("UPDATE T_PMISC SET %1").arg(QString::fromUtf8(c.row)));
        }
        m_boxes->clear();
        Values expected = defaults();
        c.change(expected);
        Values read;
        EXPECT_TRUE(readAll(read)) << c.name;
        EXPECT_EQ(read, expected) << c.name;
        // Falling back is not an error: neither a missing row nor a refused value may show a
        // message box.
        EXPECT_TRUE(m_boxes->records().isEmpty()) << c.name;
    }
}

// The runner has no server row here, so each server reader goes on to the local default reader,
// which is the one that shows the box and names itself in the title.
TEST_F(PersonalValuesTest, BrokenLocalDefaultsAreShownByTheirReader)
{
    struct Case {
        const char* name;
        const char* change;
        // The reader expected to fail and to title the box. Null means that all three fail, as
        // they do when the only default row is gone.
        const char* source;
        const char* text;
    };
    const Case cases[] = {
        {"no default row", "DELETE FROM DefaultOtherStyle", nullptr, "Error:2\nSpecified record can not be found!"},
        {"history 25", "UPDATE DefaultOtherStyle SET MaxHistoricalRecords = 25", "GetDefValMaxHistoryRecords",
         "Error:1\nSome field value is invalid"},
        {"start equal to end", "UPDATE DefaultOtherStyle SET AppointmentEndDayTime = '8:30:00'", "GetDefValsCalendar",
         "Error:1\nSome field value is invalid"},
        {"interval 45", "UPDATE DefaultOtherStyle SET AppointmentTimeSlotInterval = 45", "GetDefValsCalendar",
         "Error:1\nSome field value is invalid"},
        {"advance 0", "UPDATE DefaultOtherStyle SET ExpenseCashAdvance = 0", "GetDefValExpenseReport",
         "Error:1\nSome field value is invalid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The change is made inside a savepoint, so each case starts from the shipped local values
        // and the cases do not add up.
        local(QStringLiteral("SAVEPOINT broken; ") + QString::fromUtf8(c.change));
        m_boxes->clear();
        // The starting values are ones that no reader gives. They make it possible to tell a value
        // that was reset from one that was left alone or properly read.
        qint32 history = -1;
        double duration = 99, start = 99, end = 99, alarm = 99;
        qint32 interval = 99;
        QString charge = QStringLiteral("kept");
        Currency advance = Currency::fromScaled(1);
        // The order of these three calls is also the order of the box titles expected below.
        const qint16 h = Store::GetSvrValMaxHistoryRecords(*m_dc, *m_local, history);
        const qint16 k = Store::GetSvrValsCalendar(*m_dc, *m_local, duration, start, end, alarm, interval);
        const qint16 e = Store::GetSvrValExpenseReport(*m_dc, *m_local, charge, advance);
        // ROLLBACK TO undoes the change but keeps the savepoint on the stack. RELEASE takes it
        // off, so that the next case can open its own.
        local(QStringLiteral("ROLLBACK TO broken; RELEASE broken"));

        QStringList sources;
        for (const auto& record : m_boxes->records()) {
            EXPECT_EQ(record.request.text, QString::fromUtf8(c.text));
            sources << record.request.title;
        }
        const QStringList expected = c.source ? QStringList{QString::fromUtf8(c.source)}
                                              : QStringList{QStringLiteral("GetDefValMaxHistoryRecords"),
                                                            QStringLiteral("GetDefValsCalendar"),
                                                            QStringLiteral("GetDefValExpenseReport")};
        // Comparing the whole list also proves that the readers whose defaults are intact showed
        // nothing.
        EXPECT_EQ(sources, expected);
        const bool all = !c.source;
        // With no source named every reader counts as failed; otherwise just the named one does.
        const auto failed = [&](const char* source) { return all || QByteArray(c.source) == source; };
        EXPECT_EQ(h, failed("GetDefValMaxHistoryRecords") ? -1 : 0);
        // A failed history reader sets its result to 0 and does not leave the -1 it was given. The
        // calendar reader behaves differently and touches nothing.
        EXPECT_EQ(history, failed("GetDefValMaxHistoryRecords") ? 0 : 10);
        EXPECT_EQ(k, failed("GetDefValsCalendar") ? -1 : 0);
        EXPECT_EQ(interval, failed("GetDefValsCalendar") ? 99 : 30); // a failed calendar leaves its values
        EXPECT_EQ(e, failed("GetDefValExpenseReport") ? -1 : 0);
        EXPECT_EQ(charge, QString()); // the shipped charge number is empty too
        // On failure the advance is reset to zero, not left at the 0.0001 it started with.
        // Otherwise it is the local default of 100.
        EXPECT_EQ(advance, failed("GetDefValExpenseReport") ? Currency() : Currency::fromScaled(1000000));
    }
}

TEST_F(PersonalValuesTest, WritersInsertTheRowThenUpdateItInOneTransaction)
{
    // All five savers share this one transaction. None of them may commit it, or the CommitTrans
    // below would not find it open.
    ASSERT_EQ(m_dc->BeginTrans(), 0);
    // Cut to the column's 32 bytes first (the last double-byte character no longer fits), then quoted.
    const QString charge = QStringLiteral("O'Brien-") + QString(22, u'x') + QStringLiteral("费用");
    // "O'Brien-" takes 8 bytes and the x's 22, which makes 30. The first Chinese character fills
    // bytes 31 and 32 and the second is dropped. The apostrophe doubled for the statement does not
    // count, because the cut comes first.
    EXPECT_EQ(Store::SaveValExpenseReportToSvr(*m_dc, charge, Currency::fromScaled(500000)), 0);
    // The expense saver has just created the row, so this and the following savers have to find it
    // inside the still open transaction and update it. A second insert would give the user two
    // rows.
    EXPECT_EQ(Store::SaveValMaxHistoryRecordsToSvr(*m_dc, 50), 0);
    EXPECT_EQ(Store::SaveValsCalendarToSvr(*m_dc, timeOf(1, 30), timeOf(9, 0), timeOf(18, 15), timeOf(0, 10), 15), 0);
    EXPECT_EQ(Store::SaveValForecastToSvr(*m_dc, 3, 4, 2), 0);
    EXPECT_EQ(Store::SaveValProductComparisonRecordsToSvr(*m_dc, 20), 0);
    ASSERT_EQ(m_dc->CommitTrans(), 0);
    EXPECT_TRUE(m_boxes->records().isEmpty());

    // An assertion, since the list is indexed right after it. One statement per saver is expected.
    ASSERT_EQ(m_dc->writes.size(), 5);
    EXPECT_TRUE(m_dc->writes[0].startsWith(QStringLiteral("Insert T_PMISC (F_UID,F_DEFORGCHARGE,F_DEFADVPAID) 5, 'O''Brien-")));
    // User 5 is the runner. The third and fifth statements are not compared as text; their effect
    // is checked by reading the values back.
    EXPECT_EQ(m_dc->writes[1], QStringLiteral("Update T_PMISC SET F_MAXHISTORY= 50 WHERE F_UID= 5"));
    EXPECT_EQ(m_dc->writes[3], QStringLiteral("Update T_PMISC SET F_FCSLENGTH_MM = 3, F_FCSLENGTH_QT = 4, "
                                              "F_FCSLENGTH_YR = 2 WHERE F_UID= 5"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T_PMISC")), QStringLiteral("1"));
    EXPECT_EQ(row(QStringLiteral("F_DEFORGCHARGE")), QStringLiteral("O'Brien-") + QString(22, u'x') + QStringLiteral("费"));

    Values read;
    ASSERT_TRUE(readAll(read));
    // Starts from an empty Values and not from defaults(), so a saver that stored nothing cannot
    // hide behind a default that happens to match.
    Values expected;
    expected.history = 50;
    expected.duration = QStringLiteral("01:30");
    expected.start = QStringLiteral("09:00");
    expected.end = QStringLiteral("18:15");
    expected.alarm = QStringLiteral("00:10");
    expected.interval = 15;
    // Taken from the row because its exact text was compared with a literal just above. This line
    // checks that the reader passes it on unchanged.
    expected.charge = row(QStringLiteral("F_DEFORGCHARGE"));
    expected.advance = Currency::fromScaled(500000);
    expected.month = 3;
    expected.quarter = 4;
    expected.year = 2;
    expected.comparisons = 20;
    EXPECT_EQ(read, expected);

    // An advance of 0 into the existing row stores Null, so both expense values come from the defaults.
    EXPECT_EQ(Store::SaveValExpenseReportToSvr(*m_dc, QStringLiteral("B-2"), Currency()), 0);
    EXPECT_EQ(m_dc->writes.last(), QStringLiteral("Update T_PMISC SET F_DEFORGCHARGE= 'B-2', F_DEFADVPAID= NULL WHERE F_UID= 5"));
    // Shows that the column holds Null and not 0. The expense reader would refuse either, so
    // reading back alone could not tell them apart.
    EXPECT_EQ(row(QStringLiteral("F_DEFADVPAID IS NULL")), QStringLiteral("1"));
    QString readCharge;
    Currency readAdvance;
    // Answers 0 although the row was refused: the local defaults were readable. The stored 'B-2'
    // is not given, because charge and advance are taken together or not at all.
    EXPECT_EQ(Store::GetSvrValExpenseReport(*m_dc, *m_local, readCharge, readAdvance), 0);
    EXPECT_EQ(readCharge, QString());
    EXPECT_EQ(readAdvance, Currency::fromScaled(1000000));
}

// Every saver must be able to create the row itself, since the user may change any one of these
// settings first.
TEST_F(PersonalValuesTest, ForecastAndComparisonsAreStoredForAUserWithoutARow)
{
    EXPECT_EQ(Store::SaveValForecastToSvr(*m_dc, 3, 4, 2), 0);
    EXPECT_EQ(row(QStringLiteral("F_FCSLENGTH_MM || ',' || F_FCSLENGTH_QT || ',' || F_FCSLENGTH_YR")), QStringLiteral("3,4,2"));
    // Takes away the row that the forecast saver made, so that the comparison saver also starts
    // without one.
    server(QStringLiteral("DELETE FROM T_PMISC"));
    EXPECT_EQ(Store::SaveValProductComparisonRecordsToSvr(*m_dc, 40), 0);
    qint32 comparisons = 0;
    EXPECT_EQ(Store::GetSvrValProductComparisonRecords(*m_dc, comparisons), 0);
    EXPECT_EQ(comparisons, 40);
    // Two inserts and no update show that each saver looked for the row at the time of its own
    // call. The DELETE goes straight to the fixture database and is not recorded here.
    EXPECT_EQ(m_dc->writes, (QStringList{QStringLiteral("Insert T_PMISC (F_UID,F_FCSLENGTH_MM,F_FCSLENGTH_QT,F_FCSLENGTH_YR) 5, 3, 4, 2"),
                                         QStringLiteral("Insert T_PMISC (F_UID,F_PRDACMPMAX) 5, 40")}));
}

TEST_F(PersonalValuesTest, AFailingWriteRollsTheWholeSaveBack)
{
    // The trigger fires on updates only, and only for an interval of 240. The calendar saver must
    // therefore meet an existing row, which the history saver creates first; a calendar insert
    // would go through.
    server(QStringLiteral("CREATE TRIGGER refuse_interval BEFORE UPDATE OF F_SOLEINTERVAL ON T_PMISC "
                          "WHEN NEW.F_SOLEINTERVAL = 240 BEGIN SELECT RAISE(ABORT, 'interval refused'); END"));
    ASSERT_EQ(m_dc->BeginTrans(), 0);
    EXPECT_EQ(Store::SaveValMaxHistoryRecordsToSvr(*m_dc, 20), 0);
    EXPECT_EQ(Store::SaveValsCalendarToSvr(*m_dc, timeOf(0, 30), timeOf(8, 0), timeOf(17, 0), timeOf(0, 15), 240), -1);
    // The transaction is already closed when the saver returns -1, so a caller must neither commit
    // nor go on writing as if it were still open.
    EXPECT_FALSE(m_dc->InTransaction());
    // The row inserted with history 20 is gone too, although that saver had answered 0.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T_PMISC")), QStringLiteral("0"));
    // One box for the one failure. It must carry the database's own message, so that the cause
    // reaches the user.
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_TRUE(m_boxes->records().first().request.text.contains(QStringLiteral("interval refused")))
        << m_boxes->records().first().request.text.toStdString();
}

TEST_F(PersonalValuesTest, AForgedUserIdIsRefusedByTheServer)
{
    // User 1 owns a row with acceptable values. If the readers could see it they would give 30 and
    // 40 and not the defaults.
    server(QStringLiteral("INSERT INTO T_PMISC (F_UID, F_MAXHISTORY, F_PRDACMPMAX) VALUES (1, 30, 40)"));
    struct Write {
        const char* name;
        std::function<qint16()> call;
    };
    // One call for each saver, all with values that are accepted for the runner, so the user id is
    // the only reason left to refuse them.
    const Write writes[] = {
        {"history", [&] { return Store::SaveValMaxHistoryRecordsToSvr(*m_dc, 5); }},
        {"comparisons", [&] { return Store::SaveValProductComparisonRecordsToSvr(*m_dc, 5); }},
        {"forecast", [&] { return Store::SaveValForecastToSvr(*m_dc, 1, 1, 1); }},
        {"calendar", [&] { return Store::SaveValsCalendarToSvr(*m_dc, timeOf(0, 30), timeOf(8, 0), timeOf(17, 0), timeOf(0, 15), 30); }},
        {"expense", [&] { return Store::SaveValExpenseReportToSvr(*m_dc, QStringLiteral("X"), Currency::fromScaled(10000)); }},
    };
    // User 1 has a row and user 2 has none, so both situations are tried with each saver.
    for (const qint32 forged : {1, 2}) {
        // Changes the user id that the statements name, while the server still knows the session
        // as the runner's.
        m_dc->forgedUid = forged;
        for (const Write& w : writes) {
            m_boxes->clear();
            EXPECT_EQ(w.call(), -1) << w.name << " as " << forged;
            EXPECT_EQ(m_boxes->records().size(), 1) << w.name << " as " << forged;
        }
    }
    // User 1's history and comparisons are as inserted: none of the calls that named this user
    // changed them to 5.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(F_UID || '=' || F_MAXHISTORY || '/' || F_PRDACMPMAX) FROM T_PMISC")),
              QStringLiteral("1=30/40"));
    // Another user's row stays out of sight: the readers see none and take the defaults.
    m_dc->forgedUid = 1;
    Values read;
    EXPECT_TRUE(readAll(read));
    EXPECT_EQ(read, defaults());
}

// A character that does not fit whole is left out, never split.
TEST(GetLeftByBytes, CountsDoubleByteCharactersTwice)
{
    const QString text = QStringLiteral("ab费用");
    struct Case {
        qint32 bytes;
        QString expected;
    };
    // The text is 1 + 1 + 2 + 2 = 6 bytes long. A limit of 5 gives the same as 4, because the last
    // character would need bytes 5 and 6. Zero and negative limits give an empty text, and a limit
    // beyond the end gives all of it.
    const Case cases[] = {{4, QStringLiteral("ab费")}, {5, QStringLiteral("ab费")}, {0, QString()},
                          {-1, QString()},           {6, text},                   {100, text}};
    for (const Case& c : cases)
        EXPECT_EQ(Store::GetLeftByBytes(text, c.bytes), c.expected) << c.bytes;
}

class DefaultTitleTest : public PersonalValuesTest {
protected:
    void SetUp() override
    {
        PersonalValuesTest::SetUp();
        // The server ships the column bar's titles (2 Accounts, 3 Contacts); two more of its own.
        server(QStringLiteral("INSERT INTO SYSTBLHBUTTON (F_HBUTTONID, F_HBUTTONNAME) VALUES "
                              "(90, 'Nowhere'), (91, 'O''Neil''s')"));
    }
    // The language override outlives the test object, so it is set back to English here; the other
    // tests expect English captions without asking for them.
    void TearDown() override { text::setLanguageOverride(text::Language::English); }

    // Puts Contacts (id 3) first without the flag and the wanted title second with it, so a reader
    // that took the first row instead of the flagged one would be caught. Old rows go first, which
    // keeps a single flagged title.
    void markPrimary(qint32 titleId)
    {
        server(QStringLiteral("DELETE FROM T_PHBUTTON"));
        server(QStringLiteral("INSERT INTO T_PHBUTTON (F_UID, F_HBUTTONID, F_SEQUENCENO, F_ISPRIMARY) VALUES "
                              "(%1, 3, 1, 0), (%1, %2, 2, 1)").arg(kRunner).arg(titleId));
    }
    bool read(QString& name, QString& caption)
    {
        // Both texts start as "stale", so an empty result shows that the reader cleared them. The
        // returned bool is true on failure.
        name = caption = QStringLiteral("stale");
        return ClsOption().GetDefaultColumn(*m_local, *m_dc, name, caption);
    }
};

TEST_F(DefaultTitleTest, NamesTheMarkedTitleInTheUsersLanguage)
{
    QString name, caption;
    // A user without a start-up title is a normal case: the call succeeds with two empty texts.
    EXPECT_FALSE(read(name, caption));
    EXPECT_EQ(name, QString());
    EXPECT_EQ(caption, QString());

    markPrimary(2);
    EXPECT_FALSE(read(name, caption));
    EXPECT_EQ(name, QStringLiteral("Accounts"));
    EXPECT_EQ(caption, QStringLiteral("Accounts"));
    // Only the caption follows the language. The name stays the internal one, which other code can
    // look up.
    text::setLanguageOverride(text::Language::Chinese);
    EXPECT_FALSE(read(name, caption));
    EXPECT_EQ(caption, QStringLiteral("客户"));
    EXPECT_TRUE(m_boxes->records().isEmpty());

    // The local id is 99 and the server's is 91, so the two can only be matched by name. The
    // apostrophes also require the name to be quoted properly in the local lookup.
    local(QStringLiteral("INSERT INTO BarTitle (TitleID, TitleName, TitleNameChinese, TitleNameEnglish, DefaultOrder) "
                         "VALUES (99, 'O''Neil''s', '奥', 'O''Neil''s list', 99)"));
    markPrimary(91);
    EXPECT_FALSE(read(name, caption));
    EXPECT_EQ(name, QStringLiteral("O'Neil's"));
    // The language is still Chinese from the step above, hence the Chinese caption and not
    // "O'Neil's list".
    EXPECT_EQ(caption, QStringLiteral("奥"));
}

// Title 90 exists on the server but has no local entry. Unlike having no title at all, this is a
// failure: the call answers true and shows a box, and both texts are emptied.
TEST_F(DefaultTitleTest, ATitleTheLocalBarDoesNotHoldIsShownAndFails)
{
    markPrimary(90);
    QString name, caption;
    EXPECT_TRUE(read(name, caption));
    EXPECT_EQ(name, QString());
    EXPECT_EQ(caption, QString());
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records().first().request.title, QStringLiteral("GetSvrValDefaultTitle"));
    EXPECT_TRUE(m_boxes->records().first().request.text.startsWith(QStringLiteral("Error:3021\n")));
}

TEST_F(DefaultTitleTest, ANullCaptionCountsAsNoTitle)
{
    // A table made by CREATE TABLE AS SELECT carries the rows but not the constraints of the
    // original, so the copy accepts a Null caption.
    local(QStringLiteral("ALTER TABLE BarTitle RENAME TO ShippedTitles; "
                         "CREATE TABLE BarTitle AS SELECT * FROM ShippedTitles; "
                         "UPDATE BarTitle SET TitleNameChinese = NULL WHERE TitleName = 'Accounts'"));
    markPrimary(2);
    QString name, caption;
    // Captions are read in English here and the Null is in the Chinese column, yet the title
    // counts as missing. A Null in either language is enough, and it is no error.
    EXPECT_FALSE(read(name, caption));
    EXPECT_EQ(name, QString());
    EXPECT_EQ(caption, QString());
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

// Only the case of the letters is ignored. A trailing space makes it another word, and an empty
// text is not Chinese.
TEST(LanguageWord, ChineseInAnyCaseIsChinese)
{
    EXPECT_TRUE(isChineseWord(QStringLiteral("Chinese")));
    EXPECT_TRUE(isChineseWord(QStringLiteral("chinese")));
    EXPECT_TRUE(isChineseWord(QStringLiteral("CHINESE")));
    EXPECT_FALSE(isChineseWord(QStringLiteral("English")));
    EXPECT_FALSE(isChineseWord(QStringLiteral("Chinese ")));
    EXPECT_FALSE(isChineseWord(QString()));
}

} // namespace
} // namespace qv::options

int main(int argc, char** argv)
{
    // Qt needs the application object before the first widget and until the last one is gone, so
    // it is created ahead of the tests. It also removes the options it knows from the arguments
    // before GoogleTest parses the rest.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
