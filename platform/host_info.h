// What the program knows of its host: the operating-system class it answers to, the word size
// and the processor's features. The game's checks are written against Windows version numbers,
// so this host answers as Windows 10 (10.0, no service pack). Any thread may call.
#pragma once

namespace platform {
struct HostVersion {
    int major = 0;
    int minor = 0;
    int servicePack = 0;
};

enum class HostBitness { Bits32, Bits64, Unknown };

// Feature flags from CPUID leaf 1 and, where the processor has it, leaf 0x80000001.
struct CpuFeatures {
    bool mmx = false;
    bool sse = false;
    bool sse2 = false;
    bool sse3 = false;
    bool ssse3 = false;
    bool sse41 = false;
    bool sse42 = false;
    bool longMode = false;
    bool sse4a = false;
};

struct HostInfo {
    HostVersion version;
    HostBitness bitness = HostBitness::Unknown;
    CpuFeatures cpu;
};

// Read once on first use; the stand-in set for tests while there is one.
const HostInfo& hostInfo();
// Replaces what hostInfo() answers until called again with null. The caller keeps the record alive.
void setHostInfoForTesting(const HostInfo* info);

// True when the host's version is at least major.minor with at least that service pack.
bool isWindowsVersionOrGreater(int major, int minor, int servicePack);
}  // namespace platform
