#pragma once
// Object: the root of everything the engine owns and hands out by weak reference — scene objects,
// components and loaded assets. Each object has a shared handle that Ref<T> watches; destroying
// the object clears the handle, so every Ref to it reads as absent from then on.
#include <memory>
#include <string>

namespace Engine {

class Object;

// Shared between an object and every Ref to it; `target` becomes null when the object is destroyed.
// A handle marked `deferred` belongs to no object: it stands in for an asset not loaded yet
// (DeferredAssets.h), and a Ref holding it loads the asset when first read.
struct ObjectHandle {
    Object* target = nullptr;
    bool deferred = false;
};

// The asset a deferred handle stands for, loaded on the first call (a failed load is not tried
// again), as the type it was referred to as, with its own handle in *handle; null when it cannot
// be had.
void* LoadDeferredAsset(ObjectHandle& standIn, std::shared_ptr<ObjectHandle>* handle);
// The asset path a deferred handle stands for.
const std::string& DeferredAssetPath(const ObjectHandle& standIn);

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    int GetInstanceID() const { return id_; }

    // True until the object has been destroyed (a pending Destroy still counts as alive).
    bool IsAlive() const { return handle_->target != nullptr; }
    const std::shared_ptr<ObjectHandle>& handle() const { return handle_; }

    // "name (Namespace::Type)", the text form used in logs.
    virtual std::string ToString() const;
    // The object's dynamic C++ type, e.g. "Project::Photos::RTManager".
    std::string TypeFullName() const;

    // Removes the object at the end of the current frame.
    static void Destroy(Object* object);
    // Removes the object at once: lifecycle calls run and Refs read absent before this returns.
    static void DestroyImmediate(Object* object);

protected:
    // Tears the object down; called once. Subclasses run their lifecycle and detach here, then
    // call the base to clear the handle.
    virtual void OnDestroyNow();
    // Marks the handle dead; memory is reclaimed later by the owner.
    void ClearHandle() { handle_->target = nullptr; }

private:
    friend class Runtime;
    std::string name_;
    int id_;
    std::shared_ptr<ObjectHandle> handle_;
    bool destroyPending_ = false;
};

}  // namespace Engine
