#include "ui/level_completed.h"

#include "core/a.h"
#include "ui/format_txt.h"
#include "ui/leader_board.h"

namespace nb {

void LevelCompleted::Data(int levelValue, const LeaderBoardList& datas) {
    if (level) level->Data(float(levelValue));
    if (leaderBoard) leaderBoard->Data(datas);
    if (time > 0) A::Replay(time);
}

} // namespace nb
