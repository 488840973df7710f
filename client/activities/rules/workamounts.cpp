// Unit words are compared letter for letter at the end of the text, minutes first; a bare number is
// hours. Results round half to even, as every whole-number conversion of the system does.
#include "workamounts.h"

#include "activityrulestexts.h"
#include "rulefields.h"

#include "clsfields.h"
#include "numbertext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

namespace qv::activities {

namespace {

const QString kPlanLoad = QStringLiteral("F_ACTPLANLOAD");
const QString kRealLoad = QStringLiteral("F_ACTREALLOAD");

qint32 minuteOfDay(const QTime& time)
{
    return time.isValid() ? time.hour() * 60 + time.minute() : 0;
}

// The units an amount is shown in, and the number shown before the unit: whole weeks or days of the
// working day, whole hours, else minutes; nothing or less is 0 hours.
enum class Unit { Minutes, Hours, Days, Weeks };

struct Amount {
    qint64 number;
    Unit unit;
};

Amount amountOf(qint64 minutes, qint32 dayMinutes)
{
    if (minutes <= 0)
        return {0, Unit::Hours};
    if (dayMinutes > 0 && minutes % dayMinutes == 0) {
        const qint64 days = minutes / dayMinutes;
        return days % 5 == 0 ? Amount{days / 5, Unit::Weeks} : Amount{days, Unit::Days};
    }
    if (minutes % 60 == 0)
        return {minutes / 60, Unit::Hours};
    return {minutes, Unit::Minutes};
}

// The unit words in the client's language, looked up once for a whole list (finding the language
// asks the system's locale, which costs more than the amount's text itself); T is QString, or
// QByteArray for the words as UTF-8.
template<class T>
struct UnitWords {
    static T word(int text)
    {
        if constexpr (std::is_same_v<T, QString>)
            return ActivityRulesTexts::text(text);
        else
            return ActivityRulesTexts::text(text).toUtf8();
    }
    T minutes = word(ActivityRulesTexts::Minutes);
    T hours = word(ActivityRulesTexts::Hours);
    T days = word(ActivityRulesTexts::Days);
    T weeks = word(ActivityRulesTexts::Weeks);

    [[nodiscard]] const T& of(Unit unit) const
    {
        switch (unit) {
        case Unit::Minutes: return minutes;
        case Unit::Hours: return hours;
        case Unit::Days: return days;
        case Unit::Weeks: break;
        }
        return weeks;
    }
};

Result<Variant> amountText(const Variant& minutes, qint32 dayMinutes, const UnitWords<QString>& words)
{
    if (minutes.isMissing())
        return Variant();
    const Result<qint32> whole = minutes.toLong();
    if (!whole.ok())
        return whole.error();
    const Amount amount = amountOf(whole.value(), dayMinutes);
    return Variant::fromString(QString::number(amount.number) + words.of(amount.unit));
}

// One work-amount column rewritten as display texts into a new column, cell by cell in row order
// so that a failure leaves the cells before it rewritten and the rest as they were (as SetValue row
// by row would). Whole-number cells are written as bytes; other kinds go through amountText.
class AmountColumn {
public:
    AmountColumn(const datasource::ClsFields& field, qint32 dayMinutes, const UnitWords<QString>& words,
                 const UnitWords<QByteArray>& bytes)
        : m_source(field.storedRows()), m_name(field.Name), m_dayMinutes(dayMinutes), m_words(words), m_bytes(bytes)
    {
        m_result.reserve(m_source.size(), m_source.size() * 8);
    }

    // Rewrites the next cell, of index r; false after a failure, with the error.
    bool next(qsizetype r, ErrorInfo& error)
    {
        const VarType type = m_source.typeAt(r);
        if (type == VarType::Byte || type == VarType::Integer || type == VarType::Long) {
            const Amount amount = amountOf(*m_source.wholeAt(r), m_dayMinutes);
            const QByteArray& unit = m_bytes.of(amount.unit);
            // The number's digits as QString::number writes them, then the unit word.
            char digits[24];
            const auto written = std::to_chars(digits, digits + sizeof digits, amount.number);
            m_text.resize(0);
            m_text.append(digits, qsizetype(written.ptr - digits)).append(unit);
            return m_result.appendText(m_text.constData(), m_text.size()) || refused(error);
        }
        if (type == VarType::Null) {
            m_result.appendNull();
            return true;
        }
        const Variant value = m_source.value(r);
        if (value.isMissing())
            return m_result.append(value) || refused(error);
        const Result<Variant> text = amountText(value, m_dayMinutes, m_words);
        if (!text.ok()) {
            error = text.error();
            return false;
        }
        return m_result.append(text.value()) || refused(error);
    }

    // The new column: the cells rewritten so far, then the source's.
    Column finish()
    {
        for (qsizetype r = m_result.size(); r < m_source.size(); ++r)
            (void)m_result.append(m_source.value(r));
        return std::move(m_result);
    }

private:
    bool refused(ErrorInfo& error) const
    {
        error = ErrorInfo::make(err::BadFormat, m_name);
        return false;
    }

    const Column& m_source;
    QString m_name;
    qint32 m_dayMinutes;
    const UnitWords<QString>& m_words;
    const UnitWords<QByteArray>& m_bytes;
    Column m_result;
    QByteArray m_text;
};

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
    return amountText(minutes, dayMinutes, UnitWords<QString>());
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
    const UnitWords<QString> words;
    const bool wholeStores = std::all_of(std::begin(fields), std::end(fields), [rows](const datasource::ClsFields* f) {
        return !f || f->storeUpperBound() >= rows;
    });
    if (rs.EditStatus() != datasource::Enum_EditStatus::E_Query && wholeStores) {
        // Each column is written anew and put in place once, rather than a Variant out and a text
        // in for every cell (a list of 100,000 activities rewrites 200,000 of them on opening).
        const UnitWords<QByteArray> bytes;
        std::vector<std::pair<datasource::ClsFields*, AmountColumn>> columns;
        for (datasource::ClsFields* field : fields) {
            if (field)
                columns.emplace_back(field, AmountColumn(*field, dayMinutes, words, bytes));
        }
        ErrorInfo error;
        bool failed = false;
        for (qsizetype r = 0; r < rows && !failed; ++r) {
            for (auto& column : columns) {
                if (!column.second.next(r, error)) {
                    failed = true;
                    break;
                }
            }
        }
        for (auto& [field, column] : columns) {
            const Variant element0 = field->storedValue(0);
            field->replaceStore(column.finish());
            (void)field->storeValue(0, element0);
        }
        if (failed)
            return error;
        return {};
    }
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
