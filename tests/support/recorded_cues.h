// The sound cues a test raised, in order, in place of the real player.
//
//   test::RecordedCues heard;            // installed now, the silent stand-in back at its end
//   ... fight ...
//   EXPECT_EQ(heard.plays, (std::vector<Cue>{Cue::Punch, Cue::KnockOut}));
//   heard.on / heard.music               the switches as last set
//
// Depends on: core/sound.h.
#pragma once

#include "core/sound.h"

#include <memory>
#include <vector>

namespace nb::test {

struct RecordedCues {
    std::vector<Cue> plays;
    bool on = true;
    bool music = false;

    RecordedCues() { Sound::Install(std::make_unique<Recorder>(*this)); }
    ~RecordedCues() { Sound::Install(nullptr); }
    RecordedCues(const RecordedCues&) = delete;
    RecordedCues& operator=(const RecordedCues&) = delete;

  private:
    class Recorder final : public CuePlayer {
      public:
        explicit Recorder(RecordedCues& into) : into_(into) {}
        void Play(Cue cue) override { into_.plays.push_back(cue); }
        void SetOn(bool on) override { into_.on = on; }
        void SetMusic(bool on) override { into_.music = on; }

      private:
        RecordedCues& into_;
    };
};

} // namespace nb::test
