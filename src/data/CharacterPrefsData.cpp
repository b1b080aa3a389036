/*
 * Snapshots the colours of a character's materials and its painted flags into plain lists,
 * replacing whatever the entry held before.
 */
#include "data/CharacterPrefsData.h"

#include "platform/render/MeshRenderer.h"

namespace Project::Core {

void CharacterPrefsData::Set(const std::vector<Engine::Renderer*>& objects,
                             const std::vector<bool>& isPainting) {
    ObjectsColors.clear();
    IsPaintingParts.clear();
    for (Engine::Renderer* renderer : objects) {
        CharacterColorsPrefsData part;
        Engine::Material* material = renderer ? renderer->material() : nullptr;
        if (material)
            for (const char* property : ColorProperties)
                if (material->HasProperty(property))
                    part.ByProperty[property] = material->GetColor(property);
        // Pushed even when the renderer or its material is null, so an entry's index stays the
        // index of its part.
        ObjectsColors.push_back(std::move(part));
    }
    IsPaintingParts.insert(IsPaintingParts.end(), isPainting.begin(), isPainting.end());
}

}  // namespace Project::Core
