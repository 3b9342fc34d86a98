#include "content/fighter_rig.h"

#include "behaviours/animation_controller.h"
#include "behaviours/movement_zephyr.h"
#include "combat/af_gem.h"
#include "combat/bot.h"
#include "combat/player.h"
#include "content/action_looks.h"
#include "content/fighter_clips.h"
#include "core/gem_type.h"
#include "platform/animation.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "presentation/blow_trail.h"
#include "presentation/fighter_look.h"
#include "presentation/hwp.h"
#include "presentation/popup_fade.h"
#include "util/Msh.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace nb {

namespace {

// ------------------------------------------------------------------------------- shapes
std::shared_ptr<Material> Paint(Color color, const char* shader = "Standard") {
    auto material = std::make_shared<Material>(shader);
    material->SetColor(color);
    return material;
}

SceneObject* Node(SceneObject& parent, const char* name, Vec3 at, Vec3 euler = Vec3::zero) {
    SceneObject* node = parent.CreateChild(name);
    node->transform()->SetLocalPosition(at);
    node->transform()->SetLocalEulerAngles(euler);
    return node;
}

// Unit sizes: a cube, a cylinder 1 tall (radii at its bottom and top, 0.5 is a diameter of 1), a ball
// of diameter 1, a gem of diameter 1, a ring 0.8 across.
std::shared_ptr<Mesh> BoxMesh() {
    auto mesh = std::make_shared<Mesh>();
    Msh::Box(mesh.get(), Vec3::one);
    return mesh;
}
std::shared_ptr<Mesh> Cylinder(float bottom, float top) {
    auto mesh = std::make_shared<Mesh>();
    Msh::Cone(mesh.get(), 14, bottom, top, 1, true);
    return mesh;
}
std::shared_ptr<Mesh> BallMesh() {
    auto mesh = std::make_shared<Mesh>();
    Msh::UvSphere(mesh.get(), 18, 10, 0.5f, true);
    return mesh;
}
std::shared_ptr<Mesh> GemMesh() {
    auto mesh = std::make_shared<Mesh>();
    Msh::IcoSphere(mesh.get(), 1, 0.5f);
    return mesh;
}
std::shared_ptr<Mesh> RingMesh() {
    auto mesh = std::make_shared<Mesh>();
    Msh::Torus(mesh.get(), 28, 8, 0.4f, 0.05f, true);
    return mesh;
}

// The size goes on the shape's own node, so anything hung below it would be stretched too; that is
// why joints are separate nodes made by Node.
SceneObject* Shape(SceneObject& parent, const char* name, std::shared_ptr<Mesh> mesh, Vec3 at, Vec3 size,
                   Color color, const char* shader = "Standard") {
    SceneObject* shape = Node(parent, name, at);
    shape->transform()->SetLocalScale(size);
    shape->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    shape->AddComponent<MeshRenderer>()->SetSharedMaterial(Paint(color, shader));
    return shape;
}

SceneObject* Box(SceneObject& parent, const char* name, Vec3 at, Vec3 size, Color color) {
    return Shape(parent, name, BoxMesh(), at, size, color);
}

SceneObject* Ball(SceneObject& parent, const char* name, Vec3 at, float diameter, Color color) {
    return Shape(parent, name, BallMesh(), at, Vec3::one * diameter, color);
}

// Narrower at the bottom, 0.42 against 0.5 in radius, so a limb 0.12 wide is about 0.1 across at
// its lower end. Callers put it half its length below the joint, as with the upper arm: 0.3 long
// at -0.15, with the elbow at -0.3.
SceneObject* Limb(SceneObject& parent, const char* name, Vec3 at, Vec3 size, Color color) {
    return Shape(parent, name, Cylinder(0.42f, 0.5f), at, size, color);
}

// Texts are read from their -z side; `turned` turns them for a fighter that faces the camera.
TextMesh* Label(SceneObject& parent, const char* name, Vec3 at, float height, Color color, bool turned) {
    return AddFighterText(*Node(parent, name, at, {0, turned ? 180.0f : 0.0f, 0}), height, color);
}

// A one-shot burst (rate 0) or, with a rate, a short stream; started by the fighter.
ParticleSystem* Effect(SceneObject& parent, const char* name, Vec3 at, Color color, int burst,
                       float rate = 0) {
    auto* ps = Node(parent, name, at)->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.loop = false;
    ps->main.duration = 1;
    ps->main.startLifetime = 0.6f;
    ps->main.startSpeed = 2.5f;
    ps->main.startSize = 0.12f;
    ps->main.startColor = color;
    ps->main.gravityModifier = 0.5f;
    ps->main.simulationSpace = SimulationSpace::World;
    ps->emission.rateOverTime = rate;
    if (burst > 0) ps->emission.bursts.push_back({0, burst});
    ps->shape.sphere = true;
    ps->shape.radius = 0.1f;
    ps->SetSharedMaterial(Paint(Color::white, "Particle"));
    // Built straight into a live scene it was created (and started) before these settings.
    ps->Stop(true);
    return ps;
}

// The blend shapes the relax routines ease back: 0 a chest pushed forward by a punch, 1 hips
// turned by a kick.
std::shared_ptr<Mesh> TorsoMesh() {
    // The box's corners lie at 0.5 to either side, and the offsets are in that unscaled space:
    // with the torso's depth of 0.28, the punch's 0.15 comes to about 0.04 units forward. The
    // punch moves only the upper vertices and the kick only the lower ones, front to +x and back
    // to -x, which twists the hips. Punch must be added first, as the relax routines go by index.
    std::shared_ptr<Mesh> mesh = BoxMesh();
    std::vector<Vec3> punch, kick;
    for (const Vec3& v : mesh->vertices()) {
        punch.push_back(v.y > 0 ? Vec3(0, 0, 0.15f) : Vec3::zero);
        kick.push_back(v.y < 0 ? Vec3(0.12f * (v.z > 0 ? 1 : -1), 0, 0) : Vec3::zero);
    }
    mesh->AddBlendShapeFrame("punch", 100, punch);
    mesh->AddBlendShapeFrame("kick", 100, kick);
    return mesh;
}

// The renderers of the parts an outfit paints, by role.
struct Outfit {
    // Roles follow the clothing and not the joints: the shirt takes the torso and upper arms, the
    // hands take forearms and fists, the legs take pelvis, thighs and shins. The lists must be
    // full before DressIn hands them over.
    std::vector<Ref<Renderer>> shirt, legs, band, head, hands;
    static void Add(std::vector<Ref<Renderer>>& role, SceneObject* part) {
        role.push_back(part->GetComponent<Renderer>());
    }
    void DressIn(FighterLook& look) const {
        look.shirt = shirt;
        look.legs = legs;
        look.band = band;
        look.head = head;
        look.hands = hands;
    }
};

// ------------------------------------------------------------------------------- name tag
// White, so the tag's colour tints them: a ring with a dot for the fighter, a pointer whose
// tip is at the bottom (the GUI turns it from straight down towards the fighter).
std::shared_ptr<Texture2D> TagIcon() {
    static const std::shared_ptr<Texture2D> icon = [] {
        constexpr int kSize = 32;
        auto texture = std::make_shared<Texture2D>(kSize, kSize, Color::clear);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                float r = (Vec2(float(x), float(y)) - Vec2(15.5f, 15.5f)).magnitude();
                // Full within 0.5 pixels of radius 13 and fading to nothing at 1.5 pixels, which
                // smooths both edges: at radius 14 the alpha is 0.5.
                float ring = std::clamp(1.5f - std::abs(r - 13), 0.0f, 1.0f);
                float dot = std::clamp(7.5f - r, 0.0f, 1.0f);
                texture->SetPixel(x, y, Color(1, 1, 1, std::max(ring, dot)));
            }
        texture->Apply();
        return texture;
    }();
    return icon;
}

