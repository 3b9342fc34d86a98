/*
 * Builds a playable street scene in code: land and road, a textured sea, a sign, a house spawner
 * and a ball that can be dragged. The ball carries three drag controllers at once, and a switch
 * keeps one of them enabled according to the digits typed, colouring the matching hint. Most
 * scenery is cubes scaled to size, with heights chosen so that overlapping surfaces do not
 * coincide. Registering the scene also registers the shop templates, and the build itself waits
 * for the scene to be loaded.
 */
#include "prototypes/prototypes_scene.h"

#include "content/scene_kit.h"
#include "platform/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/basic_meshes.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene_manager.h"
#include "platform/scene_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "prototypes/cam_rot.h"
#include "prototypes/forward_house_spawner.h"
#include "prototypes/player_controllers.h"
#include "prototypes/shop_templates.h"
#include "prototypes/water.h"

#include <array>
#include <cmath>
#include <memory>

namespace nb {

namespace {

const Color kSky(0.7f, 0.82f, 0.92f);
const Color kLand(0.42f, 0.53f, 0.38f);
const Color kQuay(0.55f, 0.55f, 0.58f);
const Color kRoad(0.24f, 0.25f, 0.28f);
const Color kSidewalk(0.66f, 0.66f, 0.64f);
const Color kLine(0.95f, 0.95f, 0.9f);
const Color kDeepWater(0.07f, 0.36f, 0.52f);
const Color kLightWater(0.2f, 0.56f, 0.7f);
const Color kBall(1.0f, 0.84f, 0.18f);
const Color kHintOff(0.75f, 0.78f, 0.84f);
const Color kHintOn(1.0f, 0.84f, 0.18f);
constexpr float kRoadWidth = 30;
constexpr float kSidewalkWidth = 3.5f;

// Runs one of the player's three controllers at a time, picked by the typed digits 1-3.
class ControllerSwitch : public Behaviour {
  public:
    static constexpr int kCount = 3;
    // Controllers and hints share one index: entry i of both belongs to the typed digit i + 1.
    std::array<Ref<DragController>, kCount> controllers;
    std::array<Ref<Text>, kCount> hints;
    int active = 0;

    // The controllers are added enabled, so this first selection is what leaves a single one
    // running.
    void OnStart() override { Select(active); }
    void OnFrame() override {
        // Characters are handled in typing order, so "13" within one frame ends on the third
        // controller. Anything outside '1' to '3' is ignored.
        for (char typed : Input::inputString())
            if (typed >= '1' && typed < '1' + kCount) Select(typed - '1');
    }

