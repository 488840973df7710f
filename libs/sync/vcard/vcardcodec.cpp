// Reading works on the unfolded logical lines as UTF-8 text; a value is unescaped only where its
// property is mapped, so an unmapped property's raw value goes back out byte for byte.
#include "vcardcodec.h"

#include "synctexts.h"

#include <QRegularExpression>
#include <QStringEncoder>
#include <QVarLengthArray>
#include <QTimeZone>

#include <functional>

namespace qv::sync {

namespace detail {

void appendFolded(QByteArray* out, QByteArrayView line)
{
    constexpr qsizetype kMaxOctets = 75;
    qsizetype pos = 0;
    qsizetype room = kMaxOctets;
    while (line.size() - pos > room) {
        qsizetype cut = pos + room;
        // Back off to the first byte of a UTF-8 sequence: continuation bytes are 10xxxxxx.
        while (cut > pos && (static_cast<unsigned char>(line.at(cut)) & 0xC0) == 0x80) {
            --cut;
        }
        out->append(line.data() + pos, cut - pos);
        out->append("\r\n ", 3);
        pos = cut;
        room = kMaxOctets - 1; // the leading space counts
    }
    out->append(line.data() + pos, line.size() - pos);
    out->append("\r\n", 2);
}

QByteArray foldLine(const QByteArray& line)
{
    QByteArray out;
    out.reserve(line.size() + line.size() / 70 * 3 + 2);
    appendFolded(&out, line);
    return out;
}

QString escapeText(const QString& text)
{
    bool plain = true;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'\n' || u == u'\r' || u == u',' || u == u';') {
            plain = false;
            break;
        }
    }
    if (plain) {
        return text; // shared, not copied
    }
    QString out;
    out.reserve(text.size());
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

} // namespace detail

