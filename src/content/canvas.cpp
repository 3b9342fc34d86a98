#include "content/canvas.h"

#include "core/a.h"
#include "core/color_picker.h"
#include "core/data.h"
#include "core/game_settings.h"
#include "core/sound.h"
#include "core/sound_switch.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "ui/canvas_controller.h"
#include "ui/format_txt.h"
#include "ui/game_over.h"
#include "ui/hud_time.h"
#include "ui/leader_board.h"
#include "ui/level_bar.h"
#include "ui/level_completed.h"
#include "ui/new_best.h"
#include "ui/ui_button.h"

#include <string>

namespace nb {

namespace {

// ------------------------------------------------------------------------------- palette
namespace ink {
constexpr Color dim{0.02f, 0.03f, 0.06f, 0.62f};
constexpr Color card{0.11f, 0.13f, 0.21f, 0.97f};
constexpr Color panel{0.07f, 0.09f, 0.15f, 0.82f};
constexpr Color field{0.94f, 0.95f, 0.98f, 1};
constexpr Color fieldText{0.10f, 0.12f, 0.18f, 1};
constexpr Color hint{0.55f, 0.58f, 0.66f, 1};
constexpr Color text{0.97f, 0.97f, 1, 1};
constexpr Color muted{0.70f, 0.74f, 0.84f, 1};
constexpr Color accent{1.00f, 0.60f, 0.12f, 1};
constexpr Color teal{0.13f, 0.68f, 0.64f, 1};
constexpr Color red{0.90f, 0.28f, 0.26f, 1};
constexpr Color gold{1.00f, 0.80f, 0.20f, 1};
constexpr Color track{0.24f, 0.27f, 0.38f, 1};
constexpr Color shadow{0, 0, 0, 0.45f};
} // namespace ink

const Vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kTopLeft{0, 1}, kTopRight{1, 1},
    kBottomLeft{0, 0}, kLeft{0, 0.5f};

// ------------------------------------------------------------------------------- builders
SceneObject* Node(const char* name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size,
                  Vec2 pivot = {0.5f, 0.5f}) {
    SceneObject* go = CreateUiObject(name, parent);
    RectTransform* rt = go->GetComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return go;
}

// Covers the parent, `inset` in from each side.
SceneObject* Stretch(const char* name, Transform* parent, Vec2 inset = {}) {
    SceneObject* go = CreateUiObject(name, parent);
    RectTransform* rt = go->GetComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta(inset * -2.0f);
    rt->SetAnchoredPosition({});
    return go;
}

Image* Paint(SceneObject* go, Color color, bool catchesPointer = true) {
    Image* image = go->AddComponent<Image>();
    image->color = color;
    image->raycastTarget = catchesPointer;
    return image;
}

void DropShadow(SceneObject* go, float distance = 4) {
    Shadow* shadow = go->AddComponent<Shadow>();
    shadow->effectColor = ink::shadow;
    shadow->effectDistance = {distance, -distance};
}

Text* Write(SceneObject* go, std::string text, int size, Color color,
            TextAnchor alignment = TextAnchor::MiddleCenter) {
    Text* t = go->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->color = color;
    t->alignment = alignment;
    t->raycastTarget = false;
    return t;
}

Text* Label(const char* name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size, std::string text,
            int fontSize, Color color, TextAnchor alignment = TextAnchor::MiddleCenter,
            Vec2 pivot = {0.5f, 0.5f}) {
    return Write(Node(name, parent, anchor, position, size, pivot), std::move(text), fontSize, color,
                 alignment);
}

FormatTxt* Formatted(Text* text, std::string format, float initial) {
    FormatTxt* formatted = text->sceneObject()->AddComponent<FormatTxt>();
    formatted->txt = text;
    formatted->format = std::move(format);
    formatted->Data(initial);
    return formatted;
}

SceneObject* ActionButton(const char* name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size,
                          const char* caption, UIButtonType type, Color face, int fontSize = 28) {
    SceneObject* go = Node(name, parent, anchor, position, size);
    Image* image = Paint(go, face);
    DropShadow(go);
    go->AddComponent<Button>()->targetGraphic = image;
    go->AddComponent<UIButton>()->type = type;
    Write(Stretch("Text", go->transform()), std::string("<b>") + caption + "</b>", fontSize, ink::text);
    return go;
}

InputField* TextInput(const char* name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot,
                      const char* placeholder, int fontSize, int limit = 0) {
    SceneObject* go = Node(name, parent, anchor, position, size, pivot);
    Image* face = Paint(go, ink::field);
    Text* shown = Write(Stretch("Text", go->transform(), {14, 0}), "", fontSize, ink::fieldText,
                        TextAnchor::MiddleLeft);
    shown->richText = false;
    Text* hint = Write(Stretch("Placeholder", go->transform(), {14, 0}), placeholder, fontSize, ink::hint,
                       TextAnchor::MiddleLeft);
    InputField* input = go->AddComponent<InputField>();
    input->targetGraphic = face;
    input->textComponent = shown;
    input->placeholder = hint;
    input->characterLimit = limit;
    return input;
}

// A leaderboard of `places` rows, each a background image with its name text as child 0,
// stacked down from the board's top edge (result mode shrinks the board from the bottom).
LeaderBoard* Board(Transform* parent, Vec2 anchor, Vec2 position, Vec2 rowSize, int places, bool isHud) {
    const float pitch = rowSize.y + 4;
    SceneObject* go = Node("LeaderBoard", parent, anchor, position, {rowSize.x, pitch * places}, {0.5f, 1});
    for (int i = 0; i < places; ++i) {
        SceneObject* row = Node("Row", go->transform(), kTop, {0, -pitch * i}, rowSize, {0.5f, 1});
        Paint(row, ink::panel, false);
        Text* name = Write(Stretch("Name", row->transform(), {12, 0}), "", isHud ? 20 : 24, ink::text,
                           TextAnchor::MiddleLeft);
        // Rival colours can be dark; the outline keeps them readable on any background.
        name->sceneObject()->AddComponent<Shadow>()->effectDistance = {1, -1};
    }
    LeaderBoard* board = go->AddComponent<LeaderBoard>();
    board->isHud = isHud;
    board->nameChild = "0";
    board->nameFormat = isHud ? "(place). (name)" : "(name)";
    return board;
}

// A full-screen dim layer holding a centred card with a title; returns the layer and the card.
SceneObject* Overlay(const char* name, Transform* parent, Vec2 cardSize, const char* title, Color titleColor,
                     SceneObject*& card) {
    SceneObject* layer = Stretch(name, parent);
    Paint(layer, ink::dim);
    card = Node("Card", layer->transform(), kCentre, {}, cardSize);
    Paint(card, ink::card);
    DropShadow(card, 6);
    Text* heading = Label("Title", card->transform(), kTop, {0, -56}, {cardSize.x - 40, 70},
                          std::string("<b>") + title + "</b>", 46, titleColor);
    heading->wordWrap = false;
    heading->sceneObject()->AddComponent<Shadow>()->effectDistance = {2, -2};
    return layer;
}

// ------------------------------------------------------------------------------- screens
SceneObject* BuildMenu(Transform* root, InputField*& nameField) {
    SceneObject* menu = Stretch("Menu", root);
    Text* title =
        Label("Title", menu->transform(), kCentre, {0, 200}, {900, 110}, "<b>NUMBRAWL</b>", 96, ink::accent);
    DropShadow(title->sceneObject(), 5);
    Label("Tagline", menu->transform(), kCentre, {0, 120}, {900, 40}, "Answer fast. Hit hard.", 30,
          ink::muted);

    SceneObject* card = Node("Card", menu->transform(), kCentre, {0, -60}, {520, 270});
    Paint(card, ink::card);
    DropShadow(card, 6);
    Label("NameLabel", card->transform(), kTop, {0, -40}, {440, 36}, "YOUR NAME", 22, ink::muted);
    nameField = TextInput("PlayerName", card->transform(), kTop, {0, -100}, {440, 64}, kCentre,
                          "Type your name", 30, 16);
    ActionButton("Play", card->transform(), kBottom, {0, 70}, {300, 80}, "PLAY", UIButtonType::Play,
                 ink::accent, 36);
    return menu;
}

FormatTxt* Pill(const char* name, Transform* parent, float x, const char* format, Color accent) {
    SceneObject* pill = Node(name, parent, kBottomLeft, {x, 24}, {170, 48}, {0, 0});
    Paint(pill, ink::panel, false);
    Paint(Node("Dot", pill->transform(), kLeft, {24, 0}, {14, 14}), accent, false);
    Text* text =
        Write(Stretch("Text", pill->transform(), {20, 0}), "", 24, ink::text, TextAnchor::MiddleRight);
    return Formatted(text, format, 0);
}

LevelBar* BuildLevelBar(Transform* hud) {
    SceneObject* go = Node("LevelBar", hud, kTop, {0, -64}, {440, 22});
    LevelBar* bar = go->AddComponent<LevelBar>();
    bar->bgImg = Paint(Stretch("Background", go->transform()), ink::track, false);
    auto fill = [&](const char* name, Color color) {
        Image* image = Paint(Stretch(name, go->transform()), color, false);
        image->type = Image::Type::Filled;
        image->fillAmount = 0;
        return image;
    };
    bar->bstImg = fill("BestFill", {1, 1, 1, 0.35f});
    bar->scrImg = fill("ScoreFill", ink::accent);
    bar->bstPtrImg = Paint(Node("BestPointer", go->transform(), kCentre, {}, {4, 34}), ink::muted, false);
    bar->scrPtrImg = Paint(Node("ScorePointer", go->transform(), kCentre, {}, {6, 38}), ink::text, false);

    SceneObject* current = Node("CurrentLevel", go->transform(), kLeft, {-30, 0}, {52, 52});
    Paint(current, ink::accent, false);
    bar->curLvlTxt = Write(Stretch("Text", current->transform()), "1", 26, ink::text);
    SceneObject* next = Node("NextLevel", go->transform(), {1, 0.5f}, {30, 0}, {52, 52});
    bar->nxtLvlImg = Paint(next, ink::track, false);
    bar->nxtLvlTxt = Write(Stretch("Text", next->transform()), "2", 26, ink::text);
    bar->lvlTxt = Label("Caption", go->transform(), kTop, {0, 26}, {300, 30}, "LEVEL 1", 24, ink::text);
    bar->dataTxt = Label("Progress", go->transform(), kBottom, {0, -22}, {300, 26}, "", 18, ink::muted);
    return bar;
}

void BuildHud(Transform* root, CanvasController& cc) {
    SceneObject* hud = Stretch("Hud", root);
    cc.hud = hud;
    cc.hudLeaderBoard = Board(hud->transform(), kTopLeft, {154, -24}, {260, 34}, 4, true);
    cc.hudLevelBar = BuildLevelBar(hud->transform());

    Text* clock = Label("Time", hud->transform(), kTop, {0, -124}, {200, 36}, A::TimeStr(120), 28, ink::text);
    HudTime* hudTime = clock->sceneObject()->AddComponent<HudTime>();
    hudTime->txt = clock;
    cc.hudTime = hudTime;

    const TextAnchor right = TextAnchor::MiddleRight;
    cc.hudScore = Formatted(
        Label("Score", hud->transform(), kTopRight, {-24, -96}, {300, 44}, "", 36, ink::text, right, {1, 1}),
        "<b>SCORE</b> (data)", 0);
    cc.hudBest = Formatted(
        Label("Best", hud->transform(), kTopRight, {-24, -142}, {300, 34}, "", 26, ink::muted, right, {1, 1}),
        "BEST (data)", 0);

    cc.hudCoin = Pill("Coin", hud->transform(), 24, "COIN (data)", ink::gold);
    cc.hudDiamond = Pill("Diamond", hud->transform(), 206, "GEM (data)", {0.35f, 0.80f, 1, 1});
    cc.hudKills = Pill("Kills", hud->transform(), 388, "KO (data)", ink::red);
    cc.hudLife = Pill("Life", hud->transform(), 570, "LIFE (data)", ink::teal);

    ActionButton("PauseButton", hud->transform(), kTopRight, {-182, -52}, {60, 56}, "II", UIButtonType::Pause,
                 ink::track, 28);
}

// The two game-over cards differ in their title and line.
GameOver* BuildGameOver(Transform* root, const char* name, const char* title, const char* line) {
    SceneObject* card = nullptr;
    SceneObject* layer = Overlay(name, root, {560, 600}, title, ink::red, card);
    Label("Line", card->transform(), kTop, {0, -112}, {500, 34}, line, 24, ink::muted);
    GameOver* screen = layer->AddComponent<GameOver>();
    screen->score =
        Formatted(Label("Score", card->transform(), kTop, {0, -168}, {500, 50}, "", 40, ink::text),
                  "<b>SCORE</b> (data)", 0);
    screen->best = Formatted(Label("Best", card->transform(), kTop, {0, -212}, {500, 34}, "", 26, ink::gold),
                             "BEST (data)", 0);
    screen->leaderBoard = Board(card->transform(), kTop, {0, -246}, {420, 34}, 5, false);
    ActionButton("Replay", card->transform(), kBottom, {0, 62}, {300, 72}, "PLAY AGAIN", UIButtonType::Replay,
                 ink::accent, 30);
    return screen;
}

NewBest* BuildNewBest(Transform* root) {
    SceneObject* card = nullptr;
    SceneObject* layer = Overlay("NewBest", root, {560, 440}, "NEW BEST!", ink::gold, card);
    Label("Line", card->transform(), kTop, {0, -112}, {500, 34}, "You beat your best score", 24, ink::muted);
    NewBest* screen = layer->AddComponent<NewBest>();
    Text* score = Label("Score", card->transform(), kCentre, {0, 10}, {500, 110}, "", 96, ink::text);
    DropShadow(score->sceneObject());
    screen->score = Formatted(score, "<b>(data)</b>", 0);
    ActionButton("Replay", card->transform(), kBottom, {0, 62}, {300, 72}, "PLAY AGAIN", UIButtonType::Replay,
                 ink::accent, 30);
    return screen;
}

nb::LevelCompleted* BuildLevelCompleted(Transform* root) {
    SceneObject* card = nullptr;
    SceneObject* layer = Overlay("LevelCompleted", root, {560, 600}, "LEVEL COMPLETE", ink::teal, card);
    nb::LevelCompleted* screen = layer->AddComponent<nb::LevelCompleted>();
    screen->level =
        Formatted(Label("Level", card->transform(), kTop, {0, -124}, {500, 50}, "", 36, ink::text),
                  "<b>LEVEL</b> (data)", 1);
    screen->leaderBoard = Board(card->transform(), kTop, {0, -176}, {420, 34}, 5, false);
    // Long enough to read the ranking before the next level loads.
    screen->time = 3;
    ActionButton("Replay", card->transform(), kBottom, {0, 62}, {300, 72}, "CONTINUE", UIButtonType::Replay,
                 ink::teal, 30);
    return screen;
}

SceneObject* BuildPause(Transform* root) {
    SceneObject* card = nullptr;
    SceneObject* layer = Overlay("Pause", root, {460, 300}, "PAUSED", ink::text, card);
    Label("Line", card->transform(), kTop, {0, -114}, {420, 30}, "Tap anywhere to go on", 22, ink::muted);
    ActionButton("Resume", card->transform(), kBottom, {0, 62}, {280, 72}, "RESUME", UIButtonType::Resume,
                 ink::accent, 30);
    return layer;
}

// ------------------------------------------------------------------------------- settings
// Column 0 is the left half of the card; column 1 the right, under the colour picker.
Transform* SettingsRow(Transform* card, int row, const char* caption, int column = 0) {
    SceneObject* go =
        Node("Row", card, kTopLeft, {40 + 560.0f * column, -130 - 66.0f * row}, {500, 52}, {0, 1});
    Label("Label", go->transform(), kLeft, {0, 0}, {170, 52}, caption, 24, ink::muted, TextAnchor::MiddleLeft,
          {0, 0.5f});
    return go->transform();
}
const Vec2 kControlAt{190, 0};
const Vec2 kControlPivot{0, 0.5f};

SceneObject* SettingsToggle(Transform* row) {
    SceneObject* go = Node("Toggle", row, kLeft, kControlAt, {64, 36}, kControlPivot);
    Image* box = Paint(go, ink::track);
    Image* mark = Paint(Node("Checkmark", go->transform(), kCentre, {}, {48, 22}), ink::teal, false);
    Toggle* toggle = go->AddComponent<Toggle>();
    toggle->targetGraphic = box;
    toggle->graphic = mark;
    toggle->onClick.Subscribe(toggle, [] { Sound::Play(Cue::ButtonClick); });
    return go;
}

SceneObject* SettingsSlider(Transform* row) {
    SceneObject* go = Node("Slider", row, kLeft, kControlAt, {300, 28}, kControlPivot);
    Paint(go, {0, 0, 0, 0}); // catches the pointer over the whole height
    Paint(Stretch("Background", go->transform(), {0, 9}), ink::track, false);
    SceneObject* fillArea = Stretch("Fill Area", go->transform(), {0, 9});
    SceneObject* fill = Stretch("Fill", fillArea->transform());
    Paint(fill, ink::accent, false);
    SceneObject* handleArea = Stretch("Handle Slide Area", go->transform());
    SceneObject* handle = Stretch("Handle", handleArea->transform());
    handle->GetComponent<RectTransform>()->SetSizeDelta({22, 4});
    Paint(handle, ink::text, false);
    Slider* slider = go->AddComponent<Slider>();
    // A slider clamps (and whole numbers would round) what it is shown, and Save stores what it
    // holds: the range is wide and fractional so that opening and saving keeps a real score.
    slider->maxValue = 100000;
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->handleRect = handle->GetComponent<RectTransform>();
    return go;
}

SceneObject* SettingsDropdown(Transform* row) {
    SceneObject* go = Node("Dropdown", row, kLeft, kControlAt, {300, 48}, kControlPivot);
    Image* face = Paint(go, ink::field);
    Text* caption =
        Write(Stretch("Label", go->transform(), {14, 0}), "", 24, ink::fieldText, TextAnchor::MiddleLeft);
    Label("Arrow", go->transform(), {1, 0.5f}, {-24, 0}, {30, 30}, "v", 22, ink::fieldText);
    Dropdown* dropdown = go->AddComponent<Dropdown>();
    dropdown->targetGraphic = face;
    dropdown->captionText = caption;
    dropdown->options = {{"Skin 1 - Red", nullptr},
                         {"Skin 2 - Blue", nullptr},
                         {"Skin 3 - Green", nullptr},
                         {"Skin 4 - Gold", nullptr}};
    dropdown->itemColor = ink::field;
    dropdown->itemTextColor = ink::fieldText;
    dropdown->itemFontSize = 22;
    return go;
}

// The picker's widgets have their pivot at the bottom-left corner, as its drags expect.
SceneObject* SettingsColorPicker(Transform* card) {
    SceneObject* go = Node("ColorPicker", card, kTopRight, {-40, -130}, {260, 250}, {1, 1});
    Label("Label", go->transform(), kTopLeft, {0, 0}, {260, 30}, "COLOUR", 24, ink::muted,
          TextAnchor::MiddleLeft, {0, 1});
    auto widget = [&](const char* name, Vec2 position, Vec2 size, Vec2 knobSize, Vec2 knobAt) {
        SceneObject* w = Node(name, go->transform(), kBottomLeft, position, size, {0, 0});
        Paint(w, Color::white);
        SceneObject* knob = Node("Knob", w->transform(), kBottomLeft, knobAt, knobSize);
        Paint(knob, {1, 1, 1, 0.9f}, false);
        DropShadow(knob, 2);
    };
    widget("SaturationValue", {0, 40}, {170, 170}, {14, 14}, {});
    widget("Hue", {190, 40}, {28, 170}, {36, 8}, {14, 0});
    widget("Alpha", {0, 0}, {170, 26}, {8, 34}, {0, 13});
    SceneObject* frame = Node("Result", go->transform(), kBottomLeft, {190, 0}, {70, 26}, {0, 0});
    Paint(frame, ink::track, false);
    Paint(Stretch("Result", frame->transform(), {3, 3}), Color::red, false);
    go->AddComponent<ColorPicker>();
    return go;
}

void BuildSettings(Transform* root) {
    SceneObject* settingsGo = Stretch("GameSettings", root);
    SceneObject* card = nullptr;
    Overlay("Panel", settingsGo->transform(), {900, 640}, "SETTINGS", ink::text, card);
    Transform* c = card->transform();

    auto field = [&](int row, const char* caption, const char* placeholder, int limit) {
        return TextInput("InputField", SettingsRow(c, row, caption), kLeft, kControlAt, {300, 48},
                         kControlPivot, placeholder, 24, limit)
            ->sceneObject();
    };
    SceneObject* coin = field(0, "Coins", "0", 9);
    SceneObject* diamond = field(1, "Diamonds", "0", 9);
    SceneObject* vibration = SettingsToggle(SettingsRow(c, 2, "Vibration"));
    SceneObject* skin = SettingsDropdown(SettingsRow(c, 3, "Skin"));
    SceneObject* name = field(4, "Name", "Player", 16);
    SceneObject* score = SettingsSlider(SettingsRow(c, 5, "Score"));
    SettingsColorPicker(c);
    SceneObject* sound = SettingsToggle(SettingsRow(c, 4, "Sound", 1));
    SceneObject* music = SettingsToggle(SettingsRow(c, 5, "Music", 1));

    ActionButton("Save", c, kBottom, {-230, 60}, {200, 64}, "SAVE", UIButtonType::Save, ink::teal);
    ActionButton("Clear", c, kBottom, {0, 60}, {200, 64}, "CLEAR", UIButtonType::Clear, ink::red);
    ActionButton("Done", c, kBottom, {230, 60}, {200, 64}, "DONE", UIButtonType::Done, ink::accent);

    GameSettings* settings = settingsGo->AddComponent<GameSettings>();
    settings->datas = {{Data::Coin, coin},          {Data::Diamond, diamond}, {Data::IsVibration, vibration},
                       {Data::PlayerSkinIdx, skin}, {Data::PlayerName, name}, {Data::Score, score},
                       {Data::IsSound, sound},      {Data::IsMusic, music}};
    settingsGo->AddComponent<SoundSwitch>()->settings = settings;
}

} // namespace

SceneObject* BuildMainCanvas() {
    SceneObject* root = CreateUiObject("Canvas");
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->scaleWithScreenSize = true;
    canvas->referenceResolution = {1280, 720};
    canvas->matchWidthOrHeight = 0.5f;
    Transform* r = root->transform();

    CanvasController* cc = root->AddComponent<CanvasController>();
    InputField* nameField = nullptr;
    cc->menu = BuildMenu(r, nameField);
    BuildHud(r, *cc);
    cc->gameOverComplete = BuildGameOver(r, "GameOverComplete", "GAME OVER", "You were knocked out");
    cc->gameOverUnCompleted = BuildGameOver(r, "GameOverUnCompleted", "GAME OVER", "Better luck next time");
    cc->newBest = BuildNewBest(r);
    cc->levelCompleted = BuildLevelCompleted(r);
    ActionButton("SettingsButton", r, kTopRight, {-84, -52}, {120, 56}, "SETTINGS", UIButtonType::Settings,
                 ink::track, 20);
    cc->pause = BuildPause(r);
    BuildSettings(r);
    return root;
}

} // namespace nb
