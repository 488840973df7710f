// Reading works on views into the bytes of each unfolded logical line: a value is decoded from UTF-8
// (and unescaped only when it holds a backslash) where its property is mapped, so an unmapped
// property's raw value goes back out byte for byte. Writing puts each line's UTF-8 straight into the
// card's one output and folds it there.
#include "vcardcodec.h"

#include "synctexts.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QVarLengthArray>
#include <QTimeZone>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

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

#if defined(__SSE2__)
// Whether the Octets (16, 8 or 4) at u are ASCII; if so they are written at out as as many units.
template<int Octets>
Q_ALWAYS_INLINE bool asciiUnits(const unsigned char* u, char16_t* out)
{
    static_assert(Octets == 16 || Octets == 8 || Octets == 4);
    __m128i b;
    if constexpr (Octets == 16) {
        b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u));
    } else if constexpr (Octets == 8) {
        b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(u));
    } else {
        int four;
        std::memcpy(&four, u, 4);
        b = _mm_cvtsi32_si128(four);
    }
    if (_mm_movemask_epi8(b) != 0) return false; // the octets not loaded are zeros
    const __m128i zero = _mm_setzero_si128();
    if constexpr (Octets == 4) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(b, zero));
    } else {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(b, zero));
        if constexpr (Octets == 16) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(b, zero));
    }
    return true;
}
#endif

// The UTF-8 of well-formed text decoded into out (room for n units: UTF-16 never takes more units than
// UTF-8 takes octets); its end, or nullptr where the octets are not plain well-formed UTF-8 (bad or cut
// sequences, noncharacters), which are left to Qt's decoder and its replacement characters. Runs of
// ASCII go sixteen octets at a time.
char16_t* decodeUtf8(const char* p, qsizetype n, char16_t* out)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    qsizetype i = 0;
#if defined(__SSE2__)
    // Most texts are ASCII throughout: they go in whole blocks, the last one overlapping the one before
    // (each octet is then one unit where it stands, so a unit written twice is the same).
    if (n >= 16) {
        while (i + 16 <= n && asciiUnits<16>(u + i, out + i)) i += 16;
        if (i == n || (i + 16 > n && asciiUnits<16>(u + n - 16, out + n - 16))) return out + n;
    } else if (n >= 8 && asciiUnits<8>(u, out)) {
        i = 8;
        if (asciiUnits<8>(u + n - 8, out + n - 8)) return out + n;
    } else if (n >= 4 && n < 8 && asciiUnits<4>(u, out)) {
        i = 4;
        if (asciiUnits<4>(u + n - 4, out + n - 4)) return out + n;
    }
    out += i;
#endif
    while (i < n) {
#if defined(__SSE2__)
        // Sixteen octets at a time: their units are written whatever they are, and those up to the first
        // octet that is not ASCII are kept (the rest is written over; the room left is at least a unit an
        // octet, sixteen or more).
        if (i + 16 <= n) {
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + i));
            const __m128i zero = _mm_setzero_si128();
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(b, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(b, zero));
            const unsigned high = unsigned(_mm_movemask_epi8(b));
            const qsizetype kept = high == 0 ? 16 : qCountTrailingZeroBits(high);
            out += kept;
            i += kept;
            if (kept == 16) continue;
        } else if (i + 8 <= n && asciiUnits<8>(u + i, out)) {
            out += 8;
            i += 8;
            continue;
        }
#endif
        const unsigned c = u[i];
        if (c < 0x80) {
            *out++ = char16_t(c);
            ++i;
            continue;
        }
        const auto follows = [&](qsizetype k) { return i + k < n && (u[i + k] & 0xC0) == 0x80; };
        if (c >= 0xC2 && c < 0xE0) {
            if (!follows(1)) return nullptr;
            *out++ = char16_t(((c & 0x1F) << 6) | (u[i + 1] & 0x3F));
            i += 2;
        } else if (c >= 0xE0 && c < 0xF0) {
            if (!follows(1) || !follows(2)) return nullptr;
            const unsigned cp = ((c & 0x0F) << 12) | ((u[i + 1] & 0x3F) << 6) | (u[i + 2] & 0x3F);
            if (cp < 0x800 || (cp >= 0xD800 && cp < 0xE000) || (cp >= 0xFDD0 && cp <= 0xFDEF) || cp >= 0xFFFE) {
                return nullptr;
            }
            *out++ = char16_t(cp);
            i += 3;
            // A run of Chinese stays here rather than trying sixteen octets at a time after each one.
            while (i + 2 < n && (u[i] & 0xF0) == 0xE0 && (u[i + 1] & 0xC0) == 0x80 && (u[i + 2] & 0xC0) == 0x80) {
                const unsigned d = ((u[i] & 0x0F) << 12) | ((u[i + 1] & 0x3F) << 6) | (u[i + 2] & 0x3F);
                if (d < 0x800 || (d >= 0xD800 && d < 0xE000) || (d >= 0xFDD0 && d <= 0xFDEF) || d >= 0xFFFE) break;
                *out++ = char16_t(d);
                i += 3;
            }
        } else if (c >= 0xF0 && c < 0xF5) {
            if (!follows(1) || !follows(2) || !follows(3)) return nullptr;
            const unsigned cp =
                ((c & 0x07) << 18) | ((u[i + 1] & 0x3F) << 12) | ((u[i + 2] & 0x3F) << 6) | (u[i + 3] & 0x3F);
            if (cp < 0x10000 || cp > 0x10FFFF || (cp & 0xFFFE) == 0xFFFE) return nullptr;
            *out++ = QChar::highSurrogate(cp);
            *out++ = QChar::lowSurrogate(cp);
            i += 4;
        } else {
            return nullptr;
        }
    }
    return out;
}

// Whether the n octets at p are what decodeUtf8() takes: plain well-formed UTF-8 without noncharacters.
// Runs of ASCII go sixteen octets at a time, runs of Chinese three at a time.
bool isWellFormedUtf8(const char* p, qsizetype n)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    qsizetype i = 0;
    const auto follows = [&](qsizetype k) { return i + k < n && (u[i + k] & 0xC0) == 0x80; };
    while (i < n) {
#if defined(__SSE2__)
        while (i + 16 <= n) {
            const unsigned high = unsigned(_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(u + i))));
            if (high != 0) {
                i += qCountTrailingZeroBits(high);
                break;
            }
            i += 16;
        }
        if (i >= n) break;
#endif
        // A run of three-octet characters whose lead octet leaves no value out of range (not E0, ED or
        // EF: those hold overlong forms, surrogates and noncharacters), five at a time, then one at a time.
#if defined(__SSE2__)
        while (i + 16 <= n) {
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + i));
            const char f = char(0xF0), c0 = char(0xC0), e = char(0xE0), x = char(0x80), l = char(0xFF);
            const __m128i shape = _mm_cmpeq_epi8(_mm_and_si128(b, _mm_setr_epi8(f, c0, c0, f, c0, c0, f, c0, c0, f, c0, c0, f, c0, c0, 0)),
                                                 _mm_setr_epi8(e, x, x, e, x, x, e, x, x, e, x, x, e, x, x, 0));
            const __m128i leads = _mm_setr_epi8(l, 0, 0, l, 0, 0, l, 0, 0, l, 0, 0, l, 0, 0, 0);
            const __m128i excluded = _mm_and_si128(
                leads, _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(b, _mm_set1_epi8(e)), _mm_cmpeq_epi8(b, _mm_set1_epi8(char(0xED)))),
                                    _mm_cmpeq_epi8(b, _mm_set1_epi8(char(0xEF)))));
            if ((_mm_movemask_epi8(shape) & 0x7FFF) != 0x7FFF || _mm_movemask_epi8(excluded) != 0) break;
            i += 15;
        }
