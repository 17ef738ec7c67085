/*
 * Reads little-endian values from a borrowed byte block and proves its tables consistent before a
 * view is handed out. The checks run tables, animations, tracks, in that order, because the later
 * ones use the offsets and counts that checkTables() stores. Lookups then turn an id or index into
 * a byte offset, which the caller passes back to the accessors. Offset 0 can stand for "none"
 * because the checks refuse records that start inside the 44-byte header.
 */
#include "game/objects/rbox_file.h"

#include <algorithm>
#include <bit>

namespace {

constexpr std::uint32_t kHeaderSize = 44;
constexpr std::uint32_t kBoxSize = 24, kPointSize = 12;

// Payload bytes after the duration word of an entry of a track kind (events read their sub-kind).
std::uint32_t payloadSize(const RboxFile& file, std::uint8_t kind, std::uint32_t payload) {
    if (kind == kRboxAnchor || (kind >= kRboxPointFirst && kind < kRboxEvent)) return 2;
    if (kind >= kRboxAttackBoxes && kind <= kRboxItemArea) {
        // The count is cut to the limit before sizing, so a stored 20 needs 2 + 2 * 16 = 34 bytes,
        // not 42.
        const int count = std::min<int>(file.u16(payload), kRboxMaxBoxesPerKey);
        return 2 + 2 * std::uint32_t(count);
    }
    if (kind != kRboxEvent) return 0;
    // The 2 in each size is the sub-kind byte and its pad. Unknown sub-kinds pass with just those
    // two bytes, like the re-hit mark.
    switch (file.u8(payload)) {
        case kRboxEventAttack:
            return 2 + kRboxAttackRecordSize;
        case kRboxEventPermission:
            return 3;
        case kRboxEventSoundCue:
            return 6;
        case kRboxEventSpeedEnd:
            return 4;
        default:
            return 2;
    }
}

}  // namespace

std::optional<RboxFile> RboxFile::open(std::span<const std::uint8_t> bytes, std::string* error) {
    RboxFile file(bytes);
    std::string message;
    if (!file.check(message)) {
        if (error) *error = message;
        return std::nullopt;
    }
    return file;
}

std::uint16_t RboxFile::u16(std::uint32_t at) const {
    // fits() adds in 64 bits, so an offset near 0xFFFFFFFF cannot wrap back into range. A read
    // outside the block gives 0.
    if (!fits(at, 2)) return 0;
    return std::uint16_t(bytes_[at] | bytes_[at + 1] << 8);
}

std::uint32_t RboxFile::u32(std::uint32_t at) const {
    if (!fits(at, 4)) return 0;
    return std::uint32_t(bytes_[at]) | std::uint32_t(bytes_[at + 1]) << 8 |
           std::uint32_t(bytes_[at + 2]) << 16 | std::uint32_t(bytes_[at + 3]) << 24;
}

float RboxFile::f32(std::uint32_t at) const {
    return std::bit_cast<float>(u32(at));
}

bool RboxFile::check(std::string& error) {
    // The comma expression stores the message and yields false.
    if (!fits(0, kHeaderSize)) return error = "rbox: shorter than its header", false;
    return checkTables(error) && checkAnimations(error) && checkTracks(error);
}

bool RboxFile::checkTables(std::string& error) {
    animIndex_ = u32(12);
    boxTable_ = u32(16);
    pointTable_ = u32(20);
    // A highest index of 0xFFFF (-1) means the table is empty.
    trackTableSize_ = (std::uint32_t(u16(26)) + 1) & 0xFFFF;
    // A stored highest index of 9 gives 10 entries. The mask turns 0x10000 into 0, and then each
    // index lookup finds nothing.
    entryTableSize_ = (std::uint32_t(u16(28)) + 1) & 0xFFFF;
    animOffsets_ = u32(32);
    trackOffsets_ = u32(36);
    entryOffsets_ = u32(40);
    if (!fits(animIndex_, 4)) return error = "rbox: animation index outside the file", false;
    animCount_ = u16(animIndex_);
    if (!fits(animIndex_ + 4, 2ull * animCount_))
        return error = "rbox: animation index overruns the file", false;
    if (!fits(boxTable_, 4)) return error = "rbox: box table outside the file", false;
    boxCount_ = u16(boxTable_);
    if (!fits(boxTable_ + 4, std::uint64_t(kBoxSize) * boxCount_))
        return error = "rbox: box table overruns the file", false;
    if (!fits(pointTable_, 4)) return error = "rbox: point table outside the file", false;
    pointCount_ = u16(pointTable_);
    if (!fits(pointTable_ + 4, std::uint64_t(kPointSize) * pointCount_))
        return error = "rbox: point table overruns the file", false;
    // This table runs parallel to the id list: the id at position i has its record offset at
    // position i here.
    if (!fits(animOffsets_, 4ull * animCount_))
        return error = "rbox: animation offsets overrun the file", false;
    if (!fits(trackOffsets_, 4ull * trackTableSize_))
        return error = "rbox: track offsets overrun the file", false;
    if (!fits(entryOffsets_, 4ull * entryTableSize_))
        return error = "rbox: entry offsets overrun the file", false;
    return true;
}

