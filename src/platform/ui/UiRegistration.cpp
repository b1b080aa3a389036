/*
 * Registers the interface's component types with TypeRegistry in one call, together with the 3D
 * text shader and the properties that clips can drive. A new component needs its own line here
 * besides its include.
 */
#include "platform/ui/UiRegistration.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RatioFitter.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiAnimatedProperties.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace Engine {

void RegisterUiTypes() {
    TypeRegistry::AddComponent<Canvas>();
    TypeRegistry::AddComponent<CanvasScaler>();
    TypeRegistry::AddComponent<CanvasGroup>();
    TypeRegistry::AddComponent<RawImage>();
    TypeRegistry::AddComponent<UI::Image>();
    TypeRegistry::AddComponent<UI::Text>();
    TypeRegistry::AddComponent<RectMask2D>();
    TypeRegistry::AddComponent<UI::TextMesh>();
    // A static call on the class, so no TextMesh object is needed for it.
    UI::TextMesh::RegisterShader();
    // Adds nine clip properties: four colour channels each for Graphic and TextMesh, and the alpha
    // of CanvasGroup.
    UI::RegisterAnimatedProperties();
    // Registered in its own right, although it is also the base class of Toggle.
    TypeRegistry::AddComponent<UI::Selectable>();
    TypeRegistry::AddComponent<UI::Button>();
    // A group is a separate component that toggles refer to through their "group" field, so it
    // needs its own entry.
    TypeRegistry::AddComponent<UI::ToggleGroup>();
    TypeRegistry::AddComponent<UI::Toggle>();
    TypeRegistry::AddComponent<UI::Slider>();
    TypeRegistry::AddComponent<UI::ScrollRect>();
    TypeRegistry::AddComponent<LayoutElement>();
    // The row and column groups are listed as two types; their common base,
    // HorizontalOrVerticalLayoutGroup, is not.
    TypeRegistry::AddComponent<HorizontalLayoutGroup>();
    TypeRegistry::AddComponent<VerticalLayoutGroup>();
    TypeRegistry::AddComponent<GridLayoutGroup>();
    TypeRegistry::AddComponent<ContentSizeFitter>();
    TypeRegistry::AddComponent<RatioFitter>();
}

}  // namespace Engine
