// Calendar arithmetic on proleptic Gregorian dates (days counted from 1970-01-01 with the usual
// civil-date conversion), and the reader and writer of the date texts the dialect knows.
#include "datestamp.h"

#include <cmath>

namespace qv::sql {

namespace {

// Turns texts, day numbers and fields into DateStamps and writes them out again. parse() tries a
// fixed-position read for the commonest shapes and otherwise lets a Reader consume the text from
// left to right. Arithmetic on days and times goes through a single count of milliseconds, built
// with daysFromCivil and taken apart with civilFromDays, while months are added on the year and
// month fields. The constructor only records whether the fields form a real date, so the functions
// that return an optional test isValid() before handing a stamp out.
const char* const kMonthShort[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kMonthLong[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};

bool isLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Counts the year from March, so that the leap day comes last and month lengths follow one
// formula. For 1970-01-01 the shifted year is 1969, era 4, year of era 369 and day of year 306;
// the day of era is 135080, and 4 * 146097 + 135080 - 719468 gives 0.
qint64 daysFromCivil(qint64 y, unsigned m, unsigned d)
{
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted first to round down: year -1
    // falls in era -1, not 0, and yoe stays within 0..399.
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // March becomes month 0 and February month 11. The -3 wraps in unsigned arithmetic and the sum
    // wraps back, so the result is right. For April, (153 * 1 + 2) / 5 is 31, the days of March
    // before it.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + qint64(doe) - 719468;
}

// The inverse of daysFromCivil, going from era to year of era, then to the day counted from 1
// March, and last to month and day.
void civilFromDays(qint64 z, int& y, int& m, int& d)
{
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // The corrections take out the leap days before dividing by 365. Day 1460 is the leap day
    // ending the fourth year: 1460 - 1 = 1459 gives year 3, where a plain division would give 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 yy = qint64(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month formula: day 30 gives 152 / 153 = 0, still March, and day 31 gives 157 /
    // 153 = 1, April.
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the March-based year, so they belong to the next calendar year.
    y = int(yy + (m <= 2));
}

// The width is a minimum: 7 at width 2 gives 07, and a longer number keeps all its digits.
QString pad(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// A small reader over the text of one date.
class Reader {
public:
    explicit Reader(QStringView s) : m_s(s) {}
    bool atEnd() const { return m_i >= m_s.size(); }
    // Past the end this gives a null character, which is neither digit nor separator, so callers
    // can look ahead without checking the length.
    QChar peek(int ahead = 0) const { return m_i + ahead < m_s.size() ? m_s.at(m_i + ahead) : QChar(); }
    bool isDigitAt(int ahead) const
    {
        const QChar c = peek(ahead);
        return c >= u'0' && c <= u'9';
    }
    int digitsAhead() const
    {
        int k = 0;
        while (isDigitAt(k))
            ++k;
        return k;
    }
    // Reads minDigits..maxDigits digits; -1 when there are fewer or more.
    int number(int minDigits, int maxDigits)
    {
        // The whole run of digits is measured first, so 123 read as 1 to 2 digits fails and
        // consumes nothing, where fixed(2) would take 12 and leave the 3.
        const int k = digitsAhead();
        if (k < minDigits || k > maxDigits)
            return -1;
        int v = 0;
        for (int j = 0; j < k; ++j)
            v = v * 10 + (m_s.at(m_i + j).unicode() - u'0');
        m_i += k;
        return v;
    }
    // Reads exactly `digits` digits, whatever follows them; -1 when there are fewer.
    int fixed(int digits)
    {
        int v = 0;
        for (int j = 0; j < digits; ++j) {
            if (!isDigitAt(j))
                return -1;
            v = v * 10 + (m_s.at(m_i + j).unicode() - u'0');
        }
        m_i += digits;
        return v;
    }
    bool accept(QChar c)
    {
        if (peek() != c)
            return false;
        ++m_i;
        return true;
    }
    int skipSpaces()
    {
        int k = 0;
        while (peek() == u' ') {
            ++m_i;
            ++k;
        }
        return k;
    }
    int monthName()
    {
        for (int m = 0; m < 12; ++m) {
            const QLatin1StringView full(kMonthLong[m]);
            const QLatin1StringView shortName(kMonthShort[m]);
            // The full name is tried before the short one; otherwise March would match as Mar and
            // leave "ch" unread.
            if (m_s.mid(m_i).startsWith(full, Qt::CaseInsensitive)) {
                m_i += full.size();
                return m + 1;
            }
            if (m_s.mid(m_i).startsWith(shortName, Qt::CaseInsensitive)) {
                m_i += shortName.size();
                return m + 1;
            }
        }
        return -1;
    }
    // No word boundary is required after the match; parse() rejects any text left over.
    bool acceptWord(QLatin1StringView w)
    {
        if (!m_s.mid(m_i).startsWith(w, Qt::CaseInsensitive))
            return false;
        m_i += w.size();
        return true;
    }

private:
    QStringView m_s;
    int m_i = 0;
};

int fullYear(int y, int digits)
{
    // Two-digit years: 00..49 are 2000..2049, 50..99 are 1950..1999.
    if (digits <= 2)
        return y < 50 ? 2000 + y : 1900 + y;
    return y;
}

// hh:nn[:ss[.fff]] [AM|PM]; false when the text is no time.
bool readTime(Reader& r, int& h, int& n, int& s, int& ms)
{
    h = r.number(1, 2);
    if (h < 0 || !r.accept(u':'))
        return false;
    n = r.number(1, 2);
    if (n < 0)
        return false;
    s = 0;
    ms = 0;
    if (r.accept(u':')) {
        s = r.number(1, 2);
        if (s < 0)
            return false;
        // A colon also introduces the fraction, as styles 109 and 113 write it, but only when a
        // digit follows.
        if (r.peek() == u'.' || (r.peek() == u':' && r.isDigitAt(1))) {
            r.accept(r.peek());
            const int k = r.digitsAhead();
            if (k == 0)
                return false;
            int v = r.number(1, k);
            // Keep three digits of the fraction.
            int digits = k;
            // Extra digits are cut off, not rounded: .1239 gives 123.
            while (digits > 3) {
                v /= 10;
                --digits;
            }
            // Short fractions are scaled up, since .5 means 500 milliseconds and not 5.
            while (digits < 3) {
                v *= 10;
                ++digits;
            }
            ms = v;
        }
    }
    r.skipSpaces();
    if (r.acceptWord(QLatin1StringView("AM"))) {
        // With a marker the hour must be 1 to 12: 12 AM becomes 0, 12 PM stays 12, 1 PM becomes
        // 13, and 13 PM is refused.
        if (h < 1 || h > 12)
            return false;
        if (h == 12)
            h = 0;
    } else if (r.acceptWord(QLatin1StringView("PM"))) {
        if (h < 1 || h > 12)
            return false;
        if (h != 12)
            h += 12;
    }
    // Without a marker the ranges are not checked here: 25:00 is read as a time and refused only
    // when parse() builds the stamp.
    return true;
}

} // namespace

DateStamp::DateStamp(int year, int month, int day, int hour, int minute, int second, int msec)
    : m_year(year), m_month(month), m_day(day), m_hour(hour), m_minute(minute), m_second(second), m_msec(msec)
{
    // The month test comes before daysInMonth in the chain, and the fields are kept as given even
    // when the stamp is invalid.
    m_valid = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month)
        && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59 && msec >= 0
        && msec <= 999;
}

int DateStamp::daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month out of range has 0 days, so no day can fit it and the table is not read out of
    // bounds.
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeap(year) ? 29 : days[month - 1];
}

DateStamp::Order DateStamp::orderOfStyle(int style)
{
    // Styles with and without the century share an order, so 103 and 3 both put the day first.
    // Styles not listed fall back to month first.
    switch (style % 100) {
    case 3:
    case 4:
    case 5:
    case 6:
    case 13:
        return Order::DayMonthYear;
    case 2:
    case 11:
    case 12:
        return Order::YearMonthDay;
    default:
        return Order::MonthDayYear;
    }
}

std::optional<DateStamp> DateStamp::parse(QStringView text, Order order)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // The two forms most dates come in, 'yyyy-mm-dd hh:mm:ss' (the stored one) and 'mm/dd/yyyy
    // hh:nn:ss' (the system's), read at once; the reader below reads them alike.
    if (text.size() == kStoredLength && text[10] == u' ' && text[13] == u':' && text[16] == u':') {
        // Gives -1 at the first character that is not a digit, which sends the text on to the
        // general reader below.
        const auto digits = [&text](int from, int count) {
            int v = 0;
            for (int i = from; i < from + count; ++i) {
                const char16_t c = text[i].unicode();
                if (c < u'0' || c > u'9')
                    return -1;
                v = v * 10 + (c - u'0');
            }
            return v;
        };
        // These stay -1 when neither pair of separators matches, so the test below fails and the
        // general reader decides.
        int y = -1, m = -1, d = -1;
        if (text[4] == u'-' && text[7] == u'-') {
            y = digits(0, 4);
            m = digits(5, 2);
            d = digits(8, 2);
        } else if (text[2] == u'/' && text[5] == u'/') {
            const int a = digits(0, 2), b = digits(3, 2);
            y = digits(6, 4);
            m = order == Order::DayMonthYear ? b : a;
            d = order == Order::DayMonthYear ? a : b;
        }
        const int h = digits(11, 2), n = digits(14, 2), sec = digits(17, 2);
        if (y >= 0 && m >= 0 && d >= 0 && h >= 0 && n >= 0 && sec >= 0) {
            const DateStamp stamp(y, m, d, h, n, sec);
            // The shape is certain by now, so an impossible date such as 2024-02-30 is final and
            // needs no second reading.
            if (!stamp.isValid())
                return std::nullopt;
            return stamp;
        }
    }
    Reader r(text);
    // This date stands when the text holds only a time: 10:30 becomes 1899-12-30 10:30.
    int y = 1899, m = 12, d = 30;
    bool hasDate = true;
    // The length of the leading digit run picks the form, and nothing is consumed until a branch
    // has been chosen.
    const int lead = r.digitsAhead();
    if (lead == 8 || lead == 6) {
        // yyyymmdd or yymmdd without separators.
        const int yearDigits = lead == 8 ? 4 : 2;
        // The run was counted above, so fixed() cannot fail here; that matters because fullYear
        // would turn a two-digit -1 into 1999.
        y = fullYear(r.fixed(yearDigits), yearDigits);
        m = r.fixed(2);
        d = r.fixed(2);
    } else if (lead == 4 && (r.peek(4) == u'-' || r.peek(4) == u'/' || r.peek(4) == u'.')) {
        y = r.number(4, 4);
        const QChar sep = r.peek();
        r.accept(sep);
        m = r.number(1, 2);
        // The second separator must equal the first, so 2024-03/05 is refused.
        if (m < 0 || !r.accept(sep))
            return std::nullopt;
        d = r.number(1, 2);
    } else if ((lead == 1 || lead == 2) && (r.peek(lead) == u'/' || r.peek(lead) == u'-' || r.peek(lead) == u'.')) {
        const int a = r.number(1, 2);
        const QChar sep = r.peek();
        r.accept(sep);
        const int b = r.number(1, 2);
        if (b < 0 || !r.accept(sep))
            return std::nullopt;
        const int yearDigits = r.digitsAhead();
        if (yearDigits != 2 && yearDigits != 4)
            return std::nullopt;
        const int c = r.number(yearDigits, yearDigits);
        // The year leads only when the last part has two digits: 24/03/05 is then 2024-03-05. A
        // four-digit last part is the year in every order, and the rest is read month first unless
        // the order is day first.
        if (order == Order::YearMonthDay && yearDigits == 2) {
            y = fullYear(a, 2);
            m = b;
            d = c;
        } else {
            y = fullYear(c, yearDigits);
            m = order == Order::DayMonthYear ? b : a;
            d = order == Order::DayMonthYear ? a : b;
        }
    } else if (lead == 0 && r.peek().isLetter()) {
        // Mon dd yyyy, as CONVERT style 0 writes it.
        m = r.monthName();
        if (m < 0)
            return std::nullopt;
        r.skipSpaces();
        d = r.number(1, 2);
        r.accept(u',');
        // The comma is optional but a space is not: "Jan 5, 2024" and "Jan 5 2024" are read, "Jan
        // 5,2024" is refused.
        if (r.skipSpaces() == 0)
            return std::nullopt;
        const int yearDigits = r.digitsAhead();
        if (yearDigits != 2 && yearDigits != 4)
            return std::nullopt;
        y = fullYear(r.number(yearDigits, yearDigits), yearDigits);
    } else if ((lead == 1 || lead == 2) && r.peek(lead) == u':') {
        // Only peeks were made so far, so readTime still starts at the hour.
        hasDate = false;
    } else {
        return std::nullopt;
    }
    // Gathers the -1 results that the branches above did not test themselves, such as a missing
    // day.
    if (y < 0 || m < 0 || d < 0)
        return std::nullopt;

