// The live settings the save record mirrors, read from and written to the running application
// (GameApp::instance(): language, screen layout, the graphics adapter), the game's sound player
// (volumes) and the input manager (key configuration). Without an application or a sound
// player the settings it lacks read as defaults and writes to them do nothing. Main thread only.
#pragma once

#include "game/save/live_settings.h"

class LGameSoundPlayer;

class LAppLiveSettings final : public LLiveSettings {
public:
    // The sound player (may be null) is borrowed for the settings' life.
    explicit LAppLiveSettings(LGameSoundPlayer* sound) : sound_(sound) {}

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
    LGameSoundPlayer* sound_;
};
