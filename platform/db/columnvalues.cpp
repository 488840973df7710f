// The mapping keeps data over form: whenever a stored value cannot be read as its column's type it is
// passed on unchanged, because a reader that silently turned bad data into zeros would hide it.
#include "columnvalues.h"

#include "value/datevalue.h"
#include "dberrors.h"
#include "sql/plainliterals.h"

#include <sqlite3.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv::db {

namespace {

// Maps values between SQLite's storage classes and the Variant types of a declared column, in both
// directions. A declaration is turned once into a type and size. Parameters go in by binding,
// where ASCII text takes a shorter way than other text. Cells come out by two routes that must
// agree: storedValue followed by typedValue, which builds a Variant, and appendCell, which writes
// straight into a typed column and falls back on the first route for whatever it does not settle
// itself. A change to a conversion in one route therefore needs the same change in the other.
constexpr int LongTextSize = 2147483647;

// The first "(n" of a declaration (blanks allowed after the parenthesis), read by hand: it runs for
// every column of every result.
int sizeArgument(const QString &declaration)
{
    // A parenthesis without digits after it is passed over, so VARCHAR(MAX) ends at -1, while
    // DECIMAL(10,2) gives 10, the first number alone.
    for (qsizetype open = declaration.indexOf(QLatin1Char('(')); open >= 0;
         open = declaration.indexOf(QLatin1Char('('), open + 1)) {
        qsizetype at = open + 1;
        while (at < declaration.size() && declaration.at(at).isSpace())
            ++at;
        const qsizetype digits = at;
        while (at < declaration.size() && declaration.at(at) >= QLatin1Char('0') && declaration.at(at) <= QLatin1Char('9'))
            ++at;
        if (at == digits)
            continue;
        bool ok = false;
        const int n = QStringView(declaration).sliced(digits, at - digits).toInt(&ok);
        // Digits too many for an int count as no size, the same as a declaration without any.
        return ok ? n : -1;
    }
    return -1;
}

Variant wholeNumber(qint64 value)
{
    // 2147483647 stays a Long, while 2147483648 becomes a Double. appendStored makes the same
    // split for cells that skip the Variant.
    if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max())
        return Variant::fromLong(qint32(value));
    return Variant::fromDouble(double(value));
}

} // namespace

// Exact words are compared first and the looser "contains" tests come after them, so the order
// matters: BIGINT holds "INT" and would become a 32-bit Long if that test were reached first.
DeclaredType declaredType(const QString &declaration)
{
    const QString upper = declaration.trimmed().toUpper();
    // An expression in a result has no declared type and arrives here as an empty text. The Empty
    // type it gets makes Connection::readAll choose a type from the values.
    if (upper.isEmpty())
        return {};
    // The word is cut at the parenthesis and its inner blanks are collapsed, so DATETIME2(7)
    // compares as DATETIME2 and "double   precision" as DOUBLE PRECISION.
    const QString word = upper.section(QLatin1Char('('), 0, 0).simplified();
    const int n = sizeArgument(upper);

    if (word == QLatin1String("BIT") || word == QLatin1String("BOOLEAN") || word == QLatin1String("BOOL"))
        return {VarType::Boolean, 2};
    if (word == QLatin1String("TINYINT"))
        return {VarType::Byte, 1};
    if (word == QLatin1String("SMALLINT"))
        return {VarType::Integer, 2};
    if (word == QLatin1String("INT") || word == QLatin1String("INTEGER") || word == QLatin1String("MEDIUMINT"))
        return {VarType::Long, 4};
    if (word == QLatin1String("MONEY") || word == QLatin1String("SMALLMONEY") || word == QLatin1String("CURRENCY"))
        return {VarType::Currency, 8};
    if (word == QLatin1String("DATETIME") || word == QLatin1String("SMALLDATETIME") || word == QLatin1String("DATE")
        || word == QLatin1String("TIME") || word == QLatin1String("DATETIME2"))
        return {VarType::Date, 8};
    // 64-bit whole numbers have no Variant of their own; Double keeps them exact up to 2^53.
    if (word == QLatin1String("BIGINT") || word == QLatin1String("FLOAT") || word == QLatin1String("DOUBLE")
        || word == QLatin1String("DOUBLE PRECISION") || word == QLatin1String("REAL")
        || word == QLatin1String("DECIMAL") || word == QLatin1String("NUMERIC"))
        return {VarType::Double, 8};
    if (word == QLatin1String("UNIQUEIDENTIFIER") || word == QLatin1String("GUID"))
        return {VarType::String, 36};
    // NVARCHAR(20) gives a size of 20. TEXT and VARCHAR(MAX) carry no number and get LongTextSize.
    if (word.contains(QLatin1String("CHAR")) || word.contains(QLatin1String("TEXT"))
        || word.contains(QLatin1String("CLOB")))
        return {VarType::String, n >= 0 ? n : LongTextSize};
    if (word == QLatin1String("BLOB") || word == QLatin1String("IMAGE") || word.contains(QLatin1String("BINARY")))
        return {VarType::Binary, n >= 0 ? n : LongTextSize};
    // SQLite's affinity rules for any other word.
    if (word.contains(QLatin1String("INT")))
        return {VarType::Long, 4};
    if (word.contains(QLatin1String("REAL")) || word.contains(QLatin1String("FLOA"))
        || word.contains(QLatin1String("DOUB")))
        return {VarType::Double, 8};
    // A word that matches nothing reads as Double too. Texts in such a column still come out as
    // texts, since the Double case converts numbers alone.
    return {VarType::Double, 8};
}

