// Reading goes through the data source's own readers (C form first, then the locale), so a line
// that the data source would take as typed text is taken here too.
#include "popupconvert.h"

#include "mdlprocessformat.h"

#include "datevalue.h"
#include "displaypicture.h"

#include <QLocale>
#include <QRegularExpression>

#include <optional>
#include <QStringList>

namespace qv::popups {

using datasource::Enum_FieldType;
using datasource::Enum_NumType;

namespace {

// The locale's short form with the year in four digits: a two-digit year would read back a
// century off.
QString fullYear(QString format)
{
    // The look-arounds match exactly two letters y: "dd.MM.yy" becomes "dd.MM.yyyy", while a
    // format that already has "yyyy" stays as it is.
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    return format.replace(twoDigitYear, QStringLiteral("yyyy"));
}

// A date in the short forms of the user's locale, with a four-digit year; nothing otherwise.
std::optional<double> readLocaleDate(const QString& text)
{
    const QLocale locale;
    const QString trimmed = text.trimmed();
    // The whole text must fit the format, so the form with a time is tried first and a date alone
    // fails it. The second attempt then takes the date at midnight.
    QDateTime at = locale.toDateTime(trimmed, fullYear(locale.dateTimeFormat(QLocale::ShortFormat)));
    if (!at.isValid())
        at = QDateTime(locale.toDate(trimmed, fullYear(locale.dateFormat(QLocale::ShortFormat))), QTime(0, 0));
    if (!at.isValid())
        return std::nullopt;
    const Result<double> day = dates::fromQDateTime(at);
    return day.ok() ? std::optional<double>(day.value()) : std::nullopt;
}

} // namespace

// Text that cannot be read gives an empty Variant and no error, so the caller has to check for
// that.
Variant fieldValueOfText(const QString& s, Enum_FieldType type, Enum_NumType numType, bool queryState, PercentRule rule)
{
    switch (type) {
    case Enum_FieldType::F_Currency: {
        const auto number = datasource::MdlProcess::readNumber(s);
        return number ? Variant::fromDouble(*number) : Variant();
    }
    case Enum_FieldType::F_Date: {
        // The user's own order of day and month is tried first, so an ambiguous date such as
        // 03/04/2024 is read as the locale writes it; the data source's reader gets only what is
        // left.
        auto day = readLocaleDate(s);
        if (!day)
            day = datasource::MdlProcess::readDate(s);
        return day ? Variant::fromDate(*day) : Variant();
    }
    case Enum_FieldType::F_Numeral: {
        const auto number = datasource::MdlProcess::readNumber(s);
        if (!number)
            return {};
        if (numType != Enum_NumType::N_Percent)
            return Variant::fromDouble(*number);
        // Percent fields are typed as percentages but stored as ratios: "12.5" becomes 0.125. In
        // query state under QueryText the result is the string "12.50%" instead.
        const Variant ratio = Variant::fromDouble(*number / 100.0);
        if (queryState && rule == PercentRule::QueryText)
            return Variant::fromString(formatDisplayPicture(ratio, QStringLiteral("#0.00%")));
        return ratio;
    }
    case Enum_FieldType::F_Other:
    case Enum_FieldType::F_Text:
        return Variant::fromString(s);
    default:
        return {};
    }
}

// The way back from fieldValueOfText: a stored 0.125 in a percent field is shown as 12.5.
QString displayTextOfValue(const Variant& value, Enum_FieldType type, Enum_NumType numType, bool queryState,
                           PercentRule rule)
{
    if (value.isMissing() || (value.isString() && value.stringRef().isEmpty()))
        return {};
    switch (type) {
    case Enum_FieldType::F_Currency:
    case Enum_FieldType::F_Date:
        return lineTextOf(value);
    case Enum_FieldType::F_Numeral: {
        // This covers all numerals in query state, not just percent fields.
        if (queryState && rule == PercentRule::QueryText)
            return {};
        if (numType != Enum_NumType::N_Percent)
            return lineTextOf(value);
        const Result<double> number = value.toDouble();
        return number.ok() ? lineTextOf(Variant::fromDouble(number.value() * 100.0)) : QString();
    }
    case Enum_FieldType::F_Other:
    case Enum_FieldType::F_Text:
        return value.displayText();
    default:
        return {};
    }
}

QString lineTextOf(const Variant& value)
{
    if (value.type() == VarType::Date) {
        const double day = value.toDate().valueOr(0);
        const QDateTime at = dates::toQDateTime(day);
        const QLocale locale;
        // Midnight counts as a date without a time, which matches readLocaleDate, where a date
        // alone is read as midnight. A value set to exactly 00:00 therefore shows no time.
        if (at.time() == QTime(0, 0))
            return locale.toString(at.date(), fullYear(locale.dateFormat(QLocale::ShortFormat)));
        return locale.toString(at, fullYear(locale.dateTimeFormat(QLocale::ShortFormat)));
    }
    if (value.isNumeric())
        return generalDisplayText(value);
    return value.displayText();
}

int firstLineStartingWith(const QStringList& lines, const QString& text)
{
    if (text.isEmpty())
        return -1;
    for (int i = 0; i < lines.size(); ++i) {
        // The first match in list order wins: with "Alpha", "Beta", "Bern" the text "be" gives 1.
        if (lines.at(i).startsWith(text, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

} // namespace qv::popups
