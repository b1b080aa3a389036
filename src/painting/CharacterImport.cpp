#include "painting/CharacterImport.h"

#include "painting/PartShader.h"
#include "painting/PoseController.h"

Engine::GltfImportPolicy CharacterImportPolicy() {
    Engine::GltfImportPolicy policy;
    policy.defaultShader = [](const Engine::GltfModel::PartInfo& part) {
        return part.layerCount > 0 ? std::string(PartShader::kName) : std::string();
    };
    policy.prepareMaterial = [](Engine::Material& material, const Engine::Color& base) {
        if (material.shader != PartShader::kName) return;
        for (const char* name : {"_Color1", "_Color2", "_Color3", "_Color4"})
            material.SetColor(name, base);
    };
    policy.loops = [](const std::string& clip) { return clip != "Win"; };
    policy.buildController = &BuildPoseController;
    return policy;
}
