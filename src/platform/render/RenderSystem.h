#pragma once
// RenderSystem: draws the scene of a runtime each frame through a GraphicsDevice — every enabled
// camera by depth, each drawing the enabled renderers its culling mask lets through with their
// material's shader variant and then each further pass of the shader the material asks for
// (renderers of a transparent shader after the others, farthest first, not writing depth),
// lit by the brightest directional light and the first two point lights, then the particle
// systems as additive sparkles, then the overlay passes (the user interface) in the order they
// were added, all before the frame is resolved, so presents and captures see them.
// Camera::Render() draws one camera the same way on demand.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/render/GraphicsDevice.h"

namespace Engine {

class Camera;
class Material;
class Mesh;
class Runtime;
class Shader;

// Something drawn over the cameras each frame; owned by the render system, so its GL objects
// go while the device still lives.
class OverlayPass {
public:
    virtual ~OverlayPass() = default;
    // The frame's framebuffer is bound, viewport the whole drawable of `width` x `height`.
    virtual void Draw(int width, int height) = 0;
};

class RenderSystem {
public:
    // Installs itself as the runtime's render and present steps; the device must outlive it.
    RenderSystem(Runtime& runtime, GraphicsDevice& device);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The render system of a runtime; null without graphics.
    static RenderSystem* Of(Runtime& runtime);

    GraphicsDevice& device() { return device_; }
    // The frame drawn last (valid from the end-of-frame phase on).
    Image LastFrame() const { return device_.ReadFrame(); }

    // One camera into the framebuffer and viewport bound now.
    void RenderCamera(Camera& camera);

    OverlayPass* AddOverlay(std::unique_ptr<OverlayPass> pass);
    // The first overlay pass of type T; null without one.
    template <class T>
    T* FindOverlay() const {
        for (const auto& pass : overlays_)
            if (auto* found = dynamic_cast<T*>(pass.get())) return found;
        return nullptr;
    }

private:
    void RenderFrame();
    Shader* ShaderFor(const Material* material);

    Runtime& runtime_;
    GraphicsDevice& device_;
    std::set<std::string> missingShaders_;
    std::unique_ptr<Mesh> sparkles_;
    std::vector<std::unique_ptr<OverlayPass>>
        overlays_;  // reused for every particle system's quads
};

}  // namespace Engine
