// Line-by-line reader of the numbered text files. The reader is strict about form (so mistakes show
// at build time) but keeps every good line, so that a program with one bad line still shows the rest.
#include "stringtablefile.h"

#include "language.h"

#include <QStringDecoder>

#include <algorithm>
#include <limits>

namespace qv::text {

namespace {

// Decodes the escapes of one text; answers false with a message on a bad one.
bool unescape(QStringView raw, QString& out, QString& error)
{
    out.clear();
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c != u'\\') {
            out.append(c);
            continue;
        }
        if (i + 1 >= raw.size()) {
            error = QStringLiteral("a backslash ends the text (write \\\\ for a backslash)");
            return false;
        }
        // Steps onto the letter after the backslash; the loop's own step then moves past it.
        const QChar e = raw.at(++i);
        switch (e.unicode()) {
        case 'n': out.append(u'\n'); break;
        case 'r': out.append(u'\r'); break;
        case 't': out.append(u'\t'); break;
        case '\\': out.append(u'\\'); break;
        case 'u': {
            bool ok = false;
            const uint code = raw.size() - i > 4 ? raw.mid(i + 1, 4).toUInt(&ok, 16) : 0;
            // toUInt accepts a sign or blanks; four hex digits are required.
            const bool allHex = ok && std::all_of(raw.begin() + i + 1, raw.begin() + i + 5, [](QChar h) {
                return (h >= u'0' && h <= u'9') || (h >= u'a' && h <= u'f') || (h >= u'A' && h <= u'F');
            });
            if (!allHex) {
                error = QStringLiteral("\\u needs four hexadecimal digits");
                return false;
            }
            if (QChar::isSurrogate(code)) {
                error = QStringLiteral("\\u%1 is half of a surrogate pair; write the character itself")
                            .arg(code, 4, 16, QLatin1Char('0'));
                return false;
            }
            out.append(QChar(char16_t(code)));
            // Skips the four digits; the loop's step passes the "u".
            i += 4;
            break;
        }
        default:
            error = QStringLiteral("unknown escape \\%1 (write \\\\ for a backslash)").arg(e);
            return false;
        }
    }
    return true;
}

bool parseNumber(QStringView digits, int& number)
{
    // Ten digits are enough for the largest int and cannot overflow the qint64 below. 2147483648
    // passes here and is refused by the range test.
    if (digits.isEmpty() || digits.size() > 10)
        return false;
    qint64 value = 0;
    for (QChar d : digits) {
        // Refuses signs, blanks and digits of other scripts. Leading zeros are accepted, so "007"
        // and "7" are the same entry.
        if (d < u'0' || d > u'9')
            return false;
        value = value * 10 + (d.unicode() - u'0');
    }
    if (value > std::numeric_limits<int>::max())
        return false;
    number = int(value);
    return true;
}

} // namespace

StringTableFile StringTableFile::parse(QByteArrayView utf8)
{
    StringTableFile file;
    QByteArrayView rest = utf8;
    // A byte order mark would otherwise become part of the first line and spoil its number or its
    // "#".
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);

    QHash<int, int> lineOfNumber;
    int lineNo = 0;
    while (!rest.isEmpty()) {
        // Blank and comment lines are counted too, so a reported number matches the line an editor
        // shows.
        ++lineNo;
        // Splitting before decoding works because no byte of a longer UTF-8 character equals a
        // line break.
        const qsizetype end = rest.indexOf('\n');
        QByteArrayView line = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        // The "#" counts only in the first column, and a line of blanks is not empty: it goes on
        // and is reported as having no tab.
        if (line.isEmpty() || line.startsWith('#'))
            continue;

        auto problem = [&](const QString& message) { file.m_problems.append({lineNo, message}); };

        // A new decoder for each line keeps one line's error from being reported against the next.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = decoder.decode(line);
        if (decoder.hasError()) {
            problem(QStringLiteral("the line is not valid UTF-8"));
            continue;
        }
        // The first tab divides the line; later ones belong to the text. Nothing after the tab
        // gives an entry with an empty text.
        const qsizetype tab = decoded.indexOf(u'\t');
        if (tab < 0) {
            problem(QStringLiteral("no tab between the number and the text"));
            continue;
        }
        int number = 0;
        if (!parseNumber(QStringView(decoded).first(tab), number)) {
            problem(QStringLiteral("\"%1\" is not an entry number (0 to 2147483647)").arg(decoded.first(tab)));
            continue;
        }
        QString text;
        QString error;
        if (!unescape(QStringView(decoded).sliced(tab + 1), text, error)) {
            problem(error);
            continue;
        }
        // The first good line for a number wins. A line refused above has not claimed its number,
        // so a later good line can still supply it.
        if (const auto seen = lineOfNumber.constFind(number); seen != lineOfNumber.cend()) {
            problem(QStringLiteral("entry %1 was already given on line %2").arg(number).arg(*seen));
            continue;
        }
        lineOfNumber.insert(number, lineNo);
        file.m_entries.insert(number, text);
    }
    return file;
}

namespace {

void checkWord(const StringTableFile& file, Language language, QStringList& problems)
{
    const QString word = languageWord(language);
    // A missing entry 0 reads as an empty string, so it is reported just like a wrong word.
    if (file.entries().value(0) != word)
        problems.append(QStringLiteral("the %1 table must hold entry 0 \"%2\"").arg(languageCode(language), word));
}

// The numbers of one table that the other lacks, in order.
void checkNumbers(const StringTableFile& from, const StringTableFile& in, Language inLanguage, QStringList& problems)
{
    QList<int> numbers;
    for (auto it = from.entries().cbegin(); it != from.entries().cend(); ++it) {
        if (!in.entries().contains(it.key()))
            numbers.append(it.key());
    }
    // The hash yields its keys in no fixed order; sorting makes the report the same on each run.
    std::sort(numbers.begin(), numbers.end());
    for (int n : numbers)
        problems.append(QStringLiteral("entry %1 is missing from the %2 table").arg(n).arg(languageCode(inLanguage)));
}

} // namespace

QStringList checkTablePair(const StringTableFile& english, const StringTableFile& chinese)
{
    QStringList problems;
    checkWord(english, Language::English, problems);
    checkWord(chinese, Language::Chinese, problems);
    // Both directions are needed: with entries 0, 1, 2 in English and 0, 2, 3 in Chinese, this
    // call reports 1 as missing from "zh" and the next reports 3 as missing from "en".
    checkNumbers(english, chinese, Language::Chinese, problems);
    checkNumbers(chinese, english, Language::English, problems);
    return problems;
}

QStringList checkTraditionalTable(const StringTableFile& english, const StringTableFile& traditional)
{
    // The English table's own entry 0 is the pair check's to report.
    QStringList problems;
    checkWord(traditional, Language::TraditionalChinese, problems);
    // Compared with the English table only; when the pair check passes as well, all three tables
    // hold the same numbers.
    checkNumbers(english, traditional, Language::TraditionalChinese, problems);
    checkNumbers(traditional, english, Language::English, problems);
    return problems;
}

} // namespace qv::text
