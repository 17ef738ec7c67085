/*
 * Writes one text line per recorded frame to a file that opening has emptied first. The
 * constructor is reached only through open() with a file that did open, so record() and the
 * destructor use file_ without a null test.
 */
#include "game/online/session/net_frame_trace.h"

#include <cinttypes>
#include <cstdlib>

std::unique_ptr<NetFrameTrace> NetFrameTrace::fromEnvironment() {
    const char* path = std::getenv(kVariable);
    if (!path || !*path) return nullptr;
    return open(path);
}

std::unique_ptr<NetFrameTrace> NetFrameTrace::open(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        std::fprintf(stderr, "lock-step: cannot write the frame trace \"%s\"\n", path.c_str());
        return nullptr;
    }
    return std::unique_ptr<NetFrameTrace>(new NetFrameTrace(file));
}

NetFrameTrace::~NetFrameTrace() {
    std::fclose(file_);
}

void NetFrameTrace::record(std::uint32_t frame, std::uint64_t hash) {
    std::fprintf(file_, "%" PRIu32 ", %016" PRIx64 "\n", frame, hash);
}
