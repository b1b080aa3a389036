/*
 * Gives GL tests a windowless device, a small program and a one-call frame, so that a test can
 * compare pixels with exact bytes. The device comes first, because the program and the meshes need
 * its GL context. Draw then takes all three and returns an image that Pixel reads. A failed
 * creation is recorded as a test failure but still returns a null pointer, so callers check it
 * before use.
 */
#pragma once
// Shared by the GL tests: a headless device and a shader that shows one vertex attribute.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "platform/render/GraphicsDevice.h"
#include "platform/render/MeshBuffers.h"
#include "platform/render/ShaderProgram.h"

namespace TestScene {

// uMode picks the attribute shown: 0 colour, 1 normal, 2 uv (blue 0.5).
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
out vec4 vColor;
uniform int uMode;
void main() {
    vColor = uMode == 0 ? aColor : uMode == 1 ? vec4(aNormal, 1.0) : vec4(aUv, 0.5, 1.0);
    gl_Position = vec4(aPosition, 1.0);
}
)";
constexpr const char* kFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
uniform vec4 uTint;
void main() { fragColor = vColor * uTint; }
)";

inline std::unique_ptr<Engine::GraphicsDevice> Headless(int w, int h, int samples = 4,
                                                        bool smoothEdges = false) {
    Engine::DeviceOptions options;
    options.smoothEdges = smoothEdges;
    options.width = w;
    options.height = h;
    options.headless = true;
    options.msaaSamples = samples;
    std::string error;
    auto device = Engine::GraphicsDevice::Create(options, &error);
    EXPECT_TRUE(device) << error;
    return device;
}

inline std::unique_ptr<Engine::ShaderProgram> Program() {
    std::string error;
    auto program = Engine::ShaderProgram::Build(kVertex, kFragment, &error);
    EXPECT_TRUE(program) << error;
    return program;
}

// Clears to black, draws the mesh showing attribute `mode`, and returns the resolved frame.
inline Engine::Image Draw(Engine::GraphicsDevice& device, Engine::ShaderProgram& program,
                          const Engine::MeshBuffers& mesh, int mode = 0) {
    // The frame is ended before it is read, and it is not presented: callers that want the swap
    // call Present themselves.
    device.BeginFrame();
    device.Clear(0, 0, 0, 1);
    const float white[] = {1, 1, 1, 1};
    // White leaves the product in the fragment shader equal to the attribute.
    program.SetVec4("uTint", white);
    program.SetInt("uMode", mode);
    mesh.Draw();
    device.EndFrame();
    return device.ReadFrame();
}

// Widened to int so that gtest prints numbers, not characters.
inline std::array<int, 4> Pixel(const Engine::Image& image, int x, int y) {
    const uint8_t* p = image.pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// The corners are clip coordinates, since the vertex shader passes them through: -1 to 1 spans the
// frame. Both triangles share the diagonal from corner 0 to corner 2.
inline Engine::VertexData Rectangle(float x0, float y0, float x1, float y1) {
    Engine::VertexData data;
    data.positions = {x0, y0, 0, x1, y0, 0, x1, y1, 0, x0, y1, 0};
    data.indices = {0, 1, 2, 0, 2, 3};
    return data;
}

}  // namespace TestScene
