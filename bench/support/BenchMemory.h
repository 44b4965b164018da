#pragma once

// The benchmark process's resident memory as /proc/self/status gives it, in megabytes:
// now, and at its peak since the peak was last started afresh.
class BenchMemory {
public:
    static double residentMegabytes();
    static double peakResidentMegabytes();
    // The peak starts again from what is resident now.
    static void resetPeak();
};
