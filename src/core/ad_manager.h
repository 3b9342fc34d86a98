// AdManager: the single-instance slot of the publisher's advertising hooks; it holds nothing.
//
// Depends on: core/singleton.h.
#pragma once

#include "core/singleton.h"

namespace nb {

class AdManager : public Singleton<AdManager> {};

} // namespace nb
