/*
 * Checks that a component type can be limited to one per object, both when code adds it and when a
 * scene file lists it twice. From code the second add yields null and an error; from a file the
 * whole load fails.
 */
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TempFolder.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

// The alias sets the limit. GoldBadge inherits it still naming Badge, so the two types share one
// place on an object, while Sticker has no alias and may repeat.
struct Badge : Behaviour {
    using OnePerObject = Badge;
    int awakened = 0;
    void Awake() override { ++awakened; }
};
struct GoldBadge : Badge {};
struct Sticker : Behaviour {};

TEST(OnePerObject, ASecondIsRefusedWithAnErrorAndOtherTypesStillAdd) {
    Harness h;
    GameObject* object = h.Create("Shelf");
    Badge* first = object->AddComponent<Badge>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(object->AddComponent<Badge>(), nullptr);
    EXPECT_EQ(object->AddComponent<GoldBadge>(), nullptr) << "a derived type counts";
    EXPECT_NE(object->AddComponent<Sticker>(), nullptr);
    EXPECT_NE(object->AddComponent<Sticker>(), nullptr);
    EXPECT_EQ(object->GetComponents<Badge>().size(), 1u);
    EXPECT_EQ(first->awakened, 1);
    EXPECT_EQ(h.log().Count(LogLevel::Error), 2);
    EXPECT_NE(h.log().Texts(LogLevel::Error)[0].find("\"Shelf\""), std::string::npos);

    // Immediate, so the place is free without waiting for the frame to end.
    Object::DestroyImmediate(first);
    EXPECT_NE(object->AddComponent<GoldBadge>(), nullptr) << "once the first is gone";
    EXPECT_NE(h.Create("Other")->AddComponent<Badge>(), nullptr);
}

TEST(OnePerObject, ASceneFilePlacingItTwiceIsAnErrorNamingFileAndObject) {
    // Lets the loader resolve "Badge", so the load fails over the duplicate and not over an
    // unknown type.
    TypeRegistry::AddComponent<Badge>();
    Engine::Testing::TempFolder root("brushling-one-per-object");
    root.Write("Scenes/Twice.json", R"({"objects": [{"name": "Shelf", "components": [
        {"type": "Badge"}, {"type": "Badge"}]}]})");
    HarnessOptions o;
    o.extraAssetRoots = {root.path()};
    Harness h(o);
    EXPECT_EQ(h.LoadScene("Scenes/Twice"), nullptr);
    EXPECT_NE(h.lastError.find("Twice.json"), std::string::npos) << h.lastError;
    EXPECT_NE(h.lastError.find("object \"Shelf\", component Badge"), std::string::npos)
        << h.lastError;
    EXPECT_EQ(h.log().Count(LogLevel::Error), 1) << "one line for one fault";
}

}  // namespace
