// LeaderBoardUIData: the widgets of one displayed leaderboard row — the row object's image
// (its background and on/off switch) and its name, score and second-figure texts, each of
// which may be missing.
//
// ToString() is for diagnostics: "bgImg:Row (Image), nameTxt:Ann, scoreTxt:12, score2Txt:0, "
// (each part only when that widget is present).
//
// Depends on: platform/ui/graphic.h.
#pragma once

#include "platform/ref.h"
#include "platform/ui/graphic.h"

#include <string>

namespace nb {

struct LeaderBoardUIData {
    Ref<Image> bgImg;
    Ref<Text> nameTxt;
    Ref<Text> scoreTxt;
    Ref<Text> score2Txt;

    LeaderBoardUIData(Image* bgImg_, Text* nameTxt_, Text* scoreTxt_, Text* score2Txt_)
        : bgImg(bgImg_), nameTxt(nameTxt_), scoreTxt(scoreTxt_), score2Txt(score2Txt_) {}

    std::string ToString() const;
};

} // namespace nb
