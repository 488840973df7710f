// Reading goes from the strictest form to the loosest: the C form keeps digits exact (amounts are
// decimal), the user's locale comes second so that "1,5" on a German desktop is still a number.
// Limits may come from another field's value and so may be texts; they are read in the same way,
// and one that cannot be read is a type mismatch rather than a silent pass.
#include "mdlprocessformat.h"

#include "datasourcetexts.h"

#include "bytelength.h"
#include "currency.h"
#include "datevalue.h"
#include "errorinfo.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace qv::datasource::MdlProcess {

namespace {

enum class LimitKind { Currency, Number, Date };

// The values are text numbers: typeMismatch casts them to int and hands them to dsText, so
// renumbering one changes the message users read.
enum class Kind { Number = 122, Date = 123, Amount = 124 };

// The field in the user's words, what was typed and the kind it has to be: "'Quantity': "1.0.3" is
// not a number." A value that was no text names the field alone.
qv::ErrorInfo typeMismatch(const QString& displayName, Kind kind, const qv::Variant& typed = qv::Variant())
{
    const QString text = typed.isString() ? typed.stringRef().trimmed() : QString();
    if (text.isEmpty())
        return qv::ErrorInfo::make(qv::err::TypeMismatch, QLatin1Char('\'') + displayName + QLatin1Char('\'') + dsText(103));
    // The typed text is cut to 64 characters so that a long entry does not swamp the message. The
    // two-argument arg fills both places in one pass, so a "%1" in the display name or the typed
    // text stays as it is.
    return qv::ErrorInfo::make(qv::err::TypeMismatch, dsText(int(kind)).arg(displayName, text.left(64)));
}

qv::ErrorInfo plainTypeMismatch()
{
    return qv::ErrorInfo::make(qv::err::TypeMismatch);
}

std::optional<double> finite(double value, bool ok)
{
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A value that is a number in itself (a Date is not: it never reads as a number here).
bool isNumberValue(const qv::Variant& value)
{
    return value.isNumeric() && value.type() != qv::VarType::Date;
}

// Day numbers before day zero count their whole days backwards but their fraction forwards; this
// maps them onto one line so that comparisons follow the calendar.
double linearDay(double day)
{
    if (day >= 0)
        return day;
    // -1.25 is a quarter into day -1: whole is -1 and the answer -1 + 0.25 = -0.75. Likewise -1.75
    // gives -0.25, so the later time of day compares as greater, which the raw numbers would
    // reverse.
    const double whole = std::trunc(day);
    return whole + (whole - day);
}

// The currency a text stands for: the exact C form first, then the user's locale.
std::optional<qv::Result<qv::Currency>> currencyOfText(const QString& text)
{
    // Three outcomes: nothing when the text is no amount at all, an error when it is one that does
    // not fit, otherwise the amount. FormatCurrencyValue tries a leading sign only after the first
    // outcome.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    qv::Result<qv::Currency> exact = qv::Currency::fromText(trimmed);
    // Overflow is final as well: the text was a number, and reading it again by way of a double
    // would only hide that.
    if (exact.ok() || exact.error().number == qv::err::Overflow)
        return exact;
    if (const auto number = readNumber(trimmed))
        return qv::Currency::fromDouble(*number);
    return std::nullopt;
}

// A limit as a number to compare with (texts read as numbers), or the error of one that cannot be.
qv::Result<qv::Variant> numericLimit(const qv::Variant& limit)
{
    // A number is passed on in its own type, so a Currency limit is not turned into a Double.
    // Readable texts become Double; a Date is refused.
    if (isNumberValue(limit))
        return limit;
    if (limit.isString()) {
        if (const auto number = readNumber(limit.stringRef()))
            return qv::Variant::fromDouble(*number);
    }
    return plainTypeMismatch();
}

qv::Result<double> dateLimit(const qv::Variant& limit)
{
    if (limit.type() == qv::VarType::Date)
        return limit.toDate();
    if (limit.isString()) {
        if (const auto day = readDate(limit.stringRef()))
            return *day;
    }
    return plainTypeMismatch();
}

// Negative when a lies below b, 0 when equal, positive above.
qv::Result<int> compareWithLimit(const qv::Variant& result, const qv::Variant& limit, LimitKind kind)
{
    if (kind == LimitKind::Date) {
        const qv::Result<double> day = dateLimit(limit);
        if (!day.ok())
            return day.error();
        const double a = linearDay(result.toDate().valueOr(0));
        const double b = linearDay(day.value());
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    const qv::Result<qv::Variant> number = numericLimit(limit);
    if (!number.ok())
        return number.error();
    switch (qv::compare(result, number.value())) {
    case qv::CompareResult::Less: return -1;
    case qv::CompareResult::Greater: return 1;
    case qv::CompareResult::Equal: return 0;
    case qv::CompareResult::Null: break;
    }
    return plainTypeMismatch();
}

// Needs at least one limit, since the last branch reads upper unchecked; checkLimits returns early
// when both are absent. With both set, upperOp is not used: a number between 1 and 10 gives text
// 104, ">=  1", text 110, "10" and text 114.
QString limitMessage(LimitKind kind, const std::optional<qv::Variant>& lower, const std::optional<qv::Variant>& upper)
{
    QString lowerOp;
    QString upperOp;
    int between = 110;
    switch (kind) {
    case LimitKind::Currency:
        lowerOp = QStringLiteral(" >= ");
        upperOp = QStringLiteral(" <= ");
        break;
    case LimitKind::Number:
        lowerOp = QStringLiteral(">=  ");
        upperOp = QStringLiteral("<=  ");
        break;
    case LimitKind::Date:
        lowerOp = QStringLiteral("> ");
        upperOp = QStringLiteral("< ");
        between = 112;
        break;
    }
    QString text = dsText(104);
    if (lower && upper)
        text += lowerOp + lower->displayText() + dsText(between) + upper->displayText();
    else if (lower)
        text += lowerOp + lower->displayText();
    else
        text += upperOp + upper->displayText();
    return text + dsText(114);
}

// Upper comes before lower here but after it in limitMessage; both have the same type, so the
// compiler does not notice a swap. Limits are inclusive: a result equal to one gives order 0 and
// passes.
qv::Status checkLimits(const qv::Variant& result, LimitKind kind, const std::optional<qv::Variant>& upper,
                       const std::optional<qv::Variant>& lower)
{
    // A missing result passes whatever the limits are; limits do not make a field mandatory.
    if (result.isMissing() || (!upper && !lower))
        return qv::Status::success();
    bool refused = false;
    if (lower) {
        const qv::Result<int> order = compareWithLimit(result, *lower, kind);
        if (!order.ok())
            return order.error();
        refused = order.value() < 0;
    }
    // Once the lower limit has refused the value the upper one is not read, so an unreadable upper
    // limit is reported only for values that pass the lower one.
    if (upper && !refused) {
        const qv::Result<int> order = compareWithLimit(result, *upper, kind);
        if (!order.ok())
            return order.error();
        refused = order.value() > 0;
    }
    if (!refused)
        return qv::Status::success();
    return qv::ErrorInfo::make(LimitError, limitMessage(kind, lower, upper));
}

// Checks the converted value, not the typed one: "10.4" in an N_Integer field becomes 10 and
// passes an upper limit of 10. A failed conversion keeps its own error and skips the limits.
qv::Result<qv::Variant> withLimits(qv::Result<qv::Variant> result, LimitKind kind,
                                   const std::optional<qv::Variant>& upper, const std::optional<qv::Variant>& lower)
{
    if (!result.ok())
        return result;
    const qv::Status limits = checkLimits(result.value(), kind, upper, lower);
    if (!limits.ok())
        return limits.error();
    return result;
}

template<class T>
qv::Result<qv::Variant> wrap(const qv::Result<T>& converted, qv::Variant (*make)(T))
{
    if (!converted.ok())
        return converted.error();
    return make(converted.value());
}

qv::Result<qv::Variant> numberOfKind(double number, Enum_NumType numType, qint32 definedSize,
                                     const QString& displayName)
{
    const qv::Variant value = qv::Variant::fromDouble(number);
    switch (numType) {
    case Enum_NumType::N_Integer:
        // Sizes of 1 and below, 0 included, mean Byte; 3 and above mean Long. The conversions
        // round and report overflow, so a number too large for its size is refused, not widened.
        if (definedSize <= 1)
            return wrap<quint8>(value.toByte(), &qv::Variant::fromByte);
        if (definedSize == 2)
            return wrap<qint16>(value.toInteger(), &qv::Variant::fromInteger);
        return wrap<qint32>(value.toLong(), &qv::Variant::fromLong);
    case Enum_NumType::N_Float:
        if (definedSize < 4)
            return wrap<float>(value.toSingle(), &qv::Variant::fromSingle);
        return value;
    case Enum_NumType::N_Percent:
        // Works on the ratio, both ends included: a typed "100" arrives as 1 and passes, "150"
        // arrives as 1.5 and is refused. This holds even when the field has no limits of its own.
        if (number < 0 || number > 1)
            return qv::ErrorInfo::make(qv::err::TypeMismatch, displayName + dsText(113));
        return value;
    }
    // A number type the definitions do not know keeps the number as read.
    return value;
}

} // namespace

std::optional<double> readNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double c = trimmed.toDouble(&ok);
    if (const auto number = finite(c, ok))
        return number;
    const double local = QLocale().toDouble(trimmed, &ok);
    return finite(local, ok);
}

std::optional<double> readDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (const qv::Result<double> iso = qv::dates::fromIsoText(trimmed); iso.ok())
        return iso.value();
    // Tried before the locale's forms, so "03/04/2024" is 4 March even where the locale writes the
    // day first. Another order would change the meaning of dates that both forms accept.
    if (const qv::Result<double> us = qv::dates::fromSqlServerText(trimmed); us.ok())
        return us.value();
    const QLocale locale;
    const QDateTime dateTime = locale.toDateTime(trimmed, QLocale::ShortFormat);
    if (dateTime.isValid()) {
        if (const qv::Result<double> day = qv::dates::fromQDateTime(dateTime); day.ok())
            return day.value();
    }
    const QDate date = locale.toDate(trimmed, QLocale::ShortFormat);
    if (date.isValid()) {
        if (const qv::Result<double> day = qv::dates::fromDateTime(date, QTime(0, 0)); day.ok())
            return day.value();
    }
    return std::nullopt;
}