namespace {

using detail::escapeText;
using detail::splitUnescape;
using detail::unescapeText;

// RFC 6868: ^n a line break, ^^ a caret, ^' a double quote.
QString caretDecode(QStringView v)
{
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

QString caretEncode(const QString& v)
{
    QString out;
    for (const QChar c : v) {
        if (c == u'^') out += u"^^";
        else if (c == u'\n') out += u"^n";
        else if (c == u'"') out += u"^'";
        else if (c != u'\r') out += c;
    }
    return out;
}

// Splits "a,"b;c",d" at commas outside quotes, dropping the quotes.
QStringList paramValues(QStringView text)
{
    QStringList values;
    QString current;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"') {
            quoted = !quoted;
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

// Splits a logical line into its property; false when no colon ends the name and parameters.
bool parseLine(const QString& line, VCardProperty* prop)
{
    bool quoted = false;
    qsizetype colon = -1;
    QVarLengthArray<qsizetype, 16> semis;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == u'"') quoted = !quoted;
        else if (!quoted && c == u';') semis.append(i);
        else if (!quoted && c == u':') { colon = i; break; }
    }
    if (colon < 0) {
        return false;
    }
    const qsizetype nameEnd = semis.isEmpty() ? colon : semis.first();
    const QStringView name = QStringView(line).left(nameEnd).trimmed();
    const qsizetype dot = name.lastIndexOf(u'.');
    prop->group = dot >= 0 ? name.left(dot).toString() : QString();
    prop->name = (dot >= 0 ? name.mid(dot + 1) : name).toString().toUpper();
    prop->params.clear();
    semis.append(colon);
    for (qsizetype k = 0; k + 1 < semis.size(); ++k) {
        const QStringView part = QStringView(line).mid(semis[k] + 1, semis[k + 1] - semis[k] - 1);
        const qsizetype eq = part.indexOf(u'=');
        VCardParam p;
        if (eq < 0) {
            // 3.0 and older: "TEL;WORK;VOICE:" names the types alone.
            p.name = QStringLiteral("TYPE");
            p.values = paramValues(part);
        } else {
            p.name = part.left(eq).trimmed().toString().toUpper();
            p.values = paramValues(part.mid(eq + 1));
        }
        prop->params << p;
    }
    prop->rawValue = line.mid(colon + 1);
    return true;
}

QStringList typesOf(const VCardProperty& prop)
{
    QStringList types;
    for (const VCardParam& p : prop.params) {
        if (p.name == u"TYPE") {
            for (const QString& v : p.values) {
                // 3.0 writes TYPE="work,voice" too.
                for (const QString& t : v.split(u',', Qt::SkipEmptyParts)) {
                    const QString type = t.trimmed().toLower();
                    // 3.0's "internet" is what EMAIL means in 4.0; kept nowhere.
                    if (type != u"internet" && !types.contains(type)) types << type;
                }
            }
        } else if (p.name == u"PREF" && !types.contains(u"pref")) {
            types << QStringLiteral("pref"); // 4.0's PREF=n: preferred, whatever the rank
        }
    }
    return types;
}

QString paramValue(const VCardProperty& prop, QStringView name)
{
    for (const VCardParam& p : prop.params) {
        if (p.name == name && !p.values.isEmpty()) {
            return p.values.first();
        }
    }
    return {};
}

// The desktop's empty dates are no date.
bool isEmptyDate(QDate d)
{
    return d == QDate(4501, 1, 1) || d == QDate(1899, 12, 30);
}

// 19800506, 1980-05-06, optionally followed by a time; a date without a year is not a QDate (kept raw).
int digits(QStringView v, qsizetype pos, int count);

QDate parseDate(QStringView v, bool* ok)
{
    const qsizetype t = v.indexOf(u'T');
    QString day = (t < 0 ? v : v.left(t)).toString();
    if (day.size() == 10 && day.at(4) == u'-' && day.at(7) == u'-') {
        day.remove(u'-');
    }
    const QDate d = day.size() == 8 ? QDate(digits(day, 0, 4), digits(day, 4, 2), digits(day, 6, 2)) : QDate();
    *ok = d.isValid();
    return isEmptyDate(d) ? QDate() : d;
}

// Digits of v from pos; -1 when one is not a digit. Plain digit reading keeps the local time zone
// (and the system's look-ups of it) out of the codec.
int digits(QStringView v, qsizetype pos, int count)
{
    int n = 0;
    for (int i = 0; i < count; ++i) {
        if (pos + i >= v.size() || !v.at(pos + i).isDigit()) return -1;
        n = n * 10 + (v.at(pos + i).unicode() - u'0');
    }
    return n;
}

// 20260105T083000Z or 2026-01-05T08:30:00Z (UTC); a date alone is its midnight.
QDateTime parseTimestamp(QStringView v)
{
    QString s = v.toString().remove(u'-').remove(u':');
    const QDate d(digits(s, 0, 4), digits(s, 4, 2), digits(s, 6, 2));
    if (!d.isValid()) {
        return {};
    }
    QTime t(0, 0);
    if (s.size() > 8 && s.at(8) == u'T') {
        t = QTime(digits(s, 9, 2), digits(s, 11, 2), qMax(0, digits(s, 13, 2)));
        if (!t.isValid()) return {};
    }
    return QDateTime(d, t, QTimeZone::utc());
}

QString timestampText(const QDateTime& t)
{
    const QDateTime u = t.timeSpec() == Qt::UTC ? t : t.toUTC();
    const QDate d = u.date();
    const QTime h = u.time();
    return QStringLiteral("%1%2%3T%4%5%6Z")
        .arg(d.year(), 4, 10, QChar(u'0'))
        .arg(d.month(), 2, 10, QChar(u'0'))
        .arg(d.day(), 2, 10, QChar(u'0'))
        .arg(h.hour(), 2, 10, QChar(u'0'))
        .arg(h.minute(), 2, 10, QChar(u'0'))
        .arg(h.second(), 2, 10, QChar(u'0'));
}

QString dateText(QDate d)
{
    return QStringLiteral("%1%2%3").arg(d.year(), 4, 10, QChar(u'0')).arg(d.month(), 2, 10, QChar(u'0')).arg(d.day(), 2, 10, QChar(u'0'));
}

QString stripScheme(const QString& v, QStringView scheme)
{
    return v.startsWith(scheme, Qt::CaseInsensitive) ? v.mid(scheme.size()) : v;
}

QString component(const QStringList& parts, qsizetype i)
{
    return i < parts.size() ? parts.at(i) : QString();
}

// Maps one property into the card; false when it is not one the card maps (or not in a form it maps).
bool mapProperty(const VCardProperty& prop, VCard* card)
{
    const QString& n = prop.name;
    const QStringView raw = prop.rawValue;
    const bool textValue = paramValue(prop, u"VALUE").compare(u"text", Qt::CaseInsensitive) == 0;
    if (n == u"UID" && card->uid.isEmpty()) {
        card->uid = unescapeText(raw);
    } else if (n == u"FN" && card->formattedName.isEmpty()) {
        card->formattedName = unescapeText(raw);
    } else if (n == u"N" && card->name.isEmpty()) {
        const QStringList c = splitUnescape(raw, u';');
        card->name = {component(c, 0), component(c, 1), component(c, 2), component(c, 3), component(c, 4)};
    } else if (n == u"NICKNAME") {
        card->nicknames << splitUnescape(raw, u',');
    } else if (n == u"TITLE" && card->title.isEmpty()) {
        card->title = unescapeText(raw);
    } else if (n == u"ORG" && card->organization.isEmpty()) {
        card->organization = splitUnescape(raw, u';');
    } else if ((n == u"BDAY" || n == u"ANNIVERSARY") && !textValue) {
        QDate& target = n == u"BDAY" ? card->birthday : card->anniversary;
        bool ok = false;
        const QDate d = parseDate(raw, &ok);
        if (!ok || target.isValid()) {
            return false;
        }
        target = d;
    } else if (n == u"REV") {
        card->rev = parseTimestamp(raw);
    } else if (n == u"TEL") {
        card->phones << VCardTyped{typesOf(prop), stripScheme(unescapeText(raw), u"tel:")};
    } else if (n == u"EMAIL") {
        card->emails << VCardTyped{typesOf(prop), unescapeText(raw)};
    } else if (n == u"RELATED") {
        card->related << VCardTyped{typesOf(prop), unescapeText(raw)};
    } else if (n == u"ADR") {
        const QStringList c = splitUnescape(raw, u';');
        card->addresses << VCardAddress{typesOf(prop), component(c, 0), component(c, 1), component(c, 2),
                                        component(c, 3), component(c, 4), component(c, 5), component(c, 6)};
    } else {
        return false;
    }
    return true;
}

// Logical lines of data with their first physical line numbers.
// Hands each logical line of data, with its first physical line number, to take, until take answers
// false; false then. Lines are handed over as they are found, so a large stream is never held twice.
bool unfold(QByteArrayView data, const std::function<bool(int, const QString&)>& take)
{
    QByteArray joined; // used only for a line with continuations
    QByteArrayView current;
    bool continued = false;
    int currentLine = 0;
    int lineNo = 0;
    qsizetype pos = 0;
    const auto flush = [&] {
        if (continued) return take(currentLine, QString::fromUtf8(joined));
        if (!current.isEmpty()) return take(currentLine, QString::fromUtf8(current));
        return true;
    };
    while (pos < data.size()) {
        qsizetype end = data.indexOf('\n', pos);
        if (end < 0) end = data.size();
        QByteArrayView phys = data.sliced(pos, end - pos);
        if (phys.endsWith('\r')) phys.chop(1);
        ++lineNo;
        pos = end + 1;
        if (!phys.isEmpty() && (phys.front() == ' ' || phys.front() == '\t')) {
            if (!continued) {
                joined = current.toByteArray();
                continued = true;
            }
            joined.append(phys.sliced(1));
            continue;
        }
        if (!flush()) return false;
        current = phys;
        continued = false;
        currentLine = lineNo;
    }
    return flush();
}

QString paramText(const VCardParam& p)
{
    QStringList values;
    for (const QString& v : p.values) {
        const QString e = caretEncode(v);
        const bool quote = e.contains(u':') || e.contains(u';') || e.contains(u',');
        values << (quote ? u'"' + e + u'"' : e);
    }
    return p.name + u'=' + values.join(u',');
}

// The line in UTF-8 through one reused buffer, then folded into out.
void appendLine(QByteArray* out, QStringView line)
{
    thread_local QByteArray s_utf8;
    s_utf8.resize(line.size() * 3);
    QStringEncoder encoder(QStringEncoder::Utf8);
    char* end = encoder.appendToBuffer(s_utf8.data(), line);
    detail::appendFolded(out, QByteArrayView(s_utf8.constData(), end - s_utf8.constData()));
}

// 3.0's TYPE=pref is 4.0's PREF=1; the other types as they are.
QString typesParam(QStringList types)
{
    const bool preferred = types.removeAll(QStringLiteral("pref")) > 0;
    return (types.isEmpty() ? QString() : QStringLiteral(";TYPE=") + types.join(u','))
           + (preferred ? QStringLiteral(";PREF=1") : QString());
}

QString joinEscaped(const QStringList& parts, QChar separator)
{
    QStringList escaped;
    for (const QString& p : parts) escaped << escapeText(p);
    return escaped.join(separator);
}

bool looksLikeUri(const QString& v)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:\\S"));
    return re.match(v).hasMatch();
}

} // namespace

