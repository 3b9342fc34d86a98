/*
 * Each template function names the root it is handed and fills it with components and children.
 * RegisterFighterTemplates binds the four functions to their resource paths. Both text templates
 * go through FloatingText, which puts the text on a child and returns it so the caller can move
 * it.
 */
#include "content/fighter_templates.h"

#include "behaviours/follow.h"
#include "content/fighter_rig.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"
#include "platform/resources.h"

namespace nb {

namespace {

TextMesh* FloatingText(SceneObject& root, float height, Color color) {
    return AddFighterText(*root.CreateChild("Text"), height, color);
}

void BotTemplate(SceneObject& root) {
    root.name = "Bot";
    // Bots keep the template's rotation when placed: they face the player coming along +z.
    root.transform()->SetEulerAngles({0, 180, 0});
    BuildFighterInto(root, false, Color(0.6f, 0.6f, 0.65f, 1));
}

void AddScoreTemplate(SceneObject& root) {
    root.name = "AddScore";
    FloatingText(root, 0.5f, Color(1, 0.85f, 0.2f, 1));
}

void FollowNameTemplate(SceneObject& root) {
    root.name = "FollowName";
    root.AddComponent<Follow>();
    // The height is set on the child, so the root can be moved freely while the text stays 2.6
    // units above it.
    FloatingText(root, 0.35f, Color::white)->transform()->SetLocalPosition({0, 2.6f, 0});
}

void EffectTemplate(SceneObject& root) {
    root.name = "Effect";
    auto* sparks = root.AddComponent<ParticleSystem>();
    sparks->main.loop = false;
    sparks->main.duration = 0.5f;
    sparks->main.startLifetime = 0.45f;
    sparks->main.startSpeed = 3.5f;
    sparks->main.startSize = 0.15f;
    sparks->main.startColor = Color::white; // Crt::Effect's tint is the burst's colour
    // With no steady rate, the burst at time 0 is the only source: 28 sparks, each living 0.45 s,
    // so they are gone before the 0.5 s duration ends.
    sparks->emission.rateOverTime = 0;
    sparks->emission.bursts.push_back({0, 28});
    sparks->shape.sphere = true;
    sparks->SetSharedMaterial(std::make_shared<Material>("Particle"));
}

} // namespace

void RegisterFighterTemplates() {
    Resources::Register("Main/Bot", BotTemplate);
    Resources::Register("Main/AddScore", AddScoreTemplate);
    Resources::Register("Main/FollowName", FollowNameTemplate);
    Resources::Register("Main/Effect", EffectTemplate);
}

} // namespace nb
