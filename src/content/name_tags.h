// The name-tag manager of the scene "Main": one object "HudManager" with the HWPManager that
// draws the fighters' tags and pointers, measuring distances from `localPlayer` (the player's
// fighter: tags are drawn for what stands in front of it, so its own tag stays hidden).
//
//   BuildNameTags(player);   // once per scene, before the fighters get their names
//
// The fighters size the text when they get their names; the style here gives its colour
// (white, tinted by each tag's colour) and reads the labels' colour tags.
//
// Depends on: presentation/hwp.h.
#pragma once

namespace nb {

class HWPManager;
class SceneObject;

HWPManager* BuildNameTags(SceneObject* localPlayer);

} // namespace nb
