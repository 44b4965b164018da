#pragma once

#include <QtGlobal>

// The test process's resident memory at its peak, as /proc/self/status tells it, for a
// test where memory is the point. Each case runs in a process of its own.
class PeakMemory {
public:
    // Starts the peak afresh from what is resident now, and answers that, in bytes.
    static qint64 reset();
    // How far the peak has gone above `from` (what reset() answered), in bytes.
    static qint64 growthSince(qint64 from);
};
