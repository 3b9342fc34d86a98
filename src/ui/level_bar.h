// LevelBar: the HUD's level progress, either as fills with pointers or as a row of stage
// markers.
//
//   bar->Data(level, progressScore, progressBest, progressText, stage);
//
// Plain mode (isStage false): the current and next level numbers, the caption (format with
// "(data)" replaced by the level), the free progress text, the two fills (fill amounts
// progressScore / progressBest), the two pointers placed along bgImg at (progress − 0.5) × its
// width from their anchors, and the next-level badge taking the score fill's colour once the
// progress is complete (≥ 0.999).
// Stage mode (isStage true): the markers of an earlier call are destroyed; `stage` markers from
// stgPf, `spc` apart and centred on the bar, are made children of the bar, with (when
// isCurNxtLvl) a current-level and a next-level marker from stgLvlPf `dSpc` beyond the ends.
// Marker i is Done below stage × progressScore (truncated), Selected at it, None above; the
// current-level marker is Done, the next-level one Done only when every stage is.
//
// The level is shown within 1 .. kMaxLevel and the next one saturates there
// (core/level_number.h), so no level text is ever negative or wrapped round.
// An element takes part only when it is set and its own active flag is on.
//
// Depends on: core/mb.h, core/level_number.h, ui/stage.h, platform/ui/graphic.h,
// platform/resources.h.
#pragma once

#include "core/mb.h"
#include "platform/ui/graphic.h"
#include "ui/stage.h"

#include <string>

namespace nb {

class LevelBar : public MB {
  public:
    Ref<Image> bgImg;
    Ref<Image> bstImg;
    Ref<Image> scrImg;
    Ref<Image> scrPtrImg;
    Ref<Image> bstPtrImg;
    Ref<Image> nxtLvlImg;
    Ref<Text> curLvlTxt;
    Ref<Text> nxtLvlTxt;
    Ref<Text> lvlTxt;
    Ref<Text> dataTxt;
    std::string format = "LEVEL (data)";
    bool isStage = false;
    Ref<Stage> stgLvlPf;
    Ref<Stage> stgPf;
    bool isCurNxtLvl = true;
    float dSpc = 95;
    float spc = 80;

    void Data(int level, float progressScore, float progressBest, const std::string& progressText, int stage);

  private:
    void PlainData(int level, float progressScore, float progressBest, const std::string& progressText);
    void StageData(int level, float progressScore, int stage);
    void SetCaption(int level);
    Stage* Marker(const Stage* original, float x);
};

} // namespace nb
