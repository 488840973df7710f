// The typed card is read from the lines the stream reader hands out: a property the card has a member
// for is decoded there (unescaped first when it holds a backslash, in the charset its CHARSET parameter
// names, else UTF-8); any other, or a second one where the card holds one, is kept whole as the
// document keeps it. Writing puts the members in a fixed order, then the kept properties as they came.
#include "vcardcodec.h"

#include "contentlinewriter.h"
#include "vcardreader.h"

#include <QHash>
#include <QTimeZone>

#include <algorithm>
#include <array>

namespace qv::sync {

namespace {

enum class Prop { Other, Version, Uid, Fn, N, Nickname, Title, Note, Org, Bday, Anniversary, Rev, Tel, Email, Related, Adr };

Prop propOf(QByteArrayView name)
{
    static constexpr std::array<std::pair<QByteArrayView, Prop>, 15> kProps{{
        {"VERSION", Prop::Version}, {"UID", Prop::Uid}, {"FN", Prop::Fn}, {"N", Prop::N},
        {"NICKNAME", Prop::Nickname}, {"TITLE", Prop::Title}, {"ORG", Prop::Org}, {"BDAY", Prop::Bday},
        {"ANNIVERSARY", Prop::Anniversary}, {"REV", Prop::Rev}, {"TEL", Prop::Tel}, {"EMAIL", Prop::Email},
        {"RELATED", Prop::Related}, {"ADR", Prop::Adr}, {"NOTE", Prop::Note},
    }};
    for (const auto& [word, prop] : kProps) {
        if (equalsWord(name, word)) return prop;
    }
    return Prop::Other;
}

// The first value of the parameter named (upper case); empty when there is none.
QString paramValue(const QList<ContentParam>& params, QStringView name)
{
    for (const ContentParam& p : params) {
        if (p.name == name && !p.values.isEmpty()) return p.values.first();
    }
    return {};
}

// The TYPE values in order, "pref" last for a preferred entry (3.0's TYPE=pref or 4.0's PREF=n), so
// the types read back from the 4.0 the card is written as are the types read.
QStringList typesOf(const QList<ContentParam>& params)
{
    QStringList types;
    bool preferred = false;
    for (const ContentParam& p : params) {
        if (p.name == u"TYPE") {
            for (const QString& v : p.values) {
                // 3.0 writes TYPE="work,voice" too.
                for (const QString& t : v.split(u',', Qt::SkipEmptyParts)) {
                    const QString type = t.trimmed().toLower();
                    if (type == u"pref") {
                        preferred = true;
                    } else if (type != u"internet" && !types.contains(type)) {
                        // 3.0's "internet" is what EMAIL means in 4.0; kept nowhere.
                        types << type;
                    }
                }
            }
        } else if (p.name == u"PREF") {
            preferred = true;
        }
    }
    if (preferred) types << QStringLiteral("pref");
    return types;
}

// The rank of 4.0's PREF=n (1 to 100); 0 for none.
int prefRankOf(const QList<ContentParam>& params)
{
    const QString v = paramValue(params, u"PREF");
    bool ok = false;
    const int rank = v.toInt(&ok);
    return ok && rank >= 1 && rank <= 100 ? rank : 0;
}

// The parameters an entry keeps besides the ones the card holds as members (TYPE, PREF, VALUE) and the
// ones its writing in UTF-8 ends (CHARSET, ENCODING).
QList<ContentParam> otherParams(const QList<ContentParam>& params)
{
    QList<ContentParam> kept;
    for (const ContentParam& p : params) {
        if (p.name != u"TYPE" && p.name != u"PREF" && p.name != u"VALUE" && p.name != u"CHARSET" && p.name != u"ENCODING")
            kept.append(p);
    }
    return kept;
}

// What one read meets again and again on its cards: the same parameter texts (";TYPE=work,voice") and
// the names and groups of kept properties. Each is made once a read and handed out as a shared copy,
// so a stream of many cards spends its allocations on the cards' own texts.
class ReadShare {
public:
    struct Params {
        QList<ContentParam> params;
        QStringList types;
        QString charset;
        VCardEntryForm form; // the rank, VALUE=uri and the other parameters
    };
    const Params& params(QByteArrayView text)
    {
        // Looked up on the line's own octets: only a text met for the first time is copied.
        auto it = m_params.constFind(QByteArray::fromRawData(text.data(), text.size()));
        if (it == m_params.cend()) {
            Params p;
            p.params = parseParams(text);
            p.types = typesOf(p.params);
            p.charset = paramValue(p.params, u"CHARSET");
            // 3.0's TYPE=pref is 4.0's PREF=1.
            const int rank = prefRankOf(p.params);
            p.form = {rank == 0 && p.types.contains(u"pref") ? 1 : rank,
                      paramValue(p.params, u"VALUE").compare(u"uri", Qt::CaseInsensitive) == 0, otherParams(p.params)};
            it = m_params.insert(text.toByteArray(), std::move(p));
        }
        return *it;
    }
    VCardProperty kept(const ContentLine& line)
    {
        VCardProperty p;
        p.group = shared(&m_groups, line.group, [&] { return QString::fromUtf8(line.group); });
        p.name = shared(&m_names, line.name, [&] { return QString::fromUtf8(line.name).toUpper(); });
        p.params = line.params.isEmpty() ? QList<ContentParam>() : params(line.params).params;
        p.rawValue = keptValue(line.value, &p.params);
        return p;
    }

private:
    template <typename Make>
    static QString shared(QHash<QByteArray, QString>* texts, QByteArrayView key, Make make)
    {
        if (key.isEmpty()) return {};
        auto it = texts->constFind(QByteArray::fromRawData(key.data(), key.size()));
        if (it == texts->cend()) it = texts->insert(key.toByteArray(), make());
        return *it;
    }

