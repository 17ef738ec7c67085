#include "engine/core/util/not_built.h"

#include <gtest/gtest.h>

#include <string>

// A missing operation must be seen: the first call writes its name to the error stream, later
// calls only count, so a game step that reaches it each frame does not flood the stream.
TEST(NotBuilt, FirstCallNamesTheOperationLaterCallsCount) {
    const char* name = "NotBuiltTest::operation (a subsystem)";
    EXPECT_EQ(notBuiltCalls(name), 0);
    testing::internal::CaptureStderr();
    reportNotBuilt(name);
    reportNotBuilt(name);
    reportNotBuilt(name);
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(written, std::string("Ambrelle: not built yet: ") + name + "\n");
    EXPECT_EQ(notBuiltCalls(name), 3);
    EXPECT_EQ(notBuiltCalls("NotBuiltTest::other"), 0);
}
