#include "content/main_scene.h"

#include "behaviours/camera_controller.h"
#include "challenge/answer.h"
#include "challenge/chose_controller.h"
#include "challenge/ins_numbers.h"
#include "challenge/level_code.h"
#include "challenge/math_compiler.h"
#include "challenge/mistakes.h"
#include "combat/bot.h"
#include "combat/bot_spawner.h"
#include "combat/level_spawner.h"
#include "combat/player.h"
#include "content/action_looks.h"
#include "content/camera_rig.h"
#include "content/canvas.h"
#include "content/equation_view.h"
#include "content/equations.h"
#include "content/fact_set_switch.h"
#include "content/fighter_rig.h"
#include "content/fighter_templates.h"
#include "content/game_links_impl.h"
#include "content/icon_art.h"
#include "content/number_blocks.h"
#include "content/soft_shadow.h"
#include "core/board.h"
#include "core/dev_build.h"
#include "core/extension_data.h"
#include "core/game_controller.h"
#include "core/practice_round.h"
#include "core/turn_manager.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/render/basic_meshes.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources.h"
#include "platform/scene_manager.h"
#include "platform/version.h"
#include "presentation/hit_feel.h"
#include "presentation/hwp.h"
#include "presentation/view_framing.h"
#include "ui/exception_handler.h"

#include <memory>
#include <vector>

