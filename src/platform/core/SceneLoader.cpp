/*
 * Turns JSON scene and prefab documents into object trees: build first, then connect references,
 * then wake. The entry points in SceneLoader pass BuildFile a function that drives a Builder,
 * which walks the nodes recursively and leaves reference work in a LoadContext until RunDeferred.
 * Problems are collected in that context while building goes on, and BuildFile decides at the end
 * between waking the roots and destroying them. A prefab instance gets its own context and Builder
 * but shares the chain of prefab paths. The raising and lowering of constructionDepth around the
 * build must stay balanced.
 */
#include "platform/core/SceneLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/ConstructionAccess.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Reflection.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"

namespace Engine {

namespace {

// Transform and rect members, read like reflected fields.
struct TransformFields {
    Vector3 position;
    Vector3 rotation;
    // Starts at one, not zero, so a "transform" that gives just a position doesn't shrink the
    // object to nothing.
    Vector3 scale = Vector3::one();
    template <class V>
    void Reflect(V& v) {
        v.Field("position", position);
        v.Field("rotation", rotation);
        v.Field("scale", scale);
    }
};

struct RectFields {
    // The values for members a "rect" leaves out: "rect": {} gives a 100 by 100 rectangle anchored
    // at the middle of its parent.
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, anchoredPosition, sizeDelta{100, 100},
        pivot{0.5f, 0.5f};
    template <class V>
    void Reflect(V& v) {
        v.Field("anchorMin", anchorMin);
        v.Field("anchorMax", anchorMax);
        v.Field("anchoredPosition", anchoredPosition);
        v.Field("sizeDelta", sizeDelta);
        v.Field("pivot", pivot);
    }
};

// A function-local static is constructed on first use, so a module may register a kind during
// static initialization, whatever the order of the translation units.
std::map<std::string, SceneLoader::NodeKindBuilder>& NodeKinds() {
    static std::map<std::string, SceneLoader::NodeKindBuilder> kinds;
    return kinds;
}

// Searches depth first and returns the first match; `root` itself is not tested. With children A
// (holding a "Hair") and then a direct child "Hair", the one inside A is found.
GameObject* FindDescendant(Transform* root, const std::string& name) {
    for (Transform* child : root->children()) {
        if (child->gameObject()->name() == name) return child->gameObject();
        if (GameObject* found = FindDescendant(child, name)) return found;
    }
    return nullptr;
}

// Objects nest at most this deep, counted from the top of the file being loaded through children
// and prefab instances alike; the builder recurses once a level.
constexpr int kMaxDepth = 64;

class Builder {
public:
    // `chain`: the asset paths of the prefabs being instanced around this point, outermost first.
    Builder(LoadContext& context, std::vector<std::string>& chain)
        : context_(context), chain_(chain) {}

