#pragma once
// EdgeSmoothing: a post pass that softens the stair-steps of polygon edges in a finished,
// single-sampled frame (luma edge detection and a blend along the edge, in the manner of FXAA),
// drawn as one full-screen triangle into the bound framebuffer. It costs one texture-read pass
// instead of rasterising every sample of a multisampled frame.
#include <memory>
#include <string>

namespace Engine {

class ShaderProgram;

class EdgeSmoothing {
public:
    // Null with *error when the program cannot be built (needs a current GL context).
    static std::unique_ptr<EdgeSmoothing> Create(std::string* error);
    ~EdgeSmoothing();
    EdgeSmoothing(const EdgeSmoothing&) = delete;
    EdgeSmoothing& operator=(const EdgeSmoothing&) = delete;

    // Draws `texture` (width x height, RGBA) smoothed into the bound framebuffer's viewport.
    void Draw(unsigned texture, int width, int height);

private:
    EdgeSmoothing() = default;
    std::unique_ptr<ShaderProgram> program_;
    unsigned vertexArray_ = 0;
    int texelLocation_ = -1;
};

}  // namespace Engine
