// The vCard codec against golden files: each input is read to its reference values, written as the
// golden 4.0 file byte for byte, and the golden file is read back by this codec and by python3-vobject
// to the same values. Folding, escaping and parameters have their own small cases.
#include "contentline.h"
#include "goldenfiles.h"
#include "vcardcodec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace qv::sync {
namespace {

struct GoldenCase {
    const char* name; // data/vcard/<name>.in.vcf is read, <name>.vcf is the golden output, <name>.ref its values
};

class GoldenVCard : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenVCard, ReadsWritesAndIsReadBackByPython)
{
    const QString base = QStringLiteral("vcard/") + QString::fromLatin1(GetParam().name);
    const QString ref = QString::fromUtf8(testing::readData(base + QStringLiteral(".ref")));
    const QByteArray golden = testing::readData(base + QStringLiteral(".vcf"));
    ASSERT_FALSE(ref.isEmpty());
    QList<VCard> cards;
    QString error;
    ASSERT_TRUE(readVCards(testing::readData(base + QStringLiteral(".in.vcf")), &cards, &error)) << error.toStdString();
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(testing::dumpVCard(cards.first()).toStdString(), ref.toStdString());
    const QByteArray written = writeVCard(cards.first());
    EXPECT_EQ(written.toStdString(), golden.toStdString());