    int h = 0, n = 0, s = 0, ms = 0;
    if (hasDate) {
        if (!r.atEnd()) {
            // A time must be set off from the date by a T or at least one space.
            if (!r.accept(u'T') && r.skipSpaces() == 0)
                return std::nullopt;
            if (!r.atEnd() && !readTime(r, h, n, s, ms))
                return std::nullopt;
        }
    } else if (!readTime(r, h, n, s, ms)) {
        return std::nullopt;
    }
    r.skipSpaces();
    // Anything unread makes the whole text invalid, so "2024-01-02 10:30 Z" is not taken for
    // 10:30.
    if (!r.atEnd())
        return std::nullopt;
    DateStamp stamp(y, m, d, h, n, s, ms);
    if (!stamp.isValid())
        return std::nullopt;
    return stamp;
}

std::optional<DateStamp> DateStamp::fromNumber(double days)
{
    // Rejects NaN and infinities, and keeps the product below well inside qint64. The bound is
    // wider than the years a stamp can hold; fromTotalMsecs makes the exact check.
    if (!std::isfinite(days) || std::fabs(days) > 4.0e6)
        return std::nullopt;
    const qint64 base = DateStamp(1900, 1, 1).totalMsecs();
    // Day 0 is 1900-01-01, so 1.5 gives 1900-01-02 12:00 and -1 gives 1899-12-31. Rounding keeps a
    // fraction just below a whole millisecond from losing it.
    return fromTotalMsecs(base + qint64(std::llround(days * double(kMsecsPerDay))));
}

