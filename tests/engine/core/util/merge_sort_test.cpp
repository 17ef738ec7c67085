#include "engine/core/util/merge_sort.h"

#include <gtest/gtest.h>

#include <vector>

TEST(MergeSortByKey, SortsStablyForEveryLength) {
    for (std::size_t count = 0; count <= 9; ++count) {
        std::vector<std::int32_t> keys(count);
        std::vector<int> payloads(count);
        std::vector<KeyedEntry> entries(count), scratch(count);
        for (std::size_t i = 0; i < count; ++i) {
            keys[i] = std::int32_t((i * 5) % 3) - 1;  // -1, 0, 1 repeated out of order
            payloads[i] = int(i);
            entries[i] = {&payloads[i], &keys[i]};
        }
        mergeSortByKey(count, entries.data(), scratch.data());
        for (std::size_t i = 1; i < count; ++i) {
            const KeyedEntry& a = entries[i - 1];
            const KeyedEntry& b = entries[i];
            ASSERT_LE(*a.key, *b.key) << count;
            if (*a.key == *b.key) {  // equal keys keep their input order
                ASSERT_LT(*static_cast<int*>(a.payload), *static_cast<int*>(b.payload));
            }
        }
    }
}
