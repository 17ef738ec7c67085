// The control packet's bytes, field by field, and what is not one.
#include "game/online/peer/net_control_packet.h"

#include <gtest/gtest.h>

#include <vector>

// Checks the control packet both ways: a written packet must have exact bytes and read back to the
// same fields, and anything of another size or tag must be turned down by both isControlPacket and
// readControlPacket.
TEST(PeerSessionControlPacket, FieldsSitAtTheirOffsetsLittleEndian) {
    const auto bytes =
        writeControlPacket(controlPacket(LNetControlKind::PingReply, 3, 0x1122334455667788ull));
    // After the four tag bytes come the kind at byte 4, the round at byte 6 and the time from byte
    // 8, lowest byte first, so 0x88 leads and 0x11 ends.
    const std::vector<std::uint8_t> expected = {0x0d, 0xf0, 0xad, 0xde, 4,    0,    3,    0,
                                                0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11};
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), expected);
    auto back = readControlPacket(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->kind, 4);
    EXPECT_EQ(back->round, 3);
    EXPECT_EQ(back->sentMs, 0x1122334455667788ull);
}

TEST(PeerSessionControlPacket, OnlySixteenBytesWithTheTagAreOne) {
    const auto close = writeControlPacket(controlPacket(LNetControlKind::Close));
    std::vector<std::uint8_t> wrongTag(close.begin(), close.end());
    // Changes one bit in the last tag byte, so a check of only the first three would miss it.
    wrongTag[3] = 0xdf;
    std::vector<std::uint8_t> longer(close.begin(), close.end());
    longer.push_back(0);
    struct Case {
        const char* what;
        std::span<const std::uint8_t> bytes;
        bool control;
    };
    const Case cases[] = {
        {"a close", close, true},    {"another tag", wrongTag, false},
        {"17 bytes", longer, false}, {"15 bytes", std::span(close).first(15), false},
        {"nothing", {}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isControlPacket(c.bytes), c.control) << c.what;
        EXPECT_EQ(readControlPacket(c.bytes).has_value(), c.control) << c.what;
    }
}