namespace {

// A text in UTF-8. One of ASCII alone (keys, codes, most names) is written straight into storage that
// SQLite takes over, rather than into a converted copy that SQLite copies once more.
int bindText(sqlite3_stmt *stmt, int index, const QString &text)
{
    constexpr qsizetype LongestDirect = 1 << 20;
    const qsizetype n = text.size();
    // Empty texts and those above 1,048,576 units go straight to the converting way at the end, as
    // does a text whose allocation fails.
    if (n > 0 && n <= LongestDirect) {
        if (auto *bytes = static_cast<char *>(sqlite3_malloc64(sqlite3_uint64(n) + 1))) {
            const QChar *from = text.constData();
            char16_t seen = 0;
            // The bytes are written before it is known whether they are usable. Or-ing all units
            // together needs one test after the loop instead of one a character: a single é (0xE9)
            // leaves bit 0x80 set in seen.
            for (qsizetype i = 0; i < n; ++i) {
                seen |= from[i].unicode();
                bytes[i] = char(from[i].unicode());
            }
            if (seen < 0x80) {
                // The terminator fills the extra byte of the allocation and is not counted in the
                // length given to SQLite.
                bytes[n] = '\0';
                // SQLite frees the bytes when it is done with them, also when the bind fails.
                return sqlite3_bind_text64(stmt, index, bytes, sqlite3_uint64(n), sqlite3_free, SQLITE_UTF8);
            }
            // Ownership has not passed to SQLite on this path, so the buffer is released here
            // before the text is converted properly.
            sqlite3_free(bytes);
        }
    }
    // The converted bytes die with this function, hence SQLITE_TRANSIENT, which makes SQLite copy
    // them before the bind returns.
    const QByteArray utf8 = text.toUtf8();
    return sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Narrows UTF-16 to bytes while it is ASCII: false at the first unit that is not (what was written
// is then of no use). Sixteen units at a time where the processor has the instructions for it.
bool narrowAscii(const char16_t *from, qsizetype n, char *to)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    // The mask covers bits 7 to 15 of each unit, which are all zero exactly when the unit is
    // ASCII.
    const __m128i high = _mm_set1_epi16(short(0xff80));
    for (; i + 16 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + i + 8));
        const __m128i beyond = _mm_and_si128(_mm_or_si128(a, b), high);
        // Each 16-bit lane that is zero compares as 0xffff and gives two mask bits, so the full
        // 0xffff means that all sixteen units passed.
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(beyond, _mm_setzero_si128())) != 0xffff)
            return false;
        // Packing saturates to 0..255, which changes nothing for units already known to be below
        // 0x80. The eight units of a come out before those of b, keeping the text's order.
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to + i), _mm_packus_epi16(a, b));
    }
