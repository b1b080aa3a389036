/*
 * Exercises events whose calls are written in a scene file. SceneWith puts a list of calls into
 * one field of a Caller, Load builds the scene from that text, and invoking the event must leave
 * the expected lines in the Receiver, which records what it was called with. The same scene serves
 * for fixed arguments, dynamic calls, load errors and destroyed targets, while the last test adds
 * its calls in code. Register has to run before a scene is loaded, because the text names
 * components by their registered type.
 */
#include "platform/core/SceneEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeRegistry.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Engine::Testing::Harness;

namespace {

// Declared early so that SetMarker can name Ref<Marker>. The body of SetMarker uses the complete
// type and therefore follows the definition of Marker.
struct Marker;

// What a bound method was called with, in call order.
struct Receiver : Behaviour {
    // Mutable so that Peek, a const method, can record its call as well.
    mutable std::vector<std::string> calls;

    void Ping() { calls.push_back("Ping"); }
    void SetInt(int v) { calls.push_back("SetInt " + std::to_string(v)); }
    // Goes through JSON because its dump keeps whole floats short but recognisable: 2 becomes 2.0
    // and 0.25 stays 0.25, where std::to_string would give 2.000000.
    void SetFloat(float v) { calls.push_back("SetFloat " + nlohmann::json(v).dump()); }
    void SetBool(bool v) { calls.push_back(std::string("SetBool ") + (v ? "true" : "false")); }
    void SetText(const std::string& v) { calls.push_back("SetText " + v); }
    void SetObject(GameObject* g) { calls.push_back("SetObject " + (g ? g->name() : "null")); }
    void SetMarker(Ref<Marker> m);
    void Peek() const { calls.push_back("Peek"); }

    // Lists the methods that a scene file can bind. The text is the part after the dot in
    // "Receiver.SetInt", and a name that is not listed, such as Pong, is refused at load.
    template <class M>
    static void Methods(M& m) {
        m.Method("Ping", &Receiver::Ping);
        m.Method("SetInt", &Receiver::SetInt);
        m.Method("SetFloat", &Receiver::SetFloat);
        m.Method("SetBool", &Receiver::SetBool);
        m.Method("SetText", &Receiver::SetText);
        m.Method("SetObject", &Receiver::SetObject);
        m.Method("SetMarker", &Receiver::SetMarker);
        m.Method("Peek", &Receiver::Peek);
    }
};

struct Marker : Behaviour {};

// Records the name of the object that carries the marker, which can be compared with the path in
// the file: "@Panel/Badge" must arrive as Badge.
void Receiver::SetMarker(Ref<Marker> m) {
    calls.push_back("SetMarker " + (m ? m->gameObject()->name() : "null"));
}

// Offers one event for each payload under test: none, float, int and Vector2. A dynamic call on
// onMoved is refused at load, just as on onEvent, which has no value at all.
struct Caller : Behaviour {
    SceneEvent<> onEvent;
    SceneEvent<float> onValue;
    SceneEvent<int> onCount;
    SceneEvent<Vector2> onMoved;
    template <class V>
    void Reflect(V& v) {
        // The text is the key in the scene file and also the field name in load errors, so the
        // cases below depend on it.
        v.Field("onEvent", onEvent);
        v.Field("onValue", onValue);
        v.Field("onCount", onCount);
        v.Field("onMoved", onMoved);
    }
};

// Each test in this file calls it, so the same types are registered repeatedly in one process and
// the registry has to accept that.
void Register() {
    TypeRegistry::AddComponent<Receiver>();
    TypeRegistry::AddComponent<Marker>();
    TypeRegistry::AddComponent<Caller>();
}

// A scene with a Caller whose `field` holds `calls`, a Receiver and a Marker.
std::string SceneWith(const std::string& field, const std::string& calls) {
    // Both arguments are pasted in as they are, so calls has to be JSON already, brackets
    // included. Plain has no components on purpose: it serves as an object argument and as a
    // target that lacks the wanted component.
    return R"({"objects": [
      {"name": "Panel", "components": [{"type": "Caller", ")" +
           field + R"(": )" + calls + R"(}],
       "children": [{"name": "Gate", "components": [{"type": "Receiver"}]},
                    {"name": "Badge", "components": [{"type": "Marker"}]},
                    {"name": "Plain"}]}]})";
}

// What a test needs from a loaded scene. The pointers refer to objects in the harness's scene and
// are not owned; both stay null when the load fails, and error then holds the reason.
struct Loaded {
    Caller* caller = nullptr;
    Receiver* receiver = nullptr;
    std::string error;
};

