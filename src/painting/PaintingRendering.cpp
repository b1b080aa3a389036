#include "painting/PaintingRendering.h"

#include "painting/CharacterImport.h"
#include "painting/PartShader.h"

void RegisterPaintingRendering() {
    Engine::Shader::Register(PartShader::kName, PartShader::Source());
    Engine::GltfImportPolicy::Use(CharacterImportPolicy());
}

// TEMPORARY: the painting module still registers through static initialisers (its components
// do the same); this one call goes once the module's own registration function calls
// RegisterPaintingRendering().
namespace {
const bool paintingRenderingRegistered = (RegisterPaintingRendering(), true);
}  // namespace
