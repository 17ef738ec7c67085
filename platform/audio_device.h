// The audio output device. Until a mixer feeds it, an open device plays silence. Main thread only.
#pragma once

namespace platform {
// Opens the default output device (48 kHz stereo); false when the host has none.
bool openAudioDevice();
void closeAudioDevice();
bool isAudioDeviceOpen();
}  // namespace platform