namespace nb {

namespace {

constexpr int kDesignedLevels = 10;
// From the player to a tag above a bot: about 4 at the fight, over 12 for the next in the row.
constexpr float kBotTagRange = 9;
const Color kSky{0.55f, 0.75f, 0.95f, 1};
const Color kGroundColor{0.42f, 0.62f, 0.38f, 1};
const Color kRoadColor{0.78f, 0.72f, 0.6f, 1};
// Leaderboard rows: opaque, so that a name's contrast on its row is what the player sees.
const Color kRivalRow{0.07f, 0.09f, 0.15f, 1};
const Color kPlayerRow{0.18f, 0.21f, 0.32f, 1};

SceneObject* Slab(const char* name, Vec3 position, Vec3 size, Color color) {
    SceneObject* go = SceneObject::Create(name);
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale(size);
    go->AddComponent<MeshFilter>()->sharedMesh = MakeCubeMesh();
    auto material = std::make_shared<Material>("Standard");
    material->SetColor(color);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

void BuildWorld() {
    SceneObject* sun = SceneObject::Create("Directional Light");
    sun->transform()->SetRotation(Quat::Euler(50, -30, 0));
    sun->AddComponent<Light>()->intensity = 1.1f;
    // The fighters walk along +z from the origin to the last bot near z = 80.
    Slab("Ground", {0, -0.1f, 40}, {60, 0.2f, 140}, kGroundColor);
    Slab("Road", {0, -0.05f, 40}, {4, 0.2f, 140}, kRoadColor);
}

// Where an equation template's answer slot stands relative to its root (templates share a
// layout, so the first one tells).
Vec3 SlotOffset(const std::vector<Ref<SceneObject>>& equations) {
    if (equations.empty() || !equations.front()) return Vec3::zero;
    SceneObject* root = equations.front().get();
    Answer* holder = root->GetComponentInChildren<Answer>(true);
    if (!holder) return Vec3::zero;
    for (Transform* child : holder->transform()->children())
        if (child->sceneObject()->name == "Answer") return child->position() - root->transform()->position();
    return holder->transform()->position() - root->transform()->position();
}

// A second camera on the main one, drawing the challenge's layer over the world: the equation,
// its slot and the blocks are never hidden by fighters, badges, bars or name tags.
Camera* BuildChallengeCamera(Camera& mainCamera) {
    SceneObject* go = mainCamera.sceneObject()->CreateChild("Challenge Camera");
    Camera* overlay = go->AddComponent<Camera>();
    overlay->fieldOfView = mainCamera.fieldOfView;
    overlay->farClipPlane = kDragHeight * 4;
    overlay->cullingMask = 1u << kChallengeLayer;
    overlay->depth = mainCamera.depth + 1;
    overlay->overlay = true;
    mainCamera.cullingMask &= ~(1u << kChallengeLayer);
    return overlay;
}

// The shadow of the block in hand, hidden until a block is picked.
SceneObject* BuildHeldShadow() {
    SceneObject* go = SceneObject::Create("HeldShadow");
    go->SetLayer(kChallengeLayer);
    go->AddComponent<SpriteRenderer>()->sprite = SoftShadowSprite();
    go->SetActive(false);
    return go;
}

ViewFraming* BuildChallengeView(CameraController& rig, Camera& mainCamera, uint32_t levelSeed) {
    Transform* cameraTf = mainCamera.transform();
    const std::string set = GameController::FactSet;
    std::vector<Ref<SceneObject>> equations = EquationTemplates(set);
    // The equation holder and the blocks are children of the camera, so they keep their place
    // in view while the rig moves; the framing places them for the screen's shape.
    SceneObject* holder = SceneObject::Create("MathHolder", cameraTf);
    SceneObject* blocks = SceneObject::Create("Numbers", cameraTf);
    auto* factory = blocks->CreateChild("InsNumbers")->AddComponent<InsNumbers>();
    factory->numParent = NumberBlockTemplates();

    auto* compiler = SceneObject::Create("MathCompiler")->AddComponent<MathCompiler>();
    compiler->cameraTf = holder->transform();
    compiler->allLevels = equations;
    compiler->levelSeed = levelSeed;
    auto* sets = compiler->go()->AddComponent<FactSetSwitch>();
    sets->compiler = compiler;
    sets->shown = set;
    compiler->go()->AddComponent<MistakeRecorder>();

    auto* chose = SceneObject::Create("ChoseController")->AddComponent<ChoseController>();
    chose->mainCamera = &mainCamera;
    chose->answerLayer = LayerMask::GetMask("Answer");
    chose->look.shadow = BuildHeldShadow();
    chose->look.heldLayer = kHeldLayer;

    auto* framing = rig.sceneObject()->AddComponent<ViewFraming>();
    framing->rig = &rig;
    Camera* heldCamera = BuildHeldCamera(mainCamera);
    framing->cameras = {&mainCamera, BuildChallengeCamera(mainCamera), heldCamera};
    framing->equationHolder = holder->transform();
    framing->slotOffset = SlotOffset(equations);
    framing->heap = factory;
    framing->depth = kDragHeight;
    framing->landscape = kLandscapeFraming;
    framing->portrait = kPortraitFraming;
    BuildEquationPanel(mainCamera, *heldCamera, *framing, *chose);
    return framing;
}

SceneObject* BuildFighters(const GameController& settings) {
    auto* spawner = SceneObject::Create("LevelSpawner")->AddComponent<LevelSpawner>();
    spawner->levels.resize(kDesignedLevels);
    Bot* bot = Resources::Load<Bot>("Main/Bot");
    // Only the bot the player fights or walks up to carries its tag, and only its name: the row
    // waiting behind it would pile its tags up along the road and over the top counters.
    if (HWP* tag = bot ? bot->GetComponent<HWP>() : nullptr) {
        tag->info->HideOnLargeDistance = kBotTagRange;
        tag->info->ShowDistance = false;
    }
    spawner->Bots = {bot};
    SceneObject* player = BuildFighter(nullptr, true, settings.playerCol);

    // The fighters' name tags register with it when they first run.
    auto* tags = SceneObject::Create("HudManager")->AddComponent<HWPManager>();
    tags->LocalPlayer = player;
    tags->TextStyle.textColor = Color::white;
    tags->TextStyle.richText = true;
    return player;
}

// A bot spawner created on demand survives scene loads with the fighters of the level it was
// made in; dropping it lets the next first access list this level's fighters.
void DropSurvivingBotSpawner() {
    for (SceneObject* root : Engine::Current().survivingScene().GetRootObjects())
        if (root->GetComponent<BotSpawner>()) DestroyImmediate(root);
}

} // namespace

void RegisterMainScene() {
    if (!Resources::IsRegistered("Main/Bot")) RegisterFighterTemplates();
    RegisterEquationTemplates();
    if (!SceneManager::IsRegistered(kMainScene))
        SceneManager::Register(kMainScene, [](Scene&) { BuildMainScene(); });
}

void BuildMainScene() {
    // First, so that everything the level draws follows from its seed.
    const uint32_t levelSeed = LevelCode::Begin();
    PracticeRound::Begin();
    GameController::FactSet = PracticeRound::Active() ? PracticeRound::Played().set : StoredFactSet();
    InstallGameLinks();
    DropSurvivingBotSpawner();
    BuildWorld();

    auto* game = SceneObject::Create("GameController")->AddComponent<GameController>();
    // Play starts from the menu's button, so that a press on the name field does not.
    game->isStartButton = true;
    game->gameOverWaitTime = 1;
    game->levelCompletedWaitTime = 1;
    // Tags over the fighters in view, edge pointers for the rest of the row.
    game->followType = FollowType::HudPointer;
    game->LbhBotCol = game->LbgBotCol = kRivalRow;
    game->LbhPlayerCol = game->LbgPlayerCol = kPlayerRow;
    game->version = Version();
    game->icon = GameIcon();
    SceneObject::Create("Board")->AddComponent<Board>();
    SceneObject::Create("TurnManager")->AddComponent<TurnManager>();

    CameraController* rig = BuildCameraRig(nullptr, kLandscapeFraming.rigOffset, kLandscapeFraming.rigEuler);
    Camera* mainCamera = rig->GetCamera(0);
    mainCamera->backgroundColor = kSky;
    ViewFraming* framing = BuildChallengeView(*rig, *mainCamera, levelSeed);
    framing->subject = BuildFighters(*game)->transform();
    auto* feel = SceneObject::Create("HitFeel")->AddComponent<HitFeel>();
    feel->rig = rig;
    feel->sparks = SparksOfLooks();
    BuildMainCanvas();
    if (DevBuild::Diagnostics()) SceneObject::Create("Diagnostics")->AddComponent<ExceptionHandler>();
}

} // namespace nb
