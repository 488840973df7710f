// The one block loop of every file transfer: blocks of 4,096 with the abort test before and the
// progress callback after each, loads carrying several blocks walked the same way, and blocks of a
// wrong length refused, against a scripted field.
#include "docbundle/blocktransfer.h"

#include <gtest/gtest.h>

#include <QBuffer>

namespace qv::docbundle {
namespace {

// Answers Load with the lengths queued (the bytes counting up), and records every Save.
class ScriptedField final : public LongDataField {
public:
    QList<qint32> lengths;
    QList<qint32> saved;
    // Counted from 1, so the default 0 matches no call and every Save succeeds.
    qint32 failSaveAt = 0; // the n-th Save answers -1
    qint32 InitLoading(const QString&, const QString&, const QString&, qint32) override { return 0; }
    qint32 Load(QByteArray& Buffer) override
    {
        // A Load beyond the script fails like a refused one, so a loop that asks once too often
        // shows up as ServerFailed.
        if (lengths.isEmpty())
            return -1;
        const qint32 n = lengths.takeFirst();
        // A queued -1 still needs a valid buffer size, hence the floor of 0. Every byte is the
        // same letter, so these tests check lengths and not content.
        Buffer = QByteArray(qMax(n, 0), 'b');
        return n;
    }
    qint32 AbortLoading() override { return 0; }
    qint32 InitSaving(const QString&, const QString&, const QString&) override { return 0; }
    qint32 Save(const QByteArray& Buffer, qint32 BytesToWrite) override
    {
        // The size before this call plus one is the number of this call. A refused block is not
        // recorded, so saved lists the accepted ones.
        if (qint32(saved.size()) + 1 == failSaveAt)
            return -1;
        // The buffer has to be cut to the block, so a last block of 1808 must not arrive in a
        // buffer of 4096.
        EXPECT_EQ(Buffer.size(), BytesToWrite);
        saved << BytesToWrite;
        return 0;
    }
    qint32 SubmitSaving() override { return 0; }
    qint32 AbortSaving() override { return 0; }
    qint32 Duplicate(const QString&, const QString&, const QString&, const QString&) override { return 0; }
};

TEST(BlockTransfer, ReceivesInBlocksAndRefusesBlocksOfAWrongLengthOnce)
{
    struct Case {
        const char* name;
        qint64 total;
        QList<qint32> lengths;
        BlockEnd end;
        qint64 bytes;
    };
    // A block must be exactly as long as the smaller of 4096 and what is left. With a total of
    // 10000, 5904 bytes are left after the first block, so a block of 100 is refused; with 5000,
    // 904 are left and 4096 is too long. The empty case queues nothing, so it can end in Done only
    // if Load is not called at all.
    const Case cases[] = {
        {"whole blocks and a short last one", 10000, {4096, 4096, 1808}, BlockEnd::Done, 10000},
        {"exactly two blocks", 8192, {4096, 4096}, BlockEnd::Done, 8192},
        {"nothing stored", 0, {}, BlockEnd::Done, 0},
        {"an empty block", 10000, {4096, 0}, BlockEnd::BadBlock, 4096},
        {"a short block before the end", 10000, {4096, 100, 4096}, BlockEnd::BadBlock, 4096},
        {"a block above the block size", 10000, {5000}, BlockEnd::BadBlock, 0},
        {"a block past the announced length", 5000, {4096, 4096}, BlockEnd::BadBlock, 4096},
        {"a refused load", 10000, {4096, -1}, BlockEnd::ServerFailed, 4096},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedField field;
        field.lengths = c.lengths;
        QByteArray bytes;
        QBuffer sink(&bytes);
        ASSERT_TRUE(sink.open(QIODevice::WriteOnly));
        const BlockRun run = receiveBlocks(field, c.total, sink);
        EXPECT_EQ(run.end, c.end);
        EXPECT_EQ(run.bytes, c.bytes);
        EXPECT_EQ(bytes.size(), c.bytes) << "nothing of a refused block is written";
        // The run carries an error of its own just for a bad block; after a refused load its
        // number stays 0.
        EXPECT_EQ(run.error.number != 0, c.end == BlockEnd::BadBlock);
    }
}

TEST(BlockTransfer, ALoadOfSeveralBlocksIsWalkedBlockByBlockAndRefusedWhole)
{
    constexpr qint32 kCall = 3 * kTransferBlockSize;
    struct Case {
        const char* name;
        qint64 total;
        QList<qint32> lengths;
        int abortAt; // the n-th abort test answers true (0: never)
        BlockEnd end;
        qint64 bytes;
        qint64 loads; // Load calls made
    };
    // The abort test is counted per block, not per call. Test 2 falls inside the first call, so
    // 4096 bytes are written although 12288 were loaded; test 4 comes after the three blocks of
    // that call and before the second Load, so loads stays 1. With a total of 20000, 7712 bytes
    // are left after the first call, and a second one of 12288 is refused without writing its
    // first block.
    const Case cases[] = {
        {"two full calls and a short last one", 30000, {kCall, kCall, 5424}, 0, BlockEnd::Done, 30000, 3},
        {"one call shorter than a block", 100, {100}, 0, BlockEnd::Done, 100, 1},
        {"aborted inside the first call", 30000, {kCall}, 2, BlockEnd::Aborted, 4096, 1},
        {"aborted before the second call", 30000, {kCall, kCall}, 4, BlockEnd::Aborted, kCall, 1},
        {"a call of a single block before the end", 30000, {kCall, 4096}, 0, BlockEnd::BadBlock, kCall, 2},
        {"a call longer than asked", 30000, {kCall + 1}, 0, BlockEnd::BadBlock, 0, 1},
        {"a call past the announced length", 20000, {kCall, kCall}, 0, BlockEnd::BadBlock, kCall, 2},
        {"an empty call", 30000, {0}, 0, BlockEnd::BadBlock, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedField field;
        field.lengths = c.lengths;
        QByteArray bytes;
        QBuffer sink(&bytes);
        ASSERT_TRUE(sink.open(QIODevice::WriteOnly));
        int asked = 0;
        QList<qint32> steps;
        BlockHooks hooks;
        // The count starts at 1 on the first test, so an abortAt of 0 is never reached.
        hooks.aborted = [&] { return ++asked == c.abortAt; };
        hooks.progressed = [&](const BlockStep& s) { steps << s.length; };
        const BlockRun run = receiveBlocks(field, c.total, sink, hooks, kCall);
        EXPECT_EQ(run.end, c.end);
        EXPECT_EQ(run.bytes, c.bytes);
        EXPECT_EQ(bytes.size(), c.bytes) << "nothing of a refused call is written";
        // Each Load takes one length off the queue, so the difference is the number of calls
        // answered from it.
        EXPECT_EQ(qint64(c.lengths.size() - field.lengths.size()), c.loads);
        // A step shorter than a block is allowed just as the last one of a completed transfer,
        // such as the final 1328 bytes of 30000.
        for (int i = 0; i < steps.size(); ++i)
            EXPECT_TRUE(steps[i] == kTransferBlockSize || (i == steps.size() - 1 && run.bytes == c.total))
                << "block " << i << " of " << steps[i] << " bytes";
        if (c.end == BlockEnd::Done) {
            // Rounded up to whole blocks: 30000 gives 34095 / 4096 = 8 tests, three for each full
            // call and two for the last 5424 bytes.
            EXPECT_EQ(asked, int((c.total + kTransferBlockSize - 1) / kTransferBlockSize)) << "one test a block";
        }
    }
}

TEST(BlockTransfer, SendsInBlocksWithTheAbortTestBeforeAndTheProgressAfterEach)
{
    QByteArray data(10000, 'a');
    QBuffer source(&data);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    ScriptedField field;
    QStringList seen;
    BlockHooks hooks;
    hooks.aborted = [&] {
        seen << QStringLiteral("abort?");
        return false;
    };
    // The text reads blocks:bytes/total+length, where blocks and bytes already include the block
    // just sent.
    hooks.progressed = [&](const BlockStep& s) { seen << QStringLiteral("%1:%2/%3+%4").arg(s.blocks).arg(s.bytes).arg(s.total).arg(s.length); };
    const BlockRun run = sendBlocks(field, source, data.size(), hooks);
    EXPECT_EQ(run.end, BlockEnd::Done);
    EXPECT_EQ(field.saved, (QList<qint32>{4096, 4096, 1808}));
    // The strict alternation also shows that no abort test follows the last block.
    EXPECT_EQ(seen, (QStringList{"abort?", "1:4096/10000+4096", "abort?", "2:8192/10000+4096", "abort?", "3:10000/10000+1808"}));

    // An abort between blocks stops before the next; a refused save and a source that ends early
    // stop where they happen.
    struct Case {
        const char* name;
        qint64 size;
        int abortAt;
        qint32 failSaveAt;
        BlockEnd end;
        QList<qint32> saved;
    };
    // The source holds 10000 bytes. When 12000 are announced, the third block should have 3808 but
    // just 1808 are left, so the run ends in LocalFailed and nothing of that block is saved.
    const Case cases[] = {
        {"aborted before the second block", 10000, 2, 0, BlockEnd::Aborted, {4096}},
        {"a refused second block", 10000, 0, 2, BlockEnd::ServerFailed, {4096}},
        {"a source shorter than announced", 12000, 0, 0, BlockEnd::LocalFailed, {4096, 4096}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The source is shared with the send above and with the other cases, which leave it
        // part-way or at its end.
        ASSERT_TRUE(source.seek(0));
        ScriptedField f;
        f.failSaveAt = c.failSaveAt;
        int asked = 0;
        BlockHooks h;
        h.aborted = [&] { return ++asked == c.abortAt; };
        const BlockRun r = sendBlocks(f, source, c.size, h);
        EXPECT_EQ(r.end, c.end);
        EXPECT_EQ(f.saved, c.saved);
    }
}

} // namespace
} // namespace qv::docbundle
