#include "game/objects/anime_player.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/objects/frame_boxes.h"
#include "game/objects/stage_world.h"
#include "object_test_support.h"
#include "tools/content/rbox_writer.h"

namespace {

// Track kinds and a few entries shared by the animations of the fixture file.
enum Entry : std::uint16_t {
    kAnchor,      // 2 frames, point 0
    kBoxA,        // 2 frames, box 0
    kBoxB,        // 2 frames, box 1
    kHiddenBoxA,  // 2 frames with bit 15: shows nothing
    kAttack,      // 4 frames of attack record (byte 5 on)
    kFiller,      // 3 frames of an ignored event sub-kind
    kRehit,       // 1 frame, re-hit mark
    kPermission,  // 1 frame, permission 0x5
    kCue,         // 1 frame, sound cue (2, 42)
    kSpeedEnd,    // 1 frame, speed section to frame 6
    kLongFiller,  // 100 frames of nothing
    kZero,        // 0 frames, box 1: passed over
    kManyBoxes,   // 1 frame, 20 box indexes
    kBadBox,      // 1 frame, box 0 and a box index past the table
    kEntryCount
};

enum Anim : std::uint16_t {
    kBoxesAnim = 10,   // anchor, box keys A B hidden-A, attack
    kAttackAnim = 30,  // box keys A B, attack, filler then re-hit
    kEventAnim = 35,   // permission then cue
    kSpeedAnim = 40,   // speed section to frame 6
    kEdgeAnim = 45,    // zero-length key, too many boxes, bad box index
    kLoopAnim = 51,
    kOnceAnim = 50,
};

std::array<std::uint8_t, 20> attackRecord() {
    std::array<std::uint8_t, 20> record{};
    for (int i = 0; i < 20; ++i) record[i] = std::uint8_t(100 + i);
    record[kAttackNewByte] = 1;
    return record;
}

RboxContent fixtureContent() {
    RboxContent c;
    c.boxes = {{1, 2, 3, 0.5f, 0.5f, 0.5f}, {-1, 0, 0, 1, 1, 1}};
    c.points = {{2, 3, 0}};
    c.entries.resize(kEntryCount);
    c.entries[kAnchor] = {2, rboxAnchorPayload(0)};
    c.entries[kBoxA] = {2, rboxBoxesPayload({0})};
    c.entries[kBoxB] = {2, rboxBoxesPayload({1})};
    c.entries[kHiddenBoxA] = {0x8000 | 2, rboxBoxesPayload({0})};
    c.entries[kAttack] = {4, rboxAttackPayload(attackRecord())};
    c.entries[kFiller] = {3, {7, 0}};
    c.entries[kRehit] = {1, rboxRehitPayload()};
    c.entries[kPermission] = {1, rboxPermissionPayload(0x5)};
    c.entries[kCue] = {1, rboxSoundCuePayload(2, 42)};
    c.entries[kSpeedEnd] = {1, rboxSpeedEndPayload(6)};
    c.entries[kLongFiller] = {100, {7, 0}};
    c.entries[kZero] = {0, rboxBoxesPayload({1})};
    c.entries[kManyBoxes] = {1, rboxBoxesPayload(std::vector<std::uint16_t>(20, 1))};
    c.entries[kBadBox] = {1, rboxBoxesPayload({0, 9})};
    c.tracks = {
        {0, {kAnchor}},                     // 0
        {1, {kBoxA, kBoxB, kHiddenBoxA}},   // 1
        {9, {kAttack}},                     // 2
        {1, {kBoxA, kBoxB}},                // 3
        {9, {kFiller, kRehit}},             // 4
        {9, {kPermission, kCue}},           // 5
        {9, {kSpeedEnd, kLongFiller}},      // 6
        {2, {kZero, kManyBoxes, kBadBox}},  // 7
        {3, {999}},                         // 8: an entry past the table
    };
    c.animations = {
        {kBoxesAnim, 6, {0, 1, 2}}, {kAttackAnim, 4, {3, 2, 4}}, {kEventAnim, 2, {5}},
        {kSpeedAnim, 10, {6}},      {kEdgeAnim, 3, {7, 8, 77}},
    };
    return c;
}

RRef<RMemBlock> blockOf(const std::vector<std::uint8_t>& bytes) {
    RRef<RMemBlock> block = RMemBlock_heap::create(bytes.size());
    std::copy(bytes.begin(), bytes.end(), block->data());
    return block;
}

class AnimePlayer : public ::testing::Test {
protected:
    // First made, last dropped: everything the test makes lives in it.
    LStageWorld world;

protected:
    void SetUp() override {
        source = makeRef<TestAnimeSource>();
        source->anims = {{kBoxesAnim, {6, false}}, {kAttackAnim, {4, false}},
                         {kEventAnim, {2, false}}, {kSpeedAnim, {10, false}},
                         {kEdgeAnim, {3, false}},  {kOnceAnim, {3, false}},
                         {kLoopAnim, {3, true}}};
        ASSERT_TRUE(player.bind(source, blockOf(writeRbox(fixtureContent()))));
    }

