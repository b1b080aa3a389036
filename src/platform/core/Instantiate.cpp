/*
 * Clones an object with its components and children in two passes. Copier::Copy first builds the
 * new tree and copies poses and fields, noting which copy stands for which original.
 * RemapReferences then sets the references, which has to wait until every copy exists because a
 * component may refer to one built later. Activation is held back during both passes, so component
 * callbacks first run on a complete copy.
 */
#include "platform/core/Instantiate.h"

#include <typeindex>
#include <unordered_map>

#include "platform/core/Behaviour.h"
#include "platform/core/ConstructionAccess.h"
#include "platform/core/Debug.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeRegistry.h"

namespace Engine {

namespace {

// Keeps the type info found in the first pass, so the second needs no lookup.
struct Pair {
    const Component* original;
    Component* copy;
    const TypeInfo* info;
};

class Copier {
public:
    GameObject* Copy(const GameObject* original, Transform* parent) {
        const auto kind = dynamic_cast<const RectTransform*>(original->transform())
                              ? GameObject::TransformKind::Rect
                              : GameObject::TransformKind::Plain;
        GameObject* copy = GameObject::Create(original->name(), kind);
        // Object and transform are both entered, since a reference may name either.
        map_[original] = copy;
        map_[original->transform()] = copy->transform();
        // Parented before the pose is written, so the local values that follow are relative to the
        // new parent.
        if (parent) copy->transform()->SetParent(parent, false);
        CopyPose(*original->transform(), copy->transform());
        copy->SetLayer(original->layer());
        // Stores only the flag, because objects created while constructionDepth is raised are
        // still constructing.
        copy->SetActive(original->activeSelf());
        for (Component* c : original->components()) {
            if (c == original->transform()) continue;
            const TypeInfo* info = TypeRegistry::Find(std::type_index(typeid(*c)));
            if (!info || !info->addComponent) {
                Debug::LogError("Instantiate: " + original->name() + " has a " + c->TypeFullName() +
                                ", which is not a registered component; the copy goes without it");
                continue;
            }
            Component* added = info->addComponent(*copy);
            CopyFields(*c, added, *info, original->name());
            // The enabled state is carried over separately from the fields.
            if (auto* b = dynamic_cast<const Behaviour*>(c))
                static_cast<Behaviour*>(added)->SetEnabled(b->enabled());
            map_[c] = added;
            pairs_.push_back({c, added, info});
        }
        for (Transform* child : original->transform()->children())
            Copy(child->gameObject(), copy->transform());
        return copy;
    }

    // Every reference of a copy names what the original's names, or its copy.
    void RemapReferences() {
        // Both visits must meet the references in the same order, as targets are matched by
        // position. If a component refers to its own child and to an outside object, the copy gets
        // the child's copy and the same outside object. Null stays null.
        for (const Pair& p : pairs_) {
            if (!p.info->visitReferences) continue;
            std::vector<Object*> targets;
            // Returns each target as it came, so visiting the original leaves it unchanged.
            ReferenceVisitor collect([&](Object* target) {
                targets.push_back(target);
                return target;
            });
            p.info->visitReferences(const_cast<Component&>(*p.original), collect);
            size_t next = 0;
            ReferenceVisitor apply([&](Object* current) -> Object* {
                if (next >= targets.size()) return current;
                Object* target = targets[next++];
                auto it = map_.find(target);
                return it != map_.end() ? it->second : target;
            });
            p.info->visitReferences(*p.copy, apply);
        }
    }

private:
    static void CopyPose(const Transform& from, Transform* to) {
        to->SetLocalPosition(from.localPosition());
        to->SetLocalRotation(from.localRotation());
        to->SetLocalScale(from.localScale());
        const auto* rf = dynamic_cast<const RectTransform*>(&from);
        auto* rt = dynamic_cast<RectTransform*>(to);
        if (!rf || !rt) return;
        rt->SetAnchorMin(rf->anchorMin());
        rt->SetAnchorMax(rf->anchorMax());
        rt->SetPivot(rf->pivot());
        rt->SetSizeDelta(rf->sizeDelta());
        rt->SetAnchoredPosition(rf->anchoredPosition());
    }

    // Goes through JSON: the original writes its fields and the copy reads them back. A type that
    // lacks either function keeps its default values.
    static void CopyFields(const Component& from, Component* to, const TypeInfo& info,
                           const std::string& objectName) {
        if (!info.write || !info.read) return;
        FieldWriter writer;
        info.write(const_cast<Component&>(from), writer);
        // References are set afterwards from the original's targets, so the in-file paths
        // written here are never resolved.
        LoadContext context("Instantiate");
        FieldReader reader(writer.json(), ReadState{context, objectName + " / " + info.name});
        info.read(*to, reader);
        if (!context.ok()) Debug::LogError(context.FirstError());
    }

    std::unordered_map<const Object*, Object*> map_;
    std::vector<Pair> pairs_;
};

}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original || !original->IsAlive() || !Runtime::HasCurrent()) return nullptr;
    Runtime& runtime = Runtime::Current();
    ++runtime.constructionDepth;
    Copier copier;
    GameObject* copy = copier.Copy(original, parent);
    copy->SetName(original->name() + "(Clone)");
    if (!parent) {
        // Copy has set local values. An original at local x 2 under an unrotated, unscaled parent
        // at x 10 gives a top-level copy at x 12, not 2. Scale keeps its local value.
        copy->transform()->SetPosition(original->transform()->position());
        copy->transform()->SetRotation(original->transform()->rotation());
    }
    copier.RemapReferences();
    // Lowered before Finish, so objects that callbacks create there are activated at once, unless
    // an outer construction is still under way.
    --runtime.constructionDepth;
    // If the copy is destroyed during Finish, the caller gets null and not a dangling pointer.
    Ref<GameObject> alive(copy);
    ConstructionAccess::Finish(copy);
    return alive.get();
}

}  // namespace Engine
