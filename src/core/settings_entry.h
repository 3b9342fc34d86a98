// SettingsEntry: one entry of the settings panel (core/game_settings.h): a persisted key and
// the control that shows and edits it. The control's kind is the name of its scene object.
// A player's setting (name, look, switches) is stored as soon as its control changes; the
// stored figures (score, coins...) wait for the panel's Save.
//
// Depends on: core/data.h, platform/ref.h.
#pragma once

#include "core/data.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

namespace nb {

struct SettingsEntry {
    Data key = Data::IsWin;
    Ref<SceneObject> go;
    bool storedOnChange = false;
};

} // namespace nb
