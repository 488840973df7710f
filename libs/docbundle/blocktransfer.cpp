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

// Why a block of length bytes cannot follow done of total bytes; empty when it can.
QString blockFault(qint32 length, qint64 received, qint64 done, qint64 total)
{
    if (length == 0)
        return QStringLiteral("an empty block");
    if (received != length || length > kTransferBlockSize || done + length > total)
        return QStringLiteral("a block longer than announced");
    if (length < kTransferBlockSize && done + length < total)
        return QStringLiteral("a short block before the end");
    return {};
}

} // namespace

BlockRun receiveBlocks(LongDataField& field, qint64 total, QIODevice& sink, const BlockHooks& hooks)
{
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
        if (const QString fault = blockFault(length, buffer.size(), step.bytes, total); !fault.isEmpty())
            return ended(BlockEnd::BadBlock, step.bytes,
                         ErrorInfo::make(err::BadFormat, QStringLiteral("The data server sent ") + fault
                                                             + QStringLiteral(" of a stored file.")));
        if (sink.write(buffer.constData(), length) != length)
            return ended(BlockEnd::LocalFailed, step.bytes);
        step.bytes += length;
        step.length = length;
        ++step.blocks;
        if (hooks.progressed)
            hooks.progressed(step);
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
