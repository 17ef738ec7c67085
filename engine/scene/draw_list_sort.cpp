#include <cstring>
#include <utility>

#include "engine/scene/draw_list_sort_local.h"
#include "engine/scene/node.h"

namespace {

constexpr int kDigits = 16;  // bytes of an entry, least significant first

int digitOf(RDrawSortEntry entry, int digit) {
    return int(entry >> (8 * digit)) & 0xFF;
}

// The bytes in which some entry differs from the first: only those need a pass.
std::uint32_t varyingDigits(const RDrawSortEntry* entries, int count) {
    RDrawSortEntry differ = 0;
    for (int i = 1; i < count; ++i) differ |= entries[i] ^ entries[0];
    std::uint32_t digits = 0;
    for (int d = 0; d < kDigits; ++d) {
        if (digitOf(differ, d)) digits |= 1u << d;
    }
    return digits;
}

// One stable counting pass on byte digit, from in to out.
void scatterByDigit(const RDrawSortEntry* in, RDrawSortEntry* out, int count, int digit) {
    int start[256] = {};
    for (int i = 0; i < count; ++i) ++start[digitOf(in[i], digit)];
    int total = 0;
    for (int& bucket : start) total += std::exchange(bucket, total);
    for (int i = 0; i < count; ++i) out[start[digitOf(in[i], digit)]++] = in[i];
}

}  // namespace

// A least-significant-digit radix sort over (key, address): each pass is stable, so the entries
// end ordered by the whole 128-bit value, which is the order a comparison sort gives. Bytes that
// are the same in every entry (most of the key's upper fields, the addresses' upper bytes) are
// skipped.
void sortNodesByKey(RNode** list, int count, RDrawSortEntry* scratch) {
    if (count < 2) return;
    RDrawSortEntry* a = scratch;
    RDrawSortEntry* b = scratch + count;
    for (int i = 0; i < count; ++i) {
        a[i] = RDrawSortEntry(list[i]->sortKey()) << 64 |
               RDrawSortEntry(reinterpret_cast<std::uintptr_t>(list[i]));
    }
    const std::uint32_t digits = varyingDigits(a, count);
    for (int d = 0; d < kDigits; ++d) {
        if (!(digits & (1u << d))) continue;
        scatterByDigit(a, b, count, d);
        std::swap(a, b);
    }
    for (int i = 0; i < count; ++i) {
        list[i] = reinterpret_cast<RNode*>(std::uintptr_t(std::uint64_t(a[i])));
    }
}