#endif
        while (i + 3 <= n) {
            const unsigned a = u[i];
            if (a < 0xE1 || a > 0xEE || a == 0xED || (u[i + 1] & 0xC0) != 0x80 || (u[i + 2] & 0xC0) != 0x80) break;
            i += 3;
        }
        if (i >= n) break;
        const unsigned c = u[i];
        if (c < 0x80) {
            ++i;
        } else if (c >= 0xC2 && c < 0xE0) {
            if (!follows(1)) return false;
            i += 2;
        } else if (c >= 0xE0 && c < 0xF0) {
            if (!follows(1) || !follows(2)) return false;
            const unsigned cp = ((c & 0x0F) << 12) | ((u[i + 1] & 0x3F) << 6) | (u[i + 2] & 0x3F);
            if (cp < 0x800 || (cp >= 0xD800 && cp < 0xE000) || (cp >= 0xFDD0 && cp <= 0xFDEF) || cp >= 0xFFFE) {
                return false;
            }
            i += 3;
        } else if (c >= 0xF0 && c < 0xF5) {
            if (!follows(1) || !follows(2) || !follows(3)) return false;
            const unsigned cp =
                ((c & 0x07) << 18) | ((u[i + 1] & 0x3F) << 12) | ((u[i + 2] & 0x3F) << 6) | (u[i + 3] & 0x3F);
            if (cp < 0x10000 || cp > 0x10FFFF || (cp & 0xFFFE) == 0xFFFE) return false;
            i += 4;
        } else {
            return false;
        }
    }
    return true;
}

#if defined(__SSE2__)
// The Units (8 or 4) UTF-16 units at s packed into octets (those that are not ASCII come out wrong), and
// a mask of the units that stand for themselves, one bit a unit: ASCII, and where Escape is set none of
// backslash, line break, comma or semicolon.
template<bool Escape, int Units>
Q_ALWAYS_INLINE unsigned plainUnits(const char16_t* s, __m128i* bytes)
{
    static_assert(Units == 8 || Units == 4);
    const __m128i units = Units == 8 ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(s))
                                     : _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s));
    const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xFF80))), _mm_setzero_si128());
    *bytes = _mm_packus_epi16(units, units);
    __m128i plain = _mm_packs_epi16(ascii, ascii); // 0xFF an ASCII unit
    if constexpr (Escape) {
        const auto eq = [&](char c) { return _mm_cmpeq_epi8(*bytes, _mm_set1_epi8(c)); };
        plain = _mm_andnot_si128(_mm_or_si128(_mm_or_si128(_mm_or_si128(eq('\\'), eq('\n')), _mm_or_si128(eq('\r'), eq(','))), eq(';')),
                                 plain);
    }
    return unsigned(_mm_movemask_epi8(plain)) & ((1U << Units) - 1);
}

template<int Units>
Q_ALWAYS_INLINE void storeOctets(char* out, __m128i bytes)
{
    if constexpr (Units == 8) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), bytes);
    } else {
        const int four = _mm_cvtsi128_si32(bytes);
        std::memcpy(out, &four, 4);
    }
}

// Whether the Units at s all stand for themselves (see plainUnits()); only then are their octets
// written at out.
template<bool Escape, int Units>
Q_ALWAYS_INLINE bool plainAscii(const char16_t* s, char* out)
{
    __m128i bytes;
    if (plainUnits<Escape, Units>(s, &bytes) != (1U << Units) - 1) return false;
    storeOctets<Units>(out, bytes);
    return true;
}
#endif

// The UTF-8 of the n units at s into out (room for 3 octets a unit), with the text escapes where Escape
// is set (backslash, line break, comma and semicolon; a CR is dropped, as CRLF in a text is one line
// break); its end, or nullptr at a lone surrogate, left to Qt's encoder. Runs of ASCII with nothing to
// escape go eight units at a time.
template<bool Escape>
char* encodeUtf8(const char16_t* s, qsizetype n, char* out)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    // Most texts are plain ASCII throughout: they go in whole chunks, the last one overlapping the one
    // before (each unit is then one octet where it stands, so an octet written twice is the same).
    if (n >= 8) {
        while (i + 8 <= n && plainAscii<Escape, 8>(s + i, out + i)) i += 8;
        if (i == n || (i + 8 > n && plainAscii<Escape, 8>(s + n - 8, out + n - 8))) return out + n;
    } else if (n >= 4 && plainAscii<Escape, 4>(s, out)) {
        i = 4;
        if (plainAscii<Escape, 4>(s + n - 4, out + n - 4)) return out + n;
    }
    out += i;
#endif
    while (i < n) {
#if defined(__SSE2__)
        // Eight (or four) units at a time: their octets are written whatever they are, and those up to
        // the first unit that does not stand for itself are kept (the rest is written over). The room
        // left is at least three octets a unit, more than the eight written.
        if (i + 4 <= n) {
            __m128i bytes;
            unsigned plain;
            qsizetype units;
            if (i + 8 <= n) {
                plain = plainUnits<Escape, 8>(s + i, &bytes);
                storeOctets<8>(out, bytes);
                units = 8;
            } else {
                plain = plainUnits<Escape, 4>(s + i, &bytes);
                storeOctets<4>(out, bytes);
                units = 4;
            }
            const qsizetype kept = plain == (1U << units) - 1 ? units : qCountTrailingZeroBits(~plain);
            i += kept;
            out += kept;
            if (kept == units) continue;
        }
#endif
        const char16_t c = s[i++];
        if (c < 0x80) {
            if constexpr (Escape) {
                switch (c) {
                case u'\\': *out++ = '\\'; *out++ = '\\'; continue;
                case u'\n': *out++ = '\\'; *out++ = 'n'; continue;
                case u'\r': continue;
                case u',': *out++ = '\\'; *out++ = ','; continue;
                case u';': *out++ = '\\'; *out++ = ';'; continue;
                default: break;
                }
            }
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (!QChar::isSurrogate(c)) {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
            // A run of Chinese stays here rather than trying eight units at a time after each character.
            while (i < n && s[i] >= 0x800 && !QChar::isSurrogate(s[i])) {
                const char16_t d = s[i++];
                out[0] = char(0xE0 | (d >> 12));
                out[1] = char(0x80 | ((d >> 6) & 0x3F));
                out[2] = char(0x80 | (d & 0x3F));
                out += 3;
            }
        } else if (QChar::isHighSurrogate(c) && i < n && QChar::isLowSurrogate(s[i])) {
            const char32_t cp = QChar::surrogateToUcs4(c, s[i++]);
            *out++ = char(0xF0 | (cp >> 18));
            *out++ = char(0x80 | ((cp >> 12) & 0x3F));
            *out++ = char(0x80 | ((cp >> 6) & 0x3F));
            *out++ = char(0x80 | (cp & 0x3F));
        } else {
            return nullptr;
        }
    }
    return out;
}

// RFC 6868: ^n a line break, ^^ a caret, ^' a double quote.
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

bool isSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r'); // tab, line feed, vertical tab, form feed, return
}

QByteArrayView trimmed(QByteArrayView v)
{
    if (!v.isEmpty() && static_cast<unsigned char>(v.front()) > ' ' && static_cast<unsigned char>(v.back()) > ' ') {
        return v; // nearly every name and value: nothing to cut
    }
    while (!v.isEmpty() && isSpace(v.front())) v = v.sliced(1);
    while (!v.isEmpty() && isSpace(v.back())) v.chop(1);
    return v;
}

constexpr char upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// v against an upper-case ASCII word, ignoring the case of v.
template<qsizetype N>
bool equalsWord(QByteArrayView v, const char (&word)[N])
{
    if (v.size() != N - 1) return false;
    for (qsizetype i = 0; i < N - 1; ++i) {
        if (upper(v[i]) != word[i]) return false;
    }
    return true;
}

QString upperText(QByteArrayView v)
{
    QString out = QString::fromUtf8(v);
    for (QChar& c : out) {
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - u'a' + u'A');
        else if (c.unicode() >= 0x80) return QString::fromUtf8(v).toUpper(); // rare: not a plain name
    }
    return out;
}

enum class Prop { Other, Begin, End, Version, Uid, Fn, N, Nickname, Title, Org, Bday, Anniversary, Rev, Tel, Email, Related, Adr };

// A word as one integer, upper case, its first octet lowest, for names compared a word at a time.
template<qsizetype N>
constexpr quint64 packedWord(const char (&word)[N])
{
    static_assert(N - 1 <= 8);
    quint64 w = 0;
    for (qsizetype i = N - 1; i-- > 0;) w = (w << 8) | static_cast<unsigned char>(upper(word[i]));
    return w;
}

