#pragma once
// RenderStats: what the current runtime's drawing has cost since it started — the mesh draw
// calls issued and the bytes of vertex and index data sent to the GPU. Read them before and
// after a frame for that frame's figures; they count, they never time.
#include <cstdint>

namespace Engine {

struct RenderStats {
    std::int64_t drawCalls = 0;
    std::int64_t vertexBytesSent = 0;

    // The current runtime's; outside any runtime, one shared by such code.
    static RenderStats& Current();
};

}  // namespace Engine