#endif
    // Takes the units left over from the blocks of sixteen, for example the last 3 of 35, or the
    // whole text where there is no SSE2. An empty text gives true.
    char16_t seen = 0;
    for (; i < n; ++i) {
        seen |= from[i];
        to[i] = char(from[i]);
    }
    return seen < 0x80;
}

} // namespace

Status bindTextView(sqlite3_stmt *stmt, int index, QStringView text, bool doubled, char *room, qsizetype &used)
{
    const qsizetype n = text.size();
    const QChar *from = text.data();
    char16_t seen = 0;
    qsizetype out = 0;
    if (!doubled) {
        // The helper's yes or no is put into the form the other branch produces, so that one test
        // below serves both.
        seen = narrowAscii(reinterpret_cast<const char16_t *>(from), n, room) ? 0 : 0x80;
        out = n;
    } else {
        // Quotes are undoubled while narrowing: O''Brien has 8 units and takes 7 bytes. The output
        // cannot outgrow the input, which is why text.size() bytes of room are enough. A quote
        // without a partner is kept.
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = from[i].unicode();
            seen |= c;
            room[out++] = char(c);
            if (c == u'\'' && i + 1 < n && from[i + 1] == u'\'')
                ++i;
        }
    }
    int rc;
    if (seen < 0x80) {
        // Not empty even for an empty text: a null pointer would bind NULL.
        rc = sqlite3_bind_text(stmt, index, room, int(out), SQLITE_STATIC);
        // Room is claimed only when the binding points into it. After a text that is not ASCII,
        // used stays put and bindViews offers the same bytes to the next parameter.
        used += out;
    } else {
        // The narrowed bytes are given up and the text is bound from its UTF-16 again; bindText
        // leaves SQLite with bytes of its own, so room may be overwritten.
        rc = bindText(stmt, index, sql::unquotedText(text, doubled));
    }
    if (rc != SQLITE_OK)
        return engineError(sqlite3_db_handle(stmt));
    return {};
}

// Each case reads the value as its own type or a wider one, so the results are unwrapped without a
// check. The date case can still fail, as its text may come out empty.
Status bindValue(sqlite3_stmt *stmt, int index, const Variant &value)
{
    int rc = SQLITE_OK;
    switch (value.type()) {
    case VarType::Empty:
    case VarType::Null:
        rc = sqlite3_bind_null(stmt, index);
        break;
    case VarType::Boolean:
        rc = sqlite3_bind_int(stmt, index, value.toBoolean().value() ? 1 : 0);
        break;
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
        rc = sqlite3_bind_int64(stmt, index, value.toLong().value());
        break;
    case VarType::Single:
    case VarType::Double:
        rc = sqlite3_bind_double(stmt, index, value.toDouble().value());
        break;
    case VarType::Currency: {
        // Whole amounts are bound as integers and others as reals: 12 goes in as the integer 12,
        // and 12.5 as the real 12.5.
        const qint64 scaled = value.toCurrency().value().scaled();
        rc = scaled % Currency::Scale == 0 ? sqlite3_bind_int64(stmt, index, scaled / Currency::Scale)
                                           : sqlite3_bind_double(stmt, index, double(scaled) / double(Currency::Scale));
        break;
    }
    case VarType::Date: {
        const QString text = dates::toIsoText(value.toDate().value());
        // An empty text marks a date that cannot be written. Stopping here keeps an empty string
        // from being stored in its place.
        if (text.isEmpty())
            return layerError(err::BadArgument, QStringLiteral("The date of parameter %1 is out of range.").arg(index));
        const QByteArray utf8 = text.toUtf8();
        rc = sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        break;
    }
    case VarType::String:
        rc = bindText(stmt, index, value.stringRef());
        break;
    case VarType::Binary: {
        const QByteArray bytes = value.binary();
        rc = sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    }
    if (rc != SQLITE_OK)
        return engineError(sqlite3_db_handle(stmt));
    return {};
}

// The statement must stand on a row, and column counts from 0, unlike the parameter index of the
// bind functions.
Variant storedValue(sqlite3_stmt *stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return wholeNumber(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
        return Variant::fromDouble(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT: {
        // The text is fetched before its size, because fetching may convert the value and the size
        // must be that of the UTF-8 form.
        const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
        return Variant::fromString(QString::fromUtf8(data, sqlite3_column_bytes(stmt, column)));
    }
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(stmt, column));
        return Variant::fromBinary(QByteArray(data, sqlite3_column_bytes(stmt, column)));
    }
    default:
        return Variant::null();
    }
}

