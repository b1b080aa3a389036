// The viewer's framing: how wide a field of view makes one part or the whole character fit,
// measured from the ghost camera; the whole-character framing after a show; the character's
// height limits; and the screen anchors of the tutorial pointers.
#include <algorithm>

#include "painting/OrbitAngles.h"
#include "painting/PartMarkers.h"
#include "painting/VV.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

using namespace Engine;

namespace {

constexpr size_t kFramingPoints = 18;
constexpr float kCharacterHalfFov = 2;

bool Framed(const SkinnedMeshRenderer* part) {
    return part && !part->GetComponent<IgnoreAutoFocus>();
}

}  // namespace

float VV::GetFocusFov(int index, float halfFov, bool widthMatch) {
    const auto* defaults = DefaultSettings();
    const float minFov = defaults ? defaults->MinFov : 0;
    const float maxFov = defaults ? defaults->MaxFov : 180;
    if (index < 0 || index >= static_cast<int>(Objects.size()) || !Objects[size_t(index)] ||
        !FocusCameraPivot || !FocusGhostCameraTransform)
        return minFov;

    // Measured where the real camera is heading, not where its easing has got to.
    FocusCameraPivot->SetPosition(selectCenterPosition);
    FocusGhostCameraTransform->SetLocalPosition(selectCenterPositionOffset);
    const Vector3 forward = FocusGhostCameraTransform->forward();
    const Vector3 eye = FocusGhostCameraTransform->position();

    // On a tall screen the sideways points count more: the width is what runs out first.
    const float r = widthMatch ? ScreenRatio : 1.0f;
    const float k = widthMatch ? ScreenRatio * 0.5f : 1.0f;
    const Bounds bounds = Objects[size_t(index)]->bounds();
    const Vector3 c = bounds.center;
    const Vector3 x = Vector3::right() * bounds.extents.x;
    const Vector3 y = Vector3::up() * bounds.extents.y;
    const Vector3 z = Vector3::forward() * bounds.extents.z;
    const std::array<std::pair<Vector3, float>, kFramingPoints> points = {{
        {c + y, 1},
        {c + x, r},
        {c - y, 1},
        {c - x, r},
        {c + z, r},
        {c - z, r},
        {c + z - x, r},
        {c + z + x, r},
        {c - z - x, r},
        {c - z + x, r},
        {c - y + z - x, k},
        {c - y + z + x, k},
        {c - y - z - x, k},
        {c - y - z + x, k},
        {c + y + z - x, k},
        {c + y + z + x, k},
        {c + y - z - x, k},
        {c + y - z + x, k},
    }};
    if (angle.size() < kFramingPoints) angle.resize(kFramingPoints);
    float widest = 0;
    for (size_t n = 0; n < kFramingPoints; ++n) {
        angle[n] = Vector3::Angle(forward, points[n].first - eye) * points[n].second;
        widest = std::max(widest, angle[n]);
    }
    return Mathf::Clamp(widest * halfFov, minFov, maxFov);
}

float VV::GetCharaterFov(bool widthMath) {
    float widest = 0;
    for (size_t i = 0; i < Objects.size(); ++i)
        if (Framed(Objects[i].get()))
            widest =
                std::max(widest, GetFocusFov(static_cast<int>(i), kCharacterHalfFov, widthMath));
    return widest;
}

Routine VV::UpdateFov() {
    // The shown character's pose is applied by the next frame.
    co_await NextFrame{};
    if (!CameraPivot) co_return;
    const float h = GetCameraDefaultPosition();
    selectCenterPosition.y = nextSelectCenterPosition.y = h;
    nextSelectCenterPosition.x = selectCenterPosition.x;
    nextSelectCenterPosition.z = selectCenterPosition.z;
    CameraPivot->SetPosition(selectCenterPosition);

    cameraFov = GetCharaterFov(false);
    if (camera) camera->fieldOfView = cameraFov;
    defaultFovCharacter = cameraFov;

    // Straight on, tilted down by a third of the look-at height.
    CameraPivot->SetRotation(Quaternion::LookRotation(Vector3(0, -0.333f * h, 2)));
    startRotationShip = rotationShip = nextRotationShip =
        OrbitAngles::Read(CameraPivot->localEulerAngles());
}

float VV::GetCameraMaxY() const {
    float top = 0;
    for (const auto& part : Objects)
        if (Framed(part.get())) top = std::max(top, part->bounds().max().y);
    return top;
}

float VV::GetCameraMinY() const {
    if (Objects.empty() || !Objects.front()) return 0;
    float bottom = Objects.front()->bounds().min().y;
    for (const auto& part : Objects)
        if (Framed(part.get())) bottom = std::min(bottom, part->bounds().min().y);
    return bottom;
}

Vector3 VV::GetTutorialItemPosition() const {
    if (!camera || tutorialIndex < 0 || tutorialIndex >= static_cast<int>(Objects.size()) ||
        !Objects[size_t(tutorialIndex)])
        return Vector3::zero();
    const Vector3 anchor = Objects[size_t(tutorialIndex)]->bounds().center +
                           Vector3::right() * 0.04f + Vector3::down() * 0.15f;
    return camera->WorldToScreenPoint(anchor);
}

Vector3 VV::GetCharacterCenterPosition() const {
    return camera ? camera->WorldToScreenPoint(selectCenterPosition) : Vector3::zero();
}
