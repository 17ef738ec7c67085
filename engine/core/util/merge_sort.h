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

namespace merge_sort_detail {

// Merges [start, middle) and [middle, end) from `from` into `to`, choosing without a branch:
// the order of random keys cannot be predicted.
template <class T, class Less>
void mergeRuns(const T* from, T* to, std::size_t start, std::size_t middle, std::size_t end,
               Less& less) {
    std::size_t left = start, right = middle, out = start;
    while (left < middle && right < end) {
        const std::size_t takeRight = less(from[right], from[left]) ? 1 : 0;
        to[out++] = from[left + (right - left) * takeRight];
        right += takeRight;
        left += 1 - takeRight;
    }
    while (left < middle) to[out++] = from[left++];
    while (right < end) to[out++] = from[right++];
}

// Two runs of one width merged from both ends at once: the smallest items from the front and
// the largest from the back, width steps each, so two independent chains of comparisons run
// side by side. Neither end can pass the other's items or leave its runs.
template <class T, class Less>
void mergeEqualRuns(const T* from, T* to, std::size_t start, std::size_t width, Less& less) {
    std::size_t left = start, right = start + width, out = start;
    std::size_t leftBack = start + width - 1, rightBack = start + 2 * width - 1;
    std::size_t outBack = rightBack;
    for (std::size_t step = 0; step < width; ++step) {
        const std::size_t takeRight = less(from[right], from[left]) ? 1 : 0;
        to[out++] = from[left + (right - left) * takeRight];
        right += takeRight;
        left += 1 - takeRight;
        // From the back the left item goes first only when it is strictly greater.
        const std::size_t takeLeft = less(from[rightBack], from[leftBack]) ? 1 : 0;
        to[outBack--] = from[rightBack - (rightBack - leftBack) * takeLeft];
        leftBack -= takeLeft;
        rightBack -= 1 - takeLeft;
    }
}

}  // namespace merge_sort_detail

// Sorts count items stably by less (a strict weak order); scratch holds count items and is
// overwritten. Bottom-up: runs of width 1, 2, 4, ... are merged pairwise from one buffer into
// the other, and the result is copied back when it ends in scratch.
template <class T, class Less>
void mergeSortStable(T* items, T* scratch, std::size_t count, Less less) {
    if (count < 2) return;
    T* from = items;
    T* to = scratch;
    for (std::size_t width = 1; width < count; width *= 2) {
        std::size_t start = 0;
        for (; start + 2 * width <= count; start += 2 * width)
            merge_sort_detail::mergeEqualRuns(from, to, start, width, less);
        if (start < count) {
            const std::size_t middle = start + width < count ? start + width : count;
            merge_sort_detail::mergeRuns(from, to, start, middle, count, less);
        }
        T* swap = from;
        from = to;
        to = swap;
    }
    if (from != items) {
        for (std::size_t i = 0; i < count; ++i) items[i] = from[i];
    }
}