Loaded Load(Harness& h, const std::string& text) {
    Loaded out;
    Scene* scene = h.NewScene();
    // The file name is a label for error messages, as the text itself is handed in.
    if (!SceneLoader::LoadText(text, "Bindings.json", scene, &out.error)) return out;
    GameObject* panel = GameObject::Find("Panel");
    out.caller = panel->GetComponent<Caller>();
    out.receiver = GameObject::Find("Panel/Gate")->GetComponent<Receiver>();
    return out;
}

}  // namespace

TEST(SceneEvent, BindingsFromASceneFileCallTheirMethodWithEachKindOfArgument) {
    Register();
    struct Case {
        const char* call;
        const char* expectedCall;
        // Holds nothing for a method without an argument, which is different from the text "null"
        // of an argument that is given and is null.
        std::optional<std::string> argumentText;
    };
    const std::vector<Case> cases = {
        {R"({"target": "@Panel/Gate", "method": "Receiver.Ping"})", "Ping", std::nullopt},
        {R"({"target": "@Panel/Gate", "method": "Receiver.Peek"})", "Peek", std::nullopt},
        {R"({"target": "@Panel/Gate", "method": "Receiver.SetInt", "argument": 7})", "SetInt 7",
         "7"},
        {R"({"target": "@Panel/Gate", "method": "Receiver.SetInt", "argument": -3})", "SetInt -3",
         "-3"},
        {R"({"target": "@Panel/Gate", "method": "Receiver.SetFloat", "argument": 0.5})",
         "SetFloat 0.5", "0.5"},
        {R"({"target": "@Panel/Gate", "method": "Receiver.SetFloat", "argument": 2})",
         "SetFloat 2.0", "2.0"},
        {R"({"target": "@Panel/Gate", "method": "Receiver.SetBool", "argument": true})",
         "SetBool true", "true"},
        {R"({"target": "@Panel/Gate", "method": "Receiver.SetText", "argument": "hello"})",
         "SetText hello", "hello"},
        {R"({"target": "@Panel/Gate", "method": "Receiver.SetObject", "argument": "@Panel/Plain"})",
         "SetObject Plain", "@Panel/Plain"},
        {R"({"target": "@Panel/Gate", "method": "Receiver.SetObject", "argument": null})",
         "SetObject null", "null"},
        {R"({"target": "@Panel/Gate", "method": "Receiver.SetMarker", "argument": "@Panel/Badge"})",
         "SetMarker Badge", "@Panel/Badge"},
    };
    // A new harness for each case gives a new Receiver, so its list holds just the call of this
    // case.
    for (const Case& c : cases) {
        Harness h;
        Loaded l = Load(h, SceneWith("onEvent", std::string("[") + c.call + "]"));
        ASSERT_TRUE(l.caller) << c.call << ": " << l.error;
        l.caller->onEvent.Invoke();
        EXPECT_EQ(l.receiver->calls, std::vector<std::string>{c.expectedCall}) << c.call;
        ASSERT_EQ(l.caller->onEvent.persistentCount(), 1u);
        EXPECT_EQ(l.caller->onEvent.persistentCalls()[0].ArgumentText(), c.argumentText) << c.call;
        // Writing gives back what was read.
        const Json written = WriteFields(*l.caller)["onEvent"];
        // JSON objects compare without regard to key order and numbers compare by value, so an
        // argument read as 2 would still match if it were written as 2.0.
        EXPECT_EQ(written, Json::parse(std::string("[") + c.call + "]")) << written.dump();
    }
}

TEST(SceneEvent, DynamicCallsPassTheEventsValue) {
    Register();
    Harness h;
    Loaded l = Load(h, SceneWith("onValue", R"([
        {"target": "@Panel/Gate", "method": "Receiver.SetFloat", "dynamic": true},
        {"target": "@Panel/Gate", "method": "Receiver.SetFloat", "argument": 1}])"));
    ASSERT_TRUE(l.caller) << l.error;
    // The first call passes on the 0.25 of the event, while the second ignores it and passes its
    // own 1. Both run in the order of the file.
    l.caller->onValue.Invoke(0.25f);
    EXPECT_EQ(l.receiver->calls, (std::vector<std::string>{"SetFloat 0.25", "SetFloat 1.0"}));
    // A dynamic call keeps no argument of its own, so there is no text to report.
    EXPECT_EQ(l.caller->onValue.persistentCalls()[0].ArgumentText(), std::nullopt);

    // The second scene has its own Receiver, so the SetFloat calls above do not appear in its
    // list.
    Harness h2;
    Loaded counted = Load(h2, SceneWith("onCount", R"([
        {"target": "@Panel/Gate", "method": "Receiver.SetInt", "dynamic": true}])"));
    ASSERT_TRUE(counted.caller) << counted.error;
    counted.caller->onCount.Invoke(3);
    counted.caller->onMoved.Invoke(Vector2(1, 2));  // binds nothing; listeners only
    EXPECT_EQ(counted.receiver->calls, std::vector<std::string>{"SetInt 3"});
}

