// The running program's settings that the save record mirrors: the sound service's volumes,
// the application's language and screen layout, the graphics adapter's full-screen and
// vertical-sync state and the input manager's key configuration. The application implements
// it; tests give their own. Main thread only.
#pragma once

#include <array>
#include <vector>

#include "game/save/save_record.h"

class RsonValue;

class LLiveSettings {
public:
    virtual ~LLiveSettings() = default;
    // Master, music, sound effects, voice.
    virtual std::array<float, kVolumeCount> volumes() const = 0;
    // Sets one group's volume; music and master refresh the playing music.
    virtual void setVolume(int group, float volume) = 0;
    virtual void setMovieVolume(float volume) = 0;
    virtual int language() const = 0;  // 1 Japanese, 0 English
    virtual void setLanguage(int language) = 0;
    virtual int screenLayout() const = 0;
    virtual void setScreenLayout(int layout) = 0;
    virtual bool hasAdapter() const = 0;
    // On: the adapter is asked for vertical sync and the frames are paced by it when it
    // agrees, else by sleeping; off: paced by sleeping.
    virtual void setVerticalSync(bool on) = 0;
    virtual bool isFullScreen() const = 0;
    virtual void enterFullScreen() = 0;
    // Back to a window of the adapter's size at the current window scale.
    virtual void leaveFullScreen() = 0;
    // Joystick ids of the present controllers, in port order.
    virtual std::vector<int> controllerIds() const = 0;
    virtual void applyKeyConfig(const RsonValue& document) = 0;
};
