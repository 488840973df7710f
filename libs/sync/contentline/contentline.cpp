// The parts of a line are found on its octets: every mark that matters (quote, dot, semicolon, colon,
// backslash, comma) is ASCII, so no UTF-8 sequence is ever cut by a split and text is decoded only
// once its piece is known. Values keep a byte order mark they start with, as Qt's decoder does when
// told to; parameter texts are read by QString::fromUtf8, which drops it.
#include "contentline.h"

#include <QStringDecoder>
#include <QVarLengthArray>

#include <algorithm>

namespace qv::sync {

namespace {

bool isBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r'); // tab, line feed, vertical tab, form feed, return
}

bool isUtf8Name(QStringView charset)
{
    return charset.isEmpty() || charset.compare(u"UTF-8", Qt::CaseInsensitive) == 0
           || charset.compare(u"UTF8", Qt::CaseInsensitive) == 0;
}

} // namespace

QByteArrayView trimmedView(QByteArrayView v)
{
    while (!v.isEmpty() && isBlank(v.front())) v = v.sliced(1);
    while (!v.isEmpty() && isBlank(v.back())) v.chop(1);
    return v;
}

bool equalsWord(QByteArrayView v, QByteArrayView upperWord)
{
    if (v.size() != upperWord.size()) return false;
    for (qsizetype i = 0; i < v.size(); ++i) {
        const char c = v[i];
        if ((c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c) != upperWord[i]) return false;
    }
    return true;
}

bool splitContentLine(QByteArrayView line, ContentLine* out)
{
    bool quoted = false;
    qsizetype colon = -1;
    qsizetype semi = -1;
    qsizetype dot = -1; // the last one before the parameters
    for (qsizetype i = 0; i < line.size() && colon < 0; ++i) {
        const char c = line[i];
        if (c == '"') quoted = !quoted;
        else if (c == '.' && semi < 0) dot = i;
        else if (!quoted && c == ';' && semi < 0) semi = i;
        else if (!quoted && c == ':') colon = i;
    }
    if (colon < 0) {
        return false;
    }
    const qsizetype nameEnd = semi < 0 ? colon : semi;
    if (dot >= nameEnd) dot = -1;
    // The name trimmed, then cut at its last dot (blanks hold no dot, so the dot stays inside it).
    const QByteArrayView name = trimmedView(line.first(nameEnd));
    const qsizetype lead = name.isEmpty() ? 0 : name.data() - line.data();
    out->group = dot >= 0 ? name.first(dot - lead) : QByteArrayView();
    out->name = dot >= 0 ? name.sliced(dot - lead + 1) : name;
    out->params = semi < 0 ? QByteArrayView() : line.sliced(semi, colon - semi);
    out->value = line.sliced(colon + 1);
    return true;
}

QString caretDecode(QStringView v)
{
    if (!v.contains(u'^')) {
        return v.toString();
    }
    QString out;
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v.at(i) == u'^' && i + 1 < v.size()) {
            const QChar n = v.at(i + 1);
            if (n == u'n') { out += u'\n'; ++i; continue; }
            if (n == u'^') { out += u'^'; ++i; continue; }
            if (n == u'\'') { out += u'"'; ++i; continue; }
        }
        out += v.at(i);
    }
    return out;
}

QString caretEncode(QStringView v)
{
    QString out;
    out.reserve(v.size());
    for (const QChar c : v) {
        if (c == u'^') out += u"^^";
        else if (c == u'\n') out += u"^n";
        else if (c == u'"') out += u"^'";
        else if (c != u'\r') out += c;
    }
    return out;
}

bool isQuotedPrintableParam(QByteArrayView one)
{
    const qsizetype eq = one.indexOf('=');
    if (eq < 0) return equalsWord(trimmedView(one), "QUOTED-PRINTABLE");
    if (!equalsWord(trimmedView(one.first(eq)), "ENCODING")) return false;
    QByteArrayView value = one.sliced(eq + 1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.sliced(1, value.size() - 2);
    return equalsWord(value, "QUOTED-PRINTABLE");
}

bool namesQuotedPrintable(QByteArrayView params)
{
    if (params.size() < 17) return false; // ";QUOTED-PRINTABLE" at the least
    bool quoted = false;
    qsizetype start = params.startsWith(';') ? 1 : 0;
    for (qsizetype i = start; i <= params.size(); ++i) {
        if (i < params.size() && params[i] == '"') quoted = !quoted;
        if (i < params.size() && (quoted || params[i] != ';')) continue;
        if (isQuotedPrintableParam(params.sliced(start, i - start))) return true;
        start = i + 1;
    }
    return false;
}

bool needsQuotes(QStringView value)
{
    return value.contains(u':') || value.contains(u';') || value.contains(u',');
}

QStringList paramValues(QStringView text)
{
    QStringList values;
    QString current;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"') {
            quoted = !quoted;
        } else if (c == u'\r') {
            // A CR stands in a parameter only as part of a line break, which is its line feed.
            continue;
        } else if (c == u',' && !quoted) {
            values << caretDecode(current);
            current.clear();
        } else {
            current += c;
        }
    }
    values << caretDecode(current);
    return values;
}

