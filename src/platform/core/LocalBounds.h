#pragma once
// LocalBounds: a component that knows the bounds of what it shows in its object's own space (a
// mesh renderer's mesh). Modules that fit themselves to what an object shows (a box collider's
// default size) ask for it here instead of knowing the drawing module.
#include "platform/math/Bounds.h"

namespace Engine {

class LocalBounds {
public:
    // False when there is nothing to bound (no mesh).
    virtual bool localBounds(Bounds* out) const = 0;

protected:
    ~LocalBounds() = default;
};

}  // namespace Engine
