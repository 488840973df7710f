// The dialect's text functions. Positions and lengths count characters from 1 as the dialect does;
// searching (CHARINDEX, PATINDEX, REPLACE) ignores letter case like the database's default
// collation; DATALENGTH counts a character outside ASCII as two bytes, the width texts have in the
// system's double-byte code page.
#include "likematcher.h"
#include "sqlitefunctionsupport.h"
#include "sqlnumber.h"


#include <cmath>

namespace qv::sql::detail {

namespace {

// Results longer than this are refused rather than built (REPLICATE('x', 2000000000)).
constexpr qint64 kMaxResultLength = 10'000'000;

// Stops at the first NULL and reads nothing else, so a caller can return NULL before it converts
// the other arguments.
bool anyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (isNull(argv[i]))
            return true;
    return false;
}

void qvLen(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    // A blob is measured in bytes as it stands; trailing blanks are dropped from texts only.
    if (sqlite3_value_type(argv[0]) == SQLITE_BLOB) {
        sqlite3_result_int(ctx, sqlite3_value_bytes(argv[0]));
        return;
    }
    QString text = textOf(argv[0]);
    qsizetype n = text.size();
    // Trailing blanks do not count: 'ab  ' gives 2 and a text of blanks alone gives 0. The test n
    // > 0 has to come first, as it keeps at(n - 1) inside the text.
    while (n > 0 && text.at(n - 1) == u' ')
        --n;
    sqlite3_result_int64(ctx, n);
}

void qvDataLength(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    case SQLITE_BLOB:
        sqlite3_result_int(ctx, sqlite3_value_bytes(v));
        return;
    case SQLITE_INTEGER: {
        const sqlite3_int64 i = sqlite3_value_int64(v);
        // An integer reports the size of the smaller of two widths that holds it: 2147483647 gives
        // 4, 2147483648 gives 8.
        sqlite3_result_int(ctx, i >= INT32_MIN && i <= INT32_MAX ? 4 : 8);
        return;
    }
    case SQLITE_FLOAT:
        sqlite3_result_int(ctx, 8);
        return;
    default: {
        const QString text = textOf(v);
        qint64 bytes = 0;
        // Counts UTF-16 units, so 'aé' gives 3 and a surrogate pair gives 4. Trailing blanks count
        // here, unlike in qvLen.
        for (QChar c : text)
            bytes += c.unicode() < 0x80 ? 1 : 2;
        sqlite3_result_int64(ctx, bytes);
    }
    }
}

void qvSubstring(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const sqlite3_int64 start = sqlite3_value_int64(argv[1]);
    const sqlite3_int64 length = sqlite3_value_int64(argv[2]);
    if (length < 0) {
        resultError(ctx, QStringLiteral("Invalid length parameter passed to the substring function."));
        return;
    }
    // Characters start..start+length-1, of which those before 1 do not exist.
    const sqlite3_int64 first = std::max<sqlite3_int64>(start, 1);
    // Start 3 and length 2 give last = 4; start -1 and length 3 give last = 1, so only the first
    // character remains. With a positive start, a length too large to add is held at INT64_MAX,
    // which then simply means up to the end.
    const sqlite3_int64 last = start > 0 && length > INT64_MAX - start ? INT64_MAX : start + length - 1;
    if (sqlite3_value_type(argv[0]) == SQLITE_BLOB) {
        const QByteArray bytes(static_cast<const char*>(sqlite3_value_blob(argv[0])), sqlite3_value_bytes(argv[0]));
        const sqlite3_int64 end = std::min<sqlite3_int64>(last, bytes.size());
        // An end before first means that nothing is left, as with start 10 in three bytes (first
        // 10, end 3). The result is then an empty blob and not NULL, because constData() of an
        // empty QByteArray still points at something.
        const QByteArray part = end >= first ? bytes.mid(first - 1, end - first + 1) : QByteArray();
        // SQLITE_TRANSIENT makes SQLite take its own copy, which it needs since part is gone when
        // the function returns.
        sqlite3_result_blob(ctx, part.constData(), int(part.size()), SQLITE_TRANSIENT);
        return;
    }
    const QString text = textOf(argv[0]);
    const sqlite3_int64 end = std::min<sqlite3_int64>(last, text.size());
    resultText(ctx, end >= first ? text.mid(first - 1, end - first + 1) : QString());
}

void qvCharIndex(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0]) || isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString needle = textOf(argv[0]);
    const QString hay = textOf(argv[1]);
    // Serves the forms with two and with three arguments. A missing or NULL start, or one below 1,
    // searches from the first character.
    qint64 from = argc > 2 && !isNull(argv[2]) ? sqlite3_value_int64(argv[2]) : 1;
    if (from < 1)
        from = 1;
    // An empty needle has to be caught here, since indexOf would report it as found at the
    // starting point. An empty hay also ends here, because from is at least 1.
    if (needle.isEmpty() || from > hay.size()) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    // Goes from positions counted from 1 to Qt's counted from 0 and back. The result counts from
    // the beginning of hay, not from the start position: 'a' in 'banana' from 3 is found at index
    // 3 and gives 4.
    const qsizetype at = hay.indexOf(needle, from - 1, Qt::CaseInsensitive);
    sqlite3_result_int64(ctx, at < 0 ? 0 : at + 1);
}

