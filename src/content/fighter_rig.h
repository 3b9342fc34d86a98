// The fighter rig: a fighter built from simple shapes, with its equipment, effects, badge and
// procedural animation graph, ready for the scene "Main" and for the template "Main/Bot".
//
//   SceneObject* player = BuildFighter(nullptr, true, playerCol);   // a Player at the origin
//   BuildFighterInto(templateRoot, false, Color::red);              // a Bot on a given root
//   std::shared_ptr<const AnimatorController> graph = FighterAnimatorController();
//
// Layout (facing +z, feet at the origin, about 1.8 tall):
//   child 0 "Body"  the limbs (pivots "Hips", "Spine", "Head", "ShoulderR/L" > "ElbowR/L" >
//                   "HandR/L", "HipR/L" > "KneeR/L" > "FootR/L"); glove "Beelii" (a boxing glove
//                   with its cuff) and "Sword" on the right hand, boot "Gutal" on the right foot;
//                   "Torso" is the skinned body mesh with blend shapes 0 "punch" and 1 "kick"
//   "shield"        children 0 "Amount" (text), 1 "Hit" and 2 "Start" (particles), 3 "Model"
//                   (see-through: a fading material)
//   "HealthBar"     a world canvas (1 x 0.12 units) above the head: "Back", a dark frame, and
//                   "Fill", the filled image the fighter's health sets
//   "Popup"         the health-change number (one-shot clip: pops in, rises, fades with
//                   PopupFade), drawn over the whole world; child 0 its text
//   "AfGem"         bots only: 0 "Model", 1 "Icon", 2 "Bodol", 3 "Count", 4 "Name" (the
//                   action's name while it is new to the player)
//   "HandGoal"      the right-hand IK goal in front of the chest
//   "Heal", "Blood", "Bam"   particle effects
//   "PunchTrail", "KickTrail"   the streaks the glove and the boot leave through their blows (a
//                   BlowTrail on the root for each action whose look has one, content/action_looks.h)
// Texts and the badge's icon are turned for a camera behind the player looking along +z: as
// built for a player (facing +z) or for a bot facing the player (the template "Main/Bot" is
// turned to face -z).
// Small builders make each share (limbs, equipment, shield, health bar, popup, effects, badge,
// motion, name tag) and fill in the fighter's FighterParts (combat/fighter_parts.h), which the
// Player or Bot takes in one TakeParts.
// The root carries Rigidbody (kinematic, no gravity), CapsuleCollider, Animator,
// AnimationController, MovementZephyr, HWP and the Player or Bot; the player also FighterLook
// (presentation/fighter_look.h), which paints its outfit as the settings choose; then the
// BlowTrails. The name tag has a ring icon and a pointer (white, tinted by the tag's colour) and
// sits above the head, or above a bot's badge.
//
// Depends on: combat/*, behaviours/movement_zephyr.h, presentation/hwp.h, popup_fade.h and
// blow_trail.h, content/action_looks.h and fighter_clips.h,
// platform render, physics, animation and UI components.
#pragma once

#include "platform/animation_graph.h"
#include "platform/scene_object.h"
#include "platform/values.h"

#include <memory>

namespace nb {

class TextMesh;

std::shared_ptr<const AnimatorController> FighterAnimatorController();

// Fills `root` (named "Player" or "Bot") with the whole rig and returns it.
SceneObject& BuildFighterInto(SceneObject& root, bool isPlayer, Color color);
// A new fighter under `parent` (the active scene's root when null).
SceneObject* BuildFighter(Transform* parent, bool isPlayer, Color color);

// The fighters' centred 3D text on `node`, `height` world units tall.
TextMesh* AddFighterText(SceneObject& node, float height, Color color);

} // namespace nb