// The n octets (1 to 8) at s as one integer as packedWord() makes it: read in two overlapping loads
// (an octet read twice lands where it stood both times), lower-case ASCII letters upper-cased all at
// once. 0 where an octet is not ASCII, which no word matches.
quint64 packedName(const char* s, qsizetype n)
{
    quint64 w;
    if (n >= 4) {
        quint32 a;
        quint32 b;
        std::memcpy(&a, s, 4);
        std::memcpy(&b, s + n - 4, 4);
        w = quint64(a) | (quint64(b) << (8 * (n - 4)));
    } else {
        const auto* u = reinterpret_cast<const unsigned char*>(s);
        w = quint64(u[0]) | (quint64(u[n / 2]) << (8 * (n / 2))) | (quint64(u[n - 1]) << (8 * (n - 1)));
    }
    constexpr quint64 kOnes = 0x0101010101010101ULL;
    constexpr quint64 kHigh = kOnes * 0x80;
    if (w & kHigh) return 0;
    // With every octet below 0x80 no sum carries into the next octet.
    const quint64 atLeastA = w + kOnes * (0x80 - 'a');
    const quint64 pastZ = w + kOnes * (0x80 - 'z' - 1);
    return w - ((atLeastA & ~pastZ & kHigh) >> 2); // 0x80 >> 2 is the case bit
}

Prop propOf(QByteArrayView name)
{
    if (name.size() > 8) {
        return equalsWord(name, "ANNIVERSARY") ? Prop::Anniversary : Prop::Other;
    }
    if (name.isEmpty()) return Prop::Other;
    const quint64 w = packedName(name.data(), name.size());
    switch (name.size()) {
    case 1: return w == packedWord("N") ? Prop::N : Prop::Other;
    case 2: return w == packedWord("FN") ? Prop::Fn : Prop::Other;
    case 3:
        switch (w) {
        case packedWord("TEL"): return Prop::Tel;
        case packedWord("ADR"): return Prop::Adr;
        case packedWord("END"): return Prop::End;
        case packedWord("UID"): return Prop::Uid;
        case packedWord("ORG"): return Prop::Org;
        case packedWord("REV"): return Prop::Rev;
        default: return Prop::Other;
        }
    case 4: return w == packedWord("BDAY") ? Prop::Bday : Prop::Other;
    case 5:
        return w == packedWord("EMAIL")   ? Prop::Email
               : w == packedWord("TITLE") ? Prop::Title
               : w == packedWord("BEGIN") ? Prop::Begin
                                          : Prop::Other;
    case 7:
        return w == packedWord("RELATED")   ? Prop::Related
               : w == packedWord("VERSION") ? Prop::Version
                                            : Prop::Other;
    case 8: return w == packedWord("NICKNAME") ? Prop::Nickname : Prop::Other;
    default: return Prop::Other;
    }
}

// One logical line as views into its bytes.
struct LineView {
    QByteArrayView group;
    QByteArrayView name;
    QByteArrayView params; // between the name and the colon, from the first ";" on; empty when none
    QByteArrayView value;
};

// Splits a logical line; false when no colon ends the name and parameters.
bool splitLine(QByteArrayView line, LineView* out)
{
    // Only a quote, a dot, a semicolon or a colon tells anything here: other octets are passed over.
    static constexpr auto kMarks = [] {
        std::array<bool, 256> marks{};
        marks['"'] = marks['.'] = marks[';'] = marks[':'] = true;
        return marks;
    }();
    bool quoted = false;
    qsizetype colon = -1;
    qsizetype semi = -1;
    qsizetype dot = -1; // the last one in the name
    const qsizetype size = line.size();
    const auto* octets = reinterpret_cast<const unsigned char*>(line.data());
    // One mark at i; true at the colon that ends the name and parameters.
    const auto mark = [&](qsizetype i) {
        const char c = char(octets[i]);
        if (c == '"') quoted = !quoted;
        else if (c == '.' && semi < 0) dot = i;
        else if (!quoted && c == ';' && semi < 0) semi = i;
        else if (!quoted && c == ':') return true;
        return false;
    };
    qsizetype i = 0;
#if defined(__SSE2__)
    // Sixteen octets at a time. Without a quote (nearly every line) their marks are read at once: the
    // colon is the first colon, the semicolon the first one before it, the dot the last one before both;
    // otherwise each mark in turn.
    for (; colon < 0 && i + 16 <= size; i += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(octets + i));
        const auto eq = [&](char m) { return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(b, _mm_set1_epi8(m)))); };
        const unsigned quotes = eq('"');
        if (quotes == 0 && !quoted) {
            const unsigned colons = eq(':');
            unsigned before = colons == 0 ? 0xFFFF : (colons & (0U - colons)) - 1; // the octets before the colon
            if (semi < 0) {
                const unsigned semis = eq(';') & before;
                const unsigned dots = eq('.') & (semis == 0 ? before : (semis & (0U - semis)) - 1);
                if (dots != 0) dot = i + 31 - qCountLeadingZeroBits(dots);
                if (semis != 0) semi = i + qCountTrailingZeroBits(semis);
            }
            if (colons != 0) colon = i + qCountTrailingZeroBits(colons);
            continue;
        }
        for (unsigned marks = quotes | eq('.') | eq(';') | eq(':'); marks != 0; marks &= marks - 1) {
            const qsizetype at = i + qCountTrailingZeroBits(marks);
            if (mark(at)) {
                colon = at;
                break;
            }
        }
    }
#endif
    for (; colon < 0 && i < size; ++i) {
        if (kMarks[octets[i]] && mark(i)) colon = i;
    }
    if (colon < 0) {
        return false;
    }
    const qsizetype nameEnd = semi < 0 ? colon : semi;
    if (dot >= nameEnd) dot = -1;
    // As the name trimmed, then cut at its last dot.
    const QByteArrayView name = trimmed(line.first(nameEnd));
    const qsizetype lead = name.isEmpty() ? 0 : name.data() - line.data();
    out->group = dot >= 0 ? name.first(dot - lead) : QByteArrayView();
    out->name = dot >= 0 ? name.sliced(dot - lead + 1) : name;
    out->params = semi < 0 ? QByteArrayView() : line.sliced(semi, colon - semi);
    out->value = line.sliced(colon + 1);
    return true;
}

// The parameters of params (";A=b;C"), as kept for a property written back unchanged.
QList<VCardParam> paramsOf(QByteArrayView params)
{
    QList<VCardParam> list;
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
        list << p;
    }
    return list;
}

QStringList typesOf(const QList<VCardParam>& params)
{
    QStringList types;
    for (const VCardParam& p : params) {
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

// A hash of a short text for the read's look-up tables: its octets eight at a time (the last word
// overlapping the one before), mixed by multiplication.
quint32 hashOf(QByteArrayView v, quint64 seed = 0)
{
    const char* p = v.data();
    const qsizetype n = v.size();
    const auto word = [p](qsizetype at) {
        quint64 w;
        std::memcpy(&w, p + at, 8);
        return w;
    };
    const auto mix = [](quint64 h, quint64 w) { return (h ^ w) * 0x9E3779B97F4A7C15ULL; };
    quint64 h = mix(seed, quint64(n));
    if (n >= 8) {
        qsizetype i = 0;
        for (; i + 8 < n; i += 8) h = mix(h, word(i));
        h = mix(h, word(n - 8));
    } else if (n >= 4) {
        quint32 a;
        quint32 b;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + n - 4, 4);
        h = mix(h, (quint64(a) << 32) | b);
    } else if (n > 0) {
        const auto* u = reinterpret_cast<const unsigned char*>(p);
        h = mix(h, quint64(u[0]) | (quint64(u[n / 2]) << 8) | (quint64(u[n - 1]) << 16));
    }
    h ^= h >> 32;
    return quint32(h ^ (h >> 15));
}

// Whether the n octets (2 or more) at a and b are the same, compared in overlapping words.
bool sameShort(const char* a, const char* b, qsizetype n)
{
    const auto same = [](const char* x, const char* y, auto word) {
        decltype(word) p;
        decltype(word) q;
        std::memcpy(&p, x, sizeof p);
        std::memcpy(&q, y, sizeof q);
        return p == q;
    };
    if (n >= 8) {
        for (qsizetype i = 0; i + 8 < n; i += 8) {
            if (!same(a + i, b + i, quint64())) return false;
        }
        return same(a + n - 8, b + n - 8, quint64());
    }
    if (n >= 4) return same(a, b, quint32()) && same(a + n - 4, b + n - 4, quint32());
    return same(a, b, quint16()) && same(a + n - 2, b + n - 2, quint16());
}

// Whether the n octets at p hold a backslash: sixteen or eight at a time, the last block overlapping the
// one before (values are short: a call to the C library would cost more than the look).
inline bool holdsBackslash(const char* p, qsizetype n)
{
#if defined(__SSE2__)
    const __m128i backslashes = _mm_set1_epi8('\\');
    if (n >= 16) {
        const auto at = [&](qsizetype i) {
            return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), backslashes)) != 0;
        };
        for (qsizetype i = 0; i + 16 <= n; i += 16) {
            if (at(i)) return true;
        }
        return at(n - 16);
    }
    if (n >= 8) {
        const auto at = [&](qsizetype i) {
            return (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + i)), backslashes)) & 0xFF) != 0;
        };
        return at(0) || at(n - 8);
    }
