#include "content/equations.h"

#include "behaviours/tweening.h"
#include "challenge/answer.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/render/basic_meshes.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/resources.h"

#include <cstdio>
#include <memory>

namespace nb {

namespace {

const Color kInk{0.13f, 0.15f, 0.2f, 1};
const Color kSlotColor{1.0f, 0.84f, 0.25f, 1};

std::string TemplatePath(size_t index) {
    char name[32];
    std::snprintf(name, sizeof name, "/Equation%02zu", index);
    return kEquationFolder + std::string(name);
}

SceneObject* Text(SceneObject& parent, const std::string& text, Vec3 at) {
    SceneObject* go = parent.CreateChild("Equation");
    go->SetLayer(kChallengeLayer);
    go->transform()->SetLocalPosition(at);
    auto* mesh = go->AddComponent<TextMesh>();
    mesh->text = text;
    mesh->fontSize = 64;
    mesh->characterSize = 0.05f;
    mesh->anchor = TextAnchor::MiddleRight;
    mesh->alignment = TextAlign::Right;
    mesh->color = kInk;
    return go;
}

SceneObject* Slot(SceneObject& holder) {
    // Centred where the right block settles.
    SceneObject* slot = holder.CreateChild("Answer");
    slot->transform()->SetLocalPosition({-0.15f, 0.05f, 0});
    slot->SetLayer(kAnswerLayer);
    slot->AddComponent<BoxCollider>()->SetSize({0.55f, 0.55f, 4});

    SceneObject* frame = slot->CreateChild("Frame");
    frame->SetLayer(kChallengeLayer);
    frame->transform()->SetLocalPosition({0, 0, 0.3f}); // behind the settled block
    frame->transform()->SetLocalScale({0.55f, 0.55f, 0.05f});
    frame->AddComponent<MeshFilter>()->sharedMesh = MakeCubeMesh();
    auto material = std::make_shared<Material>("Unlit");
    material->SetColor(kSlotColor);
    frame->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    return slot;
}

void BuildEquation(SceneObject& root, const EquationLine& line) {
    root.SetLayer(kChallengeLayer);
    root.AddComponent<Tweening>();
    // The text ends where the slot begins, whatever its length.
    Text(root, line.printed + " =", {2.3f, 0, 0});
    SceneObject* holder = root.CreateChild("AnswerHolder");
    holder->SetLayer(kChallengeLayer);
    holder->transform()->SetLocalPosition({2.85f, 0, 0});
    holder->AddComponent<Answer>()->answer = line.answer;
    Slot(*holder);
}

} // namespace

const std::vector<EquationLine>& EquationLines() {
    // One operation first, then two; every digit is an answer among the first sixteen.
    static const std::vector<EquationLine> lines = {
        {"1 + 1", 2},      {"2 + 3", 5},      {"4 + 4", 8},       {"5 - 2", 3},        {"3 + 6", 9},
        {"9 - 5", 4},      {"8 - 1", 7},      {"7 - 7", 0},       {"2 × 3", 6},        {"10 - 9", 1},
        {"3 × 3", 9},      {"12 - 9", 3},     {"15 - 7", 8},      {"18 ÷ 3", 6},       {"14 ÷ 2", 7},
        {"16 - 11", 5},    {"2 + 3 × 2", 8},  {"4 × 2 - 3", 5},   {"20 ÷ 4 + 4", 9},   {"6 × 7 - 40", 2},
        {"9 × 9 - 80", 1}, {"36 ÷ 6 - 6", 0}, {"(7 + 8) ÷ 5", 3}, {"(13 - 5) ÷ 2", 4},
    };
    return lines;
}

void RegisterEquationTemplates() {
    LayerMask::SetLayerName(kAnswerLayer, "Answer");
    LayerMask::SetLayerName(kChallengeLayer, "Challenge");
    for (int layer = 0; layer < kLayerCount; ++layer)
        if (!LayerCollision::IsIgnored(kChallengeLayer, layer))
            LayerCollision::Ignore(kChallengeLayer, layer);
    const std::vector<EquationLine>& lines = EquationLines();
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string path = TemplatePath(i);
        if (Resources::IsRegistered(path)) continue;
        Resources::Register(path, [line = lines[i]](SceneObject& root) { BuildEquation(root, line); });
    }
}

std::vector<Ref<SceneObject>> EquationTemplates() {
    RegisterEquationTemplates();
    std::vector<Ref<SceneObject>> templates;
    for (size_t i = 0; i < EquationLines().size(); ++i)
        templates.emplace_back(Resources::Load(TemplatePath(i)));
    return templates;
}

} // namespace nb
