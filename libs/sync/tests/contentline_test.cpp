// The content lines vCard and iCalendar share: folding at 75 octets on character boundaries and
// unfolding, the parts of a line with quoted parameters, and the TEXT escapes, each as a table of cases.
#include "contentline.h"
#include "contentlinereader.h"
#include "contentlinewriter.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

namespace qv::sync {
namespace {

// Every logical line of data with its line number.
QList<std::pair<QByteArray, int>> logicalLines(QByteArrayView data)
{
    QList<std::pair<QByteArray, int>> lines;
    ContentLineReader reader(data);
    QByteArrayView line;
    int number = 0;
    while (reader.next(&line, &number)) lines.append({line.toByteArray(), number});
    return lines;
}

TEST(ContentLineFold, PhysicalLinesStayWithin75OctetsAndNeverSplitACharacter)
{
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"ascii", QString(200, u'a')},
        {"exactly 75", QString(75, u'b')},
        {"76", QString(76, u'c')},
        {"three-octet run", QStringLiteral("ORG:") + QString(60, QChar(0x4E2D))},
        {"four-octet run", QStringLiteral("X:a") + QString::fromUtf8("\xF0\x9F\x98\x80").repeated(40)},
        {"two-octet run", QStringLiteral("NOTE:ab") + QString(80, QChar(0x00E9))},
        {"mixed at the cut", QStringLiteral("N:") + QString(72, u'x') + QString(10, QChar(0x4E2D))},
    };
    for (const auto& c : cases) {
        const QByteArray utf8 = c.text.toUtf8();
        // The writer folds in place after text already in its buffer; foldLine gives the same.
        QByteArray written = "BEGIN:X\r\n";
        ContentLineWriter w(&written);
        w.plain(c.text);
        w.endLine();
        ASSERT_TRUE(written.startsWith("BEGIN:X\r\n")) << c.name;
        const QByteArray folded = written.sliced(9);
        EXPECT_EQ(folded, foldLine(utf8)) << c.name;
        const QList<QByteArray> physical = folded.chopped(2).split('\n');
        for (qsizetype i = 0; i < physical.size(); ++i) {
            const QByteArray body = i + 1 < physical.size() ? physical[i].chopped(1) : physical[i];
            EXPECT_LE(body.size(), 75) << c.name;
            if (i > 0) {
                EXPECT_EQ(body.front(), ' ') << c.name;
            }
            // Each physical line is whole UTF-8 on its own.
            EXPECT_TRUE(QByteArrayView(i > 0 ? body.sliced(1) : body).isValidUtf8()) << c.name << " line " << i;
        }
        EXPECT_EQ(physical.size() > 1, utf8.size() > 75) << c.name;
        const auto back = logicalLines(written);
        ASSERT_EQ(back.size(), 2) << c.name;
        EXPECT_EQ(back[1].first, utf8) << c.name;
        EXPECT_EQ(back[1].second, 2) << c.name;
    }
}

