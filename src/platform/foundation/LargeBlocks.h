#pragma once

#include <QString>

namespace ns {

// The process's allocator keeps the blocks of large texts for reuse instead of handing
// each back to the system when it is freed: an editor's whole-text snapshots of a large
// file come and go on every keystroke, and fresh pages from the system cost more than
// the copy that fills them. Called once, at start-up.
class LargeBlocks {
public:
    static void keepForReuse();
    // Asks the system to back the whole large pages inside a block not yet written with
    // large pages: a fresh page costs a fault, and a large text's room has thousands.
    static void preferLargePages(void* block, long long bytes);
    // An empty text with room for `units`, its large pages asked for as above.
    static QString textWithRoomFor(qsizetype units);
};

} // namespace ns