void qvPatIndex(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]) || isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    QString pattern = textOf(argv[0]);
    const QString text = textOf(argv[1]);
    // Without a leading % the pattern is tied to the beginning of the text, so the answer can only
    // be 1 or 0.
    if (!pattern.startsWith(u'%')) {
        sqlite3_result_int(ctx, LikeMatcher(pattern).matches(text) ? 1 : 0);
        return;
    }
    // The loop below does the work of the leading % by trying the rest of the pattern at each
    // position, which also tells where the match begins. '%na%' becomes 'na%', fails on 'banana'
    // and 'anana', matches 'nana' at i = 2 and gives 3.
    while (pattern.startsWith(u'%'))
        pattern.remove(0, 1);
    // Built once, before the loop, as the pattern is the same at each position.
    const LikeMatcher matcher(pattern);
    for (qsizetype i = 0; i < text.size(); ++i)
        if (matcher.matches(QStringView(text).mid(i))) {
            sqlite3_result_int64(ctx, i + 1);
            return;
        }
    sqlite3_result_int(ctx, 0);
}

// The common body of qvLeft and qvRight; the flag picks the end of the text and the word in the
// error message.
void leftOrRight(sqlite3_context* ctx, sqlite3_value** argv, bool right)
{
    if (isNull(argv[0]) || isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    const sqlite3_int64 n = sqlite3_value_int64(argv[1]);
    if (n < 0) {
        resultError(ctx, QStringLiteral("Invalid length parameter passed to the %1 function.")
                             .arg(right ? QStringLiteral("right") : QStringLiteral("left")));
        return;
    }
    const QString text = textOf(argv[0]);
    // The minimum is taken in 64 bits before narrowing, so a count beyond the text's length gives
    // the whole text.
    const qsizetype count = qsizetype(std::min<sqlite3_int64>(n, text.size()));
    resultText(ctx, right ? text.right(count) : text.left(count));
}

void qvLeft(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    leftOrRight(ctx, argv, false);
}

void qvRight(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    leftOrRight(ctx, argv, true);
}

void qvUpper(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        sqlite3_result_null(ctx);
    else
        resultText(ctx, textOf(argv[0]).toUpper());
}

void qvLower(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        sqlite3_result_null(ctx);
    else
        resultText(ctx, textOf(argv[0]).toLower());
}

void qvReplace(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    QString text = textOf(argv[0]);
    const QString from = textOf(argv[1]);
    // An empty search text leaves the text as it is. The test also keeps the division below from
    // dividing by zero.
    if (!from.isEmpty()) {
        const QString to = textOf(argv[2]);
        // The most the text can grow, as if matches filled it without gaps: 4 characters,
        // replacing 2 by 5, grow by at most 2 * 3 = 6. The limit is checked against this bound
        // before anything is built, so a text with fewer matches is judged by it too. A shorter
        // replacement makes the growth negative.
        const qint64 growth = qint64(text.size() / from.size()) * (to.size() - from.size());
        if (text.size() + growth > kMaxResultLength) {
            resultError(ctx, QStringLiteral("The result of REPLACE is too long."));
            return;
        }
        text.replace(from, to, Qt::CaseInsensitive);
    }
    resultText(ctx, text);
}

void qvReplicate(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const sqlite3_int64 n = sqlite3_value_int64(argv[1]);
    // A negative count gives NULL, not an error as in leftOrRight; a count of 0 gives an empty
    // text.
    if (n < 0) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString text = textOf(argv[0]);
    if (qint64(text.size()) * n > kMaxResultLength) {
        resultError(ctx, QStringLiteral("The result of REPLICATE is too long."));
        return;
    }
    resultText(ctx, text.repeated(qsizetype(n)));
}

void qvReverse(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString text = textOf(argv[0]);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        // Keep surrogate pairs in their order.
        if (text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate()) {
            out += text.at(i - 1);
            out += text.at(i);
            // Steps over the high surrogate that was just written; without this the loop would
            // write it a second time.
            --i;
        } else {
            out += text.at(i);
        }
    }
    resultText(ctx, out);
}

