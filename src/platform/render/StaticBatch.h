#pragma once
// StaticBatch: put on the root of scenery that never moves (a background), it merges, once
// before the first frame it is enabled in, the meshes of the MeshRenderers under it that share
// a material into one mesh per material, so that hundreds of flowers draw as a handful of draws.
// Each merged mesh lies in the root's space (moving the root moves it) and is drawn by a new
// child object "Static Batch (<material>)"; the merged renderers are disabled. Renderers stay
// out of a batch when they would not draw the same merged: with their own material instance, a
// transparent shader (drawn by distance), a skinned mesh, or alone in their group. The batch
// owns the merged meshes. A run that defers its loads (a window's, see DeferredAssets) merges in
// the deferred loads' turn instead, so that the first frame does not wait for it.
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/Mesh.h"

namespace Engine {

class MeshRenderer;

class StaticBatch : public Behaviour {
public:
    template <class V>
    void Reflect(V&) {}

    // Merges what is under this object now; later calls merge only renderers added since. The
    // renderers merged.
    int Combine();
    // How many draws the merged meshes replaced with how many.
    int mergedRenderers() const { return merged_; }
    int batches() const { return int(meshes_.size()); }

protected:
    void Start() override;

private:
    std::vector<std::unique_ptr<Mesh>> meshes_;
    int merged_ = 0;
};

}  // namespace Engine
