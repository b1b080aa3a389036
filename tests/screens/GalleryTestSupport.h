#pragma once
// The gallery's test rig: photos written into the data folder as the store names them, the
// store loaded, and a scene with the gallery's and the popups' prefabs on a canvas, the gallery
// closed. Tiles, buttons and popups are found by what they are, as the app's scene holds them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../photos/PhotoTestSupport.h"
#include "photos/ScreenshotsController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/device/SystemLanguage.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Button.h"
#include "screens/GaleryItem.h"
#include "screens/GalleryController.h"
#include "screens/PopupPhotoDeleteView.h"
#include "screens/PopupPhotoJustTakenView.h"
#include "screens/PopupScreenLimitView.h"
#include "ui/PopupManager.h"
#include "ui/PopupParentalControlView.h"

namespace GalleryTest {

namespace fs = std::filesystem;
using Project::App::ScreenshotsController;
using namespace Project::UI;

inline const char* kScene = R"({"objects": [
  {"name": "Main Camera", "components": [{"type": "Camera"}]},
  {"name": "Canvas", "rect": {},
   "components": [{"type": "Canvas"},
                  {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1280, 800],
                   "screenMatchMode": 0, "matchWidthOrHeight": 0.5}],
   "children": [
     {"prefab": "Prefabs/Screens/Gallery"},
     {"name": "Popups", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      "components": [{"type": "PopupManager"}],
      "children": [{"prefab": "Prefabs/Popups/PopupPhotoJustTaken"},
                   {"prefab": "Prefabs/Popups/PopupPhotoDelete"},
                   {"prefab": "Prefabs/Popups/PopupScreenLimit"},
                   {"prefab": "Prefabs/Popups/PopupParentalControl"}]}]}
]})";

// The store's name of the i-th fixture photo: one second apart.
inline std::string PhotoName(int i) {
    char name[64];
    std::snprintf(name, sizeof name, "Screenshot 01-01-2025-10-%02d-%02d-000.jpg", i / 60, i % 60);
    return name;
}

struct Rig {
    Engine::Testing::Harness& h;
    ScreenshotsController* store = nullptr;
    GalleryController* gallery = nullptr;
    GalleryView* view = nullptr;
    PopupParentalControlView* gate = nullptr;
    PopupPhotoDeleteView* deletePopup = nullptr;
    PopupPhotoJustTakenView* takenPopup = nullptr;
    PopupScreenLimitView* limitPopup = nullptr;

    // Data folder only: the scene comes with Load().
    explicit Rig(Engine::Testing::Harness& harness, const std::string& language = "en-US")
        : h(harness) {
        Engine::SystemLanguage::SetOverrideForTests(language);
        h.NewScene();
        store = ScreenshotsController::Instance();
        store->SetClock(PhotoTest::SteppingClock());
        fs::create_directories(store->PathToScreenshots());
        fs::create_directories(store->PathToPreviews());
    }
    std::string Preview(int i) const { return store->PathToPreviews() + PhotoName(i); }
    std::string Full(int i) const { return store->PathToScreenshots() + PhotoName(i); }
    // A photo of both files, each a distinct grey so pictures tell apart.
    void WritePhoto(int i, bool preview = true, bool full = true) {
        const float g = float(i % 10) / 10.0f;
        if (preview) PhotoTest::WriteJpeg(Preview(i), 32, 20, Engine::Color(g, g, g, 1));
        if (full) PhotoTest::WriteJpeg(Full(i), 128, 80, Engine::Color(g, g, g, 1));
    }
    void WritePhotos(int n) {
        for (int i = 0; i < n; ++i)
            WritePhoto(i);
    }

    // Reads the photos in the store and loads the scene; the gallery stays closed.
    void Load() {
        ReadPhotos();
        LoadScene();
    }
    void ReadPhotos() {
        store->Load();
        EXPECT_TRUE(h.StepUntil([&] { return store->LoadingProgress() == 1; }, 400));
    }
    void LoadScene() {
        std::string error;
        ASSERT_TRUE(Engine::SceneLoader::LoadText(kScene, "GalleryScene",
                                                  Engine::SceneManager::GetActiveScene(), &error))
            << error;
        h.Step();
        Engine::GameObject* canvas = Engine::GameObject::Find("Canvas");
        ASSERT_NE(canvas, nullptr);
        auto controllers = canvas->GetComponentsInChildren<GalleryController>(true);
        ASSERT_EQ(controllers.size(), 1u);
        gallery = controllers[0];
        view = gallery->View();
        ASSERT_NE(view, nullptr);
        auto* manager = PopupManager::Instance();
        gate = manager->GetRegisteredPopup<PopupParentalControlView>();
        deletePopup = manager->GetRegisteredPopup<PopupPhotoDeleteView>();
        takenPopup = manager->GetRegisteredPopup<PopupPhotoJustTakenView>();
        limitPopup = manager->GetRegisteredPopup<PopupScreenLimitView>();
        ASSERT_TRUE(gate && deletePopup && takenPopup && limitPopup);
    }
    void Open() {
        gallery->gameObject()->SetActive(true);
        h.Step();
    }

    bool Shown(const Engine::Ref<Engine::GameObject>& object) const {
        return object && object->activeInHierarchy();
    }
    std::vector<GaleryItem*> Tiles() const {
        std::vector<GaleryItem*> out;
        for (const auto& tile : gallery->OccupiedItems())
            out.push_back(tile.get());
        return out;
    }
    // Every tile object active under the grid.
    int VisibleTiles() const {
        int n = 0;
        for (GaleryItem* item : view->ItemTemplate->transform()
                                    ->parent()
                                    ->gameObject()
                                    ->GetComponentsInChildren<GaleryItem>())
            n += item->gameObject()->activeInHierarchy() ? 1 : 0;
        return n;
    }
    // Opens the viewer on the i-th tile by clicking it, and lets the full picture load.
    void OpenTile(size_t i) {
        ASSERT_LT(i, gallery->OccupiedItems().size());
        gallery->OccupiedItems()[i]->button()->Press();
        h.Steps(3);
    }
    // The tile the viewer shows, as an index of the viewer's order; -1 when it is closed.
    int Current() const {
        const auto& tiles = gallery->OccupiedItems();
        for (size_t i = 0; i < tiles.size(); ++i)
            if (tiles[i].get() == gallery->CurrentPreviewItem()) return int(i);
        return -1;
    }
    size_t Files(const std::string& folder) const { return PhotoTest::FileNames(folder).size(); }
    void PressGate(const std::string& digits) {
        for (char c : digits)
            gate->OnBtnNumber(c - '0');
    }
};

}  // namespace GalleryTest
