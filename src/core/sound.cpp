/*
 * Passes each sound request to a single CuePlayer kept in a function-local static, which starts as
 * one that does nothing. Install can swap the player at any time, and the next call goes to the
 * new one.
 */
#include "core/sound.h"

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
    switch (cue) {
    case Cue::Punch:
        return "Punch";
    case Cue::Kick:
        return "Kick";
    case Cue::Sword:
        return "Sword";
    case Cue::ShieldBlock:
        return "ShieldBlock";
    case Cue::DamageTaken:
        return "DamageTaken";
    case Cue::Heal:
        return "Heal";
    case Cue::BlockPicked:
        return "BlockPicked";
    case Cue::WrongDrop:
        return "WrongDrop";
    case Cue::CorrectDrop:
        return "CorrectDrop";
    case Cue::KnockOut:
        return "KnockOut";
    case Cue::LevelComplete:
        return "LevelComplete";
    case Cue::GameOver:
        return "GameOver";
    case Cue::NewBest:
        return "NewBest";
    case Cue::ButtonClick:
        return "ButtonClick";
    }
    // Reached only by a value that matches no case, such as a number cast to Cue. A new cue needs
    // its own case, or it gets this general name.
    return "Cue";
}

void Sound::Play(Cue cue) { Installed()->Play(cue); }
void Sound::SetOn(bool on) { Installed()->SetOn(on); }
void Sound::SetMusic(bool on) { Installed()->SetMusic(on); }

void Sound::Install(std::unique_ptr<CuePlayer> player) {
    // Null becomes a fresh silent player, because the calls above use the holder without a check.
    // The assignment destroys the previous player.
    Installed() = player ? std::move(player) : std::make_unique<SilentCuePlayer>();
}

} // namespace nb
