/*
 * Pins which characters become JSON escapes: U+00A0 and U+00AD do, while U+00A1, U+3042 and '/'
 * pass through.
 */
#include "engine/core/text/json_escape.h"

#include <gtest/gtest.h>

TEST(JsonEscape, EscapesControlAndQuoteCharacters) {
    const std::u16string text = std::u16string(u"a\"\\/\b\t\n\f\r") + char16_t(0) +
                                u"\u000B\u001F\u007F\u00A0\u00A1\u00AD\u3042";
    EXPECT_EQ(jsonEscapeString(text),
              u"a\\\"\\\\/\\b\\t\\n\\f\\r\\u0000\\u000B\\u001F\\u007F\\u00A0\u00A1\\u00AD\u3042");
}