// STR(number [, length [, decimals]]): right-aligned in `length` (10), rounded to `decimals` (0);
// a number whose whole part does not fit gives `length` asterisks.
void qvStr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const double x = sqlite3_value_double(argv[0]);
    const int length = argc > 1 ? sqlite3_value_int(argv[1]) : 10;
    int decimals = argc > 2 ? sqlite3_value_int(argv[2]) : 0;
    // A length outside 1 to 8000 or negative decimals give NULL, while too many decimals are only
    // cut to 16 below.
    if (length <= 0 || length > 8000 || decimals < 0) {
        sqlite3_result_null(ctx);
        return;
    }
    decimals = std::min(decimals, 16);
    // Halves round away from zero, as the dialect does (printf would round 2.5 to 2).
    auto rounded = [x](int places) {
        // Passing through 15 significant digits removes the binary error of the product before
        // rounding: 1.005 * 100 is slightly below 100.5, reads back as 100.5, rounds to 101 and
        // gives 1.01.
        const double scale = std::pow(10.0, places);
        return QString::number(std::round(QString::number(x * scale, 'g', 15).toDouble()) / scale, 'f', places);
    };
    QString text = rounded(decimals);
    if (text.size() > length) {
        // Fewer decimals first, as the dialect does, then asterisks.
        const qsizetype point = text.indexOf(u'.');
        // The whole part includes a minus sign, which takes up room as well.
        const qsizetype whole = point < 0 ? text.size() : point;
        if (whole > length) {
            resultText(ctx, QString(length, u'*'));
            return;
        }
        // What is left for decimals after the whole part and the point: 123.456 with length 5 and
        // 2 decimals is first "123.46", has room for 1 and becomes "123.5".
        const int room = int(length - whole - 1);
        text = rounded(std::max(room, 0));
        // Rounding to fewer decimals can carry into a new digit: 9.96 with length 3 and 2 decimals
        // has room for 1, becomes "10.0", which is too long again, and ends as "10".
        if (text.size() > length)
            text = rounded(0);
    }
    resultText(ctx, text.rightJustified(length, u' '));
}

void qvAscii(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const QString text = textOf(argv[0]);
    // An empty text has no first character, so it gives NULL as well.
    if (isNull(argv[0]) || text.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int(ctx, text.at(0).unicode());
}

void qvIsNumeric(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNumber(argv[0])) {
        sqlite3_result_int(ctx, 1);
        return;
    }
    // The loose reading is wanted here: '$1,200' gives 1, while '$' alone has no digit and gives
    // 0.
    sqlite3_result_int(ctx, sqlite3_value_type(argv[0]) == SQLITE_TEXT && readsAsNumber(textOf(argv[0]), true) ? 1 : 0);
}

// CAST/CONVERT to a character type of `length` (-1: no limit), padded with blanks for CHAR.
void qvToStr(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    if (isNull(v)) {
        sqlite3_result_null(ctx);
        return;
    }
    const int length = sqlite3_value_int(argv[1]);
    const bool padded = sqlite3_value_int(argv[2]) != 0;
    QString text;
    if (sqlite3_value_type(v) == SQLITE_FLOAT) {
        // Fifteen digits hide binary noise, so 0.1 + 0.2 is written 0.3. From 1e15 on this format
        // switches to an exponent.
        text = QString::number(sqlite3_value_double(v), 'g', 15);
    } else {
        text = textOf(v);
    }
    // With length 3 the number 12345 becomes * and the text 'hello' becomes 'hel'. A length of -1
    // skips both this and the padding.
    if (length >= 0 && text.size() > length) {
        // A number that does not fit is shown as *, a text is cut.
        if (isNumber(v)) {
            resultText(ctx, QStringLiteral("*"));
            return;
        }
        text.truncate(length);
    }
    if (padded && length >= 0 && text.size() < length)
        text = text.leftJustified(length, u' ');
    resultText(ctx, text);
}

} // namespace

void registerTextFunctions(sqlite3* db, int& rc)
{
    // SQLITE_DETERMINISTIC lets SQLite reuse a result for equal arguments, so a function added
    // with these flags must depend on its arguments alone.
    constexpr int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    auto add = [&](const char* name, int argc, void (*fn)(sqlite3_context*, int, sqlite3_value**)) {
        // The first failure stays in rc and skips the remaining calls; an rc that is already an
        // error on entry registers nothing.
        if (rc == SQLITE_OK)
            rc = sqlite3_create_function_v2(db, name, argc, pure, nullptr, fn, nullptr, nullptr, nullptr);
    };
    // SQLite checks the argument count given here when it prepares a statement, which is why the
    // functions read argv without testing argc. Those with optional arguments are registered once
    // per count.
    add("qv_len", 1, qvLen);
    add("qv_datalength", 1, qvDataLength);
    add("qv_substring", 3, qvSubstring);
    add("qv_charindex", 2, qvCharIndex);
    add("qv_charindex", 3, qvCharIndex);
    add("qv_patindex", 2, qvPatIndex);
    add("qv_left", 2, qvLeft);
    add("qv_right", 2, qvRight);
    add("qv_upper", 1, qvUpper);
    add("qv_lower", 1, qvLower);
    add("qv_replace", 3, qvReplace);
    add("qv_replicate", 2, qvReplicate);
    add("qv_reverse", 1, qvReverse);
    add("qv_str", 1, qvStr);
    add("qv_str", 2, qvStr);
    add("qv_str", 3, qvStr);
    add("qv_ascii", 1, qvAscii);
    add("qv_isnumeric", 1, qvIsNumeric);
    add("qv_tostr", 3, qvToStr);
}

} // namespace qv::sql::detail
