/*
 * Builds one diagnostic line from whichever of the row's widgets are set; each part ends in a
 * comma and space, the last included.
 */
#include "ui/leader_board_ui_data.h"

#include "platform/scene_object.h"

namespace nb {

std::string LeaderBoardUIData::ToString() const {
    std::string text;
    if (bgImg) text += "bgImg:" + bgImg->sceneObject()->name + " (Image), ";
    if (nameTxt) text += "nameTxt:" + nameTxt->text + ", ";
    if (scoreTxt) text += "scoreTxt:" + scoreTxt->text + ", ";
    if (score2Txt) text += "score2Txt:" + score2Txt->text + ", ";
    return text;
}

} // namespace nb