#endif
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] == '\\') return true;
    }
    return false;
}

// One text a read hands out many times (one shared between cards) as counted copies whose
// references are counted ahead in groups, so a copy costs no atomic operation of its own. What was
// counted ahead and not handed out is given back when the value is replaced or the read ends; until
// then every copy counts as shared, so one changed by its card is copied first, as any shared value.
// The counted data of a Qt string or list: QString names it; a QList is nothing but it (a standard
// layout class whose one member it is, so the two share an address).
template<typename Char>
QArrayDataPointer<Char>& dataOf(QList<Char>& list)
{
    static_assert(std::is_standard_layout_v<QList<Char>> && sizeof(QList<Char>) == sizeof(QArrayDataPointer<Char>));
    return reinterpret_cast<QArrayDataPointer<Char>&>(list);
}
inline QString::DataPointer& dataOf(QString& text)
{
    return text.data_ptr();
}

template<typename T>
class Handout {
public:
    Handout() = default;
    Handout(const Handout&) = delete;
    Handout& operator=(const Handout&) = delete;
    ~Handout() { giveBack(); }

    void set(T value)
    {
        giveBack();
        m_value = std::move(value);
    }
    T copy()
    {
        auto& own = dataOf(m_value);
        if (!own.d) return m_value; // empty or static: a copy counts nothing
        if (m_ahead == 0) {
            own.d->ref_.fetchAndAddRelaxed(kGroup);
            m_ahead = kGroup;
        }
        --m_ahead;
        T out; // null: its fields are set, not assigned, so nothing is released or counted here
        auto& to = dataOf(out);
        to.d = own.d; // takes one counted ahead
        to.ptr = own.ptr;
        to.size = own.size;
        return out;
    }

private:
    void giveBack()
    {
        auto& own = dataOf(m_value);
        if (m_ahead != 0 && own.d) own.d->ref_.fetchAndSubRelaxed(m_ahead);
        m_ahead = 0;
    }

    static constexpr int kGroup = 256;
    T m_value;
    int m_ahead = 0;
};

// Turns value bytes into texts for one read. Short texts met again (a city, a country, a company, a
// type of phone) are handed out as the one shared string made the first time: a card's member is then
// a counted reference, valid after the read and the card are gone, and the read spends no allocation
// and no decoding on it. Other texts are decoded into one block per card (see PieceBlock).
class Texts {
public:
    Texts() = default;

    // A new card: its texts go into a block of their own.
    void startCard()
    {
        m_units.start();
        m_bytes.start();
    }

    // Text of a value: UTF-8 decoded, unescaped only where it holds a backslash. Own texts (a card's
    // UID, name, numbers and e-mail addresses) are seldom met on another card and skip the look-up.
    QString text(QByteArrayView v, bool own = false, bool plain = false)
    {
        if (v.isEmpty()) {
            return {};
        }
        if (plain || !holdsBackslash(v.data(), v.size())) {
            return own ? decode(v) : shared(v);
        }
        if (m_scratch.size() < v.size()) m_scratch.resize(v.size()); // only grows: no call a value
        char* const begin = m_scratch.data();
        char* out = begin;
        const char* const p = v.data();
        const qsizetype n = v.size();
        qsizetype i = 0;
        while (i < n) {
#if defined(__SSE2__)
            // Sixteen or eight octets at a time are copied up to the next backslash (the rest is written
            // over: unescaping only shortens, so the room left is at least the octets left).
            if (i + 8 <= n) {
                const bool wide = i + 16 <= n;
                const __m128i b = wide ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i))
                                       : _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + i));
                if (wide) _mm_storeu_si128(reinterpret_cast<__m128i*>(out), b);
                else _mm_storel_epi64(reinterpret_cast<__m128i*>(out), b);
                const qsizetype octets = wide ? 16 : 8;
                const unsigned at = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(b, _mm_set1_epi8('\\')))) & ((1U << octets) - 1);
                const qsizetype kept = at == 0 ? octets : qCountTrailingZeroBits(at);
                i += kept;
                out += kept;
                if (kept == octets) continue;
            }
#endif
            const char c = p[i++];
            if (c == '\\' && i < n) {
                const char next = p[i++];
                *out++ = (next == 'n' || next == 'N') ? '\n' : next;
            } else {
                *out++ = c;
            }
        }
        const QByteArrayView unescaped(begin, out - begin);
        return own ? decode(unescaped) : shared(unescaped);
    }

    // Bytes as they stand (a kept property's raw value): well-formed UTF-8 is kept byte for byte, any
    // other is made well-formed as Qt's decoder reads it, so what a card holds is always UTF-8.
    QByteArray raw(QByteArrayView v)
    {
        if (v.isEmpty()) return {};
        if (!isWellFormedUtf8(v.data(), v.size())) return QString(m_decoder.decode(v)).toUtf8();
        if (v.size() > kLargest) return v.toByteArray();
        char* const begin = m_bytes.room(v.size());
        std::memcpy(begin, v.data(), size_t(v.size()));
        return QByteArray(m_bytes.piece(begin, begin + v.size()));
    }

private:
    static constexpr qsizetype kLargest = 16384; // a larger text gets a string of its own

    // The texts of one card as pieces of one counted block (of UTF-16 for the members, of UTF-8 for the
    // kept raw values): each piece is an ordinary QString or QByteArray holding a reference to the block
    // (and ending in a zero, as every one does), so a card costs one allocation for its texts, not one
    // per text, and dropping it releases references rather than freeing each. A piece changed later is
    // copied first, as any shared string is. The block's size follows the card before; a text that does
    // not fit starts another block.
    template<typename Char>
    class PieceBlock {
    public:
        PieceBlock() = default;
        PieceBlock(const PieceBlock&) = delete;
        PieceBlock& operator=(const PieceBlock&) = delete;
        ~PieceBlock() { retire(); }

        void start()
        {
            if (m_hold.d) m_hint = qBound<qsizetype>(64, m_used + m_used / 4 + 16, kLargest);
            retire();
            m_used = 0;
        }

        // Room for n units and the zero after them.
        Char* room(qsizetype n)
        {
            if (m_end - m_next < n + 1) {
                retire();
                m_hold = QArrayDataPointer<Char>(QTypedArrayData<Char>::allocate(qMax(n + 1, m_hint)));
                m_next = m_hold.ptr;
                m_end = m_hold.ptr + m_hold.constAllocatedCapacity();
                // Every piece ends in a zero, so the block holds at most its capacity of pieces: counted
                // ahead at once, their references cost one atomic operation a block, not one a piece
                // (retire() gives back what was not used; a piece dropped early only counts down).
                m_bias = m_end - m_next;
                m_pieces = 0;
                m_hold.d->ref_.fetchAndAddRelaxed(int(m_bias));
            }
            return m_next;
        }

        // The units from begin (given by room()) to end as one piece.
        QArrayDataPointer<Char> piece(Char* begin, Char* end)
        {
            *end = Char(0);
            m_next = end + 1;
            m_used += m_next - begin;
            ++m_pieces;
            return QArrayDataPointer<Char>(m_hold.d, begin, end - begin);
        }

    private:
        // The block no longer filled: its count is its pieces' references and the read's own, which
        // m_hold then gives up.
        void retire()
        {
            if (m_hold.d) m_hold.d->ref_.fetchAndSubRelaxed(int(m_bias - m_pieces));
            m_hold = QArrayDataPointer<Char>();
            m_next = m_end = nullptr;
            m_bias = m_pieces = 0;
        }

        QArrayDataPointer<Char> m_hold; // the read's own reference to the block being filled
        qsizetype m_bias = 0;   // references counted ahead for its pieces
        qsizetype m_pieces = 0; // pieces handed out
        Char* m_next = nullptr;
        Char* m_end = nullptr;
        qsizetype m_used = 0;
        qsizetype m_hint = 512;
    };

    QString decode(QByteArrayView v)
    {
        // UTF-16 never takes more units than UTF-8 takes octets.
        if (v.size() > kLargest) return QString::fromUtf8(v);
        char16_t* const begin = m_units.room(v.size());
        char16_t* end = decodeUtf8(v.data(), v.size(), begin);
        if (!end) end = reinterpret_cast<char16_t*>(m_decoder.appendToBuffer(reinterpret_cast<QChar*>(begin), v));
        return QString(m_units.piece(begin, end));
    }

    static constexpr qsizetype kShortest = 2; // one octet is not worth a look-up
    static constexpr qsizetype kLongest = 30;
    static constexpr quint32 kSlots = 1024;   // a power of two
    struct Slot {
        quint8 size = 0;
        char bytes[kLongest];
        Handout<QString> text;
    };

    QString shared(QByteArrayView v)
    {
        if (v.size() < kShortest || v.size() > kLongest) {
            return decode(v);
        }
        if (!m_slots) {
            // A read of one card (a file of the folder store) shares little: the table waits for more.
            if (++m_short < 64) return decode(v);
            m_slots.reset(new Slot[kSlots]);
        }
        Slot& s = m_slots[hashOf(v) & (kSlots - 1)];
        if (s.size == v.size() && sameShort(s.bytes, v.data(), v.size())) {
            return s.text.copy();
        }
        s.text.set(decode(v));
        s.size = quint8(v.size());
        std::memcpy(s.bytes, v.data(), size_t(v.size()));
        return s.text.copy();
    }

    QVarLengthArray<char, 512> m_scratch;
    int m_short = 0;
    std::unique_ptr<Slot[]> m_slots;
    QStringDecoder m_decoder{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom};
    PieceBlock<char16_t> m_units;
    PieceBlock<char> m_bytes;
};

