// The binary forms are the server's send functions' (all in network byte order): integers and float8
// as such, date as days and timestamp as microseconds from 2000-01-01 (the extreme values standing for
// -infinity and infinity), time as microseconds from midnight, numeric as its base-10,000 digits with
// a weight, a sign and a display scale, uuid as its 16 bytes, bytea as the bytes, texts as their text.
#include "pgbinaryvalues.h"

#include "value/currency.h"
#include "value/datevalue.h"

#include <QByteArray>
#include <QtEndian>

#include <bit>
#include <cmath>
#include <limits>

namespace qv::pg {

namespace {

constexpr qint64 kUsecsPerDay = 86400000000LL;
// Day 0 of the system is 1899-12-30; the server counts from 2000-01-01.
constexpr qint64 kServerEpochDay = 36526;
// The server's numeric signs (and its special values).
constexpr quint16 kNumericPositive = 0x0000;
constexpr quint16 kNumericNegative = 0x4000;
constexpr quint16 kNumericNaN = 0xC000;
constexpr quint16 kNumericInfinity = 0xD000;
constexpr quint16 kNumericMinusInfinity = 0xF000;
constexpr int kNumericDigitBase = 10000;

template<class T>
T bigEndian(const char *data)
{
    return qFromBigEndian<T>(data);
}

// A numeric's parts, its digits still in the message.
struct Numeric {
    int ndigits = 0;
    int weight = 0; // the power of 10,000 of the first digit
    quint16 sign = 0;
    int dscale = 0; // decimal places the text shows
    const char *digits = nullptr;

