#include "ui/leader_board.h"

#include "core/a.h"
#include "core/game_controller.h"
#include "platform/ui/rect_transform.h"
#include "ui/contrast.h"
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
    for (Transform* child : tf()->children()) {
        SceneObject* row = child->sceneObject();
        places.emplace_back(row->GetComponent<Image>(), TextAt(row, nameChild), TextAt(row, scoreChild),
                            TextAt(row, score2Child));
    }
}

void LeaderBoard::Data(const LeaderBoardList& datas) {
    LeaderBoardList rows = datas;
    if (isStandings && !isHud) {
        LeaderBoardData::Standings(rows);
        StandingPlaces(rows);
        return;
    }
    LeaderBoardData::Sort(rows);
    if (isHud) {
        HudPlaces(rows);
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

void LeaderBoard::HudPlaces(const LeaderBoardList& rows) {
    const int rowCount = int(rows.size());
    const int player = LeaderBoardData::PlayerIdx(rows);
    const int last = int(places.size()) - 1;
    for (int i = 0; i < last; ++i) {
        if (i < rowCount)
            LeaderBoardUIDataActive(i, rows[size_t(i)]->isLive, i + 1, *rows[size_t(i)]);
        else
            Hide(i);
    }
    if (last < 0) return;
    if (last < rowCount && player >= last)
        LeaderBoardUIDataActive(last, rows[size_t(last)]->isLive, player + 1, *rows[size_t(player)]);
    else
        Hide(last);
}

void LeaderBoard::StandingPlaces(const LeaderBoardList& rows) {
    const int rowCount = int(rows.size());
    const int player = LeaderBoardData::PlayerIdx(rows);
    const int last = int(places.size()) - 1;
    ResizeToRows(rowCount);
    for (int i = 0; i <= last; ++i) {
        const int shown = (i == last && player > last) ? player : i;
        if (i < rowCount)
            LeaderBoardUIDataActive(i, true, shown + 1, *rows[size_t(shown)]);
        else
            Hide(i);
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
    }
    if (ui.scoreTxt) ui.scoreTxt->text = data.Format(scoreFormat, place);
    if (ui.score2Txt) ui.score2Txt->text = data.Format(score2Format, place);
}

} // namespace nb
