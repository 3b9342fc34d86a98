#include "content/number_blocks.h"

#include "challenge/hint_glow.h"
#include "challenge/number.h"
#include "content/equations.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/basic_meshes.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/resources.h"

#include <memory>
#include <string>

namespace nb {

namespace {

constexpr const char* kPath = "Challenge/NumberBlocks";
const Vec3 kBlockEuler{0, -270, 0};
const Color kDigitColor = Color::white;
// A tile rather than a cube: side faces seen at an angle would fill the gaps between blocks.
constexpr float kBlockDepth = kNumberBlockSize * 0.4f;

// A palette of ten so that equal digits are easy to spot among fifty blocks.
Color BlockColor(int digit) { return Color::HSVToRGB(digit / 10.0f, 0.6f, 0.9f); }

void BuildBlock(SceneObject& numParent, int digit) {
    SceneObject* block = numParent.CreateChild("Number" + std::to_string(digit));
    block->SetLayer(kChallengeLayer);
    block->transform()->SetLocalEulerAngles(kBlockEuler);
    auto* body = block->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    // The block is turned a quarter about y: its x axis is the tile's depth.
    block->AddComponent<BoxCollider>()->SetSize({kBlockDepth, kNumberBlockSize, kNumberBlockSize});
    block->AddComponent<Number>()->number = digit;
    block->AddComponent<HintGlow>();

    SceneObject* face = block->CreateChild("Face");
    face->SetLayer(kChallengeLayer);
    face->transform()->SetLocalEulerAngles(-kBlockEuler);
    face->transform()->SetLocalScale({kNumberBlockSize, kNumberBlockSize, kBlockDepth});
    face->AddComponent<MeshFilter>()->sharedMesh = MakeCubeMesh();
    auto material = std::make_shared<Material>("Standard");
    material->SetColor(BlockColor(digit));
    face->AddComponent<MeshRenderer>()->SetSharedMaterial(material);

    SceneObject* text = block->CreateChild("Digit");
    text->SetLayer(kChallengeLayer);
    text->transform()->SetLocalEulerAngles(-kBlockEuler);
    // On the face towards the camera, just off the tile.
    const Vec3 front{0, 0, -(kBlockDepth / 2 + 0.01f)};
    text->transform()->SetLocalPosition(Quat::Inverse(Quat::Euler(kBlockEuler)) * front);
    auto* mesh = text->AddComponent<TextMesh>();
    mesh->text = std::to_string(digit);
    mesh->fontSize = 64;
    mesh->characterSize = 0.05f;
    mesh->anchor = TextAnchor::MiddleCenter;
    mesh->alignment = TextAlign::Center;
    mesh->color = kDigitColor;
}

} // namespace

void BuildNumberBlockTemplates(SceneObject& numParent) {
    for (int digit = 0; digit < 10; ++digit)
        BuildBlock(numParent, digit);
}

SceneObject* NumberBlockTemplates() {
    if (!Resources::IsRegistered(kPath)) Resources::Register(kPath, BuildNumberBlockTemplates);
    return Resources::Load(kPath);
}

} // namespace nb