    QHash<QByteArray, Params> m_params;
    QHash<QByteArray, QString> m_names;
    QHash<QByteArray, QString> m_groups;
};

// The text of a value (or of one piece of it), unescaped and decoded.
QString textOf(QByteArrayView value, QStringView charset)
{
    if (value.isEmpty()) return {};
    QString text = value.contains('\\') ? decodeText(unescapeBytes(value), charset) : decodeText(value, charset);
    // A quoted-printable value's decoded CRLF ("=0D=0A") is one line break, as an escaped one is.
    if (text.contains(u'\r')) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
    }
    return text;
}

QStringList splitText(QByteArrayView value, char separator, QStringView charset)
{
    QStringList list;
    for (const QByteArrayView piece : splitEscaped(value, separator)) list.append(textOf(piece, charset));
    return list;
}

// The desktop's empty dates are no date.
bool isEmptyDate(QDate d)
{
    static const QDate kLate(4501, 1, 1);
    static const QDate kEarly(1899, 12, 30);
    return d == kLate || d == kEarly;
}

// Digits of v from pos; -1 when one is not an ASCII digit. Plain digit reading keeps the local time
// zone (and the system's look-ups of it) out of the codec.
int digits(QByteArrayView v, qsizetype pos, int count)
{
    int n = 0;
    for (int i = 0; i < count; ++i) {
        if (pos + i >= v.size() || v[pos + i] < '0' || v[pos + i] > '9') return -1;
        n = n * 10 + (v[pos + i] - '0');
    }
    return n;
}

// A day of the years 1 to 9999 (four digits name no other); none for parts that were not digits.
QDate dateOf(int year, int month, int day)
{
    return year >= 1 && month >= 1 && day >= 1 ? QDate(year, month, day) : QDate();
}

// 19800506, 1980-05-06, optionally followed by a time; a date without a year is not a QDate (kept raw).
QDate parseDate(QByteArrayView v, bool* ok)
{
    const qsizetype t = v.indexOf('T');
    const QByteArrayView day = t < 0 ? v : v.first(t);
    QDate d;
    if (day.size() == 8) {
        d = dateOf(digits(day, 0, 4), digits(day, 4, 2), digits(day, 6, 2));
    } else if (day.size() == 10 && day[4] == '-' && day[7] == '-') {
        d = dateOf(digits(day, 0, 4), digits(day, 5, 2), digits(day, 8, 2));
    }
    *ok = d.isValid();
    return isEmptyDate(d) ? QDate() : d;
}

// 20260105T083000Z or 2026-01-05T08:30:00Z (UTC); a date alone is its midnight.
QDateTime parseTimestamp(QByteArrayView v)
{
    char buf[32];
    qsizetype n = 0;
    for (const char c : v) {
        if (c == '-' || c == ':') continue;
        if (n == qsizetype(sizeof buf)) break; // past the seconds nothing is read
        buf[n++] = c;
    }
    const QByteArrayView s(buf, n);
    const QDate d = dateOf(digits(s, 0, 4), digits(s, 4, 2), digits(s, 6, 2));
    if (!d.isValid()) {
        return {};
    }
    QTime time(0, 0);
    if (s.size() > 8 && s[8] == 'T') {
        const int hour = digits(s, 9, 2);
        const int minute = digits(s, 11, 2);
        const int second = qMax(0, digits(s, 13, 2));
        if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second > 59) return {}; // as QTime takes them
        time = QTime(hour, minute, second);
    }
    return QDateTime(d, time, Qt::UTC);
}