std::shared_ptr<Texture2D> TagArrow() {
    static const std::shared_ptr<Texture2D> arrow = [] {
        constexpr int kSize = 32;
        auto texture = std::make_shared<Texture2D>(kSize, kSize, Color::clear);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Tip at (15.5, 2), base along y = 29 from x = 2 to 29.
                float halfWidth = (float(y) - 2) * 13.5f / 27;
                // The smaller of the margins to the slanted sides and to the base, in pixels,
                // negative outside. Adding 0.5 puts alpha 0.5 on the edge itself. At y = 12 the
                // half width is 5, so x = 15 has a margin of 4.5 and is solid.
                float inside = std::min(halfWidth - std::abs(float(x) - 15.5f), 29.0f - float(y));
                texture->SetPixel(x, y, Color(1, 1, 1, std::clamp(inside + 0.5f, 0.0f, 1.0f)));
            }
        texture->Apply();
        return texture;
    }();
    return arrow;
}

// ------------------------------------------------------------------------------- badge kinds
std::shared_ptr<Sprite> Icon(const std::function<bool(float x, float y)>& inside) {
    constexpr int kSize = 32;
    auto texture = std::make_shared<Texture2D>(kSize, kSize, Color::clear);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Pixel centres mapped to -1..1: column 0 gives about -0.97 and column 31 about 0.97,
            // so a shape is tested symmetrically about the middle.
            const float u = (x + 0.5f) / kSize * 2 - 1, v = (y + 0.5f) / kSize * 2 - 1;
            if (inside(u, v)) texture->SetPixel(x, y, Color::white);
        }
    texture->Apply();
    return Sprite::Create(texture, Rect(0, 0, kSize, kSize), {0.5f, 0.5f}, 64);
}