    GameObject* Node(const Json& node, Transform* parent, const std::string& where, int depth);
    // Filled by the functions passed to BuildFile, not by Node; BuildFile wakes or destroys
    // exactly these, and their children go with them.
    std::vector<GameObject*> built;  // top-level objects of this file

private:
    GameObject* Instance(const Json& node, Transform* parent, const std::string& where, int depth);
    // Applies every member of `node` but `skip` to `object`; children nest at depth + 1.
    void Apply(const Json& node, GameObject* object, const std::string& where, bool isInstance,
               int depth, const std::vector<std::string>& skip = {});
    void Components(const Json& list, GameObject* object, const std::string& where);
    GameObject* Kind(const std::string& key, const Json& node, Transform* parent,
                     const std::string& where, int depth);
    LoadContext& context_;
    // Shared by reference with the Builder of each nested prefab; that is how a loop through
    // several files is noticed.
    std::vector<std::string>& chain_;
};

// Makes the place named in error messages: the third unnamed child of Canvas reads `object
// "Canvas" / object 2`.
std::string Describe(const Json& node, size_t index, const std::string& where) {
    std::string self = "object " + std::to_string(index);
    if (node.is_object() && node.contains("name") && node["name"].is_string())
        self = "object \"" + node["name"].get<std::string>() + "\"";
    return where.empty() ? self : where + " / " + self;
}

GameObject* Builder::Node(const Json& node, Transform* parent, const std::string& where,
                          int depth) {
    if (!node.is_object()) return context_.Error(where, "an object must be a JSON object"), nullptr;
    // The outermost node has depth 0, so depths 0 to 63 are built and a node at 64 is refused
    // before anything is created for it.
    if (depth >= kMaxDepth)
        return context_.Error(where, "objects nest too deeply (more than " +
                                         std::to_string(kMaxDepth) +
                                         " levels of children and prefabs)"),
               nullptr;
    // Kinds are tried before "prefab" and in key order. If a node has two registered keys, the
    // first in the map builds it and Apply reports the other as an unknown field.
    for (const auto& [key, build] : NodeKinds())
        if (node.contains(key)) return Kind(key, node, parent, where, depth);
    if (node.contains("prefab")) return Instance(node, parent, where, depth);
    std::string name = "GameObject";
    if (node.contains("name")) {
        if (!node["name"].is_string())
            context_.Error(where, "field \"name\": expected text");
        else
            name = node["name"].get<std::string>();
    }
    // Decided before creation because the transform's type is fixed by Create; Apply casts the
    // transform to RectTransform but never replaces it.
    const bool rect = node.contains("rect");
    GameObject* object = GameObject::Create(
        name, rect ? GameObject::TransformKind::Rect : GameObject::TransformKind::Plain);
    if (parent) object->transform()->SetParent(parent, false);
    Apply(node, object, where, false, depth);
    return object;
}

GameObject* Builder::Instance(const Json& node, Transform* parent, const std::string& where,
                              int depth) {
    if (!node["prefab"].is_string())
        return context_.Error(where, "field \"prefab\": expected text"), nullptr;
    const std::string path = node["prefab"].get<std::string>();
    // Paths are compared as text. With the chain X, A, B and a node asking for A, the search stops
    // at A and the message shows A → B → A, leaving out X, which is not part of the loop.
    const auto loop = std::find(chain_.begin(), chain_.end(), path);
    if (loop != chain_.end()) {
        std::string cycle;
        for (auto it = loop; it != chain_.end(); ++it)
            cycle += *it + " → ";
        return context_.Error(where, "field \"prefab\": \"" + path + "\" includes itself (" +
                                         cycle + path + ")"),
               nullptr;
    }
    Prefab* prefab = Resources::Load<Prefab>(path);
    if (!prefab)
        return context_.Error(where, "field \"prefab\": missing prefab \"" + path + "\""), nullptr;
    // The prefab's own references resolve inside the prefab.
    LoadContext inner(prefab->path);
    Builder builder(inner, chain_);
    chain_.push_back(path);
    // Starts with an empty `where`, so places are given relative to the prefab's own file, while
    // depth + 1 makes the instance count as a level of nesting.
    GameObject* object = builder.Node(prefab->document(), parent, "", depth + 1);
    chain_.pop_back();
    if (object) {
        // For "Ball/Mesh" the head "Ball" must be the root's name and "Mesh" is looked up below
        // it; "Ball" alone gives the root. The lambda sees this one root, so a prefab can't reach
        // into the file that instances it.
        inner.resolver = [object](const std::string& p) -> GameObject* {
            const std::string head = p.substr(0, p.find('/'));
            if (head != object->name()) return nullptr;
            if (p.size() == head.size()) return object;
            Transform* t = object->transform()->Find(p.substr(head.size() + 1));
            return t ? t->gameObject() : nullptr;
        };
        // Must run before the Apply below, which may rename the root: the prefab's references are
        // written with the name its own file gives.
        inner.RunDeferred();
    }
    // BuildFile looks at the outer context alone, so errors left in `inner` would let a broken
    // prefab pass as loaded.
    for (const std::string& e : inner.errors())
        context_.Error(where, e);
    if (!object) return nullptr;
    // The instancing node's own members come last and override the prefab's. References in them go
    // through the outer context and so resolve in the outer file.
    Apply(node, object, where, true, depth);
    return object;
}

GameObject* Builder::Kind(const std::string& key, const Json& node, Transform* parent,
                          const std::string& where, int depth) {
    std::string why;
    // The key comes from the registry itself, so operator[] finds an existing entry here and never
    // adds a null builder.
    GameObject* object = NodeKinds()[key](node, parent, &why);
    if (!object) return context_.Error(where, "field \"" + key + "\": " + why), nullptr;
    if (node.contains("nodes")) {
        const Json& nodes = node["nodes"];
        if (!nodes.is_object()) {
            context_.Error(where, "field \"nodes\": expected an object of node names");
        } else {
            for (auto it = nodes.begin(); it != nodes.end(); ++it) {
                const std::string at =
                    where + (where.empty() ? "" : " / ") + "node \"" + it.key() + "\"";
                // Looked up before Apply adds this node's "children", so a name here can match
                // just what the kind's builder made.
                GameObject* target = FindDescendant(object->transform(), it.key());
                if (!target) {
                    context_.Error(at, "no node of that name in " + node[key].dump());
                    continue;
                }
                // The is_object test sits in the loop condition because key() throws on an
                // iterator over a list; a value that is no object skips the loop and is reported
                // below.
                for (auto m = it.value().begin(); it.value().is_object() && m != it.value().end();
                     ++m)
                    if (m.key() != "components")
                        context_.Error(at, "unknown field \"" + m.key() + "\"");
                if (!it.value().is_object())
                    context_.Error(at, "expected an object");
                else if (it.value().contains("components"))
                    Components(it.value()["components"], target, at);
            }
        }
    }
    // The kind's key and "nodes" are already handled and would otherwise be reported as unknown
    // fields.
    Apply(node, object, where, true, depth, {key, "nodes"});
    return object;
}

// Unknown members and wrong values are recorded and the loop goes on, so one bad member doesn't
// hide the rest; BuildFile then discards the whole result. `isInstance` is true when the object
// came from a prefab or a kind's builder.
void Builder::Apply(const Json& node, GameObject* object, const std::string& where, bool isInstance,
                    int depth, const std::vector<std::string>& skip) {
    // A JSON object iterates in sorted key order, not file order: "children" are built before
    // "components", and "rect" is applied before "transform".
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
        const Json& value = it.value();
        const std::string at = where;
        if (key == "name") {
            // An ordinary object already got its name in Node, at creation; an instance arrives
            // with the name from its prefab or builder and is renamed here.
            if (isInstance && value.is_string()) object->SetName(value.get<std::string>());
        } else if (key == "prefab") {
        } else if (key == "active") {
            if (!value.is_boolean())
                context_.Error(at, "field \"active\": expected true or false");
            else
                object->SetActive(value.get<bool>());
        } else if (key == "layer") {
            // The type test comes first because get<int> throws on text, lists and objects.
            if (!value.is_number_integer() || value.get<int>() < 0 || value.get<int>() > 31)
                context_.Error(at, "field \"layer\": expected an integer from 0 to 31");
            else
                object->SetLayer(value.get<int>());
        } else if (key == "transform") {
            // Starts from defaults, not from the object's current values: an instance whose
            // "transform" gives just a rotation also gets default position and scale, not the
            // prefab's.
            TransformFields t;
            ReadFields(value, t, ReadState{context_, at + (at.empty() ? "" : ", ") + "transform"});
            Transform* tr = object->transform();
            tr->SetLocalPosition(t.position);
            tr->SetLocalEulerAngles(t.rotation);
            tr->SetLocalScale(t.scale);
        } else if (key == "rect") {
            // Null for an instance whose root was built without a RectTransform; an ordinary node
            // with "rect" was created with one.
            auto* rt = dynamic_cast<RectTransform*>(object->transform());
            if (!rt) {
                context_.Error(at, "field \"rect\": this object has no RectTransform");
                continue;
            }
            RectFields r;
            ReadFields(value, r, ReadState{context_, at + (at.empty() ? "" : ", ") + "rect"});
            rt->SetAnchorMin(r.anchorMin);
            rt->SetAnchorMax(r.anchorMax);
            rt->SetAnchoredPosition(r.anchoredPosition);
            rt->SetSizeDelta(r.sizeDelta);
            rt->SetPivot(r.pivot);
        } else if (key == "components") {
            Components(value, object, at);
        } else if (key == "children") {
            if (!value.is_array()) {
                context_.Error(at, "field \"children\": expected a list");
                continue;
            }
            // The returned pointer isn't needed: a child attaches itself to its parent, and a null
            // result has already been recorded as an error.
            for (size_t i = 0; i < value.size(); ++i)
                Node(value[i], object->transform(), Describe(value[i], i, at), depth + 1);
        } else {
            context_.Error(at, "unknown field \"" + key + "\"");
        }
    }
}

void Builder::Components(const Json& list, GameObject* object, const std::string& where) {
    if (!list.is_array()) return context_.Error(where, "field \"components\": expected a list");
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& c = list[i];
        std::string at = where + (where.empty() ? "" : ", ") + "component " + std::to_string(i);
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            context_.Error(at, "a component needs a \"type\" member naming its type");
            continue;
        }
        const std::string type = c["type"].get<std::string>();
        // Once the type is known the place names it instead of the index: "component 1" becomes
        // "component Camera".
        at = where + (where.empty() ? "" : ", ") + "component " + type;
        const TypeInfo* info = TypeRegistry::Find(type);
        if (!info || !info->addComponent) {
            context_.Error(at, "unknown component type \"" + type + "\"");
            continue;
        }
        // Null means the object already has this component and may hold just one, which also
        // happens when an instance adds a component its prefab already has.
        Component* component = info->addComponent(*object);
        if (!component) {
            context_.Error(at, "placed twice; this component goes at most once on an object");
            continue;
        }
        FieldReader reader(c, ReadState{context_, at});
        info->read(*component, reader);
        // "type" and "enabled" are handled here and not by the type's own read, so they are passed
        // as known names.
        reader.CheckUnknown({"type", "enabled"});
        if (c.contains("enabled")) {
            auto* behaviour = dynamic_cast<Behaviour*>(component);
            if (!c["enabled"].is_boolean() || !behaviour)
                context_.Error(at, "field \"enabled\": expected true or false on a behaviour");
            else
                behaviour->SetEnabled(c["enabled"].get<bool>());
        }
    }
}

