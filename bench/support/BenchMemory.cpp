/*
 * Reads the process's current and peak resident memory from the kilobyte figures in
 * /proc/self/status, as megabytes, and starts the peak afresh by writing to /proc/self/clear_refs.
 */
#include "support/BenchMemory.h"

#include <fstream>
#include <string>

namespace {

double statusMegabytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(field.size())) / 1024.0;
    }
    // A missing field or an unreadable file gives 0.
    return 0;
}

} // namespace

double BenchMemory::residentMegabytes()
{
    return statusMegabytes("VmRSS:");
}

double BenchMemory::peakResidentMegabytes()
{
    return statusMegabytes("VmHWM:");
}

void BenchMemory::resetPeak()
{
    // "5" starts the peak afresh (Linux 4.0 and later).
    std::ofstream("/proc/self/clear_refs") << "5";
}
