#include "platform/ui/UiRegistration.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"

namespace Engine {

void RegisterUiTypes() {
    TypeRegistry::AddComponent<Canvas>();
    TypeRegistry::AddComponent<CanvasScaler>();
    TypeRegistry::AddComponent<CanvasGroup>();
    TypeRegistry::AddComponent<RawImage>();
    TypeRegistry::AddComponent<UI::Image>();
    TypeRegistry::AddComponent<UI::Text>();
    TypeRegistry::AddComponent<RectMask2D>();
}

}  // namespace Engine
