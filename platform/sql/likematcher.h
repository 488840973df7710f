// The dialect's LIKE: % any run, _ any one character, [abc] and [a-f] classes, [^...] for the
// characters outside a class, an optional escape character, and letter case ignored as the
// database's default collation does. A pattern is compiled once and matched against many values.
#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QStringView>

#include <vector>

namespace qv::sql {

class LikeMatcher {
public:
    // `escape` is the ESCAPE character, or a null QChar for none.
    explicit LikeMatcher(QStringView pattern, QChar escape = QChar());

    [[nodiscard]] bool matches(QStringView value) const;
    // The same, asking `stop` now and then on long work; none when it answered true.
    [[nodiscard]] std::optional<bool> matches(QStringView value, const std::function<bool()>& stop) const;
    // True when the pattern can be handed to SQLite's own LIKE unchanged (only ASCII, no classes, no
    // escape): that LIKE ignores ASCII letter case, which is then the same answer.
    [[nodiscard]] static bool isPlainAscii(QStringView pattern);

private:
    struct Range {
        char32_t low, high;
    };
    struct Element {
        enum class Kind { Char, AnyOne, AnyRun, Class } kind = Kind::Char;
        char32_t ch = 0;             // Char (case folded)
        bool negated = false;        // Class
        std::vector<Range> ranges;   // Class (case folded)
    };
    [[nodiscard]] bool matchOne(const Element& e, char32_t c) const;

    std::vector<Element> m_elements;
};

} // namespace qv::sql
