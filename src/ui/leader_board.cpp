#include "ui/leader_board.h"

#include "core/a.h"
#include "core/game_controller.h"
#include "platform/ui/rect_transform.h"
#include "ui/contrast.h"
#include "ui/fit_text.h"
#include "util/ExtensionSceneObject.h"

#include <algorithm>

namespace nb {

namespace {
constexpr float kTransparentEpsilon = 1e-10f;

bool IsTransparentBlack(Color c) {
    return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a < kTransparentEpsilon;
}

Text* TextAt(SceneObject* row, const std::string& childPath) {
    if (childPath.empty()) return row->GetComponent<Text>();
    return ExtensionSceneObject::Child<Text>(row, childPath);
}
} // namespace

void LeaderBoard::CreatePlaces() {
    // A copy arrives with the original's places: they are rebuilt from its own rows.
    places.clear();
    nameSizes_.clear();
    for (Transform* child : tf()->children()) {
        SceneObject* row = child->sceneObject();
        places.emplace_back(row->GetComponent<Image>(), TextAt(row, nameChild), TextAt(row, scoreChild),
                            TextAt(row, score2Child));
        nameSizes_.push_back(places.back().nameTxt ? places.back().nameTxt->fontSize : 0);
    }
}

void LeaderBoard::Data(const LeaderBoardList& datas) {
    LeaderBoardList rows = datas;
    if (isStandings && !isHud) {
        LeaderBoardData::Standings(rows);
        ResizeToRows(int(rows.size()));
        RankedPlaces(rows, true);
        return;
    }
    LeaderBoardData::Sort(rows);
    if (isHud) {
        RankedPlaces(rows, false);
        return;
    }
    const int count = int(places.size());
    const int rowCount = int(rows.size());
    ResizeToRows(rowCount);
    for (int i = 0; i < count; ++i) {
        if (i < rowCount && rows[size_t(i)]->isLive)
            LeaderBoardUIDataActive(i, true, 0, *rows[size_t(i)]);
        else
            Hide(i);
    }
}

// Places 1, 2, … from the ranked rows; the last place shows the player's own rank when the
// player ranks there or below. With the player above it, the HUD hides the last place and the
// standings show their own row there. The HUD shows a place only for a live row.
void LeaderBoard::RankedPlaces(const LeaderBoardList& rows, bool standings) {
    const int rowCount = int(rows.size());
    const int player = LeaderBoardData::PlayerIdx(rows);
    const int last = int(places.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        if (i >= rowCount || (i == last && player < last && !standings)) {
            Hide(i);
            continue;
        }
        const int shown = i == last && player >= last ? player : i;
        LeaderBoardUIDataActive(i, standings || rows[size_t(i)]->isLive, shown + 1, *rows[size_t(shown)]);
    }
}

// No row objects would make the height undefined: the size is only changed with places.
void LeaderBoard::ResizeToRows(int rowCount) {
    const int count = int(places.size());
    if (count == 0) return;
    if (auto* rect = GetComponent<RectTransform>()) {
        float height = rect->rect().height / float(count) * float(std::min(std::max(rowCount, 0), count));
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
    }
}

void LeaderBoard::LeaderBoardUIDataActive(int idx, bool active, int place, const LeaderBoardData& data) {
    LeaderBoardUIData& ui = places.at(size_t(idx));
    if (!active) {
        if (ui.bgImg) ui.bgImg->sceneObject()->SetActive(false);
        return;
    }
    if (ui.bgImg) ui.bgImg->sceneObject()->SetActive(true);

    const GameController* gc = A::GC();
    Color background;
    Color nameCol;
    if (isHud) {
        Color constant = data.isPlayer ? gc->LbhPlayerCol : gc->LbhBotCol;
        background = gc->isLbhBgColConst ? constant : data.col;
        nameCol = gc->isLbhBgColConst ? data.col : constant;
    } else {
        background = data.isPlayer ? gc->LbgPlayerCol : gc->LbgBotCol;
        nameCol = gc->isLbgNameUseCol ? data.col : Color{0, 0, 0, 0};
    }

    if (ui.bgImg) ui.bgImg->color = background;
    if (ui.nameTxt) {
        if (!IsTransparentBlack(nameCol))
            ui.nameTxt->color = minNameContrast > 0 ? Contrast::Readable(nameCol, background, minNameContrast) : nameCol;
        ui.nameTxt->text = data.Format(nameFormat, place);
        if (size_t(idx) < nameSizes_.size()) FitText::OneLine(*ui.nameTxt, nameSizes_[size_t(idx)]);
    }
    if (ui.scoreTxt) ui.scoreTxt->text = data.Format(scoreFormat, place);
    if (ui.score2Txt) ui.score2Txt->text = data.Format(score2Format, place);
}

} // namespace nb
