// The one audio engine of the sound system and the source voices made on it for sounds. The SDL
// device's engine serves the program; tests start the null engine instead. Main thread only,
// under the sound-system lock.
#pragma once

#include <memory>

#include "platform/audio_engine.h"

class RSoundData;
struct SoundInfo;

// Opens the audio device; false when the host has none (the engine then stays down). True
// at once while an engine is up.
bool startAudioEngine();
// Takes that engine (the null engine in tests); false for null. An engine already up stays.
bool startAudioEngine(std::unique_ptr<platform::AudioEngine> engine);
// Destroys the engine; its source voices must be gone.
void stopAudioEngine();
bool isAudioEngineUp();

// The mixer's format for a sound: the stored "fmt " chunk of a RIFF WAVE file, or 16-bit PCM for
// decoded Vorbis. False for formats not played here (xWMA and the console codecs).
bool audioFormatForSound(const SoundInfo& info, platform::AudioFormat& format);
// A source voice for the sound; null when the engine is down or the format is refused.
platform::AudioSourceVoice* createSourceVoiceForSound(const RSoundData& sound,
                                                      platform::AudioVoiceCallback* callback);
// Queues the sound's whole sample block, with its loop region looping for ever.
bool submitSoundBuffer(platform::AudioSourceVoice& voice, const RSoundData& sound);
