/*
 * Carries out the life of a scene object: creation with its transform, activation down the
 * hierarchy, attaching and detaching components, and destruction. An object's effective state is
 * its own flag combined with its parent's, and RefreshActivation is where a change of it reaches
 * components and children. Component callbacks can destroy, move or switch objects midway, so the
 * loops that run them go over copied lists of Refs and check each entry before use. While
 * constructing_ is set, activation is held back.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace Engine {

namespace {

// An empty rest, as from "Canvas/", names the root itself. An inactive match gives null, which
// lets Find go on to the next root of the same name.
GameObject* FindByPathUnder(Transform* root, const std::string& rest) {
    Transform* found = rest.empty() ? root : root->Find(rest);
    return found && found->gameObject()->activeInHierarchy() ? found->gameObject() : nullptr;
}

}  // namespace

GameObject::GameObject(const std::string& name, TransformKind kind, Scene* scene) : scene_(scene) {
    Object::SetName(name);
    std::unique_ptr<Transform> t;
    if (kind == TransformKind::Rect)
        t = std::make_unique<RectTransform>();
    else
        t = std::make_unique<Transform>();
    // The component list owns the transform and transform_ only points to it. It goes in first,
    // before any component can be attached.
    transform_ = t.get();
    t->gameObject_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

// Makes a scene when none is active. During a construction the object stays inactive with
// constructing_ set; otherwise it is activated before it is returned.
GameObject* GameObject::Create(const std::string& name, TransformKind kind) {
    Runtime& runtime = Runtime::Current();
    Scene* scene = runtime.activeScene();
    if (!scene) scene = runtime.CreateScene("Untitled", "", -1);
    auto owned = std::unique_ptr<GameObject>(new GameObject(name, kind, scene));
    GameObject* object = runtime.Adopt(std::move(owned));
    // This entry is a plain pointer, which OnDestroyNow erases before the object is released.
    scene->roots_.push_back(object);
    if (runtime.constructionDepth > 0)
        object->constructing_ = true;
    else
        object->RefreshActivation(true);
    return object;
}

// Only the first slash matters here: "Canvas/Lobby/Start" becomes head "Canvas", compared with the
// root names, and rest "Lobby/Start", looked up below that root.
GameObject* GameObject::Find(const std::string& nameOrPath) {
    const bool isPath = nameOrPath.find('/') != std::string::npos;
    std::string head = isPath ? nameOrPath.substr(0, nameOrPath.find('/')) : nameOrPath;
    std::string rest = isPath ? nameOrPath.substr(nameOrPath.find('/') + 1) : "";
    for (auto& scene : Runtime::Current().scenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (isPath) {
                if (root->name() == head)
                    if (GameObject* g = FindByPathUnder(root->transform(), rest)) return g;
                continue;
            }
            // A plain name matches at any depth, parents first.
            std::vector<Transform*> stack{root->transform()};
            // Taken from the front and refilled at the back, the list works as a queue: a root's
            // whole level is compared before the next deeper one.
            while (!stack.empty()) {
                Transform* t = stack.front();
                stack.erase(stack.begin());
                if (t->gameObject()->name() == nameOrPath && t->gameObject()->activeInHierarchy())
                    return t->gameObject();
                stack.insert(stack.end(), t->children().begin(), t->children().end());
            }
        }
    }
    return nullptr;
}

Scene* GameObject::scene() const {
    return scene_;
}

void GameObject::SetName(std::string name) {
    Object::SetName(std::move(name));
}

std::string GameObject::ToString() const {
    return name() + " (" + TypeFullName() + ")";
}

// Clamping (40 becomes 31, -1 becomes 0) keeps the layer a valid index into the 32 lists per kind
// in FrameLists. The old value is passed on because those lists are still filed under it.
void GameObject::SetLayer(int layer) {
    const int old = layer_;
    layer_ = std::clamp(layer, 0, 31);
    if (layer_ != old && Runtime::HasCurrent())
        Runtime::Current().frameLists().LayerChanged(this, old);
}

bool GameObject::constructing() const {
    return constructing_;
}

// The flag is kept even when the parent is inactive; the object then stays inactive until the
// parent's own refresh reaches it. During construction only the flag is stored.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (constructing_) return;
    Transform* parent = transform_->parent();
    RefreshActivation(parent ? parent->gameObject()->activeInHierarchy() : true);
    // A shown or hidden rectangle changes its parent's layout.
    if (IsAlive()) transform_->OnPoseChanged();
}

// Clears the flags of the whole subtree and activates nothing; that takes a separate
// RefreshActivation.
void GameObject::FinishConstruction() {
    constructing_ = false;
    for (Transform* child : transform_->children())
        child->gameObject()->FinishConstruction();
}

// Changes run parents first: this object's components, then its children. An unchanged object runs
// no callbacks but still passes its state on.
void GameObject::RefreshActivation(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    Ref<GameObject> self(this);
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        if (now)
            ActivateComponents();
        else
            DeactivateComponents();
        // A component callback may have destroyed this object, and the members must not be touched
        // after that.
        if (!self) return;
    }
    std::vector<Ref<GameObject>> children;
    for (Transform* child : transform_->children())
        children.emplace_back(child->gameObject());
    for (auto& child : children) {
        if (!child || !self) continue;
        // A callback may have moved the child elsewhere, where this object's state no longer
        // applies to it.
        if (child->transform()->parent() != transform_) continue;
        child->RefreshActivation(activeInHierarchy_);
    }
}

void GameObject::ActivateComponents() {
    std::vector<Ref<Component>> list;
    for (auto& c : components_)
        list.emplace_back(c.get());
    for (auto& c : list) {
        // If a callback switches the object off again, the remaining components are not activated.
        if (!c || !activeInHierarchy_) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->Activate();
    }
}

void GameObject::DeactivateComponents() {
    std::vector<Ref<Component>> list;
    for (auto& c : components_)
        list.emplace_back(c.get());
    for (auto& c : list) {
        if (!c || activeInHierarchy_) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->Deactivate();
    }
}

// The owner is set and the component stored before Activate, so its callbacks can already reach
// the object and its other components.
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    auto* b = dynamic_cast<Behaviour*>(raw);
    if (b && Runtime::HasCurrent()) Runtime::Current().frameLists().OrderChanged();
    if (b && activeInHierarchy_ && !constructing_) b->Activate();
}

void GameObject::RefuseSecond(const std::string& typeName) const {
    // While a file builds the object its loader reports this, naming the file.
    if (!constructing_)
        Debug::LogError(typeName + " is placed at most once on an object; not added again to \"" +
                        name() + "\"");
}

// Taken off the list before it is handed to Bury, so lookups no longer meet it. Without a runtime
// it is destroyed on return.
void GameObject::Detach(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](auto& c) { return c.get() == component; });
    if (it == components_.end()) return;
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
    if (Runtime::HasCurrent()) Runtime::Current().Bury(std::move(owned));
}

std::vector<Component*> GameObject::components() const {
    std::vector<Component*> out;
    for (auto& c : components_)
        if (c->IsAlive()) out.push_back(c.get());
    return out;
}

void GameObject::OnDestroyNow() {
    Ref<GameObject> self(this);
    if (activeInHierarchy_) {
        // Cleared before the call, since DeactivateComponents passes over everything while the
        // object still counts as active.
        activeInHierarchy_ = false;
        DeactivateComponents();
        // Children go inactive with their parent.
        std::vector<Ref<GameObject>> children;
        for (Transform* child : transform_->children())
            children.emplace_back(child->gameObject());
        for (auto& child : children)
            if (child) child->RefreshActivation(false);
    }
    // Own components (the Transform last), then the children.
    std::vector<Ref<Component>> list;
    for (auto& c : components_)
        if (c.get() != transform_) list.emplace_back(c.get());
    for (auto& c : list)
        if (c) c->OnDestroyNow();
    std::vector<Ref<GameObject>> children;
    for (Transform* child : transform_->children())
        children.emplace_back(child->gameObject());
    for (auto& child : children)
        if (child) DestroyImmediate(child.get());

    transform_->DetachFromParent();
    // Has an effect only for a top-level object; others are not among the scene's roots.
    if (scene_) std::erase(scene_->roots_, this);
    ClearHandle();
    // The transform was left out of the component loop above, so its handle is cleared here.
    transform_->ClearHandle();
    if (Runtime::HasCurrent()) {
        if (auto owned = Runtime::Current().Release(this))
            Runtime::Current().Bury(std::move(owned));
    }
}

void GameObject::SendMessage(const std::string& method) {
    std::vector<Ref<Component>> targets;
    for (Component* c : components())
        targets.emplace_back(c);
    for (const Ref<Component>& c : targets) {
        if (!c) continue;  // destroyed by an earlier call
        // typeid of the dereferenced pointer gives the component's actual class. Unregistered
        // classes, and methods that take an argument, are passed over.
        const TypeInfo* info = TypeRegistry::Find(std::type_index(typeid(*c.get())));
        const MethodInfo* m = info ? info->FindMethod(method) : nullptr;
        if (m && m->argument == MethodArgumentKind::None) m->invoke(*c.get(), MethodArgument{});
    }
}

}  // namespace Engine
