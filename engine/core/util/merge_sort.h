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

// All ones when take is 1, zero when 0, with the compiler kept from knowing that it came from a
// comparison: a choice between two loads made with it would otherwise be turned back into a
// branch (clang does so), which random keys mispredict half the time.
inline std::size_t choiceMask(std::size_t take) {
#if defined(__GNUC__)
    asm("" : "+r"(take));
#endif
    return std::size_t(0) - take;
}

// Merges [start, middle) and [middle, end) from `from` into `to`, choosing without a branch:
// the order of random keys cannot be predicted.
template <class T, class Less>
void mergeRuns(const T* from, T* to, std::size_t start, std::size_t middle, std::size_t end,
               Less& less) {
    std::size_t left = start, right = middle, out = start;
    while (left < middle && right < end) {
        const std::size_t takeRight = less(from[right], from[left]) ? 1 : 0;
        to[out++] = from[left + ((right - left) & choiceMask(takeRight))];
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
        to[out++] = from[left + ((right - left) & choiceMask(takeRight))];
        right += takeRight;
        left += 1 - takeRight;
        // From the back the left item goes first only when it is strictly greater.
        const std::size_t takeLeft = less(from[rightBack], from[leftBack]) ? 1 : 0;
        to[outBack--] = from[rightBack - ((rightBack - leftBack) & choiceMask(takeLeft))];
        leftBack -= takeLeft;
        rightBack -= 1 - takeLeft;
    }
}

// The first position in [first, last) whose item is greater than value (sorted range), found by
// galloping from first: cheap when it lies near the start.
template <class T, class Less>
std::size_t gallopPastNotGreater(const T* items, std::size_t first, std::size_t last,
                                 const T& value, Less& less) {
    std::size_t step = 1, low = first, high = first;
    while (high < last && !less(value, items[high])) {
        low = high + 1;
        high = first + step;
        step *= 2;
    }
    if (high > last) high = last;
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        if (less(value, items[mid]))
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

// The first position in [first, last) whose item is not less than value, galloping likewise.
template <class T, class Less>
std::size_t gallopPastLess(const T* items, std::size_t first, std::size_t last, const T& value,
                           Less& less) {
    std::size_t step = 1, low = first, high = first;
    while (high < last && less(items[high], value)) {
        low = high + 1;
        high = first + step;
        step *= 2;
    }
    if (high > last) high = last;
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        if (less(items[mid], value))
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

// Merges two runs block by block: every left item not greater than the next right item, then
// every right item less than the next left item. For lists of few distinct keys in long
// stretches (draw lists) this costs a few searches per stretch; random keys take the
// branchless merges above.
template <class T, class Less>
void mergeRunsByBlocks(const T* from, T* to, std::size_t start, std::size_t middle, std::size_t end,
                       Less& less) {
    std::size_t left = start, right = middle, out = start;
    while (left < middle && right < end) {
        const std::size_t leftEnd = gallopPastNotGreater(from, left, middle, from[right], less);
        while (left < leftEnd) to[out++] = from[left++];
        if (left == middle) break;
        const std::size_t rightEnd = gallopPastLess(from, right, end, from[left], less);
        while (right < rightEnd) to[out++] = from[right++];
    }
    while (left < middle) to[out++] = from[left++];
    while (right < end) to[out++] = from[right++];
}

// Sorts an input made of `runs` ordered stretches starting at bounds[0..runs) (bounds[runs] is
// the count) by merging neighbouring stretches pass by pass; bounds is overwritten.
template <class T, class Less>
void mergeStretches(T* items, T* scratch, std::size_t* bounds, std::size_t runs, Less& less) {
    T* from = items;
    T* to = scratch;
    while (runs > 1) {
        std::size_t kept = 0;
        std::size_t r = 0;
        for (; r + 1 < runs; r += 2) {
            mergeRunsByBlocks(from, to, bounds[r], bounds[r + 1], bounds[r + 2], less);
            bounds[kept++] = bounds[r];
        }
        if (r < runs) {
            for (std::size_t i = bounds[r]; i < bounds[r + 1]; ++i) to[i] = from[i];
            bounds[kept++] = bounds[r];
        }
        bounds[kept] = bounds[runs];
        runs = kept;
        T* swap = from;
        from = to;
        to = swap;
    }
    if (from != items) {
        for (std::size_t i = 0; i < bounds[1]; ++i) items[i] = from[i];
    }
}

}  // namespace merge_sort_detail

// Sorts count items stably by less (a strict weak order); scratch holds count items and is
// overwritten. Bottom-up: runs of width 1, 2, 4, ... are merged pairwise from one buffer into
// the other, and the result is copied back when it ends in scratch.
//
// Orders that are mostly in place already (draw lists of few distinct keys in long stretches) cost
// little: an input already in order is only checked, and one with few places out of order is
// merged stretch by stretch.
template <class T, class Less>
void mergeSortStable(T* items, T* scratch, std::size_t count, Less less) {
    if (count < 2) return;
    // The places out of order, counted without a branch (random keys cannot be predicted); the
    // first ones are remembered as the starts of the ordered stretches.
    constexpr std::size_t kMaxStretches = 64;
    std::size_t bounds[kMaxStretches + 1] = {0};
    std::size_t descents = 0;
    for (std::size_t i = 1; i < count; ++i) {
        const std::size_t down = less(items[i], items[i - 1]) ? 1 : 0;
        descents += down;
        const std::size_t slot = descents < kMaxStretches ? descents : kMaxStretches;
        bounds[slot] = down ? i : bounds[slot];
    }
    if (descents == 0) return;
    if (descents < kMaxStretches && descents * 32 < count) {
        bounds[descents + 1] = count;
        merge_sort_detail::mergeStretches(items, scratch, bounds, descents + 1, less);
        return;
    }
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
