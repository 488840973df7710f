// The reader of import files over small fixture files: quoting, encodings, blank lines, the column
// bound, lenient reading of malformed quoting, and the bounds that refuse hostile files.
#include "importfile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace qv::import;

// The fixture folder comes in as a macro that must expand to a string literal, because
// `QStringLiteral` accepts nothing else.
QString dataFile(const char* name)
{
    return QDir(QStringLiteral(QUORVEL_IMPORT_TEST_DATA)).filePath(QString::fromUtf8(name));
}

// `records` and `columns` run in parallel: entry i of `columns` is the split form of entry i of
// `records`, so a new case needs the same number in both.
struct FileCase {
    const char* name;
    const char* file;
    char16_t delimiter;
    TextEncoding encoding;
    QStringList records;            // as read, quotes kept
    QList<QStringList> columns;     // of each record, unquoted
};

class ImportFileRead : public ::testing::TestWithParam<FileCase> {};

TEST_P(ImportFileRead, ReadsRecordsAndColumns)
{
    const FileCase& c = GetParam();
    // The reader and `splitColumns` below get the same delimiter, since the records it returns are
    // still unsplit text with their quotes in place.
    auto read = readImportFile(dataFile(c.file), QChar(c.delimiter));
    ASSERT_TRUE(read.ok()) << read.error().description.toStdString();
    EXPECT_EQ(read.value().encoding, c.encoding);
    EXPECT_EQ(read.value().records, c.records);
    // This has to stop the test on a mismatch, because the loop uses the index of `columns` to
    // reach into `records`.
    ASSERT_EQ(read.value().records.size(), c.columns.size());
    for (qsizetype i = 0; i < c.columns.size(); ++i) {
        const SplitColumns split = splitColumns(read.value().records.at(i), QChar(c.delimiter));
        EXPECT_FALSE(split.tooManyFields);
        EXPECT_EQ(split.columns, c.columns.at(i)) << "record " << i + 1;
    }
}

// The same two names and cities are expected from UTF-8 with and without a byte order mark, from
// GB18030 and from UTF-16, so a difference between those cases comes from decoding and not from
// the text.
const QString kZhName1 = QStringLiteral("张三");
const QString kZhCity1 = QStringLiteral("北京");
const QString kZhName2 = QStringLiteral("李四");
const QString kZhCity2 = QStringLiteral("上海");

// In "DoubledQuotesReadAsOne" the outer quotes go and each inner pair becomes one, so `"He said
// ""hi"""` reads as `He said "hi"`. A line holding only a tab is still a record of one column in a
// comma file. `a,b,` has three columns, the last one empty; a null and an empty QString compare
// equal, so the case does not tell them apart.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, ImportFileRead,
    ::testing::Values(
        FileCase{"CommaInsideQuotes", "comma_in_quotes.csv", u',', TextEncoding::Utf8,
                 {QStringLiteral("\"Smith, John\",42"), QStringLiteral("Doe,7")},
                 {{QStringLiteral("Smith, John"), QStringLiteral("42")}, {QStringLiteral("Doe"), QStringLiteral("7")}}},
        FileCase{"DoubledQuotesReadAsOne", "doubled_quotes.csv", u',', TextEncoding::Utf8,
                 {QStringLiteral("\"He said \"\"hi\"\"\",x")},
                 {{QStringLiteral("He said \"hi\""), QStringLiteral("x")}}},
        FileCase{"LineBreakInsideQuotedField", "linebreak_in_field.csv", u',', TextEncoding::Utf8,
                 {QStringLiteral("\"line one\r\nline two\",b"), QStringLiteral("c,d")},
                 {{QStringLiteral("line one\r\nline two"), QStringLiteral("b")}, {QStringLiteral("c"), QStringLiteral("d")}}},
        FileCase{"Utf8WithoutBom", "utf8_chinese.csv", u',', TextEncoding::Utf8,
                 {kZhName1 + u',' + kZhCity1, kZhName2 + u',' + kZhCity2}, {{kZhName1, kZhCity1}, {kZhName2, kZhCity2}}},
        FileCase{"Utf8WithBom", "utf8_bom_chinese.csv", u',', TextEncoding::Utf8Bom,
                 {kZhName1 + u',' + kZhCity1, kZhName2 + u',' + kZhCity2}, {{kZhName1, kZhCity1}, {kZhName2, kZhCity2}}},
        FileCase{"Gb18030", "gb18030_chinese.csv", u',', TextEncoding::Gb18030,
                 {kZhName1 + u',' + kZhCity1, kZhName2 + u',' + kZhCity2}, {{kZhName1, kZhCity1}, {kZhName2, kZhCity2}}},
        FileCase{"Utf16TabDelimited", "utf16_tab.txt", u'\t', TextEncoding::Utf16LE,
                 {kZhName1 + u'\t' + kZhCity1, kZhName2 + u'\t' + kZhCity2}, {{kZhName1, kZhCity1}, {kZhName2, kZhCity2}}},
        FileCase{"QuotedTabDelimitedFields", "quoted_tab.txt", u'\t', TextEncoding::Utf8,
                 {QStringLiteral("\"a\tb\"\t\"c,d\"\te")},
                 {{QStringLiteral("a\tb"), QStringLiteral("c,d"), QStringLiteral("e")}}},
        FileCase{"BlankLinesAndSpacesSkippedTabsKept", "blank_lines.csv", u',', TextEncoding::Utf8,
                 {QStringLiteral("a,b"), QStringLiteral("c,d"), QStringLiteral("\t")},
                 {{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("c"), QStringLiteral("d")}, {QStringLiteral("\t")}}},
        FileCase{"TrailingDelimiterGivesEmptyColumn", "trailing_delimiter.csv", u',', TextEncoding::Utf8,
                 {QStringLiteral("a,b,")}, {{QStringLiteral("a"), QStringLiteral("b"), QString()}}}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// These cases need no file: `record` goes straight to `splitColumns`, and `columns` is what must
// come back for that delimiter.
struct SplitCase {
    const char* name;
    QString record;
    char16_t delimiter;
    QStringList columns;
};

class SplitLeniently : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLeniently, NeverLosesText)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(splitColumns(c.record, QChar(c.delimiter)).columns, c.columns);
}