bool readVCards(QByteArrayView data, QList<VCard>* cards, QString* error)
{
    bool inCard = false;
    int begunAt = 0;
    VCard card;
    VCardProperty prop;
    const bool whole = unfold(data, [&](int lineNo, const QString& line) {
        if (QStringView(line).trimmed().isEmpty()) {
            return true;
        }
        if (!parseLine(line, &prop)) {
            *error = syncText(10, {QString::number(lineNo)});
            return false;
        }
        const QStringView value = QStringView(prop.rawValue).trimmed();
        if (prop.name == u"BEGIN" && value.compare(u"VCARD", Qt::CaseInsensitive) == 0) {
            if (inCard) {
                *error = syncText(12, {QString::number(begunAt)});
                return false;
            }
            inCard = true;
            begunAt = lineNo;
            card = VCard();
            return true;
        }
        if (!inCard) {
            *error = syncText(11, {QString::number(lineNo)});
            return false;
        }
        if (prop.name == u"END" && value.compare(u"VCARD", Qt::CaseInsensitive) == 0) {
            cards->append(std::move(card));
            inCard = false;
            return true;
        }
        if (prop.name != u"VERSION" && !mapProperty(prop, &card)) { // VERSION: always written as 4.0
            card.unmapped << prop;
        }
        return true;
    });
    if (!whole) {
        return false;
    }
    if (inCard) {
        *error = syncText(12, {QString::number(begunAt)});
        return false;
    }
    return true;
}

