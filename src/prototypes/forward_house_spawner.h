// ForwardHouseSpawner: lines both sides of a straight road along +z with buildings picked at
// random from the object templates under "Shop".
//
//   auto* street = SceneObject::Create("Street")->AddComponent<ForwardHouseSpawner>();
//   street->roadWidth = 30;  street->startZ = 0;      // the road runs x in [-15, 15] from z = 0
//
// At creation `buildings` becomes every template under "Shop" (Resources::LoadAll). When first
// run, CreateLeftBuildings lines the road once, left side then right side: while a side's
// length is below kRowLength, a uniformly random template is copied under the spawner at the
// road's edge (left: x = -size.x/2 - roadWidth/2, unturned; right: x = roadWidth/2 + size.x/2,
// turned 180° about y, so both face the road with their local +x), at
// z = startZ + length + size.z/2, and the length grows by size.z. A building's size is its
// template's lossy scale × its root's box-collider size, per axis; the buildings stand edge to
// edge and each side ends with the first one that reaches or passes kRowLength.
//
// A template without a box collider on its root, or of no positive depth, could never advance
// a row: it is left out with a warning, and with no usable template an error is logged and the
// road stays bare. A row whose length no longer grows (a depth too small to add) stops.
//
// Depends on: core/mb.h, platform/resources.h, platform/physics/collider.h, platform/log.h,
// util/Rnd.h.
#pragma once

#include "core/mb.h"

#include <vector>

namespace nb {

class ForwardHouseSpawner : public MB {
  public:
    static constexpr float kRowLength = 100;
    static constexpr const char* kTemplateFolder = "Shop";

    float roadWidth = 30;
    float leftLen = 0; // the length already lined on each side
    float rightLen = 0;
    float startZ = 0; // where the rows begin
    std::vector<Ref<SceneObject>> buildings;

    void OnCreate() override;
    void OnStart() override;

    void CreateLeftBuildings(); // both sides

  private:
    struct Template {
        SceneObject* original;
        Vec3 size;
    };
    std::vector<Template> UsableTemplates() const;
    void LineSide(const std::vector<Template>& templates, bool right, float& length);
};

} // namespace nb
