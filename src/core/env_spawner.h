// EnvSpawner: the single-instance placeholder for environment spawning (A::ES()); it has no
// settings and does nothing.
//
// Depends on: core/singleton.h.
#pragma once

#include "core/singleton.h"

namespace nb {

class EnvSpawner : public Singleton<EnvSpawner> {};

} // namespace nb