bool DateStamp::writeStored(char16_t* out) const
{
    // Every date an insert or a date function writes comes through here: the usual fields are
    // written digit by digit, which costs a fiftieth of six formatted arguments.
    const auto inRange = [](int v, int most) { return v >= 0 && v <= most; };
    // Checked before the first write, so a false result leaves the buffer untouched. Within these
    // limits the output is always 19 characters, for which the caller must provide room; no
    // terminator is added and the milliseconds are dropped.
    if (!inRange(m_year, 9999) || !inRange(m_month, 99) || !inRange(m_day, 99) || !inRange(m_hour, 99)
        || !inRange(m_minute, 99) || !inRange(m_second, 99))
        return false;
    // Writes two digits and moves out forward; a zero for after means no separator follows.
    const auto two = [&out](int v, char16_t after) {
        *out++ = char16_t(u'0' + v / 10);
        *out++ = char16_t(u'0' + v % 10);
        if (after)
            *out++ = after;
    };
    two(m_year / 100, 0);
    two(m_year % 100, u'-');
    two(m_month, u'-');
    two(m_day, u' ');
    two(m_hour, u':');
    two(m_minute, u':');
    two(m_second, 0);
    return true;
}

QString DateStamp::toStored() const
{
    // The buffer may start uninitialised because writeStored fills all of it or reports false, in
    // which case this string is discarded.
    QString text(kStoredLength, Qt::Uninitialized);
    if (writeStored(reinterpret_cast<char16_t*>(text.data())))
        return text;
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(pad(m_year, 4), pad(m_month, 2), pad(m_day, 2), pad(m_hour, 2), pad(m_minute, 2), pad(m_second, 2));
}

