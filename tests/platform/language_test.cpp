/*
 * Runs a table of three locale values through isJapaneseLocale, passing them as plain arguments,
 * so the environment of the test process has no part in the outcome.
 */
#include "platform/language.h"

#include <gtest/gtest.h>

namespace platform {
namespace {
TEST(IsJapaneseLocale, FirstSetVariableDecides) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        bool japanese;
    };
    const Case cases[] = {
        {nullptr, nullptr, "ja_JP.UTF-8", true},
        {nullptr, nullptr, "en_US.UTF-8", false},
        {"", "", "ja", true},                            // empty values count as unset
        {"en_GB.UTF-8", nullptr, "ja_JP.UTF-8", false},  // LC_ALL wins
        {nullptr, "ja_JP.eucJP", "en_US", true},         // then LC_MESSAGES
        {nullptr, nullptr, nullptr, false},
        {nullptr, nullptr, "j", false},
    };
    for (const Case& c : cases) {
        // A null value shows as "-" in a failure's message and an empty one as nothing, so the two
        // kinds of unset can be told apart.
        EXPECT_EQ(isJapaneseLocale(c.lcAll, c.lcMessages, c.lang), c.japanese)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}
}  // namespace
}  // namespace platform
