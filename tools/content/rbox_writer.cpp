/*
 * Lays out a frame-box file in one growing buffer: header, animation ids, boxes, points, three
 * offset tables, then the animation, track and entry records. Header fields are filled in as each
 * section starts, and the offset tables are reserved as zeros and patched while their records are
 * appended. Records refer to each other by index, and the indices are written as given, without a
 * range check. The payload helpers produce the bytes that an entry carries after its duration.
 */
#include "tools/content/rbox_writer.h"

#include <cstddef>

#include "tools/content/byte_writer.h"

namespace {

constexpr std::size_t kHeaderSize = 44;

using content::Bytes;

std::uint32_t endOf(const Bytes& out) {
    return std::uint32_t(out.size());
}
using content::appendFloat;
using content::appendLe32;

// A table of one 32-bit offset per record, filled in once the records are written.
std::uint32_t reserveOffsets(Bytes& w, std::size_t count) {
    const std::uint32_t table = endOf(w);
    for (std::size_t i = 0; i < count; ++i) appendLe32(w, 0);
    return table;
}

// offsets is the position of the table reserved for these records. The slot is patched before
// anything is appended, while the buffer's end is still the record's start; writeTracks and
// writeEntries work the same way.
void writeAnimations(Bytes& w, const RboxContent& c, std::uint32_t offsets) {
    for (std::size_t i = 0; i < c.animations.size(); ++i) {
        const RboxWriterAnimation& a = c.animations[i];
        content::putLe32(w, offsets + 4 * i, endOf(w));
        content::appendLe16(w, a.frameCount);
        content::appendLe16(w, std::uint16_t(a.tracks.size()));
        for (std::uint16_t t : a.tracks) content::appendLe16(w, t);
        content::padTo(w, 4);
    }
}

void writeTracks(Bytes& w, const RboxContent& c, std::uint32_t offsets) {
    for (std::size_t i = 0; i < c.tracks.size(); ++i) {
        const RboxWriterTrack& t = c.tracks[i];
        content::putLe32(w, offsets + 4 * i, endOf(w));
        w.push_back(t.kind);
        w.push_back(0);
        content::appendLe16(w, std::uint16_t(t.entries.size()));
        for (std::uint16_t e : t.entries) content::appendLe16(w, e);
        content::padTo(w, 4);
    }
}

// The payload follows the 2-byte duration directly and its length is not stored. A 3-byte payload
// makes a 5-byte record, padded to 8 so that the next one starts aligned.
void writeEntries(Bytes& w, const RboxContent& c, std::uint32_t offsets) {
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
        content::putLe32(w, offsets + 4 * i, endOf(w));
        content::appendLe16(w, c.entries[i].duration);
        w.insert(w.end(), c.entries[i].payload.begin(), c.entries[i].payload.end());
        content::padTo(w, 4);
    }
}

}  // namespace

std::vector<std::uint8_t> writeRbox(const RboxContent& c) {
    Bytes w(kHeaderSize, 0);
    // Stores the highest valid index, not the count: 5 tracks give 4. An empty list wraps to
    // 0xFFFF, here and for the entries below.
    content::putLe16(w, kRboxHighestTrackAt, std::uint16_t(c.tracks.size() - 1));
    content::putLe16(w, kRboxHighestEntryAt, std::uint16_t(c.entries.size() - 1));

    content::putLe32(w, kRboxAnimIndexAt, endOf(w));
    content::appendLe16(w, std::uint16_t(c.animations.size()));
    content::appendLe16(w, 0);
    for (const RboxWriterAnimation& a : c.animations) content::appendLe16(w, a.id);
    // Three ids end at 44 + 4 + 6 = 54 and are padded to 56. The box and point tables grow by 24
    // and 12 bytes a record, so everything up to the offset tables stays aligned without more
    // padding.
    content::padTo(w, 4);

    content::putLe32(w, kRboxBoxTableAt, endOf(w));
    content::appendLe16(w, std::uint16_t(c.boxes.size()));
    content::appendLe16(w, 0);
    for (const RboxWriterBox& b : c.boxes)
        for (float v : {b.centreX, b.centreY, b.centreZ, b.halfX, b.halfY, b.halfZ})
            appendFloat(w, v);

    content::putLe32(w, kRboxPointTableAt, endOf(w));
    content::appendLe16(w, std::uint16_t(c.points.size()));
    content::appendLe16(w, 0);
    for (const RboxWriterPoint& p : c.points)
        for (float v : {p.x, p.y, p.z}) appendFloat(w, v);

    // All three tables must be reserved before the first record is written, since records are
    // appended at the end and would otherwise lie between them.
    const std::uint32_t animOffsets = reserveOffsets(w, c.animations.size());
    const std::uint32_t trackOffsets = reserveOffsets(w, c.tracks.size());
    const std::uint32_t entryOffsets = reserveOffsets(w, c.entries.size());
    content::putLe32(w, kRboxAnimOffsetsAt, animOffsets);
    content::putLe32(w, kRboxTrackOffsetsAt, trackOffsets);
    content::putLe32(w, kRboxEntryOffsetsAt, entryOffsets);
    writeAnimations(w, c, animOffsets);
    writeTracks(w, c, trackOffsets);
    writeEntries(w, c, entryOffsets);
    return w;
}

std::vector<std::uint8_t> rboxAnchorPayload(std::uint16_t point) {
    return {std::uint8_t(point), std::uint8_t(point >> 8)};
}

// A 16-bit count, then the indices into the box table: boxes 5 and 9 give 2, 0, 5, 0, 9, 0.
std::vector<std::uint8_t> rboxBoxesPayload(const std::vector<std::uint16_t>& boxes) {
    Bytes w;
    content::appendLe16(w, std::uint16_t(boxes.size()));
    for (std::uint16_t b : boxes) content::appendLe16(w, b);
    return w;
}

// The payload opens with a 16-bit number, 0 here and 1 to 4 in the four helpers below, which tells
// these payloads apart. The record follows unchanged, 22 bytes in all.
std::vector<std::uint8_t> rboxAttackPayload(const std::array<std::uint8_t, 20>& record) {
    // Reserved first: growing a two-byte vector by insert trips a GCC bounds false positive.
    std::vector<std::uint8_t> out;
    out.reserve(2 + record.size());
    out.push_back(0);
    out.push_back(0);
    out.insert(out.end(), record.begin(), record.end());
    return out;
}

std::vector<std::uint8_t> rboxPermissionPayload(std::uint8_t bits) {
    return {1, 0, bits};
}

// Kind 1 with id 0x0203 gives 2, 0, 1, 0, 3, 2.
std::vector<std::uint8_t> rboxSoundCuePayload(std::uint16_t kind, std::uint16_t id) {
    return {
        2, 0, std::uint8_t(kind), std::uint8_t(kind >> 8), std::uint8_t(id), std::uint8_t(id >> 8)};
}

std::vector<std::uint8_t> rboxRehitPayload() {
    return {3, 0};
}

std::vector<std::uint8_t> rboxSpeedEndPayload(std::uint16_t endFrame) {
    return {4, 0, std::uint8_t(endFrame), std::uint8_t(endFrame >> 8)};
}
