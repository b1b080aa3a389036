#pragma once
// Ref<T>: the weak handle by which code refers to a scene object, a component or an asset.
// It never keeps its target alive and reads as absent (null) once the target is destroyed.
#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace Engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) handle_ = static_cast<const Object*>(target)->handle();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        if (!handle_) return nullptr;
        if (handle_->target) return target_;
        return handle_->deferred ? LoadDeferred() : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Two Refs are equal when they name the same live object, or are both absent.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(AsObject()) == static_cast<const void*>(other.AsObject());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }

    // A Ref to the same object as another type, or absent when it is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    void Reset() {
        handle_.reset();
        target_ = nullptr;
    }

    const Object* AsObject() const {
        T* p = get();
        return p ? static_cast<const Object*>(p) : nullptr;
    }

    // A reference to an asset that loads when first read, through a deferred stand-in handle.
    static Ref Deferred(std::shared_ptr<ObjectHandle> standIn) {
        Ref ref;
        ref.handle_ = std::move(standIn);
        return ref;
    }
    // Whether the target is an asset still waiting to load (reading the Ref would load it).
    bool isDeferred() const { return handle_ && !handle_->target && handle_->deferred; }
    // The asset path of a deferred reference; "" for any other.
    std::string deferredPath() const { return isDeferred() ? DeferredAssetPath(*handle_) : ""; }

private:
    // Reading is what loads a deferred asset, so a const read swaps the stand-in for the asset.
    // T may be incomplete here: the stand-in hands the asset over already as a T.
    T* LoadDeferred() const {
        std::shared_ptr<ObjectHandle> handle;
        void* asset = LoadDeferredAsset(*handle_, &handle);
        if (!asset) return nullptr;
        handle_ = std::move(handle);
        target_ = static_cast<T*>(asset);
        return target_;
    }

    mutable std::shared_ptr<ObjectHandle> handle_;
    mutable T* target_ = nullptr;
};

}  // namespace Engine
