// Game modes 26-41, the developer test screens no menu leads to (they are reached by asking the
// mode machine for their id): the character previewer (26), the stage previewer (27), the font
// and language test (28), the game-mode sample with its moving stars (33, and the person-named
// slots 29-32 that run the sample's code) and the empty screens 34-41. Each covers the screens at
// start, fades in, and leaves for the previous mode on A or B (the previewers on B, the stage
// previewer on B in its stage list). Every layer they make lives as long as the mode. The
// application and the menu context are borrowed for the mode's life. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/app/mode.h"
#include "game/objects/object_handle.h"
#include "game/ui/image_layer.h"
#include "game/ui/text_layer.h"

class GameApp;
class LCharacter;
class LMapLoader;
class LMenuContext;
class RNode;

// The character previewer's tables: type ids 1..61 by index, colours 0..3 (0 outside).
int previewCharacterType(int index);
int previewColour(int index);
inline constexpr int kPreviewCharacterCount = 61;
inline constexpr int kPreviewStageCount = 427;
inline constexpr int kPreviewFirstStage = 369;
// The stage previewer's stepping: left from 1 wraps to 426, right from 426 to 1; 0 never shows.
int previousPreviewStage(int stage);
int nextPreviewStage(int stage);

class LTestMode : public LGameMode {
public:
    std::int32_t step() const { return step_; }

protected:
    LTestMode(GameApp* app, LMenuContext& menu) : app_(app), menu_(menu) {}
    GameApp& app() const;
    // Covers every screen of the layout at once.
    void coverScreens();
    // One step of a screen that fades in (steps 0 and 1), runs until A or B (step 100), then
    // fades out over 10 steps and asks for the previous mode (steps 1000-1002; 1 when done).
    int runUntilKey();

    GameApp* app_;
    LMenuContext& menu_;
    std::int32_t step_ = 0;
};

// Modes 34-41: a black screen that A or B leaves at once.
class LGameMode_test_screen final : public LTestMode {
public:
    LGameMode_test_screen(GameApp* app, LMenuContext& menu) : LTestMode(app, menu) {}
    void start() override;
    int update() override;
};

// Mode 33 and the person-named slots 29-32.
class LGameMode_test_sample final : public LTestMode {
public:
    static constexpr int kStarCount = 20;
    LGameMode_test_sample(GameApp* app, LMenuContext& menu) : LTestMode(app, menu) {}
    void start() override;
    int update() override;
    void suspend() override;
    void resume() override;

    const RRef<LImageLayer>& star(int i) const { return stars_[std::size_t(i)]; }

private:
    RRef<LTextLayer> text_;
    RRef<LImageLayer> chara_;
    std::array<RRef<LImageLayer>, kStarCount> stars_;
    std::array<LVec2, kStarCount> velocity_{};
};

// Mode 28: the language the system and the platform report, and a sprite-font line.
class LGameMode_test_tamsel final : public LTestMode {
public:
    LGameMode_test_tamsel(GameApp* app, LMenuContext& menu) : LTestMode(app, menu) {}
    void start() override;
    int update() override;
    void suspend() override;
    void resume() override;

private:
    std::array<RRef<LTextLayer>, 3> texts_;
};

// The previewers' step machine: a new step runs its entry work in the first update after it.
class LPreviewMode : public LTestMode {
protected:
    using LTestMode::LTestMode;
    void enter(std::int32_t step);
    // Counts the entry down; true while the step's entry work is due.
    bool entering();
    // The opening step: every screen fades in as it is entered, and `next` follows once none fades.
    void fadeInThen(bool entry, std::int32_t next);
    // The leaving step: every screen fades to black as it is entered; once none fades the mode
    // before is asked for and 1 returned (the mode ends), else 0.
    int fadeOutAndLeave(bool entry);

    std::int32_t requested_ = 0, previous_ = 0;
    std::uint8_t countdown_ = 2;
};

// Mode 26: steps through the 61 playable types and their four colours. Each choice loads the
// type's pictures into player slot 0's resources, then stands the character (a player that no
// pad drives) on the preview stage, where it plays its animations one after another; the
// finish removes every object it made.
class LGameMode_test_preview_character final : public LPreviewMode {
public:
    // The animations a character without animation data steps through (ids 0..82).
    static constexpr int kAnimationsWithoutData = 83;

    LGameMode_test_preview_character(GameApp* app, LMenuContext& menu) : LPreviewMode(app, menu) {}
    void start() override;
    void finish() override;
    int update() override;

    int characterIndex() const { return index_; }
    int colourIndex() const { return colour_; }
    const RRef<LTextLayer>& info() const { return info_; }
    // The previewed character; null while one loads (valid until the next update).
    LCharacter* character() const;

private:
    void startLoad();
    void spawnPreviewed();
    void playNextAnimation(LCharacter& c, int after);
    void runWorldStep();
    void showInfo();

    RRef<LTextLayer> info_;
    int index_ = 0, colour_ = 0;
    int loadedIndex_ = -1, loadedColour_ = -1;
    ObjectHandle character_ = 0;
};

// Mode 27: steps through the stage table, loads the chosen stage's map under the world (a loader
// of its own, emptied at the finish) and moves the camera numbers.
class LGameMode_test_preview_stage final : public LPreviewMode {
public:
    LGameMode_test_preview_stage(GameApp* app, LMenuContext& menu);
    ~LGameMode_test_preview_stage() override;
    void start() override;
    void finish() override;
    int update() override;
    void suspend() override;
    void resume() override;

    int stage() const { return stage_; }
    // The loaded map's node; null before a load or for a stage without a map file.
    const RRef<RNode>& mapNode() const;

private:
    std::u16string scenePath() const;
    void showStageName();
    void showLayers();

    RRef<LTextLayer> info_, camera_, help_;
    bool helpVisible_ = true;
    int stage_ = kPreviewFirstStage;
    LVec3 cameraPosition_{};
    std::unique_ptr<LMapLoader> maps_;
};

// The mode of a test id 26..41; null for any other id.
std::unique_ptr<LGameMode> createTestMode(int id, GameApp* app, LMenuContext& menu);