// Mistakes have to show when the file is loaded, not when the event is first invoked, so no case
// here gets as far as Invoke.
TEST(SceneEvent, BadBindingsAreLoadErrorsNamingTheFileAndTheObject) {
    Register();
    struct Case {
        const char* field;
        const char* calls;
        // Just the part of the message that belongs to the case; the common beginning is checked
        // separately in the loop.
        const char* expected;
    };
    // The cases go from bad method names through bad arguments and targets to dynamic calls that
    // do not fit. The number 9999999999 lies above 2147483647, the largest 32-bit int, and has to
    // be refused rather than cut down.
    const std::vector<Case> cases = {
        {"onEvent", R"([{"target": "@Panel/Gate", "method": "Receiver.Pong"}])",
         "Receiver has no bindable method \"Pong\""},
        {"onEvent", R"([{"target": "@Panel/Gate", "method": "Nobody.Ping"}])",
         "unknown component type \"Nobody\" in \"Nobody.Ping\""},
        {"onEvent", R"([{"target": "@Panel/Gate", "method": "Ping"}])",
         "\"method\" is \"Type.Method\", not \"Ping\""},
        {"onEvent", R"([{"target": "@Panel/Gate", "method": "Receiver.SetInt"}])",
         "Receiver.SetInt takes an int; give it as \"argument\""},
        {"onEvent", R"([{"target": "@Panel/Gate", "method": "Receiver.Ping", "argument": 1}])",
         "Receiver.Ping takes no argument, but \"argument\" is given"},
        {"onEvent",
         R"([{"target": "@Panel/Gate", "method": "Receiver.SetInt", "argument": "seven"}])",
         "Receiver.SetInt takes an int, not text \"seven\""},
        {"onEvent", R"([{"target": "@Panel/Gate", "method": "Receiver.SetInt", "argument": 1.5}])",
         "Receiver.SetInt takes an int, not a number 1.5"},
        {"onEvent",
         R"([{"target": "@Panel/Gate", "method": "Receiver.SetInt", "argument": 9999999999}])",
         "out of its range"},
        {"onEvent", R"([{"target": "@Panel/Gate", "method": "Receiver.SetBool", "argument": 1}])",
         "Receiver.SetBool takes a bool, not"},
        {"onEvent",
         R"([{"target": "@Panel/Gate", "method": "Receiver.SetMarker", "argument": "Badge"}])",
         "Receiver.SetMarker takes a Marker (\"@Root/Child\" or null)"},
        {"onEvent",
         R"([{"target": "@Panel/Gate", "method": "Receiver.SetMarker", "argument": "@Panel/Plain"}])",
         "@Panel/Plain has no Marker for the argument of Receiver.SetMarker"},
        {"onEvent",
         R"([{"target": "@Panel/Gate", "method": "Receiver.SetObject", "argument": "@Panel/No"}])",
         "no object at \"@Panel/No\""},
        {"onEvent", R"([{"target": "@Panel/Nowhere", "method": "Receiver.Ping"}])",
         "no object at \"@Panel/Nowhere\""},
        {"onEvent", R"([{"target": "@Panel/Plain", "method": "Receiver.Ping"}])",
         "@Panel/Plain has no Receiver component for Receiver.Ping"},
        {"onEvent", R"([{"method": "Receiver.Ping"}])", "a call needs a \"target\""},
        {"onEvent", R"([{"target": "@Panel/Gate", "method": "Receiver.Ping", "when": 1}])",
         "unknown field \"when\""},
        {"onEvent", R"({"target": "@Panel/Gate"})", "expected a list of calls"},
        {"onEvent", R"([{"target": "@Panel/Gate", "method": "Receiver.Ping", "dynamic": true}])",
         "this event carries no value a dynamic call could pass"},
        {"onMoved", R"([{"target": "@Panel/Gate", "method": "Receiver.SetInt", "dynamic": true}])",
         "this event carries no value a dynamic call could pass"},
        {"onValue", R"([{"target": "@Panel/Gate", "method": "Receiver.SetInt", "dynamic": true}])",
         "Receiver.SetInt takes an int, but this event passes a float"},
    };
    for (const Case& c : cases) {
        Harness h;
        Loaded l = Load(h, SceneWith(c.field, c.calls));
        EXPECT_FALSE(l.caller) << c.calls;
        EXPECT_NE(l.error.find(c.expected), std::string::npos) << c.calls << "\n" << l.error;
        // Searching backwards from position 0 can match at the very start and nowhere else, so a
        // result of 0 means that the message begins with this text. For onValue it reads:
        // Bindings.json: object "Panel", component Caller, field "onValue".
        EXPECT_EQ(l.error.rfind("Bindings.json: object \"Panel\", component Caller, field \"" +
                                    std::string(c.field) + "\"",
                                0),
                  0u)
            << l.error;
        EXPECT_TRUE(h.runtime().activeScene()->GetRootGameObjects().empty())
            << "nothing half-built is left";
    }
}