// Builds with lifecycle held back, resolves references, then either wakes the objects or, on
// error, removes them as if they had never been.
template <class BuildFn>
bool BuildFile(LoadContext& context, BuildFn build, std::vector<GameObject*>* roots,
               std::string* error) {
    Runtime& runtime = Runtime::Current();
    // A count, not a flag, so a build nested in another one doesn't end the outer one's hold when
    // it finishes.
    ++runtime.constructionDepth;
    std::vector<std::string> chain;
    Builder builder(context, chain);
    build(builder);
    // Held as Ref, not as raw pointers, because waking one root runs component code that may
    // destroy another; the null tests below depend on it.
    std::vector<Ref<GameObject>> built(builder.built.begin(), builder.built.end());
    // Captures the local `built`, so the resolver must not be used after this function returns.
    // Roots may share a name: if the first "Canvas" has no "Gate", "Canvas/Gate" is still tried in
    // the next, while plain "Canvas" gives the first.
    context.resolver = [&built](const std::string& path) -> GameObject* {
        const std::string head = path.substr(0, path.find('/'));
        for (auto& root : built) {
            if (!root || root->name() != head) continue;
            if (path.size() == head.size()) return root.get();
            if (Transform* t = root->transform()->Find(path.substr(head.size() + 1)))
                return t->gameObject();
        }
        return nullptr;
    };
    // Runs after the last object is built, so a reference may point to an object that stands later
    // in the file.
    context.RunDeferred();
    --runtime.constructionDepth;
    // All or nothing: one wrong field in the last object removes the earlier ones too. This
    // happens before Finish, so nothing is woken for a file that fails.
    if (!context.ok()) {
        for (auto& root : built)
            if (root) Object::DestroyImmediate(root.get());
        if (error) *error = context.FirstError();
        return false;
    }
    for (auto& root : built) {
        if (root) ConstructionAccess::Finish(root.get());
    }
    // Collected after waking, so a root destroyed by its own components is left out; callers
    // therefore test for an empty list even after success.
    if (roots)
        for (auto& root : built)
            if (root) roots->push_back(root.get());
    return true;
}

