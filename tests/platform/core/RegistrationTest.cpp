/*
 * Checks what registration accepts and what it refuses. Giving a type name or node kind again with
 * the same type or builder is accepted, while a different one under a taken name throws
 * std::logic_error. Hooks handed to a harness in its options belong to that harness and run a
 * single time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeRegistry.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using ::testing::HasSubstr;

namespace Alpha {
struct Twin : Behaviour {};
}  // namespace Alpha
namespace Beta {
struct Twin : Behaviour {};
}  // namespace Beta

namespace {

// The type comes from T and the name from the caller, which lets two types ask for one name. The
// factory builds nothing, as these tests register and look up but create no component.
template <class T>
TypeInfo InfoOf(const std::string& name) {
    TypeInfo info;
    info.name = name;
    info.type = typeid(T);
    info.addComponent = [](GameObject&) -> Component* { return nullptr; };
    return info;
}

// Turns the outcome into text that can be compared: the message of the logic_error, or an empty
// string when Add took the info.
std::string AddError(TypeInfo info) {
    try {
        TypeRegistry::Add(std::move(info));
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "";
}

GameObject* BuildNothing(const Json&, Transform*, std::string*) {
    return nullptr;
}
GameObject* BuildOther(const Json&, Transform*, std::string*) {
    return nullptr;
}

}  // namespace

// Files name types by their bare name, so two types of one bare name cannot both be known: the
// second is refused, naming both, and the first stays.
TEST(Registration, ASecondTypeUnderATakenNameIsRefused) {
    EXPECT_EQ(AddError(InfoOf<Alpha::Twin>("Twin")), "");
    EXPECT_EQ(AddError(InfoOf<Alpha::Twin>("Twin")), "") << "registering again changes nothing";
    EXPECT_EQ(AddError(InfoOf<Beta::Twin>("Twin")),
              "type name \"Twin\" is taken: Beta::Twin cannot be registered under it, "
              "Alpha::Twin already is");
    ASSERT_NE(TypeRegistry::Find("Twin"), nullptr);
    EXPECT_EQ(TypeRegistry::Find("Twin")->type, std::type_index(typeid(Alpha::Twin)));
    // The refused type must not be found by its type either, so no half-made entry is left.
    EXPECT_EQ(TypeRegistry::Find(typeid(Beta::Twin)), nullptr);
}

TEST(Registration, ASecondBuilderForANodeKindIsRefused) {
    SceneLoader::RegisterNodeKind("twinKind", &BuildNothing);
    // Stands outside the try, so a throw on this repeat would fail the test.
    SceneLoader::RegisterNodeKind("twinKind", &BuildNothing);
    try {
        SceneLoader::RegisterNodeKind("twinKind", &BuildOther);
        ADD_FAILURE() << "a second builder was taken";
    } catch (const std::logic_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("node kind \"twinKind\" is registered twice"));
    }
    for (const char* reserved : {"prefab", "name", "components", "children"}) {
        try {
            SceneLoader::RegisterNodeKind(reserved, &BuildNothing);
            ADD_FAILURE() << reserved << " was taken as a node kind";
        } catch (const std::logic_error& e) {
            EXPECT_THAT(e.what(), HasSubstr("is a member of every node"));
        }
    }
}

// After-scene-load hooks are the run's own list: in its order, once, after the first scene.
TEST(Registration, AfterSceneLoadHooksRunInTheirOrderOnceAfterTheFirstScene) {
    std::vector<std::string> calls;
    Testing::HarnessOptions o;
    o.extraAssetRoots = {Testing::Harness::FixturesDir()};
    // The hooks hold calls by reference, so the vector is declared before the harness and outlives
    // it.
    o.afterSceneLoad = {[&] { calls.push_back("first"); }, [&] { calls.push_back("second"); }};
    Testing::Harness h(o);
    EXPECT_TRUE(calls.empty());
    ASSERT_NE(h.LoadScene("Scenes/Placeholder"), nullptr) << h.lastError;
    ASSERT_NE(h.LoadScene("Scenes/Placeholder"), nullptr) << h.lastError;
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    Testing::Harness plain;
    plain.NewScene();
    // Raised by hand, as this scene is not loaded from a file.
    plain.runtime().NotifySceneLoaded();
    EXPECT_EQ(calls.size(), 2u) << "another run has hooks of its own";
}
