/*
 * Packs a room's application fields into a fixed sixteen-byte block and unpacks them at the same
 * offsets, so a field moved in one direction must move in the other too.
 */
#include "game/online/lobby/net_room_entry.h"

#include "engine/core/util/byte_order.h"

namespace net_room_entry {
void putLe16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

// The low half goes first: 0x00012345 is stored as the bytes 45 23 01 00.
void putLe32(std::uint8_t* p, std::uint32_t v) {
    putLe16(p, static_cast<std::uint16_t>(v));
    putLe16(p + 2, static_cast<std::uint16_t>(v >> 16));
}
}  // namespace net_room_entry

std::array<std::uint8_t, kRoomApplicationBytes> writeRoomApplicationData(const NetRoomEntry& e) {
    using namespace net_room_entry;
    std::array<std::uint8_t, kRoomApplicationBytes> out{};
    putLe16(&out[0], e.kind);
    putLe16(&out[2], e.stageId);
    putLe32(&out[4], e.scaledValue);
    putLe16(&out[8], e.level);
    putLe16(&out[10], e.characterId);
    out[12] = e.flag;
    out[13] = e.value;
    out[14] = e.wishes01;
    out[15] = e.wishes23;
    return out;
}

bool readRoomApplicationData(std::span<const std::uint8_t> bytes, NetRoomEntry& e) {
    // Clearing comes before the length check, so a refused block leaves no values from an earlier
    // read; the in-memory fields keep theirs.
    e.kind = e.stageId = e.level = e.characterId = 0;
    e.scaledValue = 0;
    e.flag = e.value = e.wishes01 = e.wishes23 = 0;
    if (bytes.size() < kRoomApplicationBytes) return false;
    const std::uint8_t* p = bytes.data();
    e.kind = readLe16(p);
    e.stageId = readLe16(p + 2);
    e.scaledValue = readLe32(p + 4);
    e.level = readLe16(p + 8);
    e.characterId = readLe16(p + 10);
    e.flag = p[12];
    e.value = p[13];
    e.wishes01 = p[14];
    e.wishes23 = p[15];
    return true;
}
