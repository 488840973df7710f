// Positions are those of the trimmed text: the first space, the next space after it, and the star
// that marks the extension. Text that does not follow the layout gives parts taken by position.
#include "clsphone.h"

#include "bytelength.h"

namespace qv::import {

namespace {

QString trimSpaces(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.mid(begin, end - begin);
}

struct Spaces {
    QString text;       // the trimmed number
    qsizetype first = -1;
    qsizetype second = -1;

    // Where the local number begins: after the last of the (at most two) spaces.
    [[nodiscard]] qsizetype afterSpaces() const { return second >= 0 ? second + 1 : first >= 0 ? first + 1 : 0; }
};

Spaces spacesOf(const QString& phone)
{
    Spaces s;
    s.text = trimSpaces(phone);
    s.first = s.text.indexOf(u' ');
    if (s.first >= 0)
        s.second = s.text.indexOf(u' ', s.first + 1);
    return s;
}

// The text from `from` up to the first star after it, or to the end.
QString upToStar(const QString& text, qsizetype from)
{
    const qsizetype star = text.indexOf(u'*', from);
    return star < 0 ? text.mid(from) : text.mid(from, star - from);
}

} // namespace

QString ClsPhone::GetLenStr(const QString& Str, qint32 LongNum) const
{
    return text::leftBytes(Str, LongNum);
}

Variant ClsPhone::GetCountryCode(const QString& PhoneCode, qint32 StrLen) const
{
    const Spaces s = spacesOf(PhoneCode);
    if (s.first < 0 || s.second < 0)
        return Variant::null();
    QString part = trimSpaces(s.text.left(s.first));
    if (part.isEmpty() || part == u"+")
        return Variant::null();
    if (part.startsWith(u'+'))
        part = trimSpaces(part.mid(1));
    if (part.isEmpty())
        return Variant::null();
    return Variant::fromString(GetLenStr(part, StrLen));
}

Variant ClsPhone::GetAreaCode(const QString& PhoneCode, qint32 StrLen) const
{
    const Spaces s = spacesOf(PhoneCode);
    if (s.first < 0)
        return Variant::null();
    QString part = s.second >= 0 ? s.text.mid(s.first + 1, s.second - s.first - 1) : s.text.left(s.first);
    part = trimSpaces(part);
    if (part.isEmpty() || part == u"()")
        return Variant::null();
    if (part.size() >= 2 && part.startsWith(u'(') && part.endsWith(u')')) {
        part = part.mid(1, part.size() - 2);
        if (part.isEmpty())
            return Variant::null();
    }
    return Variant::fromString(GetLenStr(trimSpaces(part), StrLen));
}

Variant ClsPhone::GetLocalNumber(const QString& PhoneCode, qint32 StrLen) const
{
    const Spaces s = spacesOf(PhoneCode);
    if (s.text.isEmpty())
        return Variant::null();
    const qsizetype from = s.afterSpaces();
    const QString part = upToStar(s.text, from);
    if (part.isEmpty())
        return Variant::null();
    return Variant::fromString(trimSpaces(GetLenStr(trimSpaces(part), StrLen)));
}

Variant ClsPhone::GetExtension(const QString& PhoneCode, qint32 StrLen) const
{
    const Spaces s = spacesOf(PhoneCode);
    if (s.text.isEmpty())
        return Variant::null();
    const qsizetype from = s.afterSpaces();
    const qsizetype star = s.text.indexOf(u'*', from);
    if (star < 0)
        return Variant::null();
    const QString part = s.text.mid(star + 1);
    if (part.isEmpty())
        return Variant::null();
    return Variant::fromString(trimSpaces(GetLenStr(trimSpaces(part), StrLen)));
}

} // namespace qv::import
