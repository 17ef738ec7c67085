// Every test of this program allocates through the process heaps, as the program does. The
// heaps stay up until the process ends: objects that outlive the tests still free into them.
#include <gtest/gtest.h>

#include "engine/core/memory/process_heaps.h"

namespace {
class ProcessHeapsEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static RProcessHeaps* heaps = new RProcessHeaps;
        heaps->start();
    }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ProcessHeapsEnvironment);
}  // namespace
