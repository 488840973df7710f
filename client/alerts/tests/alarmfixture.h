// What the alarm tests share: a session answered from memory (the two frames' rows, a server clock
// that the test sets, a failure to inject), the conditions each read was given, a window that
// records what it was asked, and values by calendar date.
#pragma once

#include "alarmsource.h"
#include "alertwindow.h"

#include "datevalue.h"
#include "recordset.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

namespace qv::alerts::test {

inline Variant At(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return Variant::fromDate(dates::fromDateTime(QDate(y, m, d), QTime(h, min, s)).value());
}
inline double DayAt(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return dates::fromDateTime(QDate(y, m, d), QTime(h, min, s)).value();
}
inline Variant Clock(int h, int min, int s = 0)
{
    return Variant::fromDate(dates::fromDateTime(QDate(), QTime(h, min, s)).value());
}
inline Variant Text(const char* text) { return Variant::fromString(QString::fromUtf8(text)); }
inline Variant None() { return Variant::null(); }

// The columns both frames answer, in one order (a part of the real frames' answer).
inline QList<FieldInfo> activityColumns()
{
    QList<FieldInfo> columns;
    for (const char* name : {"F_ACTID", "F_ACTNAME", "F_ACTORID", "F_ACTNEEDALRM", "F_ACTNEEDREPT", "F_ACTCOMPLETED",
                             "F_ACTESDATE", "F_ACTESTIME", "F_ACTPSTIME", "F_ACTREPTIDX", "F_ACTREPTEDATE", "ACC_SNAME",
                             "CONTACT_SURNAME", "CONTACT_GIVENNAME"})
        columns.append(FieldInfo{QString::fromLatin1(name), VarType::Empty, 0, true});
    return columns;
}

struct Activity {
    const char* id = "A";
    Variant startDate = None();
    Variant startTime = None();
    Variant plannedStart = None();
    Variant repeatCode = None();
    Variant repeatEnd = None();
    const char* name = "Call the customer";
    Variant account = None();
    Variant surname = None();
    Variant givenName = None();
};

inline void add(Recordset& rows, const Activity& a, bool series)
{
    ASSERT_TRUE(rows.appendRow({Text(a.id), Text(a.name), Variant::fromLong(7), Variant::fromBoolean(true),
                                Variant::fromBoolean(series), Variant::fromBoolean(false), a.startDate, a.startTime,
                                a.plannedStart, a.repeatCode, a.repeatEnd, a.account, a.surname, a.givenName})
                    .ok());
}

class FakeAlarmSource : public AlarmSource {
public:
    FakeAlarmSource() : singles(activityColumns()), series(activityColumns()) {}

    [[nodiscard]] qint32 userId() const override { return 7; }
    [[nodiscard]] Result<Recordset> openFrame(const QString& frame, const QString& condition) override
    {
        reads << frame + QStringLiteral(": ") + condition;
        if (failFrame && *failFrame == frame)
            return ErrorInfo::make(0x80040210u, QStringLiteral("The frame cannot be read now."));
        return frame == QLatin1String("Calendar") ? series : singles;
    }
    [[nodiscard]] Result<double> serverTime() override
    {
        if (clockFails)
            return ErrorInfo::make(0x80040211u, QStringLiteral("The data server does not answer."));
        return now;
    }

    Recordset singles;
    Recordset series;
    double now = 0;
    bool clockFails = false;
    std::optional<QString> failFrame;
    QStringList reads;
};

// Stays open after it was shown (as a modal window does while a nested tick runs) until closed.
class RecordingWindow : public AlertWindow {
public:
    [[nodiscard]] bool isOpen() const override { return open; }
    [[nodiscard]] QString text() const override { return shown; }
    void setCaption(const QString& c) override { caption = c; }
    void setText(const QString& t) override { shown = t; }
    void showModal(const QString& c, const QString& t) override
    {
        ++loads;
        open = true;
        caption = c;
        shown = t;
    }
    [[nodiscard]] QString fontName() const override { return font; }
    [[nodiscard]] float fontSize() const override { return size; }
    void setFont(const QString& name, float s) override
    {
        font = name;
        size = s;
    }

    bool open = false;
    int loads = 0; // each load beeps
    QString caption;
    QString shown;
    QString font = QStringLiteral("MS Sans Serif");
    float size = 9.75f;
};

} // namespace qv::alerts::test