QString piece(const EscapedPieces& pieces, qsizetype i, QStringView charset)
{
    return i < pieces.size() ? textOf(pieces[i], charset) : QString();
}

// Maps one property into the card; false when it is not one the card maps (or not in a form it maps).
// A line's group, as written.
QString groupOf(const ContentLine& line)
{
    return line.group.isEmpty() ? QString() : QString::fromUtf8(line.group);
}

// The group written before a property's name ("item2.").
void writeGroup(ContentLineWriter* w, const QString& group)
{
    if (group.isEmpty()) return;
    w->plain(group);
    w->raw('.');
}

bool mapProperty(Prop prop, const ContentLine& line, VCard* card, ReadShare* share)
{
    const QByteArrayView raw = line.value;
    static const ReadShare::Params kNone;
    const ReadShare::Params& p = line.params.isEmpty() ? kNone : share->params(line.params);
    const QString& charset = p.charset;
    switch (prop) {
    case Prop::Uid:
        if (!card->uid.isEmpty()) return false;
        card->uid = textOf(raw, charset);
        return true;
    case Prop::Fn:
        if (!card->formattedName.isEmpty()) return false;
        card->formattedName = textOf(raw, charset);
        return true;
    case Prop::N: {
        if (!card->name.isEmpty()) return false;
        const EscapedPieces c = splitEscaped(raw, ';');
        card->name = {piece(c, 0, charset), piece(c, 1, charset), piece(c, 2, charset), piece(c, 3, charset),
                      piece(c, 4, charset)};
        return true;
    }
    case Prop::Nickname:
        card->nicknames << splitText(raw, ',', charset);
        return true;
    case Prop::Title:
        if (!card->title.isEmpty()) return false;
        card->title = textOf(raw, charset);
        return true;
    case Prop::Note:
        if (!card->note.isEmpty()) return false;
        card->note = textOf(raw, charset);
        return true;
    case Prop::Org:
        if (!card->organization.isEmpty()) return false;
        card->organization = splitText(raw, ';', charset);
        return true;
    case Prop::Bday:
    case Prop::Anniversary: {
        if (paramValue(p.params, u"VALUE").compare(u"text", Qt::CaseInsensitive) == 0) return false;
        QDate& target = prop == Prop::Bday ? card->birthday : card->anniversary;
        bool ok = false;
        const QDate d = parseDate(raw, &ok);
        if (!ok || target.isValid()) return false;
        target = d;
        if (d.isValid()) (prop == Prop::Bday ? card->birthdayAsRead : card->anniversaryAsRead) = share->kept(line);
        return true;
    }
    case Prop::Rev:
        card->rev = parseTimestamp(raw);
        return true;
    case Prop::Tel: {
        QString value = textOf(raw, charset);
        VCardEntryForm form = p.form;
        // "tel:" in any case of its ASCII letters: the number is the value, the scheme its form.
        const auto lower = [](QChar c) { return char16_t(c.unicode() | 0x20); };
        if (value.size() >= 4 && lower(value[0]) == u't' && lower(value[1]) == u'e' && lower(value[2]) == u'l'
            && value[3] == u':') {
            value.remove(0, 4);
            form.uri = true;
        }
        card->phones.append(VCardTyped{p.types, std::move(value), groupOf(line), std::move(form)});
        return true;
    }
    case Prop::Email:
        card->emails.append(VCardTyped{p.types, textOf(raw, charset), groupOf(line), p.form});
        return true;
    case Prop::Related:
        card->related.append(VCardTyped{p.types, textOf(raw, charset), groupOf(line), p.form});
        return true;
    case Prop::Adr: {
        const EscapedPieces c = splitEscaped(raw, ';');
        card->addresses.append(VCardAddress{p.types, piece(c, 0, charset), piece(c, 1, charset),
                                            piece(c, 2, charset), piece(c, 3, charset), piece(c, 4, charset),
                                            piece(c, 5, charset), piece(c, 6, charset), groupOf(line), p.form});
        return true;
    }
    default:
        return false;
    }
}