QByteArray writeVCard(const VCard& card)
{
    QByteArray out;
    out.reserve(1024);
    appendLine(&out, QStringLiteral("BEGIN:VCARD"));
    appendLine(&out, QStringLiteral("VERSION:4.0"));
    if (!card.uid.isEmpty()) appendLine(&out, QStringLiteral("UID:") + escapeText(card.uid));
    QString fn = card.formattedName;
    if (fn.isEmpty()) {
        // FN is required in 4.0: the name's parts in reading order.
        QStringList parts;
        for (const QString& p : {card.name.prefixes, card.name.given, card.name.additional, card.name.family,
                                 card.name.suffixes}) {
            if (!p.isEmpty()) parts << p;
        }
        fn = parts.isEmpty() && !card.organization.isEmpty() ? card.organization.first() : parts.join(u' ');
    }
    appendLine(&out, QStringLiteral("FN:") + escapeText(fn));
    if (!card.name.isEmpty()) {
        appendLine(&out, QStringLiteral("N:") + joinEscaped({card.name.family, card.name.given, card.name.additional,
                                               card.name.prefixes, card.name.suffixes}, u';'));
    }
    if (!card.nicknames.isEmpty()) appendLine(&out, QStringLiteral("NICKNAME:") + joinEscaped(card.nicknames, u','));
    if (!card.organization.isEmpty()) appendLine(&out, QStringLiteral("ORG:") + joinEscaped(card.organization, u';'));
    if (!card.title.isEmpty()) appendLine(&out, QStringLiteral("TITLE:") + escapeText(card.title));
    if (card.birthday.isValid() && !isEmptyDate(card.birthday)) {
        appendLine(&out, QStringLiteral("BDAY:") + dateText(card.birthday));
    }
    if (card.anniversary.isValid() && !isEmptyDate(card.anniversary)) {
        appendLine(&out, QStringLiteral("ANNIVERSARY:") + dateText(card.anniversary));
    }
    // Free-form numbers ("(010) 8888-1234 ext 5") are not tel: URIs: written as text, as 4.0 allows.
    for (const VCardTyped& t : card.phones) {
        appendLine(&out, QStringLiteral("TEL;VALUE=text") + typesParam(t.types) + u':' + escapeText(t.value));
    }
    for (const VCardTyped& t : card.emails) {
        appendLine(&out, QStringLiteral("EMAIL") + typesParam(t.types) + u':' + escapeText(t.value));
    }
    for (const VCardAddress& a : card.addresses) {
        appendLine(&out, QStringLiteral("ADR") + typesParam(a.types) + u':'
                             + joinEscaped({a.poBox, a.extended, a.street, a.locality, a.region, a.postalCode,
                                            a.country}, u';'));
    }
    for (const VCardTyped& t : card.related) {
        const QString valueParam = looksLikeUri(t.value) ? QString() : QStringLiteral(";VALUE=text");
        appendLine(&out, QStringLiteral("RELATED") + valueParam + typesParam(t.types) + u':' + escapeText(t.value));
    }
    for (const VCardProperty& p : card.unmapped) {
        QString line = p.group.isEmpty() ? p.name : p.group + u'.' + p.name;
        for (const VCardParam& param : p.params) line += u';' + paramText(param);
        appendLine(&out, line + u':' + p.rawValue);
    }
    if (card.rev.isValid()) {
        appendLine(&out, QStringLiteral("REV:") + timestampText(card.rev));
    }
    appendLine(&out, QStringLiteral("END:VCARD"));
    return out;
}

bool VCardName::isEmpty() const
{
    return family.isEmpty() && given.isEmpty() && additional.isEmpty() && prefixes.isEmpty() && suffixes.isEmpty();
}

} // namespace qv::sync
