/*
 * Holds one process-wide SDL output device that plays silence. The handle doubles as the open
 * flag, and an open device keeps one reference to SDL's audio subsystem, which closing gives back.
 */
#include "platform/audio_device.h"

#include <SDL.h>

#include <cstring>

namespace platform {
namespace {
SDL_AudioDeviceID g_device = 0;

void fillSilence(void*, Uint8* stream, int length) { std::memset(stream, 0, length); }
}  // namespace

bool openAudioDevice() {
    if (g_device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = fillSilence;
    SDL_AudioSpec obtained{};
    // With no changes allowed, SDL converts to the wanted format itself, so obtained needs no
    // check.
    g_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (!g_device) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens a device paused; this starts the callback.
    SDL_PauseAudioDevice(g_device, 0);
    return true;
}

void closeAudioDevice() {
    if (!g_device) return;
    SDL_CloseAudioDevice(g_device);
    g_device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool isAudioDeviceOpen() { return g_device != 0; }
}  // namespace platform