std::vector<GemObj> BadgeKinds() {
    auto disc = [](float u, float v) { return u * u + v * v < 0.8f; };
    auto ring = [](float u, float v) {
        float r = u * u + v * v;
        return r < 0.8f && r > 0.35f;
    };
    auto wedge = [](float u, float v) { return v > -0.8f && std::abs(u) < (0.8f - v) * 0.5f; };
    auto cross = [](float u, float v) {
        return (std::abs(u) < 0.25f && std::abs(v) < 0.8f) || (std::abs(v) < 0.25f && std::abs(u) < 0.8f);
    };
    auto square = [](float u, float v) { return std::abs(u) < 0.7f && std::abs(v) < 0.7f; };
    auto blade = [](float u, float v) {
        return (std::abs(u) < 0.12f && v > -0.5f) || (std::abs(v + 0.5f) < 0.1f && std::abs(u) < 0.45f);
    };
    auto kind = [](GemType type, Color color, std::shared_ptr<Sprite> sprite) {
        GemObj gem;
        gem.type = type;
        gem.color = color;
        gem.HighLightColor = Color::Lerp(color, Color::white, 0.5f);
        gem.InActive = Color::gray;
        gem.Sprite = sprite;
        gem.HighLightSprite = sprite;
        return gem;
    };
    return {kind(GemType::Punch, {0.9f, 0.25f, 0.2f, 1}, Icon(disc)),
            kind(GemType::Kick, {1.0f, 0.6f, 0.1f, 1}, Icon(wedge)),
            kind(GemType::Chappa, {0.95f, 0.4f, 0.7f, 1}, Icon(ring)),
            kind(GemType::Heal, {0.25f, 0.85f, 0.35f, 1}, Icon(cross)),
            kind(GemType::Protect, {0.25f, 0.5f, 1.0f, 1}, Icon(square)),
            kind(GemType::Sword, {0.75f, 0.78f, 0.85f, 1}, Icon(blade))};
}

// The health-change number: it pops in, rises 0.9 above the head and fades over its last 0.4 s
// (PopupFade), a little towards the camera so that it stands in front of the fighter's own parts.
constexpr float kPopupLength = 1.0f, kPopupFadeFrom = 0.6f, kPopupHeight = 2.4f;
AnimationClip PopupRise(float toCamera) {
    AnimationClip clip;
    clip.name = "popup";
    clip.length = kPopupLength;
    clip.loop = false;
    clip.sample = [toCamera](float t, Pose& p) {
        const float pop = t < 0.1f ? 1.3f * Smooth(t / 0.1f) : 1.3f - 0.3f * Smooth((t - 0.1f) / 0.1f);
        p.SetPosition("", {0, kPopupHeight + 0.9f * Smooth(t / kPopupLength), 0.3f * toCamera});
        p.SetScale("", Vec3::one * pop);
    };
    return clip;
}

