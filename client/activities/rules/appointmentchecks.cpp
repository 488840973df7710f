// Every check reads the row afresh through the data source. The value a check sees is a copy
// converted by the data source's FormatValue, the same conversion Modify applies before it stores,
// so a refused value never reaches the row and an accepted one is checked in its stored form.
#include "appointmentchecks.h"

#include "activityrights.h"
#include "activityrulestexts.h"
#include "rulefields.h"

namespace qv::activities {

namespace {

using T = ActivityRulesTexts;

bool outsideEditing(const datasource::ClsRecordset& rs)
{
    const datasource::Enum_EditStatus status = rs.EditStatus();
    return status == datasource::Enum_EditStatus::E_Query || status == datasource::Enum_EditStatus::E_Nothing;
}

// The row's value read as a date, or none when it is empty; an error when it is set but no date.
Result<std::optional<QDateTime>> rowDate(datasource::ClsRecordset& rs, const char* name)
{
    const Result<Variant> value = detail::currentValue(rs, QString::fromLatin1(name));
    if (!value.ok())
        return value.error();
    if (value.value().isMissing())
        return std::optional<QDateTime>();
    const Result<QDateTime> at = detail::toDateTime(value.value());
    if (!at.ok())
        return at.error();
    return std::optional<QDateTime>(at.value());
}

QDateTime dayOf(const QDateTime& at)
{
    return QDateTime(at.date(), QTime(0, 0), Qt::UTC);
}

QDateTime timeOf(const QDateTime& at)
{
    return QDateTime(QDate(1899, 12, 30), at.time(), Qt::UTC);
}

} // namespace

AppointmentChecks::AppointmentChecks(datasource::ClsRecordset& rs, ActivityRulesPort& port,
                                     const client::OtherSetup& setup, RepeatDeletePort* repeatDelete)
    : m_rs(rs), m_port(port), m_workAmounts(setup, port, WorkAmounts::kWindowNumber13), m_repeatDelete(repeatDelete)
{
}

QString AppointmentChecks::alarmMessage()
{
    const QString date = detail::displayName(m_rs, QStringLiteral("F_ACTESDATE"));
    const QString start = detail::displayName(m_rs, QStringLiteral("F_ACTESTIME"));
    if (T::chinese()) {
        const QString alarm = detail::displayName(m_rs, QStringLiteral("F_ACTNEEDALRM"));
        return QStringLiteral("不能设置'") + alarm + QStringLiteral("'，请先设置'") + date + QStringLiteral("' 和 '") +
               start + QStringLiteral("'。");
    }
    return QStringLiteral("Alarms cannot be set for an appointment scheduled before the '") + date +
           QStringLiteral("' and '") + start + QStringLiteral("''.");
}

QString AppointmentChecks::emptyMessage(const QString& field)
{
    return detail::displayName(m_rs, field) + T::text(T::CannotBeNull);
}

QString AppointmentChecks::rangeMessage(const QString& field, Bound bound, const QString& other)
{
    return T::text(T::RangeOpen) + detail::displayName(m_rs, field) +
           T::text(bound == Bound::AtMost ? T::RangeAtMost : T::RangeAtLeast) + detail::displayName(m_rs, other) +
           T::text(T::RangeClose);
}

void AppointmentChecks::refuse(const QString& message, bool& Cancel)
{
    m_port.ShowErrMessage(T::text(T::Error), 0, message);
    Cancel = true;
}

void AppointmentChecks::ModifyBefore(const QString& FieldName, const Variant& Value, bool& Cancel)
{
    Cancel = false;
    if (outsideEditing(m_rs))
        return;
    Variant value = Value;
    if (!detail::findField(m_rs, FieldName) || m_rs.FormatValue(FieldName, value)) {
        Cancel = true;
        return;
    }
    // A check that fails on the way refuses without a message of its own.
    if (!check(FieldName, value, Cancel))
        Cancel = false;
}

bool AppointmentChecks::check(const QString& FieldName, const Variant& value, bool& Cancel)
{
    const auto failed = [&Cancel] {
        Cancel = true;
        return true;
    };
    const QString name = FieldName.toUpper();
    if (name == QLatin1String("F_ACTPLANLOAD") || name == QLatin1String("F_ACTREALLOAD")) {
        if (!m_workAmounts.TextToWorkAmount(value, detail::displayName(m_rs, FieldName)).ok())
            return failed();
        return false;
    }
    if (name == QLatin1String("F_ACTNEEDALRM")) {
        const Result<Variant> date = detail::currentValue(m_rs, QStringLiteral("F_ACTESDATE"));
        const Result<Variant> start = detail::currentValue(m_rs, QStringLiteral("F_ACTESTIME"));
        if (!date.ok() || !start.ok())
            return failed();
        if (date.value().isMissing() || start.value().isMissing()) {
            refuse(alarmMessage(), Cancel);
            return true;
        }
        return false;
    }
    if (name == QLatin1String("F_ACCID")) {
        if (!detail::setCurrentValue(m_rs, QStringLiteral("F_OPPID"), Variant::null()).ok() ||
            !detail::setCurrentValue(m_rs, QStringLiteral("OPP_NAME"), Variant::null()).ok())
            return failed();
        return false;
    }
    if (name == QLatin1String("F_ACTPSTIME")) {
        const Result<std::optional<QDateTime>> due = rowDate(m_rs, "F_ACTPETIME");
        if (!due.ok())
            return failed();
        const std::optional<QDateTime> typed = detail::asDate(value);
        if (due.value() && typed && detail::toMinute(*typed) > *due.value()) {
            refuse(rangeMessage(FieldName, Bound::AtMost, QStringLiteral("F_ACTPETIME")), Cancel);
            return true;
        }
        return false;
    }
    if (name == QLatin1String("F_ACTPETIME")) {
        if (detail::isBlank(value)) {
            refuse(emptyMessage(FieldName), Cancel);
            return true;
        }
        const Result<std::optional<QDateTime>> plannedStart = rowDate(m_rs, "F_ACTPSTIME");
        if (!plannedStart.ok())
            return failed();
        const std::optional<QDateTime> typed = detail::asDate(value);
        if (plannedStart.value() && typed && detail::toMinute(*typed) < *plannedStart.value()) {
            refuse(rangeMessage(FieldName, Bound::AtLeast, QStringLiteral("F_ACTPSTIME")), Cancel);
            return true;
        }
        return false;
    }
    if (name == QLatin1String("F_ACTESDATE")) {
        if (detail::isBlank(value)) {
            refuse(emptyMessage(FieldName), Cancel);
            return true;
        }
        const Result<std::optional<QDateTime>> repeatEnd = rowDate(m_rs, "F_ACTREPTEDATE");
        if (!repeatEnd.ok())
            return failed();
        const std::optional<QDateTime> typed = detail::asDate(value);
        if (repeatEnd.value() && typed && dayOf(*typed) > *repeatEnd.value()) {
            refuse(rangeMessage(FieldName, Bound::AtMost, QStringLiteral("F_ACTREPTEDATE")), Cancel);
            return true;
        }
        return false;
    }
    if (name == QLatin1String("F_ACTESTIME")) {
        if (detail::isBlank(value)) {
            refuse(emptyMessage(FieldName), Cancel);
            return true;
        }
        return false;
    }
    if (name == QLatin1String("F_ACTEETIME")) {
        const Result<std::optional<QDateTime>> start = rowDate(m_rs, "F_ACTESTIME");
        if (!start.ok())
            return failed();
        const std::optional<QDateTime> typed = detail::asDate(value);
        if (start.value() && typed && timeOf(detail::toMinute(*typed)) < timeOf(*start.value())) {
            refuse(rangeMessage(FieldName, Bound::AtLeast, QStringLiteral("F_ACTESTIME")), Cancel);
            return true;
        }
        return false;
    }
    if (name == QLatin1String("F_ACTREPTEDATE")) {
        const Result<std::optional<QDateTime>> date = rowDate(m_rs, "F_ACTESDATE");
        if (!date.ok())
            return failed();
        const std::optional<QDateTime> typed = detail::asDate(value);
        if (date.value() && typed && dayOf(*typed) < dayOf(*date.value())) {
            refuse(rangeMessage(FieldName, Bound::AtLeast, QStringLiteral("F_ACTESDATE")), Cancel);
            return true;
        }
        return false;
    }
    return false;
}

void AppointmentChecks::ModifyAfter()
{
    if (outsideEditing(m_rs))
        return;
    const struct {
        const char* field;
        int caption;
    } loads[] = {{"F_ACTPLANLOAD", T::TotalWork}, {"F_ACTREALLOAD", T::ActualWork}};
    for (const auto& load : loads) {
        const QString field = QString::fromLatin1(load.field);
        const Result<Variant> value = detail::currentValue(m_rs, field);
        if (!value.ok())
            continue;
        const Result<Variant> minutes = m_workAmounts.TextToWorkAmount(value.value(), T::text(load.caption));
        if (!minutes.ok())
            continue;
        const Result<Variant> text = m_workAmounts.WorkAmountToText(minutes.value());
        if (text.ok())
            (void)detail::setCurrentValue(m_rs, field, text.value());
    }
}

void AppointmentChecks::DeleteRecordBefore(bool& Cancel, qint32& DeleteMode)
{
    const datasource::Enum_EditStatus status = m_rs.EditStatus();
    if (status == datasource::Enum_EditStatus::E_AddNew || status == datasource::Enum_EditStatus::E_Copy)
        return;
    if (!CanDeleteActivity(m_rs, m_port.UserID())) {
        refuse(T::text(T::CannotDelete), Cancel);
        return;
    }
    const Variant repeats = detail::currentValue(m_rs, QStringLiteral("F_ACTNEEDREPT")).valueOr(Variant());
    if (repeats.isMissing())
        return;
    const Result<double> flag = repeats.toDouble();
    if (flag.ok() && flag.value() == 0)
        return;
    DeleteMode = m_repeatDelete ? m_repeatDelete->AskDeleteMode() : RepeatDeletePort::kCancelled;
    if (DeleteMode == RepeatDeletePort::kCancelled)
        Cancel = true;
}

} // namespace qv::activities
