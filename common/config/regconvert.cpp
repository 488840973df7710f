// Value coercions of the registry classes.
#include "regconvert.h"

#include <QByteArray>
#include <QLocale>

#include <cmath>
#include <limits>

namespace qv::config {

namespace {

// Turns variants into 32-bit numbers, texts and truth values according to the type they hold, and
// answers nothing where a value does not fit. toInt32() sends fractions and texts through the two
// helpers here. toBool() judges texts and fractions itself, leaves the rest to toInt32() and
// finally tries a 64-bit reading for whole numbers too large for that. No state is kept between
// calls.
std::optional<qint32> fromDouble(double d)
{
    // NaN would pass both range comparisons below, as each is false for it, and its conversion to
    // an integer is undefined.
    if (!std::isfinite(d))
        return std::nullopt;
    const double rounded = std::nearbyint(d); // the default rounding mode: half to even
    // The range is checked after rounding: 2147483647.4 becomes 2147483647 and is taken,
    // 2147483647.5 becomes 2147483648 and is refused.
    if (rounded < double(std::numeric_limits<qint32>::min()) || rounded > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return qint32(rounded);
}

std::optional<qint32> fromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    // Whole numbers are tried first: "3000000000" is read here and refused for its range. "2.5"
    // and "1e3" fail here and go through double, giving 2 and 1000.
    const qlonglong whole = trimmed.toLongLong(&ok);
    if (ok) {
        if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
            return std::nullopt;
        return qint32(whole);
    }
    const double d = QLocale::c().toDouble(trimmed, &ok);
    // Empty or blank text fails both readings and gives nothing, unlike an empty QVariant, which
    // is 0.
    return ok ? fromDouble(d) : std::nullopt;
}

} // namespace

std::optional<qint32> RegConvert::toInt32(const QVariant& value)
{
    if (!value.isValid())
        return 0;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? -1 : 0;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return value.toInt();
    case QMetaType::UInt:
    // long has 32 bits on some platforms and 64 on others, so it shares the checked path.
    case QMetaType::Long:
    case QMetaType::LongLong: {
        const qlonglong n = value.toLongLong();
        if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
            return std::nullopt;
        return qint32(n);
    }
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        // Kept unsigned for the comparison. Read as signed, 18446744073709551615 would be -1 and
        // pass as in range.
        const qulonglong n = value.toULongLong();
        if (n > qulonglong(std::numeric_limits<qint32>::max()))
            return std::nullopt;
        return qint32(n);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    case QMetaType::QString:
        return fromText(value.toString());
    default:
        return std::nullopt;
    }
}

std::optional<QString> RegConvert::toText(const QVariant& value)
{
    if (!value.isValid())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        // The shortest digits that read back as the same number, with a point whatever the user's
        // locale: 0.1 gives "0.1".
        return QLocale::c().toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QByteArray:
        return std::nullopt;
    default:
        // canConvert() asks about the type only, not about the value held.
        if (value.canConvert<qlonglong>() && value.typeId() != QMetaType::QVariantList)
            return value.toString();
        return std::nullopt;
    }
}

std::optional<bool> RegConvert::toBool(const QVariant& value)
{
    // A truth value stored as a number is any number but 0; fractions count before any rounding.
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        bool ok = false;
        const double d = QLocale::c().toDouble(text, &ok);
        // "0.4" is true here, although toInt32() would round it to 0. Text that is neither a word
        // above nor a finite number gives nothing.
        return ok && std::isfinite(d) ? std::optional<bool>(d != 0) : std::nullopt;
    }
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double d = value.toDouble();
        return std::isfinite(d) ? std::optional<bool>(d != 0) : std::nullopt;
    }
    // Has to leave before the last step, where toLongLong() would read digits held in a byte array
    // as a number.
    if (value.typeId() == QMetaType::QByteArray)
        return std::nullopt;
    const std::optional<qint32> n = toInt32(value);
    if (n)
        return *n != 0;
    // Whole numbers beyond 32 bits are still plainly not 0.
    bool ok = false;
    // 4294967296, for example, is refused by toInt32() and comes out true here. Types with no
    // number reading leave ok false and give nothing.
    const qlonglong wide = value.toLongLong(&ok);
    return ok ? std::optional<bool>(wide != 0) : std::nullopt;
}

} // namespace qv::config
