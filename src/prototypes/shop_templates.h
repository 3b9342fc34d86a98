// The building templates under "Shop": small procedural town buildings for the street the
// ForwardHouseSpawner lines.
//
//   RegisterShopTemplates();        at start-up, before a scene with a spawner is built
//   Resources::LoadAll("Shop")      the templates, e.g. "Shop/Corner Store"
//
// Each template's root carries a BoxCollider of the building's footprint and height (centre
// half the height up, so the root stands on the ground), and children that draw it: walls,
// a roof (flat with a parapet, or hipped), rows of windows, a door and, for shops, an awning
// and a sign board. The street front is the local +x face; the spawner turns the right-hand row
// so that both rows face the road. Nothing but the awnings and the door steps reaches past the
// box, and only on the street side.
//
// Depends on: content/scene_kit.h, platform/physics/collider.h, platform/render, platform/resources.h,
// util/Msh.h.
#pragma once

#include "platform/values.h"

#include <vector>

namespace nb {

// What a template is built from; kShopBuildings lists them all.
struct ShopBuilding {
    const char* name;
    Vec3 size;              // x: depth back from the street, y: height, z: frontage along it
    Color wall, trim, roof; // trim: window frames, cornice and door
    bool hippedRoof;        // otherwise flat, under a cornice
    int floors;
    const char* sign; // a shop: the sign board's text over a shop window and an awning; or null
    Color awning;
};

extern const std::vector<ShopBuilding> kShopBuildings;

void RegisterShopTemplates();

} // namespace nb
