#include "engine/core/util/merge_sort.h"

#include <algorithm>
#include <utility>

// Bottom-up: runs of width 1, 2, 4, ... are merged pairwise from one buffer into the other.
void mergeSortByKey(std::size_t count, KeyedEntry* entries, KeyedEntry* scratch) {
    if (count < 2) return;
    KeyedEntry* from = entries;
    KeyedEntry* to = scratch;
    for (std::size_t width = 1; width < count; width *= 2) {
        for (std::size_t start = 0; start < count; start += 2 * width) {
            const std::size_t middle = std::min(start + width, count);
            const std::size_t end = std::min(start + 2 * width, count);
            std::size_t left = start, right = middle, out = start;
            while (left < middle && right < end)
                to[out++] = *from[left].key > *from[right].key ? from[right++] : from[left++];
            while (left < middle) to[out++] = from[left++];
            while (right < end) to[out++] = from[right++];
        }
        std::swap(from, to);
    }
    if (from != entries) std::copy(from, from + count, entries);
}
