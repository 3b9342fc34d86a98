#include "prototypes/shop_templates.h"

#include "content/scene_kit.h"
#include "platform/physics/collider.h"
#include "platform/render/basic_meshes.h"
#include "platform/render/text_mesh.h"
#include "platform/resources.h"
#include "platform/scene_object.h"
#include "util/Msh.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace nb {

const std::vector<ShopBuilding> kShopBuildings = {
    {"Corner Store", {10, 7.5f, 12}, Color(0.74f, 0.34f, 0.26f), Color(0.95f, 0.9f, 0.8f), {}, false, 2, "STORE",
     Color(0.18f, 0.52f, 0.34f)},
    {"Town House", {9, 11, 9}, Color(0.93f, 0.78f, 0.5f), Color(0.97f, 0.96f, 0.93f), Color(0.3f, 0.33f, 0.4f),
     true, 3, nullptr, {}},
    {"Bakery", {11, 9, 14}, Color(0.87f, 0.57f, 0.28f), Color(0.42f, 0.27f, 0.18f), Color(0.45f, 0.2f, 0.16f),
     true, 2, "BAKERY", Color(0.85f, 0.22f, 0.2f)},
    {"Apartments", {12, 16, 11}, Color(0.8f, 0.46f, 0.36f), Color(0.93f, 0.88f, 0.8f), {}, false, 5, nullptr, {}},
    {"Cafe", {8, 9.5f, 10}, Color(0.91f, 0.56f, 0.5f), Color(0.98f, 0.95f, 0.9f), Color(0.3f, 0.33f, 0.4f), true, 2,
     "CAFE", Color(0.16f, 0.45f, 0.72f)},
    {"Hardware", {13, 9, 16}, Color(0.84f, 0.66f, 0.3f), Color(0.3f, 0.3f, 0.35f), {}, false, 2, "TOOLS",
     Color(0.7f, 0.2f, 0.25f)},
};

