// AudioDevice: the SDL sound device that plays a Mixer (platform/audio.h).
//
//   std::unique_ptr<AudioDevice> device = AudioDevice::Open(Audio::mixer());
//   ...                                   the device's thread calls mixer.Mix from here on
//   device.reset();                       closed: Mix is no longer called
//
// Open asks for 48 kHz stereo float in buffers of kBufferFrames (about 11 ms); SDL converts
// when the hardware wants something else. With no sound device it returns null after one log
// line, and the game goes on silent. SDL_AUDIODRIVER picks the driver as usual: "dummy" plays
// into nothing, "disk" writes the mixed stream to the file SDL_DISKAUDIOFILE names (raw
// 32-bit float, 2 channels, 48000 frames a second).
// The device must be closed before its mixer goes away.
// SDL's own audio serves: the sounds are made in memory, so a mixing library's file decoders
// would go unused, and our own mixer keeps the device thread free of locks and measurable.
//
// Depends on: SDL2 (audio), platform/audio.h, platform/log.h.
#pragma once

#include "platform/audio.h"

#include <cstdint>
#include <memory>

namespace nb {

class AudioDevice {
  public:
    static constexpr int kBufferFrames = 512;

    static std::unique_ptr<AudioDevice> Open(Mixer& mixer);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

  private:
    AudioDevice(uint32_t id) : id_(id) {}
    uint32_t id_;
};

} // namespace nb