    [[nodiscard]] int digit(int i) const
    {
        return i >= 0 && i < ndigits ? int(bigEndian<qint16>(digits + 2 * i)) : 0;
    }
};

bool readNumeric(const char *data, int size, Numeric &n)
{
    if (size < 8)
        return false;
    n.ndigits = bigEndian<qint16>(data);
    n.weight = bigEndian<qint16>(data + 2);
    n.sign = bigEndian<quint16>(data + 4);
    n.dscale = bigEndian<quint16>(data + 6);
    n.digits = data + 8;
    if (n.ndigits < 0 || size != 8 + 2 * n.ndigits || n.dscale > 0x3FFF)
        return false;
    for (int i = 0; i < n.ndigits; ++i) {
        if (const int d = n.digit(i); d < 0 || d >= kNumericDigitBase)
            return false;
    }
    return n.sign == kNumericPositive || n.sign == kNumericNegative || n.sign == kNumericNaN
           || n.sign == kNumericInfinity || n.sign == kNumericMinusInfinity;
}

// In 1/10,000 when the value has no non-zero place past the fourth and fits, as exactMoney reads its
// text: the first digit after the point is exactly the four places.
bool numericMoney(const Numeric &n, qint64 &scaled)
{
    if (n.sign != kNumericPositive && n.sign != kNumericNegative)
        return false;
    const bool negative = n.sign == kNumericNegative;
    const quint64 largest = quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    // 922337203685477.5808 is 922|3372|0368|5477.5808: a larger first digit at 10,000^3, or any at a
    // higher power, is past the range (and checked so, the sum below stays within 64 bits).
    if (n.weight > 3 || (n.weight == 3 && n.digit(0) > 922))
        return false;
    quint64 magnitude = 0;
    for (int power = n.weight; power >= -1; --power)
        magnitude = magnitude * kNumericDigitBase + quint64(n.digit(n.weight - power));
    if (magnitude > largest)
        return false;
    for (int i = n.weight + 2 > 0 ? n.weight + 2 : 0; i < n.ndigits; ++i) {
        if (n.digit(i) != 0)
            return false;
    }
    scaled = negative ? qint64(quint64(0) - magnitude) : qint64(magnitude);
    return true;
}

void appendDigits(QByteArray &text, qint64 value, int width)
{
    char digits[24];
    int n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int i = n; i < width; ++i)
        text += '0';
    while (n > 0)
        text += digits[--n];
}

// numeric_out: the digits before the point without leading zeros, then exactly the display scale.
void numericText(const Numeric &n, QByteArray &text)
{
    text.clear();
    if (n.sign == kNumericNaN) {
        text = "NaN";
        return;
    }
    if (n.sign == kNumericInfinity || n.sign == kNumericMinusInfinity) {
        text = n.sign == kNumericInfinity ? "Infinity" : "-Infinity";
        return;
    }
    if (n.sign == kNumericNegative)
        text += '-';
    int d = 0;
    if (n.weight < 0) {
        d = n.weight + 1;
        text += '0';
    } else {
        for (; d <= n.weight; ++d)
            appendDigits(text, n.digit(d), d == 0 ? 1 : 4);
    }
    if (n.dscale > 0) {
        text += '.';
        const qsizetype end = text.size() + n.dscale;
        for (int places = 0; places < n.dscale; ++d, places += 4)
            appendDigits(text, n.digit(d), 4);
        text.truncate(end);
    }
}

// Days from 1970-01-01 to a proleptic Gregorian date, years counted astronomically (0 is 1 BC).
void civilFromDays(qint64 days, qint64 &year, int &month, int &day)
{
    days += 719468;
    const qint64 era = (days >= 0 ? days : days - 146096) / 146097;
    const qint64 dayOfEra = days - era * 146097;
    const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 shifted = (5 * dayOfYear + 2) / 153;
    day = int(dayOfYear - (153 * shifted + 2) / 5 + 1);
    month = int(shifted < 10 ? shifted + 3 : shifted - 9);
    year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

// The server's ISO date of a day counted from 2000-01-01: the year of at least four digits, " BC"
// for years before 1 (appended by the caller after any time).
void dateText(qint64 serverDays, QByteArray &text, bool &beforeChrist)
{
    qint64 year = 0;
    int month = 0;
    int day = 0;
    civilFromDays(serverDays + 10957, year, month, day);
    beforeChrist = year <= 0;
    appendDigits(text, beforeChrist ? 1 - year : year, 4);
    text += '-';
    appendDigits(text, month, 2);
    text += '-';
    appendDigits(text, day, 2);
}

// hh:mm:ss with the microseconds after a point, their trailing zeros left out.
void timeText(qint64 usecs, QByteArray &text)
{
    const qint64 seconds = usecs / 1000000;
    const qint64 micro = usecs % 1000000;
    appendDigits(text, seconds / 3600, 2);
    text += ':';
    appendDigits(text, seconds / 60 % 60, 2);
    text += ':';
    appendDigits(text, seconds % 60, 2);
    if (micro != 0) {
        text += '.';
        QByteArray fraction;
        appendDigits(fraction, micro, 6);
        while (fraction.endsWith('0'))
            fraction.chop(1);
        text += fraction;
    }
}

// The server's text of a value whose cell the text path decides (the fallbacks).
bool serverText(const char *data, int size, unsigned typeOid, QByteArray &text)
{
    text.clear();
    switch (typeOid) {
    case oid::Float8: {
        if (size != 8)
            return false;
        const double d = std::bit_cast<double>(bigEndian<quint64>(data));
        if (std::isnan(d))
            text = "NaN";
        else if (std::isinf(d))
            text = d > 0 ? "Infinity" : "-Infinity";
        else
            return false; // finite values are read as such
        return true;
    }
    case oid::Numeric: {
        Numeric n;
        if (!readNumeric(data, size, n))
            return false;
        numericText(n, text);
        return true;
    }
    case oid::Date: {
        if (size != 4)
            return false;
        const qint32 days = bigEndian<qint32>(data);
        if (days == std::numeric_limits<qint32>::min() || days == std::numeric_limits<qint32>::max()) {
            text = days > 0 ? "infinity" : "-infinity";
            return true;
        }
        bool beforeChrist = false;
        dateText(days, text, beforeChrist);
        if (beforeChrist)
            text += " BC";
        return true;
    }
    case oid::Time: {
        if (size != 8)
            return false;
        const qint64 usecs = bigEndian<qint64>(data);
        if (usecs < 0 || usecs > kUsecsPerDay)
            return false;
        timeText(usecs, text);
        return true;
    }
    case oid::Timestamp: {
        if (size != 8)
            return false;
        const qint64 usecs = bigEndian<qint64>(data);
        if (usecs == std::numeric_limits<qint64>::min() || usecs == std::numeric_limits<qint64>::max()) {
            text = usecs > 0 ? "infinity" : "-infinity";
            return true;
        }
        qint64 days = usecs / kUsecsPerDay;
        qint64 rest = usecs % kUsecsPerDay;
        if (rest < 0) {
            rest += kUsecsPerDay;
            --days;
        }
        bool beforeChrist = false;
        dateText(days, text, beforeChrist);
        text += ' ';
        timeText(rest, text);
        if (beforeChrist)
            text += " BC";
        return true;
    }
    default:
        return false;
    }
}

BinaryCell asText(const char *data, int size, unsigned typeOid, const ColumnType &type, Column &cells)
{
    QByteArray text;
    if (!serverText(data, size, typeOid, text))
        return BinaryCell::Malformed;
    return appendTextCell(text.constData(), int(text.size()), typeOid, type, cells) ? BinaryCell::Appended
                                                                                    : BinaryCell::TextsFull;
}

// A day number as dates::fromIsoUtf8 builds it from the server's text: whole days, and the time of day
// to the millisecond (the text's further digits cut off) as a fraction that runs forward from the
// start of the day also before day zero.
double dayNumber(qint64 day, qint64 msecs)
{
    const double fraction = double(msecs) / double(dates::kMsecsPerDay);
    return day >= 0 ? double(day) + fraction : double(day) - fraction;
}

bool isValidWholeDay(qint64 day)
{
    return day >= qint64(dates::MinDay) && day <= qint64(dates::MaxDay);
}

} // namespace

bool readsInBinary(unsigned typeOid)
{
    switch (typeOid) {
    case oid::Bool:
    case oid::Bytea:
    case oid::Name:
    case oid::Int8:
    case oid::Int2:
    case oid::Int4:
    case oid::Text:
    case oid::Float8:
    case oid::BpChar:
    case oid::VarChar:
    case oid::Date:
    case oid::Time:
    case oid::Timestamp:
    case oid::Numeric:
    case oid::Uuid:
        return true;
    default:
        return false;
    }
}

int binaryGain(unsigned typeOid)
{
    // From pgread_bench's table of the forms by kind of column (100,000 rows, the statement layer):
    // timestamp(3) about 0.7 of its text form's time, float8 0.9, texts, integers and numeric(19,4)
    // 1.05 to 1.1.
    switch (typeOid) {
    case oid::Date:
    case oid::Time:
    case oid::Timestamp:
    case oid::Bytea:
        return 6;
    case oid::Float8:
        return 1;
    default:
        return -1;
    }
}

BinaryCell appendBinaryCell(const char *data, int size, unsigned typeOid, const ColumnType &type, Column &cells)
{
    switch (typeOid) {
    case oid::Bool:
        if (size != 1)
            return BinaryCell::Malformed;
        cells.appendBoolean(data[0] != 0);
        return BinaryCell::Appended;
    case oid::Int2:
        if (size != 2)
            return BinaryCell::Malformed;
        appendWholeNumber(bigEndian<qint16>(data), typeOid, type, cells);
        return BinaryCell::Appended;
    case oid::Int4:
        if (size != 4)
            return BinaryCell::Malformed;
        appendWholeNumber(bigEndian<qint32>(data), typeOid, type, cells);
        return BinaryCell::Appended;
    case oid::Int8:
        if (size != 8)
            return BinaryCell::Malformed;
        appendWholeNumber(bigEndian<qint64>(data), typeOid, type, cells);
        return BinaryCell::Appended;
    case oid::Float8: {
        if (size != 8)
            return BinaryCell::Malformed;
        const double d = std::bit_cast<double>(bigEndian<quint64>(data));
        if (!std::isfinite(d))
            return asText(data, size, typeOid, type, cells);
        cells.appendDouble(d);
        return BinaryCell::Appended;
    }
    case oid::Numeric: {
        Numeric n;
        if (!readNumeric(data, size, n))
            return BinaryCell::Malformed;
        qint64 scaled = 0;
        if (type.type == VarType::Currency && numericMoney(n, scaled)) {
            cells.appendCurrency(scaled);
            return BinaryCell::Appended;
        }
        return asText(data, size, typeOid, type, cells);
    }
    case oid::Date: {
        if (size != 4)
            return BinaryCell::Malformed;
        const qint64 day = qint64(bigEndian<qint32>(data)) + kServerEpochDay;
        if (!isValidWholeDay(day))
            return asText(data, size, typeOid, type, cells);
        cells.appendDate(dayNumber(day, 0));
        return BinaryCell::Appended;
    }
    case oid::Time: {
        if (size != 8)
            return BinaryCell::Malformed;
        const qint64 usecs = bigEndian<qint64>(data);
        if (usecs < 0 || usecs > kUsecsPerDay)
            return BinaryCell::Malformed;
        if (usecs == kUsecsPerDay)
            return asText(data, size, typeOid, type, cells); // 24:00:00, no time of day here
        // A time alone lies on day zero.
        cells.appendDate(double(usecs / 1000) / double(dates::kMsecsPerDay));
        return BinaryCell::Appended;
    }
    case oid::Timestamp: {
        if (size != 8)
            return BinaryCell::Malformed;
        const qint64 usecs = bigEndian<qint64>(data);
        if (usecs == std::numeric_limits<qint64>::min() || usecs == std::numeric_limits<qint64>::max())
            return asText(data, size, typeOid, type, cells);
        qint64 days = usecs / kUsecsPerDay;
        qint64 rest = usecs % kUsecsPerDay;
        if (rest < 0) {
            rest += kUsecsPerDay;
            --days;
        }
        const qint64 day = days + kServerEpochDay;
        if (!isValidWholeDay(day))
            return asText(data, size, typeOid, type, cells);
        cells.appendDate(dayNumber(day, rest / 1000));
        return BinaryCell::Appended;
    }
    case oid::Uuid: {
        if (size != 16)
            return BinaryCell::Malformed;
        static constexpr char hex[] = "0123456789ABCDEF";
        char text[36];
        int o = 0;
        for (int i = 0; i < 16; ++i) {
            if (i == 4 || i == 6 || i == 8 || i == 10)
                text[o++] = '-';
            text[o++] = hex[uchar(data[i]) >> 4];
            text[o++] = hex[uchar(data[i]) & 0xF];
        }
        return cells.appendText(text, 36) ? BinaryCell::Appended : BinaryCell::TextsFull;
    }
    case oid::Bytea:
        return cells.appendBinary(data, size) ? BinaryCell::Appended : BinaryCell::TextsFull;
    default:
        // Texts (and types sent as their text): the same bytes either way.
        return appendTextCell(data, size, typeOid, type, cells) ? BinaryCell::Appended : BinaryCell::TextsFull;
    }
}

} // namespace qv::pg
