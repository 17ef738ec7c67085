// Stable merge sorts: of keyed entries, ascending by key (the render context orders its displays
// with it), and of any items by a comparison (2D screens order their objects with it). Any
// thread may call on its own entries.
#pragma once

#include <cstddef>
#include <cstdint>

struct KeyedEntry {
    void* payload;            // opaque to the sort
    const std::int32_t* key;  // read during the sort
};

// Sorts count entries in place; scratch holds count entries and is overwritten. Entries with
// equal keys keep their order.
void mergeSortByKey(std::size_t count, KeyedEntry* entries, KeyedEntry* scratch);

// Sorts count items stably by less (a strict weak order); scratch holds count items and is
// overwritten. Bottom-up: runs of width 1, 2, 4, ... are merged pairwise from one buffer into
// the other, and the result is copied back when it ends in scratch.
template <class T, class Less>
void mergeSortStable(T* items, T* scratch, std::size_t count, Less less) {
    if (count < 2) return;
    T* from = items;
    T* to = scratch;
    for (std::size_t width = 1; width < count; width *= 2) {
        for (std::size_t start = 0; start < count; start += 2 * width) {
            const std::size_t middle = start + width < count ? start + width : count;
            const std::size_t end = start + 2 * width < count ? start + 2 * width : count;
            std::size_t left = start, right = middle, out = start;
            while (left < middle && right < end)
                to[out++] = less(from[right], from[left]) ? from[right++] : from[left++];
            while (left < middle) to[out++] = from[left++];
            while (right < end) to[out++] = from[right++];
        }
        T* swap = from;
        from = to;
        to = swap;
    }
    if (from != items) {
        for (std::size_t i = 0; i < count; ++i) items[i] = from[i];
    }
}
