#include "presentation/hwp.h"

#include "platform/scene_object.h"

namespace nb {

HWPManager* HWPManager::instance() {
    if (!_instance) _instance = FindObjectOfType<HWPManager>();
    return _instance.get();
}

void HWPManager::OnDestroy() {
    if (_instance.get() == this) _instance.reset();
}

} // namespace nb
