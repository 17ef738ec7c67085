#include "game/online/session/net_ranked_mutex.h"

#include <cstdio>
#include <cstdlib>

namespace net_ranked_mutex {
// The locks the thread holds, in the order taken (ranks rise, so at most a few).
constexpr int kDepthMax = 8;
thread_local const NetRankedMutex* held[kDepthMax];
thread_local int depth = 0;
}  // namespace net_ranked_mutex

void NetRankedMutex::lock() {
    using namespace net_ranked_mutex;
    if (depth > 0 && held[depth - 1]->rank() >= rank_) {
        std::fprintf(stderr, "lock order inverted: \"%s\" taken while holding \"%s\"\n", name_,
                     held[depth - 1]->name());
        std::abort();
    }
    if (depth >= kDepthMax) std::abort();
    mutex_.lock();
    held[depth++] = this;
}

void NetRankedMutex::unlock() {
    using namespace net_ranked_mutex;
    // Guards release in reverse order; find this lock wherever it sits.
    for (int i = depth - 1; i >= 0; --i) {
        if (held[i] != this) continue;
        for (int j = i; j + 1 < depth; ++j) held[j] = held[j + 1];
        --depth;
        break;
    }
    mutex_.unlock();
}

bool NetRankedMutex::heldHere() const {
    using namespace net_ranked_mutex;
    for (int i = 0; i < depth; ++i) {
        if (held[i] == this) return true;
    }
    return false;
}