    QList<VCard> again;
    ASSERT_TRUE(readVCards(golden, &again, &error)) << error.toStdString();
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(testing::dumpVCard(again.first()).toStdString(), ref.toStdString());
    EXPECT_EQ(again.first().unmapped, cards.first().unmapped);
    EXPECT_EQ(testing::runPythonDump(QStringLiteral("vcard_dump.py"), testing::dataPath(base + QStringLiteral(".vcf")))
                  .toStdString(),
              ref.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Files, GoldenVCard,
                         ::testing::Values(GoldenCase{"zh_en"}, GoldenCase{"v30"}, GoldenCase{"emptydate"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VCardFold, LinesStayWithin75OctetsAndNeverSplitACharacter)
{
    const struct {
        QString text;
    } cases[] = {
        {QString(200, u'a')},
        {QString::fromUtf8("ORG:") + QString(60, QChar(0x4E2D))},                      // 3-byte run
        {QStringLiteral("X:a") + QString::fromUtf8("\xF0\x9F\x98\x80").repeated(40)}, // 4-byte run
        {QStringLiteral("NOTE:ab") + QString(80, QChar(0x00E9))},                     // 2-byte run
    };
    for (const auto& c : cases) {
        const QByteArray utf8 = c.text.toUtf8();
        const QByteArray folded = foldLine(utf8);
        QByteArray unfolded;
        for (const QByteArray& line : folded.split('\n')) {
            if (line.isEmpty()) continue;
            ASSERT_TRUE(line.endsWith('\r'));
            const QByteArray body = line.chopped(1);
            EXPECT_LE(body.size(), 75);
            const QByteArray content = unfolded.isEmpty() ? body : body.mid(1);
            if (!unfolded.isEmpty()) {
                EXPECT_EQ(body.at(0), ' ');
            }
            // Each physical line is whole UTF-8 on its own.
            EXPECT_EQ(QString::fromUtf8(content).toUtf8(), content);
            EXPECT_FALSE(QString::fromUtf8(content).contains(QChar::ReplacementCharacter));
            unfolded += content;
        }
        EXPECT_EQ(unfolded, utf8);
    }
}

TEST(VCardFold, CardsAppendedToOneBufferAreEachWrittenWhole)
{
    // Long lines fold inside a buffer that already holds text and cards before them.
    QList<VCard> cards(2);
    cards[0].uid = QStringLiteral("a");
    cards[0].formattedName = QString(90, QChar(0x4E2D)) + QStringLiteral("; x\n");
    cards[1].uid = QStringLiteral("b");
    cards[1].unmapped = {{QStringLiteral("g"), QStringLiteral("X-NOTE"), {}, QByteArray(300, 'n')}};
    QByteArray stream = "prefix\r\n";
    appendVCard(&stream, cards[0]);
    appendVCard(&stream, cards[1]);
    EXPECT_EQ(stream, "prefix\r\n" + writeVCard(cards[0]) + writeVCard(cards[1]));
    QList<VCard> again;
    QString error;
    ASSERT_TRUE(readVCards(QByteArrayView(stream).sliced(8), &again, &error)) << error.toStdString();
    ASSERT_EQ(again.size(), 2);
    EXPECT_EQ(again[0].formattedName, cards[0].formattedName);
    EXPECT_EQ(again[1].unmapped, cards[1].unmapped);
}

TEST(VCardText, EscapesAndParametersRoundTrip)
{
    const struct {
        const char* line;
        const char* expectedFn;
    } cases[] = {
        {"FN:a\\,b\\;c\\\\d\\ne", "a,b;c\\d\ne"},
        {"FN:plain", "plain"},
        {"fn:lower-case name", "lower-case name"},
        {"FN;LANGUAGE=zh:\xE6\x9D\x8E", "\xE6\x9D\x8E"},
    };
    for (const auto& c : cases) {
        const QByteArray text = QByteArray("BEGIN:VCARD\r\nVERSION:4.0\r\n") + c.line + "\r\nEND:VCARD\r\n";
        QList<VCard> cards;
        QString error;
        ASSERT_TRUE(readVCards(text, &cards, &error)) << c.line;
        EXPECT_EQ(cards.first().formattedName, QString::fromUtf8(c.expectedFn)) << c.line;
        QList<VCard> again;
        ASSERT_TRUE(readVCards(writeVCard(cards.first()), &again, &error));
        EXPECT_EQ(again.first().formattedName, cards.first().formattedName);
    }

    // A quoted parameter with the caret escapes goes out and comes back whole.
    QList<VCard> cards;
    QString error;
    ASSERT_TRUE(readVCards("BEGIN:VCARD\r\nX-A;LABEL=\"Rm 1^n2, B:3 ^'x^'\":v\r\nEND:VCARD\r\n", &cards, &error));
    ASSERT_EQ(cards.first().unmapped.size(), 1);
    EXPECT_EQ(cards.first().unmapped.first().params.first().values, QStringList{QStringLiteral("Rm 1\n2, B:3 \"x\"")});
    QList<VCard> again;
    ASSERT_TRUE(readVCards(writeVCard(cards.first()), &again, &error));
    EXPECT_EQ(again.first().unmapped, cards.first().unmapped);
}

TEST(VCardText, EachSpecialCharacterIsEscapedWhereverItStands)
{
    // A special character must be escaped at every offset of a text, short and long.
    const struct {
        QChar special;
        const char* escaped;
    } cases[] = {{u'\\', "\\\\"}, {u'\n', "\\n"}, {u',', "\\,"}, {u';', "\\;"}};
    for (const auto& c : cases) {
        for (int at = 0; at < 20; ++at) {
            VCard card;
            card.title = QString(at, u'x') + c.special + QString::fromUtf8("\xE4\xB8\xAD");
            const QByteArray expected = "TITLE:" + QByteArray(at, 'x') + c.escaped + "\xE4\xB8\xAD\r\n";
            EXPECT_TRUE(writeVCard(card).contains(expected)) << at << " " << c.escaped;
        }
    }
    // Every length of ASCII text to 24 with one special (or a CR, which is dropped) at every offset,
    // and none.
    for (int size = 1; size <= 24; ++size) {
        for (int at = 0; at <= size; ++at) {
            for (const auto& c : cases) {
                for (const bool cr : {false, true}) {
                    if (at == size && cr) continue;
                    VCard card;
                    QByteArray expected = "\r\nTITLE:";
                    for (int i = 0; i < size; ++i) {
                        const char plain = char('a' + i % 26);
                        if (i != at) {
                            card.title += QLatin1Char(plain);
                            expected += plain;
                        } else if (cr) {
                            card.title += u'\r';
                        } else {
                            card.title += c.special;
                            expected += c.escaped;
                        }
                    }
                    expected += "\r\n";
                    EXPECT_TRUE(writeVCard(card).contains(expected)) << size << " " << at << " " << expected.constData();
                }
            }
        }
    }
}

TEST(VCardText, LineBreaksAndRunsOfSpecialsAreEscapedInPlace)
{
    // The writer drops the CR of a CRLF and widens the text from its end: runs of specials side by side,
    // a CR alone, and a long text that also folds.
    const struct {
        QString text;
        QByteArray escaped;
    } cases[] = {
        {QStringLiteral("a\r\nb"), "a\\nb"},
        {QStringLiteral("a\rb"), "ab"},
        {QStringLiteral(";,\\\r\n\n;"), "\\;\\,\\\\\\n\\n\\;"},
        {QStringLiteral("\r\n") + QString::fromUtf8("\xE4\xB8\xAD") + QStringLiteral(",;"), "\\n\xE4\xB8\xAD\\,\\;"},
        {QStringLiteral("x,").repeated(60), QByteArray("x\\,").repeated(60)},
    };
    for (const auto& c : cases) {
        VCard card;
        card.title = c.text;
        const QByteArray written = writeVCard(card);
        QByteArray unfolded = written;
        unfolded.replace("\r\n ", "");
        EXPECT_TRUE(unfolded.contains("\r\nTITLE:" + c.escaped + "\r\n")) << c.escaped.constData();
        for (const QByteArray& line : written.split('\n')) EXPECT_LE(line.size(), 76) << line.constData();
        QList<VCard> again;
        QString error;
        ASSERT_TRUE(readVCards(written, &again, &error));
        QString expected = c.text;
        expected.replace(u'\r', QString());
        EXPECT_EQ(again.first().title, expected);
    }
}

TEST(VCardText, TextsSharedBetweenCardsStayRightAndOutliveTheRead)
{
    // Many cards of one stream holding equal texts, equal ones far apart and texts that differ in one
    // octet must each come back as written, and a member taken out of a card holds its text after the
    // cards are gone.
    QList<VCard> written(3000);
    QByteArray stream;
    for (int i = 0; i < written.size(); ++i) {
        VCard& c = written[i];
        c.uid = QString::number(i);
        c.organization = {QStringLiteral("Org %1").arg(i % 7), QStringLiteral("Unit %1").arg(i % 3)};
        c.nicknames = {QStringLiteral("n%1").arg(i % 2000)};
        c.addresses = {{{QStringLiteral("work")}, {}, {}, QStringLiteral("Street %1").arg(i),
                        QStringLiteral("City %1").arg(i % 1500), QString::fromUtf8("\xE5\x8C\x97") + QString::number(i % 5),
                        QStringLiteral("1000%1").arg(i % 10), QStringLiteral("CN")}};
        // Whole address lines met again (some with escapes, some differing from another in one octet,
        // a few coming back only after many others) are shared too.
        const int home = i % 11 == 0 ? i % 97 : i % 5;
        c.addresses.append({{QStringLiteral("home")}, {}, {}, QStringLiteral("Elm %1;\n, St\\").arg(home),
                            QString::fromUtf8("\xE5\x8C\x97 Town,%1").arg(home % 2), {}, QStringLiteral("6270%1").arg(home % 3),
                            home == 3 ? QString() : QStringLiteral("USA")});
        appendVCard(&stream, c);
    }
    QString kept;
    QStringList keptOrg;
    VCardAddress keptHome;
    {
        QList<VCard> read;
        QString error;
        ASSERT_TRUE(readVCards(stream, &read, &error)) << error.toStdString();
        ASSERT_EQ(read.size(), written.size());
        for (int i = 0; i < read.size(); ++i) {
            ASSERT_EQ(read[i].organization, written[i].organization) << i;
            ASSERT_EQ(read[i].nicknames, written[i].nicknames) << i;
            ASSERT_EQ(read[i].addresses, written[i].addresses) << i;
        }
        kept = read[1234].addresses.first().locality;
        keptOrg = read[1234].organization;
        keptHome = read[1234].addresses.last();
        read[1235].organization.first() = QStringLiteral("changed"); // one card's edit is its own
        EXPECT_EQ(read[1235 + 7].organization, written[1235 + 7].organization);
        read[1236].addresses.last().street.append(u'!');
        EXPECT_EQ(read[1236 + 5].addresses.last(), written[1236 + 5].addresses.last());
    }
    EXPECT_EQ(kept, QStringLiteral("City 1234"));
    EXPECT_EQ(keptOrg, written[1234].organization);
    EXPECT_EQ(keptHome, written[1234].addresses.last());
}

TEST(VCardText, TextsOfOneCardAreEachTheirOwn)
{
    // Each member of a card read must end in a zero, be changed without touching its neighbours, and
    // hold its text once the card is gone; cards far larger than the ones before, and one very large
    // value, come back whole.
    const QString longNote = QString::fromUtf8("\xE5\xAE\xA2\xE6\x88\xB7 note ").repeated(3000);
    QByteArray stream;
    for (int i = 0; i < 40; ++i) {
        VCard c;
        c.uid = QStringLiteral("uid-%1").arg(i);
        c.formattedName = QString::fromUtf8("\xE6\x9D\x8E Xiaoming %1").arg(i);
        c.phones = {{{QStringLiteral("work")}, QStringLiteral("+86 10 %1").arg(i)}};
        c.title = i == 20 ? QStringLiteral("x").repeated(900) : QStringLiteral("T%1").arg(i);
        if (i == 30) c.unmapped = {{{}, QStringLiteral("X-NOTE"), {}, longNote.toUtf8()}};
        appendVCard(&stream, c);
    }
    QString uid;
    QString name;
    QString phone;
    {
        QList<VCard> read;
        QString error;
        ASSERT_TRUE(readVCards(stream, &read, &error)) << error.toStdString();
        ASSERT_EQ(read.size(), 40);
        EXPECT_EQ(read[20].title, QStringLiteral("x").repeated(900));
        EXPECT_EQ(read[21].title, QStringLiteral("T21"));
        ASSERT_EQ(read[30].unmapped.size(), 1);
        EXPECT_EQ(read[30].unmapped.first().rawValue, longNote.toUtf8());
        VCard& c = read[5];
        EXPECT_EQ(c.uid.utf16()[c.uid.size()], u'\0');
        EXPECT_EQ(c.formattedName.utf16()[c.formattedName.size()], u'\0');
        c.uid.append(QStringLiteral("-tail"));
        c.formattedName.prepend(u'>');
        c.phones.first().value[0] = u'0';
        EXPECT_EQ(c.uid, QStringLiteral("uid-5-tail"));
        EXPECT_EQ(c.formattedName, QString::fromUtf8(">\xE6\x9D\x8E Xiaoming 5"));
        EXPECT_EQ(c.phones.first().value, QStringLiteral("086 10 5"));
        EXPECT_EQ(c.title, QStringLiteral("T5"));
        EXPECT_EQ(read[6].uid, QStringLiteral("uid-6"));
        uid = read[7].uid;
        name = read[7].formattedName;
        phone = read[7].phones.first().value;
    }
    // Three members of one card outlive it: growing one copies it, the others keep their texts.
    uid.append(QStringLiteral("0123456789").repeated(4));
    EXPECT_EQ(uid, QStringLiteral("uid-7") + QStringLiteral("0123456789").repeated(4));
    EXPECT_EQ(name, QString::fromUtf8("\xE6\x9D\x8E Xiaoming 7"));
    EXPECT_EQ(phone, QStringLiteral("+86 10 7"));
}

TEST(VCardText, TextsOfEveryShapeConvertAsQtConvertsThem)
{
    // Texts of every shape (ASCII, Chinese, bad or cut sequences, noncharacters, a lone surrogate)
    // convert as Qt's converters have them. Each text goes through a kept property (read and written
    // as it stands), a mapped one (unescaped and escaped) and an address part, at lengths around
    // eight and sixteen.
    const QByteArray zh = "\xE4\xB8\xAD";
    const struct {
        const char* what;
        QByteArray utf8;
    } cases[] = {
        {"ASCII 7", "abcdefg"},
        {"ASCII 8", "abcdefgh"},
        {"ASCII 15", "abcdefghijklmno"},
        {"ASCII 16", "abcdefghijklmnop"},
        {"ASCII 17", "abcdefghijklmnopq"},
        {"ASCII 40", QByteArray(40, 'x')},
        {"Chinese run", zh.repeated(30)},
        {"Chinese after 16 ASCII", "abcdefghijklmnop" + zh.repeated(5) + "tail"},
        {"2-octet", "Jos\xC3\xA9 M\xC3\xBCller \xC3\xA9\xC3\xA9\xC3\xA9"},
        {"4-octet", "a\xF0\x9F\x98\x80" + zh + "\xF0\x9F\x98\x80z"},
        {"byte order mark", "\xEF\xBB\xBFlead"},
        {"bad octet", "ab\xFF" "cd"},
        {"cut sequence at the end", "abc\xE4\xB8"},
        {"cut sequence in a run", zh + "\xE4\xB8" + zh},
        {"overlong", "a\xC0\x80z"},
        {"encoded surrogate", "a\xED\xA0\x80z"},
        {"noncharacter", "a\xEF\xBF\xBEz" + zh},
        {"past the last code point", "a\xF4\x90\x80\x80z"},
        // Long runs of Chinese are checked five characters at a time: a fault inside one, and the lead
        // octets that hold values both in and out of range, must each be found where they stand.
        {"surrogate inside a long run", zh.repeated(7) + "\xED\xA0\x80" + zh.repeated(7)},
        {"noncharacter inside a long run", zh.repeated(7) + "\xEF\xBF\xBF" + zh.repeated(7)},
        {"overlong inside a long run", zh.repeated(7) + "\xE0\x80\x80" + zh.repeated(7)},
        {"bad continuation inside a long run", zh.repeated(7) + "\xE4\x41\x80" + zh.repeated(7)},
        {"cut at the end of a long run", zh.repeated(9) + "\xE4\xB8"},
        {"E0, ED and EF leads in range inside a long run",
         zh.repeated(6) + "\xE0\xA4\x85\xED\x95\x9C\xEF\xBC\x8C" + zh.repeated(6)},
    };
    QStringDecoder qtDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    for (const auto& c : cases) {
        const QString expected = qtDecoder.decode(c.utf8);
        const QByteArray text = "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:" + c.utf8 + "\r\nX-NOTE:" + c.utf8
                                + "\r\nADR;TYPE=work:;;" + c.utf8 + ";" + c.utf8 + ";;;\r\nEND:VCARD\r\n";
        QList<VCard> cards;
        QString error;
        ASSERT_TRUE(readVCards(text, &cards, &error)) << c.what;
        const VCard& card = cards.first();
        EXPECT_EQ(card.formattedName, expected) << c.what;
        ASSERT_EQ(card.unmapped.size(), 1) << c.what;
        EXPECT_EQ(card.unmapped.first().rawValue, expected.toUtf8()) << c.what;
        ASSERT_EQ(card.addresses.size(), 1) << c.what;
        EXPECT_EQ(card.addresses.first().street, expected) << c.what;
        EXPECT_EQ(card.addresses.first().locality, expected) << c.what;

        // Written, each text is its UTF-8 as Qt's encoder gives it, folded on character boundaries.
        const QByteArray written = writeVCard(card);
        QByteArray unfolded = written;
        unfolded.replace("\r\n ", "");
        const QByteArray out = expected.toUtf8();
        EXPECT_TRUE(unfolded.contains("\r\nFN:" + out + "\r\n")) << c.what;
        EXPECT_TRUE(unfolded.contains("\r\nX-NOTE:" + out + "\r\n")) << c.what;
        for (const QByteArray& line : written.split('\n')) {
            EXPECT_LE(line.size(), 76) << c.what;
            EXPECT_FALSE(QString::fromUtf8(line).contains(QChar::ReplacementCharacter) && !expected.contains(QChar::ReplacementCharacter))
                << c.what << " cut inside a character";
        }
    }

    // A lone surrogate cannot be UTF-8: it goes out as Qt's encoder writes it, and the rest of the text
    // and the escapes around it stay.
    VCard card;
    card.title = QStringLiteral("a,b") + QChar(0xD800) + QStringLiteral(";") + QString::fromUtf8(zh);
    QStringEncoder qtEncoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    const QByteArray lone = qtEncoder.encode(QStringView(card.title).mid(3, 1));
    EXPECT_TRUE(writeVCard(card).contains("\r\nTITLE:a\\,b" + lone + "\\;" + zh + "\r\n"));

    // A kept value a caller filled with octets that are not UTF-8 goes out as Qt's decoder reads them;
    // well-formed octets go out as they stand.
    VCard kept;
    kept.unmapped = {{{}, QStringLiteral("NOTE"), {}, QByteArray("ab\xFF" "cd")}, {{}, QStringLiteral("X-A"), {}, zh + "\\,x"}};
    const QByteArray keptOut = writeVCard(kept);
    EXPECT_TRUE(keptOut.contains("\r\nNOTE:ab\xEF\xBF\xBD" "cd\r\n")) << keptOut.constData();
    EXPECT_TRUE(keptOut.contains("\r\nX-A:" + zh + "\\,x\r\n")) << keptOut.constData();
}

TEST(VCardText, GroupNameParametersAndValueAreFoundWhereverTheyStand)
{
    // A line's marks wherever they stand: a group's dot, the first semicolon and the colon at every
    // offset of the first octets, a group holding a dot, dots after the semicolon or in the value,
    // and a quoted parameter holding a colon, a semicolon and a dot.
    const struct {
        const char* params;
        QList<VCardParam> read;
    } shapes[] = {
        {"", {}},
        {";P=a.b", {{QStringLiteral("P"), {QStringLiteral("a.b")}}}},
        {";Q=\"a:b;c.d\";R=x", {{QStringLiteral("Q"), {QStringLiteral("a:b;c.d")}}, {QStringLiteral("R"), {QStringLiteral("x")}}}},
    };
    for (const auto& shape : shapes) {
        for (int group = 0; group <= 24; ++group) {
            QByteArray groupName(group, 'g');
            if (group >= 3) groupName[group / 2] = '.'; // the name starts after the last dot
            const QByteArray line = (group ? groupName + "." : QByteArray()) + "X-A" + shape.params + ":v.1:2;3\"q";
            QList<VCard> cards;
            QString error;
            ASSERT_TRUE(readVCards("BEGIN:VCARD\r\n" + line + "\r\nEND:VCARD\r\n", &cards, &error)) << line.constData();
            ASSERT_EQ(cards.first().unmapped.size(), 1) << line.constData();
            const VCardProperty& p = cards.first().unmapped.first();
            EXPECT_EQ(p.group, QString::fromLatin1(groupName)) << line.constData();
            EXPECT_EQ(p.name, QStringLiteral("X-A")) << line.constData();
            EXPECT_EQ(p.params, shape.read) << line.constData();
            EXPECT_EQ(p.rawValue, QByteArray("v.1:2;3\"q")) << line.constData();
        }
    }
}

TEST(VCardText, PhoneNumbersLoseATelSchemeInAnyCase)
{
    const struct {
        const char* value;
        const char* number;
    } cases[] = {{"tel:+1-555-0100", "+1-555-0100"}, {"TEL:+1 555", "+1 555"}, {"tEl:123", "123"}, {"tel:", ""},
                 {"tel+1", "tel+1"}, {"te:1", "te:1"}, {"tal:1", "tal:1"}, {"+86 tel:1", "+86 tel:1"}, {"t\\el:1", "1"}};
    for (const auto& c : cases) {
        QList<VCard> cards;
        QString error;
        ASSERT_TRUE(readVCards(QByteArray("BEGIN:VCARD\r\nTEL:") + c.value + "\r\nEND:VCARD\r\n", &cards, &error)) << c.value;
        ASSERT_EQ(cards.first().phones.size(), 1) << c.value;
        EXPECT_EQ(cards.first().phones.first().value, QString::fromLatin1(c.number)) << c.value;
    }
}

TEST(VCardText, TextsOfAsciiOfEveryLengthAreReadWholeAndUnescaped)
{
    // Texts all of ASCII of every length to 40, and each with a two-octet character at every offset.
    for (int size = 1; size <= 40; ++size) {
        for (int at = -1; at < size; ++at) {
            QByteArray utf8;
            for (int i = 0; i < size; ++i) utf8 += i == at ? QByteArray("\xC3\xA9") : QByteArray(1, char('a' + i % 26));
            const QByteArray text = "BEGIN:VCARD\r\nFN:" + utf8 + "\r\nEND:VCARD\r\n";
            QList<VCard> cards;
            QString error;
            ASSERT_TRUE(readVCards(text, &cards, &error)) << size << " " << at;
            EXPECT_EQ(cards.first().formattedName, QString::fromUtf8(utf8)) << size << " " << at;
        }
    }
    // An escape at every offset of every length, in FN, in TITLE and in a part of a structured value.
    const struct {
        const char* escaped;
        QChar plain;
    } escapes[] = {{"\\n", u'\n'}, {"\\N", u'\n'}, {"\\,", u','}, {"\\;", u';'}, {"\\\\", u'\\'}};
    for (const auto& e : escapes) {
        for (int size = 1; size <= 40; ++size) {
            for (int at = 0; at < size; ++at) {
                QByteArray value;
                QString expected;
                for (int i = 0; i < size; ++i) {
                    const char plain = char('a' + i % 26);
                    value += i == at ? QByteArray(e.escaped) : QByteArray(1, plain);
                    expected += i == at ? e.plain : QChar(QLatin1Char(plain));
                }
                const QByteArray text = "BEGIN:VCARD\r\nFN:" + value + "\r\nTITLE:" + value + "\r\nADR:;;" + value + ";x;;;\r\nEND:VCARD\r\n";
                QList<VCard> cards;
                QString error;
                ASSERT_TRUE(readVCards(text, &cards, &error)) << size << " " << at;
                const VCard& c = cards.first();
                EXPECT_EQ(c.formattedName, expected) << e.escaped << " " << size << " " << at;
                EXPECT_EQ(c.title, expected) << e.escaped << " " << size << " " << at;
                ASSERT_EQ(c.addresses.size(), 1);
                EXPECT_EQ(c.addresses.first().street, expected) << e.escaped << " " << size << " " << at;
            }
        }
    }
    // A backslash that ends a value escapes nothing and stays.
    QList<VCard> cards;
    QString error;
    ASSERT_TRUE(readVCards("BEGIN:VCARD\r\nFN:abcdefghijklmnopqrstu\\,v\\\r\nEND:VCARD\r\n", &cards, &error));
    EXPECT_EQ(cards.first().formattedName, QStringLiteral("abcdefghijklmnopqrstu,v\\"));
}

TEST(VCardText, CardsOfOneStreamWithMoreOrFewerItemsThanTheOneBefore)
{
    // A card's lists start as large as the card before needed: more, fewer and none must all come back.
    const int counts[] = {1, 5, 0, 3, 3, 9, 1};
    QByteArray stream;
    QList<VCard> written;
    for (const int n : counts) {
        VCard c;
        c.uid = QStringLiteral("u%1").arg(written.size());
        for (int i = 0; i < n; ++i) {
            c.phones.append({{QStringLiteral("work")}, QStringLiteral("+86 10 %1").arg(i)});
            c.emails.append({{}, QStringLiteral("m%1@example.com").arg(i)});
            c.addresses.append({{QStringLiteral("home")}, {}, {}, QStringLiteral("Street %1").arg(i), {}, {}, {}, {}});
            c.related.append({{QStringLiteral("friend")}, QStringLiteral("urn:uuid:%1").arg(i)});
            c.unmapped.append({{}, QStringLiteral("X-N%1").arg(i), {}, QStringLiteral("v%1").arg(i).toUtf8()});
        }
        appendVCard(&stream, c);
        written << c;
    }
    QList<VCard> read;
    QString error;
    ASSERT_TRUE(readVCards(stream, &read, &error)) << error.toStdString();
    ASSERT_EQ(read.size(), written.size());
    for (int i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].phones, written[i].phones) << i;
        EXPECT_EQ(read[i].emails, written[i].emails) << i;
        EXPECT_EQ(read[i].addresses, written[i].addresses) << i;
        EXPECT_EQ(read[i].related, written[i].related) << i;
        EXPECT_EQ(read[i].unmapped, written[i].unmapped) << i;
    }
}

// Another program ties a label to a number or an address by a group ("item2.TEL" with
// "item2.X-ABLabel"): the mapped line keeps its group, so after a write the label still names it.
TEST(VCardText, AMappedLineKeepsItsGroupWithTheLinesOfThatGroup)
{
    const QByteArray data = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;John;;;\r\nitem1.EMAIL;type=INTERNET:j@example.com\r\n"
                            "item2.TEL:905-222-1234\r\nitem2.X-ABLabel:_$!<AssistantPhone>!$_\r\n"
                            "item3.ADR;type=HOME:;;Silicon Alley 5;New York;;12345;USA\r\nitem3.X-ABADR:us\r\n"
                            "TEL;type=CELL:905-555-1234\r\nEND:VCARD\r\n";
    QList<VCard> cards;
    QString error;
    ASSERT_TRUE(readVCards(data, &cards, &error)) << error.toStdString();
    ASSERT_EQ(cards.size(), 1);
    ASSERT_EQ(cards.first().phones.size(), 2);
    EXPECT_EQ(cards.first().phones[0].group, u"item2");
    EXPECT_TRUE(cards.first().phones[1].group.isEmpty());
    EXPECT_EQ(cards.first().emails.first().group, u"item1");
    EXPECT_EQ(cards.first().addresses.first().group, u"item3");
    const QByteArray written = writeVCard(cards.first());
    EXPECT_TRUE(written.contains("\r\nitem2.TEL;VALUE=text:905-222-1234\r\n")) << written.toStdString();
    EXPECT_TRUE(written.contains("\r\nitem2.X-ABLABEL:")) << written.toStdString();
    EXPECT_TRUE(written.contains("\r\nitem1.EMAIL")) << written.toStdString();
    EXPECT_TRUE(written.contains("\r\nitem3.ADR;TYPE=home:")) << written.toStdString();
    EXPECT_TRUE(written.contains("\r\nTEL;VALUE=text;TYPE=cell:905-555-1234\r\n")) << written.toStdString();
    QList<VCard> again;
    ASSERT_TRUE(readVCards(written, &again, &error)) << error.toStdString();
    EXPECT_EQ(again.first().phones, cards.first().phones);
    EXPECT_EQ(again.first().addresses, cards.first().addresses);
    EXPECT_EQ(again.first().emails, cards.first().emails);
}

TEST(VCardDate, DaysOfTheYearsOneTo9999GoBothWaysAsQtReckonsThem)
{
    // Every 997th day of the years 1 to 9999 and the days around leap rules must read and write as
    // QDate has them.
    QList<QDate> days = {QDate(1, 1, 1), QDate(1600, 2, 29), QDate(1700, 2, 28), QDate(1700, 3, 1), QDate(1900, 2, 28),
                         QDate(1900, 3, 1), QDate(2000, 2, 29), QDate(2024, 12, 31), QDate(9999, 12, 31)};
    for (qint64 jd = QDate(1, 1, 1).toJulianDay(); jd <= QDate(9999, 12, 31).toJulianDay(); jd += 997) {
        days << QDate::fromJulianDay(jd);
    }
    QByteArray stream;
    for (const QDate& d : days) {
        VCard c;
        c.uid = d.toString(Qt::ISODate);
        c.birthday = d;
        c.rev = QDateTime(d, QTime(8, 30, 5), QTimeZone::utc());
        const QByteArray one = writeVCard(c);
        const QByteArray digits = d.toString(QStringLiteral("yyyyMMdd")).toLatin1();
        ASSERT_TRUE(one.contains("\r\nBDAY:" + digits + "\r\n")) << one.constData();
        ASSERT_TRUE(one.contains("\r\nREV:" + digits + "T083005Z\r\n")) << one.constData();
        stream += one;
    }
    QList<VCard> read;
    QString error;
    ASSERT_TRUE(readVCards(stream, &read, &error)) << error.toStdString();
    ASSERT_EQ(read.size(), days.size());
    for (qsizetype i = 0; i < days.size(); ++i) {
        if (days[i] == QDate(1899, 12, 30) || days[i] == QDate(4501, 1, 1)) continue; // the empty dates
        ASSERT_EQ(read[i].birthday, days[i]) << read[i].uid.toStdString();
        ASSERT_EQ(read[i].rev, QDateTime(days[i], QTime(8, 30, 5), QTimeZone::utc())) << read[i].uid.toStdString();
    }

    // A revision is written as its instant in UTC, whatever zone it was given in: days before 1970,
    // the first and last second of a day, a zone that moves it to another day, milliseconds dropped.
    const struct {
        QDateTime rev;
        const char* written;
    } revs[] = {
        {QDateTime(QDate(1960, 1, 1), QTime(0, 0), QTimeZone::utc()), "19600101T000000Z"},
        {QDateTime(QDate(1950, 6, 1), QTime(23, 59, 59, 999), QTimeZone::utc()), "19500601T235959Z"},
        {QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59), QTimeZone::utc()), "19691231T235959Z"},
        {QDateTime(QDate(1970, 1, 1), QTime(0, 0), QTimeZone::utc()), "19700101T000000Z"},
        {QDateTime(QDate(1969, 12, 31), QTime(23, 30), QTimeZone(-3600)), "19700101T003000Z"},
        {QDateTime(QDate(2026, 1, 5), QTime(7, 15, 30), QTimeZone(8 * 3600)), "20260104T231530Z"},
        {QDateTime(QDate(1, 1, 1), QTime(0, 0, 1), QTimeZone::utc()), "00010101T000001Z"},
    };
    for (const auto& r : revs) {
        VCard c;
        c.rev = r.rev;
        const QByteArray one = writeVCard(c);
        EXPECT_TRUE(one.contains(QByteArray("\r\nREV:") + r.written + "\r\n")) << r.written << "\n" << one.constData();
    }

    // A revision read names its instant in UTC: a time of day out of range is no revision.
    const struct {
        const char* value;
        QDateTime read;
    } readRevs[] = {
        {"20260105T235959Z", QDateTime(QDate(2026, 1, 5), QTime(23, 59, 59), QTimeZone::utc())},
        {"2026-01-05T08:30:00Z", QDateTime(QDate(2026, 1, 5), QTime(8, 30), QTimeZone::utc())},
        {"20260105T0830", QDateTime(QDate(2026, 1, 5), QTime(8, 30), QTimeZone::utc())},
        {"2026-01-05", QDateTime(QDate(2026, 1, 5), QTime(0, 0), QTimeZone::utc())},
        {"19691231T235959Z", QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59), QTimeZone::utc())},
        {"20260105T240000Z", QDateTime()},
        {"20260105T236000Z", QDateTime()},
        {"20260105T235960Z", QDateTime()},
        {"20260105Tx", QDateTime()},
    };
    for (const auto& r : readRevs) {
        QList<VCard> cards;
        ASSERT_TRUE(readVCards(QByteArray("BEGIN:VCARD\r\nREV:") + r.value + "\r\nEND:VCARD\r\n", &cards, &error)) << r.value;
        EXPECT_EQ(cards.first().rev.isValid(), r.read.isValid()) << r.value;
        if (r.read.isValid()) {
            EXPECT_EQ(cards.first().rev, r.read) << r.value;
            EXPECT_EQ(cards.first().rev.timeSpec(), Qt::UTC) << r.value;
        }
    }

    // A date whose digits are not all digits, or that names no day, is no date: the property is kept
    // as it stood rather than read as some other day.
    const struct {
        const char* value;
    } bad[] = {{"19x00506"}, {"0000-05-06"}, {"19800230"}, {"1980-13-01"}, {"1980-00-10"}, {"198005x6"}};
    for (const auto& b : bad) {
        QList<VCard> cards;
        ASSERT_TRUE(readVCards(QByteArray("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:x\r\nBDAY:") + b.value + "\r\nEND:VCARD\r\n",
                               &cards, &error));
        EXPECT_FALSE(cards.first().birthday.isValid()) << b.value;
        ASSERT_EQ(cards.first().unmapped.size(), 1) << b.value;
        EXPECT_EQ(cards.first().unmapped.first().rawValue, QByteArray(b.value)) << b.value;
    }
}