// The pieces of a value between unescaped separators, still escaped; at least one.
struct Pieces {
    QVarLengthArray<QByteArrayView, 8> views;
    bool plain = true; // no piece holds a backslash: none needs unescaping or a look for one

    qsizetype size() const { return views.size(); }
};

void splitEscaped(QByteArrayView value, char separator, Pieces* pieces)
{
    const char* const p = value.data();
    const qsizetype n = value.size();
    bool plain = true;
    qsizetype start = 0;
    qsizetype i = 0;
    const auto cut = [&](qsizetype at) {
        pieces->views.append(QByteArrayView(p + start, at - start));
        start = at + 1;
    };
    // One octet at a time from i to end: a backslash takes the octet after it along.
    const auto scan = [&](qsizetype end) {
        while (i < end) {
            if (p[i] == '\\') {
                plain = false;
                i += 2;
            } else {
                if (p[i] == separator) cut(i);
                ++i;
            }
        }
    };
#if defined(__SSE2__)
    // Sixteen (then eight) octets at a time: their separators at once up to the first backslash, which
    // takes the octet after it along.
    const __m128i separators = _mm_set1_epi8(separator);
    const __m128i backslashes = _mm_set1_epi8('\\');
    while (i + 8 <= n) {
        const bool wide = i + 16 <= n;
        const __m128i b = wide ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i))
                               : _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + i));
        const qsizetype octets = wide ? 16 : 8;
        const unsigned all = (1U << octets) - 1;
        const unsigned escapes = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(b, backslashes))) & all;
        const qsizetype upTo = escapes == 0 ? octets : qCountTrailingZeroBits(escapes);
        for (unsigned at = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(b, separators))) & ((1U << upTo) - 1); at != 0;
             at &= at - 1) {
            cut(i + qCountTrailingZeroBits(at));
        }
        if (upTo == octets) {
            i += octets;
        } else {
            plain = false;
            i += upTo + 2;
        }
    }
#endif
    scan(n);
    pieces->views.append(value.sliced(qMin(start, n)));
    pieces->plain = plain;
}

QStringList splitText(QByteArrayView value, char separator, Texts* texts)
{
    Pieces pieces;
    splitEscaped(value, separator, &pieces);
    QStringList list;
    list.reserve(pieces.size());
    for (const QByteArrayView p : pieces.views) list.append(texts->text(p, false, pieces.plain));
    return list;
}

// The lists of NICKNAME and ORG: a company and its units are mostly the same on many cards of one read,
// so the list made for one line is shared by the next card whose line is the same.
class TextLists {
public:
    QStringList list(QByteArrayView value, char separator, Texts* texts)
    {
        if (value.size() > kLongest) {
            return splitText(value, separator, texts);
        }
        Slot& s = m_slots[hashOf(value, static_cast<unsigned char>(separator)) % kSlots];
        if (s.separator == separator && s.size == value.size()
            && std::memcmp(s.bytes, value.data(), size_t(value.size())) == 0) {
            return s.list.copy();
        }
        s.list.set(splitText(value, separator, texts));
        s.separator = separator;
        s.size = quint8(value.size());
        std::memcpy(s.bytes, value.data(), size_t(value.size()));
        return s.list.copy();
    }

private:
    static constexpr qsizetype kLongest = 120;
    static constexpr quint32 kSlots = 16;
    struct Slot {
        char separator = 0;
        quint8 size = 0;
        char bytes[kLongest];
        Handout<QStringList> list;
    };
    Slot m_slots[kSlots];
};

QString piece(const Pieces& pieces, qsizetype i, Texts* texts)
{
    if (i >= pieces.size() || pieces.views[i].isEmpty()) return QString(); // most cards leave some parts empty
    return texts->text(pieces.views[i], false, pieces.plain);
}

// The desktop's empty dates are no date.
bool isEmptyDate(QDate d)
{
    static const QDate kLate(4501, 1, 1); // made once: each QDate made from parts is a calendar sum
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

// Day numbers of 0001-01-01 and 9999-12-31, the days a date of four digits can name.
constexpr qint64 kFirstJulianDay = 1721426;
constexpr qint64 kLastJulianDay = 5373484;

// The day of year, month and day as read (-1 where they were not digits): none unless it is a day of
// the years 1 to 9999. The day number is reckoned here rather than by the calendar's look-ups.
QDate dateOf(int year, int month, int day)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1) return {};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (day > kDays[month - 1] + (month == 2 && leap ? 1 : 0)) return {};
    const int a = (14 - month) / 12;
    const qint64 y = year + 4800 - a;
    const int m = month + 12 * a - 3;
    return QDate::fromJulianDay(day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045);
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
    qint64 seconds = 0;
    if (s.size() > 8 && s[8] == 'T') {
        const int hour = digits(s, 9, 2);
        const int minute = digits(s, 11, 2);
        const int second = qMax(0, digits(s, 13, 2));
        if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second > 59) return {}; // as QTime takes them
        seconds = hour * 3600 + minute * 60 + second;
    }
    // The instant reckoned here and handed over at once, rather than through a date, a time and the
    // calendar's look-ups.
    constexpr qint64 kJulianDayOfEpoch = 2440588; // 1970-01-01
    const qint64 msecs = ((d.toJulianDay() - kJulianDayOfEpoch) * 86400 + seconds) * 1000;
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    // Before 6.5 a time in a zone holds its own allocated zone; Qt::UTC is the same instant, held
    // inline.
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
#else
    return QDateTime::fromMSecsSinceEpoch(msecs, QTimeZone::UTC);
#endif
}

bool sameBytes(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size()) return false;
    if (a.size() < 2) return a.isEmpty() || a.front() == b.front();
    return sameShort(a.data(), b.data(), a.size());
}

// What one read keeps to share between its cards: the TYPE lists of the parameter texts met, the lists
// of NICKNAME and ORG, and the names and groups of kept properties, so equal texts are one shared
// string, not one per card.
class ReadCache {
public:
    QStringList types(QByteArrayView params)
    {
        for (qsizetype i = 0; i < m_typeCount; ++i) {
            if (sameBytes(m_types[i].key, params)) return m_types[i].value.copy();
        }
        if (m_typeCount == kMax) return typesOf(paramsOf(params));
        Entry<QStringList>& e = m_types[m_typeCount++];
        e.key = params.toByteArray();
        e.value.set(typesOf(paramsOf(params)));
        return e.value.copy();
    }
    TextLists lists;

