#include "content/canvas.h"

#include "challenge/challenge_code.h"
#include "challenge/fact_sets.h"
#include "content/hand_sprite.h"
#include "core/a.h"
#include "core/color_picker.h"
#include "core/data.h"
#include "core/dev_build.h"
#include "core/game_settings.h"
#include "core/sound_switch.h"
#include "presentation/equation_panel.h"
#include "presentation/fighter_look.h"
#include "presentation/view_framing.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/screen.h"
#include "platform/ui/selectable.h"
#include "ui/blink_text.h"
#include "ui/calm_offer.h"
#include "ui/canvas_controller.h"
#include "ui/challenge_menu.h"
#include "ui/code_label.h"
#include "ui/contrast.h"
#include "ui/default_button.h"
#include "ui/desktop_keys.h"
#include "ui/dev_tools.h"
#include "ui/fit_inside.h"
#include "ui/flexible_ui.h"
#include "ui/fight_tips.h"
#include "ui/format_txt.h"
#include "ui/fps_counter.h"
#include "ui/game_over.h"
#include "ui/hud_time.h"
#include "ui/key_toggle.h"
#include "ui/leader_board.h"
#include "ui/level_bar.h"
#include "ui/level_completed.h"
#include "ui/loading_screen.h"
#include "ui/new_best.h"
#include "ui/power_gauge.h"
#include "ui/save_notice.h"
#include "ui/shape_placement.h"
#include "ui/show_while_loading.h"
#include "ui/tutorial_guide.h"
#include "ui/tutorial_hand.h"
#include "ui/ui_button.h"
#include "ui/ui_change.h"
#include "ui/ui_fade_in.h"

#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace nb {

