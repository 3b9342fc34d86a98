#include "content/equations.h"

#include "behaviours/tweening.h"
#include "challenge/answer.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/render/basic_meshes.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"
#include "platform/resources.h"

#include <memory>

namespace nb {

namespace {

const Color kInk{0.13f, 0.15f, 0.2f, 1};
const Color kSlotColor{1.0f, 0.84f, 0.25f, 1};
const Color kBurstColor{1.0f, 1.0f, 0.92f, 1};
// The slot's box: its centre and width along x, from the root.
constexpr float kHolderX = 2.85f;
constexpr Vec3 kSlotInHolder{-0.15f, 0.05f, 0}; // where the right block settles
constexpr float kSlotWidth = 0.55f;
constexpr float kTextGap = 0.125f; // between a text and the slot's edge

SceneObject* Text(SceneObject& parent, const char* name, const std::string& text, float x, bool endsThere) {
    SceneObject* go = parent.CreateChild(name);
    go->SetLayer(kChallengeLayer);
    go->transform()->SetLocalPosition({x, 0, 0});
    auto* mesh = go->AddComponent<TextMesh>();
    mesh->text = text;
    mesh->fontSize = 64;
    mesh->characterSize = 0.05f;
    mesh->anchor = endsThere ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft;
    mesh->alignment = endsThere ? TextAlign::Right : TextAlign::Left;
    mesh->color = kInk;
    // The record of what the equation reads; the screen's equation panel draws it.
    mesh->SetEnabled(false);
    return go;
}

SceneObject* Slot(SceneObject& holder) {
    SceneObject* slot = holder.CreateChild("Answer");
    slot->transform()->SetLocalPosition(kSlotInHolder);
    slot->SetLayer(kAnswerLayer);
    slot->AddComponent<BoxCollider>()->SetSize({kSlotWidth, kSlotWidth, 4});

    SceneObject* frame = slot->CreateChild("Frame");
    frame->SetLayer(kChallengeLayer);
    frame->transform()->SetLocalPosition({0, 0, 0.3f}); // behind the settled block
    frame->transform()->SetLocalScale({kSlotWidth, kSlotWidth, 0.05f});
    frame->AddComponent<MeshFilter>()->sharedMesh = MakeCubeMesh();
    auto material = std::make_shared<Material>("Unlit");
    material->SetColor(kSlotColor);
    frame->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    return slot;
}

// Sparks thrown out of the slot when it takes the right block, gold and white; they stay where
// they flew while the equation shrinks away.
void Burst(SceneObject& holder) {
    SceneObject* go = holder.CreateChild("Burst");
    go->SetLayer(kHeldLayer); // over the equation panel
    go->transform()->SetLocalPosition(kSlotInHolder);
    auto* burst = go->AddComponent<ParticleSystem>();
    burst->main.playOnAwake = false;
    burst->main.loop = false;
    burst->main.duration = 0.5f;
    burst->main.startLifetime = 0.45f;
    burst->main.startSpeed = 3.2f;
    burst->main.startSize = 0.09f;
    burst->main.endSizeMultiplier = 0.3f;
    burst->main.startColor = kBurstColor;
    burst->main.gravityModifier = 0.6f;
    burst->main.simulationSpace = SimulationSpace::World;
    burst->emission.rateOverTime = 0;
    burst->emission.bursts.push_back({0, 36});
    burst->shape.sphere = true;
    burst->shape.radius = kSlotWidth / 2;
    auto material = std::make_shared<Material>("Particle");
    material->SetColor(Color::white);
    burst->SetSharedMaterial(material);
    burst->Stop(true); // a template built into a live scene has already woken
}

void BuildEquation(SceneObject& root, const Fact& fact) {
    root.SetLayer(kChallengeLayer);
    root.AddComponent<Tweening>();
    // 2.85 - 0.15 = 2.7 from the root. The left text then ends at 2.7 - 0.275 - 0.125 = 2.3, and
    // the right one starts at 2.7 + 0.275 + 0.125 = 3.1.
    const float slotX = kHolderX + kSlotInHolder.x;
    // The texts meet the slot from either side, whatever their length.
    if (const std::string before = fact.Before(); !before.empty())
        Text(root, "Equation", before, slotX - kSlotWidth / 2 - kTextGap, true);
    SceneObject* holder = root.CreateChild("AnswerHolder");
    holder->SetLayer(kChallengeLayer);
    holder->transform()->SetLocalPosition({kHolderX, 0, 0});
    Answer* answer = holder->AddComponent<Answer>();
    answer->answer = fact.answer;
    answer->printed = fact.printed;
    Slot(*holder);
    Burst(*holder);
    if (const std::string after = fact.After(); !after.empty())
        Text(root, "EquationEnd", after, slotX + kSlotWidth / 2 + kTextGap, false);
}

// The answer layer, and the challenge and held layers, which collide with nothing.
void NameLayers() {
    LayerMask::SetLayerName(kAnswerLayer, "Answer");
    LayerMask::SetLayerName(kChallengeLayer, "Challenge");
    LayerMask::SetLayerName(kHeldLayer, "Held");
    for (int quiet : {kChallengeLayer, kHeldLayer})
        for (int layer = 0; layer < kLayerCount; ++layer)
            if (!LayerCollision::IsIgnored(quiet, layer)) LayerCollision::Ignore(quiet, layer);
}

// The fact's template path, registered.
std::string Registered(const Fact& fact) {
    std::string path = kEquationFolder + std::string("/") + fact.printed;
    // The builder holds its own copy of the fact, since it may run after the caller's list is
    // gone. Facts that print the same share a path, and the first one registered supplies the
    // template.
    if (!Resources::IsRegistered(path))
        Resources::Register(path, [fact](SceneObject& root) { BuildEquation(root, fact); });
    return path;
}

} // namespace

void RegisterEquationTemplates() {
    LayerMask::SetLayerName(kAnswerLayer, "Answer");
    NameLayers();
    for (const Fact& fact : FactsOf(kMixedSet))
        Registered(fact);
}

std::vector<Ref<SceneObject>> EquationTemplates(std::string_view set) {
    NameLayers();
    std::vector<Ref<SceneObject>> templates;
    for (const Fact& fact : FactsOf(set))
        templates.emplace_back(Resources::Load(Registered(fact)));
    return templates;
}

} // namespace nb
