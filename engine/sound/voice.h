// One voice: a sound playing on a channel of the sound system. The sound system's lock guards
// it.
#pragma once

class RVoice {
public:
    // Volumes 1.0, flags cleared, active.
    void init();
    bool isActive() const { return active_; }
    float volume() const { return volume_; }
    // Runs once per update of the sound system.
    void update() {}

private:
    float volume_ = 1.0f;
    float fadeVolume_ = 1.0f;
    unsigned flags_ = 0;
    bool active_ = false;
};