namespace {

// ------------------------------------------------------------------------------- skin
// What each image, text and shadow of the canvas takes from the skin (MainSkin, the one table
// that holds the canvas's colours and fonts).
enum class Ink {
    Dim,       // behind a card
    Card,      // cards and panels
    Panel,     // rows, pills
    Field,     // text fields and drop-downs
    FieldText, // what is typed in them
    Hint,      // a field's placeholder
    Text,      // ordinary text
    Muted,     // secondary text
    Accent,    // the main action, the score
    Teal,      // going on: level complete, save, life
    Red,       // losing: game over, clear, kills
    Gold,      // best, coins
    Track,     // bars' tracks, quiet buttons
    Shadow,    // drop shadows
    Outline,   // text outlines
    Sky,       // diamonds
    Glass,     // the best score's fill over the track
    White,     // untinted: textures that carry their own colours
    Knob,      // the colour picker's knobs
    Clear,     // invisible, catching the pointer
};
enum class Face {
    Body,   // everything written
    Digits, // counters that change while they are read: fixed-pitch, so they do not jitter
};

constexpr float kResultFadeSeconds = 0.5f;
constexpr float kCardMargin = 12; // between a shrunk card and the screen's edge
constexpr float kHandScale = 1.0f;                    // canvas units per pixel of the hand's picture
constexpr Color kTrialAccent{0.62f, 0.36f, 0.95f, 1}; // what the development build's F6 tries

const Vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kTopLeft{0, 1}, kTopRight{1, 1},
    kBottomLeft{0, 0}, kLeft{0, 0.5f};

// ------------------------------------------------------------------------------- builders
// The skin the canvas being built takes (set for the length of BuildMainCanvas).
std::shared_ptr<const FlexibleUIData> gSkin;

void Skin(SceneObject* go, FlexibleUIType::UIType type, Ink ink, Face face = Face::Body) {
    auto* look = go->AddComponent<FlexibleUIType>();
    look->skinData = gSkin;
    look->type = type;
    look->colorIdx = int(ink);
    look->fontIdx = int(face);
}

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

Image* Paint(SceneObject* go, Ink ink, bool catchesPointer = true) {
    Image* image = go->AddComponent<Image>();
    image->raycastTarget = catchesPointer;
    Skin(go, FlexibleUIType::UIType::Image, ink);
    return image;
}

Shadow* Shade(SceneObject* go, Ink ink, float distance) {
    Shadow* shadow = go->AddComponent<Shadow>();
    shadow->effectDistance = {distance, -distance};
    Skin(go, FlexibleUIType::UIType::Shadow, ink);
    return shadow;
}
void DropShadow(SceneObject* go, float distance = 4) { Shade(go, Ink::Shadow, distance); }

Text* Write(SceneObject* go, std::string text, int size, Ink ink,
            TextAnchor alignment = TextAnchor::MiddleCenter, Face face = Face::Body) {
    Text* t = go->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->alignment = alignment;
    t->raycastTarget = false;
    Skin(go, FlexibleUIType::UIType::Text, ink, face);
    return t;
}

Text* Label(const char* name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size, std::string text,
            int fontSize, Ink ink, TextAnchor alignment = TextAnchor::MiddleCenter, Vec2 pivot = {0.5f, 0.5f},
            Face face = Face::Body) {
    return Write(Node(name, parent, anchor, position, size, pivot), std::move(text), fontSize, ink, alignment,
                 face);
}

FormatTxt* Formatted(Text* text, std::string format, float initial) {
    FormatTxt* formatted = text->sceneObject()->AddComponent<FormatTxt>();
    formatted->txt = text;
    formatted->format = std::move(format);
    formatted->Data(initial);
    return formatted;
}

Button* TextButton(const char* name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size,
                   const char* caption, Ink face, int fontSize = 28) {
    SceneObject* go = Node(name, parent, anchor, position, size);
    Image* image = Paint(go, face);
    DropShadow(go);
    Button* button = go->AddComponent<Button>();
    button->targetGraphic = image;
    Write(Stretch("Text", go->transform()), std::string("<b>") + caption + "</b>", fontSize, Ink::Text);
    return button;
}

SceneObject* ActionButton(const char* name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size,
                          const char* caption, UIButtonType type, Ink face, int fontSize = 28) {
    SceneObject* go =
        TextButton(name, parent, anchor, position, size, caption, face, fontSize)->sceneObject();
    go->AddComponent<UIButton>()->type = type;
    return go;
}

InputField* TextInput(const char* name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot,
                      const char* placeholder, int fontSize, int limit = 0) {
    SceneObject* go = Node(name, parent, anchor, position, size, pivot);
    Image* face = Paint(go, Ink::Field);
    Text* shown = Write(Stretch("Text", go->transform(), {14, 0}), "", fontSize, Ink::FieldText,
                        TextAnchor::MiddleLeft);
    shown->richText = false;
    Text* hint = Write(Stretch("Placeholder", go->transform(), {14, 0}), placeholder, fontSize, Ink::Hint,
                       TextAnchor::MiddleLeft);
    InputField* input = go->AddComponent<InputField>();
    input->targetGraphic = face;
    input->textComponent = shown;
    input->placeholder = hint;
    input->characterLimit = limit;
    return input;
}

// A leaderboard of `places` rows, each a background image with its name text as child 0 and its
// score as child 1, stacked down from the board's top edge (result mode shrinks the board from
// the bottom). Result boards are the level's standings; every name keeps a readable contrast on
// its row.
LeaderBoard* Board(Transform* parent, Vec2 anchor, Vec2 position, Vec2 rowSize, int places, bool isHud) {
    const float pitch = rowSize.y + 4;
    const int fontSize = isHud ? 20 : 24;
    const float scoreWidth = isHud ? 64 : 90;
    SceneObject* go = Node("LeaderBoard", parent, anchor, position, {rowSize.x, pitch * places}, {0.5f, 1});
    for (int i = 0; i < places; ++i) {
        SceneObject* row = Node("Row", go->transform(), kTop, {0, -pitch * i}, rowSize, {0.5f, 1});
        Paint(row, Ink::Panel, false);
        Text* name = Label("Name", row->transform(), kLeft, {12, 0}, {rowSize.x - scoreWidth - 20, rowSize.y}, "",
                           fontSize, Ink::Text, TextAnchor::MiddleLeft, {0, 0.5f});
        name->wordWrap = false;
        // Rival colours can be dark; the outline keeps them readable on any background.
        Shade(name->sceneObject(), Ink::Outline, 1);
        Label("Score", row->transform(), {1, 0.5f}, {-12, 0}, {scoreWidth, rowSize.y}, "", fontSize, Ink::Text,
              TextAnchor::MiddleRight, {1, 0.5f}, Face::Digits);
    }
    LeaderBoard* board = go->AddComponent<LeaderBoard>();
    board->isHud = isHud;
    board->nameChild = "0";
    board->nameFormat = "(place). (name)";
    board->scoreChild = "1";
    board->isStandings = !isHud;
    board->minNameContrast = Contrast::kReadable;
    return board;
}

// A full-screen dim layer holding a centred card with a title; returns the layer and the card.
SceneObject* Overlay(const char* name, Transform* parent, Vec2 cardSize, const char* title, Ink titleInk,
                     SceneObject*& card) {
    SceneObject* layer = Stretch(name, parent);
    Paint(layer, Ink::Dim);
    card = Node("Card", layer->transform(), kCentre, {}, cardSize);
    Paint(card, Ink::Card);
    DropShadow(card, 6);
    card->AddComponent<FitInside>()->margin = kCardMargin; // a portrait screen is narrower
    Text* heading = Label("Title", card->transform(), kTop, {0, -56}, {cardSize.x - 40, 70},
                          std::string("<b>") + title + "</b>", 46, titleInk);
    heading->wordWrap = false;
    Shade(heading->sceneObject(), Ink::Outline, 2);
    return layer;
}

// A result screen fades in over the fight when it is shown (the pause and settings layers come up
// at once: they stop time, which the fade runs on).
void FadesIn(SceneObject* layer) {
    layer->AddComponent<UIChange>();
    layer->AddComponent<UIFadeIn>()->duration = kResultFadeSeconds;
}

// Screens narrower than these ratios get the HUD's other placements.
constexpr float kNarrowLandscape = 1.6f; // 4:3 and 16:10 windows
constexpr float kPortrait = 1.0f;

// Where `go` stands on screens narrower than `aspect` (it keeps its own placement elsewhere).
void PlaceBelow(SceneObject* go, float aspect, UiPlacement placement) {
    ShapePlacement* shape = go->GetComponent<ShapePlacement>();
    if (!shape) shape = go->AddComponent<ShapePlacement>();
    shape->Below(aspect, placement);
}

// ------------------------------------------------------------------------------- screens
// The level's challenge code, in small print above a result card's button.
void CodeLine(Transform* card) {
    Text* text = Label("Code", card, kBottom, {0, 124}, {500, 30}, "", 22, Ink::Muted,
                       TextAnchor::MiddleCenter, kCentre, Face::Digits);
    text->sceneObject()->AddComponent<CodeLabel>()->txt = text;
}

// Over a result card's title after a challenge code's level, which left the player's own game
// as it was; the screen shows it only then.
SceneObject* PracticeTag(Transform* card) {
    return Label("Practice", card, kTop, {0, -16}, {300, 26}, "Practice round", 20, Ink::Gold)->sceneObject();
}

// A drop-down of `options`; its list opens from it, one item of its height per option.
Dropdown* Chooser(Transform* parent, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot,
                  std::vector<Dropdown::OptionData> options) {
    SceneObject* go = Node("Dropdown", parent, anchor, position, size, pivot);
    Image* face = Paint(go, Ink::Field);
    // Clear of the arrow; a long option's caption shrinks to fit on one line.
    SceneObject* captionGo = Stretch("Label", go->transform(), {14, 0});
    captionGo->GetComponent<RectTransform>()->SetSizeDelta({-14 - 44, 0});
    captionGo->GetComponent<RectTransform>()->SetAnchoredPosition({-15, 0});
    Text* caption = Write(captionGo, "", 24, Ink::FieldText, TextAnchor::MiddleLeft);
    caption->wordWrap = false;
    Label("Arrow", go->transform(), {1, 0.5f}, {-24, 0}, {30, 30}, "v", 22, Ink::FieldText);
    Dropdown* dropdown = go->AddComponent<Dropdown>();
    dropdown->targetGraphic = face;
    dropdown->captionText = caption;
    dropdown->options = std::move(options);
    dropdown->itemColor = gSkin->colors.at(size_t(Ink::Field));
    dropdown->itemTextColor = gSkin->colors.at(size_t(Ink::FieldText));
    dropdown->itemFontSize = 22;
    return dropdown;
}

// The fact sets' titles in the table's order (what a chooser's index means), each with its id
// (what the settings panel stores).
std::vector<Dropdown::OptionData> FactSetOptions() {
    std::vector<Dropdown::OptionData> options;
    for (const FactSetRow& set : FactSets())
        options.push_back({std::string(set.title), nullptr, std::string(set.id)});
    return options;
}

SceneObject* BuildMenu(Transform* root, InputField*& nameField) {
    SceneObject* menu = Stretch("Menu", root);
    // The fight waits behind, dimmed, so that the title, the tagline and the prompt read over
    // the road and the heap; taps go through it to the game.
    Paint(Stretch("Dim", menu->transform()), Ink::Dim, false);
    Text* title =
        Label("Title", menu->transform(), kCentre, {0, 250}, {900, 110}, "<b>NUMBRAWL</b>", 96, Ink::Accent);
    DropShadow(title->sceneObject(), 5);
    Label("Tagline", menu->transform(), kCentre, {0, 175}, {900, 40}, "Answer fast. Hit hard.", 30,
          Ink::Muted);

    SceneObject* card = Node("Card", menu->transform(), kCentre, {0, -50}, {680, 400});
    Paint(card, Ink::Card);
    DropShadow(card, 6);
    Transform* c = card->transform();
    // Three rows: a caption on the left, its control on the right. The set chooser's list
    // opens downwards over the rows below it and stays on screen.
    // The captions' column leaves room for the longest at any size: small windows draw type a
    // little wider than its size.
    auto row = [&](float y, const char* caption) {
        Label("Caption", c, kTopLeft, {40, y}, {206, 44}, caption, 20, Ink::Muted, TextAnchor::MiddleLeft,
              {0, 0.5f});
    };
    const Vec2 right{0, 0.5f};
    row(-48, "YOUR NAME");
    nameField = TextInput("PlayerName", c, kTopLeft, {262, -48}, {378, 52}, right, "Type your name", 28, 16);
    row(-112, "PRACTISE");
    auto* challenges = card->AddComponent<ChallengeMenu>();
    challenges->name = nameField;
    challenges->sets = Chooser(c, kTopLeft, {262, -112}, {378, 44}, right, FactSetOptions());
    row(-176, "CHALLENGE CODE");
    challenges->code = TextInput("ChallengeCode", c, kTopLeft, {262, -176}, {268, 52}, right, "Type a code",
                                 28, kCodeLength + 2);
    TextButton("UseCode", c, kTopLeft, {595, -176}, {90, 52}, "USE", Ink::Track, 22)
        ->onClick.Subscribe(challenges, [challenges] { challenges->UseTyped(); });
    challenges->info = Label("CodeInfo", c, kTop, {0, -228}, {620, 30}, "", 20, Ink::Muted);
    challenges->error = Label("CodeError", c, kTop, {0, -228}, {620, 30}, "", 20, Ink::Red);
    ActionButton("Play", c, kBottom, {0, 64}, {300, 80}, "PLAY", UIButtonType::Play, Ink::Accent, 36)
        ->AddComponent<DefaultButton>();
    // On a plate of its own: the fight behind it (the heap's bright blocks) can be any colour.
    SceneObject* plate = Node("PromptPlate", menu->transform(), kCentre, {0, -290}, {280, 56});
    Paint(plate, Ink::Panel, false);
    Write(Stretch("Prompt", plate->transform()), "<b>Tap to play</b>", 28, Ink::Text)
        ->sceneObject()
        ->AddComponent<BlinkText>();
    return menu;
}

// The counters along the bottom: 170 wide, 12 apart; narrower on a portrait screen.
FormatTxt* Pill(const char* name, Transform* parent, int index, const char* format, Ink accent) {
    SceneObject* pill = Node(name, parent, kBottomLeft, {24 + 182.0f * float(index), 24}, {170, 48}, {0, 0});
    PlaceBelow(pill, kPortrait, {kBottomLeft, {0, 0}, {24 + 168.0f * float(index), 24}, {156, 48}});
    Paint(pill, Ink::Panel, false);
    Paint(Node("Dot", pill->transform(), kLeft, {24, 0}, {14, 14}), accent, false);
    Text* text = Write(Stretch("Text", pill->transform(), {20, 0}), "", 24, Ink::Text,
                       TextAnchor::MiddleRight, Face::Digits);
    return Formatted(text, format, 0);
}

LevelBar* BuildLevelBar(Transform* hud) {
    SceneObject* go = Node("LevelBar", hud, kTop, {0, -64}, {440, 22});
    // Between the leaderboard and the score on a narrow screen; below them on a portrait one.
    PlaceBelow(go, kNarrowLandscape, {kTop, {0.5f, 0.5f}, {0, -64}, {340, 22}});
    PlaceBelow(go, kPortrait, {kTop, {0.5f, 0.5f}, {0, -238}, {440, 22}});
    LevelBar* bar = go->AddComponent<LevelBar>();
    bar->bgImg = Paint(Stretch("Background", go->transform()), Ink::Track, false);
    auto fill = [&](const char* name, Ink ink) {
        Image* image = Paint(Stretch(name, go->transform()), ink, false);
        image->type = Image::Type::Filled;
        image->fillAmount = 0;
        return image;
    };
    bar->bstImg = fill("BestFill", Ink::Glass);
    bar->scrImg = fill("ScoreFill", Ink::Accent);
    bar->bstPtrImg = Paint(Node("BestPointer", go->transform(), kCentre, {}, {4, 34}), Ink::Muted, false);
    bar->scrPtrImg = Paint(Node("ScorePointer", go->transform(), kCentre, {}, {6, 38}), Ink::Text, false);

    SceneObject* current = Node("CurrentLevel", go->transform(), kLeft, {-30, 0}, {52, 52});
    Paint(current, Ink::Accent, false);
    bar->curLvlTxt = Write(Stretch("Text", current->transform()), "1", 26, Ink::Text);
    SceneObject* next = Node("NextLevel", go->transform(), {1, 0.5f}, {30, 0}, {52, 52});
    bar->nxtLvlImg = Paint(next, Ink::Track, false);
    bar->nxtLvlTxt = Write(Stretch("Text", next->transform()), "2", 26, Ink::Text);
    bar->lvlTxt = Label("Caption", go->transform(), kTop, {0, 26}, {300, 30}, "LEVEL 1", 24, Ink::Text);
    // Above the bar's far end, beside the caption: inside the bar the pointer passes over it, and
    // below it, it would read over the far end of the road, where the bots stand.
    bar->dataTxt = Label("Progress", go->transform(), kTopRight, {0, 26}, {120, 30}, "", 20, Ink::Text,
                         TextAnchor::MiddleRight, {1, 0.5f}, Face::Digits);
    DropShadow(bar->dataTxt->sceneObject(), 1);
    return bar;
}

// The draining power, right of the screen at the answer slot's height and below it, clear of
// the counters above and the blocks below: the action's name, the bar, the number.
void BuildPowerGauge(Transform* hud) {
    SceneObject* holder = Node("PowerGauge", hud, {1, 0.75f}, {-24, -110}, {330, 48}, {1, 0.5f});
    // On a portrait screen, right of the fighters at their knees, above the equation: higher up
    // it stood over the fought bot.
    PlaceBelow(holder, kPortrait, {{1, 0.5f}, {1, 0.5f}, {-16, 55}, {330, 48}});
    auto* gauge = holder->AddComponent<PowerGauge>();
    SceneObject* body = Stretch("Body", holder->transform());
    Paint(body, Ink::Panel, false);
    gauge->body = body;
    gauge->action = Label("Action", body->transform(), kLeft, {14, 0}, {96, 40}, "", 20, Ink::Text,
                          TextAnchor::MiddleLeft, {0, 0.5f});
    SceneObject* bar = Node("Bar", body->transform(), kLeft, {116, 0}, {150, 18}, {0, 0.5f});
    Paint(bar, Ink::Track, false);
    Image* fill = Paint(Stretch("Fill", bar->transform()), Ink::White, false);
    fill->type = Image::Type::Filled;
    gauge->fill = fill;
    Text* number = Label("Power", body->transform(), {1, 0.5f}, {-14, 0}, {50, 40}, "", 30, Ink::Text,
                         TextAnchor::MiddleRight, {1, 0.5f}, Face::Digits);
    DropShadow(number->sceneObject(), 2);
    gauge->number = number;
    gauge->fullColor = gSkin->colors.at(size_t(Ink::Teal));
    gauge->lowColor = gSkin->colors.at(size_t(Ink::Red));
}

void BuildHud(Transform* root, CanvasController& cc) {
    SceneObject* hud = Stretch("Hud", root);
    cc.hud = hud;
    cc.hudLeaderBoard = Board(hud->transform(), kTopLeft, {154, -24}, {260, 34}, 4, true);
    cc.hudLevelBar = BuildLevelBar(hud->transform());

    // On a panel of its own, like the counters, since it stands over the far end of the road.
    SceneObject* clockPanel = Node("TimePanel", hud->transform(), kTop, {0, -124}, {120, 40});
    Paint(clockPanel, Ink::Panel, false);
    // In the top row, between the leaderboard and the buttons, on a portrait screen.
    PlaceBelow(clockPanel, kPortrait, {kTop, {0.5f, 0.5f}, {0, -52}, {120, 40}});
    Text* clock = Write(Stretch("Time", clockPanel->transform()), A::TimeStr(0), 28, Ink::Text,
                        TextAnchor::MiddleCenter, Face::Digits);
    HudTime* hudTime = clock->sceneObject()->AddComponent<HudTime>();
    hudTime->txt = clock;
    cc.hudTime = hudTime;

    const TextAnchor right = TextAnchor::MiddleRight;
    cc.hudScore = Formatted(Label("Score", hud->transform(), kTopRight, {-24, -96}, {300, 44}, "", 36,
                                  Ink::Text, right, {1, 1}, Face::Digits),
                            "<b>SCORE</b> (data)", 0);
    cc.hudBest = Formatted(Label("Best", hud->transform(), kTopRight, {-24, -142}, {300, 34}, "", 26,
                                 Ink::Muted, right, {1, 1}, Face::Digits),
                           "BEST (data)", 0);

    cc.hudCoin = Pill("Coin", hud->transform(), 0, "COIN (data)", Ink::Gold);
    cc.hudDiamond = Pill("Diamond", hud->transform(), 1, "GEM (data)", Ink::Sky);
    cc.hudKills = Pill("Kills", hud->transform(), 2, "KO (data)", Ink::Red);
    cc.hudLife = Pill("Life", hud->transform(), 3, "LIFE (data)", Ink::Teal);

    ActionButton("PauseButton", hud->transform(), kTopRight, {-182, -52}, {60, 56}, "II", UIButtonType::Pause,
                 Ink::Track, 28);
    BuildPowerGauge(hud->transform());
}

// PLAY AGAIN, the card's default, and beside it, for a slow thinker's lost game, "Try calm mode".
void ReplayButtons(SceneObject* card) {
    SceneObject* replay = ActionButton("Replay", card->transform(), kBottom, {0, 62}, {250, 72}, "PLAY AGAIN",
                                       UIButtonType::Replay, Ink::Accent, 30);
    replay->AddComponent<DefaultButton>();
    Button* calm = TextButton("TryCalm", card->transform(), kBottom, {135, 62}, {250, 72}, "Try calm mode",
                              Ink::Teal, 26);
    auto* offer = card->AddComponent<CalmOffer>();
    offer->button = calm->sceneObject();
    offer->replay = replay->GetComponent<RectTransform>();
    calm->onClick.Subscribe(offer, &CalmOffer::Press);
}

// The two game-over cards differ in their title and line.
GameOver* BuildGameOver(Transform* root, const char* name, const char* title, const char* line) {
    SceneObject* card = nullptr;
    SceneObject* layer = Overlay(name, root, {560, 620}, title, Ink::Red, card);
    FadesIn(layer);
    Label("Line", card->transform(), kTop, {0, -112}, {500, 34}, line, 24, Ink::Muted);
    GameOver* screen = layer->AddComponent<GameOver>();
    screen->score =
        Formatted(Label("Score", card->transform(), kTop, {0, -164}, {500, 50}, "", 40, Ink::Text),
                  "<b>SCORE</b> (data)", 0);
    screen->best = Formatted(Label("Best", card->transform(), kTop, {0, -208}, {500, 34}, "", 26, Ink::Gold),
                             "BEST (data)", 0);
    screen->place = Formatted(Label("Place", card->transform(), kTop, {0, -244}, {500, 30}, "", 24, Ink::Text),
                              "YOUR PLACE (data)", 0);
    screen->leaderBoard = Board(card->transform(), kTop, {0, -270}, {440, 34}, 5, false);
    screen->practice = PracticeTag(card->transform());
    CodeLine(card->transform());
    ReplayButtons(card);
    return screen;
}

NewBest* BuildNewBest(Transform* root) {
    SceneObject* card = nullptr;
    SceneObject* layer = Overlay("NewBest", root, {560, 540}, "NEW BEST!", Ink::Gold, card);
    FadesIn(layer);
    // A new best is still a lost game: first what happened, then what it won.
    Label("KnockedOut", card->transform(), kTop, {0, -108}, {500, 34}, "You were knocked out", 24, Ink::Text);
    Label("Line", card->transform(), kTop, {0, -140}, {500, 34}, "You beat your best score", 24, Ink::Muted);
    NewBest* screen = layer->AddComponent<NewBest>();
    Text* score = Label("Score", card->transform(), kTop, {0, -222}, {500, 110}, "", 96, Ink::Text);
    DropShadow(score->sceneObject());
    screen->score = Formatted(score, "<b>(data)</b>", 0);
    screen->best = Formatted(Label("Best", card->transform(), kTop, {0, -294}, {500, 34}, "", 26, Ink::Gold),
                             "BEST (data)", 0);
    screen->place = Formatted(Label("Place", card->transform(), kTop, {0, -332}, {500, 30}, "", 24, Ink::Text),
                              "YOUR PLACE (data)", 0);
    CodeLine(card->transform());
    ReplayButtons(card);
    return screen;
}

// One figure of the level-completed card: its caption on the left, the number on the right.
Text* FigureValue(Transform* card, int column, int row, const char* caption) {
    SceneObject* cell = Node("Figure", card, kTop, {-140 + 280.0f * column, -150 - 46.0f * row}, {264, 40});
    Paint(cell, Ink::Panel, false);
    Label("Caption", cell->transform(), kLeft, {12, 0}, {140, 40}, caption, 17, Ink::Muted,
          TextAnchor::MiddleLeft, {0, 0.5f})
        ->wordWrap = false;
    // Wide enough for a time in tenths ("14.3 s") on one line.
    Text* value = Label("Value", cell->transform(), {1, 0.5f}, {-12, 0}, {100, 40}, "", 26, Ink::Text,
                        TextAnchor::MiddleRight, {1, 0.5f}, Face::Digits);
    value->wordWrap = false;
    return value;
}
FormatTxt* Figure(Transform* card, int column, int row, const char* caption, const char* format) {
    return Formatted(FigureValue(card, column, row, caption), format, 0);
}

nb::LevelCompleted* BuildLevelCompleted(Transform* root, CanvasController& cc) {
    SceneObject* card = nullptr;
    SceneObject* layer = Overlay("LevelCompleted", root, {600, 660}, "LEVEL COMPLETE", Ink::Teal, card);
    FadesIn(layer);
    nb::LevelCompleted* screen = layer->AddComponent<nb::LevelCompleted>();
    Transform* c = card->transform();
    screen->level = Formatted(Label("Level", c, kTop, {0, -104}, {500, 40}, "", 30, Ink::Text),
                              "<b>LEVEL</b> (data)", 1);
    screen->score = Figure(c, 0, 0, "SCORE", "(data)");
    Text* clock = FigureValue(c, 0, 1, "TIME");
    clock->text = A::TimeStr(0);
    screen->clock = clock->sceneObject()->AddComponent<HudTime>();
    screen->clock->txt = clock;
    screen->exchanges = Figure(c, 0, 2, "ANSWERS", "(data)");
    screen->coins = Figure(c, 1, 0, "COINS", "+(data)");
    screen->wrongDrops = Figure(c, 1, 1, "WRONG DROPS", "(data)");
    screen->fastest = Figure(c, 1, 2, "FASTEST", "(data) s");
    screen->leaderBoard = Board(c, kTop, {0, -290}, {544, 34}, 5, false);
    // The figures are read before going on: no reload by time, NEXT once they stand.
    screen->time = 0;
    // Straight on to the next level: the start menu is for the first level of a visit.
    Button* nextButton = TextButton("Next", c, kBottom, {0, 58}, {300, 72}, "NEXT", Ink::Teal, 32);
    nextButton->onClick.Subscribe(&cc, &CanvasController::Next);
    SceneObject* next = nextButton->sceneObject();
    next->AddComponent<DefaultButton>();
    screen->next = next;
    screen->practice = PracticeTag(c);
    CodeLine(c);
    return screen;
}

// RESUME goes on; RESTART plays this level again from its start; MENU leaves for the start menu.
SceneObject* BuildPause(Transform* root, CanvasController& cc) {
    SceneObject* card = nullptr;
    SceneObject* layer = Overlay("Pause", root, {460, 420}, "PAUSED", Ink::Text, card);
    Transform* c = card->transform();
    Label("Line", c, kTop, {0, -114}, {420, 30}, "Tap anywhere to go on", 22, Ink::Muted);
    ActionButton("Resume", c, kBottom, {0, 200}, {280, 72}, "RESUME", UIButtonType::Resume, Ink::Accent, 30)
        ->AddComponent<DefaultButton>();
    TextButton("Restart", c, kBottom, {0, 122}, {280, 64}, "RESTART", Ink::Track, 26)
        ->onClick.Subscribe(&cc, &CanvasController::Restart);
    TextButton("Menu", c, kBottom, {0, 50}, {280, 64}, "MENU", Ink::Track, 26)
        ->onClick.Subscribe(&cc, &CanvasController::Menu);
    return layer;
}

// ------------------------------------------------------------------------------- settings
// Column 0 is the left half of the card, column 1 the right, its rows from 4 on under the colour
// picker. The player's own settings fill column 0; a development build adds the stored figures
// under the picker.
constexpr float kSettingsTop = -124, kSettingsPitch = 60;
constexpr int kSettingsRows = 8; // column 0's rows; the stored figures share them, in column 1
Transform* SettingsRow(Transform* card, int row, const char* caption, int column = 0) {
    SceneObject* go =
        Node("Row", card, kTopLeft, {40 + 560.0f * column, kSettingsTop - kSettingsPitch * float(row)},
             {500, 52}, {0, 1});
    Label("Label", go->transform(), kLeft, {0, 0}, {170, 52}, caption, 24, Ink::Muted, TextAnchor::MiddleLeft,
          {0, 0.5f});
    return go->transform();
}
const Vec2 kControlAt{190, 0};
const Vec2 kControlPivot{0, 0.5f};

// The whole row takes the click, its caption too: the switch alone is a small target. The row's
// catcher is the switch's child, so the switch itself keeps its place beside its caption.
SceneObject* SettingsToggle(Transform* row) {
    SceneObject* go = Node("Toggle", row, kLeft, kControlAt, {64, 36}, kControlPivot);
    Image* box = Paint(go, Ink::Track);
    Paint(Node("Hit", go->transform(), kLeft, -kControlAt, {500, 52}, kControlPivot), Ink::Clear);
    Image* mark = Paint(Node("Checkmark", go->transform(), kCentre, {}, {48, 22}), Ink::Teal, false);
    Toggle* toggle = go->AddComponent<Toggle>();
    toggle->targetGraphic = box;
    toggle->graphic = mark;
    return go;
}

SceneObject* SettingsSlider(Transform* row) {
    SceneObject* go = Node("Slider", row, kLeft, kControlAt, {300, 28}, kControlPivot);
    Paint(go, Ink::Clear); // catches the pointer over the whole height
    Paint(Stretch("Background", go->transform(), {0, 9}), Ink::Track, false);
    SceneObject* fillArea = Stretch("Fill Area", go->transform(), {0, 9});
    SceneObject* fill = Stretch("Fill", fillArea->transform());
    Paint(fill, Ink::Accent, false);
    SceneObject* handleArea = Stretch("Handle Slide Area", go->transform());
    SceneObject* handle = Stretch("Handle", handleArea->transform());
    handle->GetComponent<RectTransform>()->SetSizeDelta({22, 4});
    Paint(handle, Ink::Text, false);
    Slider* slider = go->AddComponent<Slider>();
    // A slider clamps (and whole numbers would round) what it is shown, and Save stores what it
    // holds: the range is wide and fractional so that opening and saving keeps a real score.
    slider->maxValue = 100000;
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->handleRect = handle->GetComponent<RectTransform>();
    return go;
}

SceneObject* SettingsDropdown(Transform* row, std::vector<Dropdown::OptionData> options) {
    return Chooser(row, kLeft, kControlAt, {300, 48}, kControlPivot, std::move(options))->sceneObject();
}

// The picker's widgets have their pivot at the bottom-left corner, as its drags expect.
SceneObject* SettingsColorPicker(Transform* card) {
    SceneObject* go = Node("ColorPicker", card, kTopRight, {-40, kSettingsTop}, {260, 250}, {1, 1});
    Label("Label", go->transform(), kTopLeft, {0, 0}, {260, 30}, "COLOUR", 24, Ink::Muted,
          TextAnchor::MiddleLeft, {0, 1});
    auto widget = [&](const char* name, Vec2 position, Vec2 size, Vec2 knobSize, Vec2 knobAt) {
        SceneObject* w = Node(name, go->transform(), kBottomLeft, position, size, {0, 0});
        Paint(w, Ink::White);
        SceneObject* knob = Node("Knob", w->transform(), kBottomLeft, knobAt, knobSize);
        Paint(knob, Ink::Knob, false);
        DropShadow(knob, 2);
    };
    widget("SaturationValue", {0, 40}, {170, 170}, {14, 14}, {});
    widget("Hue", {190, 40}, {28, 170}, {36, 8}, {14, 0});
    widget("Alpha", {0, 0}, {170, 26}, {8, 34}, {0, 13});
    SceneObject* frame = Node("Result", go->transform(), kBottomLeft, {190, 0}, {70, 26}, {0, 0});
    Paint(frame, Ink::Track, false);
    Paint(Stretch("Result", frame->transform(), {3, 3}), Ink::White, false); // the picker colours it
    go->AddComponent<ColorPicker>();
    return go;
}

// CLEAR asks first: one press must not lose a child's progress. Returns the layer and its NO.
SceneObject* BuildClearConfirm(Transform* panel, Button*& no) {
    SceneObject* card = nullptr;
    SceneObject* layer = Overlay("ClearConfirm", panel, {600, 300}, "Erase all progress?", Ink::Red, card);
    Label("Line", card->transform(), kTop, {0, -116}, {540, 34}, "Your level, score, coins and settings go.", 22,
          Ink::Muted);
    no = TextButton("No", card->transform(), kBottom, {-130, 62}, {220, 72}, "NO", Ink::Track, 30);
    ActionButton("Yes", card->transform(), kBottom, {130, 62}, {220, 72}, "YES", UIButtonType::Clear, Ink::Red, 30);
    return layer; // the settings hide it until asked
}

void BuildSettings(Transform* root) {
    const bool dev = DevBuild::Tools();
    SceneObject* settingsGo = Stretch("GameSettings", root);
    SceneObject* card = nullptr;
    SceneObject* panel = Overlay("Panel", settingsGo->transform(),
                                 {900, -kSettingsTop + kSettingsPitch * float(kSettingsRows) + 136}, "SETTINGS",
                                 Ink::Text, card);
    Transform* c = card->transform();

    auto field = [&](Transform* row, const char* placeholder, int limit) {
        return TextInput("InputField", row, kLeft, kControlAt, {300, 48}, kControlPivot, placeholder, 24, limit)
            ->sceneObject();
    };
    SceneObject* name = field(SettingsRow(c, 0, "Name"), "Player", 16);
    std::vector<Dropdown::OptionData> outfits;
    for (const FighterLook::Skin& outfit : FighterLook::Skins())
        outfits.push_back({outfit.name, nullptr});
    SceneObject* skin = SettingsDropdown(SettingsRow(c, 1, "Skin"), outfits);
    SceneObject* facts = SettingsDropdown(SettingsRow(c, 2, "Practise"), FactSetOptions());
    SceneObject* calm = SettingsToggle(SettingsRow(c, 3, "Calm"));
    SceneObject* sound = SettingsToggle(SettingsRow(c, 4, "Sound"));
    SceneObject* music = SettingsToggle(SettingsRow(c, 5, "Music"));
    SceneObject* vibration = SettingsToggle(SettingsRow(c, 6, "Vibration"));
    SceneObject* colour = SettingsColorPicker(c);
    std::vector<SettingsEntry> entries = {
        {Data::PlayerName, name, true}, {Data::PlayerSkinIdx, skin, true},     {Data::FactSet, facts, true},
        {Data::IsCalm, calm, true},     {Data::IsSound, sound, true},          {Data::IsMusic, music, true},
        {Data::IsVibration, vibration, true}, {Data::PlayerColor, colour, true}};
    if (dev) {
        // The stored figures, for trying out a level or a count; SAVE stores them.
        entries.push_back({Data::Level, field(SettingsRow(c, 4, "Level", 1), "1", 4)});
        entries.push_back({Data::Score, SettingsSlider(SettingsRow(c, 5, "Score", 1))});
        entries.push_back({Data::Coin, field(SettingsRow(c, 6, "Coins", 1), "0", 9)});
        entries.push_back({Data::Diamond, field(SettingsRow(c, 7, "Diamonds", 1), "0", 9)});
        ActionButton("Save", c, kBottom, {-230, 60}, {200, 64}, "SAVE", UIButtonType::Save, Ink::Teal);
    }
    // The first level's hand and captions, once more on the next level built.
    Button* tips = TextButton("ShowTips", SettingsRow(c, 7, "Tips"), kLeft, kControlAt + Vec2{150, 0}, {300, 48},
                              "Show tips again", Ink::Track, 22);
    tips->onClick.Subscribe(tips, [tips] {
        FightTips::ShowAgain();
        if (Text* caption = tips->GetComponentInChildren<Text>()) caption->text = "<b>Tips on the next level</b>";
    });
    Button* clear = TextButton("Clear", c, kBottom, {dev ? 0.0f : -120.0f, 60}, {200, 64}, "CLEAR", Ink::Red);
    ActionButton("Done", c, kBottom, {dev ? 230.0f : 120.0f, 60}, {200, 64}, "DONE", UIButtonType::Done,
                 Ink::Accent);
    Button* no = nullptr;
    SceneObject* question = BuildClearConfirm(panel->transform(), no);

    // Last: the settings hide the panel they are given, so everything in it is built first.
    GameSettings* settings = settingsGo->AddComponent<GameSettings>();
    settings->datas = std::move(entries);
    settings->clearConfirm = question;
    clear->onClick.Subscribe(settings, [settings] { settings->AskClear(); });
    no->onClick.Subscribe(settings, [settings] { settings->CancelClear(); });
    settingsGo->AddComponent<SoundSwitch>()->settings = settings;
}

// ------------------------------------------------------------------------------- helpers on top
// The first level's tutorial hand, then its captions; the guide shows the hand's path when the
// first challenge stands.
void BuildTutorial(Transform* root, const CanvasController& cc) {
    SceneObject* layer = Stretch("Tutorial", root);
    SceneObject* path = Stretch("Path", layer->transform());
    std::shared_ptr<Sprite> sprite = PointingHandSprite();
    SceneObject* handGo =
        Node("Hand", path->transform(), kCentre, {}, sprite->rect.size() * kHandScale, sprite->pivot);
    Paint(handGo, Ink::White, false)->sprite = sprite;
    auto* hand = path->AddComponent<TutorialHand>();
    hand->handTf = handGo->transform();
    hand->spacing = 8;
    hand->speed = 420;
    path->SetActive(false);
    auto* guide = layer->AddComponent<TutorialGuide>();
    guide->hand = hand;

    // A dark bubble with a tail of its colour towards what it explains; presses go through it.
    SceneObject* bubble = Node("Tip", layer->transform(), kCentre, {}, {580, 64});
    Paint(bubble, Ink::Card, false);
    DropShadow(bubble, 3);
    Text* caption = Write(Stretch("Text", bubble->transform(), {16, 4}), "", 24, Ink::Text);
    Text* tail = Label("TipArrow", layer->transform(), kCentre, {}, {40, 40}, "", 34, Ink::Card);
    auto* tips = layer->AddComponent<FightTips>();
    tips->bubble = bubble->GetComponent<RectTransform>();
    tips->text = caption;
    tips->arrow = tail;
    tips->guide = guide;
    if (cc.hudLevelBar) tips->levelBar = cc.hudLevelBar->GetComponent<RectTransform>();
    if (cc.hudKills) tips->knockOuts = cc.hudKills->transform()->parent()->sceneObject()->GetComponent<RectTransform>();
    // The room where every equation of the fight stands, so that no caption covers the next one
    // as it pops in either.
    tips->keepClear = []() -> std::optional<Rect> {
        const EquationPanel* sum = FindObjectOfType<EquationPanel>();
        if (!sum || !sum->framing) return std::nullopt;
        const float w = float(Screen::width), h = float(Screen::height);
        const Rect room = sum->framing->PresetFor(Screen::width, Screen::height).panel;
        return Rect(room.x * w, room.y * h, room.width * w, room.height * h);
    };
}

// Frames per second in the bottom-right corner, shown and hidden with F3.
void BuildFpsCounter(Transform* root) {
    SceneObject* pill = Node("Fps", root, {1, 0}, {-24, 24}, {150, 40}, {1, 0});
    Paint(pill, Ink::Panel, false);
    Text* text = Write(Stretch("Text", pill->transform(), {14, 0}), "", 22, Ink::Text,
                       TextAnchor::MiddleRight, Face::Digits);
    pill->AddComponent<FpsCounter>()->fps = Formatted(text, "(data) FPS", 0);
    pill->SetActive(false);
    auto* toggle = root->sceneObject()->AddComponent<KeyToggle>();
    toggle->key = Key::F3;
    toggle->target = pill;
}

// What the store has to say about saving, in a band along the top of the screen that leaves the
// settings button free.
void BuildSaveNotice(Transform* root) {
    SceneObject* banner = Stretch("SaveNotice", root);
    RectTransform* rt = banner->GetComponent<RectTransform>();
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0, 1});
    rt->SetSizeDelta({-190, 100});
    rt->SetAnchoredPosition({24, -16});
    Paint(banner, Ink::Card, false);
    auto* notice = root->sceneObject()->AddComponent<SaveNotice>();
    notice->text = Write(Stretch("Text", banner->transform(), {18, 8}), "", 20, Ink::Text);
    notice->banner = banner;
    banner->SetActive(false);
}

