/*
 * Collects the building templates at creation and lines the road from them in OnStart.
 * CreateLeftBuildings first filters the templates by box size, then fills one side at a time.
 * leftLen and rightLen carry each side's progress, so a row already at kRowLength gains nothing
 * from another call.
 */
#include "prototypes/forward_house_spawner.h"

#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/resources.h"
#include "util/Rnd.h"

namespace nb {

void ForwardHouseSpawner::OnCreate() {
    buildings.clear();
    for (SceneObject* original : Resources::LoadAll(kTemplateFolder))
        if (original) buildings.emplace_back(original);
}

void ForwardHouseSpawner::OnStart() { CreateLeftBuildings(); }

void ForwardHouseSpawner::CreateLeftBuildings() {
    std::vector<Template> templates = UsableTemplates();
    if (templates.empty()) {
        Log::Error("ForwardHouseSpawner: no template under \"Shop\" with a box collider of positive depth; "
                   "the road stays bare");
        return;
    }
    LineSide(templates, false, leftLen);
    LineSide(templates, true, rightLen);
}

std::vector<ForwardHouseSpawner::Template> ForwardHouseSpawner::UsableTemplates() const {
    std::vector<Template> usable;
    for (const Ref<SceneObject>& building : buildings) {
        if (!building) continue;
        auto* box = building->GetComponent<BoxCollider>();
        // A missing box gives size zero, so it fails the depth test below together with flat and
        // not-a-number depths.
        Vec3 size = box ? Vec3::Scale(building->transform()->lossyScale(), box->size()) : Vec3::zero;
        if (size.z > 0)
            usable.push_back({building.get(), size});
        else
            Log::Warning("ForwardHouseSpawner: template \"" + building->name +
                         "\" has no box collider of positive depth and is left out");
    }
    return usable;
}

void ForwardHouseSpawner::LineSide(const std::vector<Template>& templates, bool right, float& length) {
    while (length < kRowLength) {
        const Template& pick = Rnd::List(templates);
        float x = right ? roadWidth / 2 + pick.size.x / 2 : -pick.size.x / 2 - roadWidth / 2;
        Quat turn = right ? Quat::Euler(0, 180, 0) : Quat::identity;
        // The copy stands half its depth past the row's end: with startZ 0 and depths of 30, the z
        // values are 15, 45, 75 and 105, and the length ends at 120.
        Instantiate(pick.original, Vec3(x, 0, startZ + length + pick.size.z / 2), turn, tf());
        float next = length + pick.size.z;
        if (!(next > length)) break;
        length = next;
    }
}

} // namespace nb
