#pragma once
// Camera: renders what its culling mask lets through, perspective (vertical field of view in
// degrees) or orthographic (half the view's height in world units), looking along its +Z.
// Screen positions are pixels from the bottom left. The engine renders the enabled cameras by
// depth each frame; Render() draws one on demand.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"
#include "platform/render/RenderTexture.h"

namespace Engine {

enum class CameraClearFlags { SolidColor = 0, Depth = 1, Nothing = 2 };

class Camera : public Behaviour {
public:
    float fieldOfView = 60;
    bool orthographic = false;
    float orthographicSize = 5;
    float nearClipPlane = 0.1f;
    float farClipPlane = 100;
    float depth = 0;
    int cullingMask = ~0;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    // Where the camera draws; absent: the screen. Cameras with a target draw before the others.
    Ref<RenderTexture> targetTexture;

    template <class V>
    void Reflect(V& v) {
        v.Field("fieldOfView", fieldOfView);
        v.Field("orthographic", orthographic);
        v.Field("orthographicSize", orthographicSize);
        v.Field("nearClipPlane", nearClipPlane);
        v.Field("farClipPlane", farClipPlane);
        v.Field("depth", depth);
        v.Field("cullingMask", cullingMask);
        v.Field("clearFlags", clearFlags);
        v.Field("backgroundColor", backgroundColor);
    }

    // The enabled camera of the object tagged "MainCamera" — here: the enabled camera with the
    // lowest depth whose object is named "Main Camera", else the first enabled one.
    static Camera* main();
    // Enabled cameras, by depth (ties in hierarchy order).
    static std::vector<Camera*> allCameras();

    // The size of the target texture, or of the screen.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    // Draws what this camera sees now into its target texture, or without one into the framebuffer
    // and viewport bound now (no effect without graphics).
    void Render();

    // From a screen point (pixels from bottom left) into the scene.
    Ray ScreenPointToRay(Vector3 screenPoint) const;
    // Pixels from the bottom left; z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
};

}  // namespace Engine