// `error` must not be null, as it is written directly; `text` is set only on success.
bool ReadTextFile(const std::string& file, std::string* text, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return *error = file + ": cannot be read", false;
    std::ostringstream out;
    out << in.rdbuf();
    *text = out.str();
    return true;
}

}  // namespace

namespace SceneLoader {

bool LoadInto(const std::string& assetPath, Scene* scene, std::string* error) {
    Runtime& runtime = Runtime::Current();
    const std::string file = runtime.resources().Locate(assetPath, {".json"});
    if (file.empty())
        return *error = "scene \"" + assetPath + "\" not found in the asset folders", false;
    std::string text;
    if (!ReadTextFile(file, &text, error)) return false;
    return LoadText(text, file, scene, error);
}

bool LoadText(const std::string& text, const std::string& file, Scene* scene, std::string* error) {
    Runtime& runtime = Runtime::Current();
    // The last argument turns exceptions off: malformed text gives a discarded value, tested next.
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) return *error = file + ": not valid JSON", false;
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array())
        return *error = file + ": a scene needs an \"objects\" list", false;
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "objects")
            return *error = file + ": unknown field \"" + it.key() + "\"", false;
    // Create takes no scene, so the target scene is made active before building. It comes after
    // the shape checks, so a malformed file leaves the active scene as it was.
    runtime.SetActiveScene(scene);
    LoadContext context(file);
    return BuildFile(
        context,
        [&](Builder& b) {
            const Json& objects = document["objects"];
            for (size_t i = 0; i < objects.size(); ++i)
                if (GameObject* g = b.Node(objects[i], nullptr, Describe(objects[i], i, ""), 0))
                    b.built.push_back(g);
        },
        nullptr, error);
}

