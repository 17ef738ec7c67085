// Game mode 4, the system settings: window or full screen, vertical sync, and the controller
// button of each of the nine assignable keys, captured by pressing it (a button another key had
// is swapped). Leaving with changes asks "Are these settings okay?": Yes applies the display
// settings, stores everything in the save record and saves; Undo Changes returns to the values
// the screen started with; Cancel keeps editing. Leaving without changes re-applies the key
// assignment the screen started with. Then the title follows. The picture sheets are the
// language's, or the other language's when its own are missing. The application, the menu context
// and the live settings are borrowed for the mode's life. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/graphics/texture.h"
#include "game/app/dialog_listeners.h"
#include "game/app/mode.h"
#include "game/menus/settings_snapshot.h"
#include "game/ui/image_layer.h"
#include "game/ui/text_layer.h"

class GameApp;
class LMenuContext;
class LLiveSettings;

// A controller button pressed on some port: its joystick id and name ("BUTTON_%02d"; empty for
// a hat direction).
struct LPressedButton {
    int joystickId = -1;
    std::u16string name;
};
using LButtonSource = std::function<std::optional<LPressedButton>()>;
// The first local input of ports 0..7 whose controller reports a pressed button.
std::optional<LPressedButton> pollControllerPress();

struct LSettingSheetRect {
    std::uint16_t x, y, w, h;
    std::int16_t screenX, screenY;  // 1200 x 720 units
};
inline constexpr int kSettingSheetRows = 28;
extern const std::array<LSettingSheetRect, kSettingSheetRows> kSettingSheetRectTable;

class LGameMode_setting final : public LGameMode, public LVoskDialogListener {
public:
    enum State : std::int32_t {
        kFadeIn = 0,
        kWaitFade = 1,
        kInput = 100,
        kLeave = 2000,
        kApply = 2100,
        kWaitApply = 2110,
        kStore = 3000,
        kSave = 3010,
        kDone = 3020
    };
    static constexpr int kRowCount = 12;
    static constexpr int kFirstKeyRow = 3;

    // Buttons come from pollControllerPress unless a source is given.
    LGameMode_setting(GameApp* app, LMenuContext& menu, LLiveSettings& settings,
                      LButtonSource buttons = {});
    ~LGameMode_setting() override;

    void start() override;
    int update() override;
    void onResult(std::int32_t choice) override;

    State state() const { return state_; }
    std::int32_t cursorRow() const { return cursor_; }
    bool changed() const { return changed_; }
    const LSettingsSnapshot& current() const { return current_; }
    const LSettingsSnapshot& initial() const { return initial_; }
    const LKeyNames& assignedNames() const { return names_; }
    const RRef<LTextLayer>& keyText(int k) const { return keyTexts_[std::size_t(k)]; }
    // The keyboard's fixed keys for key k, shown beside its button (empty when none gives it).
    const RRef<LTextLayer>& keyboardText(int k) const { return keyboardTexts_[std::size_t(k)]; }
    // The pulsing glow over the chosen option or key row.
    const RRef<LImageLayer>& glow() const { return glow_; }

private:
    void readCurrent();
    void buildScreen();
    void handleInput();
    void captureAssignedButton(int k);
    void refreshKeyTexts();
    void updateVisuals();
    void leave();
    void apply();
    void store();
    void setSheet(const RRef<LImageLayer>& layer, const RRef<RTexture>& texture, int row);
    bool japanese() const;

    GameApp* app_;
    LMenuContext& menu_;
    LLiveSettings& settings_;
    LButtonSource buttons_;
    State state_ = kFadeIn;
    std::int32_t cursor_ = 0;
    float phase_ = 0.0f;  // radians, 0..pi
    bool changed_ = false;
    LSettingsStore stored_ = LSettingsStore::Stored;
    LSettingsSnapshot current_, initial_;
    LKeyNames names_;
    RRef<RTexture> body_, cursorSheet_;
    RRef<LImageLayer> pictureA_, pictureB_, glow_, mark_;
    std::array<RRef<LImageLayer>, 4> bands_;
    RRef<LImageLayer> screenA_, screenB_, syncA_, syncB_;
    std::array<RRef<LTextLayer>, kAssignableKeyCount> keyTexts_;
    std::array<RRef<LTextLayer>, kAssignableKeyCount> keyboardTexts_;
};
