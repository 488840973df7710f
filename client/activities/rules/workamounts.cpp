// Unit words are compared letter for letter at the end of the text, minutes first; a bare number is
// hours. Results round half to even, as every whole-number conversion of the system does.
#include "workamounts.h"

#include "activityrulestexts.h"
#include "rulefields.h"

#include "clsfields.h"
#include "numbertext.h"

#include <cmath>
#include <limits>

namespace qv::activities {

namespace {

const QString kPlanLoad = QStringLiteral("F_ACTPLANLOAD");
const QString kRealLoad = QStringLiteral("F_ACTREALLOAD");

qint32 minuteOfDay(const QTime& time)
{
    return time.isValid() ? time.hour() * 60 + time.minute() : 0;
}

// The unit words in the client's language, looked up once for a whole list (finding the language
// asks the system's locale, which costs more than the amount's text itself).
struct UnitWords {
    QString minutes = ActivityRulesTexts::text(ActivityRulesTexts::Minutes);
    QString hours = ActivityRulesTexts::text(ActivityRulesTexts::Hours);
    QString days = ActivityRulesTexts::text(ActivityRulesTexts::Days);
    QString weeks = ActivityRulesTexts::text(ActivityRulesTexts::Weeks);
};

Variant withUnit(qint64 number, const QString& unit)
{
    return Variant::fromString(QString::number(number) + unit);
}

Result<Variant> amountText(const Variant& minutes, qint32 dayMinutes, const UnitWords& words)
{
    if (minutes.isMissing())
        return Variant();
    const Result<qint32> whole = minutes.toLong();
    if (!whole.ok())
        return whole.error();
    const qint64 v = whole.value();
    if (v <= 0)
        return withUnit(0, words.hours);
    if (dayMinutes > 0 && v % dayMinutes == 0) {
        const qint64 days = v / dayMinutes;
        return days % 5 == 0 ? withUnit(days / 5, words.weeks) : withUnit(days, words.days);
    }
    if (v % 60 == 0)
        return withUnit(v / 60, words.hours);
    return withUnit(v, words.minutes);
}

std::optional<double> numberOf(const QString& text)
{
    const qv::detail::ParsedNumber parsed = qv::detail::parseNumber(text);
    if (parsed.outcome != qv::detail::NumberParse::Ok)
        return std::nullopt;
    return parsed.value;
}

Result<Variant> wholeMinutes(double minutes)
{
    const double rounded = qv::detail::roundHalfEven(minutes);
    if (!std::isfinite(rounded) || rounded < double(std::numeric_limits<qint32>::min()) ||
        rounded > double(std::numeric_limits<qint32>::max()))
        return ErrorInfo::make(err::Overflow);
    return Variant::fromLong(qint32(rounded));
}

// Saves the thread's quiet-assignment flag and puts it back, so a caller's own quiet scope survives.
class QuietScope {
public:
    QuietScope() : m_was(datasource::quietAssignment()) { datasource::setQuietAssignment(true); }
    ~QuietScope() { datasource::setQuietAssignment(m_was); }
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;

private:
    bool m_was;
};

} // namespace

qint32 workingDayMinutes(const client::OtherSetup& setup)
{
    return minuteOfDay(setup.AppointmentEndDayTime) - minuteOfDay(setup.AppointmentStartDayTime);
}

Result<Variant> WorkAmounts::minutesToText(const Variant& minutes, qint32 dayMinutes)
{
    return amountText(minutes, dayMinutes, UnitWords());
}

Result<Variant> WorkAmounts::textToMinutes(const Variant& value, qint32 dayMinutes)
{
    if (!value.isString()) {
        if (value.isMissing())
            return Variant::null();
        if (value.isNumeric() && value.type() != VarType::Date) {
            const Result<double> hours = value.toDouble();
            if (hours.ok())
                return wholeMinutes(hours.value() * 60);
        }
        return ErrorInfo::make(err::TypeMismatch);
    }
    const QString text = value.stringRef().trimmed();
    if (text.isEmpty())
        return Variant::null();
    if (const std::optional<double> hours = numberOf(text))
        return wholeMinutes(*hours * 60);
    const struct {
        int unit;
        qint64 factor;
    } units[] = {
        {ActivityRulesTexts::Minutes, 1},
        {ActivityRulesTexts::Hours, 60},
        {ActivityRulesTexts::Days, dayMinutes},
        {ActivityRulesTexts::Weeks, qint64(dayMinutes) * 5},
    };
    for (const auto& u : units) {
        const QString word = ActivityRulesTexts::text(u.unit);
        if (word.isEmpty() || !text.endsWith(word, Qt::CaseSensitive))
            continue;
        const std::optional<double> number = numberOf(text.left(text.size() - word.size()).trimmed());
        // A day or week of a working day without length is no amount.
        if (!number || u.factor <= 0)
            break;
        return wholeMinutes(*number * double(u.factor));
    }
    return ErrorInfo::make(err::TypeMismatch);
}

Result<Variant> WorkAmounts::WorkAmountToText(const Variant& Value) const
{
    return minutesToText(Value, workingDayMinutes(m_setup));
}

Result<Variant> WorkAmounts::TextToWorkAmount(const Variant& Value, const QString& Caption) const
{
    Result<Variant> minutes = textToMinutes(Value, workingDayMinutes(m_setup));
    if (minutes.ok() || minutes.error().number != err::TypeMismatch)
        return minutes;
    const QString mismatch = ActivityRulesTexts::text(ActivityRulesTexts::TypeMismatch);
    const QString message = Caption.isEmpty() ? mismatch : u'\'' + Caption + u'\'' + mismatch;
    m_port.ShowErrMessage(ActivityRulesTexts::text(ActivityRulesTexts::Error), m_windowNumber, message);
    return ErrorInfo{kBadWorkAmount, QStringLiteral("TextToWorkAmount"), message};
}

Status WorkAmounts::FormatWorkAmounts(datasource::ClsRecordset& rs) const
{
    const qint32 dayMinutes = workingDayMinutes(m_setup);
    datasource::ClsFields* fields[] = {detail::findField(rs, kPlanLoad), detail::findField(rs, kRealLoad)};
    const qint32 rows = rs.Rows();
    const UnitWords words;
    QuietScope quiet;
    for (qint32 row = 1; row <= rows; ++row) {
        for (datasource::ClsFields* field : fields) {
            if (!field)
                continue;
            const Variant value = field->GetValue(row);
            if (value.isMissing())
                continue;
            const Result<Variant> text = amountText(value, dayMinutes, words);
            if (!text.ok())
                return text.error();
            if (field->SetValue(text.value(), row))
                return ErrorInfo::make(err::BadFormat, field->Name);
        }
    }
    return {};
}

} // namespace qv::activities
