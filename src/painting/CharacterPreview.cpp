#include "painting/CharacterPreview.h"

#include <cmath>

#include "painting/CharacterModel.h"
#include "painting/PartMarkers.h"
#include "painting/PartsFromExtras.h"
#include "platform/anim/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/Reflection.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneLoader.h"
#include "platform/math/Mathf.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace CharacterPreview {

namespace {

using namespace Engine;

constexpr const char* kFolder = "Characters";
// The viewer's first background, which the child sees first behind every character: by name, as
// the folder's order is the alphabet's.
constexpr const char* kBackground = "Prefabs/Backgrounds/Meadow";
constexpr float kMargin = 1.08f;  // a little air around the character

// Keeps the camera on the character as its pose moves it.
class PreviewFraming : public Behaviour {
public:
    Ref<Camera> camera;
    Ref<GameObject> character;

protected:
    void LateUpdate() override {
        if (camera && character) FrameWhole(*camera, *character);
    }
};

struct Pending {
    std::string name;
    int pose = 1;
    bool painted = false;
    bool wanted = false;
    bool failed = false;
};
Pending& pending() {
    static Pending p;
    return p;
}

}  // namespace

void BuildRequested() {
    if (!pending().wanted) return;
    pending().wanted = false;
    std::string error;
    GameObject* character = Build(pending().name, pending().pose, &error);
    if (!character) {
        Debug::LogError("brushling: " + error);
        pending().failed = true;
        Runtime::Current().RequestQuit();
    } else if (pending().painted) {
        Paint(*character);
    }
}

std::vector<std::string> CharacterNames(const ResourceCache& resources) {
    std::vector<std::string> names;
    for (const std::string& path : resources.List(kFolder, {".glb"}))
        names.push_back(path.substr(path.rfind('/') + 1));
    return names;
}

bool Exists(const ResourceCache& resources, const std::string& name) {
    for (const std::string& n : CharacterNames(resources))
        if (n == name) return true;
    return false;
}

GameObject* InstantiateCharacter(const std::string& name, Transform* parent, std::string* error) {
    const std::string path = std::string(kFolder) + "/" + name;
    ResourceCache& resources = Runtime::Current().resources();
    if (!resources.Locate(path, AssetTraits<Prefab>::Extensions()).empty()) {
        Prefab* prefab = Resources::Load<Prefab>(path);
        if (!prefab) return *error = "the prefab \"" + path + "\" could not be read", nullptr;
        return SceneLoader::Instantiate(*prefab, parent, error);
    }
    const nlohmann::json node = {{"gltf", path}, {"name", name}};
    GameObject* character =
        SceneLoader::InstantiateNode(node, "character \"" + name + "\"", parent, error);
    if (character)
        if (const auto* model = Resources::Load<GltfModel>(path))
            AddPartsFromExtras(*model, *character);
    return character;
}

void FrameWhole(Camera& camera, const GameObject& character) {
    bool any = false;
    Bounds whole;
    for (Renderer* r : character.GetComponentsInChildren<Renderer>()) {
        if (!r->enabled()) continue;
        const Bounds b = r->bounds();
        if (!std::isfinite(b.center.x + b.center.y + b.center.z + b.extents.x + b.extents.y +
                           b.extents.z))
            continue;
        if (!any)
            whole = b;
        else
            whole.Encapsulate(b);
        any = true;
    }
    if (!any) return;
    const float tanHalf = std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float aspect = camera.aspect() > 0 ? camera.aspect() : 1.f;
    const Vector3 e = whole.extents;
    // The front face of the box must fit, so the distance counts from it.
    const float distance = std::max(e.y / tanHalf, e.x / (tanHalf * aspect)) * kMargin + e.z;
    Transform* t = camera.transform();
    t->SetRotation(Quaternion::identity());
    t->SetPosition(whole.center - Vector3(0, 0, distance));
    camera.nearClipPlane = std::max(0.01f, (distance - e.z) * 0.1f);
    camera.farClipPlane = std::max(camera.farClipPlane, distance + 60.f);
}

GameObject* Build(const std::string& name, int pose, std::string* error) {
    if (!Exists(Runtime::Current().resources(), name))
        return *error = "no character \"" + name + "\" (see --list-characters)", nullptr;

    GameObject* cameraObject = GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 30;
    camera->backgroundColor = Color(0.86f, 0.92f, 0.99f, 1);

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetLocalEulerAngles({40, -30, 0});
    auto* light = sun->AddComponent<Light>();
    light->color = Color(1, 0.97f, 0.92f, 1);
    light->intensity = 0.95f;

    if (Prefab* prefab = Resources::Load<Prefab>(kBackground)) Engine::Instantiate(prefab);

    GameObject* character = InstantiateCharacter(name, nullptr, error);
    if (!character) return nullptr;
    Animator* animator = nullptr;
    if (auto* model = character->GetComponentInChildren<CharacterModel>())
        animator = model->Animator.get();
    if (!animator) animator = character->GetComponentInChildren<Animator>();
    if (animator) animator->SetInteger("PaintPose_ID", pose);

    auto* framing = cameraObject->AddComponent<PreviewFraming>();
    framing->camera = camera;
    framing->character = character;
    FrameWhole(*camera, *character);
    return character;
}

void Request(const std::string& name, int pose, bool painted) {
    pending() = Pending{name, pose, painted, true, false};
}

void Paint(GameObject& character) {
    // Soft, saturated picture-book colours.
    static const Color kPalette[] = {{0.98f, 0.45f, 0.62f, 1}, {0.42f, 0.72f, 0.98f, 1},
                                     {1.00f, 0.82f, 0.30f, 1}, {0.55f, 0.85f, 0.50f, 1},
                                     {0.72f, 0.55f, 0.95f, 1}, {1.00f, 0.60f, 0.35f, 1},
                                     {0.35f, 0.85f, 0.82f, 1}, {0.95f, 0.95f, 0.98f, 1}};
    static const char* kLayers[] = {"_Color", "_Color1", "_Color2", "_Color3", "_Color4"};
    int part = 0;
    for (auto* renderer : character.GetComponentsInChildren<SkinnedMeshRenderer>()) {
        if (renderer->GetComponent<UnSelectRender>()) continue;
        Material* material = renderer->material();
        if (!material) continue;
        for (int layer = 0; layer < 5; ++layer)
            if (material->HasProperty(kLayers[layer]))  // the part's own layers only
                material->SetColor(kLayers[layer], kPalette[(part * 3 + layer * 5) % 8]);
        ++part;
    }
}

bool RequestFailed() {
    return pending().failed;
}

}  // namespace CharacterPreview