namespace {

// SQLite hands texts out as stored, which need not be well-formed UTF-8; such a text is mended
// the way QString reads it (replacement characters), as every other reader of the value sees it.
bool appendTextCell(ColumnFiller &cells, const char *data, int size)
{
    // Well-formed text is appended without building a QString. Mending can lengthen a text, as one
    // bad byte becomes the three bytes of U+FFFD, so the new size is used below.
    if (isValidUtf8(data, size))
        return cells.appendText(data, size);
    const QByteArray mended = QString::fromUtf8(data, size).toUtf8();
    return cells.appendText(mended.constData(), mended.size());
}

// The counterpart of storedValue without a Variant. Numbers and Null give true; false can come
// from the text and blob cases alone.
bool appendStored(const StoredCell &cell, ColumnFiller &cells)
{
    switch (cell.storage) {
    case SQLITE_INTEGER: {
        const qint64 value = sqlite3_value_int64(cell.value);
        if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max())
            cells.appendLong(qint32(value));
        else
            cells.appendDouble(double(value));
        return true;
    }
    case SQLITE_FLOAT:
        cells.appendDouble(sqlite3_value_double(cell.value));
        return true;
    case SQLITE_TEXT:
        return appendTextCell(cells, cell.data, cell.size);
    case SQLITE_BLOB:
        return cells.appendBinary(cell.data, cell.size);
    default:
        cells.appendNull();
        return true;
    }
}

// For integer and real cells only, which callers check first, as SQLite would make a number out of
// a text too. Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
double storedNumber(const StoredCell &cell)
{
    return cell.storage == SQLITE_INTEGER ? double(sqlite3_value_int64(cell.value)) : sqlite3_value_double(cell.value);
}

} // namespace

// A case that returns has settled the cell. One that breaks leaves it to the general way at the
// end, the one place where stmt and column are used.
bool appendCell(sqlite3_stmt *stmt, int column, const StoredCell &cell, VarType type, ColumnFiller &cells)
{
    const int storage = cell.storage;
    if (storage == SQLITE_NULL) {
        cells.appendNull();
        return true;
    }
    const bool number = storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
    switch (type) {
    case VarType::Empty:
    case VarType::Long:
        return appendStored(cell, cells);
    case VarType::Single:
    case VarType::Double:
        if (number) {
            cells.appendDouble(storedNumber(cell));
            return true;
        }
        return appendStored(cell, cells);
    case VarType::String:
        // A blob in a text column stays binary. A number leaves the switch and is turned into its
        // text by typedValue.
        if (storage == SQLITE_TEXT || storage == SQLITE_BLOB)
            return appendStored(cell, cells);
        break;
    case VarType::Byte:
    case VarType::Integer:
        // Whole numbers of the column's range, as the general way below makes them.
        if (storage == SQLITE_INTEGER) {
            const qint64 value = sqlite3_value_int64(cell.value);
            // 200 in a TINYINT column is appended as a Byte. 300 is left to the general way, which
            // hands it on unchanged if it does not convert.
            if (type == VarType::Byte && value >= 0 && value <= 255) {
                cells.appendByte(quint8(value));
                return true;
            }
            if (type == VarType::Integer && value >= std::numeric_limits<qint16>::min()
                && value <= std::numeric_limits<qint16>::max()) {
                cells.appendInteger(qint16(value));
                return true;
            }
        }
        break;
    case VarType::Boolean:
        if (number) {
            // Every number but zero is true, so 2 and 0.5 are as well.
            cells.appendBoolean(storedNumber(cell) != 0);
            return true;
        }
        return appendStored(cell, cells);
    case VarType::Currency:
        if (number) {
            // An amount that Currency cannot hold is appended as the plain number. The result can
            // be ignored, since appending a number gives true.
            const auto money = Currency::fromDouble(storedNumber(cell));
            if (money.ok())
                cells.appendCurrency(money.value().scaled());
            else
                (void)appendStored(cell, cells);
            return true;
        }
        break;
    case VarType::Date:
        if (storage == SQLITE_TEXT) {
            // A text that does not read here goes to the general way, where typedValue also tries
            // the SQL Server form.
            const auto day = dates::fromIsoUtf8(QByteArrayView(cell.data, cell.size));
            if (day.ok()) {
                cells.appendDate(day.value());
                return true;
            }
        } else if (number) {
            // A number in a date column is taken as a day number if it is in the valid range, and
            // kept as a number otherwise.
            const double day = storedNumber(cell);
            if (dates::isValidDay(day))
                cells.appendDate(day);
            else
                (void)appendStored(cell, cells);
            return true;
        }
        break;
    default:
        break;
    }
    // The rarer kinds and mismatches take the general way.
    return cells.append(typedValue(storedValue(stmt, column), type));
}