    // The room a card's lists start with: as many as the card before held (cards of one stream are
    // mostly alike), so neither grows item by item nor holds room it never fills.
    struct Rooms {
        qsizetype phones = 4;
        qsizetype emails = 4;
        qsizetype related = 4;
        qsizetype addresses = 2;
        qsizetype unmapped = 4;
    } rooms;
    void cardDone(const VCard& card)
    {
        const auto room = [](qsizetype n) { return qMax<qsizetype>(1, n); };
        rooms = {room(card.phones.size()), room(card.emails.size()), room(card.related.size()),
                 room(card.addresses.size()), room(card.unmapped.size())};
    }

    QString name(QByteArrayView bytes, bool upperCase)
    {
        Entry<QString>* const list = upperCase ? m_names : m_groups;
        qsizetype& count = upperCase ? m_nameCount : m_groupCount;
        for (qsizetype i = 0; i < count; ++i) {
            if (sameBytes(list[i].key, bytes)) return list[i].value.copy();
        }
        QString s = upperCase ? upperText(bytes) : QString::fromUtf8(bytes);
        if (count == kMax) return s;
        Entry<QString>& e = list[count++];
        e.key = bytes.toByteArray();
        e.value.set(std::move(s));
        return e.value.copy();
    }

private:
    static constexpr qsizetype kMax = 32;
    // Handed out to many cards: copies that cost no atomic operation (see Handout).
    template<typename T>
    struct Entry {
        QByteArray key;
        Handout<T> value;
    };
    Entry<QStringList> m_types[kMax];
    Entry<QString> m_names[kMax];
    Entry<QString> m_groups[kMax];
    qsizetype m_typeCount = 0;
    qsizetype m_nameCount = 0;
    qsizetype m_groupCount = 0;
};

// VALUE=text among params: the first VALUE parameter's first value.
bool isTextValue(QByteArrayView params)
{
    if (params.isEmpty() || !params.contains('=')) {
        return false;
    }
    for (const VCardParam& p : paramsOf(params)) {
        if (p.name == u"VALUE" && !p.values.isEmpty()) return p.values.first().compare(u"text", Qt::CaseInsensitive) == 0;
    }
    return false;
}

// Appends to one of a card's lists, which starts with room for a few (ReadCache::Rooms): cards mostly
// hold several phones, addresses or kept properties, and growing one at a time would move each list
// again and again.
template<typename T>
void appendTo(QList<T>* list, T&& value, qsizetype room)
{
    if (list->isEmpty()) list->reserve(room);
    list->append(std::move(value));
}

// Maps one property into the card; false when it is not one the card maps (or not in a form it maps).
bool mapProperty(Prop prop, const LineView& line, VCard* card, ReadCache* cache, Texts* texts)
{
    const QByteArrayView raw = line.value;
    switch (prop) {
    case Prop::Uid:
        if (!card->uid.isEmpty()) return false;
        card->uid = texts->text(raw, true);
        return true;
    case Prop::Fn:
        if (!card->formattedName.isEmpty()) return false;
        card->formattedName = texts->text(raw, true);
        return true;
    case Prop::N: {
        if (!card->name.isEmpty()) return false;
        Pieces c;
        splitEscaped(raw, ';', &c);
        card->name = {piece(c, 0, texts), piece(c, 1, texts), piece(c, 2, texts), piece(c, 3, texts),
                      piece(c, 4, texts)};
        return true;
    }
    case Prop::Nickname:
        if (card->nicknames.isEmpty()) card->nicknames = cache->lists.list(raw, ',', texts);
        else card->nicknames << splitText(raw, ',', texts);
        return true;
    case Prop::Title:
        if (!card->title.isEmpty()) return false;
        card->title = texts->text(raw);
        return true;
    case Prop::Org:
        if (!card->organization.isEmpty()) return false;
        card->organization = cache->lists.list(raw, ';', texts);
        return true;
    case Prop::Bday:
    case Prop::Anniversary: {
        if (isTextValue(line.params)) return false;
        QDate& target = prop == Prop::Bday ? card->birthday : card->anniversary;
        bool ok = false;
        const QDate d = parseDate(raw, &ok);
        if (!ok || target.isValid()) return false;
        target = d;
        return true;
    }
    case Prop::Rev:
        card->rev = parseTimestamp(raw);
        return true;
    case Prop::Tel: {
        QString value = texts->text(raw, true);
        // "tel:" in any case; the letters are ASCII, so an ASCII test of the case is Qt's.
        const auto* const u = reinterpret_cast<const char16_t*>(value.constData());
        const auto lower = [](char16_t c) { return char16_t(c | 0x20); };
        if (value.size() >= 4 && lower(u[0]) == u't' && lower(u[1]) == u'e' && lower(u[2]) == u'l' && u[3] == u':') {
            value.remove(0, 4);
        }
        appendTo(&card->phones, VCardTyped{cache->types(line.params), std::move(value)}, cache->rooms.phones);
        return true;
    }
    case Prop::Email:
        appendTo(&card->emails, VCardTyped{cache->types(line.params), texts->text(raw, true)}, cache->rooms.emails);
        return true;
    case Prop::Related:
        appendTo(&card->related, VCardTyped{cache->types(line.params), texts->text(raw)}, cache->rooms.related);
        return true;
    case Prop::Adr: {
        Pieces c;
        splitEscaped(raw, ';', &c);
        appendTo(&card->addresses,
                 VCardAddress{cache->types(line.params), piece(c, 0, texts), piece(c, 1, texts), piece(c, 2, texts),
                              piece(c, 3, texts), piece(c, 4, texts), piece(c, 5, texts), piece(c, 6, texts)},
                 cache->rooms.addresses);
        return true;
    }
    default:
        return false;
    }
}

// Whether the n octets at p hold a backslash, a line break, a comma or a semicolon; eight octets at a
// time (a zero octet in x ^ c shows where x holds c).
bool needsEscape(const char* p, qsizetype n)
{
    constexpr quint64 kOnes = 0x0101010101010101ULL;
    constexpr quint64 kHigh = 0x8080808080808080ULL;
    const auto holds = [](quint64 x, unsigned char c) {
        const quint64 y = x ^ (kOnes * c);
        return (y - kOnes) & ~y & kHigh;
    };
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 x;
        std::memcpy(&x, p + i, 8);
        if (holds(x, '\\') | holds(x, '\n') | holds(x, '\r') | holds(x, ',') | holds(x, ';')) return true;
    }
    for (; i < n; ++i) {
        const char c = p[i];
        if (c == '\\' || c == '\n' || c == '\r' || c == ',' || c == ';') return true;
    }
    return false;
}

// Writes logical lines in UTF-8 straight into one output and folds each in place when it is longer
// than a physical line; the text escapes are applied as the text is written. The output is grown
// ahead of the writing and cut to what was written by finish().
class LineWriter {
public:
    explicit LineWriter(QByteArray* out)
        : m_out(out), m_data(out->data()), m_size(out->size()), m_used(out->size()), m_lineStart(m_used)
    {
    }

