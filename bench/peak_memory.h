// The resident memory of the process, as the kernel counts it.
#pragma once

#include <fstream>
#include <string>

// A size from /proc/self/status ("VmHWM:", "VmRSS:") in MiB; 0 when it
// cannot be read.
inline double StatusMiB(const std::string& wanted)
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == wanted) {
            double kib = 0;
            status >> kib;
            return kib / 1024.0;
        }
        std::getline(status, key);
    }
    return 0;
}

// The peak resident memory.
inline double PeakResidentMiB()
{
    return StatusMiB("VmHWM:");
}

// The resident memory now.
inline double ResidentMiB()
{
    return StatusMiB("VmRSS:");
}
