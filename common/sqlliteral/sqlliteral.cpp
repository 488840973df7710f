// Literal forms of values in SQL text. Numbers go through the value layer's locale-free writers
// (Currency keeps its four decimals exactly, a double at most 15 significant digits).
#include "sqlliteral.h"

#include "currency.h"
#include "datevalue.h"
#include "numbertext.h"

#include <QDateTime>

namespace qv::sqlliteral {

using datasource::Enum_DateType;
using datasource::Enum_FieldType;

QString dateFormatOf(Enum_DateType dateType)
{
    switch (dateType) {
    case Enum_DateType::D_YMDHN:
        return QStringLiteral("mm/dd/yyyy hh:nn:00");
    case Enum_DateType::D_YMD:
        return QStringLiteral("mm/dd/yyyy");
    case Enum_DateType::D_HNS:
        return QStringLiteral("hh:nn:ss");
    case Enum_DateType::D_HN:
        return QStringLiteral("hh:nn:00");
    default:
        return QStringLiteral("mm/dd/yyyy hh:nn:ss");
    }
}

// Scans the format once from left to right, so replaced text is never scanned again. With
// "mm/dd/yyyy hh:nn:00" and 14:05:09 the two zeros match no pair and are copied, which gives
// 14:05:00. Letters are matched in lower case only.
QString formatDateValue(const Variant& value, const QString& format)
{
    const Result<double> day = value.toDate();
    if (!day.ok() || !dates::isValidDay(day.value()))
        return {};
    const QDate date = dates::toDate(day.value());
    const QTime time = dates::toTime(day.value());
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    QString text;
    for (qsizetype i = 0; i < format.size();) {
        const QStringView rest = QStringView(format).mid(i);
        // The year is tested on four letters before the pairs; a lone "yy" matches nothing below
        // and is copied as it stands.
        if (rest.startsWith(u"yyyy")) {
            text += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
            i += 4;
            continue;
        }
        const QStringView pair = rest.left(2);
        if (pair == u"mm")
            text += two(date.month());
        else if (pair == u"dd")
            text += two(date.day());
        else if (pair == u"hh")
            text += two(time.hour());
        else if (pair == u"nn")
            text += two(time.minute());
        else if (pair == u"ss")
            text += two(time.second());
        else {
            text += format.at(i);
            ++i;
            continue;
        }
        i += 2;
    }
    return text;
}

QString quoteText(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

namespace {

// Falls back to the display text when the conversion fails, so the callers always have something
// to quote.
QString textOf(const Variant& value)
{
    const Result<QString> text = value.toString();
    return text.ok() ? text.value() : value.displayText();
}

// A number's unquoted text, or a quoted text when the value is no number.
QString numberLiteral(const Variant& value)
{
    // Currency is taken before the double path, because a large amount can have more than the 15
    // significant digits that path writes.
    if (value.type() == VarType::Currency) {
        const Result<Currency> money = value.toCurrency();
        if (money.ok())
            return money.value().toString();
    }
    // True is -1 in a number field, whereas sqlLiteral writes 1 for it in F_Boolean and
    // F_MultiMode fields.
    if (value.type() == VarType::Boolean)
        return value.toBoolean().value() ? QStringLiteral("-1") : QStringLiteral("0");
    const Result<double> number = value.toDouble();
    if (!number.ok())
        return quoteText(textOf(value));
    return detail::formatNumber(number.value(), 15);
}

} // namespace

QString sqlLiteral(const Variant& value, Enum_FieldType fieldType, const QString& format)
{
    // This comes before the switch, so a missing value gives Null for every field type,
    // F_AutoCoding and F_Locked included; only a present value of those two gives the empty text.
    if (value.isMissing())
        return QStringLiteral("Null");
    switch (fieldType) {
    case Enum_FieldType::F_Boolean:
        // Only a comparison that comes out Equal to 0 gives 0; every other result gives 1, so a
        // stored -1 is written as 1.
        return compare(value, Variant::fromLong(0)) == CompareResult::Equal ? QStringLiteral("0")
                                                                            : QStringLiteral("1");
    case Enum_FieldType::F_Numeral:
    case Enum_FieldType::F_Currency:
        return numberLiteral(value);
    case Enum_FieldType::F_Date: {
        const QString text = formatDateValue(value, format);
        // A value that is no date is kept as the user typed it, still quoted.
        return quoteText(text.isEmpty() ? textOf(value) : text);
    }
    case Enum_FieldType::F_Text:
    case Enum_FieldType::F_Other:
        return quoteText(textOf(value));
    // Here the value's own type picks the form, not the field: the number 2.5 is written bare and
    // the text "2.5" as '2.5'. The format argument is not used, so a date carries its time even
    // when the caller passed a date-only format.
    case Enum_FieldType::F_MultiMode:
        if (value.isString())
            return quoteText(value.stringRef());
        if (value.type() == VarType::Date)
            return quoteText(formatDateValue(value, QStringLiteral("mm/dd/yyyy hh:nn:ss")));
        if (value.type() == VarType::Boolean)
            return value.toBoolean().value() ? QStringLiteral("1") : QStringLiteral("0");
        if (value.isNumeric())
            return numberLiteral(value);
        return quoteText(textOf(value));
    case Enum_FieldType::F_AutoCoding:
    case Enum_FieldType::F_Locked:
        break;
    }
    return {};
}

} // namespace qv::sqlliteral
