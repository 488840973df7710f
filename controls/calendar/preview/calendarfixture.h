// A calendar data source held in memory, for the preview program and the tests: a ClsRecordset with
// the columns of the "Calendar" frame, filled by its owner (this class) from appointments given in
// code, and an owner that answers UserUpdateRecord with a chosen outcome and logs every write.
#pragma once

#include "clsrecordset.h"
#include "clsrecordsetlistener.h"

#include "variant.h"

#include <QDate>
#include <QStringList>
#include <QTime>

#include <memory>

namespace qv::calendar::fixture {

// Column names of the frame, as the calendar screens hand them to the views.
inline constexpr char kStartDate[] = "F_ACTESDATE";
inline constexpr char kStartTime[] = "F_ACTESTIME";
inline constexpr char kEndTime[] = "F_ACTEETIME";
inline constexpr char kDescription[] = "F_ACTNAME";
inline constexpr char kAlarm[] = "F_ACTNEEDALRM";
inline constexpr char kRepeat[] = "F_ACTNEEDREPT";
inline constexpr char kFirstName[] = "CONTACT_GIVENNAME";
inline constexpr char kLastName[] = "CONTACT_SURNAME";

// Hands the column names above to a view or a day cell (its Field... members), as the calendar
// screens hand them over.
template <typename Target>
void nameColumns(Target& target)
{
    target.FieldStartDate = QString::fromLatin1(kStartDate);
    target.FieldStartTime = QString::fromLatin1(kStartTime);
    target.FieldDescription = QString::fromLatin1(kDescription);
    target.FieldAlarm = QString::fromLatin1(kAlarm);
    target.FieldRepeat = QString::fromLatin1(kRepeat);
    target.FieldContactFirstName = QString::fromLatin1(kFirstName);
    target.FieldContactLastName = QString::fromLatin1(kLastName);
    if constexpr (requires { target.FieldEndTime; })
        target.FieldEndTime = QString::fromLatin1(kEndTime);
}

// One appointment row; a Variant left Null stays Null in the row.
struct Appointment {
    qv::Variant startDate = qv::Variant::null();
    qv::Variant startTime = qv::Variant::null();
    qv::Variant endTime = qv::Variant::null();
    qv::Variant description = qv::Variant::null();
    qv::Variant firstName = qv::Variant::null();
    qv::Variant lastName = qv::Variant::null();
    qv::Variant alarm = qv::Variant::fromBoolean(false);
    qv::Variant repeat = qv::Variant::fromBoolean(false);
};

// Values for rows: a day (no time), a day with a time of day, a time alone.
[[nodiscard]] qv::Variant day(int year, int month, int dayOfMonth);
[[nodiscard]] qv::Variant dayAt(int year, int month, int dayOfMonth, int hour, int minute);
[[nodiscard]] qv::Variant time(int hour, int minute);
[[nodiscard]] qv::Variant text(const char* utf8);
// A day as a cell's MyDate holds it.
[[nodiscard]] double dayNumber(int year, int month, int dayOfMonth);

class CalendarFixture : public qv::datasource::ClsRecordsetListener {
public:
    CalendarFixture();
    ~CalendarFixture() override;
    CalendarFixture(const CalendarFixture&) = delete;
    CalendarFixture& operator=(const CalendarFixture&) = delete;

    // Fills the data source with these rows, in order (row 1 first).
    void load(const QList<Appointment>& rows);

    [[nodiscard]] const std::shared_ptr<qv::datasource::ClsRecordset>& source() const { return m_source; }

    // The owner's answer to the next saves.
    qv::datasource::Enum_EditRecord saveAnswer = qv::datasource::Enum_EditRecord::E_Succeed;
    // Saves asked for: "save row <n>: F_ACTESDATE=<yyyy-mm-dd hh:mm:ss>".
    QStringList writes;

    void DataSourceInitUser(const QString& OutCondition, const QString& OutOrderBy) override;
    // Reading again hands over the same rows.
    void DataSourceRefreshUser(const QString& OutCondition, const QString& OutOrderBy) override;
    void UserUpdateRecord(qv::datasource::Enum_EditRecord& Update_Succeed) override;

private:
    std::shared_ptr<qv::datasource::ClsRecordset> m_source;
    QList<Appointment> m_rows;
};

} // namespace qv::calendar::fixture
