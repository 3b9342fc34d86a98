/*
 * Opens the default sound output and lets SDL pull samples from the Mixer until the device is
 * destroyed; SDL holds the Mixer by raw pointer, so it must outlive the device.
 */
#include "platform/sdl/audio_device.h"

#include "platform/log.h"

#include <SDL2/SDL.h>

#include <string>

namespace nb {

namespace {

// Runs on SDL's audio thread. SDL counts bytes and Mix counts frames: with two channels, 4096
// bytes would be 512 frames.
void MixInto(void* mixer, Uint8* stream, int bytes) {
    static_cast<Mixer*>(mixer)->Mix(reinterpret_cast<float*>(stream),
                                    bytes / int(sizeof(float) * Mixer::kChannels));
}

} // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(Mixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("No sound: ") + SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = Mixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::kChannels;
    want.samples = kBufferFrames;
    want.callback = MixInto;
    want.userdata = &mixer;
    // No changes allowed: SDL converts to what the hardware takes, so the mixer's format holds.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (id == 0) {
        Log::Info(std::string("No sound: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused; without this call the callback would never run.
    SDL_PauseAudioDevice(id, 0);
    return std::unique_ptr<AudioDevice>(new AudioDevice(id));
}

AudioDevice::~AudioDevice() {
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace nb
