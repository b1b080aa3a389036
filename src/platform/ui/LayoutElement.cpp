/*
 * Requests a layout rebuild on enabling and disabling alike, because groups honour ignoreLayout
 * only while the element is enabled.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/ui/LayoutRebuilder.h"

namespace Engine {

void LayoutElement::OnEnable() {
    LayoutRebuilder::MarkForRebuild(this);
}

void LayoutElement::OnDisable() {
    LayoutRebuilder::MarkForRebuild(this);
}

}  // namespace Engine