std::optional<QString> DateStamp::format(int style) const
{
    // Styles from 100 up write four year digits, as do these four below 100; the rest write two,
    // except where a case pads the full year itself.
    const bool century = style >= 100 || style == 20 || style == 21 || style == 23 || style == 25;
    const QString yy = century ? pad(m_year, 4) : pad(m_year % 100, 2);
    const QString mm = pad(m_month, 2), dd = pad(m_day, 2);
    // Looked up before the switch, so the month must be 1 to 12 even for styles that print no
    // month name.
    const QString mon = QLatin1StringView(kMonthShort[m_month - 1]);
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int h12 = m_hour % 12 == 0 ? 12 : m_hour % 12;
    const QString ampm = m_hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    const QString hms = QStringLiteral("%1:%2:%3").arg(pad(m_hour, 2), pad(m_minute, 2), pad(m_second, 2));
    switch (style) {
    case 0:
    case 100:
        // Day and hour are padded with spaces, not zeros: 5 January 2024 at 15:07 gives "Jan  5
        // 2024  3:07PM".
        return QStringLiteral("%1 %2 %3 %4:%5%6")
            .arg(mon, QStringLiteral("%1").arg(m_day, 2), pad(m_year, 4), QStringLiteral("%1").arg(h12, 2),
                 pad(m_minute, 2), ampm);
    case 1:
    case 101:
        return QStringLiteral("%1/%2/%3").arg(mm, dd, yy);
    case 2:
    case 102:
        return QStringLiteral("%1.%2.%3").arg(yy, mm, dd);
    case 3:
    case 103:
        return QStringLiteral("%1/%2/%3").arg(dd, mm, yy);
    case 4:
    case 104:
        return QStringLiteral("%1.%2.%3").arg(dd, mm, yy);
    case 5:
    case 105:
        return QStringLiteral("%1-%2-%3").arg(dd, mm, yy);
    case 6:
    case 106:
        return QStringLiteral("%1 %2 %3").arg(dd, mon, yy);
    case 7:
    case 107:
        return QStringLiteral("%1 %2, %3").arg(mon, dd, yy);
    case 8:
    case 108:
        return hms;
    case 9:
    case 109:
        return QStringLiteral("%1 %2 %3 %4:%5:%6:%7%8")
            .arg(mon, QStringLiteral("%1").arg(m_day, 2), pad(m_year, 4), QStringLiteral("%1").arg(h12, 2),
                 pad(m_minute, 2), pad(m_second, 2), pad(m_msec, 3), ampm);
    case 10:
    case 110:
        return QStringLiteral("%1-%2-%3").arg(mm, dd, yy);
    case 11:
    case 111:
        return QStringLiteral("%1/%2/%3").arg(yy, mm, dd);
    case 12:
    case 112:
        // Gives 20240105 for style 112 and 240105 for style 12, the two unseparated forms that
        // parse() reads back.
        return yy + mm + dd;
    case 13:
    case 113:
        return QStringLiteral("%1 %2 %3 %4:%5").arg(dd, mon, pad(m_year, 4), hms, pad(m_msec, 3));
    case 14:
    case 114:
        return QStringLiteral("%1:%2").arg(hms, pad(m_msec, 3));
    case 20:
    case 120:
        return QStringLiteral("%1-%2-%3 %4").arg(pad(m_year, 4), mm, dd, hms);
    case 21:
    case 25:
    case 121:
        return QStringLiteral("%1-%2-%3 %4.%5").arg(pad(m_year, 4), mm, dd, hms, pad(m_msec, 3));
    case 23:
        return QStringLiteral("%1-%2-%3").arg(pad(m_year, 4), mm, dd);
    case 126:
    case 127: {
        QString t = QStringLiteral("%1-%2-%3T%4").arg(pad(m_year, 4), mm, dd, hms);
        // The fraction appears only when it is not zero, so the length of the text varies in these
        // two styles.
        if (m_msec != 0)
            t += u'.' + pad(m_msec, 3);
        return t;
    }
    default:
        return std::nullopt;
    }
}

