/*
 * Builds small rbox files in memory with the writer, opens them through RboxFile and checks what
 * it answers or refuses. A lookup starts from an animation id, goes over track indexes to track
 * records and over keys to entry records, each step feeding its result to the next; a record
 * offset of 0 means not found. The damage cases alter finished bytes in place, so the small byte
 * helpers have to follow the file's little-endian layout.
 */
#include "game/objects/rbox_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "tools/content/rbox_writer.h"

namespace {

// Animation 9 runs 3 frames over track 1 alone, whose one key names entry 1 of duration 3;
// animation 5 uses both tracks. Later tests rely on this shape: the second animation, track and
// entry give the damage cases a record at table position 1 to spoil.
RboxContent smallContent() {
    RboxContent c;
    c.boxes = {{1, 2, 3, 4, 5, 6}};
    c.points = {{7, 8, 9}};
    c.entries = {{2, rboxBoxesPayload({0})}, {3, rboxAttackPayload({})}};
    c.tracks = {{1, {0}}, {9, {1}}};
    c.animations = {{5, 2, {0, 1}}, {9, 3, {1}}};
    return c;
}

// Overwrites bytes in place and does not grow the vector, so at + 1 must already lie inside it.
void putU16(std::vector<std::uint8_t>& b, std::uint32_t at, std::uint16_t v) {
    b[at] = std::uint8_t(v);
    b[at + 1] = std::uint8_t(v >> 8);
}
void putU32(std::vector<std::uint8_t>& b, std::uint32_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = std::uint8_t(v >> (8 * i));
}
std::uint32_t getU32(const std::vector<std::uint8_t>& b, std::uint32_t at) {
    // The top byte is made unsigned before its shift: as a promoted int, a value of 0x80 or more
    // would be shifted into the sign bit.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

TEST(RboxFile, ReadsWhatTheWriterWrote) {
    const std::vector<std::uint8_t> bytes = writeRbox(smallContent());
    std::optional<RboxFile> file = RboxFile::open(bytes);
    ASSERT_TRUE(file);
    const std::uint32_t anim = file->findAnimation(9);
    ASSERT_NE(anim, 0u);
    EXPECT_EQ(file->boxFrameCount(anim), 3);
    EXPECT_EQ(file->trackCount(anim), 1);
    const std::uint32_t track = file->trackRecord(file->trackIndex(anim, 0));
    EXPECT_EQ(file->trackKind(track), 9);
    EXPECT_EQ(file->keyCount(track), 1);
    EXPECT_EQ(file->entryDuration(file->entryRecord(file->keyEntry(track, 0))), 3);
    EXPECT_EQ(file->findAnimation(6), 0u);
    // There are two tracks and two entries, so index 2 is the first past the end and must answer
    // 0.
    EXPECT_EQ(file->trackRecord(2), 0u);
    EXPECT_EQ(file->entryRecord(2), 0u);
    RboxBox box;
    ASSERT_TRUE(file->box(0, box));
    EXPECT_EQ(box.centre, (LVec3{1, 2, 3}));
    EXPECT_EQ(box.half, (LVec3{4, 5, 6}));
    EXPECT_FALSE(file->box(1, box));
    LVec3 point;
    ASSERT_TRUE(file->point(0, point));
    EXPECT_EQ(point, (LVec3{7, 8, 9}));
    EXPECT_FALSE(file->point(1, point));
}

TEST(RboxFile, EmptyTablesAreWhole) {
    // The temporary bytes live until the end of this expression, which is enough because just the
    // success of opening is checked.
    EXPECT_TRUE(RboxFile::open(writeRbox({})));
}

TEST(RboxFile, MoreThanEightTracksCountAsEight) {
    RboxContent c = smallContent();
    // Twelve references to the valid track 0: the surplus is cut off in the count, and the file
    // still opens.
    c.animations[0].tracks.assign(12, 0);
    const std::vector<std::uint8_t> bytes = writeRbox(c);  // the view borrows the bytes
    std::optional<RboxFile> file = RboxFile::open(bytes);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->trackCount(file->findAnimation(5)), kRboxMaxTracks);
}

TEST(RboxFile, DamagedFilesAreRefused) {
    using Damage = std::function<void(std::vector<std::uint8_t>&)>;
    // Cases find their target through the file's own offsets. For the key count, the track table
    // gives the second track's record, and the count lies 2 bytes into it. The order case turns
    // the ids 5, 9 into 5, 1.
    const struct {
        const char* what;
        Damage damage;
    } cases[] = {
        {"shorter than the header", [](auto& b) { b.resize(40); }},
        {"last record cut", [](auto& b) { b.pop_back(); }},
        {"animation index past the end",
         [](auto& b) { putU32(b, kRboxAnimIndexAt, std::uint32_t(b.size())); }},
        {"box table past the end", [](auto& b) { putU32(b, kRboxBoxTableAt, 0xFFFFFFF0); }},
        {"box count too large", [](auto& b) { putU16(b, getU32(b, kRboxBoxTableAt), 5000); }},
        {"point count too large", [](auto& b) { putU16(b, getU32(b, kRboxPointTableAt), 5000); }},
        {"animation count too large",
         [](auto& b) { putU16(b, getU32(b, kRboxAnimIndexAt), 5000); }},
        {"animation offsets past the end",
         [](auto& b) { putU32(b, kRboxAnimOffsetsAt, std::uint32_t(b.size()) - 4); }},
        {"highest track too large", [](auto& b) { putU16(b, kRboxHighestTrackAt, 0xFFFE); }},
        {"highest entry too large", [](auto& b) { putU16(b, kRboxHighestEntryAt, 0xFFFE); }},
        {"animation record past the end",
         [](auto& b) { putU32(b, getU32(b, kRboxAnimOffsetsAt), std::uint32_t(b.size())); }},
        {"track record in the header",
         [](auto& b) { putU32(b, getU32(b, kRboxTrackOffsetsAt), 8); }},
        {"entry record past the end",
         [](auto& b) {
             // The second entry now starts on the last byte: the offset is inside the file, but
             // the record no longer fits.
             putU32(b, getU32(b, kRboxEntryOffsetsAt) + 4, std::uint32_t(b.size()) - 1);
         }},
        {"animation ids out of order",
         [](auto& b) { putU16(b, getU32(b, kRboxAnimIndexAt) + 6, 1); }},
        {"key count overruns",
         [](auto& b) { putU16(b, getU32(b, getU32(b, kRboxTrackOffsetsAt) + 4) + 2, 0x7FFF); }},
    };
    for (const auto& c : cases) {
        // Fresh bytes for each case, opened once undamaged, so that a refusal can come from this
        // one change alone.
        std::vector<std::uint8_t> bytes = writeRbox(smallContent());
        ASSERT_TRUE(RboxFile::open(bytes)) << c.what;
        c.damage(bytes);
        std::string error;
        EXPECT_FALSE(RboxFile::open(bytes, &error)) << c.what;
        EXPECT_NE(error.find("rbox:"), std::string::npos) << c.what;
    }
}

// An entry is as long as its track's kind says: the same bytes can be whole for one kind and cut
// for another.
TEST(RboxFile, EntryLengthDependsOnTheTrackKind) {
    RboxContent c;
    c.entries = {{1, {0, 0}}};  // event sub-kind 0 without its 20-byte record
    c.tracks = {{5, {0}}};      // a point track needs just these 2 bytes
    c.animations = {{1, 1, {0}}};
    EXPECT_TRUE(RboxFile::open(writeRbox(c)));
    c.tracks[0].kind = 9;
    EXPECT_FALSE(RboxFile::open(writeRbox(c)));
    c.entries[0].payload = {3, 0};  // a re-hit mark has no payload
    EXPECT_TRUE(RboxFile::open(writeRbox(c)));
    c.tracks[0].kind = 2;
    // A count of 3 needs 2 + 3 x 2 = 8 payload bytes, and here are 4.
    c.entries[0].payload = {3, 0, 0, 0};  // three box indexes promised, one given
    EXPECT_FALSE(RboxFile::open(writeRbox(c)));
}

}  // namespace
