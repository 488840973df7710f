// Decodes and encodes 2,500, 5,000 and 10,000 vCards of about 1 KB each (Chinese and English names,
// two addresses, phones, a long note that folds, a kept property) and, in the same run, splits the same
// bytes into lines, the least any reader of the format does. Each size is timed in 7 rounds (or as many
// as the first argument asks, at least 5) and reported by its median; the codec's time is also given per
// card, which stays flat when the codec is linear. The goal rows: the codec at most 10 times the split
// at 10,000 cards, and its time per card at 10,000 within 1.3 times that at 2,500.
// Run: build/bench/vcard/vcard_bench [rounds]
#include "benchsupport.h"
#include "vcardcodec.h"

#include <QList>
#include <QTimeZone>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace qv;
using namespace qv::sync;

namespace {

// Returns the cards end to end in one byte array. Each varying value comes from the index i alone,
// so a given count yields the same bytes on each run and the timings stay comparable.
QByteArray makeCards(int count)
{
    QByteArray all;
    for (int i = 0; i < count; ++i) {
        VCard c;
        // The index is written in hexadecimal and padded to eight digits, so card 10 starts with
        // 0000000a and no two cards of a set share a uid.
        c.uid = QStringLiteral("urn:uuid:%1-0bc3-424c-9c26-36c3e1eff6b1").arg(i, 8, 16, QChar(u'0'));
        c.name = {QString::fromUtf8("\xE6\x9D\x8E"), QString::fromUtf8("\xE5\xB0\x8F\xE6\x98\x8E") + QString::number(i), {},
                  QStringLiteral("Dr."), {}};
        c.formattedName = QStringLiteral("Xiaoming Li %1").arg(i);
        c.nicknames = {QStringLiteral("Ming"), QString::fromUtf8("\xE5\xB0\x8F\xE6\x98\x8E")};
        c.organization = {QString::fromUtf8("\xE5\x8C\x97\xE4\xBA\xAC\xE5\x89\x8D\xE8\xBF\x9B\xE7\xA7\x91\xE6\x8A\x80\xE5\x8F\x91\xE5\xB1\x95\xE6\x9C\x89\xE9\x99\x90\xE5\x85\xAC\xE5\x8F\xB8"),
                          QStringLiteral("Sales, East")};
        // The semicolon here and the comma in the organization are separators in the vCard format,
        // so these values make the codec escape and unescape text.
        c.title = QStringLiteral("Manager; Sales");
        // The day stays within 1 to 28, so the date is valid in every month: i = 39 gives 12 April
        // 1999.
        c.birthday = QDate(1960 + i % 40, 1 + i % 12, 1 + i % 28);
        c.phones = {{{QStringLiteral("work"), QStringLiteral("voice")}, QStringLiteral("+86 10 8888 %1").arg(i % 10000, 4, 10, QChar(u'0'))},
                    {{QStringLiteral("cell")}, QStringLiteral("138 0000 %1").arg(i % 10000, 4, 10, QChar(u'0'))}};
        c.emails = {{{QStringLiteral("work")}, QStringLiteral("li%1@example.com").arg(i)}};
        // The street holds a line break inside its value, which must not be taken for the end of a
        // content line.
        c.addresses = {{{QStringLiteral("work")}, {}, QStringLiteral("Room 1201"),
                        QString::fromUtf8("\xE4\xB8\xAD\xE5\x85\xB3\xE6\x9D\x91\xE5\xA4\xA7\xE8\xA1\x97") + QString::number(i % 300)
                            + QString::fromUtf8("\xE5\x8F\xB7\n\xE6\xB5\xB7\xE6\xB7\x80\xE5\x8C\xBA"),
                        QString::fromUtf8("\xE5\x8C\x97\xE4\xBA\xAC"), {}, QStringLiteral("100080"), QString::fromUtf8("\xE4\xB8\xAD\xE5\x9B\xBD")},
                       {{QStringLiteral("home")}, QStringLiteral("PO Box 7"), {}, QStringLiteral("12 Elm St"),
                        QStringLiteral("Springfield"), QStringLiteral("IL"), QStringLiteral("62701"), QStringLiteral("USA")}};
        c.related = {{{QStringLiteral("spouse")}, QString::fromUtf8("\xE7\x8E\x8B\xE8\x8A\xB3")}};
        // An unmapped property carries its value as raw bytes already in the file's form, which is
        // why the comma in the note is preceded by a backslash here.
        c.unmapped = {{{}, QStringLiteral("NOTE"), {},
                       (QStringLiteral("Met at the trade fair in Shanghai\\, spring; asked for the price list of the "
                                      "new range and a visit in the second quarter. Call back after the holidays. ")
                           + QString::fromUtf8("\xE5\xAE\xA2\xE6\x88\xB7\xE5\xB8\x8C\xE6\x9C\x9B\xE4\xB8\x8B\xE6\x9C\x88\xE5\x86\x8D\xE8\x81\x94\xE7\xB3\xBB")
                                 .repeated(4))
                           .toUtf8()},
                      {QStringLiteral("item1"), QStringLiteral("X-ABLABEL"), {}, QByteArrayLiteral("custom")}};
        c.rev = QDateTime(QDate(2026, 1, 5), QTime(8, 30), QTimeZone::utc());
        all += writeVCard(c);
    }
    return all;
}

} // namespace

