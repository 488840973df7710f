// Matching uses the usual wildcard algorithm with one back-tracking point (the last % seen), which is
// linear in practice and never recursive, so long values and patterns cannot exhaust the stack.
#include "likematcher.h"

namespace qv::sql {

namespace {

// Folding maps one code point to one code point, so folding never changes the length of the
// pattern or the value and positions in both stay in step.
char32_t fold(char32_t c)
{
    return QChar::toCaseFolded(c);
}

// Whole code points let _ or a class take a character outside the basic plane, such as an emoji,
// as one character and not as two surrogates. A surrogate without its partner is kept as an
// element of its own.
std::u32string toCodePoints(QStringView s)
{
    std::u32string out;
    out.reserve(size_t(s.size()));
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            out.push_back(QChar::surrogateToUcs4(c, s.at(i + 1)));
            ++i;
        } else {
            out.push_back(c.unicode());
        }
    }
    return out;
}

} // namespace

LikeMatcher::LikeMatcher(QStringView pattern, QChar escape)
{
    const std::u32string p = toCodePoints(pattern);
    // Without an escape character the marker is 0xFFFFFFFF, which lies above every code point, so
    // the test against esc cannot succeed.
    const char32_t esc = escape.isNull() ? char32_t(0xFFFFFFFF) : char32_t(escape.unicode());
    for (size_t i = 0; i < p.size(); ++i) {
        const char32_t c = p[i];
        Element e;
        // With the escape !, the pattern 10!% becomes 1, 0 and a literal %. An escape at the very
        // end has nothing after it and goes on to the tests below.
        if (c == esc && i + 1 < p.size()) {
            e.ch = fold(p[++i]);
        } else if (c == U'%') {
            // Runs of % are one run.
            if (!m_elements.empty() && m_elements.back().kind == Element::Kind::AnyRun)
                continue;
            e.kind = Element::Kind::AnyRun;
        } else if (c == U'_') {
            e.kind = Element::Kind::AnyOne;
        } else if (c == U'[') {
            // Find the closing bracket; a ] right after [ or [^ belongs to the class.
            size_t j = i + 1;
            bool negated = false;
            if (j < p.size() && p[j] == U'^') {
                negated = true;
                ++j;
            }
            const size_t first = j;
            if (j < p.size() && p[j] == U']')
                ++j;
            while (j < p.size() && p[j] != U']')
                ++j;
            if (j >= p.size()) {
                // No closing bracket: the [ stands for itself.
                e.ch = U'[';
            } else {
                e.kind = Element::Kind::Class;
                e.negated = negated;
                for (size_t k = first; k < j; ++k) {
                    char32_t low = p[k];
                    if (low == esc && k + 1 < j)
                        low = p[++k];
                    char32_t high = low;
                    // A hyphen makes a range when it has a character on each side inside the
                    // class: [a-f] gives one range, [a-] gives the two single characters a and -.
                    if (k + 2 < j && p[k + 1] == U'-') {
                        high = p[k + 2];
                        k += 2;
                    }
                    e.ranges.push_back({fold(low), fold(high)});
                    // Upper-case letters fold into lower case; keep their own range too, so that a
                    // class like [A-Z] still spans every letter between its ends.
                    if (low != fold(low) || high != fold(high))
                        e.ranges.push_back({low, high});
                }
                // The loop's ++i then steps past the closing bracket. For an unclosed [ the index
                // stays put, so what follows is read as ordinary pattern.
                i = j;
            }
        } else {
            e.ch = fold(c);
        }
        m_elements.push_back(std::move(e));
    }
}

bool LikeMatcher::matchOne(const Element& e, char32_t c) const
{
    switch (e.kind) {
    case Element::Kind::AnyOne:
        return true;
    case Element::Kind::Char:
        return e.ch == fold(c);
    case Element::Kind::Class: {
        const char32_t f = fold(c);
        bool in = false;
        for (const Range& r : e.ranges)
            if ((f >= r.low && f <= r.high) || (c >= r.low && c <= r.high)) {
                in = true;
                break;
            }
        // The comparison flips the answer for a negated class: for [^a] and the value b, `in` is
        // false and negated is true, so b matches.
        return in != e.negated;
    }
    case Element::Kind::AnyRun:
        return false;
    }
    return false;
}

bool LikeMatcher::matches(QStringView value) const
{
    // An empty stop function is never asked, so the long form always returns a value here and the
    // dereference holds.
    return *matches(value, {});
}

std::optional<bool> LikeMatcher::matches(QStringView value, const std::function<bool()>& stop) const
{
    constexpr quint32 kStepsBetweenLooks = 1u << 16;
    quint32 steps = 0;
    const std::u32string v = toCodePoints(value);
    size_t vi = 0, pi = 0;
    size_t starP = size_t(-1), starV = 0;
    const size_t pn = m_elements.size();
    while (vi < v.size()) {
        if (stop && ++steps == kStepsBetweenLooks) {
            steps = 0;
            if (stop())
                return std::nullopt;
        }
        if (pi < pn && m_elements[pi].kind == Element::Kind::AnyRun) {
            // The run first takes nothing; each later mismatch returns to it and lets it take one
            // more character. For %ab and aab, the b fails against the second a, starV becomes 1,
            // and a and b then match at 1 and 2.
            starP = pi++;
            starV = vi;
        } else if (pi < pn && matchOne(m_elements[pi], v[vi])) {
            ++pi;
            ++vi;
        } else if (starP != size_t(-1)) {
            pi = starP + 1;
            vi = ++starV;
        } else {
            return false;
        }
    }
    // The value is used up, so whatever is left of the pattern must be able to match nothing: ab%
    // accepts ab, ab_ does not.
    while (pi < pn && m_elements[pi].kind == Element::Kind::AnyRun)
        ++pi;
    return pi == pn;
}

bool LikeMatcher::isPlainAscii(QStringView pattern)
{
    // A [ is refused because SQLite's LIKE has no classes and would compare it as a plain
    // character.
    for (QChar c : pattern)
        if (c.unicode() >= 0x80 || c == u'[')
            return false;
    return true;
}

} // namespace qv::sql
