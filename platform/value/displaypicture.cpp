// The picture is read into tokens once per call; pictures are short and cells few per paint, so no
// cache is kept. Numbers go through a decimal digit string so that 0.125 under "0.00" gives 0.13 and
// a Currency amount never passes through binary fractions.
#include "displaypicture.h"

#include "datevalue.h"

#include <QDate>
#include <QTime>
#include <QTimeZone>

#include <cmath>
#include <utility>

namespace qv {

namespace {

// A picture character with whether it was quoted or escaped (then it is always literal).
struct PictureChar {
    QChar ch;
    bool literal = false;
};

// Quotes and escaping backslashes are consumed here, so positions in the result differ from those
// in the picture. An unclosed quote makes the rest of the picture literal.
QList<PictureChar> readPicture(const QString& picture)
{
    QList<PictureChar> out;
    bool quoted = false;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture.at(i);
        if (c == u'"') {
            quoted = !quoted;
            continue;
        }
        if (quoted) {
            out.append({c, true});
        } else if (c == u'\\' && i + 1 < picture.size()) {
            // The extra step of i keeps an escaped quote from opening a quoted run. A backslash at
            // the very end escapes nothing and stays an ordinary character.
            out.append({picture.at(++i), true});
        } else {
            out.append({c, false});
        }
    }
    return out;
}

bool isDigitPlaceholder(const PictureChar& c)
{
    return !c.literal && (c.ch == u'0' || c.ch == u'#');
}

// Takes the first character that is not a letter, apostrophe or blank, so "dd.MM.yy" gives '.'.
QChar separatorOf(const QString& format, QChar fallback)
{
    for (const QChar c : format) {
        if (!c.isLetter() && c != u'\'' && !c.isSpace())
            return c;
    }
    return fallback;
}

// |value| as decimal digits with the decimal point after pointPos digits (pointPos may lie outside
// the digits: 0.05 is digits "5", pointPos -1).
struct Decimal {
    QString digits;
    int pointPos = 0;
};

// The sign is reported through negative and the digits hold the magnitude alone. When ok comes
// back false, the digits are empty and must not be used.
Decimal decimalOf(const Variant& value, bool& negative, bool& ok)
{
    Decimal d;
    ok = true;
    if (value.type() == VarType::Currency) {
        const qint64 scaled = value.toCurrency().value().scaled();
        negative = scaled < 0;
        // Negated as unsigned because the lowest qint64 has no positive counterpart in its own
        // type.
        const quint64 magnitude = negative ? quint64(0) - quint64(scaled) : quint64(scaled);
        d.digits = QString::number(magnitude);
        // The scaled amount has four decimals: 12345 gives pointPos 1 (1.2345), and 5 gives
        // pointPos -3 (0.0005).
        d.pointPos = int(d.digits.size()) - 4;
    } else {
        const Result<double> number = value.toDouble();
        if (!number.ok() || !std::isfinite(number.value())) {
            ok = false;
            return d;
        }
        const double v = number.value();
        negative = v < 0;
        // 15 significant digits, the precision a Double keeps for display.
        const QString e = QString::number(std::fabs(v), 'e', 14); // d.dddddddddddddde+XX
        const qsizetype ePos = e.indexOf(u'e');
        d.digits = e.left(ePos).remove(u'.');
        // One digit stands before the point in 'e' form, hence the + 1: 12.5 is 1.25e+01, so its
        // digits "125" have pointPos 2.
        d.pointPos = e.mid(ePos + 1).toInt() + 1;
    }
    // pointPos counts from the front, so dropping trailing zeros leaves the value unchanged. One
    // digit stays so that zero is still "0".
    while (d.digits.size() > 1 && d.digits.endsWith(u'0'))
        d.digits.chop(1);
    if (d.digits == u"0")
        d.pointPos = 1;
    return d;
}

// Rounds half away from zero to `places` digits after the point.
void roundTo(Decimal& d, int places)
{
    // keep is how many leading digits survive. For 0.125 at two places it is 2, and the '5' after
    // "12" rounds it up to "13".
    const qsizetype keep = qsizetype(d.pointPos) + places;
    if (keep >= d.digits.size())
        return;
    // The first digit lies at least two places past the last one kept, so the value is below half
    // a unit there: 0.009 at one place is 0.
    if (keep < 0) {
        d.digits = QStringLiteral("0");
        d.pointPos = 1;
        return;
    }
    const bool up = d.digits.at(keep) >= u'5';
    d.digits.truncate(keep);
    if (up) {
        qsizetype i = d.digits.size() - 1;
        while (i >= 0 && d.digits.at(i) == u'9') {
            d.digits[i] = u'0';
            --i;
        }
        // With no digit left to raise, the carry adds one in front and moves the point: 9.99 at
        // one place goes from "99" to "100" with pointPos 2. The same path turns 0.06 at one place
        // into 0.1.
        if (i >= 0) {
            d.digits[i] = QChar(d.digits.at(i).unicode() + 1);
        } else {
            d.digits.prepend(u'1');
            ++d.pointPos;
        }
    }
    if (d.digits.isEmpty()) {
        d.digits = QStringLiteral("0");
        d.pointPos = 1;
    }
}

// Needs at least one digit placeholder in pic, which formatDisplayPicture checks first; otherwise
// first stays -1 and the indexing below breaks.
QString formatNumberPicture(const Variant& value, const QList<PictureChar>& pic, const QLocale& locale,
                            bool& ok)
{
    // The placeholder region runs from the first digit placeholder over placeholders, grouping
    // commas and one decimal point; everything else is literal text before or after it.
    qsizetype first = -1;
    for (qsizetype i = 0; i < pic.size(); ++i) {
        if (isDigitPlaceholder(pic[i])) {
            first = i;
            break;
        }
    }
    // A point right before the first placeholder (".00") belongs to the region.
    if (first > 0 && !pic[first - 1].literal && pic[first - 1].ch == u'.')
        --first;
    qsizetype end = first;
    bool seenPoint = false;
    QString intPattern;
    QString fracPattern;
    bool grouping = false;
    while (end < pic.size()) {
        const PictureChar& c = pic[end];
        if (isDigitPlaceholder(c)) {
            (seenPoint ? fracPattern : intPattern).append(c.ch);
        } else if (!c.literal && c.ch == u'.' && !seenPoint) {
            seenPoint = true;
        } else if (!c.literal && c.ch == u',' && !seenPoint) {
            // Where the comma stands before the point does not matter: one is enough to group the
            // whole number by threes. After the point it ends the region.
            grouping = true;
        } else {
            break;
        }
        ++end;
    }
    bool percent = false;
    for (const PictureChar& c : pic)
        percent = percent || (!c.literal && c.ch == u'%');

    bool negative = false;
    Decimal d = decimalOf(value, negative, ok);
    if (!ok)
        return {};
    // The shift comes before rounding so that the places count on the percentage: 0.125 under "0%"
    // becomes 12.5, then 13. The % itself is printed with the literal text.
    if (percent)
        d.pointPos += 2;
    roundTo(d, int(fracPattern.size()));

    QString intDigits;
    for (int i = 0; i < d.pointPos; ++i)
        intDigits.append(i < d.digits.size() ? d.digits.at(i) : u'0');
    // Leading zeros go entirely, so that the pattern alone decides on them: 0.5 shows as ".5"
    // under "#.0" and "0.5" under "0.0".
    while (intDigits.startsWith(u'0'))
        intDigits.remove(0, 1);
    QString fracDigits;
    for (int i = 0; i < fracPattern.size(); ++i) {
        // at is negative for zeros between the point and the first digit: 0.05 has pointPos -1, so
        // its places read -1 ('0') and 0 ('5').
        const int at = d.pointPos + i;
        fracDigits.append(at >= 0 && at < d.digits.size() ? d.digits.at(at) : u'0');
    }
    // Judged on the rounded digits, so -0.001 under "0.00" shows no minus sign. It must run before
    // the padding below, which fills intDigits with zeros.
    bool zero = intDigits.isEmpty();
    for (const QChar c : std::as_const(fracDigits))
        zero = zero && c == u'0';

    const qsizetype mustShow = intPattern.count(u'0');
    while (intDigits.size() < mustShow)
        intDigits.prepend(u'0');
    if (grouping) {
        const QString group = locale.groupSeparator();
        // Working from the right keeps the remaining positions valid: 1234567 gets separators at
        // 4, then at 1. Zeros added by the padding are grouped too.
        for (qsizetype at = intDigits.size() - 3; at > 0; at -= 3)
            intDigits.insert(at, group);
    }
    // Trailing digits under "#" are dropped when they are zeros.
    qsizetype fracKeep = fracDigits.size();
    while (fracKeep > 0 && fracPattern.at(fracKeep - 1) == u'#' && fracDigits.at(fracKeep - 1) == u'0')
        --fracKeep;
    fracDigits.truncate(fracKeep);

    QString out;
    // The sign goes before any leading literal text, so -5 under "$0" gives "-$5".
    if (negative && !zero)
        out.append(locale.negativeSign());
    for (qsizetype i = 0; i < first; ++i)
        out.append(pic[i].ch);
    out.append(intDigits);
    // The point follows the picture, not the digits: 3 under "0.##" keeps its point and shows as
    // "3.".
    if (seenPoint)
        out.append(locale.decimalPoint()).append(fracDigits);
    for (qsizetype i = end; i < pic.size(); ++i)
        out.append(pic[i].ch);
    return out;
}

QString twoDigits(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// Week of the year with Sunday as the first weekday and the week holding 1 January as week 1.
int weekOfYear(const QDate& date)
{
    const QDate jan1(date.year(), 1, 1);
    const int jan1Weekday = jan1.dayOfWeek() % 7; // Sunday 0 ... Saturday 6
    // Adding the weekday of 1 January aligns the division to Sundays. In 2024, which began on a
    // Monday, 7 January gives (6 + 1) / 7 + 1 = 2. Late December stays in its own year, up to week
    // 54.
    return (date.dayOfYear() - 1 + jan1Weekday) / 7 + 1;
}

QString formatDatePicture(const Variant& value, const QList<PictureChar>& pic, const QLocale& locale, bool& ok)
{
    const Result<double> day = value.toDate();
    ok = day.ok() && dates::isValidDay(day.value());
    if (!ok)
        return {};
    // Whole seconds, rounded; a fixed zone so no daylight-saving gap moves the reading.
    const QTime t = dates::toTime(day.value());
    QDateTime at(dates::toDate(day.value()), QTime(t.hour(), t.minute(), t.second()), Qt::UTC);
    if (t.msec() >= 500)
        at = at.addSecs(1);
    // Date and time are both read after the rounding, so 23:59:59.600 shows as midnight of the
    // following day.
    const QDate date = at.date();
    const QTime time = at.time();
    const QChar dateSep = separatorOf(locale.dateFormat(QLocale::ShortFormat), u'/');
    const QChar timeSep = separatorOf(locale.timeFormat(QLocale::ShortFormat), u':');

    // Token letters in order, to tell minutes from months: "m" after an hour or before seconds.
    struct Token {
        QChar letter; // lower case; a null QChar for a literal
        int run = 0;
        QString literal;
    };
    // The whole picture is split before any text is written, because an "m" can depend on a letter
    // that comes after it.
    QList<Token> tokens;
    for (qsizetype i = 0; i < pic.size();) {
        const QChar lower = pic[i].ch.toLower();
        if (!pic[i].literal && QStringLiteral("ymdhnswq").contains(lower)) {
            qsizetype j = i;
            while (j < pic.size() && !pic[j].literal && pic[j].ch.toLower() == lower)
                ++j;
            tokens.append({lower, int(j - i), {}});
            i = j;
            continue;
        }
        QString lit;
        if (!pic[i].literal && pic[i].ch == u'/')
            lit = dateSep;
        else if (!pic[i].literal && pic[i].ch == u':')
            lit = timeSep;
        else
            lit = pic[i].ch;
        tokens.append({QChar(), 0, lit});
        ++i;
    }

    QString out;
    QChar previousLetter;
    for (qsizetype k = 0; k < tokens.size(); ++k) {
        const Token& tok = tokens[k];
        if (tok.letter.isNull()) {
            out.append(tok.literal);
            continue;
        }
        QChar nextLetter;
        // Literals have a null letter and are passed over, so the "mm" in "mm:ss" finds the 's'
        // behind the colon.
        for (qsizetype n = k + 1; n < tokens.size() && nextLetter.isNull(); ++n)
            nextLetter = tokens[n].letter;
        const int run = tok.run;
        switch (tok.letter.unicode()) {
        case 'y':
            // One y is the day of the year, two the short year, three both joined: 15 February
            // 2024 under "yyy" is "2446".
            if (run >= 4)
                out.append(QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0')));
            else if (run == 1)
                out.append(QString::number(date.dayOfYear()));
            else
                out.append(twoDigits(date.year() % 100)).append(run == 3 ? QString::number(date.dayOfYear()) : QString());
            break;
        case 'q': out.append(QString::number((date.month() - 1) / 3 + 1)); break;
        case 'm':
            // "hh:mm" and "mm:ss" give minutes, "dd/mm" gives the month. Three or more letters are
            // a month name wherever they stand.
            if (run <= 2 && (previousLetter == u'h' || nextLetter == u's'))
                out.append(run == 1 ? QString::number(time.minute()) : twoDigits(time.minute()));
            else if (run == 1)
                out.append(QString::number(date.month()));
            else if (run == 2)
                out.append(twoDigits(date.month()));
            else
                out.append(locale.monthName(date.month(), run == 3 ? QLocale::ShortFormat : QLocale::LongFormat));
            break;
        case 'd':
            if (run == 1)
                out.append(QString::number(date.day()));
            else if (run == 2)
                out.append(twoDigits(date.day()));
            else
                out.append(locale.dayName(date.dayOfWeek(), run == 3 ? QLocale::ShortFormat : QLocale::LongFormat));
            break;
        case 'w':
            // A single w is the weekday from 1 (Sunday) to 7 (Saturday); longer runs give the week
            // number.
            out.append(QString::number(run == 1 ? date.dayOfWeek() % 7 + 1 : weekOfYear(date)));
            break;
        case 'h': out.append(run == 1 ? QString::number(time.hour()) : twoDigits(time.hour())); break;
        case 'n': out.append(run == 1 ? QString::number(time.minute()) : twoDigits(time.minute())); break;
        case 's': out.append(run == 1 ? QString::number(time.second()) : twoDigits(time.second())); break;
        default: break;
        }
        previousLetter = tok.letter;
    }
    return out;
}

} // namespace

// The point is replaced only for numeric types, since a point in other texts need not be a decimal
// one.
QString generalDisplayText(const Variant& value, const QLocale& locale)
{
    const QString text = value.displayText();
    switch (value.type()) {
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency: {
        QString localized = text;
        return localized.replace(u'.', locale.decimalPoint());
    }
    default: return text;
    }
}

QString formatDisplayPicture(const Variant& value, const QString& picture, const QLocale& locale)
{
    if (value.isMissing())
        return {};
    if (picture.isEmpty())
        return generalDisplayText(value, locale);
    const QList<PictureChar> pic = readPicture(picture);
    // A single unquoted 0 or # makes this a number picture, even among date letters.
    bool numberPicture = false;
    for (const PictureChar& c : pic)
        numberPicture = numberPicture || isDigitPlaceholder(c);
    bool ok = false;
    const QString text = numberPicture ? formatNumberPicture(value, pic, locale, ok)
                                       : formatDatePicture(value, pic, locale, ok);
    // A value the picture cannot format is shown in its general form rather than as an empty text.
    return ok ? text : generalDisplayText(value, locale);
}

// Finds the placeholder region by the same rules as formatNumberPicture, so the two must change
// together. Both 0 and # count: "0.0#" gives 2, "0" gives 0.
std::optional<int> pictureDecimals(const QString& picture)
{
    const QList<PictureChar> pic = readPicture(picture);
    qsizetype first = -1;
    for (qsizetype i = 0; i < pic.size() && first < 0; ++i) {
        if (isDigitPlaceholder(pic[i]))
            first = i;
    }
    if (first < 0)
        return std::nullopt;
    if (first > 0 && !pic[first - 1].literal && pic[first - 1].ch == u'.')
        --first;
    int decimals = 0;
    bool seenPoint = false;
    for (qsizetype i = first; i < pic.size(); ++i) {
        const PictureChar& c = pic[i];
        if (isDigitPlaceholder(c)) {
            decimals += seenPoint ? 1 : 0;
        } else if (!c.literal && c.ch == u'.' && !seenPoint) {
            seenPoint = true;
        } else if (!(!c.literal && c.ch == u',' && !seenPoint)) {
            break;
        }
    }
    return decimals;
}

QString roundTypedToPicture(const QString& typed, const QString& picture)
{
    const std::optional<int> decimals = pictureDecimals(picture);
    if (!decimals)
        return typed;
    QString body = typed.trimmed();
    const bool percent = body.endsWith(u'%');
    if (percent)
        body.chop(1);
    bool ok = false;
    // The C locale is tried first, so "1.234" is read with a decimal point even where the default
    // locale groups with points.
    double number = body.toDouble(&ok);
    if (!ok)
        number = QLocale().toDouble(body, &ok);
    if (!ok || !std::isfinite(number))
        return typed;
    const QString plain = *decimals > 0 ? QStringLiteral("0.") + QString(*decimals, u'0') : QStringLiteral("0");
    const QString rounded = formatDisplayPicture(Variant::fromDouble(number), plain, QLocale::c());
    if (rounded.toDouble() == number)
        return typed; // it already fits: kept as typed, in the user's own form
    // The number was rounded as typed, without dividing by 100: "12.345%" under "0.00%" becomes
    // "12.35%".
    return percent ? rounded + u'%' : rounded;
}

} // namespace qv
