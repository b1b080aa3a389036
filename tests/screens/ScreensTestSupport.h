#pragma once
// The main canvas (every screen, the popups and the gate) on a scene of its own, as the main
// scene holds it, with the helpers the screens' tests share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/device/SystemLanguage.h"
#include "platform/testing/Harness.h"
#include "screens/LibraryController.h"
#include "screens/LobbyController.h"
#include "screens/MainMenuController.h"
#include "screens/PaintingController.h"
#include "screens/SettingsController.h"

namespace ScreensTest {

// `extra`: more objects for the scene, each followed by a comma.
inline std::string CanvasScene(const std::string& extra = "") {
    return R"({"objects": [
      {"name": "Main Camera", "components": [{"type": "Camera"}]},)" +
           extra + R"(
      {"prefab": "Prefabs/Screens/MainCanvas"}]})";
}

struct Screens {
    explicit Screens(Engine::Testing::Harness& h, const std::string& extra = "") : h(h) {
        Engine::SystemLanguage::SetOverrideForTests("en-US");
        h.NewScene();
        std::string error;
        loaded = Engine::SceneLoader::LoadText(CanvasScene(extra), "ScreensScene",
                                               Engine::SceneManager::GetActiveScene(), &error);
        EXPECT_TRUE(loaded) << error;
        if (!loaded) return;
        menu = Find<Project::UI::MainMenuController>("MainMenu");
        lobby = Find<Project::UI::LobbyController>("Lobby");
        library = Find<Project::UI::LibraryController>("Library");
        painting = Find<Project::UI::PaintingController>("Painting");
        settings = Find<Project::UI::SettingsController>("Settings");
    }

    template <class T>
    static T* Find(const std::string& path) {
        Engine::GameObject* object = Child(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // Any object, active or not, by its path under the canvas.
    static Engine::GameObject* Child(const std::string& path) {
        Engine::GameObject* canvas = Engine::GameObject::Find("MainCanvas");
        Engine::Transform* t = canvas ? canvas->transform()->Find(path) : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : nullptr;
    }

    // The screens whose objects are active, in canvas order.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const char* name : {"Lobby", "Library", "Painting", "Gallery", "Settings", "Loading"})
            if (Engine::GameObject* o = Child(name); o && o->activeSelf()) out.push_back(name);
        return out;
    }

    Engine::Testing::Harness& h;
    bool loaded = false;
    Project::UI::MainMenuController* menu = nullptr;
    Project::UI::LobbyController* lobby = nullptr;
    Project::UI::LibraryController* library = nullptr;
    Project::UI::PaintingController* painting = nullptr;
    Project::UI::SettingsController* settings = nullptr;
};

}  // namespace ScreensTest
