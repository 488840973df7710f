// What the calendar controller tests share: the account tests' running data server and client
// definitions, the runner (5, team 1) holding every right of accounts, contacts, opportunities,
// activities and calendars, a working day of 9:00 to 17:00, a repeat-delete question answered by
// the test, a count of the controller's fetches, and helpers that put appointments beside the server
// and read back what it stored.
#pragma once

#include "accountsfixture.h"

#include "clscalendar.h"

#include "clsfields.h"
#include "datahostfixture.h"
#include "datevalue.h"

namespace qv::calendar::test {

using records::RecordController;
using accounts::test::kAlice;
using accounts::test::kBob;
using client::test::kRunner;
using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;

inline Variant S(const QString& text) { return Variant::fromString(text); }
inline Variant At(int y, int m, int d, int h = 0, int min = 0)
{
    return Variant::fromDate(dates::fromDateTime(QDate(y, m, d), QTime(h, min)).value());
}

class AnsweredDelete : public activities::RepeatDeletePort {
public:
    qint32 AskDeleteMode() override
    {
        ++asked;
        return answer;
    }
    qint32 answer = kThisOccurrence;
    int asked = 0;
};

class FetchCount : public datasource::ClsRecordsetListener {
public:
    void DataSourceInitUser(const QString&, const QString&) override { ++fetches; }
    void DataSourceRefreshUser(const QString&, const QString&) override { ++fetches; }
    int fetches = 0;
};

class CalendarTest : public accounts::test::AccountsServerTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(execute(datahost::test::DataHostFixture::everyRight(QString::number(kRunner),
                                                                         QStringLiteral("1,2,3,4,6,18"))));
        AccountsServerTest::SetUp();
        if (HasFatalFailure())
            return;
        setup.AppointmentStartDayTime = QTime(9, 0);
        setup.AppointmentEndDayTime = QTime(17, 0);
        setup.AppointmentDuration = QTime(1, 0);
        m_cal.setWorkingDefaults(&setup);
        m_cal.setRepeatDeletePort(&question);
        ds().addListener(&count);
    }
    void TearDown() override
    {
        ds().removeListener(&count);
        m_cal.MyCloseRecordset();
        AccountsServerTest::TearDown();
    }

    ClsRecordset& ds() { return m_cal.CalendarRecordset; }

    // An appointment of actor named name, put beside the server; the other columns are given as
    // "column=value" SQL pairs.
    QString addAppointment(const QString& name, qint32 actor, const QStringList& more = {})
    {
        const QString id = QStringLiteral("apt-%1").arg(++m_made);
        QStringList columns{QStringLiteral("F_ACTID"), QStringLiteral("F_ACTNAME"), QStringLiteral("F_ACTORID"),
                            QStringLiteral("F_CREATORID"), QStringLiteral("F_ACTASSTYPEIDX"),
                            QStringLiteral("F_ACTESTIME"), QStringLiteral("F_ACTEETIME")};
        QStringList values{u'\'' + id + u'\'', u'\'' + name + u'\'', QString::number(actor), QString::number(actor),
                           QStringLiteral("1"), QStringLiteral("'1899-12-30 10:00:00'"),
                           QStringLiteral("'1899-12-30 11:00:00'")};
        for (const QString& pair : more) {
            const qsizetype at = pair.indexOf(u'=');
            const QString column = pair.left(at);
            if (const qsizetype known = columns.indexOf(column); known >= 0)
                values[known] = pair.mid(at + 1);
            else {
                columns << column;
                values << pair.mid(at + 1);
            }
        }
        EXPECT_TRUE(execute(QStringLiteral("INSERT INTO TBLACTIVITY (%1) VALUES (%2)")
                                .arg(columns.join(u','), values.join(u','))));
        return id;
    }
    // A series of the runner's from start to until ('yyyy-mm-dd') with the frequency code.
    QString addSeries(const QString& name, const char* start, const char* until, int code,
                      const QStringList& more = {})
    {
        QStringList columns{QStringLiteral("F_ACTNEEDREPT=1"), QStringLiteral("F_ACTREPTIDX=%1").arg(code),
                            QStringLiteral("F_ACTESDATE='%1 00:00:00'").arg(QLatin1String(start)),
                            QStringLiteral("F_ACTREPTEDATE='%1 00:00:00'").arg(QLatin1String(until))};
        return addAppointment(name, kRunner, columns + more);
    }
    QString rows(const QString& sql) { return m_host.fixture().rows(sql); }
    // "start/end/name" of every stored appointment, by start.
    QString stored()
    {
        return rows(QStringLiteral("SELECT substr(F_ACTESDATE, 1, 10), substr(F_ACTREPTEDATE, 1, 10), F_ACTNAME "
                                   "FROM TBLACTIVITY ORDER BY F_ACTESDATE, F_ACTID"));
    }

    static QString text(ClsRecordset& d, const char* name, qint32 row = 0)
    {
        return RecordController::valueOf(d, QLatin1String(name), row).displayText();
    }
    static QString day(ClsRecordset& d, qint32 row = 0)
    {
        const Result<double> v = RecordController::valueOf(d, QStringLiteral("F_ACTESDATE"), row).toDate();
        return v.ok() ? dates::toDate(v.value()).toString(QStringLiteral("yyyy-MM-dd")) : QString();
    }
    // "key day" of each row.
    static QStringList shownRows(ClsRecordset& d)
    {
        QStringList list;
        for (qint32 row = 1; row <= d.Rows(); ++row)
            list << text(d, "F_ACTID", row) + u' ' + day(d, row);
        return list;
    }
    static bool type(ClsRecordset& d, const char* name, const Variant& value)
    {
        return !d.Modify(QString::fromLatin1(name), value);
    }
    // Makes the occurrence of id on date ('yyyy-MM-dd') current.
    static void goTo(ClsRecordset& d, const QString& id, const QString& date)
    {
        for (qint32 row = 1; row <= d.Rows(); ++row) {
            if (text(d, "F_ACTID", row) == id && day(d, row) == date) {
                d.setAbsolutePosition(row);
                return;
            }
        }
        ADD_FAILURE() << "no row " << id.toStdString() << ' ' << date.toStdString();
    }
    // Opens scope on the day.
    void openOn(qint32 scope, int y, int m, int d)
    {
        m_cal.setCalendarDate(At(y, m, d));
        ASSERT_EQ(m_cal.MyOpenRecordset(scope), 0) << takeShown().toStdString();
    }
    QString takeShown()
    {
        const QString all = shown.join(u'\n');
        shown.clear();
        return all;
    }
    // Every box shown since the last call: the data source's (through the message-box port) and the
    // screens' (through the error reporter).
    QString takeBoxes()
    {
        QStringList texts;
        for (const auto& record : m_boxes->records())
            texts << record.request.text;
        m_boxes->clear();
        return (texts + QStringList{takeShown()}).join(u'\n').trimmed();
    }

    client::OtherSetup setup;
    AnsweredDelete question;
    FetchCount count;
    ClsCalendar m_cal;
};

} // namespace qv::calendar::test
