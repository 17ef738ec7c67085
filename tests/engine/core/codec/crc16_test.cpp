/*
 * Checks crc16 against a table of known results for short inputs.
 */
#include "engine/core/codec/crc16.h"

#include <gtest/gtest.h>

#include <string>

TEST(Crc16, CatalogueValues) {
    struct Case {
        std::string bytes;
        std::uint16_t crc;
    };
    const Case cases[] = {
        {"", 0xFFFF},
        {"123456789", 0x29B1},  // the catalogue's check value
        {"A", 0xB915},
        {std::string(1, '\0'), 0xE1F0},
    };
    // The length comes from the string, so the zero byte is really hashed.
    for (const Case& c : cases) EXPECT_EQ(crc16(c.bytes.data(), c.bytes.size()), c.crc) << c.bytes;
}