// Shown on the last frame drawn before the scene is built anew.
void BuildLoading(Transform* root) {
    SceneObject* layer = Stretch("Loading", root);
    Paint(layer, Ink::Dim, false);
    Write(Stretch("Text", layer->transform()), "<b>Loading...</b>", 56, Ink::Text);
    layer->AddComponent<LoadingScreen>();
    layer->SetActive(false);
    root->sceneObject()->AddComponent<ShowWhileLoading>()->target = layer;
}

// A development build's restyling tools: F6 recolours the accent, F7 sets the serif fonts.
void BuildDevTools(Transform* root) {
    SceneObject* go = CreateUiObject("DevTools", root);
    auto* tools = go->AddComponent<UIChange>();
    tools->color = gSkin->colors.at(size_t(Ink::Accent));
    tools->color2 = kTrialAccent;
    tools->font = "DejaVuSerif";
    tools->tmpFont = "DejaVuSerif-Bold";
    go->AddComponent<DevTools>()->tools = tools;
}

} // namespace

std::shared_ptr<const FlexibleUIData> MainSkin() {
    static const auto skin = [] {
        const std::pair<Ink, Color> palette[] = {
            {Ink::Dim, {0.02f, 0.03f, 0.06f, 0.62f}},
            {Ink::Card, {0.11f, 0.13f, 0.21f, 0.97f}},
            {Ink::Panel, {0.07f, 0.09f, 0.15f, 0.82f}},
            {Ink::Field, {0.94f, 0.95f, 0.98f, 1}},
            {Ink::FieldText, {0.10f, 0.12f, 0.18f, 1}},
            {Ink::Hint, {0.55f, 0.58f, 0.66f, 1}},
            {Ink::Text, {0.97f, 0.97f, 1, 1}},
            {Ink::Muted, {0.70f, 0.74f, 0.84f, 1}},
            {Ink::Accent, {1.00f, 0.60f, 0.12f, 1}},
            {Ink::Teal, {0.13f, 0.68f, 0.64f, 1}},
            {Ink::Red, {0.90f, 0.28f, 0.26f, 1}},
            {Ink::Gold, {1.00f, 0.80f, 0.20f, 1}},
            {Ink::Track, {0.24f, 0.27f, 0.38f, 1}},
            {Ink::Shadow, {0, 0, 0, 0.45f}},
            {Ink::Outline, {0, 0, 0, 0.5f}},
            {Ink::Sky, {0.35f, 0.80f, 1, 1}},
            {Ink::Glass, {1, 1, 1, 0.35f}},
            {Ink::White, {1, 1, 1, 1}},
            {Ink::Knob, {1, 1, 1, 0.9f}},
            {Ink::Clear, {0, 0, 0, 0}},
        };
        const std::pair<Face, const char*> faces[] = {{Face::Body, "DejaVuSans"},
                                                      {Face::Digits, "DejaVuSansMono"}};
        auto data = std::make_shared<FlexibleUIData>();
        data->colors.resize(std::size(palette));
        for (const auto& [ink, color] : palette)
            data->colors.at(size_t(ink)) = color;
        data->fonts.resize(std::size(faces));
        for (const auto& [face, font] : faces)
            data->fonts.at(size_t(face)) = font;
        return data;
    }();
    return skin;
}

