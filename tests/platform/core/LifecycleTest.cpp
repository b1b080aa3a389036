/*
 * Pins down when the engine calls a behaviour's lifecycle methods and how long objects live.
 * Recorder notes the calls it receives in a journal owned by the test, which then compares the
 * journal with the expected sequence after an activation, a frame step or a destruction. Clearing
 * the journal between stages keeps each comparison to the calls of one stage. Other tests cover
 * references to destroyed objects, quit and pause, lookup by name or path, and survival across a
 * scene change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/testing/Harness.h"

using Engine::Behaviour;
using Engine::GameObject;
using Engine::Testing::Harness;

namespace {

// Writes every engine call it receives into a shared journal.
class Recorder : public Behaviour {
public:
    // Not owned. It has to outlive the Recorder, which still writes to it in OnDestroy; null means
    // nothing is noted.
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    // Extra work for a test to run inside Update, after the call is noted. Update checks it first
    // because calling an empty std::function throws.
    std::function<void()> onUpdate;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // Tag and call are joined without a separator, so a tag brings its own: "P." and "Awake" give
    // "P.Awake".
    void Note(const char* call) {
        if (journal) journal->push_back(tag + call);
    }
};

// If g was active, and so were its parents, Awake and OnEnable have already run when this returns.
// If g was inactive it stays so, and the calls wait for the test to activate it.
Recorder* AddRecorder(GameObject* g, std::vector<std::string>& journal, const std::string& tag) {
    // Added inactive so the journal is set before Awake.
    bool wasActive = g->activeSelf();
    g->SetActive(false);
    auto* r = g->AddComponent<Recorder>();
    r->journal = &journal;
    r->tag = tag;
    g->SetActive(wasActive);
    return r;
}

}  // namespace

TEST(Lifecycle, OrderOfCallsOverAFrameAndDestruction) {
    std::vector<std::string> journal;  // outlives the harness, which writes to it at teardown
    Harness h;
    h.NewScene();
    GameObject* g = h.Create("A");
    AddRecorder(g, journal, "");
    EXPECT_EQ(journal, (std::vector<std::string>{"Awake", "OnEnable"}));
    journal.clear();
    h.Step();
    h.Step();
    // Start comes once, just ahead of the first Update; the second frame has Update and LateUpdate
    // alone.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Start", "Update", "LateUpdate", "Update", "LateUpdate"}));
    journal.clear();
    Engine::Object::Destroy(g);
    EXPECT_TRUE(journal.empty()) << "Destroy waits for the end of the frame";
    h.Step();
    // The doomed object still takes part in the frame, with Update and LateUpdate, before
    // OnDisable and OnDestroy end it.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Update", "LateUpdate", "OnDisable", "OnDestroy"}));
}

TEST(Lifecycle, NestedActivationRunsParentsFirstAndOnlyForActiveBranches) {
    std::vector<std::string> journal;  // outlives the harness, which writes to it at teardown
    Harness h;
    h.NewScene();
    GameObject* parent = h.Create("Parent");
    // Switched off before the children are attached, so that adding the recorders below wakes none
    // of them.
    parent->SetActive(false);
    GameObject* child = h.Create("Child");
    child->transform()->SetParent(parent->transform());
    GameObject* hidden = h.Create("Hidden");
    hidden->transform()->SetParent(child->transform());
    hidden->SetActive(false);
    AddRecorder(parent, journal, "P.");
    AddRecorder(child, journal, "C.");
    AddRecorder(hidden, journal, "H.");
    EXPECT_TRUE(journal.empty()) << "nothing awakes under an inactive parent";

    parent->SetActive(true);
    // Parent and child each finish Awake and OnEnable before the next level begins. Hidden gets no
    // call, because its own flag is off although its ancestors are now active.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));
    EXPECT_FALSE(hidden->activeInHierarchy());
    journal.clear();

    parent->SetActive(false);
    // Disabling goes from the parent down as well, not from the leaves up.
    EXPECT_EQ(journal, (std::vector<std::string>{"P.OnDisable", "C.OnDisable"}));
    journal.clear();
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"P.OnEnable", "C.OnEnable"})) << "Awake runs once";
}

TEST(Lifecycle, ObjectEnabledDuringUpdateStartsNextFrame) {
    std::vector<std::string> journal;  // outlives the harness, which writes to it at teardown
    Harness h;
    h.NewScene();
    GameObject* late = h.Create("Late");
    late->SetActive(false);
    AddRecorder(late, journal, "L.");
    GameObject* driver = h.Create("Driver");
    // Added without a journal, so the driver's own calls do not mix with those of Late.
    auto* d = driver->AddComponent<Recorder>();
    // Runs again in the second frame, where Late is already active; the journal there shows no
    // second OnEnable.
    d->onUpdate = [&] { late->SetActive(true); };

    h.Step();
    // Enabled during Update: awake and enabled at once, but no Start, Update or LateUpdate yet.
    EXPECT_EQ(journal, (std::vector<std::string>{"L.Awake", "L.OnEnable"}));
    journal.clear();
    h.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"L.Start", "L.Update", "L.LateUpdate"}));
}

TEST(Lifecycle, DisabledBehaviourAwakesButDoesNotEnableOrUpdate) {
    std::vector<std::string> journal;  // outlives the harness, which writes to it at teardown
    Harness h;
    h.NewScene();
    GameObject* g = h.Create("A");
    g->SetActive(false);
    auto* r = AddRecorder(g, journal, "");
    // AddRecorder left the object inactive, so the component is disabled before its first
    // activation.
    r->SetEnabled(false);
    g->SetActive(true);
    h.Step();
    // Awake depends on the object being active, not on the component being enabled. The calls
    // after it wait for SetEnabled(true).
    EXPECT_EQ(journal, (std::vector<std::string>{"Awake"}));
    journal.clear();
    r->SetEnabled(true);
    h.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST(Lifecycle, RefReadsAbsentOnlyAfterTheEndOfTheFrame) {
    Harness h;
    h.NewScene();
    GameObject* g = h.Create("A");
    auto* r = g->AddComponent<Recorder>();
    Engine::Ref<GameObject> objectRef(g);
    // Refers to a component rather than the object, to show that destroying the object empties
    // references to its components too.
    Engine::Ref<Recorder> componentRef(r);
    Engine::Object::Destroy(g);
    EXPECT_TRUE(objectRef) << "still there until the frame ends";
    h.Step();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(objectRef.get(), nullptr);
}

TEST(Lifecycle, DestroyImmediateOfAComponentRunsItsCallsAtOnce) {
    std::vector<std::string> journal;  // outlives the harness, which writes to it at teardown
    Harness h;
    h.NewScene();
    GameObject* g = h.Create("A");
    auto* r = AddRecorder(g, journal, "");
    // Drops the Awake and OnEnable noted while adding, leaving the journal to the destruction.
    journal.clear();
    Engine::Ref<Recorder> ref(r);
    Engine::Object::DestroyImmediate(r);
    EXPECT_EQ(journal, (std::vector<std::string>{"OnDisable", "OnDestroy"}));
    // Unlike with Destroy, the reference is empty and the component gone from its object before a
    // frame has run.
    EXPECT_FALSE(ref);
    EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
    h.Step();  // the frame reclaims it without touching it again
    EXPECT_EQ(journal.size(), 2u);
}

TEST(Lifecycle, QuitAndPauseReachBehaviours) {
    struct Listener : Behaviour {
        int quits = 0;
        std::vector<bool> pauses;
        void OnApplicationQuit() override { ++quits; }
        void OnApplicationPause(bool p) override { pauses.push_back(p); }
    };
    Harness h;
    h.NewScene();
    auto* l = h.Create()->AddComponent<Listener>();
    h.runtime().Pause(true);
    h.runtime().Pause(false);
    h.Quit();
    // A second quit must not reach the behaviour again, hence the single count below.
    h.Quit();
    EXPECT_EQ(l->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(l->quits, 1);
}

TEST(Lifecycle, FindByNameAndPath) {
    Harness h;
    h.NewScene();
    GameObject* canvas = h.Create("Canvas");
    GameObject* lobby = h.Create("Lobby");
    lobby->transform()->SetParent(canvas->transform());
    GameObject* start = h.Create("Start");
    start->transform()->SetParent(lobby->transform());
    // A bare name matches at any depth: Start lies two levels below Canvas. With a slash, the
    // search follows the path from the top.
    EXPECT_EQ(GameObject::Find("Start"), start);
    EXPECT_EQ(GameObject::Find("Canvas/Lobby/Start"), start);
    EXPECT_EQ(GameObject::Find("Lobby/Start"), nullptr) << "a path starts at a top-level object";
    // Start's own flag stays on; it drops out of the search because its parent is now inactive.
    lobby->SetActive(false);
    EXPECT_EQ(GameObject::Find("Start"), nullptr) << "only active objects are found";
}

TEST(Lifecycle, ObjectsMarkedToSurviveOutliveASceneChange) {
    Harness h;
    h.NewScene("First", 0);
    GameObject* keeper = h.Create("Keeper");
    GameObject* child = h.Create("Child");
    child->transform()->SetParent(keeper->transform());
    Engine::DontDestroyOnLoad(child);  // takes its whole top-level object along
    // Held by a Ref, since a plain pointer could not be tested once the unload has destroyed the
    // object.
    Engine::Ref<GameObject> doomed(h.Create("Doomed"));
    h.runtime().UnloadScenesForLoad();
    h.NewScene("Second", 1);
    EXPECT_FALSE(doomed);
    EXPECT_TRUE(Engine::Ref<GameObject>(keeper));
    // Survivors move to a scene of their own with this name. That scene does not become the active
    // one, which is Second with index 1.
    EXPECT_EQ(keeper->scene()->name(), "DontDestroyOnLoad");
    EXPECT_EQ(child->scene(), keeper->scene());
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->buildIndex(), 1);
}
