// Cards as other programs write them, beyond the golden files: a property without a value, old
// quoted-printable values on structured properties, a quoted parameter spread over lines, unmapped
// properties in another charset. Each is read whole, written as 4.0, and the written card reads back to
// the same card here and in python3-vobject. The mutation round trip then does the same over many
// damaged copies of the real-world cards: whatever is read is written so that it reads again, equal.
#include "contentline.h"
#include "contentlinewriter.h"
#include "goldenfiles.h"
#include "folderstore.h"
#include "vcardcodec.h"
#include "timescale.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace qv::sync {
namespace {

QList<VCard> readOrFail(const QByteArray& data)
{
    QList<VCard> cards;
    QString error;
    EXPECT_TRUE(readVCards(data, &cards, &error)) << error.toStdString() << "\n" << data.toStdString();
    return cards;
}

// Written, read again here and by python3-vobject: the same values each time.
void expectRoundTrip(const VCard& card, const QString& expected, const char* name)
{
    const QByteArray written = writeVCard(card);
    const QList<VCard> again = readOrFail(written);
    ASSERT_EQ(again.size(), 1) << name;
    EXPECT_EQ(again.first(), card) << name << "\n" << written.toStdString();
    EXPECT_EQ(writeVCard(again.first()).toStdString(), written.toStdString()) << name;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("card.vcf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(written);
    f.close();
    EXPECT_EQ(testing::runPythonDump(QStringLiteral("vcard_dump.py"), path).trimmed().toStdString(), expected.toStdString())
        << name << "\n" << written.toStdString();
}

TEST(VCardRecovery, LooseAndOldFormsAreReadWholeAndWrittenReadable)
{
    const struct {
        const char* name;
        QByteArray data;
        const char* expected; // the reference dump of the card read (testing::dumpVCard)
    } cases[] = {
        {"an address without a value, the card's other fields taken",
         "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:v1\r\nFN:Ada Byron\r\nN:Byron;Ada;;;\r\nADR;TYPE=home:\r\nTEL;TYPE=cell:+44 1\r\n"
         "EMAIL:ada@example.org\r\nEND:VCARD\r\n",
         "uid=v1\nfn=Ada Byron\nn=Byron|Ada|||\ntel=cell/+44 1\nemail=/ada@example.org\nadr=home/||||||"},
        {"an address of semicolons alone, and an empty note",
         "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:v2\r\nFN:Ada\r\nADR;TYPE=work:;;;;;;\r\nNOTE:\r\nTITLE:Countess\r\nEND:VCARD\r\n",
         "uid=v2\nfn=Ada\ntitle=Countess\nadr=work/||||||"},
        {"quoted-printable addresses in ISO-8859-1 and UTF-8 with soft line breaks",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nUID:q1\r\nN:Klein;Jo\r\nFN:Jo Klein\r\n"
         "ADR;HOME;ENCODING=QUOTED-PRINTABLE;CHARSET=ISO-8859-1:;;Gr=FCner Weg 1=0D=0AHof;K=F6ln;=\r\nNRW;50667;=\r\nDeutschland\r\n"
         "ADR;WORK;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:;;Stra=C3=9Fe 2;M=C3=\r\n=BCnchen;BY;80331;DE\r\n"
         "ADR;POSTAL;QUOTED-PRINTABLE;CHARSET=ISO-8859-1:;;Ufer 3;Z=FCrich;ZH;8001;CH\r\nEND:VCARD\r\n",
         "uid=q1\nfn=Jo Klein\nn=Klein|Jo|||\n"
         "adr=home/||Grüner Weg 1\\nHof|Köln|NRW|50667|Deutschland\nadr=work/||Straße 2|München|BY|80331|DE\n"
         "adr=postal/||Ufer 3|Zürich|ZH|8001|CH"},
        {"quoted-printable names, organisation and note",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nUID:q2\r\nN;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:M=FCller;J=F6rg\r\n"
         "FN;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:J=C3=B6rg M=C3=BCller\r\n"
         "ORG;ENCODING=QUOTED-PRINTABLE;CHARSET=ISO-8859-1:B=E4ckerei;Verk=E4u=\r\nfe\r\n"
         "NOTE;ENCODING=QUOTED-PRINTABLE:one=0D=0Atwo\r\nEND:VCARD\r\n",
         "uid=q2\nfn=Jörg Müller\nn=Müller|Jörg|||\norg=Bäckerei|Verkäufe"},
        {"a quoted label spread over two lines",
         "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:l1\r\nFN:Lu\r\nADR;TYPE=home;LABEL=\"1 Main St\r\nSpringfield\":;;1 Main St;Springfield;;;\r\n"
         "EMAIL:lu@example.org\r\nEND:VCARD\r\n",
         "uid=l1\nfn=Lu\nemail=/lu@example.org\nadr=home/||1 Main St|Springfield|||"},
    };
    for (const auto& c : cases) {
        const QList<VCard> cards = readOrFail(c.data);
        ASSERT_EQ(cards.size(), 1) << c.name;
        EXPECT_EQ(testing::dumpVCard(cards.first()).trimmed().toStdString(), std::string(c.expected)) << c.name;
        expectRoundTrip(cards.first(), QString::fromUtf8(c.expected), c.name);
    }
    // The note (which the reference dump leaves out) with its line break.
    const QList<VCard> noted = readOrFail(cases[3].data);
    ASSERT_EQ(noted.size(), 1);
    EXPECT_EQ(noted.first().note, QStringLiteral("one\ntwo"));
    // The label keeps its break, written as the caret escape (a parameter holds no raw line break).
    const QList<VCard> label = readOrFail(cases[4].data);
    ASSERT_EQ(label.size(), 1);
    ASSERT_EQ(label.first().addresses.size(), 1);
    EXPECT_EQ(label.first().addresses.first().form.params,
              (QList<ContentParam>{{QStringLiteral("LABEL"), {QStringLiteral("1 Main St\nSpringfield")}}}));
    EXPECT_TRUE(writeVCard(label.first()).contains("LABEL=1 Main St^nSpringfield:"));
    // A quote that never closes is no parameter spread over lines: the card is refused, by its line.
    QList<VCard> cards;
    QString error;
    EXPECT_FALSE(readVCards("BEGIN:VCARD\r\nFN:a\r\nADR;LABEL=\"open\r\nEMAIL:b@c\r\nEND:VCARD\r\n", &cards, &error));
    EXPECT_NE(error.indexOf(u"Line 3"), -1) << error.toStdString();
}

TEST(VCardRecovery, UnmappedPropertiesOfAnotherCharsetGoBackAsTheyCameOrConvertedOnce)
{
    const struct {
        const char* name;
        QByteArray line;    // an unmapped property of a 2.1 card
        QByteArray written; // its line in the card written
    } cases[] = {
        {"ISO-8859-1, converted once and the parameter dropped", "X-NICK;CHARSET=ISO-8859-1:J\xF6rgi", "X-NICK:J\xC3\xB6rgi"},
        {"quoted-printable ISO-8859-1", "X-NICK;ENCODING=QUOTED-PRINTABLE;CHARSET=ISO-8859-1:J=F6rgi;Z=FC", "X-NICK:J\xC3\xB6rgi;Z\xC3\xBC"},
        {"windows-1252 with its own letters", "X-Q;CHARSET=windows-1252:\x80 \x9C", "X-Q:\xE2\x82\xAC \xC5\x93"},
        {"UTF-8 as it came", "X-NICK;CHARSET=UTF-8:J\xC3\xB6rgi", "X-NICK;CHARSET=UTF-8:J\xC3\xB6rgi"},
        {"a charset unknown here: the octets and the parameter as they came", "X-OLD;CHARSET=x-unheard-of:J\xF6rgi",
         "X-OLD;CHARSET=x-unheard-of:J\xF6rgi"},
    };
    for (const auto& c : cases) {
        const QByteArray data = "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:A\r\n" + c.line + "\r\nEND:VCARD\r\n";
        const QList<VCard> cards = readOrFail(data);
        ASSERT_EQ(cards.size(), 1) << c.name;
        const QByteArray written = writeVCard(cards.first());
        EXPECT_TRUE(written.contains("\r\n" + c.written + "\r\n")) << c.name << "\n" << written.toStdString();
        // Read again, written again: the same octets, never converted twice.
        const QList<VCard> again = readOrFail(written);
        ASSERT_EQ(again.size(), 1) << c.name;
        EXPECT_EQ(again.first(), cards.first()) << c.name;
        EXPECT_EQ(writeVCard(again.first()), written) << c.name;
    }
}

// The real-world files: beside the project, or where QUORVEL_CORPUS_DIR says (a worktree elsewhere).
QDir corpusDir()
{
    const QByteArray env = qgetenv("QUORVEL_CORPUS_DIR");
    return QDir(env.isEmpty() ? QStringLiteral(QUORVEL_CORPUS_DIR) : QString::fromLocal8Bit(env));
}

// A byte-level mutation of a card stream: a character that matters to the format inserted, a byte
// dropped or replaced, a line break moved, a line doubled.
QByteArray mutate(const QByteArray& data, std::mt19937& random)
{
    static const char kSpecial[] = {'\n', '\r', '"', ';', ':', ',', '=', '^', '\\', ' ', '\t', '.', '\'', 'n'};
    QByteArray out = data;
    const int steps = 1 + int(random() % 3);
    for (int s = 0; s < steps && !out.isEmpty(); ++s) {
        const qsizetype at = qsizetype(random() % quint32(out.size()));
        switch (random() % 6) {
        case 0: out.insert(at, kSpecial[random() % sizeof kSpecial]); break;
        case 1: out.remove(at, 1); break;
        case 2: out[at] = kSpecial[random() % sizeof kSpecial]; break;
        case 3: out[at] = char(random() % 256); break;
        case 4: out.insert(at, "\r\n"); break;
        default: {
            const qsizetype begin = out.lastIndexOf('\n', at) + 1;
            const qsizetype end = out.indexOf('\n', at);
            if (end > begin) out.insert(end + 1, out.mid(begin, end - begin + 1));
        }
        }
    }
    return out;
}

// The same card: every member equal, where a date's line as read (kept only to be written back in its
// form) counts by the line it is written as, which the second read has read.
bool sameCard(VCard a, VCard b)
{
    const auto settle = [](VCard& c) {
        for (std::optional<VCardProperty>* asRead : {&c.birthdayAsRead, &c.anniversaryAsRead}) {
            if (!*asRead) continue;
            const QDate day = asRead == &c.birthdayAsRead ? c.birthday : c.anniversary;
            VCard alone;
            (asRead == &c.birthdayAsRead ? alone.birthday : alone.anniversary) = day;
            (asRead == &c.birthdayAsRead ? alone.birthdayAsRead : alone.anniversaryAsRead) = **asRead;
            QList<VCard> read;
            QString error;
            if (readVCards(writeVCard(alone), &read, &error) && read.size() == 1)
                *asRead = asRead == &c.birthdayAsRead ? read.first().birthdayAsRead : read.first().anniversaryAsRead;
        }
    };
    settle(a);
    settle(b);
    // A card without FN is written with one made of its name (4.0 requires it); a number read as a
    // tel: URI that no longer fits one is written as text: the second read sees what was written.
    if (a.formattedName.isEmpty()) a.formattedName = b.formattedName;
    if (b.formattedName.isEmpty()) b.formattedName = a.formattedName;
    for (qsizetype i = 0; i < qMin(a.phones.size(), b.phones.size()); ++i) {
        if (a.phones.at(i).value == b.phones.at(i).value) a.phones[i].form.uri = b.phones.at(i).form.uri;
    }
    return a == b;
}

// What differs between a card and the card its writing read back as: the members' dumps, then the
// kept properties, each line that is not in the other.
QString differences(const VCard& a, const VCard& b)
{
    QStringList out;
    const QStringList da = testing::dumpVCard(a).split(u'\n');
    const QStringList db = testing::dumpVCard(b).split(u'\n');
    for (const QString& l : da) if (!db.contains(l)) out << QStringLiteral("- ") + l;
    for (const QString& l : db) if (!da.contains(l)) out << QStringLiteral("+ ") + l;
    const auto line = [](const VCardProperty& p) {
        QByteArray out;
        ContentLineWriter w(&out);
        appendProperty(&w, p);
        QString params;
        for (const ContentParam& c : p.params) params += u'[' + c.name + u'=' + c.values.join(u'|') + u']';
        return QString::fromUtf8(out).trimmed() + u' ' + params;
    };
    for (qsizetype i = 0; i < qMax(a.unmapped.size(), b.unmapped.size()); ++i) {
        const QString la = i < a.unmapped.size() ? line(a.unmapped.at(i)) : QString();
        const QString lb = i < b.unmapped.size() ? line(b.unmapped.at(i)) : QString();
        if (la != lb) out << QStringLiteral("- ") + la << QStringLiteral("+ ") + lb;
    }
    const auto member = [&out](bool same, const char* name) {
        if (!same) out << QString::fromLatin1(name);
    };
    member(a.note == b.note, "note");
    member(a.birthdayAsRead == b.birthdayAsRead, "birthday as read");
    member(a.anniversaryAsRead == b.anniversaryAsRead, "anniversary as read");
    if (a.phones != b.phones) {
        for (const VCardTyped& t : a.phones) out << QStringLiteral("- tel %1 [%2] uri=%3 rank=%4 group=%5 params=%6").arg(t.value, t.types.join(u','), QString::number(t.form.uri), QString::number(t.form.prefRank), t.group, QString::number(t.form.params.size()));
        for (const VCardTyped& t : b.phones) out << QStringLiteral("+ tel %1 [%2] uri=%3 rank=%4 group=%5 params=%6").arg(t.value, t.types.join(u','), QString::number(t.form.uri), QString::number(t.form.prefRank), t.group, QString::number(t.form.params.size()));
    }
    member(a.emails == b.emails, "emails' forms or groups");
    if (a.addresses != b.addresses) {
        const auto form = [](const VCardAddress& x) {
            QString params;
            for (const ContentParam& c : x.form.params) params += u'[' + c.name + u'=' + c.values.join(u'|') + u']';
            return x.types.join(u',') + u' ' + x.group + u' ' + QString::number(x.form.prefRank) + u' ' + params + u' ' + x.street;
        };
        for (const VCardAddress& x : a.addresses) out << QStringLiteral("- adr ") + form(x);
        for (const VCardAddress& x : b.addresses) out << QStringLiteral("+ adr ") + form(x);
    }
    member(a.related == b.related, "related's forms or groups");
    member(a.rev == b.rev, "rev");
    member(a.formattedName == b.formattedName, "fn");
    return out.join(u'\n').left(600);
}

// Every card the real-world files hold, each with its own stream, and the cards of this file's cases.
QList<QByteArray> seedCards()
{
    QList<QByteArray> seeds;
    const QDir corpus = corpusDir();
    for (const QString& folder : corpus.entryList({QStringLiteral("vcard-*")}, QDir::Dirs)) {
        const QDir files(corpus.filePath(folder));
        for (const QString& name : files.entryList({QStringLiteral("*.vcf")}, QDir::Files, QDir::Name)) {
            QFile f(files.filePath(name));
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QByteArray data = f.readAll();
            // A file of many cards gives each card alone, so a mutation falls inside one.
            qsizetype from = 0;
            for (;;) {
                const qsizetype begin = data.indexOf("BEGIN:VCARD", from);
                if (begin < 0) break;
                const qsizetype end = data.indexOf("END:VCARD", begin);
                if (end < 0) break;
                seeds << data.mid(begin, end + 9 - begin) + "\r\n";
                from = end + 9;
            }
        }
    }
    seeds << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Lu\r\nitem1.ADR;TYPE=home;LABEL=\"1 Main St\r\nSpringfield\":;;1 Main St;Springfield;;;\r\n"
                        "X-NICK;CHARSET=ISO-8859-1:J\xF6rgi\r\nTEL;TYPE=\"work,voice\";PREF=1:+1 555\r\nEND:VCARD\r\n");
    return seeds;
}

// Read, written, read again: every card of a mutated stream that reads is written so that it reads
// again to the same card, and writing that gives the same octets. Fixed seeds, so a failure is found
// again as it was; the count keeps the test to a few seconds.
TEST(VCardMutation, EveryCardReadIsWrittenSoThatItReadsAgainEqual)
{
    const QDir corpus = corpusDir();
    if (!corpus.exists()) GTEST_SKIP() << "the real-world files are not beside the project: " << corpus.path().toStdString();
    const QList<QByteArray> seeds = seedCards();
    ASSERT_GT(seeds.size(), 20);
    constexpr int kMutants = 40000;
    std::mt19937 random(20260101);
    QElapsedTimer clock;
    clock.start();
    int read = 0;
    int refused = 0;
    QStringList faults;
    for (int m = 0; m < kMutants; ++m) {
        const QByteArray mutant = mutate(seeds.at(m % seeds.size()), random);
        QList<VCard> cards;
        QString error;
        if (!readVCards(mutant, &cards, &error)) {
            ++refused;
            EXPECT_FALSE(error.isEmpty()) << mutant.toStdString();
            continue;
        }
        ++read;
        for (const VCard& card : std::as_const(cards)) {
            const QByteArray written = writeVCard(card);
            QList<VCard> again;
            QString why;
            if (!readVCards(written, &again, &why) || again.size() != 1) {
                faults << QStringLiteral("mutant %1 written unreadable (%2):\n%3").arg(m).arg(why, QString::fromUtf8(written));
            } else if (!sameCard(again.first(), card)) {
                faults << QStringLiteral("mutant %1 read back otherwise: %2").arg(m).arg(differences(card, again.first()));
            } else if (writeVCard(again.first()) != written) {
                faults << QStringLiteral("mutant %1 written otherwise the second time:\n%2").arg(m).arg(QString::fromUtf8(written));
            }
        }
    }
    std::printf("[ mutation ] %d mutants of %lld cards: %d read, %d refused, %lld faults, %lld ms\n", kMutants,
                qlonglong(seeds.size()), read, refused, qlonglong(faults.size()), qlonglong(clock.elapsed()));
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults; the first:\n" << faults.value(0).toStdString() << "\n"
                                  << faults.value(1).toStdString();
    EXPECT_GT(read, kMutants / 4); // most mutants still read: the round trip was tried on them
}

// The hostile inputs of the fuzzing folder that are cards (named so, or holding a card's BEGIN line):
// files that once crashed or hung a parser, none of them a card anyone meant to write.
QStringList hostileCardFiles()
{
    const QDir dir(corpusDir().filePath(QStringLiteral("new/fuzz-libical")));
    QStringList files;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        if (name.endsWith(u".txt")) continue; // the licences
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) continue;
        if (name.startsWith(u"vcard") || f.readAll().toUpper().contains("BEGIN:VCARD")) files << dir.filePath(name);
    }
    return files;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each hostile file as a card file of a folder store: the listing leaves it out with a reason that
