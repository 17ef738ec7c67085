#include "engine/core/util/merge_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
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

// Against std::stable_sort on lengths around the powers of two (where the runs of a pass stop
// being equal) and on key ranges from all-equal to all-distinct; pairs remember their input
// position, so any lost stability or misplaced item shows.
TEST(MergeSortStable, MatchesStdStableSort) {
    std::mt19937 random(77);
    for (std::size_t count : {0, 1, 2, 3, 5, 7, 8, 9, 31, 32, 33, 100, 255, 256, 257, 2048, 3000}) {
        for (std::uint32_t keyRange : {1u, 2u, 5u, 1000000u}) {
            std::vector<std::pair<std::uint32_t, std::uint32_t>> items(count), scratch(count);
            for (std::size_t i = 0; i < count; ++i)
                items[i] = {std::uint32_t(random() % keyRange), std::uint32_t(i)};
            auto expected = items;
            auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
            std::stable_sort(expected.begin(), expected.end(), byKey);
            mergeSortStable(items.data(), scratch.data(), count, byKey);
            ASSERT_EQ(items, expected) << count << " items, keys below " << keyRange;
        }
    }
}

// Already ordered and reversed input, the shapes a screen's entries often have.
TEST(MergeSortStable, OrderedAndReversedInput) {
    for (std::size_t count : {16, 17, 1000}) {
        std::vector<int> up(count), down(count), scratch(count);
        for (std::size_t i = 0; i < count; ++i) {
            up[i] = int(i);
            down[i] = int(count - i);
        }
        auto less = [](int a, int b) { return a < b; };
        auto sorted = up;
        mergeSortStable(up.data(), scratch.data(), count, less);
        EXPECT_EQ(up, sorted);
        mergeSortStable(down.data(), scratch.data(), count, less);
        EXPECT_TRUE(std::is_sorted(down.begin(), down.end()));
        EXPECT_EQ(down.front(), 1);
    }
}

// Long stretches of few distinct keys with a handful of places out of order, as a draw list of
// panels has (each panel's frame, texts and pictures on their own priorities): these take the
// stretch-by-stretch merges, which must keep the same stable order.
TEST(MergeSortStable, FewStretchesMatchStdStableSort) {
    std::mt19937 random(5);
    for (std::size_t count : {64, 100, 1780, 3000}) {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> items;
        while (items.size() < count) {
            const std::uint32_t key = random() % 4;
            const std::size_t length = 20 + random() % 200;
            for (std::size_t i = 0; i < length && items.size() < count; ++i)
                items.push_back({key, std::uint32_t(items.size())});
        }
        std::vector<std::pair<std::uint32_t, std::uint32_t>> scratch(count);
        auto expected = items;
        auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
        std::stable_sort(expected.begin(), expected.end(), byKey);
        mergeSortStable(items.data(), scratch.data(), count, byKey);
        ASSERT_EQ(items, expected) << count;
    }
}
