/*
 * Instantiates the stable merge sort for keyed entries, comparing through their key pointers.
 */
#include "engine/core/util/merge_sort.h"

void mergeSortByKey(std::size_t count, KeyedEntry* entries, KeyedEntry* scratch) {
    mergeSortStable(entries, scratch, count,
                    [](const KeyedEntry& a, const KeyedEntry& b) { return *a.key < *b.key; });
}
