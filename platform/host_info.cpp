/*
 * Describes the host from uname, CPUID and a fixed version number. The real record is built once,
 * on the first call that finds no test record. A test record, published through an atomic pointer,
 * takes its place in hostInfo() and so in the version check too.
 */
#include "platform/host_info.h"

#include <sys/utsname.h>

#include <atomic>
#include <cstring>
#include <tuple>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

namespace platform {
namespace {
std::atomic<const HostInfo*> g_testHost{nullptr};

HostBitness readBitness() {
    utsname name{};
    if (uname(&name) != 0) return HostBitness::Unknown;
    // Matches names such as "x86_64" and "aarch64"; "i686" counts as 32-bit.
    return std::strstr(name.machine, "64") ? HostBitness::Bits64 : HostBitness::Bits32;
}

CpuFeatures readCpuFeatures() {
    CpuFeatures cpu;
#if defined(__i386__) || defined(__x86_64__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx)) {
        cpu.mmx = edx & (1u << 23);
        cpu.sse = edx & (1u << 25);
        cpu.sse2 = edx & (1u << 26);
        cpu.sse3 = ecx & (1u << 0);
        cpu.ssse3 = ecx & (1u << 9);
        cpu.sse41 = ecx & (1u << 19);
        cpu.sse42 = ecx & (1u << 20);
    }
    // Asks for the highest extended leaf first, because a processor may not have leaf 0x80000001.
    if (__get_cpuid_max(0x80000000u, nullptr) > 0x80000000u &&
        __get_cpuid(0x80000001u, &eax, &ebx, &ecx, &edx)) {
        cpu.longMode = edx & (1u << 29);
        cpu.sse4a = ecx & (1u << 6);
    }
#endif
    return cpu;
}

const HostInfo& realHost() {
    static const HostInfo host{HostVersion{10, 0, 0}, readBitness(), readCpuFeatures()};
    return host;
}
}  // namespace

const HostInfo& hostInfo() {
    // Acquire pairs with the release store in the setter, so a reader that sees the pointer also
    // sees the filled record.
    const HostInfo* test = g_testHost.load(std::memory_order_acquire);
    return test ? *test : realHost();
}

void setHostInfoForTesting(const HostInfo* info) { g_testHost.store(info, std::memory_order_release); }

bool isWindowsVersionOrGreater(int major, int minor, int servicePack) {
    const HostVersion& v = hostInfo().version;
    // Compares from the left: 10.0.0 passes 6.1.1 on the major number alone but fails 10.0.1.
    return std::tie(v.major, v.minor, v.servicePack) >= std::tie(major, minor, servicePack);
}
}  // namespace platform
