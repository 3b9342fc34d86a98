// The fighters' object templates, registered by path:
//   "Main/Bot"         a bot fighter (content/fighter_rig.h)
//   "Main/AddScore"    a floating score: child 0 carries the text
//   "Main/FollowName"  a world-space name that follows its fighter (Follow); child 0 the text
//   "Main/Effect"      a one-shot spark burst, white: the tint it is given is its colour
//
//   RegisterFighterTemplates();   at start-up, before the scene "Main" is built
//
// Depends on: content/fighter_rig.h, behaviours/follow.h, platform/resources.h.
#pragma once

namespace nb {

void RegisterFighterTemplates();

} // namespace nb