    // Octets as they stand: ASCII, or UTF-8 already checked.
    void ascii(QByteArrayView s)
    {
        std::memcpy(room(s.size()), s.data(), s.size());
        m_used += s.size();
    }
    // A literal: its length known when compiled.
    template<qsizetype N>
    void ascii(const char (&s)[N])
    {
        std::memcpy(room(N - 1), s, N - 1);
        m_used += N - 1;
    }
    void ascii(char c)
    {
        *room(1) = c;
        ++m_used;
    }
    // Width decimal digits of value (below 10 to the Width), zero-filled.
    template<int Width>
    void digits(unsigned value)
    {
        char* const out = room(Width);
        for (int i = Width - 1; i >= 0; --i) {
            out[i] = char('0' + value % 10);
            value /= 10;
        }
        m_used += Width;
    }
    // UTF-8 of s, escaped as a text value or as it stands.
    void text(QStringView s, bool escape = true)
    {
        if (s.isEmpty()) return;
        // At most 3 octets a UTF-16 unit, escaped or not: an escaped character is one unit and 2 octets.
        char* const begin = room(s.size() * 3);
        const char16_t* const units = s.utf16();
        char* const end = escape ? encodeUtf8<true>(units, s.size(), begin) : encodeUtf8<false>(units, s.size(), begin);
        m_used += end ? end - begin : encodeByQt(begin, s, escape);
    }
    // A short text written as it stands (a type, a property or parameter name): ASCII one unit at a
    // time, anything else through text().
    void name(QStringView s)
    {
        const qsizetype n = s.size();
        if (n > 16) return text(s, false);
        char* const out = room(n);
        const char16_t* const units = s.utf16();
#if defined(__SSE2__)
        // Four to sixteen units as two blocks, the second overlapping the first.
        if (n >= 4) {
            const bool plain = n >= 8 ? plainAscii<false, 8>(units, out) && plainAscii<false, 8>(units + n - 8, out + n - 8)
                                      : plainAscii<false, 4>(units, out) && plainAscii<false, 4>(units + n - 4, out + n - 4);
            if (!plain) return text(s, false); // nothing counted yet: text() writes over it
            m_used += n;
            return;
        }
#endif
        for (qsizetype i = 0; i < n; ++i) {
            if (units[i] >= 0x80) return text(s, false); // nothing counted yet: text() writes over it
            out[i] = char(units[i]);
        }
        m_used += n;
    }
    // Ends the logical line with CRLF, folded when it is too long.
    void endLine()
    {
        constexpr qsizetype kMaxOctets = 75;
        const qsizetype length = m_used - m_lineStart;
        if (length <= kMaxOctets) {
            char* const end = room(2);
            end[0] = '\r';
            end[1] = '\n';
            m_used += 2;
        } else {
            // The cuts first, then each piece moved right by the folds before it, the last piece first.
            QVarLengthArray<qsizetype, 32> cuts;
            const char* line = m_data + m_lineStart;
            qsizetype pos = 0;
            qsizetype fit = kMaxOctets;
            while (length - pos > fit) {
                qsizetype cut = pos + fit;
                // Back off to the first byte of a UTF-8 sequence: continuation bytes are 10xxxxxx.
                while (cut > pos && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
                cuts.append(cut);
                pos = cut;
                fit = kMaxOctets - 1; // the leading space counts
            }
            const qsizetype folds = cuts.size();
            room(folds * 3 + 2);
            char* const start = m_data + m_lineStart;
            qsizetype end = length;
            for (qsizetype i = folds; i > 0; --i) {
                const qsizetype from = cuts[i - 1];
                std::memmove(start + from + i * 3, start + from, end - from);
                std::memcpy(start + from + i * 3 - 3, "\r\n ", 3);
                end = from;
            }
            m_used = m_lineStart + length + folds * 3;
            std::memcpy(start + length + folds * 3, "\r\n", 2);
            m_used += 2;
        }
        m_lineStart = m_used;
    }
    void finish() { m_out->resize(m_used); }

private:
    // Room for n more octets at the end of what was written.
    char* room(qsizetype n)
    {
        if (m_size - m_used < n) grow(m_used + n);
        return m_data + m_used;
    }
    Q_NEVER_INLINE void grow(qsizetype want)
    {
        // Doubling the capacity, not the size: a buffer cut back by finish() is refilled, not moved.
        if (want > m_out->capacity()) m_out->reserve(qMax(want, qMax<qsizetype>(m_out->capacity() * 2, 1024)));
        m_out->resize(m_out->capacity());
        m_data = m_out->data();
        m_size = m_out->size();
    }
    // A text holding a lone surrogate, at begin: Qt's encoder writes its replacement. Its length.
    Q_NEVER_INLINE static qsizetype encodeByQt(char* begin, QStringView s, bool escape)
    {
        QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
        const qsizetype n = encoder.appendToBuffer(begin, s) - begin;
        return escape && needsEscape(begin, n) ? escapeInPlace(begin, n) : n;
    }
    // Escapes the n octets at text, which have room for their escaped form; their new length. Line
    // breaks of CRLF lose the CR first (the text only shrinks), then the text is widened from its end.
    static qsizetype escapeInPlace(char* text, qsizetype n)
    {
        if (std::memchr(text, '\r', size_t(n)) != nullptr) {
            char* out = text;
            for (qsizetype i = 0; i < n; ++i) {
                if (text[i] != '\r') *out++ = text[i];
            }
            n = out - text;
        }
        qsizetype wider = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const char c = text[i];
            wider += c == '\\' || c == '\n' || c == ',' || c == ';';
        }
        char* out = text + n + wider;
        for (qsizetype i = n - 1; i >= 0; --i) {
            const char c = text[i];
            switch (c) {
            case '\\': *--out = '\\'; *--out = '\\'; break;
            case '\n': *--out = 'n'; *--out = '\\'; break;
            case ',': *--out = ','; *--out = '\\'; break;
            case ';': *--out = ';'; *--out = '\\'; break;
            default: *--out = c;
            }
        }
        return n + wider;
    }

    QByteArray* m_out;
    char* m_data; // m_out's octets, m_size of them, while no growth moves them
    qsizetype m_size;
    qsizetype m_used;
    qsizetype m_lineStart;
};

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

void writeParam(LineWriter* w, const VCardParam& p)
{
    w->ascii(';');
    w->name(p.name);
    w->ascii('=');
    bool first = true;
    for (const QString& v : p.values) {
        if (!first) w->ascii(',');
        first = false;
        const QString e = caretEncode(v);
        const bool quote = e.contains(u':') || e.contains(u';') || e.contains(u',');
        if (quote) w->ascii('"');
        w->text(e, false);
        if (quote) w->ascii('"');
    }
}

// 3.0's TYPE=pref is 4.0's PREF=1; the other types as they are.
void writeTypes(LineWriter* w, const QStringList& types)
{
    bool preferred = false;
    bool first = true;
    for (const QString& t : types) {
        if (t.size() == 4 && std::memcmp(t.constData(), u"pref", 8) == 0) {
            preferred = true;
            continue;
        }
        if (first) w->ascii(";TYPE=");
        else w->ascii(',');
        first = false;
        w->name(t);
    }
    if (preferred) w->ascii(";PREF=1");
}

void writeJoined(LineWriter* w, std::initializer_list<const QString*> parts, char separator)
{
    bool first = true;
    for (const QString* p : parts) {
        if (!first) w->ascii(separator);
        first = false;
        w->text(*p);
    }
}

void writeJoined(LineWriter* w, const QStringList& parts, char separator)
{
    bool first = true;
    for (const QString& p : parts) {
        if (!first) w->ascii(separator);
        first = false;
        w->text(p);
    }
}

void writeDate(LineWriter* w, QDate d)
{
    int year = 0;
    int month = 0;
    int day = 0;
    const qint64 jd = d.toJulianDay();
    if (jd >= kFirstJulianDay && jd <= kLastJulianDay) {
        // The civil date of a day number, reckoned here rather than by the calendar's look-ups.
        const qint64 a = jd + 32044;
        const qint64 b = (4 * a + 3) / 146097;
        const qint64 c = a - 146097 * b / 4;
        const qint64 e = (4 * c + 3) / 1461;
        const qint64 f = c - 1461 * e / 4;
        const qint64 m = (5 * f + 2) / 153;
        day = int(f - (153 * m + 2) / 5 + 1);
        month = int(m + 3 - 12 * (m / 10));
        year = int(100 * b + e - 4800 + m / 10);
    } else {
        d.getDate(&year, &month, &day); // one calendar look-up, not three
    }
    if (year < 0 || year > 9999) {
        w->text(QStringLiteral("%1").arg(year, 4, 10, QChar(u'0')), false);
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

} // namespace

// Where the line from pos ends: its line feed, or the end of data. Lines of a card are short, so the
// search goes sixteen octets at a time here rather than through a call.
qsizetype lineEnd(QByteArrayView data, qsizetype pos)
{
    const char* const p = data.data();
    const qsizetype n = data.size();
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    for (; pos + 16 <= n; pos += 16) {
        const unsigned at = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + pos)), lf)));
        if (at != 0) return pos + qCountTrailingZeroBits(at);
    }
#endif
    const void* const found = std::memchr(p + pos, '\n', size_t(n - pos));
    return found ? static_cast<const char*>(found) - p : n;
}