// 3.0's TYPE=pref is 4.0's PREF=1 (a rank read is kept); the other types as they are, then the other
// parameters the entry came with.
void writeTypes(ContentLineWriter* w, const QStringList& types, const VCardEntryForm& form = {})
{
    bool preferred = false;
    bool first = true;
    for (const QString& t : types) {
        if (t == u"pref") {
            preferred = true;
            continue;
        }
        w->raw(first ? QByteArrayView(";TYPE=") : QByteArrayView(","));
        first = false;
        // A type read from a quoted value may hold what a parameter writes escaped or in quotes.
        const auto special = [](QChar c) {
            const char16_t u = c.unicode();
            return u == u'^' || u == u'\n' || u == u'\r' || u == u'"' || u == u':' || u == u';' || u == u',';
        };
        if (std::none_of(t.cbegin(), t.cend(), special)) {
            w->plain(t);
        } else {
            const QString e = caretEncode(t);
            const bool quote = needsQuotes(e);
            if (quote) w->raw('"');
            w->plain(e);
            if (quote) w->raw('"');
        }
    }
    if (preferred) {
        w->raw(";PREF=");
        if (form.prefRank > 0) {
            w->plain(QString::number(form.prefRank));
        } else {
            w->raw('1');
        }
    }
    for (const ContentParam& p : form.params) w->param(p);
}

void writeJoined(ContentLineWriter* w, std::initializer_list<const QString*> parts, char separator)
{
    bool first = true;
    for (const QString* p : parts) {
        if (!first) w->raw(separator);
        first = false;
        w->text(*p);
    }
}

void writeJoined(ContentLineWriter* w, const QStringList& parts, char separator)
{
    bool first = true;
    for (const QString& p : parts) {
        if (!first) w->raw(separator);
        first = false;
        w->text(p);
    }
}

void writeDate(ContentLineWriter* w, QDate d)
{
    int year = 0;
    int month = 0;
    int day = 0;
    d.getDate(&year, &month, &day);
    if (year < 0 || year > 9999) {
        w->plain(QStringLiteral("%1").arg(year, 4, 10, QChar(u'0')));
    } else {
        w->digits<4>(unsigned(year));
    }
    w->digits<2>(unsigned(month));
    w->digits<2>(unsigned(day));
}

// ^[A-Za-z][A-Za-z0-9+.-]*:\S
bool looksLikeUri(const QString& v)
{
    const auto alpha = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    if (v.isEmpty() || !alpha(v.at(0).unicode())) return false;
    for (qsizetype i = 1; i < v.size(); ++i) {
        const char16_t c = v.at(i).unicode();
        if (c == u':') {
            if (i + 1 >= v.size()) return false;
            const char16_t n = v.at(i + 1).unicode();
            return !(n == u' ' || n == u'\t' || n == u'\n' || n == u'\r' || n == u'\v' || n == u'\f');
        }
        if (!(alpha(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'.' || c == u'-')) return false;
    }
    return false;
}

// 3.0's inline binary (ENCODING=b, 2.1's BASE64) has no place in 4.0, which the card is written as: the
// value becomes a data: URI of the media type TYPE named ("PHOTO;ENCODING=b;TYPE=JPEG:/9j/..." is
// "PHOTO:data:image/jpeg;base64,/9j/..."), the other parameters kept.
void binaryAsDataUri(VCardProperty* p)
{
    const auto encoding = std::find_if(p->params.cbegin(), p->params.cend(), [](const ContentParam& c) { return c.name == u"ENCODING"; });
    if (encoding == p->params.cend() || encoding->values.isEmpty()) return;
    const QString e = encoding->values.first();
    if (e.compare(u"b", Qt::CaseInsensitive) != 0 && e.compare(u"base64", Qt::CaseInsensitive) != 0) return;
    QString media;
    QList<ContentParam> params;
    for (const ContentParam& c : std::as_const(p->params)) {
        if (c.name == u"TYPE" && media.isEmpty() && !c.values.isEmpty()) {
            media = c.values.first().toLower();
        } else if (c.name != u"ENCODING" && c.name != u"VALUE" && c.name != u"TYPE") {
            params.append(c);
        }
    }
    if (media.isEmpty()) {
        media = QStringLiteral("application/octet-stream");
    } else if (!media.contains(u'/')) {
        const QString kind = p->name == u"PHOTO" || p->name == u"LOGO" ? QStringLiteral("image/")
                             : p->name == u"SOUND"                   ? QStringLiteral("audio/")
                                                                     : QStringLiteral("application/");
        media.prepend(kind);
    }
    QByteArray value = "data:" + media.toUtf8() + ";base64,";
    value.reserve(value.size() + p->rawValue.size());
    for (const char c : std::as_const(p->rawValue)) {
        if (c != ' ' && c != '\t') value.append(c);
    }
    p->params = std::move(params);
    p->rawValue = std::move(value);
}

// Whether a number can stand in a tel: URI as it is (RFC 3966's characters; no blank).
bool fitsTelUri(const QString& v)
{
    if (v.isEmpty()) return false;
    for (const QChar c : v) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')
                        || QStringView(u"+-.()*#;=,%/:").contains(c);
        if (!ok) return false;
    }
    return true;
}

