#pragma once

#include "platform/foundation/BytePieces.h"

namespace ns {

// Whole writes on an open file descriptor.
class FileDescriptor {
public:
    // Every byte written (through short writes and interruptions) and on the disk: a
    // full disk may show only at the sync.
    [[nodiscard]] static bool writeAllAndSync(int fd, const BytePieces& bytes);
};

} // namespace ns
