// The one block loop of every file transfer through a LongDataField (combined documents, the tree
// and product-image library, the attachments): the bytes move in blocks of kTransferBlockSize.
// Before each block the caller's abort test is asked; after each block its progress callback is
// told what has moved, which is where a host lets its message loop run. A load may hand over
// several blocks in one call (the block size the caller's InitLoading asked for, a whole number of
// blocks): the loop then walks the call's bytes block by block, so the abort test and the progress
// keep their per-block rhythm while the round trips become fewer. A call's answer that is empty,
// shorter than asked before the end, or longer than asked or than what is left of the announced
// length is refused before any of it is written, so no caller has to. Only one call's bytes are
// held in memory at a time.
//
// The loop neither begins nor ends the server's transfer: the caller has had InitLoading (which
// gave the total) or InitSaving answered, and afterwards calls SubmitSaving, or AbortLoading /
// AbortSaving when the loop ended otherwise than Done and the transfer is still open there (an abort
// test may have aborted it already; a failed server call has ended it). A server failure leaves the
// reason in the session's error information, untouched by the loop.
#pragma once

#include "docbundle/longdatafield.h"

#include "errorinfo.h"

#include <QtGlobal>

#include <functional>

class QIODevice;

namespace qv::docbundle {

inline constexpr qint32 kTransferBlockSize = 4096;
// The most bytes a download asks the data server for in one call: 64 blocks.
inline constexpr qint32 kMaxLoadCallSize = 64 * kTransferBlockSize;

// What has moved when a block has.
struct BlockStep {
    qint64 blocks = 0; // blocks moved so far, this one included
    qint64 bytes = 0;  // bytes moved so far
    qint64 total = 0;  // bytes of the whole transfer
    qint32 length = 0; // bytes of this block: kTransferBlockSize but for a last, shorter one
};

struct BlockHooks {
    // Asked before every block; true ends the loop with Aborted. None: never aborted.
    std::function<bool()> aborted;
    // Told after every block.
    std::function<void(const BlockStep&)> progressed;
};

enum class BlockEnd {
    Done,         // every byte moved
    Aborted,      // the abort test answered true
    ServerFailed, // Load or Save answered below 0
    LocalFailed,  // the local device could not be read or written (its errorString says why)
    BadBlock,     // the server sent a block of a wrong length (BlockRun::error says which)
};

struct BlockRun {
    BlockEnd end = BlockEnd::Done;
    qint64 bytes = 0; // bytes moved before the loop ended
    ErrorInfo error;  // for BadBlock
};

// Loads total bytes of a loading the server has begun into sink; each Load answers callSize bytes
// (what InitLoading asked for: a whole number of blocks, at most kMaxLoadCallSize) but the last.
[[nodiscard]] BlockRun receiveBlocks(LongDataField& field, qint64 total, QIODevice& sink, const BlockHooks& hooks = {},
                                     qint32 callSize = kTransferBlockSize);
// Saves size bytes read from source into a saving the server has begun.
[[nodiscard]] BlockRun sendBlocks(LongDataField& field, QIODevice& source, qint64 size, const BlockHooks& hooks = {});

} // namespace qv::docbundle