qint64 DateStamp::dayNumber() const
{
    return daysFromCivil(m_year, unsigned(m_month), unsigned(m_day));
}

qint64 DateStamp::totalMsecs() const
{
    return dayNumber() * kMsecsPerDay + ((qint64(m_hour) * 60 + m_minute) * 60 + m_second) * 1000 + m_msec;
}

std::optional<DateStamp> DateStamp::fromTotalMsecs(qint64 msecs)
{
    qint64 days = msecs / kMsecsPerDay;
    qint64 rest = msecs % kMsecsPerDay;
    // The remainder takes the sign of the dividend, so moments before 1970 need a borrow: -1
    // becomes day -1 with 86399999 ms, which is 1969-12-31 23:59:59.999.
    if (rest < 0) {
        rest += kMsecsPerDay;
        --days;
    }
    int y, m, d;
    civilFromDays(days, y, m, d);
    const int ms = int(rest % 1000);
    rest /= 1000;
    DateStamp stamp(y, m, d, int(rest / 3600), int(rest / 60 % 60), int(rest % 60), ms);
    // Fails when the result falls outside the years 1 to 9999, which is how addMsecs and
    // fromNumber report going out of range.
    if (!stamp.isValid())
        return std::nullopt;
    return stamp;
}

std::optional<DateStamp> DateStamp::addMonths(qint64 months) const
{
    // Counts months from year 0, so carries need no special case: 2024-01 less one month is 24287,
    // which splits into year 2023 and month 12.
    const qint64 index = qint64(m_year) * 12 + (m_month - 1) + months;
    // The limits are January of year 1 and December of 9999, so the index is positive and the
    // division below rounds down.
    if (index < 12 || index > 9999LL * 12 + 11)
        return std::nullopt;
    const int y = int(index / 12);
    const int m = int(index % 12) + 1;
    // The day is cut to the length of the new month: 31 January 2024 plus one month is 29
    // February. Going back a month then gives 29 January, so the step is not reversible.
    const int d = std::min(m_day, daysInMonth(y, m));
    DateStamp stamp(y, m, d, m_hour, m_minute, m_second, m_msec);
    if (!stamp.isValid())
        return std::nullopt;
    return stamp;
}

std::optional<DateStamp> DateStamp::addMsecs(qint64 msecs) const
{
    return fromTotalMsecs(totalMsecs() + msecs);
}

int DateStamp::dayOfWeek() const
{
    // 1970-01-01 was a Thursday (5 when Sunday is 1).
    const qint64 n = dayNumber();
    // Adding 7 makes the remainder positive for days before 1970. Day 0 gives 11 % 7 = 4,
    // Thursday, and day -1 gives 10 % 7 = 3, Wednesday.
    const int w = int(((n % 7) + 7 + 4) % 7); // 0 = Sunday
    return w + 1;
}

int DateStamp::dayOfYear() const
{
    // Counts from 1, so 1 January is 1 and 31 December is 365, or 366 in a leap year.
    return int(dayNumber() - daysFromCivil(m_year, 1, 1)) + 1;
}

} // namespace qv::sql
