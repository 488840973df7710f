// What the activity controller tests share: the account tests' running data server and client
// definitions, the runner (5, team 1) holding every right of accounts, contacts, opportunities,
// activities and calendars, a working day of 9:00 to 17:00, a calendar to follow, and helpers that
// put activities beside the server and read back what it stored.
#pragma once

#include "accountsfixture.h"

#include "clsactivity.h"
#include "clscalendaractivitylist.h"
#include "hostcalendar.h"

#include "clsfields.h"
#include "datahostfixture.h"
#include "datevalue.h"

namespace qv::activities::test {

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

// The calendar the agenda list follows: its shown user and day.
class FixedCalendar : public HostCalendar {
public:
    qint32 GetUserID(qint32) const override { return user; }
    QString GetLoginName(qint32) const override { return login; }
    Variant CalendarDate() const override { return day; }
    qint32 user = kRunner;
    QString login;
    Variant day;
};

class ActivitiesTest : public accounts::test::AccountsServerTest {
protected:
    // overTls: the server also takes sessions of other users over TLS.
    explicit ActivitiesTest(bool overTls = false) : AccountsServerTest(overTls) {}
    void SetUp() override
    {
        ASSERT_TRUE(execute(datahost::test::DataHostFixture::everyRight(QString::number(kRunner),
                                                                         QStringLiteral("1,2,3,4,6,18"))));
        AccountsServerTest::SetUp();
        if (HasFatalFailure())
            return;
        setup.AppointmentStartDayTime = QTime(9, 0);
        setup.AppointmentEndDayTime = QTime(17, 0);
        m_activity.setWorkingDefaults(&setup);
        m_agenda.setWorkingDefaults(&setup);
        calendar.login = m_dc->UserLoginName;
        m_agenda.HostCalendarRecorset = &calendar;
    }
    void TearDown() override
    {
        m_activity.MyCloseRecordset();
        m_agenda.MyCloseRecordset();
        AccountsServerTest::TearDown();
    }

    // An activity of actor (assignment type, assigner), named name, put beside the server; the
    // other columns are given as "column=value" SQL pairs.
    QString addActivity(const QString& name, qint32 actor, const QStringList& more = {})
    {
        const QString id = QStringLiteral("act-%1").arg(++m_made);
        QStringList columns{QStringLiteral("F_ACTID"), QStringLiteral("F_ACTNAME"), QStringLiteral("F_ACTORID"),
                            QStringLiteral("F_CREATORID")};
        QStringList values{u'\'' + id + u'\'', u'\'' + QString(name).replace(u'\'', QStringLiteral("''")) + u'\'', QString::number(actor), QString::number(actor)};
        for (const QString& pair : more) {
            const qsizetype at = pair.indexOf(u'=');
            const QString column = pair.left(at);
            const QString value = pair.mid(at + 1);
            if (const qsizetype known = columns.indexOf(column); known >= 0)
                values[known] = value;
            else {
                columns << column;
                values << value;
            }
        }
        EXPECT_TRUE(execute(QStringLiteral("INSERT INTO TBLACTIVITY (%1) VALUES (%2)")
                                .arg(columns.join(u','), values.join(u','))));
        return id;
    }
    // Every row sql answers (cells '/', rows ',').
    QString rows(const QString& sql) { return m_host.fixture().rows(sql); }

    static QString text(ClsRecordset& ds, const char* name, qint32 row = 0)
    {
        return RecordController::valueOf(ds, QLatin1String(name), row).displayText();
    }
    // The F_ACTID of each row of ds, sorted.
    static QStringList keys(ClsRecordset& ds)
    {
        QStringList list;
        for (qint32 row = 1; row <= ds.Rows(); ++row)
            list << text(ds, "F_ACTID", row);
        list.sort();
        return list;
    }
    // Types value into the field of the current row, as the grid and the sheet do: true when taken.
    static bool type(ClsRecordset& ds, const char* name, const Variant& value)
    {
        return !ds.Modify(QString::fromLatin1(name), value);
    }
    // Makes the row keyed id current.
    static void goTo(ClsRecordset& ds, const QString& id)
    {
        for (qint32 row = 1; row <= ds.Rows(); ++row) {
            if (text(ds, "F_ACTID", row) == id) {
                ds.setAbsolutePosition(row);
                return;
            }
        }
        ADD_FAILURE() << "no row " << id.toStdString();
    }
    QString takeShown()
    {
        const QString all = shown.join(u'\n');
        shown.clear();
        return all;
    }

    client::OtherSetup setup;
    FixedCalendar calendar;
    ClsActivity m_activity;
    ClsCalendarActivityList m_agenda;
};

} // namespace qv::activities::test
