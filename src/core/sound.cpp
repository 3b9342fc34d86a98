/*
 * Forwards each sound call to one shared player, which starts out silent and is created on first
 * use, so a cue raised before any Install is simply dropped.
 */
#include "core/sound.h"

#include <iterator>

namespace nb {

namespace {

class SilentCuePlayer final : public CuePlayer {
  public:
    void Play(Cue) override {}
    void SetOn(bool) override {}
    void SetMusic(bool) override {}
};

std::unique_ptr<CuePlayer>& Installed() {
    static std::unique_ptr<CuePlayer> player = std::make_unique<SilentCuePlayer>();
    return player;
}

} // namespace

const char* CueName(Cue cue) {
#define NB_CUE_NAME(name) #name,
    static constexpr const char* kNames[] = {NB_CUES(NB_CUE_NAME)};
#undef NB_CUE_NAME
    const auto i = size_t(cue);
    // A value cast from outside the enum gives "Cue"; a negative one becomes a huge index and
    // fails the same test.
    return i < std::size(kNames) ? kNames[i] : "Cue";
}

void Sound::Play(Cue cue) { Installed()->Play(cue); }
void Sound::SetOn(bool on) { Installed()->SetOn(on); }
void Sound::SetMusic(bool on) { Installed()->SetMusic(on); }

void Sound::Install(std::unique_ptr<CuePlayer> player) {
    Installed() = player ? std::move(player) : std::make_unique<SilentCuePlayer>();
}

} // namespace nb