// Numbers are drawn over everything in the world, badges and rings included, after it.
std::shared_ptr<Material> NumberInk() {
    auto material = std::make_shared<Material>("Text");
    material->SetInt("_ZTest", kZTestAlways);
    material->SetRenderQueue(RenderQueue::Overlay);
    return material;
}

AnimatorCondition If(const char* parameter) { return {ConditionMode::If, parameter, 0}; }
AnimatorCondition IfNot(const char* parameter) { return {ConditionMode::IfNot, parameter, 0}; }

// A state that a trigger starts from any state and that plays once back to Idle: one per action
// whose record names a trigger (core/gem_type.h), named after it, then the hit.
struct TriggeredState {
    std::string trigger, state;
    AnimationClip clip;
};

std::string StateName(const GemAction& action) {
    std::string state = action.trigger;
    state[0] = char(std::toupper(static_cast<unsigned char>(state[0])));
    return state;
}

std::vector<TriggeredState> TriggeredStates() {
    std::vector<TriggeredState> states;
    for (const GemAction& action : GemAction::All()) {
        if (!action.trigger) continue;
        states.push_back({action.trigger, StateName(action), ActionLook::Of(action.type).clip()});
    }
    states.push_back({"damage", "Damage", DamageClip()});
    return states;
}

} // namespace

