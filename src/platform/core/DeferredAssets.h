#pragma once
// DeferredAssets: the assets that references name but nobody has read yet. When a run defers
// references (ResourceCache::SetDeferReferences — a window does, so that its first frame comes
// before the heavy files), a field like "asset:Icons/Fairy" whose file exists reads as a Ref to
// a stand-in; the asset loads when the Ref is first read, or earlier, when the window loop has
// time to spare after a drawn frame (LoadNext). Every reference to the same asset and type
// shares one stand-in, so it loads once; a failed load logs its error once and the references
// read as absent.
//
// Assets under a prefix given to LoadOnlyWhenRead are left to their first reader: large images
// that one screen shows are not worth their memory until that screen opens.
//
// Work that would hold up the first frame as much as a heavy file (building the characters of a
// scene) can wait its turn in the same queue (Queue): LoadNext runs it in the order it came, and
// until it has run it counts as waiting.
//
// As an AsyncOperation it is done once nothing waits, its progress the share of stand-ins and
// work made so far that have been loaded, tried or run.
//
//     while (!deferred.isDone() && timeLeft()) deferred.LoadNext();
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Object.h"

namespace Engine {

class DeferredAssets : public AsyncOperation {
public:
    // Loads the asset and returns it as the type asked for, its Object in *object; null if none.
    using Loader = void* (*)(const std::string& assetPath, Object** object);

    // The stand-in for the asset at `assetPath` loaded as `type` by `load`; the same one for
    // every request of the pair.
    std::shared_ptr<ObjectHandle> StandIn(const std::string& assetPath, std::type_index type,
                                          Loader load);
    // Assets whose path starts with `pathPrefix` ("Frames/") load only when a reference is read.
    void LoadOnlyWhenRead(std::string pathPrefix);
    // Runs `work` when LoadNext comes to it, after what waits already.
    void Queue(std::function<void()> work);
    // Loads the oldest waiting asset, or runs the oldest waiting work; false when none waits.
    bool LoadNext();
    size_t waiting() const;

    bool isDone() const override { return waiting() == 0; }
    float progress() const override;

private:
    struct StandInHandle;
    friend void* LoadDeferredAsset(ObjectHandle& standIn, std::shared_ptr<ObjectHandle>* handle);
    friend const std::string& DeferredAssetPath(const ObjectHandle& standIn);
    std::vector<std::shared_ptr<StandInHandle>> standIns_;  // in the order they were made
    size_t next_ = 0;                                       // none before it waits
    std::vector<std::string> onReadPrefixes_;
};

}  // namespace Engine
