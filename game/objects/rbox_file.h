// A checked view of a frame-box file (".rbox"): per animation up to eight tracks of keys, each key
// an entry record (anchor point, box lists, attack record, input permission, sound cue, re-hit
// mark, speed section) lasting some frames, plus the shared box and point tables. open() checks
// every header field, table, offset and record length against the bytes once, so the readers
// below never look outside the file; indexes beyond a table still read as nothing. The view
// borrows the bytes: keep them alive (the animation player holds their block). Any thread.
//
//   std::string error;
//   if (std::optional<RboxFile> file = RboxFile::open(bytes, &error))
//       if (std::uint32_t record = file->findAnimation(animId)) ...
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "game/objects/vec3.h"

struct RboxBox {
    LVec3 centre, half;
};

// What a key shows, by track kind.
enum : std::uint8_t {
    kRboxAnchor = 0,       // u16 point index
    kRboxAttackBoxes = 1,  // kinds 1-4: u16 count, u16 box indexes
    kRboxItemArea = 4,
    kRboxPointFirst = 5,  // kinds 5-8: u16 point index, nothing the player uses
    kRboxEvent = 9,       // byte sub-kind, pad byte, payload
};
// Sub-kinds of event keys.
enum : std::uint8_t {
    kRboxEventAttack = 0,      // 20-byte attack record
    kRboxEventPermission = 1,  // byte of input permission bits
    kRboxEventSoundCue = 2,    // u16 kind, u16 id
    kRboxEventRehit = 3,       // no payload
    kRboxEventSpeedEnd = 4,    // u16 end frame of a speed section
};

inline constexpr int kRboxMaxTracks = 8;
inline constexpr int kRboxMaxBoxesPerKey = 16;
inline constexpr int kRboxAttackRecordSize = 20;
inline constexpr std::uint16_t kRboxNoBoxesBit = 0x8000;

class RboxFile {
public:
    // Nothing when the bytes are not a whole, consistent file; error then says why.
    static std::optional<RboxFile> open(std::span<const std::uint8_t> bytes,
                                        std::string* error = nullptr);

    // The animations in index order: their ids ascend.
    std::uint32_t animationCount() const { return animCount_; }
    std::uint16_t animationId(std::uint32_t i) const {
        return i < animCount_ ? u16(animIndex_ + 4 + 2 * i) : 0;
    }
    // The record of an animation id, or 0 when the file has none.
    std::uint32_t findAnimation(std::uint16_t animId) const;
    std::uint16_t boxFrameCount(std::uint32_t animRecord) const { return u16(animRecord); }
    // At most 8.
    int trackCount(std::uint32_t animRecord) const;
    std::uint16_t trackIndex(std::uint32_t animRecord, int i) const {
        return u16(animRecord + 4 + 2 * i);
    }

    // The record of a track or entry index, or 0 beyond the highest valid index.
    std::uint32_t trackRecord(std::uint16_t index) const;
    std::uint32_t entryRecord(std::uint16_t index) const;
    std::uint8_t trackKind(std::uint32_t track) const { return u8(track); }
    std::uint16_t keyCount(std::uint32_t track) const { return u16(track + 2); }
    std::uint16_t keyEntry(std::uint32_t track, int key) const { return u16(track + 4 + 2 * key); }

    // An entry's duration word (bit 15: the key shows nothing) and its payload bytes.
    std::uint16_t entryDuration(std::uint32_t entry) const { return u16(entry); }
    std::uint32_t entryPayload(std::uint32_t entry) const { return entry + 2; }

    bool box(std::uint16_t index, RboxBox& out) const;
    bool point(std::uint16_t index, LVec3& out) const;

    std::uint8_t u8(std::uint32_t at) const { return at < bytes_.size() ? bytes_[at] : 0; }
    std::uint16_t u16(std::uint32_t at) const;
    std::uint32_t u32(std::uint32_t at) const;
    float f32(std::uint32_t at) const;

private:
    explicit RboxFile(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool check(std::string& error);
    bool checkTables(std::string& error);
    bool checkAnimations(std::string& error) const;
    bool checkTracks(std::string& error) const;
    bool checkKey(std::uint32_t track, std::uint16_t entryIndex, std::string& error) const;
    bool fits(std::uint64_t at, std::uint64_t length) const { return at + length <= bytes_.size(); }

    std::span<const std::uint8_t> bytes_;
    std::uint32_t animIndex_ = 0, boxTable_ = 0, pointTable_ = 0;
    std::uint32_t animOffsets_ = 0, trackOffsets_ = 0, entryOffsets_ = 0;
    std::uint32_t animCount_ = 0, trackTableSize_ = 0, entryTableSize_ = 0;
    std::uint16_t boxCount_ = 0, pointCount_ = 0;
};