bool RboxFile::checkAnimations(std::string& error) const {
    for (std::uint32_t i = 0; i < animCount_; ++i) {
        // Ids must rise strictly, so duplicates are refused too; findAnimation() bisects this
        // list. For i = 1 the two ids compared lie at bytes 6 and 4 of the index.
        if (i > 0 && u16(animIndex_ + 4 + 2 * i) <= u16(animIndex_ + 2 + 2 * i))
            return error = "rbox: animation ids out of order", false;
        const std::uint32_t record = u32(animOffsets_ + 4 * i);
        if (record < kHeaderSize || !fits(record, 4))
            return error = "rbox: animation record outside the file", false;
        // Only the clamped track count has to fit: a record that stores 12 tracks needs 4 + 2 * 8
        // = 20 bytes.
        if (!fits(record + 4, 2ull * trackCount(record)))
            return error = "rbox: animation record overruns the file", false;
    }
    return true;
}

bool RboxFile::checkTracks(std::string& error) const {
    // The whole table is walked, not just the tracks animations name. A track index in an
    // animation therefore needs no check of its own: it is either covered here or beyond the
    // table, where trackRecord() gives 0.
    for (std::uint32_t i = 0; i < trackTableSize_; ++i) {
        const std::uint32_t track = u32(trackOffsets_ + 4 * i);
        if (track < kHeaderSize || !fits(track, 4))
            return error = "rbox: track record outside the file", false;
        const std::uint16_t keys = keyCount(track);
        if (!fits(track + 4, 2ull * keys))
            return error = "rbox: track record overruns the file", false;
        for (int key = 0; key < keys; ++key)
            if (!checkKey(track, keyEntry(track, key), error)) return false;
    }
    return true;
}

// Entries are checked through the keys that use them, since the payload length depends on the
// track's kind. An entry shared by tracks of different kinds is checked under each.
bool RboxFile::checkKey(std::uint32_t track, std::uint16_t entryIndex, std::string& error) const {
    if (entryIndex >= entryTableSize_) return true;  // reads as a missing entry
    const std::uint32_t entry = u32(entryOffsets_ + 4 * entryIndex);
    if (entry < kHeaderSize || !fits(entry, 2))
        return error = "rbox: entry record outside the file", false;
    // The size is computed before the payload is known to fit, relying on out-of-range reads
    // giving 0. If an event's duration word ends the file, its sub-kind reads as 0, an attack of
    // 22 bytes, and the next test refuses it.
    const std::uint32_t payload = payloadSize(*this, trackKind(track), entryPayload(entry));
    if (!fits(entryPayload(entry), payload))
        return error = "rbox: entry record overruns the file", false;
    return true;
}

std::uint32_t RboxFile::findAnimation(std::uint16_t animId) const {
    std::uint32_t low = 0, high = animCount_;
    // The candidates are the half-open range from low to high. With ids 3, 7, 9, 12 and 7 wanted,
    // mid 2 holds 9 and lowers high to 2, then mid 1 matches.
    while (low < high) {
        const std::uint32_t mid = (low + high) / 2;
        const std::uint16_t id = u16(animIndex_ + 4 + 2 * mid);
        if (id == animId) return u32(animOffsets_ + 4 * mid);
        if (id < animId)
            low = mid + 1;
        else
            high = mid;
    }
    return 0;
}

int RboxFile::trackCount(std::uint32_t animRecord) const {
    // checkAnimations() sizes the record with this same clamp, so callers must stay below this
    // count when they use trackIndex().
    return std::min<int>(u16(animRecord + 2), kRboxMaxTracks);
}

std::uint32_t RboxFile::trackRecord(std::uint16_t index) const {
    return index < trackTableSize_ ? u32(trackOffsets_ + 4 * index) : 0;
}

std::uint32_t RboxFile::entryRecord(std::uint16_t index) const {
    return index < entryTableSize_ ? u32(entryOffsets_ + 4 * index) : 0;
}

bool RboxFile::box(std::uint16_t index, RboxBox& out) const {
    if (index >= boxCount_) return false;
    // Boxes follow a four-byte table head, so box 2 starts 4 + 48 = 52 bytes into the table. out
    // stays untouched when the index is too high.
    const std::uint32_t at = boxTable_ + 4 + kBoxSize * index;
    out.centre = {f32(at), f32(at + 4), f32(at + 8)};
    out.half = {f32(at + 12), f32(at + 16), f32(at + 20)};
    return true;
}

bool RboxFile::point(std::uint16_t index, LVec3& out) const {
    if (index >= pointCount_) return false;
    const std::uint32_t at = pointTable_ + 4 + kPointSize * index;
    out = {f32(at), f32(at + 4), f32(at + 8)};
    return true;
}