bool readVCards(QByteArrayView data, QList<VCard>* cards, QString* error)
{
    bool inCard = false;
    int begunAt = 0;
    VCard* card = nullptr;
    ReadCache cache;
    Texts texts;
    QVarLengthArray<char, 1024> joined; // a logical line with continuations; plain lines are read where they stand
    LineView line;
    qsizetype pos = 0; // octets of data read so far
    const qsizetype cardsBefore = cards->size();
    bool guessed = false;

    // A full list of cards grows once to what the rest of data holds at the size of the cards read so
    // far, rather than doubling (and moving every card) again and again. The guess is made only from
    // a sample of cards, and is never more than a stream of cards of that size would fill.
    const auto makeRoom = [&] {
        const qsizetype read = cards->size() - cardsBefore;
        if (cards->size() < cards->capacity() || read < 16 || pos <= 0) return;
        const double perCard = double(pos) / double(read);
        const auto expected = qsizetype(double(data.size()) / perCard * 1.05) + 16;
        if (expected > read) {
            cards->reserve(cardsBefore + expected);
            guessed = true;
        }
    };

    const auto take = [&](int lineNo, QByteArrayView logical) {
        if (logical.isEmpty() || (isSpace(logical.front()) && trimmed(logical).isEmpty())) {
            return true;
        }
        if (!splitLine(logical, &line)) {
            *error = syncText(10, {QString::number(lineNo)});
            return false;
        }
        const Prop prop = propOf(line.name);
        if (prop == Prop::Begin && equalsWord(trimmed(line.value), "VCARD")) {
            if (inCard) {
                *error = syncText(12, {QString::number(begunAt)});
                return false;
            }
            inCard = true;
            begunAt = lineNo;
            makeRoom();
            card = &cards->emplaceBack();
            texts.startCard();
            return true;
        }
        if (!inCard) {
            *error = syncText(11, {QString::number(lineNo)});
            return false;
        }
        if (prop == Prop::End && equalsWord(trimmed(line.value), "VCARD")) {
            cache.cardDone(*card);
            inCard = false;
            card = nullptr;
            return true;
        }
        if (prop != Prop::Version && !mapProperty(prop, line, card, &cache, &texts)) { // VERSION: always 4.0
            appendTo(&card->unmapped,
                     VCardProperty{cache.name(line.group, false), cache.name(line.name, true), paramsOf(line.params),
                                   texts.raw(line.value)},
                     cache.rooms.unmapped);
        }
        return true;
    };

    QByteArrayView current;
    bool continued = false;
    int currentLine = 0;
    int lineNo = 0;
    bool whole = true;
    while (whole && pos < data.size()) {
        const qsizetype end = lineEnd(data, pos);
        QByteArrayView phys = data.sliced(pos, end - pos);
        if (phys.endsWith('\r')) phys.chop(1);
        ++lineNo;
        pos = end + 1;
        if (!phys.isEmpty() && (phys.front() == ' ' || phys.front() == '\t')) {
            if (!continued) {
                joined.clear();
                joined.append(current.data(), current.size());
                continued = true;
            }
            joined.append(phys.data() + 1, phys.size() - 1);
            continue;
        }
        whole = take(currentLine, continued ? QByteArrayView(joined.data(), joined.size()) : current);
        current = phys;
        continued = false;
        currentLine = lineNo;
    }
    if (whole) {
        whole = take(currentLine, continued ? QByteArrayView(joined.data(), joined.size()) : current);
    }
    if (whole && inCard) {
        *error = syncText(12, {QString::number(begunAt)});
        whole = false;
    }
    if (inCard) {
        cards->removeLast(); // only whole cards are handed back
    }
    if (guessed && cards->capacity() > 2 * cards->size() + 16) {
        cards->squeeze(); // the cards after the sample were much larger than it
    }
    return whole;
}

QByteArray writeVCard(const VCard& card)
{
    QByteArray out;
    appendVCard(&out, card);
    return out;
}

void appendVCard(QByteArray* out, const VCard& card)
{
    LineWriter w(out);
    w.ascii("BEGIN:VCARD");
    w.endLine();
    w.ascii("VERSION:4.0");
    w.endLine();
    if (!card.uid.isEmpty()) {
        w.ascii("UID:");
        w.text(card.uid);
        w.endLine();
    }
    w.ascii("FN:");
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
        w.ascii("N:");
        writeJoined(&w, {&card.name.family, &card.name.given, &card.name.additional, &card.name.prefixes,
                         &card.name.suffixes}, ';');
        w.endLine();
    }
    if (!card.nicknames.isEmpty()) {
        w.ascii("NICKNAME:");
        writeJoined(&w, card.nicknames, ',');
        w.endLine();
    }
    if (!card.organization.isEmpty()) {
        w.ascii("ORG:");
        writeJoined(&w, card.organization, ';');
        w.endLine();
    }
    if (!card.title.isEmpty()) {
        w.ascii("TITLE:");
        w.text(card.title);
        w.endLine();
    }
    if (card.birthday.isValid() && !isEmptyDate(card.birthday)) {
        w.ascii("BDAY:");
        writeDate(&w, card.birthday);
        w.endLine();
    }
    if (card.anniversary.isValid() && !isEmptyDate(card.anniversary)) {
        w.ascii("ANNIVERSARY:");
        writeDate(&w, card.anniversary);
        w.endLine();
    }
    // Free-form numbers ("(010) 8888-1234 ext 5") are not tel: URIs: written as text, as 4.0 allows.
    for (const VCardTyped& t : card.phones) {
        w.ascii("TEL;VALUE=text");
        writeTypes(&w, t.types);
        w.ascii(':');
        w.text(t.value);
        w.endLine();
    }
    for (const VCardTyped& t : card.emails) {
        w.ascii("EMAIL");
        writeTypes(&w, t.types);
        w.ascii(':');
        w.text(t.value);
        w.endLine();
    }
    for (const VCardAddress& a : card.addresses) {
        w.ascii("ADR");
        writeTypes(&w, a.types);
        w.ascii(':');
        writeJoined(&w, {&a.poBox, &a.extended, &a.street, &a.locality, &a.region, &a.postalCode, &a.country}, ';');
        w.endLine();
    }
    for (const VCardTyped& t : card.related) {
        w.ascii("RELATED");
        if (!looksLikeUri(t.value)) w.ascii(";VALUE=text");
        writeTypes(&w, t.types);
        w.ascii(':');
        w.text(t.value);
        w.endLine();
    }
    for (const VCardProperty& p : card.unmapped) {
        if (!p.group.isEmpty()) {
            w.name(p.group);
            w.ascii('.');
        }
        w.name(p.name);
        for (const VCardParam& param : p.params) writeParam(&w, param);
        w.ascii(':');
        // Kept bytes go out as they are; bytes set by a caller that are not UTF-8 are made so first.
        if (isWellFormedUtf8(p.rawValue.constData(), p.rawValue.size())) {
            w.ascii(p.rawValue);
        } else {
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
            w.text(QString(decoder.decode(p.rawValue)), false);
        }
        w.endLine();
    }
    if (card.rev.isValid()) {
        // The instant in UTC in one call (whatever zone the time holds); its day and time of day are
        // reckoned here rather than through the time's own look-ups.
        constexpr qint64 kDay = 86400000;
        constexpr qint64 kJulianDayOfEpoch = 2440588; // 1970-01-01
        const qint64 msecs = card.rev.toMSecsSinceEpoch();
        qint64 days = msecs / kDay;
        qint64 inDay = msecs % kDay;
        if (inDay < 0) {
            inDay += kDay;
            --days;
        }
        const auto seconds = unsigned(inDay / 1000);
        w.ascii("REV:");
        writeDate(&w, QDate::fromJulianDay(days + kJulianDayOfEpoch));
        w.ascii('T');
        w.digits<2>(seconds / 3600);
        w.digits<2>(seconds / 60 % 60);
        w.digits<2>(seconds % 60);
        w.ascii('Z');
        w.endLine();
    }
    w.ascii("END:VCARD");
    w.endLine();
    w.finish();
}

bool VCardName::isEmpty() const
{
    return family.isEmpty() && given.isEmpty() && additional.isEmpty() && prefixes.isEmpty() && suffixes.isEmpty();
}

} // namespace qv::sync