// ------------------------------------------------------------------------------- the graph
std::shared_ptr<const AnimatorController> FighterAnimatorController() {
    static const std::shared_ptr<const AnimatorController> graph = [] {
        auto c = std::make_shared<AnimatorController>();
        using P = AnimatorParameterType;
        const std::vector<TriggeredState> triggered = TriggeredStates();
        for (const TriggeredState& t : triggered)
            c->Parameter(t.trigger, P::Trigger);
        c->Parameter("death", P::Bool).Parameter("speed", P::Float).Parameter("kickChannel", P::Bool);

        c->State("Idle", IdleClip());
        c->State("Walk", WalkClip(), 1, "speed");
        c->State("KickCharge", KickChargeClip());
        for (const TriggeredState& t : triggered)
            c->State(t.state, t.clip);
        c->State("Death", DeathClip());
        c->defaultState = "Idle";

        for (const TriggeredState& t : triggered) {
            c->Transition({"", t.state, {If(t.trigger.c_str()), IfNot("death")}, std::nullopt, 0.05f});
            c->Transition({t.state, "Idle", {}, 1.0f, 0.1f});
        }
        c->Transition({"", "Death", {If("death")}, std::nullopt, 0.1f});
        c->Transition({"Idle", "Walk", {{ConditionMode::Greater, "speed", 0.01f}}, std::nullopt, 0.15f});
        c->Transition({"Idle", "Walk", {{ConditionMode::Less, "speed", -0.01f}}, std::nullopt, 0.15f});
        c->Transition({"Walk",
                       "Idle",
                       {{ConditionMode::Less, "speed", 0.01f}, {ConditionMode::Greater, "speed", -0.01f}},
                       std::nullopt,
                       0.15f});
        c->Transition({"Idle", "KickCharge", {If("kickChannel")}, std::nullopt, 0.15f});
        c->Transition({"KickCharge", "Idle", {IfNot("kickChannel")}, std::nullopt, 0.15f});
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return graph;
}

// ------------------------------------------------------------------------------- the rig
namespace {

// The body and its limbs: pivots carry the animation, the shapes below them carry the scale.
struct Limbs {
    SceneObject* hand = nullptr; // the right hand: glove, sword, the IK chain's end
    SceneObject* foot = nullptr; // the right foot: boot
    Ref<SkinnedMeshRenderer> torso;
    Outfit outfit; // the parts an outfit paints (the player's look, presentation/fighter_look.h)
};

Limbs BuildLimbs(SceneObject& root, Color color) {
    const Color skin{0.93f, 0.76f, 0.62f, 1};
    const Color dark = Color::Lerp(color, Color::black, 0.45f);
    Limbs limbs;
    SceneObject* body = Node(root, "Body", Vec3::zero);
    SceneObject* hips = Node(*body, "Hips", {0, 0.95f, 0});
    SceneObject* spine = Node(*hips, "Spine", {0, 0.08f, 0});
    SceneObject* torso = Node(*spine, "Torso", {0, 0.3f, 0});
    torso->transform()->SetLocalScale({0.46f, 0.56f, 0.28f});
    auto* skinned = torso->AddComponent<SkinnedMeshRenderer>();
    skinned->sharedMesh = TorsoMesh();
    skinned->SetSharedMaterial(Paint(color));
    limbs.torso = skinned;
    Outfit& outfit = limbs.outfit;
    outfit.shirt.push_back(skinned);
    outfit.Add(outfit.legs, Box(*hips, "Pelvis", {0, -0.02f, 0}, {0.4f, 0.18f, 0.26f}, dark));
    SceneObject* head = Node(*spine, "Head", {0, 0.68f, 0});
    outfit.Add(outfit.head, Ball(*head, "Face", {0, 0.12f, 0}, 0.3f, skin));
    outfit.Add(outfit.band, Box(*head, "Band", {0, 0.2f, 0}, {0.31f, 0.06f, 0.31f}, color));

    const float sides[2] = {1, -1};
    const char* shoulderNames[2] = {"ShoulderR", "ShoulderL"};
    const char* elbowNames[2] = {"ElbowR", "ElbowL"};
    const char* handNames[2] = {"HandR", "HandL"};
    for (int i = 0; i < 2; ++i) {
        SceneObject* shoulder = Node(*spine, shoulderNames[i], {0.3f * sides[i], 0.52f, 0});
        outfit.Add(outfit.shirt, Limb(*shoulder, "UpperArm", {0, -0.15f, 0}, {0.12f, 0.3f, 0.12f}, color));
        SceneObject* elbow = Node(*shoulder, elbowNames[i], {0, -0.3f, 0});
        outfit.Add(outfit.hands, Limb(*elbow, "Forearm", {0, -0.14f, 0}, {0.1f, 0.28f, 0.1f}, skin));
        SceneObject* hand = Node(*elbow, handNames[i], {0, -0.3f, 0});
        outfit.Add(outfit.hands, Ball(*hand, "Fist", Vec3::zero, 0.13f, skin));
        if (i == 0) limbs.hand = hand;
    }
    const char* hipNames[2] = {"HipR", "HipL"};
    const char* kneeNames[2] = {"KneeR", "KneeL"};
    const char* footNames[2] = {"FootR", "FootL"};
    for (int i = 0; i < 2; ++i) {
        SceneObject* hip = Node(*hips, hipNames[i], {0.12f * sides[i], -0.05f, 0});
        outfit.Add(outfit.legs, Limb(*hip, "Thigh", {0, -0.22f, 0}, {0.15f, 0.44f, 0.15f}, dark));
        SceneObject* knee = Node(*hip, kneeNames[i], {0, -0.44f, 0});
        outfit.Add(outfit.legs, Limb(*knee, "Shin", {0, -0.2f, 0}, {0.13f, 0.4f, 0.13f}, dark));
        SceneObject* foot = Node(*knee, footNames[i], {0, -0.42f, 0});
        Box(*foot, "Shoe", {0, -0.02f, 0.06f}, {0.14f, 0.08f, 0.26f}, Color(0.2f, 0.2f, 0.22f, 1));
        if (i == 0) limbs.foot = foot;
    }
    return limbs;
}

// A boxing glove: a padded mitt with its thumb, closed by a white cuff round the wrist (the
// hand's +y runs up the forearm, +z is the knuckles' side when the arm is held out).
void GloveShape(SceneObject& glove) {
    const Color red{0.86f, 0.08f, 0.1f, 1}, white{0.96f, 0.96f, 0.93f, 1};
    Shape(glove, "Mitt", BallMesh(), {0, -0.02f, 0.01f}, {0.16f, 0.19f, 0.17f}, red);
    Shape(glove, "Thumb", BallMesh(), {-0.055f, 0.0f, 0.06f}, {0.06f, 0.09f, 0.06f}, red);
    Shape(glove, "Cuff", Cylinder(0.5f, 0.5f), {0, 0.07f, 0}, {0.12f, 0.05f, 0.12f}, white);
}

// A boot: a shaft up the shin with a dark band at its top, the foot with a rounded toe cap, and
// a dark sole (the foot's +z is the toe's side).
void BootShape(SceneObject& boot) {
    const Color leather{0.52f, 0.3f, 0.12f, 1}, sole{0.15f, 0.1f, 0.07f, 1}, band{0.3f, 0.17f, 0.07f, 1};
    Shape(boot, "Shaft", Cylinder(0.5f, 0.5f), {0, 0.08f, 0}, {0.13f, 0.17f, 0.13f}, leather);
    Shape(boot, "Band", Cylinder(0.5f, 0.5f), {0, 0.17f, 0}, {0.145f, 0.035f, 0.145f}, band);
    Box(boot, "Foot", {0, -0.01f, 0.05f}, {0.125f, 0.08f, 0.19f}, leather);
    Shape(boot, "Toe", BallMesh(), {0, -0.015f, 0.14f}, {0.125f, 0.085f, 0.11f}, leather);
    Box(boot, "Sole", {0, -0.055f, 0.065f}, {0.14f, 0.03f, 0.25f}, sole);
}

// Glove and sword on the hand, boot on the foot: unit scale on the pieces themselves, which the
// charge and the bounces scale. The glove relaxes with the punch's blend shape (0), the boot
// with the kick's (1). The shield's piece is filled in by the fighter from its assembly.
EquipmentSet BuildEquipment(SceneObject& hand, SceneObject& foot) {
    EquipmentSet set;
    SceneObject* glove = Node(hand, "Beelii", Vec3::zero);
    GloveShape(*glove);
    set[size_t(Equipment::Glove)] = {glove, 0, ChargeChannel::Hand};
    SceneObject* boot = Node(foot, "Gutal", Vec3::zero);
    BootShape(*boot);
    set[size_t(Equipment::Boot)] = {boot, 1, ChargeChannel::Kick};
    SceneObject* sword = Node(hand, "Sword", Vec3::zero, {90, 0, 0});
    Box(*sword, "Blade", {0, 0, 0.55f}, {0.05f, 0.02f, 0.9f}, Color(0.85f, 0.87f, 0.92f, 1));
    Box(*sword, "Hilt", {0, 0, 0.05f}, {0.22f, 0.05f, 0.05f}, Color(0.55f, 0.4f, 0.1f, 1));
    set[size_t(Equipment::Sword)] = {sword};
    return set;
}

SceneObject* BuildShield(SceneObject& root, bool turned) {
    const float toCamera = turned ? 1.0f : -1.0f;
    SceneObject* shield = Node(root, "shield", {0, 1.15f, 0.55f});
    Label(*shield, "Amount", {0, 0, 0.08f * toCamera}, 0.35f, Color::white, turned);
    Effect(*shield, "Hit", Vec3::zero, {0.5f, 0.85f, 1, 1}, 14);
    Effect(*shield, "Start", Vec3::zero, {0.3f, 0.5f, 1, 1}, 24);
    SceneObject* model =
        Shape(*shield, "Model", BoxMesh(), Vec3::zero, {1.0f, 1.2f, 0.06f}, {0.3f, 0.55f, 1, 0.45f}, "Unlit");
    // Blended, so the fighter shows through it.
    model->GetComponent<MeshRenderer>()->sharedMaterial()->SetRenderMode(RenderMode::Fade);
    return shield;
}

// The health bar: a world canvas above the head, read from the camera's side like the texts.
Image* BuildHealthBar(SceneObject& root, bool isPlayer, bool turned) {
    SceneObject* bar = CreateUiObject("HealthBar", root.transform());
    bar->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
    bar->transform()->SetLocalPosition({0, 2.2f, 0});
    bar->transform()->SetLocalEulerAngles({0, turned ? 180.0f : 0.0f, 0});
    bar->transform()->SetLocalScale(Vec3::one);
    bar->GetComponent<RectTransform>()->SetSizeDelta({1.0f, 0.12f});
    auto barPart = [bar](const char* name, Vec2 border, Color color) {
        SceneObject* part = CreateUiObject(name, bar->transform());
        RectTransform* rt = part->GetComponent<RectTransform>();
        rt->SetAnchors(Vec2::zero, Vec2::one);
        rt->SetSizeDelta(border);
        auto* image = part->AddComponent<Image>();
        image->color = color;
        image->raycastTarget = false;
        return image;
    };
    barPart("Back", {0.05f, 0.05f}, Color(0.08f, 0.08f, 0.1f, 0.85f));
    Image* health =
        barPart("Fill", Vec2::zero, isPlayer ? Color(0.3f, 0.9f, 0.35f, 1) : Color(0.95f, 0.3f, 0.25f, 1));
    health->type = Image::Type::Filled;
    health->fillMethod = Image::FillMethod::Horizontal;
    return health;
}

LegacyAnimation* BuildPopup(SceneObject& root, bool turned) {
    const float toCamera = turned ? 1.0f : -1.0f;
    SceneObject* popup = Node(root, "Popup", {0, kPopupHeight, 0});
    TextMesh* text = Label(*popup, "Text", Vec3::zero, 0.8f, Color::white, turned);
    text->SetSharedMaterial(NumberInk());
    auto* clip = popup->AddComponent<LegacyAnimation>();
    clip->AddClip(PopupRise(toCamera));
    auto* fade = popup->AddComponent<PopupFade>();
    fade->text = text;
    fade->fadeFrom = kPopupFadeFrom;
    popup->transform()->SetLocalScale(Vec3::zero);
    return clip;
}

void BuildEffects(SceneObject& root, FighterParts& parts) {
    ParticleSystem* heal = Effect(root, "Heal", {0, 1, 0}, {0.3f, 1, 0.4f, 1}, 0, 10);
    heal->main.gravityModifier = -0.3f;
    parts.heal = heal;
    parts.blood = Effect(root, "Blood", {0, 1.3f, 0.1f}, {0.75f, 0.05f, 0.05f, 1}, 24);
    parts.impact = Effect(root, "Bam", {0, 1.35f, 0.9f}, {1, 0.9f, 0.4f, 1}, 18);
}

AfGem* BuildBadge(SceneObject& root, bool turned) {
    const float toCamera = turned ? 1.0f : -1.0f;
    SceneObject* gem = Node(root, "AfGem", {0, 3.0f, 0});
    Shape(*gem, "Model", GemMesh(), Vec3::zero, Vec3::one * 0.45f, Color::white, "Unlit");
    SceneObject* icon = Node(*gem, "Icon", {0, 0, 0.26f * toCamera}, {0, turned ? 180.0f : 0.0f, 0});
    icon->AddComponent<SpriteRenderer>();
    SceneObject* bodol = Shape(*gem, "Bodol", RingMesh(), {0, -0.3f, 0}, Vec3::one, {1, 0.8f, 0.2f, 1});
    TextMesh* count = Label(*gem, "Count", {0, 0.42f, 0}, 0.3f, Color::white, turned);
    TextMesh* name = Label(*gem, "Name", {0, -0.62f, 0}, 0.26f, Color::white, turned);
    auto* badge = gem->AddComponent<AfGem>();
    badge->allGems = BadgeKinds();
    badge->min = 2;
    badge->max = 7;
    badge->SetPrivateSettings(bodol, count, name);
    return badge;
}

// The root's body, animation and walking, after the parts they look up when enabled. The body
// and its capsule sit on "Ignore Raycast": a press aimed at the blocks, and the fighters' own
// ground and front probes, must pass through fighters.
AnimationController* BuildMotion(SceneObject& root, SceneObject& hand, SceneObject& handGoal) {
    root.SetLayer(kIgnoreRaycastLayer);
    auto* body = root.AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    body->SetConstraints(kFreezeRotation);
    auto* capsule = root.AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.8f);
    capsule->SetCenter({0, 0.9f, 0});
    auto* animator = root.AddComponent<Animator>();
    animator->SetController(FighterAnimatorController());
    animator->SetIKChain(AvatarIKGoal::RightHand,
                         root.transform()->Find("Body/Hips/Spine/ShoulderR")->sceneObject(),
                         root.transform()->Find("Body/Hips/Spine/ShoulderR/ElbowR")->sceneObject(), &hand);
    auto* animation = root.AddComponent<AnimationController>();
    animation->rightHandObj = &handGoal;
    root.AddComponent<MovementZephyr>()->animationController = animation;
    return animation;
}

void AddNameTag(SceneObject& root, bool isPlayer, Color color) {
    HWPInfo& tag = *root.AddComponent<HWP>()->info;
    tag.color = color;
    tag.m_Icon = TagIcon();
    tag.arrow.ArrowIcon = TagArrow();
    tag.Offset = {0, isPlayer ? 2.45f : 3.8f, 0}; // above the head, or above the badge
}

// A streak for every action whose look has one (the fist trail, the boot arc), following the
// action's piece of equipment through its clip; each draws on a child of its own.
void AddBlowTrails(SceneObject& root, const EquipmentSet& equipment) {
    for (const GemAction& action : GemAction::All()) {
        const TrailLook& look = ActionLook::Of(action.type).trail;
        if (!look.shown()) continue;
        const std::string state = StateName(action);
        SceneObject* streak = Node(root, (state + "Trail").c_str(), Vec3::zero);
        auto* mesh = streak->AddComponent<MeshFilter>();
        // Over the world, as the streak stops at the part's rim and must not hide in the bodies.
        std::shared_ptr<Material> ink = Paint(Color::white, "Sprite");
        ink->SetInt("_ZTest", kZTestAlways);
        streak->AddComponent<MeshRenderer>()->SetSharedMaterial(ink);
        auto* trail = root.AddComponent<BlowTrail>();
        trail->state = state;
        trail->follows = equipment[size_t(action.equipment)].model->transform();
        trail->look = look;
        trail->streak = mesh;
    }
}

} // namespace

