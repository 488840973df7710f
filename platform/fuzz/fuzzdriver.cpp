// Half of the mutated inputs come from the target's own mutator when it has one: words of the
// target's language reach deeper than random bytes, and random bytes find what words never try.
#include "fuzzdriver.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>

#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace qv::fuzz {

namespace {

// Largest input a mutation may build; larger ones only slow the run down.
constexpr qsizetype kMaxInput = 400'000;

// The entries contain zero bytes, so they cannot be used as C strings: whoever reads one has to
// pass the length of 4.
const char* const kEdges[] = {"\x00\x00\x00\x00", "\xFF\xFF\xFF\xFF", "\x7F\xFF\xFF\xFF", "\x80\x00\x00\x00",
                              "\x00\x00\x00\x01", "\xFF\xFF\xFF\xFE", "\x00\x00\x01\x00", "\x00\x10\x00\x00"};

} // namespace

// Applies one to four changes, each to the result of the one before. The result depends only on
// the two inputs and the state of the generator, and it may be empty.
QByteArray mutateBytes(const QByteArray& input, const QByteArray& other, QRandomGenerator& random)
{
    QByteArray out = input;
    const int steps = 1 + int(random.bounded(4));
    for (int i = 0; i < steps; ++i) {
        // A position from 0 to the size inclusive, so an insertion can also land at the end. The
        // upper limit of bounded() is exclusive, hence the + 1.
        const int at = out.isEmpty() ? 0 : int(random.bounded(int(out.size()) + 1));
        switch (random.bounded(6)) {
        case 0: // a byte changed
            if (!out.isEmpty())
                out[int(random.bounded(int(out.size())))] = char(random.bounded(256));
            break;
        case 1: // a slice removed
            // At the very end there is nothing to remove. With 10 bytes and position 7, between 1
            // and 3 bytes go.
            if (at < out.size())
                out.remove(at, 1 + int(random.bounded(int(out.size()) - at)));
            break;
        case 2: { // a slice repeated many times
            if (out.isEmpty())
                break;
            const int from = int(random.bounded(int(out.size())));
            // The slice stays inside the input: with 10 bytes and a start at 8 it has 1 or 2
            // bytes, and it never exceeds 16.
            const int length = 1 + int(random.bounded(qMin(16, int(out.size()) - from)));
            const QByteArray slice = out.mid(from, length);
            // Half of the draws stay at 50 repeats or fewer, the others go up to 3000, so one step
            // adds at most 16 * 3000 = 48000 bytes. A result that would reach kMaxInput is not
            // built and the step changes nothing.
            const int times = 1 + int(random.bounded(random.bounded(2) ? 50 : 3000));
            if (out.size() + slice.size() * times < kMaxInput)
                out.insert(from, slice.repeated(times));
            break;
        }
        case 3: { // four bytes overwritten with a length at its edge
            const QByteArray edge(kEdges[random.bounded(int(std::size(kEdges)))], 4);
            if (out.size() >= 4) {
                // The last possible start is size - 4, so the overwrite never lengthens the input;
                // with exactly 4 bytes the start is 0.
                const int from = int(random.bounded(int(out.size()) - 3));
                out.replace(from, 4, edge);
            } else {
                out.append(edge);
            }
            break;
        }
        case 4: // a piece of another input spliced in
            // The check counts all of the other input although only a piece is inserted, so the
            // limit holds whichever piece is drawn.
            if (!other.isEmpty() && out.size() + other.size() < kMaxInput) {
                const int from = int(random.bounded(int(other.size())));
                out.insert(at, other.mid(from, 1 + int(random.bounded(int(other.size()) - from))));
            }
            break;
        default: // cut short
            // The new length is below the old one, so at least one byte is lost and possibly all.
            if (!out.isEmpty())
                out.truncate(int(random.bounded(int(out.size()))));
            break;
        }
    }
    return out;
}

// Runs the corpus unchanged, then mutates entries of it until the time is up. Returns 2 when there
// is no folder argument or no readable input, otherwise 0.
int runSeeded(int argc, char** argv, const char* name, TestOneInput target, const Mutator& mutate)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS-FOLDER [SECONDS [SEED]]\n", name);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Text that is not a number gives 0 seconds, which runs the corpus without mutations.
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 20;
    const quint32 seed = argc > 3 ? quint32(std::strtoul(argv[3], nullptr, 10)) : 20'030'315u;
    QList<QByteArray> corpus;
    // Sorted by name because the generator picks inputs by index: the same seed meets the same
    // inputs only if their order is fixed. Files that cannot be opened are left out.
    for (const QString& file : folder.entryList(QDir::Files, QDir::Name)) {
        QFile in(folder.filePath(file));
        if (in.open(QIODevice::ReadOnly))
            corpus << in.readAll();
    }
    // The loop below draws an index from the corpus size, which needs at least one entry.
    if (corpus.isEmpty()) {
        std::fprintf(stderr, "%s: no corpus in %s\n", name, argv[1]);
        return 2;
    }
    const auto run = [target](const QByteArray& input) {
        target(reinterpret_cast<const std::uint8_t*>(input.constData()), std::size_t(input.size()));
    };
    for (const QByteArray& input : std::as_const(corpus))
        run(input);
    QRandomGenerator random(seed);
    QElapsedTimer clock;
    clock.start();
    qint64 runs = 0;
    // The clock is read between runs, so a slow input can overrun the limit. A seed fixes the
    // sequence of inputs, not how many of them are reached.
    while (clock.elapsed() < qint64(seconds) * 1000) {
        const QByteArray& input = corpus.at(int(random.bounded(int(corpus.size()))));
        // Without a mutator the second draw is skipped and every input goes through mutateBytes.
        if (mutate && random.bounded(2))
            run(mutate(input, random));
        else
            run(mutateBytes(input, corpus.at(int(random.bounded(int(corpus.size())))), random));
        ++runs;
    }
    std::printf("%s: %zu corpus inputs, %lld mutated inputs in %d s, seed %u\n", name, std::size_t(corpus.size()),
                static_cast<long long>(runs), seconds, seed);
    return 0;
}

} // namespace qv::fuzz