qv::Result<qv::Variant> FormatCurrencyValue(const qv::Variant& value, const qv::Variant& sign,
                                           const QString& displayName, const std::optional<qv::Variant>& upper,
                                           const std::optional<qv::Variant>& lower)
{
    const QString signText = sign.isMissing() ? QString() : sign.displayText();
    qv::Result<qv::Currency> amount = qv::Currency();
    if (value.isString()) {
        const QString text = value.stringRef().trimmed();
        if (text.isEmpty())
            return qv::Variant::null();
        // The text is first tried as it stands, without regard to the sign. "RMB100" fails that
        // and loses its sign below; "RMB-100" leaves "-100", whose minus currencyOfText reads
        // itself.
        if (auto plain = currencyOfText(text)) {
            amount = *plain;
        } else if (!signText.isEmpty() && text.startsWith(signText)) {
            auto signed_ = currencyOfText(text.mid(signText.size()));
            if (!signed_)
                return typeMismatch(displayName, Kind::Amount, value);
            amount = *signed_;
        } else if (!signText.isEmpty() && text.startsWith(QLatin1Char('-'))
                   && text.mid(1).trimmed().startsWith(signText)) {
            // For "-RMB100" the minus and then the sign are removed, "100" is read and the amount
            // negated. Trimming after the minus also admits "- RMB100".
            auto negative = currencyOfText(text.mid(1).trimmed().mid(signText.size()));
            if (!negative)
                return typeMismatch(displayName, Kind::Amount, value);
            if (negative->ok())
                amount = -negative->value();
            else
                amount = *negative;
        } else {
            return typeMismatch(displayName, Kind::Amount, value);
        }
    } else if (value.isMissing()) {
        return qv::Variant::null();
    } else if (isNumberValue(value)) {
        amount = value.toCurrency();
    } else {
        return typeMismatch(displayName, Kind::Amount, value);
    }
    if (!amount.ok())
        return amount.error();
    return withLimits(qv::Variant::fromCurrency(amount.value()), LimitKind::Currency, upper, lower);
}

