// The desktop's sound output: an SDL2 audio device pulling the mix.
#include <SDL.h>

#include <cstring>

#include "platform/backend.h"

namespace {

SDL_AudioDeviceID gDevice = 0;

// SDL calls this on its own thread. len bytes of 16-bit stereo hold len / 4 frames, so 4096 bytes
// ask MixAudio for 1024 frames; leftover bytes are zeroed as silence.
void Pull(void*, Uint8* stream, int len) {
    MixAudio(reinterpret_cast<int16_t*>(stream), len / 4);
    if (len % 4) std::memset(stream + len - len % 4, 0, static_cast<size_t>(len % 4));
}

}  // namespace

bool BackendAudioOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{}, have{};
    want.freq = kMixRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Pull;
    gDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    // A device opens paused; unpausing it sets the callback pulling the mix.
    if (gDevice) SDL_PauseAudioDevice(gDevice, 0);
    return gDevice != 0;
}

void BackendAudioClose() {
    if (gDevice) SDL_CloseAudioDevice(gDevice);
    gDevice = 0;
}

bool BackendAudioRunning() { return gDevice != 0; }

// While the device is locked, Pull cannot run, so the caller can change what it mixes.
void BackendAudioLock() {
    if (gDevice) SDL_LockAudioDevice(gDevice);
}

void BackendAudioUnlock() {
    if (gDevice) SDL_UnlockAudioDevice(gDevice);
}
