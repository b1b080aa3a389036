// The viewer's part selection: the tap hit test and its guards, selecting and resetting a part,
// the layer keywords, the collider re-bake and the automatic selection of the last part.
#include "audio/SoundController.h"
#include "data/ElementType.h"
#include "data/PrefsData.h"
#include "painting/VV.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Ray.h"
#include "platform/physics/Physics.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"

using namespace Engine;
using Project::Core::PrefsData;

namespace {

constexpr float kRayLength = 100;
constexpr float kFocusHalfFov = 2.5f;
constexpr float kLastPartWait = 15;

const std::array<std::string, 5> kLayerKeywords = {"_LAYERSELECT_NONE", "_LAYERSELECT_LAYER1",
                                                   "_LAYERSELECT_LAYER2", "_LAYERSELECT_LAYER3",
                                                   "_LAYERSELECT_LAYER4"};

bool ValidPart(const VV& vv, int index) {
    return index >= 0 && index < static_cast<int>(vv.Objects.size()) &&
           vv.Objects[static_cast<size_t>(index)];
}

// The part's own material instance, the one every change of the viewer goes to.
Material* PartMaterial(VV& vv, int index) {
    const auto i = static_cast<size_t>(index);
    if (i < vv.CurMaterials.size() && vv.CurMaterials[i]) return vv.CurMaterials[i].get();
    return vv.Objects[i]->material();
}

// Bakes the selectable parts in their pose of now into their colliders and turns those on; with
// `along`, only the parts whose posed bounds that ray crosses (the rest cannot be hit by it and
// stay off until a ray comes their way), which spares the refits of most parts on a tap.
void BakeColliders(VV& vv, const Ray* along) {
    const bool swipeEnded = PrefsData::Instance()->Tutorial().IsSwipeEnded;
    for (size_t i = 0; i < vv.Objects.size() && i < vv.Colliders.size(); ++i) {
        MeshCollider* collider = vv.Colliders[i].get();
        if (!collider) continue;
        collider->SetEnabled(false);
        // During the swipe lesson only the tutorial part can be hit. A collider left off is not
        // re-baked: every ray comes right after this bake, which brings back whatever it turns
        // on, and a held finger in the locked tutorial runs it on every frame.
        const bool hittable = swipeEnded || static_cast<int>(i) == vv.tutorialIndex;
        if (!hittable) continue;
        SkinnedMeshRenderer* part = vv.Objects[i].get();
        if (along && part && !part->bounds().IntersectRay(*along)) continue;
        if (part && i < vv.Meshs.size() && vv.Meshs[i]) {
            part->BakeMesh(vv.Meshs[i].get());
            collider->SetSharedMesh(vv.Meshs[i].get());
        }
        collider->SetEnabled(true);
    }
}

}  // namespace

bool VV::IsPointerOverUIObject() {
    Vector2 pointer;
    if (Input::touchCount() > 0) {
        pointer = Input::GetTouch(0).position;
    } else {
        // A mouse that was never used (a phone's) rests in a corner and points at nothing; the
        // event system tracks it once it moves or presses.
        const UI::EventSystem* events = UI::EventSystem::Current();
        if (!events || !events->pointer(UI::PointerEventData::kMousePointerId)) return false;
        pointer = Input::mousePosition();
    }
    results = UI::GraphicRaycaster::RaycastAll(pointer);
    const bool over = !results.empty();
    // The results point at graphics only for this call.
    results.clear();
    return over;
}

void VV::TrySelectObject(const Vector3& inputPosition) {
    if (!CurentCharacter || !camera) return;
    if (lockSelectObjectTime > Time::time()) return;
    if (const UI::EventSystem* events = UI::EventSystem::Current();
        events && events->IsPointerOverUI())
        return;
    if (const PaintingScreen* screen = paintingScreen(); screen && screen->IsPaletteOpen()) return;
    if (IsPointerOverUIObject()) return;

    const Ray ray = camera->ScreenPointToRay(inputPosition);
    BakeColliders(*this, &ray);
    RaycastHit hit;
    if (Physics::Raycast(ray, &hit, kRayLength, CharacterLayer.value) && hit.collider)
        SelectObject(hit.collider->gameObject());
}

void VV::ResetMesh() {
    BakeColliders(*this, nullptr);
}

