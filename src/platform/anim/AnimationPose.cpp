/*
 * Holds sampled values per object apart from the scene, so that poses can be mixed before anything
 * changes. Clips fill entries through At, Blend combines two poses into a new one, and Apply
 * writes the result to the objects. An unset channel means the pose has no say in it.
 */
#include "platform/anim/AnimationPose.h"

#include "platform/anim/AnimationClip.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"

namespace Engine {

// Finds or creates the one entry of an object. The reference lasts only until an entry for another
// object is added, as the vector may then move.
AnimationPose::Entry& AnimationPose::At(GameObject* object) {
    for (Entry& e : entries_)
        if (e.object == object) return e;
    Entry entry;
    entry.object = object;
    entries_.push_back(std::move(entry));
    return entries_.back();
}

namespace {

// A channel set on one side only is taken whole, whatever the weight: a position only in a stays
// the same at t = 0.9.
template <class T, class Mix>
std::optional<T> MixOptional(const std::optional<T>& a, const std::optional<T>& b, Mix mix) {
    if (a && b) return mix(*a, *b);
    return a ? a : b;
}

AnimationPose::Entry BlendEntry(const AnimationPose::Entry& a, const AnimationPose::Entry& b,
                                float t) {
    AnimationPose::Entry out;
    out.object = a.object;
    auto lerp3 = [t](Vector3 x, Vector3 y) { return Vector3::LerpUnclamped(x, y, t); };
    out.position = MixOptional(a.position, b.position, lerp3);
    out.scale = MixOptional(a.scale, b.scale, lerp3);
    out.rotation = MixOptional(a.rotation, b.rotation, [t](Quaternion x, Quaternion y) {
        return Quaternion::Slerp(x, y, t);
    });
    // A flag cannot be mixed, so it switches halfway; t = 0.5 already takes b's.
    out.active = MixOptional(a.active, b.active, [t](bool x, bool y) { return t < 0.5f ? x : y; });
    // Starts from a's values and merges b's: 2 and 6 under one name at t = 0.25 give 3, while a
    // name only b has is copied.
    out.values = a.values;
    for (auto& [name, value] : b.values) {
        auto it = out.values.find(name);
        out.values[name] =
            it == out.values.end() ? value : Mathf::LerpUnclamped(it->second, value, t);
    }
    return out;
}

}  // namespace

AnimationPose AnimationPose::Blend(const AnimationPose& a, const AnimationPose& b, float t) {
    AnimationPose out;
    for (const Entry& ea : a.entries_) {
        const Entry* eb = nullptr;
        for (const Entry& e : b.entries_)
            if (e.object == ea.object) eb = &e;
        out.entries_.push_back(eb ? BlendEntry(ea, *eb, t) : ea);
    }
    // Objects found only in b follow those of a, unblended.
    for (const Entry& eb : b.entries_) {
        bool seen = false;
        for (const Entry& e : a.entries_)
            seen = seen || e.object == eb.object;
        if (!seen) out.entries_.push_back(eb);
    }
    return out;
}

void AnimationPose::Apply() const {
    for (const Entry& e : entries_) {
        // Entries whose object is null or no longer alive are skipped, and the rest still apply.
        if (!e.object || !e.object->IsAlive()) continue;
        Transform* t = e.object->transform();
        if (e.position) t->SetLocalPosition(*e.position);
        if (e.rotation) t->SetLocalRotation(*e.rotation);
        if (e.scale) t->SetLocalScale(*e.scale);
        // Names without a registered setter are passed over silently.
        for (auto& [name, value] : e.values)
            if (const AnimationClip::PropertySetter* set = AnimationClip::FindProperty(name))
                (*set)(*e.object, value);
        // Last, so that deactivating lifecycle calls see the rest of the pose.
        if (e.active && e.object->activeSelf() != *e.active) e.object->SetActive(*e.active);
    }
}

}  // namespace Engine
