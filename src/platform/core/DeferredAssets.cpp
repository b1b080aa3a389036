#include "platform/core/DeferredAssets.h"

#include "platform/core/Runtime.h"

namespace Engine {

struct DeferredAssets::StandInHandle : ObjectHandle {
    std::string path;
    std::type_index type = typeid(void);
    Loader load = nullptr;
    std::shared_ptr<ObjectHandle> loaded;  // the asset's own handle once it loaded
    void* asLoaded = nullptr;              // the asset as `type`
    bool tried = false;
    bool onRead = false;         // left to its first reader
    std::function<void()> work;  // queued work instead of an asset (no path, no type)
};

// The cast is unchecked, so the handle must be a StandInHandle made for an asset. Without a
// current runtime this returns null but leaves tried unset, so a later read can still load it.
void* LoadDeferredAsset(ObjectHandle& standIn, std::shared_ptr<ObjectHandle>* handle) {
    auto& deferred = static_cast<DeferredAssets::StandInHandle&>(standIn);
    if (!deferred.loaded) {
        // Tried before, failed (its error is logged): no second attempt, no second error.
        if (deferred.tried || !Runtime::HasCurrent()) return nullptr;
        deferred.tried = true;
        Object* object = nullptr;
        deferred.asLoaded = deferred.load(deferred.path, &object);
        if (!deferred.asLoaded) return nullptr;
        deferred.loaded = object->handle();
    }
    if (!deferred.loaded->target) return nullptr;  // destroyed since
    if (handle) *handle = deferred.loaded;
    return deferred.asLoaded;
}

const std::string& DeferredAssetPath(const ObjectHandle& standIn) {
    return static_cast<const DeferredAssets::StandInHandle&>(standIn).path;
}

std::shared_ptr<ObjectHandle> DeferredAssets::StandIn(const std::string& assetPath,
                                                      std::type_index type, Loader load) {
    for (const auto& standIn : standIns_)
        if (standIn->path == assetPath && standIn->type == type) return standIn;
    auto standIn = std::make_shared<StandInHandle>();
    standIn->deferred = true;
    standIn->path = assetPath;
    standIn->type = type;
    standIn->load = load;
    for (const std::string& prefix : onReadPrefixes_)
        if (assetPath.rfind(prefix, 0) == 0) standIn->onRead = true;
    standIns_.push_back(standIn);
    return standIn;
}

void DeferredAssets::LoadOnlyWhenRead(std::string pathPrefix) {
    onReadPrefixes_.push_back(std::move(pathPrefix));
}

void DeferredAssets::Queue(std::function<void()> work) {
    auto item = std::make_shared<StandInHandle>();
    item->work = std::move(work);
    standIns_.push_back(std::move(item));
}

// Returns true after an attempt, even one whose load failed.
bool DeferredAssets::LoadNext() {
    while (next_ < standIns_.size()) {
        // Held here: loading may make further stand-ins, which moves the list.
        std::shared_ptr<StandInHandle> standIn = standIns_[next_++];
        if (standIn->tried || standIn->onRead) continue;
        if (standIn->work) {
            standIn->tried = true;
            // Moved to a local so that what the work captured is released once it has run, though
            // its entry stays in the list.
            std::function<void()> work = std::move(standIn->work);
            work();
        } else {
            LoadDeferredAsset(*standIn, nullptr);
        }
        return true;
    }
    return false;
}

size_t DeferredAssets::waiting() const {
    size_t count = 0;
    for (size_t i = next_; i < standIns_.size(); ++i)
        if (!standIns_[i]->tried && !standIns_[i]->onRead) ++count;
    return count;
}

// With 4 entries not left to their reader and 1 still waiting this gives 0.75; with none it gives
// 1. Entries added later can lower it again.
float DeferredAssets::progress() const {
    size_t total = 0;
    for (const auto& standIn : standIns_)
        if (!standIn->onRead) ++total;
    if (total == 0) return 1.0f;
    return 1.0f - static_cast<float>(waiting()) / static_cast<float>(total);
}

}  // namespace Engine