TEST(SceneEvent, PersistentCallsRunBeforeListenersAndSkipDestroyedTargets) {
    Register();
    Harness h;
    Loaded l = Load(h, SceneWith("onEvent", R"([
        {"target": "@Panel/Gate", "method": "Receiver.SetInt", "argument": 1},
        {"target": "@Panel/Gate", "method": "Receiver.SetInt", "argument": 2}])"));
    ASSERT_TRUE(l.caller) << l.error;
    std::vector<std::string> order;
    // Kept in a variable because RemoveListener below needs an equal action, and a new lambda
    // would not be equal. The second listener is never removed and can be added inline.
    Action<> listener([&] { order.push_back("listener"); });
    l.caller->onEvent.AddListener(listener);
    l.caller->onEvent.AddListener([&] { order.push_back("second"); });
    l.caller->onEvent.Invoke();
    EXPECT_EQ(l.receiver->calls, (std::vector<std::string>{"SetInt 1", "SetInt 2"}));
    EXPECT_EQ(order, (std::vector<std::string>{"listener", "second"}));

    l.caller->onEvent.RemoveListener(listener);
    // Takes effect at once, so the next Invoke already meets two calls without a target and still
    // has to reach the remaining listener. The receiver pointer is not used after this.
    Object::DestroyImmediate(l.receiver);
    order.clear();
    l.caller->onEvent.Invoke();
    EXPECT_EQ(order, std::vector<std::string>{"second"});
    EXPECT_EQ(l.caller->onEvent.persistentCount(), 2u) << "the calls stay, their target is gone";
}

TEST(SceneEvent, CallsAddedInCodeAreCheckedLikeTheFileForm) {
    Register();
    Harness h;
    h.NewScene();
    GameObject* gate = h.Create("Gate");
    auto* receiver = gate->AddComponent<Receiver>();
    SceneEvent<> event;
    std::string error;
    // Arguments are handed over as pointers to JSON, so these values need names.
    const Json seven = 7, word = "seven";
    EXPECT_TRUE(event.AddPersistentCall(gate, "Receiver.SetInt", &seven, &error)) << error;
    EXPECT_FALSE(event.AddPersistentCall(gate, "Receiver.SetInt", &word, &error));
    EXPECT_NE(error.find("takes an int"), std::string::npos) << error;
    // A null pointer means that no argument is given, which a method taking an int cannot accept.
    EXPECT_FALSE(event.AddPersistentCall(gate, "Receiver.SetInt", nullptr, &error));
    EXPECT_FALSE(event.AddPersistentCall(gate, "Receiver.Nope", nullptr, &error));
    EXPECT_FALSE(event.AddPersistentCall(nullptr, "Receiver.Ping", nullptr, &error));
    // A JSON null is not the same as a null pointer, yet a method without parameters accepts it as
    // no argument.
    const Json none = nullptr;
    EXPECT_TRUE(event.AddPersistentCall(gate, "Receiver.Ping", &none, &error)) << error;
    event.Invoke();
    // Two of the six attempts succeeded. The four refused ones must leave nothing behind, so
    // neither the calls nor the count may show them.
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"SetInt 7", "Ping"}));
    EXPECT_EQ(event.persistentCount(), 2u);
}