SceneObject* BuildMainCanvas(std::shared_ptr<const FlexibleUIData> skin) {
    gSkin = std::move(skin);
    SceneObject* root = CreateUiObject("Canvas");
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->scaleWithScreenSize = true;
    canvas->referenceResolution = {1280, 720};
    canvas->matchWidthOrHeight = 0.5f;
    Transform* r = root->transform();

    CanvasController* cc = root->AddComponent<CanvasController>();
    root->AddComponent<DesktopKeys>();
    InputField* nameField = nullptr;
    cc->menu = BuildMenu(r, nameField);
    BuildHud(r, *cc);
    cc->gameOverComplete = BuildGameOver(r, "GameOverComplete", "GAME OVER", "You were knocked out");
    cc->gameOverUnCompleted = BuildGameOver(r, "GameOverUnCompleted", "GAME OVER", "Better luck next time");
    cc->newBest = BuildNewBest(r);
    cc->levelCompleted = BuildLevelCompleted(r, *cc);
    BuildTutorial(r, *cc);
    cc->pause = BuildPause(r, *cc);
    // Over the pause layer, which offers it; under the settings panel.
    ActionButton("SettingsButton", r, kTopRight, {-84, -52}, {120, 56}, "SETTINGS", UIButtonType::Settings,
                 Ink::Track, 20);
    BuildSettings(r);
    BuildFpsCounter(r);
    BuildSaveNotice(r);
    BuildLoading(r);
    if (DevBuild::Tools()) BuildDevTools(r);
    gSkin.reset();
    return root;
}

} // namespace nb