// A BDAY or ANNIVERSARY: the line as read while it gives the same day (in 4.0's basic form: 3.0's
// "1980-05-06" is "19800506", a time's colons dropped), else the day.
void writeDateProperty(ContentLineWriter* w, QByteArrayView name, QDate date, const std::optional<VCardProperty>& asRead)
{
    if (asRead) {
        bool ok = false;
        if (parseDate(asRead->rawValue, &ok) == date && ok) {
            VCardProperty p = *asRead;
            const qsizetype t = p.rawValue.indexOf('T');
            QByteArray day = t < 0 ? p.rawValue : p.rawValue.first(t);
            QByteArray time = t < 0 ? QByteArray() : p.rawValue.sliced(t);
            if (day.size() == 10 && day[4] == '-' && day[7] == '-') day = day.first(4) + day.sliced(5, 2) + day.sliced(8, 2);
            time.replace(':', QByteArray());
            p.rawValue = day + time;
            appendProperty(w, p);
            return;
        }
    }
    w->raw(name);
    w->raw(':');
    writeDate(w, date);
    w->endLine();
}

} // namespace

bool readVCards(QByteArrayView data, QList<VCard>* cards, QString* error)
{
    VCardReader reader(data);
    ReadShare share;
    VCard card;
    for (;;) {
        switch (reader.next()) {
        case VCardReader::Step::Begin:
            card = {};
            break;
        case VCardReader::Step::Property: {
            const ContentLine& line = reader.line();
            const Prop prop = propOf(line.name);
            // VERSION is dropped: the card is written as 4.0 whatever it was read as.
            if (prop != Prop::Version && !mapProperty(prop, line, &card, &share)) {
                card.unmapped.append(share.kept(line));
                binaryAsDataUri(&card.unmapped.last());
            }
            break;
        }
        case VCardReader::Step::End:
            cards->append(std::move(card));
            card = {};
            break;
        case VCardReader::Step::Done:
            return true;
        case VCardReader::Step::Failed:
            *error = reader.error();
            return false;
        }
    }
}

bool scanVCards(QByteArrayView data, QStringList* uids, QString* error)
{
    VCardReader reader(data);
    QString uid;
    for (;;) {
        switch (reader.next()) {
        case VCardReader::Step::Begin:
            uid.clear();
            break;
        case VCardReader::Step::Property: {
            // The first UID that is not empty, as the card's member takes it.
            const ContentLine& line = reader.line();
            if (uid.isEmpty() && propOf(line.name) == Prop::Uid) {
                const QString charset = line.params.isEmpty() ? QString() : paramValue(parseParams(line.params), u"CHARSET");
                uid = textOf(line.value, charset);
            }
            break;
        }
        case VCardReader::Step::End:
            uids->append(uid);
            break;
        case VCardReader::Step::Done:
            return true;
        case VCardReader::Step::Failed:
            *error = reader.error();
            return false;
        }
    }
}

QByteArray writeVCard(const VCard& card)
{
    QByteArray out;
    appendVCard(&out, card);
    return out;
}