    void Select(int index) {
        active = index;
        for (int i = 0; i < kCount; ++i) {
            if (controllers[size_t(i)]) controllers[size_t(i)]->SetEnabled(i == index);
            if (hints[size_t(i)]) hints[size_t(i)]->color = i == index ? kHintOn : kHintOff;
        }
        Rigidbody* body = GetComponent<Rigidbody>();
        if (!body) return;
        // A controller switched off in mid-drag no longer sees the release that would have stopped
        // the body, so its speed is cleared here.
        body->SetVelocity(Vec3::zero);
        // Without this the sweep controller would set off at once for its old target, or for (0,
        // 0, 0) if it was never used. A target at the body's own position lies within its snap
        // distance, so it stands still.
        if (auto sweep = controllers[size_t(index)].As<PlayerSweepController>()) sweep->pos = body->position();
    }
};

// The size is passed as the object's scale and the position is the centre, so a slab's top lies at
// centre.y + size.y / 2.
SceneObject* Slab(const char* name, Vec3 centre, Vec3 size, Color color) {
    return MeshObject(name, MakeCubeMesh(), LitMaterial(color), centre, size);
}

// Tiling ripples: two crossing waves of whole periods across the tile, with glints on the crests.
std::shared_ptr<Texture2D> RippleTexture(int size = 64) {
    auto texture = std::make_shared<Texture2D>(size, size);
    // One tile width is one full turn. Both waves below use whole multiples of x and y, so
    // stepping a tile in either direction adds whole turns and opposite edges join without a seam.
    const float turn = 2 * 3.14159265f / float(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The two sines of amplitude 0.25 around 0.5 keep the wave within 0..1.
            float wave = 0.5f + 0.25f * std::sin(turn * float(x + y)) + 0.25f * std::sin(turn * float(2 * y - x));
            // Squaring favours the deep colour: a middle wave of 0.5 mixes in only a quarter of
            // the light one.
            Color c = Color::Lerp(kDeepWater, kLightWater, wave * wave);
            if (wave > 0.95f) c = Color::Lerp(c, Color::white, 0.35f);
            texture->SetPixel(x, y, c);
        }
    // Applied once, after all pixels are set.
    texture->Apply();
    return texture;
}

void BuildLand() {
    // The road plus 32 units of ground on either side: 94 units.
    const float land = kRoadWidth + 2 * 32;
    // The top lies at -0.6 + 0.6 = 0, the ground level that the other heights build on. The slab
    // runs from z = -12 to kStreetLength, as do the road and sidewalks.
    Slab("Land", {0, -0.6f, kStreetLength / 2 - 6}, {land, 1.2f, kStreetLength + 12}, kLand);
    Slab("Quay", {0, -0.55f, kStreetLength - 0.5f}, {land + 0.4f, 1.2f, 1.4f}, kQuay);
    // The top is at 0.04. The sidewalks rise to 0.24 and the centre line to 0.07, so both show
    // above the road and do not flicker against it.
    Slab("Road", {0, 0.02f, kStreetLength / 2 - 6}, {kRoadWidth, 0.04f, kStreetLength + 12}, kRoad);
    // The centre at (30 - 3.5) / 2 = 13.25 makes each sidewalk cover 11.5 to 15, its outer edge
    // flush with the road's.
    for (float side : {-1.0f, 1.0f})
        Slab("Sidewalk", {side * (kRoadWidth - kSidewalkWidth) / 2, 0.12f, kStreetLength / 2 - 6},
             {kSidewalkWidth, 0.24f, kStreetLength + 12}, kSidewalk);
    // Dashes 4 long at every 8 units leave gaps of 4; the first covers z = 0 to 4.
    for (float z = 2; z < kStreetLength - 4; z += 8)
        Slab("Centre Line", {0, 0.05f, z}, {0.35f, 0.04f, 4}, kLine);
}

void BuildWater() {
    // The surface lies at -0.8, below the land's top but above its underside at -1.2, so no gap
    // opens under the shore.
    SceneObject* sea = MeshObject("Sea", MakeQuadMesh(600, 600), UnlitMaterial(Color::white, RippleTexture()),
                                  {0, -0.8f, kStreetLength});
    sea->transform()->SetRotation(Quat::Euler(90, 0, 0)); // facing up
    // 600 / 24 gives one ripple tile per 25 units.
    sea->GetComponent<MeshRenderer>()->material()->SetMainTextureScale({24, 24});
    sea->AddComponent<Water>();
}

// The street's name on a board that keeps facing the camera, on a post at the quay.
void BuildSign() {
    const Vec3 foot{0, 0, kStreetLength - 4};
    Slab("Sign Post", foot + Vec3(0, 5, 0), {0.5f, 10, 0.5f}, Color(0.25f, 0.25f, 0.28f));
    SceneObject* board = SceneObject::Create("Sign");
    // The post ends at height 10 and the board's lower edge is at 12 - 2.8 = 9.2, so the two
    // overlap.
    board->transform()->SetPosition(foot + Vec3(0, 12, 0));
    board->AddComponent<CamRot>();
    MeshObject("Board", MakeQuadMesh(20, 5.6f), UnlitMaterial(Color(0.12f, 0.2f, 0.32f)), Vec3::zero, Vec3::one,
               board->transform());
    // Larger than the board by 0.4 on every side and slightly behind it, which leaves a visible
    // rim. The texts sit at the opposite small offset, in front. All are children of the sign and
    // turn with it.
    MeshObject("Board Edge", MakeQuadMesh(20.8f, 6.4f), UnlitMaterial(Color(0.95f, 0.9f, 0.8f)), {0, 0, 0.02f},
               Vec3::one, board->transform());
    Text3D("MAIN STREET", {0, 0.6f, -0.02f}, 2.2f, Color(1, 0.9f, 0.6f), board->transform());
    Text3D("prototype behaviours", {0, -1.6f, -0.02f}, 0.8f, Color(0.8f, 0.86f, 0.95f), board->transform());
}

SceneObject* BuildPlayer() {
    SceneObject* player = SceneObject::Create("Player");
    player->transform()->SetPosition(kPlayerStart);
    auto* collider = player->AddComponent<SphereCollider>();
    collider->SetRadius(1.1f);
    // Collider and ball share this centre and the radius 1.1, so the player's own position is the
    // point where the ball touches the ground.
    collider->SetCenter({0, 1.1f, 0});
    player->AddComponent<Rigidbody>();
    MeshObject("Ball", MakeSphereMesh(1.1f, 32, 16), LitMaterial(kBall), {0, 1.1f, 0}, Vec3::one,
               player->transform());
    // A plain sphere looks the same from every side; this block on its +z side shows which way the
    // body faces.
    MeshObject("Nose", MakeCubeMesh(), LitMaterial(Color(0.2f, 0.2f, 0.25f)), {0, 1.1f, 1.1f}, {0.5f, 0.5f, 0.6f},
               player->transform());
    return player;
}

void BuildControls(SceneObject& player) {
    auto* smash = player.AddComponent<PlayerSmashController>();
    auto* sweep = player.AddComponent<PlayerSweepController>();
    auto* vortex = player.AddComponent<PlayerVortexController>();
    auto* switcher = player.AddComponent<ControllerSwitch>();
    // The order must match the names below, since Select uses the same index for both.
    switcher->controllers = {smash, sweep, vortex};
    for (const Ref<DragController>& c : switcher->controllers)
        c->isPlaying = true; // no game runs here

    Transform* ui = ScreenCanvas({1280, 720});
    SceneObject* bar = CreateUiObject("Hint Bar", ui);
    auto* barRect = bar->GetComponent<RectTransform>();
    // Anchored to both lower corners with no extra width, the bar spans the whole screen at any
    // size and is 100 high.
    barRect->SetAnchors({0, 0}, {1, 0});
    barRect->SetPivot({0.5f, 0});
    barRect->SetSizeDelta({0, 100});
    barRect->SetAnchoredPosition({0, 0});
    auto* shade = bar->AddComponent<Image>();
    shade->color = Color(0.04f, 0.06f, 0.1f, 0.8f);
    // Keeps the bar from being hit by pointer raycasts.
    shade->raycastTarget = false;
    const char* names[ControllerSwitch::kCount] = {"1  SMASH", "2  SWEEP", "3  VORTEX"};
    // Offsets of -220, 0 and 220 with labels 210 wide leave gaps of 10. All start in the off
    // colour until Select picks one.
    for (int i = 0; i < ControllerSwitch::kCount; ++i)
        switcher->hints[size_t(i)] =
            UiLabel(ui, {0.5f, 0}, {float(i - 1) * 220, 64}, {210, 44}, names[i], 30, kHintOff);
    UiLabel(ui, {0.5f, 0}, {0, 26}, {900, 30}, "drag to move the ball, press 1, 2 or 3 to change how", 20,
            Color(0.95f, 0.96f, 1));
}

} // namespace

void BuildPrototypesScene() {
    MainCamera({0, 24, -26}, {0, 2, 44}, kSky, 55);
    Sun(Quat::Euler(50, -35, 0));
    BuildLand();
    BuildWater();
    auto* street = SceneObject::Create("Street")->AddComponent<ForwardHouseSpawner>();
    // The same constant sizes the road slab, so a change of width reaches both.
    street->roadWidth = kRoadWidth;
    BuildSign();
    BuildControls(*BuildPlayer());
}

void RegisterPrototypesScene() {
    // Stands outside the check below, so it runs on every call, even when the scene is already
    // registered.
    RegisterShopTemplates();
    if (!SceneManager::IsRegistered(kPrototypesScene))
        SceneManager::Register(kPrototypesScene, [](Scene&) { BuildPrototypesScene(); });
}

} // namespace nb
