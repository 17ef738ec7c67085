// The one audio engine of the sound system and the source voices made on it for sounds. The SDL
// device's engine serves the program; tests start the null engine instead. Main thread only,
// under the sound-system lock.
#pragma once

#include <cstdint>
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

// Whether voices play sounds of that codec: 8- and 16-bit PCM and MS ADPCM. Ogg Vorbis and
// xWMA are decoded to 16-bit PCM when opened; the other codecs are recognised but stay silent.
bool isPlayedSoundCodec(std::int32_t codec);
// The mixer's format for a sound of a played codec: the stored "fmt " chunk of a RIFF WAVE file,
// or 16-bit PCM at the sound's rate and channels for decoded data. False for other codecs.
bool audioFormatForSound(const SoundInfo& info, platform::AudioFormat& format);
// A source voice for the sound; null when the engine is down or the format is refused.
platform::AudioSourceVoice* createSourceVoiceForSound(const RSoundData& sound,
                                                      platform::AudioVoiceCallback* callback);
// Queues the sound's whole sample block, with its loop region looping for ever.
bool submitSoundBuffer(platform::AudioSourceVoice& voice, const RSoundData& sound);