void appendVCard(QByteArray* out, const VCard& card)
{
    ContentLineWriter w(out);
    w.raw("BEGIN:VCARD");
    w.endLine();
    w.raw("VERSION:4.0");
    w.endLine();
    if (!card.uid.isEmpty()) {
        w.raw("UID:");
        w.text(card.uid);
        w.endLine();
    }
    w.raw("FN:");
    if (!card.formattedName.isEmpty()) {
        w.text(card.formattedName);
    } else {
        // FN is required in 4.0: the name's parts in reading order.
        QStringList parts;
        for (const QString& p : {card.name.prefixes, card.name.given, card.name.additional, card.name.family,
                                 card.name.suffixes}) {
            if (!p.isEmpty()) parts << p;
        }
        w.text(parts.isEmpty() && !card.organization.isEmpty() ? card.organization.first() : parts.join(u' '));
    }
    w.endLine();
    if (!card.name.isEmpty()) {
        w.raw("N:");
        writeJoined(&w, {&card.name.family, &card.name.given, &card.name.additional, &card.name.prefixes,
                         &card.name.suffixes}, ';');
        w.endLine();
    }
    if (!card.nicknames.isEmpty()) {
        w.raw("NICKNAME:");
        writeJoined(&w, card.nicknames, ',');
        w.endLine();
    }
    if (!card.organization.isEmpty()) {
        w.raw("ORG:");
        writeJoined(&w, card.organization, ';');
        w.endLine();
    }
    if (!card.title.isEmpty()) {
        w.raw("TITLE:");
        w.text(card.title);
        w.endLine();
    }
    if (card.birthday.isValid() && !isEmptyDate(card.birthday)) writeDateProperty(&w, "BDAY", card.birthday, card.birthdayAsRead);
    if (card.anniversary.isValid() && !isEmptyDate(card.anniversary))
        writeDateProperty(&w, "ANNIVERSARY", card.anniversary, card.anniversaryAsRead);
    // Free-form numbers ("(010) 8888-1234 ext 5") are not tel: URIs: written as text, as 4.0 allows; a
    // number that came as a URI goes back as one while it still fits one.
    for (const VCardTyped& t : card.phones) {
        writeGroup(&w, t.group);
        const bool uri = t.form.uri && (looksLikeUri(t.value) || fitsTelUri(t.value));
        w.raw(uri ? QByteArrayView("TEL;VALUE=uri") : QByteArrayView("TEL;VALUE=text"));
        writeTypes(&w, t.types, t.form);
        w.raw(':');
        if (uri) {
            if (!looksLikeUri(t.value)) w.raw("tel:");
            w.plain(t.value);
        } else {
            w.text(t.value);
        }
        w.endLine();
    }
    for (const VCardTyped& t : card.emails) {
        writeGroup(&w, t.group);
        w.raw("EMAIL");
        writeTypes(&w, t.types, t.form);
        w.raw(':');
        w.text(t.value);
        w.endLine();
    }
    for (const VCardAddress& a : card.addresses) {
        writeGroup(&w, a.group);
        w.raw("ADR");
        writeTypes(&w, a.types, a.form);
        w.raw(':');
        writeJoined(&w, {&a.poBox, &a.extended, &a.street, &a.locality, &a.region, &a.postalCode, &a.country}, ';');
        w.endLine();
    }
    for (const VCardTyped& t : card.related) {
        writeGroup(&w, t.group);
        w.raw("RELATED");
        if (!looksLikeUri(t.value)) w.raw(";VALUE=text");
        writeTypes(&w, t.types, t.form);
        w.raw(':');
        w.text(t.value);
        w.endLine();
    }
    if (!card.note.isEmpty()) {
        w.raw("NOTE:");
        w.text(card.note);
        w.endLine();
    }
    for (const VCardProperty& p : card.unmapped) appendProperty(&w, p);
    if (card.rev.isValid()) {
        const QDateTime utc = card.rev.toUTC();
        const QTime time = utc.time();
        w.raw("REV:");
        writeDate(&w, utc.date());
        w.raw('T');
        w.digits<2>(unsigned(time.hour()));
        w.digits<2>(unsigned(time.minute()));
        w.digits<2>(unsigned(time.second()));
        w.raw('Z');
        w.endLine();
    }
    w.raw("END:VCARD");
    w.endLine();
}

bool VCardName::isEmpty() const
{
    return family.isEmpty() && given.isEmpty() && additional.isEmpty() && prefixes.isEmpty() && suffixes.isEmpty();
}

} // namespace qv::sync
