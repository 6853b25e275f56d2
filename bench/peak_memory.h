// The peak resident memory of the process, as the kernel counts it.
#pragma once

#include <fstream>
#include <string>

// VmHWM from /proc/self/status in MiB; 0 when it cannot be read.
inline double PeakResidentMiB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kib = 0;
            status >> kib;
            return kib / 1024.0;
        }
        std::getline(status, key);
    }
    return 0;
}
