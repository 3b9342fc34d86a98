/*
 * Polls two keys and runs the matching UIChange tool, logging what was applied.
 */
#include "ui/dev_tools.h"

#include "core/type_cast.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "ui/ui_change.h"

namespace nb {

void DevTools::OnFrame() {
    // The lookup repeats each frame until it finds a UIChange, so one added later to the same
    // object is still picked up.
    if (!tools) tools = GetComponent<UIChange>();
    if (!tools) return;
    if (Input::GetKeyDown(recolorKey)) {
        tools->Color();
        Log::Info("dev: " + ExtensionTypeCast::Str(tools->color) + " recoloured to " +
                  ExtensionTypeCast::Str(tools->color2));
    }
    if (Input::GetKeyDown(fontKey)) {
        tools->Font();
        Log::Info("dev: texts set to font '" + tools->font + "', text-rendering 3D texts to '" +
                  tools->tmpFont + "'");
    }
}

} // namespace nb