namespace {

bool isParamName(QStringView name)
{
    if (name.isEmpty()) return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (!((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'-' || u == u'_'))
            return false;
    }
    return true;
}

} // namespace

QList<ContentParam> parseParams(QByteArrayView params)
{
    QList<ContentParam> list;
    if (params.isEmpty()) {
        return list;
    }
    const QString text = QString::fromUtf8(params);
    QVarLengthArray<qsizetype, 16> semis;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"') quoted = !quoted;
        else if (!quoted && c == u';') semis.append(i);
    }
    semis.append(text.size());
    for (qsizetype k = 0; k + 1 < semis.size(); ++k) {
        const QStringView part = QStringView(text).mid(semis[k] + 1, semis[k + 1] - semis[k] - 1);
        qsizetype eq = part.indexOf(u'=');
        // A name is letters, digits and dashes: what stands before "=" otherwise (a quote, a line
        // break, a colon a damaged line left there) is no name, and the whole is a TYPE value, which
        // the writer can give back in a form it reads again.
        if (eq >= 0 && !isParamName(part.left(eq).trimmed())) eq = -1;
        ContentParam p;
        if (eq < 0) {
            p.name = QStringLiteral("TYPE");
            p.values = paramValues(part);
        } else {
            p.name = part.left(eq).trimmed().toString().toUpper();
            p.values = paramValues(part.mid(eq + 1));
        }
        list << p;
    }
    return list;
}

QString escapeText(const QString& text)
{
    const auto special = [](QChar c) {
        const char16_t u = c.unicode();
        return u == u'\\' || u == u'\n' || u == u'\r' || u == u',' || u == u';';
    };
    if (std::none_of(text.cbegin(), text.cend(), special)) {
        return text; // shared, not copied
    }
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\': out += u"\\\\"; break;
        case u'\n': out += u"\\n"; break;
        case u'\r': break; // CRLF inside a text is one line break
        case u',': out += u"\\,"; break;
        case u';': out += u"\\;"; break;
        default: out += c;
        }
    }
    return out;
}

QString unescapeText(QStringView value)
{
    if (!value.contains(u'\\')) {
        return value.toString();
    }
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'\\' && i + 1 < value.size()) {
            const QChar n = value.at(++i);
            out += (n == u'n' || n == u'N') ? QChar(u'\n') : n;
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray unescapeBytes(QByteArrayView value)
{
    QByteArray out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '\\' && i + 1 < value.size()) {
            const char n = value[++i];
            out += (n == 'n' || n == 'N') ? '\n' : n;
        } else {
            out += c;
        }
    }
    return out;
}

QStringList splitUnescape(QStringView value, QChar separator)
{
    QStringList parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value.at(i) == u'\\') {
            ++i;
        } else if (value.at(i) == separator) {
            parts << unescapeText(value.mid(start, i - start));
            start = i + 1;
        }
    }
    parts << unescapeText(value.mid(start));
    return parts;
}

EscapedPieces splitEscaped(QByteArrayView value, char separator)
{
    EscapedPieces pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == '\\') {
            ++i; // takes the octet after it along
        } else if (value[i] == separator) {
            pieces.append(value.sliced(start, i - start));
            start = i + 1;
        }
    }
    pieces.append(value.sliced(qMin(start, value.size())));
    return pieces;
}

void appendFolded(QByteArray* out, QByteArrayView line)
{
    qsizetype pos = 0;
    qsizetype room = kContentLineOctets;
    while (line.size() - pos > room) {
        qsizetype cut = pos + room;
        // Back off to the first octet of a UTF-8 sequence: continuation octets are 10xxxxxx.
        while (cut > pos && (static_cast<unsigned char>(line.at(cut)) & 0xC0) == 0x80) {
            --cut;
        }
        out->append(line.data() + pos, cut - pos);
        out->append("\r\n ", 3);
        pos = cut;
        room = kContentLineOctets - 1; // the leading space counts
    }
    out->append(line.data() + pos, line.size() - pos);
    out->append("\r\n", 2);
}

QByteArray foldLine(QByteArrayView line)
{
    QByteArray out;
    out.reserve(line.size() + line.size() / 70 * 3 + 2);
    appendFolded(&out, line);
    return out;
}

QByteArray decodeQuotedPrintable(QByteArrayView value)
{
    const auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    QByteArray out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const int high = value[i] == '=' && i + 2 < value.size() ? hex(value[i + 1]) : -1;
        const int low = high >= 0 ? hex(value[i + 2]) : -1;
        if (low >= 0) {
            out.append(char(high * 16 + low));
            i += 2;
        } else {
            out.append(value[i]);
        }
    }
    return out;
}

QString decodeText(QByteArrayView value, QStringView charset)
{
    if (value.isEmpty()) {
        return {};
    }
    if (!isUtf8Name(charset)) {
        QStringDecoder other(charset.toString().toLatin1().constData(), QStringDecoder::Flag::Stateless);
        if (other.isValid()) return other.decode(value);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(value);
}

} // namespace qv::sync