TEST(ContentLineUnfold, ContinuationsJoinTheLineBeforeAndBlankLinesArePassedOver)
{
    using Lines = QList<std::pair<QByteArray, int>>;
    const struct {
        const char* name;
        QByteArray data;
        Lines expected;
    } cases[] = {
        {"CRLF and space", "A:one\r\n two\r\nB:x\r\n", {{"A:onetwo", 1}, {"B:x", 3}}},
        {"CRLF and tab", "A:one\r\n\ttwo\r\n\tthree\r\n", {{"A:onetwothree", 1}}},
        {"line feeds alone", "A:1\n 2\nB:3", {{"A:12", 1}, {"B:3", 3}}},
        {"only the first blank goes", "A:a\r\n  b\r\n", {{"A:a b", 1}}},
        {"a continuation that is empty", "A:a\r\n \r\nB:b\r\n", {{"A:a", 1}, {"B:b", 3}}},
        {"blank lines between", "A:a\r\n\r\n   \r\nB:b", {{"A:a", 1}, {"B:b", 4}}},
        {"a stream that starts with a continuation", " x:y\r\nB:b\r\n", {{"x:y", 0}, {"B:b", 2}}},
        {"a CR inside a line stays", "A:a\rb\r\n", {{"A:a\rb", 1}}},
        {"nothing", "", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(logicalLines(c.data), c.expected) << c.name;
    }
}

TEST(ContentLineParts, GroupNameParametersAndValueWithQuotedMarks)
{
    const struct {
        const char* name;
        QByteArray line;
        QByteArray group;
        QByteArray property;
        QList<ContentParam> params;
        QByteArray value;
    } cases[] = {
        {"plain", "FN:Li Ming", {}, "FN", {}, "Li Ming"},
        {"group", "item1.X-ABLABEL:custom", "item1", "X-ABLABEL", {}, "custom"},
        {"quoted marks", "X-A;P=\"x;y:z,w\",b;Q=c:v:w", {}, "X-A",
         {{QStringLiteral("P"), {QStringLiteral("x;y:z,w"), QStringLiteral("b")}}, {QStringLiteral("Q"), {QStringLiteral("c")}}},
         "v:w"},
        {"a dot in a quoted parameter", "g.TEL;X=\"a.b:c\":1.5", "g", "TEL", {{QStringLiteral("X"), {QStringLiteral("a.b:c")}}}, "1.5"},
        {"bare types", "TEL;WORK;voice:1", {}, "TEL",
         {{QStringLiteral("TYPE"), {QStringLiteral("WORK")}}, {QStringLiteral("TYPE"), {QStringLiteral("voice")}}}, "1"},
        {"caret escapes", "NOTE;x-p=\"^'q^' ^n ^^\":v", {}, "NOTE", {{QStringLiteral("X-P"), {QStringLiteral("\"q\" \n ^")}}}, "v"},
        {"empty value", "NOTE:", {}, "NOTE", {}, ""},
        {"blanks round the name", "  TITLE :x", {}, "TITLE", {}, "x"},
    };
    for (const auto& c : cases) {
        ContentLine line;
        ASSERT_TRUE(splitContentLine(c.line, &line)) << c.name;
        EXPECT_EQ(line.group, c.group) << c.name;
        EXPECT_EQ(line.name, c.property) << c.name;
        EXPECT_EQ(parseParams(line.params), c.params) << c.name;
        EXPECT_EQ(line.value, c.value) << c.name;
    }
    for (const char* bad : {"no colon", "X;P=\"a:b\"", "\"quoted:\""}) {
        ContentLine line;
        EXPECT_FALSE(splitContentLine(bad, &line)) << bad;
    }
}

TEST(ContentLineParts, ParametersWrittenComeBackWhole)
{
    const QList<ContentParam> cases[] = {
        {{QStringLiteral("TYPE"), {QStringLiteral("work"), QStringLiteral("voice")}}},
        {{QStringLiteral("X-P"), {QStringLiteral("a;b"), QStringLiteral("c:d"), QStringLiteral("e,f")}}},
        {{QStringLiteral("X-Q"), {QString::fromUtf8("\xE5\x8C\x97\xE4\xBA\xAC \"quoted\" ^caret\nline")}}},
        {{QStringLiteral("A"), {QString()}}, {QStringLiteral("B"), {QStringLiteral("x")}}},
    };
    for (const auto& params : cases) {
        QByteArray out;
        ContentLineWriter w(&out);
        w.raw("X");
        for (const ContentParam& p : params) w.param(p);
        w.raw(":v");
        w.endLine();
        const auto lines = logicalLines(out);
        ASSERT_EQ(lines.size(), 1) << out.constData();
        ContentLine line;
        ASSERT_TRUE(splitContentLine(lines.first().first, &line)) << out.constData();
        EXPECT_EQ(parseParams(line.params), params) << out.constData();
        EXPECT_EQ(line.value, "v") << out.constData();
    }
}

TEST(ContentLineText, EscapesGoBothWays)
{
    const struct {
        const char* name;
        QString text;
        QByteArray escaped;
    } cases[] = {
        {"line break", QStringLiteral("a\nb"), "a\\nb"},
        {"comma", QStringLiteral("a,b"), "a\\,b"},
        {"semicolon", QStringLiteral("a;b"), "a\\;b"},
        {"backslash", QStringLiteral("a\\b"), "a\\\\b"},
        {"all side by side", QStringLiteral("\\\n,;"), "\\\\\\n\\,\\;"},
        {"a backslash before a separator", QStringLiteral("x\\;y"), "x\\\\\\;y"},
        {"Chinese round them", QString::fromUtf8("\xE4\xB8\xAD;\xE6\x96\x87\n"), "\xE4\xB8\xAD\\;\xE6\x96\x87\\n"},
        {"nothing to escape", QStringLiteral("plain text"), "plain text"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(escapeText(c.text).toUtf8(), c.escaped) << c.name;
        QByteArray written;
        ContentLineWriter w(&written);
        w.text(c.text);
        EXPECT_EQ(written, c.escaped) << c.name;
        EXPECT_EQ(unescapeText(QString::fromUtf8(c.escaped)), c.text) << c.name;
        EXPECT_EQ(QString::fromUtf8(unescapeBytes(c.escaped)), c.text) << c.name;
    }
    // Read only: CRLF in a text is one break; \N is a break too, any other escaped character stands
    // for itself and a backslash that ends a value stays.
    const struct {
        QByteArray escaped;
        QString text;
    } reads[] = {
        {"a\\Nb", QStringLiteral("a\nb")}, {"\\:\\x", QStringLiteral(":x")}, {"end\\", QStringLiteral("end\\")},
    };
    for (const auto& r : reads) {
        EXPECT_EQ(unescapeText(QString::fromUtf8(r.escaped)), r.text) << r.escaped.constData();
        EXPECT_EQ(QString::fromUtf8(unescapeBytes(r.escaped)), r.text) << r.escaped.constData();
    }
    EXPECT_EQ(escapeText(QStringLiteral("a\r\nb")), QStringLiteral("a\\nb"));
}

TEST(ContentLineText, StructuredValuesSplitOnlyAtUnescapedSeparators)
{
    const struct {
        QByteArray value;
        QList<QByteArray> pieces;
        QStringList texts;
    } cases[] = {
        {"a;b;c", {"a", "b", "c"}, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {"a\\;b;c", {"a\\;b", "c"}, {QStringLiteral("a;b"), QStringLiteral("c")}},
        {"a\\\\;b", {"a\\\\", "b"}, {QStringLiteral("a\\"), QStringLiteral("b")}},
        {";;", {"", "", ""}, {QString(), QString(), QString()}},
        {"", {""}, {QString()}},
        {"end\\", {"end\\"}, {QStringLiteral("end\\")}},
    };
    for (const auto& c : cases) {
        QList<QByteArray> pieces;
        for (const QByteArrayView p : splitEscaped(c.value, ';')) pieces.append(p.toByteArray());
        EXPECT_EQ(pieces, c.pieces) << c.value.constData();
        EXPECT_EQ(splitUnescape(QString::fromUtf8(c.value), u';'), c.texts) << c.value.constData();
    }
}

TEST(ContentLineText, TextIsDecodedInTheCharsetNamed)
{
    const QByteArray chinese = "\xE5\x8C\x97\xE4\xBA\xAC";
    EXPECT_EQ(decodeText(chinese), QString::fromUtf8(chinese));
    EXPECT_EQ(decodeText(chinese, u"utf-8"), QString::fromUtf8(chinese));
    EXPECT_EQ(decodeText(chinese, u"no-such-charset"), QString::fromUtf8(chinese));
    // A value's byte order mark is kept; a bad sequence is replaced as Qt replaces it.
    EXPECT_EQ(decodeText("\xEF\xBB\xBFx"), QString(QChar(0xFEFF)) + u'x');
    EXPECT_EQ(decodeText("a\xFF"), QStringLiteral("a") + QChar(QChar::ReplacementCharacter));
    EXPECT_EQ(decodeText("\xE9t\xE9", u"ISO-8859-1"), QString::fromLatin1("\xE9t\xE9"));
    // Old cards name their charset: 北京 in GB 18030, where this Qt has it.
    if (QStringDecoder("GB18030").isValid()) {
        EXPECT_EQ(decodeText("\xB1\xB1\xBE\xA9", u"GB18030"), QString::fromUtf8(chinese));
    }
}

} // namespace
// vCard 2.1's quoted-printable values: a line ending in "=" goes on at the next, "=XX" is an octet,
// and the card reads the value decoded in its charset, the encoding parameter gone.
TEST(ContentLineQuotedPrintable, SoftBreaksJoinAndOctetsDecode)
{
    const QByteArray data = "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=E5=BC=A0;=E4=\r\n=BC=9F;;;\r\n"
                            "NOTE;QUOTED-PRINTABLE:line one=0D=0Aline two=\r\n and a blank\r\n"
                            "TEL:123=\r\n";
    ContentLineReader reader(data);
    QByteArrayView line;
    int number = 0;
    ASSERT_TRUE(reader.next(&line, &number));
    EXPECT_EQ(QByteArray(line.data(), line.size()), "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=E5=BC=A0;=E4=BC=9F;;;");
    ContentLine parts;
    ASSERT_TRUE(splitContentLine(line, &parts));
    EXPECT_EQ(decodeText(decodeQuotedPrintable(parts.value)), QString::fromUtf8("张;伟;;;"));
    ASSERT_TRUE(reader.next(&line, &number));
    EXPECT_EQ(number, 3);
    ASSERT_TRUE(splitContentLine(line, &parts));
    EXPECT_EQ(decodeQuotedPrintable(parts.value), "line one\r\nline two and a blank") << "the blank after a soft break is data";
    // A line that is not quoted-printable keeps its "=" and ends there.
    ASSERT_TRUE(reader.next(&line, &number));
    EXPECT_EQ(QByteArray(line.data(), line.size()), "TEL:123=");
    EXPECT_FALSE(reader.next(&line, &number));
    // An "=" not followed by two hex digits stands for itself.
    EXPECT_EQ(decodeQuotedPrintable("a=3Db=G1=4"), "a=b=G1=4");
}

} // namespace qv::sync
