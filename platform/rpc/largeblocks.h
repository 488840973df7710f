// Large answers (the frame of a 100,000-row read is tens of megabytes) are built, sent, received and
// decoded in blocks of their size. By default the C library maps every block past its threshold
// freshly from the kernel and unmaps it when freed, so each large read pays a page fault for every
// page it touches, several times over; on a virtual machine that costs more than the copying
// itself. Programs that move large frames call keepLargeBlocksOnHeap() once at start: blocks up to
// the largest frame then come from the heap and are reused by the next read.
#pragma once

namespace qv::rpc {

// Blocks up to the transport's frame limit are taken from the heap, and up to as much free memory
// stays with the process for the next large answer instead of going back to the kernel at once.
void keepLargeBlocksOnHeap();

} // namespace qv::rpc
