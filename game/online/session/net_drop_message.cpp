/*
 * Turns a NetDropNotice into its fixed 144-byte message and back. A receiver can pick the type
 * with isDropMessage, which looks at two bytes only; decodeDropMessage then checks size, length
 * and ranges before handing out a notice.
 */
#include "game/online/session/net_drop_message.h"

#include "game/online/peer/net_wire_bytes.h"

namespace net_drop_message_codec {
constexpr std::size_t kSlot = 8, kCount = 9, kFrame = 12, kWords = 16;
}

bool isDropMessage(std::span<const std::uint8_t> message) {
    return message.size() >= 2 && readLe16(message.data()) == net_drop_message::kType;
}

std::array<std::uint8_t, net_drop_message::kBytes> encodeDropMessage(const NetDropNotice& notice) {
    using namespace net_wire;
    using namespace net_drop_message_codec;
    std::array<std::uint8_t, net_drop_message::kBytes> out{};
    std::uint8_t* p = out.data();
    putLe16(p, net_drop_message::kType);
    putLe16(p + 2, net_drop_message::kBytes);
    putLe16(p + 4, net_drop_message::kBytes - 4);
    p[6] = net_drop_message::kCode;
    p[kSlot] = notice.slot;
    p[kCount] = notice.count;
    putLe32(p + kFrame, notice.dropFrame);
    // All 32 words go out whatever the count, because the message has one fixed size.
    for (std::size_t i = 0; i < net_drop_message::kWordsMax; ++i) {
        putLe32(p + kWords + 4 * i, notice.words[i]);
    }
    return out;
}

std::optional<NetDropNotice> decodeDropMessage(std::span<const std::uint8_t> message) {
    using namespace net_drop_message_codec;
    if (message.size() != net_drop_message::kBytes) return std::nullopt;
    const std::uint8_t* p = message.data();
    if (readLe16(p) != net_drop_message::kType || readLe16(p + 2) != net_drop_message::kBytes) {
        return std::nullopt;
    }
    NetDropNotice notice;
    notice.slot = p[kSlot];
    notice.count = p[kCount];
    notice.dropFrame = readLe32(p + kFrame);
    // A count above the drop frame would wrap firstFrame(): frame 5 with count 6 would start at
    // 4294967295.
    if (notice.slot >= 4 || notice.count > net_drop_message::kWordsMax ||
        notice.count > notice.dropFrame) {
        return std::nullopt;
    }
    // Words past the count are not read and stay 0, whatever the sender put there.
    for (std::size_t i = 0; i < notice.count; ++i) notice.words[i] = readLe32(p + kWords + 4 * i);
    return notice;
}
