/*
 * Feeds a timed vibrator's requests to SDL's rumble on one game controller. The controller is held
 * by shared_ptr because the callback given to the TimedVibrator base is built before pad_ and
 * needs its own hold on it.
 */
#include "platform/sdl/rumble.h"

#include "platform/timed_vibrator.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>

namespace nb {

namespace {

// Multiplied before dividing: 196605 / 5 = 39321 of 65535.
constexpr Uint16 kStrength = 0xFFFF * 3 / 5;

// The controller being rumbled, opened on demand; the subsystem lives as long as it does.
class Pad {
  public:
    ~Pad() {
        if (pad_) SDL_GameControllerClose(pad_);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    void Rumble(std::int64_t milliseconds) {
        if (!Find()) return;
        // The one-minute cap keeps long requests within Uint32. Zero milliseconds sends zero
        // strength, which stops a rumble under way.
        const Uint32 ms = Uint32(std::min<std::int64_t>(milliseconds, 60'000));
        SDL_GameControllerRumble(pad_, ms > 0 ? kStrength : 0, ms > 0 ? kStrength : 0, ms);
    }

  private:
    bool Find() {
        if (pad_ && SDL_GameControllerGetAttached(pad_)) return true;
        // A detached controller's handle still has to be closed, and the null pad_ lets the search
        // run.
        if (pad_) SDL_GameControllerClose(pad_);
        pad_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i)
            if (SDL_IsGameController(i)) pad_ = SDL_GameControllerOpen(i);
        return pad_ != nullptr;
    }

    SDL_GameController* pad_ = nullptr;
};

class ControllerRumble : public TimedVibrator {
  public:
    explicit ControllerRumble(std::shared_ptr<Pad> pad)
        : TimedVibrator([pad](std::int64_t ms) { pad->Rumble(ms); },
                        [] { return std::int64_t(SDL_GetTicks64()); }),
          pad_(std::move(pad)) {}

  private:
    std::shared_ptr<Pad> pad_;
};

} // namespace

std::unique_ptr<Vibrator> OpenControllerRumble() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
    return std::make_unique<ControllerRumble>(std::make_shared<Pad>());
}

} // namespace nb