SceneObject& BuildFighterInto(SceneObject& root, bool isPlayer, Color color) {
    // The camera looks along +z from behind the player; the bots face it.
    const bool turned = !isPlayer;
    FighterParts parts;
    parts.color = color;
    parts.isPlayer = isPlayer;
    parts.cues = CuesOfLooks();
    const Limbs limbs = BuildLimbs(root, color);
    parts.body = limbs.torso;
    parts.equipment = BuildEquipment(*limbs.hand, *limbs.foot);
    parts.shield = BuildShield(root, turned);
    parts.healthBar = BuildHealthBar(root, isPlayer, turned);
    parts.popup = BuildPopup(root, turned);
    SceneObject* handGoal = Node(root, "HandGoal", {0.2f, 1.45f, 0.75f});
    BuildEffects(root, parts);
    if (!isPlayer) parts.badge = BuildBadge(root, turned);
    parts.animation = BuildMotion(root, *limbs.hand, *handGoal);
    AddNameTag(root, isPlayer, color);

    Character* fighter = isPlayer ? static_cast<Character*>(root.AddComponent<Player>())
                                  : static_cast<Character*>(root.AddComponent<Bot>());
    fighter->TakeParts(parts);
    if (isPlayer) limbs.outfit.DressIn(*root.AddComponent<FighterLook>());
    AddBlowTrails(root, parts.equipment);
    return root;
}

SceneObject* BuildFighter(Transform* parent, bool isPlayer, Color color) {
    SceneObject* root = SceneObject::Create(isPlayer ? "Player" : "Bot", parent);
    return &BuildFighterInto(*root, isPlayer, color);
}

TextMesh* AddFighterText(SceneObject& node, float height, Color color) {
    auto* text = node.AddComponent<TextMesh>();
    text->fontSize = 64;
    // A line is fontSize × characterSize / 10 units high, so this solves for the size: a height of
    // 0.8 gives 0.125, and 64 × 0.125 / 10 is 0.8 again.
    text->characterSize = height * 10 / 64;
    text->anchor = TextAnchor::MiddleCenter;
    text->alignment = TextAlign::Center;
    text->color = color;
    return text;
}

} // namespace nb