    int eval(std::uint16_t anim, float speed, std::uint16_t flags = 0, LVec3 scale = {1, 1, 1},
             bool dropRehit = false) {
        return evalAnimation(player, anim, flags, scale, speed, dropRehit, &info);
    }

    const FrameBoxList& list(int kind) const { return stageWorld().frameBoxes.list(kind); }

    RRef<TestAnimeSource> source;
    LAnimePlayer player;
    LFrameInfo info;
};

TEST_F(AnimePlayer, BoxesFollowTheKeys) {
    // An id change starts at frame 0 even at speed 0.
    EXPECT_EQ(eval(kBoxesAnim, 0), 0);
    ASSERT_EQ(list(1).count, 1);
    EXPECT_EQ(list(1).boxes[0].centre, (LVec3{1, 2, 3}));
    EXPECT_EQ(info.anchorX, 2);
    EXPECT_EQ(info.anchorY, 3);
    EXPECT_EQ(info.frameIndex, 0);
    const struct {
        int frame, count;
        float centreX;
    } steps[] = {{1, 1, 1}, {2, 1, -1}, {3, 1, -1}, {4, 0, 0}, {5, 0, 0}};
    for (const auto& s : steps) {
        EXPECT_EQ(eval(kBoxesAnim, 1), s.frame);
        ASSERT_EQ(list(1).count, s.count) << s.frame;
        if (s.count) {
            EXPECT_EQ(list(1).boxes[0].centre.x, s.centreX) << s.frame;
        }
        EXPECT_EQ(info.frameIndex, s.frame);
        EXPECT_EQ(info.frameIndex2, s.frame);
    }
    // The anchor key (2 frames) is the last of its track: it lasts to the end.
    EXPECT_EQ(info.anchorX, 2);
}

TEST_F(AnimePlayer, MirroredBoxesKeepPositiveHalfSizes) {
    eval(kBoxesAnim, 0, kAnimMirrorX | kAnimMirrorY, {2, 2, 2});
    ASSERT_EQ(list(1).count, 1);
    EXPECT_EQ(list(1).boxes[0].centre, (LVec3{-2, -4, 6}));
    EXPECT_EQ(list(1).boxes[0].half, (LVec3{1, 1, 1}));
    // The anchor is scaled but not mirrored: the character's think step turns it by its facing.
    EXPECT_EQ(info.anchorX, 4);
    EXPECT_EQ(info.anchorY, 6);
}

TEST_F(AnimePlayer, AttackRecordIsNewOnKeyChangeAndReHit) {
    const struct {
        int frame;
        bool dropRehit;
        int newAttack;
    } steps[] = {
        {0, false, 1},  // the first box key starts
        {1, false, 0},
        {2, false, 1},  // the next box key
        {3, false, 1},  // the re-hit mark
    };
    for (const auto& s : steps) {
        EXPECT_EQ(eval(kAttackAnim, s.frame == 0 ? 0 : 1, 0, {1, 1, 1}, s.dropRehit), s.frame);
        const FrameBoxLists& boxes = stageWorld().frameBoxes;
        EXPECT_TRUE(boxes.attackOn);
        EXPECT_EQ(boxes.attack[0], 100);
        EXPECT_EQ(boxes.attack[19], 119);
        EXPECT_EQ(boxes.attack[kAttackNewByte], s.newAttack) << s.frame;
    }
    // The same re-hit frame again, with the mark dropped (a character in hit-stop).
    player.hold = true;
    eval(kAttackAnim, 1, 0, {1, 1, 1}, true);
    EXPECT_EQ(stageWorld().frameBoxes.attack[kAttackNewByte], 0);
}

TEST_F(AnimePlayer, PermissionAndSoundCue) {
    eval(kEventAnim, 0);
    EXPECT_EQ(info.permission, 0x5);
    EXPECT_EQ(info.soundCueId, 0);
    eval(kEventAnim, 1);
    EXPECT_EQ(info.permission, 0);
    EXPECT_EQ(info.soundCueKind, 2);
    EXPECT_EQ(info.soundCueId, 42);
    // Null info writes into the spare record and still fills the boxes.
    EXPECT_EQ(evalAnimation(player, kBoxesAnim, 0, {1, 1, 1}, 0, false, nullptr), 0);
    EXPECT_EQ(list(1).count, 1);
}

TEST_F(AnimePlayer, SpeedSectionMultipliesTheStepUntilItsEnd) {
    player.speedFactor = 2;
    std::vector<int> frames;
    frames.push_back(eval(kSpeedAnim, 0));
    for (int i = 0; i < 4; ++i) frames.push_back(eval(kSpeedAnim, 1));
    EXPECT_EQ(frames, (std::vector<int>{0, 2, 4, 6, 7}));
}

TEST_F(AnimePlayer, EdgeKeys) {
    eval(kEdgeAnim, 0);
    // The zero-length key is passed over: the 20-box key shows, cut to 16.
    EXPECT_EQ(list(2).count, kRboxMaxBoxesPerKey);
    EXPECT_EQ(list(3).count, 0);  // its entry is past the table
    eval(kEdgeAnim, 1);
    ASSERT_EQ(list(2).count, 1);  // the box past the table yields nothing
    EXPECT_EQ(list(2).boxes[0].centre.x, 1);
    eval(kEdgeAnim, 1);
    EXPECT_EQ(list(2).count, 1);  // the last key lasts beyond its length
}

// Once past its end, a non-looping animation reports the end on every step that moves it, by a
// whole frame or less; a step that does not move it (speed 0) reports nothing.
TEST_F(AnimePlayer, NonLoopingFinishesAndStays) {
    const struct {
        float speed;
        int frame, finished;
    } steps[] = {{0, 0, 0}, {1, 1, 0}, {1, 2, 0},    {1, 2, 1},
                 {1, 2, 1}, {0, 2, 0}, {0.5f, 2, 1}, {0.5f, 2, 1}};
    for (const auto& s : steps) {
        EXPECT_EQ(eval(kOnceAnim, s.speed), s.frame);
        EXPECT_EQ(info.animFinished, s.finished) << s.frame;
    }
    eval(kLoopAnim, 0);
    EXPECT_EQ(eval(kOnceAnim, 0), 0);   // back to a new id: restarts
    EXPECT_EQ(eval(kOnceAnim, 10), 2);  // a step past the end stops on the last frame
    EXPECT_EQ(info.animFinished, 1);
}

TEST_F(AnimePlayer, LoopingReportsEachWrap) {
    const struct {
        float speed;
        int frame, finished;
    } steps[] = {{0, 0, 0}, {1, 1, 0},    {1, 2, 0},    {1, 0, 1},
                 {1, 1, 0}, {0.5f, 1, 0}, {0.5f, 2, 0}, {4, 0, 1}};
    for (const auto& s : steps) {
        EXPECT_EQ(eval(kLoopAnim, s.speed), s.frame);
        EXPECT_EQ(info.animFinished, s.finished) << s.frame;
    }
}

TEST_F(AnimePlayer, KeysRestartWhenTheFrameGoesBack) {
    source->anims[kBoxesAnim].loop = true;
    eval(kBoxesAnim, 0);
    for (int i = 0; i < 5; ++i) eval(kBoxesAnim, 1);
    EXPECT_EQ(list(1).count, 0);  // frame 5: hidden key
    EXPECT_EQ(eval(kBoxesAnim, 1), 0);
    ASSERT_EQ(list(1).count, 1);
    EXPECT_EQ(list(1).boxes[0].centre.x, 1);
}

TEST_F(AnimePlayer, NothingToEvaluate) {
    eval(kNoAnimation, 1);
    EXPECT_EQ(info.animFinished, 1);
    eval(kBoxesAnim, 0);
    eval(99, 0);  // no frames: finished, no boxes
    EXPECT_EQ(info.animFinished, 1);
    EXPECT_EQ(list(1).count, 0);
    source->anims[99] = {4, false};  // frames but no record in the file
    eval(98, 0);
    eval(99, 1);
    EXPECT_EQ(list(1).count, 0);
    source->frameTable = false;
    eval(kBoxesAnim, 0);
    EXPECT_EQ(info.animFinished, 0);
    EXPECT_EQ(list(1).count, 0);
}

TEST_F(AnimePlayer, DamagedFileBindsWithoutBoxes) {
    std::vector<std::uint8_t> bytes = writeRbox(fixtureContent());
    bytes.resize(bytes.size() - 1);
    EXPECT_FALSE(player.bind(source, blockOf(bytes)));
    EXPECT_FALSE(player.hasBoxes());
    eval(kBoxesAnim, 0);
    EXPECT_EQ(list(1).count, 0);
    EXPECT_EQ(info.frameIndex, 0);
}

// Images: a whole-file source loads into the front slot; a streaming one swaps when the back slot
// has the wanted image.
class ImageSource : public TestAnimeSource {
public:
    bool streaming = false;
    std::vector<std::pair<int, int>> loads, requests;
    std::uint16_t arrived = kNoFrameId;
    int paletteCopies = 0;

