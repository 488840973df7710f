// The text-table file format: what a good file yields, which lines are refused and why, and the check
// that an English and a Chinese table belong together.
#include "stringtablefile.h"

#include <gtest/gtest.h>

namespace {

using qv::text::StringTableFile;

struct ParseCase {
    const char* name;
    QByteArray bytes;
    QHash<int, QString> entries;
    // 1-based line numbers, in the order the problems are reported.
    QList<int> problemLines;
};

// Reduces the problems to their line numbers, so the parse test does not depend on the wording of
// the messages.
QList<int> linesOf(const StringTableFile& file)
{
    QList<int> lines;
    for (const auto& p : file.problems())
        lines.append(p.line);
    return lines;
}

// A refused line yields no entry at all, not a shortened text, and does not stop the lines after
// it from being read.
TEST(StringTableFile, ReadsEntriesAndReportsBadLines)
{
    const ParseCase cases[] = {
        {"comments and blank lines are skipped",
         "# heading\n\n0\tEnglish\n#5\tnot an entry\n100\tError\n",
         {{0, QStringLiteral("English")}, {100, QStringLiteral("Error")}}, {}},
        {"byte order mark and CR LF",
         "\xEF\xBB\xBF" "1\tError:\r\n2\tTwo\r\n",
         {{1, QStringLiteral("Error:")}, {2, QStringLiteral("Two")}}, {}},
        {"no final line end", "7\tSeven", {{7, QStringLiteral("Seven")}}, {}},
        {"blanks around the text are kept", "116\t Record(s) \n", {{116, QStringLiteral(" Record(s) ")}}, {}},
        {"empty text", "3\t\n", {{3, QString()}}, {}},
        {"only the first tab separates", "4\ta\tb\n", {{4, QStringLiteral("a\tb")}}, {}},
        {"escapes", "5\tA\\nB\\r\\tC\\\\D\\u0041\\u00e9\\u0020\n",
         {{5, QStringLiteral("A\nB\r\tC\\DA") + QChar(0xE9) + QLatin1Char(' ')}}, {}},
        {"utf-8 chinese", "100\t\xE9\x94\x99\xE8\xAF\xAF\n", {{100, QString::fromUtf8("错误")}}, {}},
        {"line without tab", "0\tEnglish\n12 Text\n", {{0, QStringLiteral("English")}}, {2}},
        {"bad numbers",
         "12a\tx\n-1\tx\n 1\tx\n99999999999\tx\n\tx\n2147483647\tmax\n",
         {{2147483647, QStringLiteral("max")}}, {1, 2, 3, 4, 5}},
        {"unknown escape", "1\tC:\\temp\\x\n", {}, {1}},
        {"backslash at the end", "1\ttext\\\n", {}, {1}},
        {"short unicode escape", "1\t\\u41\n", {}, {1}},
        {"signed unicode escape", "1\t\\u+041\n", {}, {1}},
        {"surrogate escape", "1\t\\uD800\n", {}, {1}},
        {"duplicate keeps the first", "9\tfirst\n9\tsecond\n", {{9, QStringLiteral("first")}}, {2}},
        {"not utf-8", "1\tok\n2\t\xC3\x28\n", {{1, QStringLiteral("ok")}}, {2}},
    };
    for (const auto& c : cases) {
        const StringTableFile file = StringTableFile::parse(c.bytes);
        EXPECT_EQ(file.entries(), c.entries) << c.name;
        EXPECT_EQ(linesOf(file), c.problemLines) << c.name;
        // isClean must agree with the problem list, even where good entries were read beside the
        // bad lines.
        EXPECT_EQ(file.isClean(), c.problemLines.isEmpty()) << c.name;
    }
}

// The expected lists fix the order of the messages as well: first the word of entry 0, then
// numbers missing from the Chinese table, then those missing from the English one.
TEST(StringTableFile, PairCheckWantsLanguageWordsAndTheSameNumbers)
{
    struct Case {
        const char* name;
        QByteArray english;
        QByteArray chinese;
        QStringList problems;
    };
    // A missing entry 0 is reported twice, once for the word and once as a number the other table
    // has. In the last row English holds 5 and 3 and Chinese 4; the result is 3, 5, 4, so the
    // numbers are sorted within each side, although the tables are hashes and have no order of
    // their own.
    const Case cases[] = {
        {"matching pair", "0\tEnglish\n1\tError:\n", "0\tChinese\n1\t\xE9\x94\x99\n", {}},
        {"entry 0 missing", "1\tError:\n", "0\tChinese\n1\tx\n",
         {QStringLiteral("the en table must hold entry 0 \"English\""),
          QStringLiteral("entry 0 is missing from the en table")}},
        {"wrong word", "0\tEnglish\n", "0\tEnglish\n", {QStringLiteral("the zh table must hold entry 0 \"Chinese\"")}},
        {"numbers on one side only", "0\tEnglish\n5\ta\n3\tb\n", "0\tChinese\n4\tc\n",
         {QStringLiteral("entry 3 is missing from the zh table"), QStringLiteral("entry 5 is missing from the zh table"),
          QStringLiteral("entry 4 is missing from the en table")}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qv::text::checkTablePair(StringTableFile::parse(c.english), StringTableFile::parse(c.chinese)),
                  c.problems)
            << c.name;
    }
}

TEST(StringTableFile, TraditionalTableWantsItsWordAndTheEnglishNumbers)
{
    struct Case {
        const char* name;
        QByteArray traditional;
        QStringList problems;
    };
    // The same English table serves all rows, since only the Traditional Chinese side varies.
    const QByteArray english = "0\tEnglish\n1\tError:\n";
    // The second row shows that "Chinese" is not accepted as the word of this table. In the third,
    // 1 is missing from hant and 2 from en, reported in that order.
    const Case cases[] = {
        {"matching", "0\tTradition\n1\t\xE9\x8C\xAF\n", {}},
        {"Chinese word", "0\tChinese\n1\tx\n", {QStringLiteral("the hant table must hold entry 0 \"Tradition\"")}},
        {"numbers on one side only", "0\tTradition\n2\tx\n",
         {QStringLiteral("entry 1 is missing from the hant table"), QStringLiteral("entry 2 is missing from the en table")}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qv::text::checkTraditionalTable(StringTableFile::parse(english), StringTableFile::parse(c.traditional)),
                  c.problems)
            << c.name;
    }
}

} // namespace