// An opening quote that never closes still hides the delimiters after it: `a,"bc,d` gives two
// columns, `a` and `"bc,d`, not three. In `"abc" ,def` the pair of quotes is dropped but the space
// behind it is kept, giving `abc ` with its blank. An empty record gives no column at all, whereas
// the gap in `a,,b` gives an empty one.
INSTANTIATE_TEST_SUITE_P(
    Malformed, SplitLeniently,
    ::testing::Values(
        SplitCase{"UnclosedQuoteKeepsItsQuote", QStringLiteral("a,\"bc,d"), u',', {QStringLiteral("a"), QStringLiteral("\"bc,d")}},
        SplitCase{"LoneQuoteStaysAQuote", QStringLiteral("a,\""), u',', {QStringLiteral("a"), QStringLiteral("\"")}},
        SplitCase{"TextAfterClosingQuoteStays", QStringLiteral("\"abc\" ,def"), u',', {QStringLiteral("abc "), QStringLiteral("def")}},
        SplitCase{"QuoteInsideUnquotedFieldIsText", QStringLiteral("ab\"c,d"), u',', {QStringLiteral("ab\"c"), QStringLiteral("d")}},
        SplitCase{"TwoDelimitersGiveEmptyColumn", QStringLiteral("a,,b"), u',', {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        SplitCase{"CommaIsTextInTabFiles", QStringLiteral("a,b\tc"), u'\t', {QStringLiteral("a,b"), QStringLiteral("c")}},
        SplitCase{"EmptyRecordHasNoColumn", QString(), u',', {}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// A leading apostrophe is dropped in front of `=`, `@` and `-` in these formulas, also when the
// field is quoted. Just one is taken, so `''=1` becomes `'=1`. It stays before the phone number
// `+49 89 123456`, before ordinary text and when it stands alone, because there it is part of the
// data.
INSTANTIATE_TEST_SUITE_P(
    ExportGuards, SplitLeniently,
    ::testing::Values(
        SplitCase{"GuardTakenOffAFormula", QStringLiteral("'=1+1,\"'@SUM(A1)\""), u',',
                  {QStringLiteral("=1+1"), QStringLiteral("@SUM(A1)")}},
        SplitCase{"OneGuardTakenOffAGuardedApostrophe", QStringLiteral("''=1\t'-2+3"), u'\t',
                  {QStringLiteral("'=1"), QStringLiteral("-2+3")}},
        SplitCase{"ApostropheOfAPhoneNumberStays", QStringLiteral("'+49 89 123456,+49 89 123456"), u',',
                  {QStringLiteral("'+49 89 123456"), QStringLiteral("+49 89 123456")}},
        SplitCase{"ApostropheOfATextStays", QStringLiteral("'quoted,'"), u',',
                  {QStringLiteral("'quoted"), QStringLiteral("'")}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(ImportFile, TwoHundredColumnsAcceptedTwoHundredOneFlagged)
{
    QStringList cells;
    for (int i = 1; i <= 201; ++i)
        cells << QString::number(i);
    // `mid(0, 200)` takes the cells 1 to 200, which is exactly the bound and must not raise the
    // flag.
    const SplitColumns exact = splitColumns(cells.mid(0, 200).join(u','), QChar(u','));
    EXPECT_EQ(exact.columns.size(), 200);
    EXPECT_FALSE(exact.tooManyFields);
    const SplitColumns over = splitColumns(cells.join(u','), QChar(u','));
    EXPECT_EQ(over.columns.size(), 200);
    // The 201st cell is cut off and reported by the flag. It is not glued to the last column,
    // which would then read `200,201`.
    EXPECT_EQ(over.columns.last(), QStringLiteral("200"));
    EXPECT_TRUE(over.tooManyFields);
}

TEST(ImportFile, UnclosedQuoteDoesNotSwallowTheRestOfTheFile)
{
    // The quote opened in the first line has no partner anywhere in the text, so the record ends
    // at its own line break and the two lines after it remain separate records. Compare the quoted
    // line break in the fixture cases, which stays inside its record because the quote is closed.
    auto records = splitRecords(QStringLiteral("x,\"open\r\nc,d\r\ne,f\r\n"), QChar(u','), QStringLiteral("f.csv"));
    ASSERT_TRUE(records.ok());
    EXPECT_EQ(records.value(), (QStringList{QStringLiteral("x,\"open"), QStringLiteral("c,d"), QStringLiteral("e,f")}));
}

TEST(ImportFile, RecordsPastThirtyTwoThousandAreCounted)
{
    QString text;
    // Numbering starts at 0, so 40000 lines end with `r39999`. The count lies above 32767, the
    // largest signed 16-bit number.
    for (int i = 0; i < 40000; ++i)
        text += QStringLiteral("r%1,v\n").arg(i);
    auto records = splitRecords(text, QChar(u','), QStringLiteral("big.csv"));
    ASSERT_TRUE(records.ok());
    EXPECT_EQ(records.value().size(), 40000);
    EXPECT_EQ(records.value().last(), QStringLiteral("r39999,v"));
}

TEST(ImportFile, BoundsRefuseHostileFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("big.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file has 2048 + 1 + 12 = 2061 bytes in four records, the first 2048 characters long and
    // the others three. Each limit below is set against one of these figures while the other
    // limits keep their defaults.
    file.write(QByteArray(2048, 'a') + "\n" + QByteArray("b,c\nd,e\nf,g\n"));
    file.close();

    ImportFileLimits tooSmall;
    tooSmall.maxBytes = 1024;
    auto bytes = readImportFile(path, QChar(u','), tooSmall);
    ASSERT_FALSE(bytes.ok());
    // The message has to name the file, so that whoever reads it knows which one was refused.
    EXPECT_TRUE(bytes.error().description.contains(path));

    ImportFileLimits shortRecords;
    // The first record, with 2048 characters, is over this bound.
    shortRecords.maxRecordChars = 1024;
    EXPECT_FALSE(readImportFile(path, QChar(u','), shortRecords).ok());

    ImportFileLimits fewRecords;
    // Four records against a bound of three is an error for the whole file, not a read that stops
    // after the third. With the bound at four the same file passes, so the limit is inclusive.
    fewRecords.maxRecords = 3;
    EXPECT_FALSE(readImportFile(path, QChar(u','), fewRecords).ok());
    fewRecords.maxRecords = 4;
    EXPECT_TRUE(readImportFile(path, QChar(u','), fewRecords).ok());

    auto missing = readImportFile(dir.filePath(QStringLiteral("none.csv")), QChar(u','));
    ASSERT_FALSE(missing.ok());
    EXPECT_TRUE(missing.error().description.contains(QStringLiteral("none.csv")));
}

TEST(ImportFile, UnterminatedQuotedRecordIsBoundedToo)
{
    ImportFileLimits limits;
    // The quoted text runs to 501 characters before its line break, so the record is over 100 even
    // if it is cut at the end of that line, and the lenient treatment of an open quote cannot get
    // it under the bound.
    limits.maxRecordChars = 100;
    // An opening quote with no end must not read past the bound either.
    const QString text = QStringLiteral("\"") + QString(500, u'x') + QStringLiteral("\nnext,row\n");
    EXPECT_FALSE(splitRecords(text, QChar(u','), QStringLiteral("q.csv"), limits).ok());
}

} // namespace
