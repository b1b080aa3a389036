/*
 * Tests the singleton whose self-made object stands alone in the persistent scene. Instance() is
 * driven through a small service that counts its hooks: with nothing present, with a component
 * already placed in a scene, and after destruction, even past quit. The log is compared as well as
 * the objects, because a line there tells a created instance from one that was found.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneQueries.h"
#include "app/DontDestroyMonoSingleton.h"
#include "platform/testing/Harness.h"

using namespace Project::Core;
using AppTests::InPersistentScene;
using AppTests::ObjectsNamed;
using Engine::GameObject;
using Engine::LogLevel;
using Engine::Testing::Harness;

namespace {

class Store : public DontDestroyMonoSingleton<Store> {
public:
    // Held per instance, so a replacement service starts again at zero.
    int created = 0, released = 0;

protected:
    void OnCreate() override { ++created; }
    void OnReleaseResource() override { ++released; }
};

// Logged once per creation. The bracketed part is the qualified type name, so moving Store out of
// the anonymous namespace changes the expected text.
const std::string kCreatedLine =
    "DontDestroyMonoSingleton AddComponent Store _instance = Store ((anonymous namespace)::Store)";

TEST(DontDestroyMonoSingleton, CreatesATopLevelPersistentObjectAndLogsIt) {
    Harness h;
    h.NewScene("A", 0);
    EXPECT_FALSE(Store::IsAlive());

    Store* store = Store::Instance();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(Store::Instance(), store);
    EXPECT_TRUE(Store::IsAlive());
    EXPECT_EQ(store->created, 1);
    EXPECT_EQ(store->gameObject()->name(), "Store");
    EXPECT_EQ(store->transform()->parent(), nullptr);
    EXPECT_TRUE(InPersistentScene(store->gameObject()));
    EXPECT_EQ(h.log().Texts(LogLevel::Info), std::vector<std::string>{kCreatedLine});
    // This base makes no "None" holder for its service, unlike MonoSingleton, which parents its
    // services under one.
    EXPECT_TRUE(ObjectsNamed("None").empty());
}

TEST(DontDestroyMonoSingleton, ASceneComponentIsUsedAsItIsAndLogsNothing) {
    Harness h;
    Engine::Scene* scene = h.NewScene("A", 0);
    Store* placed = h.Create("Services")->AddComponent<Store>();

    EXPECT_EQ(Store::Instance(), placed);
    // Being found does not move the component: it stays in its own scene and goes when that scene
    // does.
    EXPECT_EQ(placed->gameObject()->scene(), scene);
    EXPECT_TRUE(h.log().lines().empty());
}

TEST(DontDestroyMonoSingleton, ADestroyedServiceIsReplacedEvenAfterQuit) {
    Harness h;
    h.NewScene("A", 0);
    Store* first = Store::Instance();
    h.Quit();
    Engine::Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(first->released, 1);  // its memory lasts until the frame ends
    EXPECT_FALSE(Store::IsAlive());

    // Quit does not block creation here, while MonoSingleton returns null in the same situation.
    Store* second = Store::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ObjectsNamed("Store").size(), 1u);
    EXPECT_EQ(h.log().Texts(LogLevel::Info),
              (std::vector<std::string>{kCreatedLine, kCreatedLine}));
}

TEST(DontDestroyMonoSingleton, HolderItMakesStaysInTheActiveScene) {
    Harness h;
    Engine::Scene* scene = h.NewScene("A", 0);
    // The holder is made on the first request, even with no service present, and the second call
    // below returns the same one.
    GameObject* holder = Store::GetBaseObject();
    EXPECT_EQ(holder->name(), "None");
    EXPECT_EQ(holder->scene(), scene);
    EXPECT_EQ(Store::GetBaseObject(), holder);
}

}  // namespace
