#include "painting/PaintingRegistration.h"

#include "painting/BlinkColor.h"
#include "painting/BoneVisualiser.h"
#include "painting/CharacterModel.h"
#include "painting/Flash.h"
#include "painting/FocusCameraController.h"
#include "painting/MovePostition.h"
#include "painting/PaintingRendering.h"
#include "painting/PartMarkers.h"
#include "painting/SkinnedCharacterPart.h"
#include "painting/SpiralController.h"
#include "painting/VV.h"
#include "painting/ViewerKeyboard.h"
#include "platform/core/TypeRegistry.h"

namespace Project {

void RegisterPaintingTypes() {
    Engine::TypeRegistry::AddComponent<::FocusCameraController>();
    Engine::TypeRegistry::AddComponent<::CharacterModel>();
    Engine::TypeRegistry::AddComponent<::UnSelectRender>();
    Engine::TypeRegistry::AddComponent<::IgnoreAutoFocus>();
    Engine::TypeRegistry::AddComponent<::SkinnedCharacterPart>();
    Engine::TypeRegistry::AddComponent<::Flash>();
    Engine::TypeRegistry::AddComponent<::BlinkColor>();
    Engine::TypeRegistry::AddComponent<::SpiralController>();
    Engine::TypeRegistry::AddComponent<::MovePostition>();
    Engine::TypeRegistry::AddComponent<::BoneVisualiser>();
    Engine::TypeRegistry::AddComponent<::VV>();
    Engine::TypeRegistry::AddComponent<::ViewerKeyboard>();
    RegisterPaintingRendering();
}

}  // namespace Project
