/*
 * Lists cameras in drawing order, draws one on demand, and converts between world points and
 * pixels. The aspect ratio and both screen conversions take their size from pixelWidth() and
 * pixelHeight(), so a target texture overrides the screen throughout. WorldToScreenPoint applies
 * the view matrix and then the projection, and ScreenPointToRay undoes the same two with one
 * inverse.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/ScreenState.h"
#include "platform/math/Vector4.h"
#include "platform/render/RenderSystem.h"

namespace Engine {

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras = Runtime::Current().Enabled<Camera>();
    std::erase_if(cameras, [](Camera* c) { return !c->isActiveAndEnabled(); });
    // The sort is stable so that cameras of equal depth keep the order in which the runtime listed
    // them.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

Camera* Camera::main() {
    auto cameras = allCameras();
    for (Camera* c : cameras)
        if (c->gameObject()->name() == "Main Camera") return c;
    return cameras.empty() ? nullptr : cameras.front();
}

void Camera::Render() {
    RenderSystem* system = RenderSystem::Of(Runtime::Current());
    if (!system) return;
    RenderTexture* target = targetTexture.get();
    if (!target) return system->RenderCamera(*this);
    // Restored after drawing, so a call made while another texture is the target does not redirect
    // later drawing.
    RenderTexture* previous = RenderTexture::active();
    RenderTexture::SetActive(target);
    system->RenderCamera(*this);
    RenderTexture::SetActive(previous);
}

int Camera::pixelWidth() const {
    if (RenderTexture* target = targetTexture.get()) return target->width();
    return Runtime::Current().Service<ScreenState>()->width;
}
int Camera::pixelHeight() const {
    if (RenderTexture* target = targetTexture.get()) return target->height();
    return Runtime::Current().Service<ScreenState>()->height;
}

float Camera::aspect() const {
    const int h = pixelHeight();
    // A height of zero gives 1 instead of a division by zero.
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Scale is fixed at one so that a scaled object does not stretch the view.
    return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one())
        .inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const {
    // Maps pixels to -1..1: at width 800, x = 600 gives 2 * 600 / 800 - 1 = 0.5. The max() guards
    // against an empty target.
    const float x = 2 * screenPoint.x / static_cast<float>(std::max(1, pixelWidth())) - 1;
    const float y = 2 * screenPoint.y / static_cast<float>(std::max(1, pixelHeight())) - 1;
    const Matrix4x4 inverse = (projectionMatrix() * worldToCameraMatrix()).inverse();
    // Unprojecting a near (-1) and a far (1) point serves both projections. The ray starts on the
    // near plane, and screenPoint.z is ignored.
    const Vector3 nearPoint = inverse.MultiplyPoint(Vector3(x, y, -1));
    const Vector3 farPoint = inverse.MultiplyPoint(Vector3(x, y, 1));
    return Ray(nearPoint, farPoint - nearPoint);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = projectionMatrix() * Vector4(view.x, view.y, view.z, 1);
    // Avoids dividing by zero. A point behind the camera still gets x and y; only its negative z
    // tells it apart.
    const float w = clip.w != 0 ? clip.w : 1;
    return Vector3((clip.x / w + 1) * 0.5f * static_cast<float>(pixelWidth()),
                   (clip.y / w + 1) * 0.5f * static_cast<float>(pixelHeight()), view.z);
}

}  // namespace Engine
