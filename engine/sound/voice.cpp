#include "engine/sound/voice.h"

void RVoice::init() {
    volume_ = fadeVolume_ = 1.0f;
    flags_ = 0;
    active_ = true;
}
