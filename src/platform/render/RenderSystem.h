#pragma once
// RenderSystem: draws the scene of a runtime each frame through a GraphicsDevice — every enabled
// camera by depth, each drawing the enabled mesh renderers its culling mask lets through, lit by
// the scene's lights with soft cartoon shading (wrapped diffuse, sky/ground ambient, rim light).
#include <map>
#include <memory>
#include <string>

#include "platform/render/GraphicsDevice.h"

namespace Engine {

class Camera;
class Runtime;
class ShaderProgram;

class RenderSystem {
public:
    // Installs itself as the runtime's render and present steps; the device must outlive it.
    RenderSystem(Runtime& runtime, GraphicsDevice& device);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    GraphicsDevice& device() { return device_; }
    // The frame drawn last (valid from the end-of-frame phase on).
    Image LastFrame() const { return device_.ReadFrame(); }

private:
    void RenderFrame();
    void RenderCamera(Camera& camera);
    ShaderProgram* Program(const std::string& name);

    Runtime& runtime_;
    GraphicsDevice& device_;
    std::map<std::string, std::unique_ptr<ShaderProgram>> programs_;
};

}  // namespace Engine
