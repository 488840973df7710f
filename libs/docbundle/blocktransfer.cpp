#include "docbundle/blocktransfer.h"

#include <QIODevice>

#include <algorithm>

namespace qv::docbundle {
namespace {

bool abortedNow(const BlockHooks& hooks)
{
    return hooks.aborted && hooks.aborted();
}

BlockRun ended(BlockEnd end, qint64 bytes, ErrorInfo error = {})
{
    return BlockRun{end, bytes, std::move(error)};
}

// Why a load answer of length bytes, asked for callSize, cannot follow done of total bytes; empty
// when it can.
QString blockFault(qint32 length, qint64 received, qint64 done, qint64 total, qint32 callSize)
{
    if (length == 0)
        return QStringLiteral("an empty block");
    if (received != length || length > callSize || done + length > total)
        return QStringLiteral("a block longer than announced");
    if (length < callSize && done + length < total)
        return QStringLiteral("a short block before the end");
    return {};
}

} // namespace

BlockRun receiveBlocks(LongDataField& field, qint64 total, QIODevice& sink, const BlockHooks& hooks, qint32 callSize)
{
    // A call size that is no whole number of blocks within the bound is the caller's mistake: the
    // loop expects single blocks, so answers of any other length are refused as such.
    if (callSize <= 0 || callSize > kMaxLoadCallSize || callSize % kTransferBlockSize != 0)
        callSize = kTransferBlockSize;
    BlockStep step;
    step.total = total;
    QByteArray buffer;
    while (step.bytes < total) {
        if (abortedNow(hooks))
            return ended(BlockEnd::Aborted, step.bytes);
        buffer.clear();
        const qint32 length = field.Load(buffer);
        if (length < 0)
            return ended(BlockEnd::ServerFailed, step.bytes);
        if (const QString fault = blockFault(length, buffer.size(), step.bytes, total, callSize); !fault.isEmpty())
            return ended(BlockEnd::BadBlock, step.bytes,
                         ErrorInfo::make(err::BadFormat, QStringLiteral("The data server sent ") + fault
                                                             + QStringLiteral(" of a stored file.")));
        for (qint32 at = 0; at < length; at += kTransferBlockSize) {
            // The first block of a call had its test before the call.
            if (at > 0 && abortedNow(hooks))
                return ended(BlockEnd::Aborted, step.bytes);
            const qint32 n = std::min(kTransferBlockSize, length - at);
            if (sink.write(buffer.constData() + at, n) != n)
                return ended(BlockEnd::LocalFailed, step.bytes);
            step.bytes += n;
            step.length = n;
            ++step.blocks;
            if (hooks.progressed)
                hooks.progressed(step);
        }
    }
    return ended(BlockEnd::Done, step.bytes);
}

BlockRun sendBlocks(LongDataField& field, QIODevice& source, qint64 size, const BlockHooks& hooks)
{
    BlockStep step;
    step.total = size;
    while (step.bytes < size) {
        if (abortedNow(hooks))
            return ended(BlockEnd::Aborted, step.bytes);
        const qint32 length = qint32(std::min<qint64>(kTransferBlockSize, size - step.bytes));
        const QByteArray buffer = source.read(length);
        // A file that shrank or cannot be read any further is not sent short.
        if (buffer.size() != length)
            return ended(BlockEnd::LocalFailed, step.bytes);
        if (field.Save(buffer, length) < 0)
            return ended(BlockEnd::ServerFailed, step.bytes);
        step.bytes += length;
        step.length = length;
        ++step.blocks;
        if (hooks.progressed)
            hooks.progressed(step);
    }
    return ended(BlockEnd::Done, step.bytes);
}

} // namespace qv::docbundle
