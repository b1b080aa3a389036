#pragma once
// GalleryController: the gallery screen. Each time it is shown it makes a tile for every photo
// of the store it has not shown yet (and, while open, for each photo the store reads at start),
// in the store's order; tiles are never destroyed, a deleted photo's tile is reused first.
//
// A tile opens the full-screen viewer on its photo: the preview at once, the full-size picture
// when the store delivers it. The viewer steps to the neighbouring tiles (buttons, or a
// horizontal swipe of more than 0.7 cm), shares the photo behind the parental gate and deletes
// it after the delete confirmation. Closing the gallery keeps the viewer where it was.
//
// Pictures are shown through Refs to the store's textures: a texture the store frees reads as
// absent and is drawn as nothing, never freed or drawn by the gallery.
#include <deque>
#include <string>
#include <vector>

#include "app/UIController.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/PointerEventData.h"
#include "screens/GaleryItem.h"
#include "screens/GalleryView.h"

namespace Project::UI {

class GalleryController : public UIController<GalleryView> {
public:
    // Horizontal travel, in centimetres, beyond which a drag on the viewer steps to a neighbour.
    static constexpr float SwipeCentimetres = 0.7f;

    // Hides the gallery (the back button and the back key).
    void OnBtnBack();
    void ShowPreview(GaleryItem* galeryItem);
    void ClosePreview();
    void NextPreview();
    void PrevPreview();
    void SharePreview();
    void DeletePreview();
    void TogglePreviewMenu();
    void OnPreviewStartDrag(Engine::UI::PointerEventData& eventData);
    void OnPreviewEndDrag(Engine::UI::PointerEventData& eventData);

    // The tiles showing a photo, in the viewer's order, and the one the viewer shows.
    const std::vector<Engine::Ref<GaleryItem>>& OccupiedItems() const { return _occupiedItems; }
    GaleryItem* CurrentPreviewItem() const { return _currertPreviewItem.get(); }

    template <class M>
    static void Methods(M& m) {
        m.Method("OnBtnBack", &GalleryController::OnBtnBack);
        m.Method("ClosePreview", &GalleryController::ClosePreview);
        m.Method("NextPreview", &GalleryController::NextPreview);
        m.Method("PrevPreview", &GalleryController::PrevPreview);
        m.Method("SharePreview", &GalleryController::SharePreview);
        m.Method("DeletePreview", &GalleryController::DeletePreview);
        m.Method("TogglePreviewMenu", &GalleryController::TogglePreviewMenu);
    }

protected:
    void Awake() override;
    void _OnEnable() override;
    void _OnDisable() override;

private:
    void CreateGaleryItem(const std::string& path, Engine::Texture2D* texture);
    void AddListenerToItem(GaleryItem* item);
    void RemoveListenerFromItem(GaleryItem* item);
    void ShareScreenshot(GaleryItem* item);
    void DeleteConfirmed(Engine::Ref<GaleryItem> item);
    // Exactly one of FullRoot (some photo) and EmtyRoot (none) is shown.
    void ShowRoots();

    std::vector<std::string> _uploadedFiles;
    std::deque<Engine::Ref<GaleryItem>> _freeItems;
    std::vector<Engine::Ref<GaleryItem>> _occupiedItems;
    Engine::Ref<GaleryItem> _currertPreviewItem;
    Engine::Ref<GaleryItem> _nextPreviewItem;
    Engine::Ref<GaleryItem> _prevPreviewItem;
    bool _isPreviewSwiping = false;
};

}  // namespace Project::UI