namespace {

const Color kGlass(0.16f, 0.22f, 0.32f);
constexpr float kGroundFloor = 3.6f;  // height of the ground floor
constexpr float kCornice = 0.5f;      // the flat roof's rim
constexpr float kMaxRoofHeight = 3.5f; // of a hipped roof
constexpr float kWallInset = 0.3f;    // walls sit this far inside the box, so the cornice shows
constexpr float kWindowSpacing = 3.2f; // along a wall
constexpr float kWindowHeight = 1.6f;

std::shared_ptr<Mesh> Cube() {
    static const std::shared_ptr<Mesh> cube = MakeCubeMesh();
    return cube;
}

// A hipped roof of unit footprint and height, square base on the axes.
std::shared_ptr<Mesh> Hip() {
    static const std::shared_ptr<Mesh> hip = [] {
        auto mesh = std::make_shared<Mesh>();
        Msh::Cone(mesh.get(), 4, std::sqrt(0.5f), 0.1f, 1, false);
        return mesh;
    }();
    return hip;
}

// A box part of the building: its centre and size in the root's frame.
SceneObject* Part(SceneObject& root, const char* name, Vec3 centre, Vec3 size, Color color) {
    return MeshObject(name, Cube(), LitMaterial(color), centre, size, root.transform());
}

void Roof(SceneObject& root, const ShopBuilding& b, float wallTop) {
    Vec3 s = b.size;
    if (!b.hippedRoof) {
        Part(root, "Cornice", {0, s.y - kCornice / 2, 0}, {s.x, kCornice, s.z}, b.trim);
        return;
    }
    // The cone's square base lies on the diagonals; a turned child under a stretched holder
    // lines it up with the walls.
    SceneObject* holder = root.CreateChild("Roof");
    holder->transform()->SetLocalPosition({0, wallTop + (s.y - wallTop) / 2, 0});
    holder->transform()->SetLocalScale({s.x, s.y - wallTop, s.z});
    MeshObject("Hip", Hip(), LitMaterial(b.roof), Vec3::zero, Vec3::one, holder->transform())
        ->transform()
        ->SetLocalRotation(Quat::Euler(0, 45, 0));
}

// A row of windows per upper floor (and on the ground floor beside the door when there is no
// shop window), spread evenly along a wall: the street front (+x), or an end wall (+z or -z),
// which shows at the ends of a row.
void WindowRows(SceneObject& root, const ShopBuilding& b, float wallTop, int face) {
    Vec3 s = b.size;
    const bool front = face == 0;
    float length = (front ? s.z : s.x) - 2 * kWallInset;
    float out = (front ? s.x : s.z) / 2 - kWallInset; // the wall's distance from the centre
    int columns = std::max(1, int(length / kWindowSpacing));
    float spacing = length / float(columns);
    int upper = std::max(0, b.floors - 1);
    float floorHeight = upper > 0 ? (wallTop - kGroundFloor) / float(upper) : 0;
    float width = std::min(1.5f, spacing * 0.55f), upperHeight = std::min(kWindowHeight, floorHeight * 0.62f);
    auto at = [&](float depth, float y, float along) {
        return front ? Vec3(out + depth, y, along) : Vec3(along, y, float(face) * (out + depth));
    };
    auto size = [&](float thickness, float h, float w) {
        return front ? Vec3(thickness, h, w) : Vec3(w, h, thickness);
    };
    for (int floor = front && !b.sign ? 0 : 1; floor < b.floors; ++floor) {
        float y = floor == 0 ? kGroundFloor * 0.55f : kGroundFloor + floorHeight * (float(floor) - 0.5f);
        float height = floor == 0 ? kWindowHeight : upperHeight;
        for (int c = 0; c < columns; ++c) {
            if (floor == 0 && c == 0) continue; // the door's place
            float along = -length / 2 + spacing * (float(c) + 0.5f);
            Part(root, "Window Frame", at(0.05f, y, along), size(0.1f, height + 0.3f, width + 0.3f), b.trim);
            Part(root, "Window", at(0.1f, y, along), size(0.1f, height, width), kGlass);
        }
    }
}

void GroundFloor(SceneObject& root, const ShopBuilding& b) {
    Vec3 s = b.size;
    float front = s.x / 2 - kWallInset;
    float doorZ = -s.z / 2 + kWallInset + 1.4f;
    Part(root, "Door", {front + 0.06f, 1.2f, doorZ}, {0.12f, 2.4f, 1.3f}, b.trim);
    Part(root, "Step", {front + 0.4f, 0.1f, doorZ}, {0.8f, 0.2f, 1.8f}, Color(0.6f, 0.6f, 0.62f));
    if (!b.sign) return;

    float shopLength = s.z - 2 * kWallInset - 3.4f;
    float shopZ = doorZ + 0.9f + shopLength / 2;
    Part(root, "Shop Window Frame", {front + 0.05f, 1.6f, shopZ}, {0.1f, 2.4f, shopLength + 0.3f}, b.trim);
    Part(root, "Shop Window", {front + 0.1f, 1.6f, shopZ}, {0.1f, 2.1f, shopLength}, kGlass);
    SceneObject* awning = Part(root, "Awning", {front + 0.8f, 3.05f, shopZ}, {1.7f, 0.12f, shopLength + 0.6f}, b.awning);
    awning->transform()->SetLocalRotation(Quat::Euler(0, 0, -14)); // sloping down towards the street
    Part(root, "Sign", {front + 0.1f, kGroundFloor - 0.05f, shopZ}, {0.12f, 0.7f, shopLength * 0.8f}, b.trim);
    // Read from the street: the text's reading side (-z) turned to +x.
    TextMesh* text = Text3D(b.sign, {front + 0.2f, kGroundFloor - 0.05f, shopZ}, 0.4f, b.wall, root.transform());
    text->transform()->SetLocalRotation(Quat::Euler(0, -90, 0));
}

void BuildShop(SceneObject& root, const ShopBuilding& b) {
    root.name = b.name;
    Vec3 s = b.size;
    auto* box = root.AddComponent<BoxCollider>();
    box->SetSize(s);
    box->SetCenter({0, s.y / 2, 0});

    float roofHeight = b.hippedRoof ? std::min(std::min(s.x, s.z) * 0.3f, kMaxRoofHeight) : kCornice;
    float wallTop = s.y - roofHeight;
    Part(root, "Walls", {0, wallTop / 2, 0}, {s.x - 2 * kWallInset, wallTop, s.z - 2 * kWallInset}, b.wall);
    Roof(root, b, wallTop);
    for (int face : {0, -1, 1})
        WindowRows(root, b, wallTop, face);
    GroundFloor(root, b);
}

} // namespace

void RegisterShopTemplates() {
    for (const ShopBuilding& b : kShopBuildings) {
        std::string path = std::string("Shop/") + b.name;
        if (!Resources::IsRegistered(path)) Resources::Register(path, [&b](SceneObject& root) { BuildShop(root, b); });
    }
}

} // namespace nb
