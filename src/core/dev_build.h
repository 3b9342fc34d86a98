// DevBuild: whether this run is a development build.
//
//   numbrawl --dev              sets DevBuild::requested (the program's command line)
//   if (DevBuild::Tools()) …    the design-time tools: --dev only
//   if (DevBuild::Diagnostics()) …   the on-screen error overlay: --dev, and every debug build
//
// Depends on: nothing.
#pragma once

namespace nb {

struct DevBuild {
#ifdef NDEBUG
    static constexpr bool kDebugBuild = false;
#else
    static constexpr bool kDebugBuild = true;
#endif
    static inline bool requested = false;

    static bool Tools() { return requested; }
    static bool Diagnostics() { return requested || kDebugBuild; }
};

} // namespace nb
