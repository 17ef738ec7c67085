// The live settings the save record mirrors, read from and written to the running application
// (GameApp::instance(): language, screen layout, the graphics adapter), the game's sound player
// (volumes) and the input manager (key configuration). Without an application or a sound
// player the settings it lacks read as defaults and writes to them do nothing. The display
// settings reach the given graphics adapter, else the application's. Main thread only.
#pragma once

#include "game/save/live_settings.h"

class LGameSoundPlayer;
class RGraphicApiAdapter;

class LAppLiveSettings final : public LLiveSettings {
public:
    // The sound player and the adapter (either may be null) are borrowed for the settings' life.
    explicit LAppLiveSettings(LGameSoundPlayer* sound, RGraphicApiAdapter* adapter = nullptr)
        : sound_(sound), adapter_(adapter) {}

    std::array<float, kVolumeCount> volumes() const override;
    void setVolume(int group, float volume) override;
    void setMovieVolume(float volume) override;
    int language() const override;
    void setLanguage(int language) override;
    int screenLayout() const override;
    void setScreenLayout(int layout) override;
    bool hasAdapter() const override;
    void setVerticalSync(bool on) override;
    bool isFullScreen() const override;
    void enterFullScreen() override;
    void leaveFullScreen() override;
    std::vector<int> controllerIds() const override;
    void applyKeyConfig(const RsonValue& document) override;

private:
    RGraphicApiAdapter* graphics() const;

    LGameSoundPlayer* sound_;
    RGraphicApiAdapter* adapter_;
};
