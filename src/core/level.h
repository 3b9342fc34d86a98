// Level: one designed level of the level spawner's list. It carries nothing yet: only the count
// of designed levels is used (LevelSpawner::GetLevelIdx).
//
// Depends on: nothing.
#pragma once

namespace nb {

struct Level {};

} // namespace nb
