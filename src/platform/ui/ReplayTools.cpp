/*
 * Turns a written target into a point on the screen for replays, and lists the visible controls as
 * JSON. InstallReplayTools registers two locators and a state provider, which read the live scenes
 * at the time they are called. A locator either returns true with `point` set, or false with the
 * reason in `why`. Controls are found by handler through FindVisibleControls, objects by walking
 * the scene roots.
 */
#include "platform/ui/ReplayTools.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/ScreenState.h"
#include "platform/core/StateProviders.h"
#include "platform/input/ReplayTargets.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/VisibleControls.h"

namespace Engine::UI {

namespace {

// A target without an argument accepts a binding with any argument or none; a target with one
// needs an equal argument on the same binding.
bool Bound(const VisibleControl& control, const ControlTarget& target) {
    for (const ControlBinding& binding : control.bindings)
        if (binding.handler == target.handler &&
            (!target.argument || binding.argument == target.argument))
            return true;
    return false;
}

bool LocateControl(Runtime& runtime, const std::string& text, Vector2* point, std::string* why) {
    ControlTarget target;
    if (!ParseControlTarget(text, &target, why)) return false;
    // Two counts, so that a failure can tell a missing control from one that is there but takes no
    // presses.
    int bound = 0, matches = 0;
    for (const VisibleControl& control : FindVisibleControls(runtime)) {
        if (!Bound(control, target)) continue;
        ++bound;
        if (!control.interactable) continue;
        // The index counts from 1 and skips controls that are not interactable: if the first of
        // three bound controls is disabled, index 2 picks the third.
        if (++matches == target.index) {
            *point = control.rect.center();
            return true;
        }
    }
    // Reached when fewer controls matched than the index asks for. Index 3 with one match reports
    // "only 1 visible, interactable control is bound to" the handler.
    const std::string what = target.handler + (target.argument ? " with that argument" : "");
    if (bound == 0)
        *why = "no visible control is bound to " + what;
    else if (matches == 0)
        *why = "the visible controls bound to " + what + " are not interactable";
    else
        *why = "only " + std::to_string(matches) + " visible, interactable control" +
               (matches == 1 ? " is" : "s are") + " bound to " + what;
    return false;
}

// A rectangle a person could see: not empty, on screen, not faded out by its groups.
bool OnScreen(const GameObject* object, const Rect& rect, const ScreenState& screen) {
    // The comparisons are strict, so a rectangle that merely touches an edge, such as one whose
    // xMax is 0, does not count.
    const bool overlaps = rect.xMax() > 0 && rect.yMax() > 0 && rect.xMin() < screen.width &&
                          rect.yMin() < screen.height;
    return rect.width > 0 && rect.height > 0 && overlaps && CanvasGroup::EffectOn(object).alpha > 0;
}

bool LocateObject(Runtime& runtime, const std::string& path, Vector2* point, std::string* why) {
    // The search starts after the leading slash, which the path must have. "/Menu/Panel/Play"
    // finds the slash at 5, giving the root "Menu" and the rest "Panel/Play"; "/Menu" alone leaves
    // the rest empty and means the root itself.
    const std::size_t slash = path.find('/', 1);
    const std::string rootName = path.substr(1, slash == std::string::npos ? slash : slash - 1);
    const std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    GameObject* object = nullptr;
    for (const auto& scene : runtime.scenes())
        for (GameObject* root : scene->GetRootGameObjects()) {
            // A root with the right name but no such child does not end the search, so roots
            // sharing a name are tried in turn and the first hit stays.
            if (object || root->name() != rootName) continue;
            Transform* found = rest.empty() ? root->transform() : root->transform()->Find(rest);
            if (found) object = found->gameObject();
        }
    if (!object) {
        *why = "no object at that path";
        return false;
    }
    if (!object->activeInHierarchy()) {
        *why = "the object is inactive";
        return false;
    }
    const ScreenState& screen = *runtime.Service<ScreenState>();
    for (Component* component : object->components()) {
        const auto* control = dynamic_cast<const Control*>(component);
        const auto* behaviour = dynamic_cast<const Behaviour*>(component);
        // The first enabled control on the object decides. If it has no screen rectangle the
        // lookup fails, without falling back to the object's own rectangle below.
        if (!control || (behaviour && !behaviour->enabled())) continue;
        Rect rect;
        if (!control->ControlScreenRect(&rect)) {
            *why = "the object's control is hidden";
            return false;
        }
        *point = rect.center();
        return true;
    }
    // An object with no enabled control can still be a target, by its own rectangle, provided it
    // can be seen.
    const auto* rectTransform = dynamic_cast<const RectTransform*>(object->transform());
    if (!rectTransform) {
        *why = "the object has no rectangle on screen";
        return false;
    }
    const Rect rect = rectTransform->WorldRect();
    if (!OnScreen(object, rect, screen)) {
        *why = "the object cannot be seen";
        return false;
    }
    *point = rect.center();
    return true;
}

// Lists one item per binding, so a control with two bindings appears twice with the same
// rectangle, and one with none appears once with a null handler.
StateProviders::Json ControlsState(Runtime& runtime) {
    const int height = runtime.Service<ScreenState>()->height;
    StateProviders::Json list = StateProviders::Json::array();
    for (const VisibleControl& control : FindVisibleControls(runtime)) {
        const Rect r = FromTopLeft(control.rect, height);
        auto entry = [&](const ControlBinding* binding) {
            StateProviders::Json item = StateProviders::Json::object();
            item["handler"] = binding ? StateProviders::Json(binding->handler) : nullptr;
            item["argument"] = binding && binding->argument
                                   ? StateProviders::Json(*binding->argument)
                                   : StateProviders::Json(nullptr);
            // Order matters to readers: x, y, width, height, with y already measured from the top.
            item["rect"] = {r.x, r.y, r.width, r.height};
            item["interactable"] = control.interactable;
            list.push_back(std::move(item));
        };
        if (control.bindings.empty()) entry(nullptr);
        for (const ControlBinding& binding : control.bindings)
            entry(&binding);
    }
    return list;
}

}  // namespace

void InstallReplayTools(Runtime& runtime) {
    // The callbacks keep this pointer, so the runtime must outlive them.
    Runtime* run = &runtime;
    ReplayTargets& targets = ReplayTargets::Of(runtime);
    targets.Set("@", [run](const std::string& target, Vector2* point, std::string* why) {
        return LocateControl(*run, target, point, why);
    });
    targets.Set("/", [run](const std::string& target, Vector2* point, std::string* why) {
        return LocateObject(*run, target, point, why);
    });
    // The optional is always filled: with no visible control the key holds an empty array.
    StateProviders::Of(runtime).Set(
        "controls", [run] { return std::optional<StateProviders::Json>(ControlsState(*run)); });
}

}  // namespace Engine::UI
