// The local frame trace: with AMBRELLE_NET_TRACE=<file> set, every queued lock-step frame writes
// "frame, hash" (the world's state hash in hex) to that file, so two machines' runs can be
// compared afterwards. It only writes; nothing of it reaches a peer. Main thread only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

class NetFrameTrace {
public:
    static constexpr const char* kVariable = "AMBRELLE_NET_TRACE";

    // Opened at the file the environment names; null when unset or the file cannot be opened.
    static std::unique_ptr<NetFrameTrace> fromEnvironment();
    static std::unique_ptr<NetFrameTrace> open(const std::string& path);
    ~NetFrameTrace();

    void record(std::uint32_t frame, std::uint64_t hash);

private:
    explicit NetFrameTrace(std::FILE* file) : file_(file) {}
    std::FILE* file_;
};