    bool isStreaming() const override { return streaming; }
    bool copyPalette(int index, LPalette4444& out) const override {
        const_cast<ImageSource*>(this)->paletteCopies++;
        out.fill(std::uint16_t(0xF00F));  // red 15, alpha 15
        return true;
    }
    bool loadImage(int slot, std::uint16_t id, const LPalette4444&) override {
        loads.push_back({slot, id});
        return true;
    }
    void requestImage(int slot, std::uint16_t id, const LPalette4444&) override {
        requests.push_back({slot, id});
    }
    std::uint16_t pollImage() override { return arrived; }
};

TEST(AnimePlayerImages, WholeFileLoadsOnChangeAndTint) {
    LStageWorld world;
    RRef<ImageSource> images = makeRef<ImageSource>();
    images->anims[3] = {5, true};
    LAnimePlayer player;
    player.bind(images, nullptr);
    evalAnimation(player, 3, 0x0102, {1, 1, 1}, 0, false, nullptr);  // palette 2, tint kind 1
    EXPECT_TRUE(player.updateFrame());
    EXPECT_FALSE(player.updateFrame());
    EXPECT_EQ(images->loads, (std::vector<std::pair<int, int>>{{0, 300}}));
    EXPECT_EQ(images->paletteCopies, 1);
    EXPECT_NE(player.palette()[0], 0xF00F);  // tinted
    evalAnimation(player, 3, 0x0102, {1, 1, 1}, 1, false, nullptr);
    EXPECT_TRUE(player.updateFrame());
    evalAnimation(player, 3, 0x0002, {1, 1, 1}, 0, false,
                  nullptr);  // tint off: the same frame reloads
    EXPECT_TRUE(player.updateFrame());
    EXPECT_EQ(player.palette()[0], 0xF00F);
    EXPECT_EQ(images->loads.size(), 3u);
}

TEST(AnimePlayerImages, StreamingShowsTheFrontUntilTheBackArrives) {
    LStageWorld world;
    RRef<ImageSource> images = makeRef<ImageSource>();
    images->streaming = true;
    images->anims[3] = {5, true};
    LAnimePlayer player;
    player.bind(images, nullptr);
    evalAnimation(player, 3, 0, {1, 1, 1}, 0, false, nullptr);
    EXPECT_FALSE(player.updateFrame());  // requested into slot 1, not arrived
    EXPECT_FALSE(player.updateFrame());
    EXPECT_EQ(images->requests, (std::vector<std::pair<int, int>>{{1, 300}}));
    EXPECT_EQ(player.frontSlot(), 0);
    images->arrived = 300;
    EXPECT_TRUE(player.updateFrame());
    EXPECT_EQ(player.frontSlot(), 1);
    images->arrived = kNoFrameId;
    EXPECT_FALSE(player.updateFrame());  // already shown
}

TEST(AnimePlayerImages, SharedModeShowsEachNewRecordOnce) {
    LStageWorld world;
    RRef<ImageSource> sets = makeRef<ImageSource>();
    sets->anims[4] = {2, true};
    LAnimePlayer player;
    player.initQuad(sets);
    EXPECT_TRUE(player.sharedMode());
    evalAnimation(player, 4, 0, {1, 1, 1}, 0, false, nullptr);
    EXPECT_TRUE(player.updateFrame());
    EXPECT_FALSE(player.updateFrame());
    evalAnimation(player, 4, 0, {1, 1, 1}, 1, false, nullptr);
    EXPECT_TRUE(player.updateFrame());
    EXPECT_EQ(sets->paletteCopies, 0);
}

}  // namespace

