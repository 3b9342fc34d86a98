// LeaderBoard: the widget that shows leaderboard rows, one place per child row object.
//
//   board->isHud = true;                       // in-game ranking; false: result-screen table
//   board->Data(LeaderBoardData::GetDatas());  // ranks a copy of the rows and fills the places
//
// At creation every direct child of the widget's object becomes a place (in child order): its
// Image and the Texts at the child paths nameChild, scoreChild and score2Child below it ("" is
// the row object itself; "0/1" walks child 0, then its child 1). Creation callbacks wait while the
// object is inactive, so build the widget's object inactive, add its rows and settings, then
// activate it; or call CreatePlaces() again after changing them.
//
// HUD mode: places show ranks 1, 2, …; the last place is the player's own rank when the player
// is not among the places above, and is hidden when it is. Colours: the constant player / bot
// colour (GameController::LbhPlayerCol / LbhBotCol) on the background and the fighter's colour on
// the name while isLbhBgColConst, swapped otherwise. Result mode: the widget's height shrinks to
// the rows present, live rows show with place 0 on LbgPlayerCol / LbgBotCol, names in the
// fighter's colour while isLbgNameUseCol. A name colour of transparent black leaves the text's
// own colour. Texts are the row's Format of nameFormat, scoreFormat and score2Format; a name too
// long for its box is set smaller, then cut short (ui/fit_text.h), so it never runs into the score.
//
// Two settings go beyond that, both off by default:
//   isStandings     result mode ranks every row by score, fallen rivals (rows not live) too,
//                   numbers the places 1, 2, … and keeps the last place for the player's own
//                   rank when the player ranks below it (the final table of a level)
//   minNameContrast above 0, a name colour that reads worse than this ratio on its row's
//                   background is lightened or darkened just enough (ui/contrast.h); the
//                   background counts as opaque
//
// Depends on: core/mb.h, combat/leader_board_data.h, ui/leader_board_ui_data.h, core/a.h,
// core/game_controller.h, util/ExtensionSceneObject.h (child paths), ui/contrast.h, ui/fit_text.h.
#pragma once

#include "combat/leader_board_data.h"
#include "core/mb.h"
#include "ui/leader_board_ui_data.h"

#include <string>
#include <vector>

namespace nb {

class LeaderBoard : public MB {
  public:
    bool isHud = false;
    std::string nameChild;
    std::string nameFormat = "(name)";
    std::string scoreChild;
    std::string scoreFormat = "(score)";
    std::string score2Child;
    std::string score2Format = "(score2)";
    bool isStandings = false;
    float minNameContrast = 0;
    std::vector<LeaderBoardUIData> places;

    void Data(const LeaderBoardList& datas);
    // Fills place idx with data (shown as `place`), or hides it when not active.
    void LeaderBoardUIDataActive(int idx, bool active, int place, const LeaderBoardData& data);

    // Rebuilds `places` from the current row objects and child paths.
    void CreatePlaces();

    void OnCreate() override { CreatePlaces(); }

  private:
    void RankedPlaces(const LeaderBoardList& rows, bool standings);
    void ResizeToRows(int rowCount);
    void Hide(int idx) { LeaderBoardUIDataActive(idx, false, 0, LeaderBoardData()); }
    std::vector<int> nameSizes_; // each place's name text's designed font size
};

} // namespace nb
