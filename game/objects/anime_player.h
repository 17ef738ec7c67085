// The animation player of a displayed object. It advances the current animation by the object's
// speed each fixed step, reads the frame's tracks from the bound frame-box file (boxes into
// stageWorld().frameBoxes, attack record, input permission, sound cue, anchor point, speed section)
// and, once per drawn frame, brings the frame's image into its image slots with the colour-set
// tint. Evaluation reads no clock and allocates nothing, so peers evaluate identically. The player
// keeps its image source and the file's bytes by counted reference. Main thread only.
//
//   player.bind(source, rboxBytes);
//   const int frame = evalAnimation(player, animId, flags, scale, speed, false, &info);
//   if (player.updateFrame()) node.showPlayerImage(player);
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/memory/mem_block.h"
#include "engine/core/memory/ref_counted.h"
#include "game/objects/anime_source.h"
#include "game/objects/palette_tint.h"
#include "game/objects/rbox_file.h"
#include "game/objects/vec3.h"

class LStateHasher;

inline constexpr std::uint16_t kNoAnimation = 0xFFFF;
inline constexpr std::uint16_t kAnimMirrorX = 0x4000;
inline constexpr std::uint16_t kAnimMirrorY = 0x8000;

// What one evaluation reports of its frame (emptied by every evaluation).
struct LFrameInfo {
    std::uint8_t permission = 0;  // input permission bits of the frame
    std::uint8_t animFinished = 0;
    float anchorX = 0, anchorY = 0;
    std::uint16_t frameIndex = 0, frameIndex2 = 0;
    std::uint16_t soundCueKind = 0, soundCueId = 0;
};

class LAnimePlayer {
public:
    LAnimePlayer() { reset(); }
    ~LAnimePlayer() { release(); }
    LAnimePlayer(const LAnimePlayer&) = delete;
    LAnimePlayer& operator=(const LAnimePlayer&) = delete;

    // No animation, frame 0, the default frame rectangle, speed factor 1, no box record.
    void reset();
    // Drops the image source, the frame-box bytes and the slots' images, and forgets the tint.
    void release();
    // Shows a rani animation with its frame boxes (rbox may be null). False when the frame-box
    // file is damaged: the animation is bound without boxes then.
    bool bind(RRef<LAnimeSource> rani, RRef<RMemBlock> rbox);
    // Shows a shared anime set on the unit quad, without frame boxes.
    void initQuad(RRef<LAnimeSource> animeSets);

    // Advances and evaluates (evalAnimation); info null writes into a spare record.
    int evaluate(std::uint16_t animId, std::uint16_t flags, const LVec3& scale, float speed,
                 bool dropRehit, LFrameInfo* info);
    // Starts animId at that frame and holds it there (a still picture out of a set of several).
    void holdFrame(std::uint16_t animId, int frame);
    // Brings the current frame's image into the shown slot; true when the shown image changed.
    bool updateFrame();

    int frameCount() const;
    bool isLooping() const;

    std::uint16_t animId() const { return animId_; }
    int frame() const { return frame_; }
    std::uint16_t flags() const { return flags_; }
    bool sharedMode() const { return sharedMode_; }
    bool hasBoxes() const { return rboxFile_.has_value(); }
    LAnimeSource* source() const { return source_.get(); }
    // The slot whose image is shown.
    int frontSlot() const { return front_; }
    const LPalette4444& palette() const { return palette_; }

    // Adds what evaluation reads and writes (animation, frame, time, speed section, track keys);
    // the image slots and the tint belong to drawing and stay out.
    void hashState(LStateHasher& h) const;

    // Set by action and set-up code; the player honours them.
    std::uint16_t variant = 0xFFFF;
    std::array<float, 4> frameRect{};  // left, right, bottom, top
    bool hold = false;                 // the frame does not advance
    float speedFactor = 1.0f;          // multiplies the step while a speed section runs

private:
    struct TrackState {
        std::uint32_t record = 0;  // 0: no track
        int key = -1;              // -1 until the keys are first brought up to date
        int start = -1;            // the frame the key starts at
    };

    void startAnimation(std::uint16_t animId);
    void advance(int steps, int count, LFrameInfo& info);
    void bringKeysUpTo(int frame);
    void walkKeys(TrackState& track, int frame) const;
    void readTracks(std::uint16_t flags, const LVec3& scale, LFrameInfo& info, bool& rehit);
    void applyKey(std::uint8_t kind, std::uint32_t payload, const LVec3& boxScale,
                  const LVec3& scale, LFrameInfo& info, bool& rehit);
    int firstAttackTrackKey() const;
    bool applyTint();
    bool updateRaniFrame();

    std::uint16_t animId_ = kNoAnimation;
    int frame_ = 0;
    bool ended_ = false;  // a non-looping animation has gone past its last frame
    std::uint16_t flags_ = 0;
    bool speedSection_ = false;
    std::uint16_t sectionEnd_ = 0xFFFF;
    float time_ = 0;

    LPalette4444 palette_{};
    int lastTintIndex_ = -1, lastTintKind_ = -1;
    bool sharedMode_ = false;
    std::uint16_t lastFrameRecord_ = kNoFrameId;

    RRef<LAnimeSource> source_;
    int front_ = 0, back_ = 1;
    std::array<std::uint16_t, 2> slotFrame_{kNoFrameId, kNoFrameId};
    std::uint16_t requested_ = kNoFrameId;

    RRef<RMemBlock> rboxBytes_;
    std::optional<RboxFile> rboxFile_;
    std::uint32_t boxAnim_ = 0;
    int trackCount_ = 0;
    std::array<TrackState, kRboxMaxTracks> tracks_{};
    int lastBoxFrame_ = -1;
};

// Advances the player by speed frames (times its speed factor inside a speed section) and
// evaluates the frame: info (or a spare record when null) and stageWorld().frameBoxes are
// rewritten. A changed animId restarts at frame 0. flags: low byte palette index, bits 8-11 tint
// kind, bits 14 and 15 mirror the boxes. dropRehit ignores the frame's re-hit mark. Answers the
// frame.
int evalAnimation(LAnimePlayer& player, std::uint16_t animId, std::uint16_t flags,
                  const LVec3& scale, float speed, bool dropRehit, LFrameInfo* info);
