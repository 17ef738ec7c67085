// Game mode 15, the options: three volume sliders (music, sound effects, voices), the way into
// the character reset (mode 16), the reset of the whole save data behind two questions, and the
// display language. Volumes take effect at once; the language when the screen is left. Leaving
// with B saves the record only when it differs from the copy taken at the first entry (the play
// time aside); a visit to the character reset keeps that copy. The application, the menu context
// and the live settings are borrowed for the mode's life. Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "game/app/dialog_listeners.h"
#include "game/app/mode.h"
#include "game/ui/anime_layer.h"

class GameApp;
class LMenuContext;
class LLiveSettings;

inline constexpr int kOptionRowCount = 6;
inline constexpr int kVolumeSteps = 10;
// Largest volume of the sound groups master, music, effects, voices.
inline constexpr std::array<float, 4> kVolumeMaxTable{1.0f, 1.5f, 4.0f, 4.0f};
// The slider knob's x by step 0..10.
inline constexpr std::array<float, kVolumeSteps + 1> kSliderXTable{49,  79,  103, 127, 151, 175,
                                                                   199, 223, 247, 271, 297};
struct LOptionRow {
    float x, y;
};
inline constexpr std::array<LOptionRow, kOptionRowCount> kOptionRowTable{
    {{32, 44}, {32, 80}, {32, 116}, {32, 162}, {32, 182}, {32, 200}}};

// The slider step of a volume: volume x 10 / max, rounded half away from zero, within 0..10.
int volumeStep(float volume, float max);
// The volume one step (delta -1 or +1) from the step the volume reads as, within 0..max.
float steppedVolume(float volume, float max, int delta);

// Whether an entry copy of the save record is kept (between the first entry and the return to
// the title).
bool optionSnapshotHeld();
// Frees that copy (the application's tear-down).
void freeOptionSnapshot();

class LGameMode_option final : public LGameMode, public LVoskDialogListener {
public:
    enum State : std::int32_t {
        kFadeIn = 0,
        kInput = 100,
        kFadeOut = 200,
        kCompare = 201,
        kSave = 202,
        kLeave = 203
    };
    enum Row : int { kMusic, kEffects, kVoices, kCharaReset, kDataReset, kLanguage };

    LGameMode_option(GameApp* app, LMenuContext& menu, LLiveSettings& settings);
    ~LGameMode_option() override;

    void start() override;
    int update() override;
    void finish() override;
    void suspend() override;
    void resume() override;
    void onResult(std::int32_t choice) override;

    State state() const { return state_; }
    std::int32_t cursor() const { return cursor_; }
    int editedLanguage() const;
    // The knob's frame (step + 1) and x of a slider row as shown.
    float sliderX(int row) const;
    int sliderFrame(int row) const;

private:
    void handleInput();
    void confirmRow();
    void compareAndLeave();
    void changeValue(int row, int delta);
    void changeVolume(int row, int delta);
    void showVolume(int row);
    void showLanguage();
    void playSample();
    void redraw();

    GameApp* app_;
    LMenuContext& menu_;
    LLiveSettings& settings_;
    State state_ = kFadeIn;
    std::int32_t resetStep_ = 0;
    std::int32_t cursor_ = -1, drawnCursor_ = -1;
    RRef<LAnimeLayer> backdrop_, arrow_, corner_;
    std::array<RRef<LAnimeLayer>, kOptionRowCount> rows_;
};