int main(int argc, char** argv)
{
    // An argument that is no number reads as 0 and is raised to 5, like any smaller count.
    const int kRounds = argc > 1 ? std::max(5, std::atoi(argv[1])) : 7;
    // Keep these in ascending order: the first size is the base of the growth goal, and the last
    // one supplies the figures of both goals.
    const int sizes[] = {2500, 5000, 10000};
    bench::GoalReport goals("vcard_bench");
    double firstPerCard = 0;
    double lastPerCard = 0;
    double lastRatio = 0;
    std::printf("%8s %10s %12s %12s %12s %8s %14s\n", "cards", "KB", "split ms", "codec ms", "decode ms", "ratio",
                "codec us/card");
    for (const int n : sizes) {
        const QByteArray data = makeCards(n);
        std::vector<double> split;
        std::vector<double> codec;
        std::vector<double> decode;
        // Sums the results of the timed work, so that the work has a visible use and cannot be
        // optimised away.
        qsizetype sink = 0;
        for (int r = 0; r < kRounds; ++r) {
            // The split only stores views into data and copies no text. A last line without a line
            // feed ends at the end of the data, and pos then passes the size and stops the loop.
            split.push_back(bench::millis([&] {
                QList<QByteArrayView> lines;
                qsizetype pos = 0;
                while (pos < data.size()) {
                    qsizetype end = data.indexOf('\n', pos);
                    if (end < 0) end = data.size();
                    lines.append(QByteArrayView(data).sliced(pos, end - pos));
                    pos = end + 1;
                }
                sink += lines.size();
            }));
            // Declared outside the timed block, so that freeing the decoded cards is not counted
            // in the codec's time.
            QList<VCard> cards;
            QString error;
            double decoded = 0;
            codec.push_back(bench::millis([&] {
                // The decode is timed inside the codec's own timing, so the codec figure covers
                // decoding and encoding together.
                decoded = bench::millis([&] {
                    // Cards that cannot be read back would make the figures meaningless, so the
                    // run ends at once.
                    if (!readVCards(data, &cards, &error)) std::abort();
                });
                QByteArray out;
                for (const VCard& c : cards) appendVCard(&out, c);
                sink += out.size();
            }));
            decode.push_back(decoded);
        }
        // Each median is taken over its own list, so the split, codec and decode figures of a row
        // may come from different rounds.
        const double s = bench::median(split);
        const double c = bench::median(codec);
        // Milliseconds times 1000 over the number of cards gives microseconds per card: 50 ms for
        // 2,500 cards is 20.
        std::printf("%8d %10lld %12.2f %12.2f %12.2f %8.1f %14.2f\n", n, static_cast<long long>(data.size() / 1024), s, c,
                    bench::median(decode), c / s, c * 1000.0 / n);
        std::fflush(stdout);
        if (sink == 0) return 1;
        if (n == sizes[0]) firstPerCard = c * 1000.0 / n;
        // Overwritten for each size, so after the loop this and the ratio belong to the largest
        // set.
        lastPerCard = c * 1000.0 / n;
        lastRatio = c / s;
    }
    goals.add(QStringLiteral("vCard decode and encode, 10,000 cards"), QStringLiteral("split into lines"),
              QStringLiteral("%1 us a card").arg(lastPerCard, 0, 'f', 2), lastRatio, 10.0);
    // The measured value is a quotient of two times per card: 20 us at the first size and 24 us at
    // the last give 1.2, which is within 1.3.
    goals.add(QStringLiteral("vCard codec per card, 10,000 against 2,500"), QStringLiteral("%1 us").arg(firstPerCard, 0, 'f', 2),
              QStringLiteral("%1 us").arg(lastPerCard, 0, 'f', 2), lastPerCard / firstPerCard, 1.3);
    goals.print();
    return 0;
}
