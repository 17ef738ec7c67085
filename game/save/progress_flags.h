// The flag rule the progress operations share; only game/save's sources include this.
#pragma once

#include "game/save/bit_set.h"

// Setting a clear flag also sets its new bit; setting a set flag changes nothing. Clearing a
// flag clears it, and its new bit too when it was already clear. Answers whether it was set.
template <std::size_t Bytes>
bool applyFlagWithNews(LBitSet<Bytes>& flags, LBitSet<Bytes>& news, int n, bool set) {
    bool was = flags.test(n);
    if (set) {
        if (!was) news.set(n);
        flags.set(n);
    } else {
        if (!was) news.set(n, false);
        flags.set(n, false);
    }
    return was;
}
