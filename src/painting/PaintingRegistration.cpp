#include "painting/PaintingRegistration.h"

#include "painting/CharacterModel.h"
#include "painting/FocusCameraController.h"
#include "painting/PaintingRendering.h"
#include "painting/PartMarkers.h"
#include "painting/SkinnedCharacterPart.h"
#include "platform/core/TypeRegistry.h"

namespace Project {

void RegisterPaintingTypes() {
    Engine::TypeRegistry::AddComponent<::FocusCameraController>();
    Engine::TypeRegistry::AddComponent<::CharacterModel>();
    Engine::TypeRegistry::AddComponent<::UnSelectRender>();
    Engine::TypeRegistry::AddComponent<::IgnoreAutoFocus>();
    Engine::TypeRegistry::AddComponent<::SkinnedCharacterPart>();
    RegisterPaintingRendering();
}

}  // namespace Project