qv::Result<qv::Variant> FormatDateValue(const qv::Variant& value, Enum_DateType dateType, const QString& displayName,
                                       const std::optional<qv::Variant>& upper,
                                       const std::optional<qv::Variant>& lower)
{
    double day = 0;
    if (value.isString()) {
        const QString text = value.stringRef().trimmed();
        if (text.isEmpty())
            return qv::Variant::null();
        const auto read = readDate(text);
        if (!read)
            return typeMismatch(displayName, Kind::Date, value);
        day = *read;
    } else if (value.isMissing()) {
        return qv::Variant::null();
    } else if (value.type() == qv::VarType::Date) {
        day = value.toDate().valueOr(0);
    } else {
        return typeMismatch(displayName, Kind::Date, value);
    }
    // Cut before the limits are checked: "2024-05-10 18:30" as D_YMD becomes midnight and passes
    // an upper limit of 2024-05-10. The limits themselves are compared uncut.
    const qv::Result<double> cut = cutDateToType(day, dateType);
    if (!cut.ok())
        return cut.error();
    return withLimits(qv::Variant::fromDate(cut.value()), LimitKind::Date, upper, lower);
}

qv::Result<qv::Variant> FormatNumberValue(const qv::Variant& value, Enum_NumType numType, qint32 definedSize,
                                         const QString& displayName, const std::optional<qv::Variant>& upper,
                                         const std::optional<qv::Variant>& lower)
{
    double number = 0;
    if (value.isString()) {
        const QString text = value.stringRef().trimmed();
        if (text.isEmpty())
            return qv::Variant::null();
        if (const auto read = readNumber(text)) {
            // Only texts are divided by 100: a typed "15" gives 0.15, whereas a numeric 0.15 is a
            // ratio already and is taken unchanged further down.
            number = numType == Enum_NumType::N_Percent ? *read / 100.0 : *read;
        } else if (numType == Enum_NumType::N_Percent && text.size() >= 2 && text.endsWith(QLatin1Char('%'))) {
            const auto percent = readNumber(text.chopped(1));
            if (!percent)
                return typeMismatch(displayName, Kind::Number, value);
            number = *percent / 100.0;
        } else {
            return typeMismatch(displayName, Kind::Number, value);
        }
    } else if (value.isMissing()) {
        return qv::Variant::null();
    } else if (isNumberValue(value)) {
        const qv::Result<double> read = value.toDouble();
        if (!read.ok())
            return read.error();
        number = read.value();
    } else {
        return typeMismatch(displayName, Kind::Number, value);
    }
    // For a percent field the limits are compared with the ratio, so a limit of one half is 0.5
    // and not 50.
    return withLimits(numberOfKind(number, numType, definedSize, displayName), LimitKind::Number, upper, lower);
}

qv::Result<double> cutDateToType(double day, Enum_DateType dateType)
{
    if (const std::optional<double> cut = cutDay(day, dateType))
        return *cut;
    return qv::ErrorInfo::make(qv::err::Overflow);
}

qv::Variant FormatTextValue(const qv::Variant& value, qint32 limit)
{
    const QString text = value.isString() ? value.stringRef() : value.displayText();
    const QString cut = GetLeftBytes(text, limit);
    // The test follows the cut: with a limit of 3, a text of three blanks and "abc" is cut to the
    // blanks and gives Null. Blanks in a text that is kept are not trimmed.
    if (cut.trimmed().isEmpty())
        return qv::Variant::null();
    return qv::Variant::fromString(cut);
}

QString GetLeftBytes(const QString& text, qint32 limit)
{
    return qv::text::leftBytes(text, limit);
}

} // namespace qv::datasource::MdlProcess