// says what is wrong, or lists it and it reads (maybe in part, each card read whole); within a second,
// the store's folder as it was (a listing writes nothing), and the reader never answers without text.
TEST(VCardHostile, EveryFuzzedFileOfAFolderStoreEndsInAClearErrorOrAReadWithinASecond)
{
    const QStringList files = hostileCardFiles();
    if (files.isEmpty()) GTEST_SKIP() << "the fuzzing folder is not beside the project: " << corpusDir().path().toStdString();
    ASSERT_GE(files.size(), 10);
    QTemporaryDir dir;
    FolderStore store(dir.filePath(QStringLiteral("store")));
    QString error;
    ASSERT_TRUE(store.createCollection(QStringLiteral("Contacts"), {}, &error)) << error.toStdString();
    const QDir contacts(dir.filePath(QStringLiteral("store/Contacts")));
    qint64 slowest = -1;
    QString slowestName;
    int refused = 0;
    int read = 0;
    // Each file as it is, and its lines inside a card's BEGIN and END, so the reader meets them as
    // properties of a card too.
    QList<std::pair<QString, QByteArray>> inputs;
    for (const QString& path : files) {
        const QByteArray data = readAll(path);
        inputs.append({QFileInfo(path).fileName(), data});
        inputs.append({QFileInfo(path).fileName() + QStringLiteral("-in-a-card"),
                       "BEGIN:VCARD\r\nVERSION:3.0\r\n" + data + "\r\nEND:VCARD\r\n"});
    }
    for (const auto& [name, data] : std::as_const(inputs)) {
        // The reader alone: false with a text, or cards.
        {
            QList<VCard> cards;
            QString why;
            if (!readVCards(data, &cards, &why)) {
                EXPECT_FALSE(why.trimmed().isEmpty()) << name.toStdString();
            }
        }
        for (const QString& old : contacts.entryList(QDir::Files)) ASSERT_TRUE(QFile::remove(contacts.filePath(old)));
        const QString file = contacts.filePath(name + QStringLiteral(".vcf"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(data);
        out.close();
        const QStringList before = contacts.entryList(QDir::Files | QDir::Hidden);
        QElapsedTimer clock;
        clock.start();
        QList<StoreItemRef> listed;
        ASSERT_TRUE(store.items(QStringLiteral("Contacts"), &listed, &error)) << name.toStdString() << ": " << error.toStdString();
        const QStringList leftOut = store.skipped(QStringLiteral("Contacts"));
        for (const QString& l : leftOut) {
            EXPECT_TRUE(l.startsWith(name + QStringLiteral(".vcf: "))) << l.toStdString();
            EXPECT_FALSE(l.section(QStringLiteral(": "), 1).trimmed().isEmpty()) << name.toStdString();
        }
        for (const StoreItemRef& item : listed) {
            QByteArray bytes;
            QString etag;
            ASSERT_EQ(store.fetch(QStringLiteral("Contacts"), item.href, &bytes, &etag, &error), StoreResult::Ok) << error.toStdString();
            QList<VCard> cards;
            QString why;
            EXPECT_TRUE(readVCards(bytes, &cards, &why)) << name.toStdString() << ": " << why.toStdString();
            ASSERT_EQ(cards.size(), 1) << name.toStdString();
            // What was read is written so that it reads again, equal.
            QList<VCard> again;
            EXPECT_TRUE(readVCards(writeVCard(cards.first()), &again, &why)) << name.toStdString() << ": " << why.toStdString();
            EXPECT_TRUE(again.size() == 1 && sameCard(again.first(), cards.first())) << name.toStdString();
        }
        const qint64 ms = clock.elapsed();
        EXPECT_LT(ms, qv::testing::scaledMs(1000)) << name.toStdString() << " (bound stretched by " << qv::testing::timeScale() << " for this run's load)";
        if (ms > slowest) {
            slowest = ms;
            slowestName = name;
        }
        EXPECT_EQ(contacts.entryList(QDir::Files | QDir::Hidden), before) << name.toStdString();
        EXPECT_EQ(readAll(file), data) << name.toStdString();
        EXPECT_FALSE(listed.isEmpty() && leftOut.isEmpty()) << name.toStdString() << ": neither listed nor named";
        for (const QString& l : leftOut) std::printf("[ hostile ] %s\n", qPrintable(l.left(200)));
        refused += int(leftOut.size());
        read += int(listed.size());
    }
    std::printf("[ hostile ] %lld inputs of %lld card files: %d cards read, %d left out with their reason; slowest %s, %lld ms\n",
                qlonglong(inputs.size()), qlonglong(files.size()), read, refused, qPrintable(slowestName), qlonglong(slowest));
}

} // namespace
} // namespace qv::sync
