/*
 * Builds the set of callbacks by which the glTF importer fits a character for painting. They
 * choose a shader for each part, fill in its layer colours and mask, decide which clips repeat and
 * supply the pose controller.
 */
#include "painting/CharacterImport.h"

#include <algorithm>

#include "painting/PartShader.h"
#include "painting/PoseController.h"

Engine::GltfImportPolicy CharacterImportPolicy() {
    Engine::GltfImportPolicy policy;
    policy.defaultShader = [](const Engine::GltfModel::PartInfo& part) {
        return part.layerCount > 0 ? std::string(PartShader::kName) : std::string();
    };
    policy.prepareMaterial = [](Engine::Material& material, const Engine::Color& base,
                                const Engine::GltfModel::PartInfo& part) {
        if (material.shader != PartShader::kName) return;
        // Only the layers the part has, so that what is stored of it names those alone.
        static const char* const kLayers[] = {"_Color1", "_Color2", "_Color3", "_Color4"};
        // One layer is not counted, and the upper bound matches the size of kLayers: a layerCount
        // of 3 sets _Color1 and _Color2, while 6 is held to four colours.
        const int last = std::clamp(part.layerCount - 1, 0, 4);
        for (int layer = 1; layer <= last; ++layer)
            material.SetColor(kLayers[layer - 1], base);
        material.SetFloat("_LayerColor", float(last));
        if (part.layerMask) {
            material.SetTexture(PartShader::kLayerMaskTexture, part.layerMask->glId());
            material.EnableKeyword(PartShader::kLayerMaskKeyword);
            part.layerMask->MakeNoLongerReadable();  // only drawn: the GPU copy will do
        }
    };
    // Every clip repeats except the one named exactly "Win".
    policy.loops = [](const std::string& clip) { return clip != "Win"; };
    policy.buildController = &BuildPoseController;
    return policy;
}