// A back slot that a request starts writing into no longer holds its old image, even when the
// player turns back to that image before the request arrives.
TEST(AnimePlayerImages, RequestIntoTheBackSlotForgetsItsOldImage) {
    LStageWorld world;
    RRef<ImageSource> images = makeRef<ImageSource>();
    images->streaming = true;
    images->anims[3] = {3, true};
    LAnimePlayer player;
    player.bind(images, nullptr);
    for (int frame = 0; frame < 2; ++frame) {  // 300 lands in slot 1, 301 in slot 0
        evalAnimation(player, 3, 0, {1, 1, 1}, frame ? 1 : 0, false, nullptr);
        images->arrived = std::uint16_t(300 + frame);
        ASSERT_TRUE(player.updateFrame());
    }
    images->arrived = kNoFrameId;
    evalAnimation(player, 3, 0, {1, 1, 1}, 1, false, nullptr);  // 302 requested into slot 1
    EXPECT_FALSE(player.updateFrame());
    evalAnimation(player, 3, 0, {1, 1, 1}, 1, false, nullptr);  // back to 300
    EXPECT_FALSE(player.updateFrame());
    EXPECT_EQ(player.frontSlot(), 0);
    EXPECT_EQ(images->requests.back(), (std::pair<int, int>{1, 300}));
}
