// A stable merge sort of keyed entries, ascending by key; the render context orders its displays
// with it. Any thread may call on its own entries.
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