// Expects what storedValue gives: Long, Double, String, Binary or Null. Each case returns on
// success, and every failed conversion breaks out to the last line, which returns the value as it
// came. Connection::readAll also uses it to bring an undeclared column of mixed values to one
// type.
Variant typedValue(const Variant &stored, VarType type)
{
    if (stored.isMissing() || stored.type() == type)
        return stored;
    const bool storedNumber = stored.type() == VarType::Long || stored.type() == VarType::Double;
    switch (type) {
    case VarType::Boolean:
        if (storedNumber)
            return Variant::fromBoolean(stored.toDouble().value() != 0);
        break;
    case VarType::Byte:
        // Only Long is narrowed. A real such as 3.0 in a TINYINT column stays a Double, as it does
        // in appendCell.
        if (stored.type() == VarType::Long) {
            const auto v = stored.toByte();
            if (v.ok())
                return Variant::fromByte(v.value());
        }
        break;
    case VarType::Integer:
        if (stored.type() == VarType::Long) {
            const auto v = stored.toInteger();
            if (v.ok())
                return Variant::fromInteger(v.value());
        }
        break;
    case VarType::Long:
        break; // storedValue already gives Long, or Double beyond 32 bits
    case VarType::Single:
    case VarType::Double:
        // This also evens out undeclared columns: with 1 and 2.5 in one column, readAll picks
        // Double and the 1 becomes 1.0 here.
        if (storedNumber)
            return Variant::fromDouble(stored.toDouble().value());
        break;
    case VarType::Currency:
        if (storedNumber || stored.type() == VarType::String) {
            const auto v = stored.type() == VarType::String ? Currency::fromText(stored.stringRef())
                                                            : Currency::fromDouble(stored.toDouble().value());
            if (v.ok())
                return Variant::fromCurrency(v.value());
        }
        break;
    case VarType::Date:
        if (stored.type() == VarType::String) {
            // The ISO form is tried first, as it is the one bindValue writes; the SQL Server form
            // is a second chance for texts that came from elsewhere.
            auto day = dates::fromIsoText(stored.stringRef());
            if (!day.ok())
                day = dates::fromSqlServerText(stored.stringRef());
            if (day.ok())
                return Variant::fromDate(day.value());
        } else if (storedNumber && dates::isValidDay(stored.toDouble().value())) {
            return Variant::fromDate(stored.toDouble().value());
        }
        break;
    case VarType::String:
        if (storedNumber)
            return Variant::fromString(stored.toString().value());
        break;
    case VarType::Binary:
        // A text in a binary column is read as its UTF-8 bytes, so é gives the two bytes C3 A9.
        if (stored.type() == VarType::String)
            return Variant::fromBinary(stored.stringRef().toUtf8());
        break;
    default:
        break;
    }
    return stored;
}

} // namespace qv::db