// Going through a "prefab" node puts the prefab's own path on the chain, so a prefab that contains
// itself is caught at the first repeat. The wrapper takes depth 0 and the prefab's root depth 1.
GameObject* Instantiate(const Prefab& prefab, Transform* parent, std::string* error) {
    LoadContext context(prefab.path);
    // The whole prefab is one node; wrapping it lets BuildFile treat it like a scene's object.
    Json wrapper = Json::object({{"prefab", Resources::PathOf(&prefab)}});
    std::vector<GameObject*> roots;
    bool ok = BuildFile(
        context,
        [&](Builder& b) {
            if (GameObject* g = b.Node(wrapper, parent, "", 0)) b.built.push_back(g);
        },
        &roots, error);
    return ok && !roots.empty() ? roots.front() : nullptr;
}

// References in `node` resolve within the new subtree, not among the objects around `parent`.
GameObject* InstantiateNode(const Json& node, const std::string& file, Transform* parent,
                            std::string* error) {
    LoadContext context(file);
    std::vector<GameObject*> roots;
    bool ok = BuildFile(
        context,
        [&](Builder& b) {
            if (GameObject* g = b.Node(node, parent, "", 0)) b.built.push_back(g);
        },
        &roots, error);
    return ok && !roots.empty() ? roots.front() : nullptr;
}

void RegisterNodeKind(const std::string& key, NodeKindBuilder build) {
    // Node tests kinds before anything else, so a kind called "transform" would take over each
    // node that has a transform.
    for (const char* member : {"name", "active", "layer", "transform", "rect", "components",
                               "children", "prefab", "nodes"})
        if (key == member)
            throw std::logic_error("node kind \"" + key + "\" is a member of every node");
    // emplace keeps an existing entry, so registering the same builder again changes nothing and a
    // module's registration may run twice.
    auto [it, added] = NodeKinds().emplace(key, build);
    if (!added && it->second != build)
        throw std::logic_error("node kind \"" + key + "\" is registered twice, by two builders");
}

}  // namespace SceneLoader

GameObject* Instantiate(const Prefab* prefab, Transform* parent) {
    if (!prefab) return nullptr;
    std::string error;
    GameObject* object = SceneLoader::Instantiate(*prefab, parent, &error);
    if (!object) Debug::LogError(error);
    return object;
}

}  // namespace Engine
