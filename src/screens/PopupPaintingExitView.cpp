/*
 * Asks whether to keep a changed painting and, on yes, writes its colours to the character prefs
 * before telling the painting screen to leave. That order matters, because leaving resets the
 * viewer the colours are read from.
 */
#include "screens/PopupPaintingExitView.h"

#include <string>
#include <vector>

#include "data/CharacterPrefsData.h"
#include "data/ModelPreset.h"
#include "data/PrefsData.h"
#include "platform/core/FindObjects.h"
#include "platform/core/GameObject.h"
#include "screens/PaintingController.h"

namespace Project::UI {

::VV* PopupPaintingExitView::Viewer() const {
    return SceneController ? SceneController.get() : ::VV::Current();
}

Project::UI::PaintingController* PopupPaintingExitView::Screen() const {
    return PaintingController ? PaintingController.get()
                              : Engine::FindObjectOfType<Project::UI::PaintingController>();
}

void PopupPaintingExitView::Show() {
    gameObject()->SetActive(true);
}

void PopupPaintingExitView::OnBtnYes() {
    ::VV* viewer = Viewer();
    // When nothing changed, or no character or preset is set, the store is left alone but the
    // screen is still left below.
    if (viewer && viewer->IsChangePainting() && viewer->CurentCharacter &&
        viewer->CurrentModelPreset) {
        const std::string key = viewer->CurrentModelPreset->StoredColorsKey();
        std::vector<Engine::Renderer*> objects;
        objects.reserve(viewer->Objects.size());
        // Empty parts go in as null, so each index still matches viewer->Objects.
        for (const auto& part : viewer->Objects)
            objects.push_back(part.get());
        Core::CharacterPrefsData painting;
        painting.Set(objects, viewer->isPaintingParts);
        Core::CharactersPrefs& characters = Core::PrefsData::Instance()->Characters();
        characters.ByName[key] = std::move(painting);
        characters.Save();
    }
    Close();
    // False skips the question; true could bring this popup straight back.
    if (auto* screen = Screen()) screen->OnBtnMenu(false);
}

void PopupPaintingExitView::OnBtnNo() {
    Close();
}

void PopupPaintingExitView::Close() {
    gameObject()->SetActive(false);
}

}  // namespace Project::UI
