#include "tools/content/rbox_writer.h"

#include <bit>
#include <cstddef>

namespace {

constexpr std::size_t kHeaderSize = 44;

class ByteWriter {
public:
    std::vector<std::uint8_t> out;

    std::uint32_t at() const { return std::uint32_t(out.size()); }
    void u8(std::uint8_t v) { out.push_back(v); }
    void u16(std::uint16_t v) {
        out.push_back(std::uint8_t(v));
        out.push_back(std::uint8_t(v >> 8));
    }
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
    }
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
    void bytes(const std::vector<std::uint8_t>& v) { out.insert(out.end(), v.begin(), v.end()); }
    void align4() {
        while (out.size() % 4) out.push_back(0);
    }
    void putU32At(std::size_t pos, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out[pos + i] = std::uint8_t(v >> (8 * i));
    }
    void putU16At(std::size_t pos, std::uint16_t v) {
        out[pos] = std::uint8_t(v);
        out[pos + 1] = std::uint8_t(v >> 8);
    }
};

// A table of one 32-bit offset per record, filled in once the records are written.
std::uint32_t reserveOffsets(ByteWriter& w, std::size_t count) {
    const std::uint32_t table = w.at();
    for (std::size_t i = 0; i < count; ++i) w.u32(0);
    return table;
}

void writeAnimations(ByteWriter& w, const RboxContent& c, std::uint32_t offsets) {
    for (std::size_t i = 0; i < c.animations.size(); ++i) {
        const RboxWriterAnimation& a = c.animations[i];
        w.putU32At(offsets + 4 * i, w.at());
        w.u16(a.frameCount);
        w.u16(std::uint16_t(a.tracks.size()));
        for (std::uint16_t t : a.tracks) w.u16(t);
        w.align4();
    }
}

void writeTracks(ByteWriter& w, const RboxContent& c, std::uint32_t offsets) {
    for (std::size_t i = 0; i < c.tracks.size(); ++i) {
        const RboxWriterTrack& t = c.tracks[i];
        w.putU32At(offsets + 4 * i, w.at());
        w.u8(t.kind);
        w.u8(0);
        w.u16(std::uint16_t(t.entries.size()));
        for (std::uint16_t e : t.entries) w.u16(e);
        w.align4();
    }
}

void writeEntries(ByteWriter& w, const RboxContent& c, std::uint32_t offsets) {
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
        w.putU32At(offsets + 4 * i, w.at());
        w.u16(c.entries[i].duration);
        w.bytes(c.entries[i].payload);
        w.align4();
    }
}

}  // namespace

std::vector<std::uint8_t> writeRbox(const RboxContent& c) {
    ByteWriter w;
    w.out.resize(kHeaderSize, 0);
    w.putU16At(kRboxHighestTrackAt, std::uint16_t(c.tracks.size() - 1));
    w.putU16At(kRboxHighestEntryAt, std::uint16_t(c.entries.size() - 1));

    w.putU32At(kRboxAnimIndexAt, w.at());
    w.u16(std::uint16_t(c.animations.size()));
    w.u16(0);
    for (const RboxWriterAnimation& a : c.animations) w.u16(a.id);
    w.align4();

    w.putU32At(kRboxBoxTableAt, w.at());
    w.u16(std::uint16_t(c.boxes.size()));
    w.u16(0);
    for (const RboxWriterBox& b : c.boxes)
        for (float v : {b.centreX, b.centreY, b.centreZ, b.halfX, b.halfY, b.halfZ}) w.f32(v);

    w.putU32At(kRboxPointTableAt, w.at());
    w.u16(std::uint16_t(c.points.size()));
    w.u16(0);
    for (const RboxWriterPoint& p : c.points)
        for (float v : {p.x, p.y, p.z}) w.f32(v);

    const std::uint32_t animOffsets = reserveOffsets(w, c.animations.size());
    const std::uint32_t trackOffsets = reserveOffsets(w, c.tracks.size());
    const std::uint32_t entryOffsets = reserveOffsets(w, c.entries.size());
    w.putU32At(kRboxAnimOffsetsAt, animOffsets);
    w.putU32At(kRboxTrackOffsetsAt, trackOffsets);
    w.putU32At(kRboxEntryOffsetsAt, entryOffsets);
    writeAnimations(w, c, animOffsets);
    writeTracks(w, c, trackOffsets);
    writeEntries(w, c, entryOffsets);
    return w.out;
}

std::vector<std::uint8_t> rboxAnchorPayload(std::uint16_t point) {
    return {std::uint8_t(point), std::uint8_t(point >> 8)};
}

std::vector<std::uint8_t> rboxBoxesPayload(const std::vector<std::uint16_t>& boxes) {
    ByteWriter w;
    w.u16(std::uint16_t(boxes.size()));
    for (std::uint16_t b : boxes) w.u16(b);
    return w.out;
}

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
