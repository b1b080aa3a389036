#include "platform/ui/UiRegistration.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace Engine {

void RegisterUiTypes() {
    TypeRegistry::AddComponent<Canvas>();
    TypeRegistry::AddComponent<CanvasScaler>();
    TypeRegistry::AddComponent<CanvasGroup>();
    TypeRegistry::AddComponent<RawImage>();
    TypeRegistry::AddComponent<UI::Image>();
    TypeRegistry::AddComponent<UI::Text>();
    TypeRegistry::AddComponent<LayoutElement>();
    TypeRegistry::AddComponent<HorizontalLayoutGroup>();
    TypeRegistry::AddComponent<VerticalLayoutGroup>();
    TypeRegistry::AddComponent<GridLayoutGroup>();
    TypeRegistry::AddComponent<ContentSizeFitter>();
    TypeRegistry::AddComponent<AspectRatioFitter>();
}

}  // namespace Engine
