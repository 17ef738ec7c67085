// Writes frame-box files (".rbox"): animations by id (ids must ascend), each naming up to eight
// tracks; a track is a kind and one entry index per key; an entry is a duration and the payload
// of its track's kind; boxes and points are shared tables. The payload helpers below build the
// payload of each key kind. Little-endian, offsets from the start of the file.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct RboxWriterAnimation {
    std::uint16_t id = 0;
    std::uint16_t frameCount = 0;  // frames the keys cover
    std::vector<std::uint16_t> tracks;
};

struct RboxWriterTrack {
    std::uint8_t kind = 0;  // 0 anchor, 1-4 box lists, 5-8 points, 9 events
    std::vector<std::uint16_t> entries;
};

struct RboxWriterEntry {
    std::uint16_t duration = 1;  // frames; bit 15 shows nothing for them
    std::vector<std::uint8_t> payload;
};

struct RboxWriterBox {
    float centreX = 0, centreY = 0, centreZ = 0, halfX = 0, halfY = 0, halfZ = 0;
};

struct RboxWriterPoint {
    float x = 0, y = 0, z = 0;
};

struct RboxContent {
    std::vector<RboxWriterAnimation> animations;
    std::vector<RboxWriterTrack> tracks;
    std::vector<RboxWriterEntry> entries;
    std::vector<RboxWriterBox> boxes;
    std::vector<RboxWriterPoint> points;
};

// Byte positions of the header fields, for tests that damage a file.
enum RboxHeaderField : std::uint32_t {
    kRboxAnimIndexAt = 12,
    kRboxBoxTableAt = 16,
    kRboxPointTableAt = 20,
    kRboxHighestTrackAt = 26,
    kRboxHighestEntryAt = 28,
    kRboxAnimOffsetsAt = 32,
    kRboxTrackOffsetsAt = 36,
    kRboxEntryOffsetsAt = 40,
};

std::vector<std::uint8_t> writeRbox(const RboxContent& content);

std::vector<std::uint8_t> rboxAnchorPayload(std::uint16_t point);
std::vector<std::uint8_t> rboxBoxesPayload(const std::vector<std::uint16_t>& boxes);
std::vector<std::uint8_t> rboxAttackPayload(const std::array<std::uint8_t, 20>& record);
std::vector<std::uint8_t> rboxPermissionPayload(std::uint8_t bits);
std::vector<std::uint8_t> rboxSoundCuePayload(std::uint16_t kind, std::uint16_t id);
std::vector<std::uint8_t> rboxRehitPayload();
std::vector<std::uint8_t> rboxSpeedEndPayload(std::uint16_t endFrame);
