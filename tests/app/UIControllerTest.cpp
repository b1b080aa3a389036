/*
 * Tests the life cycle that the screen base classes give to their subclasses. The view and the
 * controller write hook names into a shared journal, so a single list shows the order across both
 * objects, and comparing it whole catches a missing, extra or misplaced call. Screens are created
 * hidden, given their journal, and only then shown.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "app/UIController.h"
#include "app/UIView.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Reflection.h"
#include "platform/testing/Harness.h"

using Engine::GameObject;
using Engine::Testing::Harness;
using Project::UI::UIController;
using Project::UI::UIView;

namespace {

using Journal = std::vector<std::string>;

class ScreenView : public UIView {
public:
    // Must be set before the first hook runs, since the hooks write through it without a check.
    Journal* journal = nullptr;
    std::any lastModel;

protected:
    void OnStart() override { journal->push_back("view OnStart"); }
    void OnReleaseResource() override { journal->push_back("view OnReleaseResource"); }
    void OnApplyModel(const std::any& model) override { lastModel = model; }
};

class ScreenController : public UIController<ScreenView> {
public:
    Journal* journal = nullptr;

protected:
    void OnCreate() override { journal->push_back("OnCreate"); }
    void OnStart() override { journal->push_back("OnStart"); }
    void _OnEnable() override { journal->push_back("_OnEnable"); }
    void _OnDisable() override { journal->push_back("_OnDisable"); }
    void OnUpdate() override { journal->push_back("OnUpdate"); }
    void OnReleaseResource() override { journal->push_back("OnReleaseResource"); }
};

// Handles the per-frame call itself.
class OwnUpdateController : public ScreenController {
protected:
    // Replaces the base's Update without calling it, and so cuts off the OnUpdate that the base
    // would have called from there.
    void Update() override { journal->push_back("Update"); }
};

// Adds T to an inactive object, as screens start hidden.
template <class T>
T* AddHidden(GameObject* object, Journal* journal) {
    // Must come before AddComponent: on an active object the first hooks could run inside that
    // call, while the journal pointer is still null.
    object->SetActive(false);
    T* component = object->AddComponent<T>();
    component->journal = journal;
    return component;
}

TEST(UIController, ScreenShownTwiceStartsOnceAfterItsFirstEnable) {
    Journal journal;  // outlives the harness, which tears the screens down
    Harness h;
    h.NewScene("A", 0);
    GameObject* screen = h.Create("Screen");
    AddHidden<ScreenController>(screen, &journal);
    h.Step();
    // A hidden screen gets no hook at all, not even OnCreate, until it is first shown.
    EXPECT_TRUE(journal.empty());

    screen->SetActive(true);
    h.Step();
    screen->SetActive(false);
    h.Step();
    screen->SetActive(true);
    h.Step();
    Engine::Object::DestroyImmediate(screen);

    // The second showing brings only _OnEnable and OnUpdate, as OnCreate and OnStart belong to the
    // first. Destroying a screen that is shown disables it before its resources are released.
    EXPECT_EQ(journal, (Journal{"OnCreate", "_OnEnable", "OnStart", "OnUpdate", "_OnDisable",
                                "_OnEnable", "OnUpdate", "_OnDisable", "OnReleaseResource"}));
}

TEST(UIController, ControllerWithItsOwnUpdateGetsNoOnUpdate) {
    Journal journal;  // outlives the harness, which tears the screens down
    Harness h;
    h.NewScene("A", 0);
    GameObject* screen = h.Create("Screen");
    AddHidden<OwnUpdateController>(screen, &journal);
    screen->SetActive(true);
    h.Steps(2);
    // Compared while the screen is still up, so the journal has no _OnDisable or release yet.
    EXPECT_EQ(journal, (Journal{"OnCreate", "_OnEnable", "OnStart", "Update", "Update"}));
}

TEST(UIController, ViewComesFromTheSceneFieldAndForwardsItsHooks) {
    Journal journal;  // outlives the harness, which tears the screens down
    Harness h;
    h.NewScene("A", 0);
    GameObject* viewObject = h.Create("View");
    ScreenView* view = AddHidden<ScreenView>(viewObject, &journal);
    ScreenController* controller = AddHidden<ScreenController>(h.Create("Screen"), &journal);
    EXPECT_EQ(controller->View(), nullptr);

    Engine::LoadContext context("Scenes/Test");
    // The resolver receives the path without the leading "@" of the scene field, hence the
    // comparison with "View".
    context.resolver = [viewObject](const std::string& path) {
        return path == "View" ? viewObject : nullptr;
    };
    Engine::ReadFields(Engine::Json{{"_view", "@View"}}, *controller,
                       Engine::ReadState{context, "Screen"});
    // The view reference is filled in by the deferred work, so View() can be relied on only after
    // this call.
    context.RunDeferred();
    ASSERT_TRUE(context.ok()) << context.FirstError();
    EXPECT_EQ(controller->View(), view);
    viewObject->SetActive(true);
    controller->gameObject()->SetActive(true);

    // The model travels as std::any, and any_cast needs the exact type: a bare literal would be
    // stored as const char* and the cast below would throw.
    controller->View()->ApplyModel(std::string("model"));
    EXPECT_EQ(std::any_cast<std::string>(view->lastModel), "model");

    // Drops the entries from showing the two objects, leaving only what the frames and the
    // destruction add.
    journal.clear();
    h.Steps(2);
    Engine::Object::DestroyImmediate(viewObject);
    // The view's object was shown first and its OnStart comes first. Only the view is destroyed,
    // so the controller writes no release of its own.
    EXPECT_EQ(journal, (Journal{"view OnStart", "OnStart", "OnUpdate", "OnUpdate",
                                "view OnReleaseResource"}));
    // The controller outlives its view, and the reference then reads as null instead of dangling.
    EXPECT_EQ(controller->View(), nullptr);
}

}  // namespace
