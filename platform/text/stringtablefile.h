// Reader of the text files that hold a program's numbered texts, one file per program and language
// (strings/<Program>.en.txt, strings/<Program>.zh.txt and, for a program that carries one, the
// Traditional Chinese strings/<Program>.hant.txt), UTF-8, compiled into the program.
//
// Format, one entry a line:
//     number<TAB>text
// The number is decimal (0 ... 2147483647); the text is everything after the first tab, blanks
// included. In the text, \n is a line feed, \r a carriage return, \t a tab, \\ a backslash and
// \uXXXX the character of that code (write a text that ends in a blank as "...\u0020" so that editors
// do not strip it). Empty lines and lines whose first character is '#' are ignored; a UTF-8 byte order
// mark and CR LF line ends are accepted. A number given twice, a line without a tab, a bad number,
// an unknown escape or bytes that are not UTF-8 are problems: the build check refuses the file, and at
// run time the good lines are still used.
#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace qv::text {

struct StringTableProblem {
    int line = 0;       // 1-based line of the file
    QString message;

    friend bool operator==(const StringTableProblem&, const StringTableProblem&) = default;
};

class StringTableFile {
public:
    // Reads the bytes of one file.
    [[nodiscard]] static StringTableFile parse(QByteArrayView utf8);

    // The entries read, by number.
    [[nodiscard]] const QHash<int, QString>& entries() const { return m_entries; }
    // What was wrong, in line order; empty for a good file.
    [[nodiscard]] const QList<StringTableProblem>& problems() const { return m_problems; }
    [[nodiscard]] bool isClean() const { return m_problems.isEmpty(); }

private:
    QHash<int, QString> m_entries;
    QList<StringTableProblem> m_problems;
};

// Checks that an English and a Chinese table belong together: both hold entry 0 with the word of
// their language ("English", "Chinese") and both hold the same numbers. Answers one line per problem.
[[nodiscard]] QStringList checkTablePair(const StringTableFile& english, const StringTableFile& chinese);
// Checks a program's Traditional Chinese table against its English one: entry 0 "Tradition" and
// the same numbers. Answers one line per problem.
[[nodiscard]] QStringList checkTraditionalTable(const StringTableFile& english, const StringTableFile& traditional);

} // namespace qv::text
