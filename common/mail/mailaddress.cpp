// The grammar is checked character by character on the ASCII forms the RFCs define; a text with any
// other character (a letter outside ASCII, a control character) is refused, not guessed at.
#include "mailaddress.h"

namespace qv::mail {
namespace {

constexpr int kMaxAddress = 254; // RFC 5321's path limit less the angle brackets
constexpr int kMaxLocalPart = 64;
constexpr int kMaxLabel = 63;

bool isAlpha(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// atext of RFC 5322.
bool isAtext(char16_t c)
{
    return isAlpha(c) || isDigit(c) || QStringView(u"!#$%&'*+-/=?^_`{|}~").contains(QChar(c));
}

bool isDotAtom(QStringView text)
{
    if (text.isEmpty() || text.front() == u'.' || text.back() == u'.')
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'.') {
            if (text.at(i - 1) == u'.')
                return false;
        } else if (!isAtext(c)) {
            return false;
        }
    }
    return true;
}

// quoted-string on one line: qtext, blanks and quoted pairs of visible characters or blanks.
bool isQuotedString(QStringView text)
{
    if (text.size() < 2 || text.front() != u'"' || text.back() != u'"')
        return false;
    for (qsizetype i = 1; i + 1 < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\\') {
            if (i + 2 >= text.size())
                return false;
            const char16_t next = text.at(++i).unicode();
            if (!(next == u' ' || next == u'\t' || (next >= 33 && next <= 126)))
                return false;
        } else if (!(c == u' ' || c == 33 || (c >= 35 && c <= 91) || (c >= 93 && c <= 126))) {
            return false;
        }
    }
    return true;
}

bool isHostName(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QStringView label : text.split(u'.')) {
        if (label.isEmpty() || label.size() > kMaxLabel || label.front() == u'-' || label.back() == u'-')
            return false;
        for (const QChar c : label) {
            if (!isAlpha(c.unicode()) && !isDigit(c.unicode()) && c != u'-')
                return false;
        }
    }
    return true;
}

bool isIPv4(QStringView text)
{
    const QList<QStringView> parts = text.split(u'.');
    if (parts.size() != 4)
        return false;
    for (const QStringView part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return false;
        for (const QChar c : part) {
            if (!isDigit(c.unicode()))
                return false;
        }
        if (part.toInt() > 255)
            return false;
    }
    return true;
}

// An address literal of RFC 5321: "[" IPv4 "]" or "[IPv6:" hexadecimal groups "]".
bool isAddressLiteral(QStringView text)
{
    if (text.size() < 3 || text.front() != u'[' || text.back() != u']')
        return false;
    const QStringView inner = text.mid(1, text.size() - 2);
    if (!inner.startsWith(u"IPv6:", Qt::CaseInsensitive))
        return isIPv4(inner);
    const QStringView groups = inner.mid(5);
    if (groups.isEmpty())
        return false;
    for (const QChar c : groups) {
        const char16_t u = c.unicode();
        if (!isDigit(u) && !(u >= u'a' && u <= u'f') && !(u >= u'A' && u <= u'F') && u != u':' && u != u'.')
            return false;
    }
    return true;
}

// Where the local part ends: the "@" after a dot-atom, or after the closing quote of a quoted string.
qsizetype separatorOf(QStringView text)
{
    if (!text.startsWith(u'"'))
        return text.indexOf(u'@');
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text.at(i) == u'\\')
            ++i;
        else if (text.at(i) == u'"')
            return i + 1 < text.size() && text.at(i + 1) == u'@' ? i + 1 : -1;
    }
    return -1;
}

std::optional<MailAddress> refuse(AddressFault* fault, AddressFault why)
{
    if (fault)
        *fault = why;
    return std::nullopt;
}

} // namespace

std::optional<MailAddress> parseAddress(const QString& text, AddressFault* fault)
{
    const QString address = text.trimmed();
    if (address.isEmpty())
        return refuse(fault, AddressFault::Empty);
    if (address.size() > kMaxAddress)
        return refuse(fault, AddressFault::TooLong);
    for (const QChar c : address) {
        if (c.unicode() < 32 || c.unicode() > 126)
            return refuse(fault, AddressFault::Syntax);
    }
    const qsizetype at = separatorOf(address);
    if (at <= 0)
        return refuse(fault, AddressFault::Syntax);
    const QStringView local = QStringView(address).left(at);
    const QStringView domain = QStringView(address).mid(at + 1);
    if (local.size() > kMaxLocalPart || !(isDotAtom(local) || isQuotedString(local)))
        return refuse(fault, AddressFault::LocalPart);
    if (!(isHostName(domain) || isAddressLiteral(domain)))
        return refuse(fault, AddressFault::Domain);
    if (fault)
        *fault = AddressFault::Empty;
    return MailAddress{local.toString(), domain.toString()};
}

QUrl mailtoUrl(const MailAddress& address)
{
    // RFC 6068: unreserved characters and these delimiters stay. Only the separator is a bare "@"
    // (one inside a quoted local part is encoded), and "," is encoded too, so that no part of the
    // address can read as a second recipient.
    static const QByteArray kept = QByteArrayLiteral("!$'()*+;:");
    const QByteArray encoded = address.localPart.toUtf8().toPercentEncoding(kept) + '@'
                               + address.domain.toUtf8().toPercentEncoding(kept);
    return QUrl(QStringLiteral("mailto:") + QString::fromLatin1(encoded), QUrl::StrictMode);
}

} // namespace qv::mail
