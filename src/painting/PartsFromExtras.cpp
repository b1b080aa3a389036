/*
 * Matches each renderer's object by name to the model's part info and turns the values set there
 * into components; objects without info stay as they are.
 */
#include "painting/PartsFromExtras.h"

#include "data/ElementType.h"
#include "painting/PartMarkers.h"
#include "platform/render/MeshRenderer.h"

namespace {
template <class T>
T* Ensure(Engine::GameObject& object) {
    // Reusing the component keeps a repeated run from adding a second one.
    if (T* own = object.GetComponent<T>()) return own;
    return object.AddComponent<T>();
}
}  // namespace

void AddPartsFromExtras(const Engine::GltfModel& model, Engine::GameObject& imported) {
    for (Engine::Renderer* renderer : imported.GetComponentsInChildren<Engine::Renderer>(true)) {
        Engine::GameObject& part = *renderer->gameObject();
        const Engine::GltfModel::PartInfo* info = model.PartOf(part.name());
        if (!info) continue;
        // A negative element or None leaves an existing Type alone; any other value overwrites it.
        if (info->element >= 0 && info->element != int(OverviewType::None))
            Ensure<Project::Core::ElementType>(part)->Type = OverviewType(info->element);
        if (info->unselect) Ensure<UnSelectRender>(part);
        if (info->ignoreAutoFocus) Ensure<IgnoreAutoFocus>(part);
    }
}
