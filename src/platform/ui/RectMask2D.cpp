/*
 * Looks for one enabled mask on an object; several would share the same rectangle, so the first
 * settles it. `box` is written only on success.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"

namespace Engine {

bool RectMask2D::ShownBox(GameObject& object, Rect* box) {
    auto* rt = dynamic_cast<RectTransform*>(object.transform());
    if (!rt) return false;
    for (RectMask2D* mask : object.GetComponents<RectMask2D>())
        if (mask->isActiveAndEnabled()) {
            *box = rt->WorldRect();
            return true;
        }
    return false;
}

}  // namespace Engine
