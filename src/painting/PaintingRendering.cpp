#include "painting/PaintingRendering.h"

#include "painting/CharacterImport.h"
#include "painting/PartShader.h"

void RegisterPaintingRendering() {
    Engine::Shader::Register(PartShader::kName, PartShader::Source());
    Engine::GltfImportPolicy::Use(CharacterImportPolicy());
}