void VV::SelectObject(GameObject* go) {
    if (auto* sound = Project::Core::SoundController::Instance())
        sound->PlayClip(selectPartSound.get());
    LayerSelect = 0;
    RippleStates.ResetState(0.25f);
    SelectObjects = nullptr;

    PaintingScreen* screen = paintingScreen();
    for (size_t i = 0; go && i < Objects.size(); ++i) {
        if (!Objects[i] || Objects[i]->transform() != go->transform()) continue;
        selectIndex = static_cast<int>(i);
        const auto* element = go->GetComponent<Project::Core::ElementType>();
        selectType = element ? element->Type : OverviewType::None;
        if (focusCameraController) focusCameraController->SetOverviewByType(selectType);

        const Bounds bounds = Objects[i]->bounds();
        selectCenterPosition.y = nextSelectCenterPosition.y = bounds.center.y;
        nextSelectCenterPosition.x = selectCenterPosition.x;
        nextSelectCenterPosition.z = selectCenterPosition.z;
        if (CameraTransform) {
            selectCenterPositionOffset = CameraTransform->localPosition();
            selectCenterPositionOffset.y = -0.6f * bounds.extents.y;
            RippleStates.RippleOrigin = Vector4(CameraTransform->position(), 0);
        }
        cameraFov = maxFov = GetFocusFov(selectIndex, kFocusHalfFov, true);
        autoFocus = true;
        if (screen) screen->OnBtnOpenPalette();
        break;
    }

    for (size_t j = 0; j < Objects.size(); ++j) {
        if (!Objects[j]) continue;
        Material* material = PartMaterial(*this, static_cast<int>(j));
        if (saturateAllObjectIsOneSelect) {
            const bool full = static_cast<int>(j) == selectIndex || selectIndex == selectOldIndex;
            material->SetFloat("_Saturate", full ? 0.0f : 1.0f);
        }
        material->SetFloat("_Outline", 0);
        outlineColor.a = 0;
        material->SetColor("_OutlineColor", outlineColor);
        // After a new selection only the selected part's collider is on; the next hit test's
        // re-bake turns the others back on.
        if (j < Colliders.size() && Colliders[j]) {
            const bool on =
                enabled() && (static_cast<int>(j) == selectIndex || selectIndex == selectOldIndex);
            if (Colliders[j]->enabled() != on) Colliders[j]->SetEnabled(on);
        }
    }

    if (selectOldIndex == selectIndex) {
        ResetSelectedObject();
        if (screen) screen->OnBtnClosePalette();
        return;
    }
    if (!ValidPart(*this, selectIndex)) return;
    SkinnedMeshRenderer* part = Objects[static_cast<size_t>(selectIndex)].get();
    SelectObjects = part;
    part->receiveShadows = false;
    if (const auto* defaults = DefaultSettings()) outlineColor = defaults->OutlineColor;
    Material* material = PartMaterial(*this, selectIndex);
    material->SetColor("_OutlineColor", outlineColor);
    setSelectMatrix(false);
    material->EnableKeyword("_OUTLINE_USE");
    part->gameObject()->SetLayer(SelectPartLayerID);
    selectOldIndex = selectIndex;
}

void VV::ResetSelectedObject() {
    if (selectOldIndex < 0) return;
    SelectObjects = nullptr;
    if (ValidPart(*this, selectIndex)) {
        SkinnedMeshRenderer* part = Objects[static_cast<size_t>(selectIndex)].get();
        part->receiveShadows = true;
        Material* material = PartMaterial(*this, selectIndex);
        material->SetFloat("_Outline", 0);
        material->DisableKeyword("_OUTLINE_USE");
        outlineColor.a = 0;
        material->SetColor("_OutlineColor", outlineColor);
        setSelectMatrix(true);
        part->gameObject()->SetLayer(CharacterLayerID);
    }
    selectIndex = -1;
    selectOldIndex = -2;
    if (focusCameraController) focusCameraController->SetOverviewDefault();
    if (CameraTransform) {
        selectCenterPositionOffset = CameraTransform->localPosition();
        selectCenterPositionOffset.y = 0;
    }
    selectCenterPosition.y = nextSelectCenterPosition.y = GetCameraDefaultPosition();
    nextSelectCenterPosition.x = selectCenterPosition.x;
    nextSelectCenterPosition.z = selectCenterPosition.z;
    cameraFov = defaultFovCharacter;
    RippleStates.ResetState(0);
}

void VV::setSelectMatrix(bool clear) {
    if (!ValidPart(*this, selectIndex)) return;
    Material* material = PartMaterial(*this, selectIndex);
    for (const std::string& keyword : kLayerKeywords)
        material->DisableKeyword(keyword);
    if (!clear && LayerSelect >= 0 && LayerSelect < static_cast<int>(kLayerKeywords.size()))
        material->EnableKeyword(kLayerKeywords[static_cast<size_t>(LayerSelect)]);
}

void VV::UpdateSelected() {
    if (!ValidPart(*this, selectIndex)) return;
    if (autoFocus) {
        // Re-framed until the child zooms: a zoom leaves cameraFov apart from maxFov.
        if (maxFov == cameraFov)
            cameraFov = maxFov = GetFocusFov(selectIndex, kFocusHalfFov, true);
        else
            autoFocus = false;
    }
    if (const auto* defaults = DefaultSettings(); defaults && camera)
        PartMaterial(*this, selectIndex)
            ->SetFloat("_Outline", defaults->OutlineOffsetFromFov.Evaluate(camera->fieldOfView));
    ItemSonarBlink();
}

void VV::CheckLastUnpaintedObject() {
    if (!PrefsData::Instance()->Tutorial().IsTutorEnded) return;
    // Without a screen there is no palette to have closed, so no wait to have passed.
    const PaintingScreen* screen = paintingScreen();
    if (!screen || screen->IsPaletteOpen()) return;
    if (Time::time() - screen->CloseTime() < kLastPartWait) return;
    int unpainted = -1;
    for (size_t i = 0; i < isPaintingParts.size() && i < Objects.size(); ++i) {
        if (isPaintingParts[i]) continue;
        if (unpainted >= 0) return;
        unpainted = static_cast<int>(i);
    }
    if (ValidPart(*this, unpainted))
        SelectObject(Objects[static_cast<size_t>(unpainted)]->gameObject());
}