TEST(VCardText, RefusesWhatIsNotACardStream)
{
    const struct {
        const char* text;
    } cases[] = {
        {"BEGIN:VCARD\r\nFN no colon\r\nEND:VCARD\r\n"},
        {"FN:outside\r\n"},
        {"BEGIN:VCARD\r\nFN:x\r\n"},
        {"BEGIN:VCARD\r\nBEGIN:VCARD\r\nEND:VCARD\r\n"},
    };
    for (const auto& c : cases) {
        QList<VCard> cards;
        QString error;
        EXPECT_FALSE(readVCards(QByteArray(c.text), &cards, &error)) << c.text;
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(VCardText, MappedTextsOfOldCardsAreReadInTheCharsetTheyName)
{
    // vCard 2.1 names a value's charset on the property; one Qt does not know is read as UTF-8.
    const struct {
        const char* charset;
        QByteArray family; // the octets of N's family name in that charset
        QString expected;
    } cases[] = {
        {"ISO-8859-1", "M\xFCller", QString::fromUtf8("M\xC3\xBCller")},
        {"UTF-8", "M\xC3\xBCller", QString::fromUtf8("M\xC3\xBCller")},
        {"x-unknown", "M\xC3\xBCller", QString::fromUtf8("M\xC3\xBCller")},
        {"GB18030", "\xC0\xEE", QString::fromUtf8("\xE6\x9D\x8E")},
    };
    for (const auto& c : cases) {
        if (QByteArrayView(c.charset) == "GB18030" && !QStringDecoder("GB18030").isValid()) continue; // this Qt lacks it
        const QByteArray stream = "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=" + QByteArray(c.charset) + ":" + c.family
                                  + ";Anna\\;Maria\r\nFN;CHARSET=" + QByteArray(c.charset) + ":" + c.family + "\r\nEND:VCARD\r\n";
        QList<VCard> cards;
        QString error;
        ASSERT_TRUE(readVCards(stream, &cards, &error)) << error.toStdString();
        ASSERT_EQ(cards.size(), 1);
        EXPECT_EQ(cards.first().name.family, c.expected) << c.charset;
        EXPECT_EQ(cards.first().name.given, QStringLiteral("Anna;Maria")) << c.charset;
        EXPECT_EQ(cards.first().formattedName, c.expected) << c.charset;
    }
}

TEST(VCardScan, FindsTheUidsReadVCardsReadsAndRefusesWhatItRefuses)
{
    const QByteArray golden = testing::readData(QStringLiteral("vcard/zh_en.in.vcf"));
    const struct {
        const char* name;
        QByteArray data;
    } cases[] = {
        {"golden", golden},
        {"two cards", golden + golden},
        {"an empty UID before another", "BEGIN:VCARD\r\nUID:\r\nFN:a\r\nuid:second\r\nUID:third\r\nEND:VCARD\r\n"},
        {"escaped and folded", "BEGIN:VCARD\r\nUID:a\\,b\r\n  c\\\\d\r\nEND:VCARD\r\n"},
        {"a charset", "BEGIN:VCARD\r\nUID;CHARSET=ISO-8859-1:\xFC\r\nEND:VCARD\r\n"},
        {"no UID", "BEGIN:VCARD\r\nFN:x\r\nEND:VCARD\r\n"},
        {"no cards", ""},
        {"no colon", "BEGIN:VCARD\r\nUID:a\r\nbroken\r\nEND:VCARD\r\n"},
        {"not ended", "BEGIN:VCARD\r\nUID:a\r\nEND:VCARD\r\nBEGIN:VCARD\r\nUID:b\r\n"},
    };
    for (const auto& c : cases) {
        QList<VCard> cards;
        QString readError;
        const bool read = readVCards(c.data, &cards, &readError);
        QStringList uids;
        QString scanError;
        EXPECT_EQ(scanVCards(c.data, &uids, &scanError), read) << c.name;
        EXPECT_EQ(scanError, readError) << c.name;
        QStringList expected;
        for (const VCard& card : cards) expected << card.uid;
        EXPECT_EQ(uids, expected) << c.name;
    }
}

} // namespace
} // namespace qv::sync
