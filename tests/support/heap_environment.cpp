// Every test of this program allocates through the process heaps, as the program does. The
// heaps stay up until the process ends: objects that outlive the tests still free into them. A
// program whose fixtures outgrow the game's main heap (the whole sample root, twice) names a
// larger one in AMBRELLE_TEST_MAIN_HEAP.
#include <gtest/gtest.h>

#include "engine/core/memory/process_heaps.h"

namespace {
class ProcessHeapsEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static RProcessHeaps* heaps = new RProcessHeaps;
        RProcessHeapSizes sizes;
#ifdef AMBRELLE_TEST_MAIN_HEAP
        sizes.main = AMBRELLE_TEST_MAIN_HEAP;
#endif
        heaps->start(sizes);
    }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ProcessHeapsEnvironment);
}  // namespace
