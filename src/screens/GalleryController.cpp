/*
 * Keeps the gallery's tiles in step with the store's photos and runs the full-screen viewer over
 * them. Tiles move between _freeItems and _occupiedItems: CreateGaleryItem takes a free tile or
 * copies the template, DeleteConfirmed gives the tile back. _uploadedFiles remembers the paths
 * that got a tile, so a repeated showing adds just the new ones. ShowPreview sets the current tile
 * and its two neighbours, on which stepping, sharing and deleting rely. Callbacks given to the
 * store and the popups hold Refs and test them, since a tile or the gallery may be gone by then.
 */
#include "screens/GalleryController.h"

#include <algorithm>

#include "photos/ScreenshotsController.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/RectTransform.h"
#include "platform/input/Input.h"
#include "screens/GalleryExtensions.h"
#include "screens/PopupPhotoDeleteView.h"
#include "ui/PopupManager.h"
#include "ui/PopupParentalControlView.h"

namespace Project::UI {

using App::ScreenshotsController;

namespace {
// Falls back to 1 while the screen has no height, which avoids a division by zero.
float ScreenAspect() {
    const int h = Engine::Screen::height();
    return h > 0 ? float(Engine::Screen::width()) / float(h) : 1.0f;
}
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

// Tiles already placed under the gallery form the first free stock, used up before the template is
// copied.
void GalleryController::Awake() {
    for (GaleryItem* item : gameObject()->GetComponentsInChildren<GaleryItem>())
        _freeItems.emplace_back(item);
}

void GalleryController::_OnEnable() {
    ScreenshotsController* store = ScreenshotsController::Instance();
    // Subscribing and walking the previews may both report the same photo; CreateGaleryItem
    // ignores a path it has already taken.
    store->OnScreenLoad += Engine::Action<const std::string&, Engine::Texture2D*>(
        this, &GalleryController::CreateGaleryItem);
    for (const auto& [path, texture] : store->Previews())
        CreateGaleryItem(path, texture);
    // Needed although CreateGaleryItem calls it too: with an empty store, or with no new photo,
    // the loop never gets that far.
    ShowRoots();
}

void GalleryController::_OnDisable() {
    if (!ScreenshotsController::IsAlive()) return;
    // The Action is rebuilt from the same object and method as in _OnEnable; the removal relies on
    // the two comparing equal.
    ScreenshotsController::Instance()->OnScreenLoad -=
        Engine::Action<const std::string&, Engine::Texture2D*>(
            this, &GalleryController::CreateGaleryItem);
}

void GalleryController::ShowRoots() {
    GalleryView* view = View();
    if (!view) return;
    SetActive(view->FullRoot, !_occupiedItems.empty());
    SetActive(view->EmtyRoot, _occupiedItems.empty());
}

void GalleryController::CreateGaleryItem(const std::string& path, Engine::Texture2D* texture) {
    if (std::find(_uploadedFiles.begin(), _uploadedFiles.end(), path) != _uploadedFiles.end())
        return;
    GalleryView* view = View();
    // Dropped tiles (destroyed with the scene) are skipped rather than reused.
    while (!_freeItems.empty() && !_freeItems.front())
        _freeItems.pop_front();
    GaleryItem* item = nullptr;
    if (!_freeItems.empty()) {
        item = _freeItems.front().get();
        _freeItems.pop_front();
    } else if (view && view->ItemTemplate) {
        // The copy goes under the template's own parent, the grid, so that it is laid out with the
        // other tiles.
        item = Engine::Instantiate(view->ItemTemplate.get(),
                                   view->ItemTemplate->transform()->parent());
    }
    if (!item) {
        Engine::Debug::LogError("GalleryController: no tile to show " + path +
                                " (no ItemTemplate)");
        return;
    }
    // Recorded once a tile is found, so a photo that got none is tried again at the next showing.
    _uploadedFiles.push_back(path);
    item->gameObject()->SetActive(true);
    if (item->Preview) {
        // The texture goes in first: SizeToParent and FitPicture both read their ratio from it.
        item->Preview->texture = texture;
        Extensions::SizeToParent(*item->Preview, 0);
    }
    item->FitPicture();
    item->Path = path;
    _occupiedItems.emplace_back(item);
    AddListenerToItem(item);
    // A photo read by the store while the gallery is open must not stay behind the empty
    // picture.
    ShowRoots();
}

// The handler keeps the tile rather than its index, because a deletion shifts the positions in
// _occupiedItems. A tile without a button gets no handler.
void GalleryController::AddListenerToItem(GaleryItem* item) {
    if (!item->button()) return;
    Engine::Ref<GaleryItem> tile(item);
    item->OnClick = [this, tile] {
        if (tile) ShowPreview(tile.get());
    };
}

void GalleryController::RemoveListenerFromItem(GaleryItem* item) {
    item->OnClick = {};
}

void GalleryController::OnBtnBack() {
    gameObject()->SetActive(false);
}

// Opens the viewer on a tile or moves it to another one. Stepping and deleting come through here
// as well, so the neighbours are worked out afresh from the tile's present position.
void GalleryController::ShowPreview(GaleryItem* galeryItem) {
    GalleryView* view = View();
    if (!galeryItem || !view) return;
    // If the end of a drag was not delivered, a flag left set would keep TogglePreviewMenu from
    // working.
    _isPreviewSwiping = false;
    if (view->PreviewAspectRation) view->PreviewAspectRation->aspectRatio = ScreenAspect();

    _currertPreviewItem = galeryItem;
    const auto at = std::find(_occupiedItems.begin(), _occupiedItems.end(),
                              Engine::Ref<GaleryItem>(galeryItem));
    // With tiles A, B, C, showing B gives i = 1, so A is previous and C is next. A at 0 has no
    // previous; C at 2 has no next, as 3 < 3 fails.
    const long i = at - _occupiedItems.begin();
    _prevPreviewItem = i >= 1 ? _occupiedItems[i - 1] : Engine::Ref<GaleryItem>();
    _nextPreviewItem = at != _occupiedItems.end() && i + 1 < long(_occupiedItems.size())
                           ? _occupiedItems[i + 1]
                           : Engine::Ref<GaleryItem>();
    if (view->PreviewPrev) view->PreviewPrev->interactable = bool(_prevPreviewItem);
    if (view->PreviewNext) view->PreviewNext->interactable = bool(_nextPreviewItem);

    SetActive(view->PreviewRoot, true);
    if (view->PreviewImg && galeryItem->Preview)
        view->PreviewImg->texture = galeryItem->Preview->texture;

    Engine::Ref<GalleryController> self(this);
    Engine::Ref<GaleryItem> shown(galeryItem);
    // The callback compares tiles to drop late pictures: open A, step to B, and A's full picture
    // finds B current and is ignored.
    ScreenshotsController::Instance()->GetFullScreenByPreviewPath(
        galeryItem->Path, [self, shown](Engine::Texture2D* full) {
            // The viewer may have moved on or gone while the picture loaded.
            if (!self || !shown || self->_currertPreviewItem != shown) return;
            if (GalleryView* v = self->View(); v && v->PreviewImg) v->PreviewImg->texture = full;
        });
}

void GalleryController::NextPreview() {
    if (_nextPreviewItem) ShowPreview(_nextPreviewItem.get());
}

void GalleryController::PrevPreview() {
    if (_prevPreviewItem) ShowPreview(_prevPreviewItem.get());
}

void GalleryController::ClosePreview() {
    // With no current tile, a full picture still loading fails the check in ShowPreview, and
    // SharePreview and DeletePreview do nothing.
    _currertPreviewItem = {};
    _nextPreviewItem = {};
    _prevPreviewItem = {};
    if (GalleryView* view = View()) {
        SetActive(view->PreviewRoot, false);
        SetActive(view->PreviewMenu, false);
    }
}

void GalleryController::TogglePreviewMenu() {
    if (_isPreviewSwiping) return;
    GalleryView* view = View();
    if (view && view->PreviewMenu) view->PreviewMenu->SetActive(!view->PreviewMenu->activeSelf());
}

void GalleryController::OnPreviewStartDrag(Engine::UI::PointerEventData&) {
    _isPreviewSwiping = true;
}

void GalleryController::OnPreviewEndDrag(Engine::UI::PointerEventData& eventData) {
    _isPreviewSwiping = false;
    const float dpi = Engine::Screen::dpi();
    if (dpi <= 0) return;
    // Pixels over dots per inch give inches, and 2.54 turns them into centimetres. At 254 dpi a
    // drag of 100 pixels is 1 cm and steps; 60 pixels is 0.6 cm and does not. A drag to the right
    // is positive and goes back one photo.
    const float d = (eventData.position.x - eventData.pressPosition.x) / dpi * 2.54f;
    if (std::abs(d) <= SwipeCentimetres) return;
    if (d > 0)
        PrevPreview();
    else
        NextPreview();
}

void GalleryController::SharePreview() {
    if (!_currertPreviewItem) return;
    auto* gate = PopupManager::Instance()->GetRegisteredPopup<PopupParentalControlView>();
    if (!gate) return;
    Engine::Ref<GalleryController> self(this);
    // The tile is fixed when the gate opens, so passing the gate shares the photo that was on view
    // then, even if the viewer has moved since.
    Engine::Ref<GaleryItem> item = _currertPreviewItem;
    Engine::Ref<PopupParentalControlView> gateRef(gate);
    gate->Show([self, item, gateRef] {
        if (self && item) self->ShareScreenshot(item.get());
        if (gateRef) gateRef->Close();
    });
}

void GalleryController::ShareScreenshot(GaleryItem* item) {
    ScreenshotsController::Instance()->ShareScreenshotWithText("", item->Path);
    Engine::Debug::Log("ShareScreenshot = " + item->Path);
}

void GalleryController::DeletePreview() {
    if (!_currertPreviewItem) return;
    auto* popup = PopupManager::Instance()->GetRegisteredPopup<PopupPhotoDeleteView>();
    if (!popup) return;
    Engine::Ref<GalleryController> self(this);
    // As with sharing, the confirmation applies to the tile captured here, the one whose picture
    // the popup shows.
    Engine::Ref<GaleryItem> item = _currertPreviewItem;
    Engine::Texture* texture = item->Preview ? item->Preview->texture.get() : nullptr;
    popup->Show(texture, [self, item] {
        if (self && item) self->DeleteConfirmed(item);
    });
}

void GalleryController::DeleteConfirmed(Engine::Ref<GaleryItem> item) {
    // A photo whose files stay on disk stays in the gallery too: the store has said why.
    if (!ScreenshotsController::Instance()->RemoveScreenshot(item->Path)) return;

    GalleryView* view = View();
    const Engine::Ref<GaleryItem> next = _nextPreviewItem, prev = _prevPreviewItem;
    item->Path.clear();
    // Gives the tile the template's texture and picture size again, since CreateGaleryItem had
    // replaced both. Without a template the texture is simply cleared.
    if (item->Preview) {
        GaleryItem* look = view ? view->ItemTemplate.get() : nullptr;
        item->Preview->texture = look && look->Preview ? look->Preview->texture : nullptr;
        auto* own = dynamic_cast<Engine::RectTransform*>(item->Preview->gameObject()->transform());
        auto* lookRect =
            look && look->Preview
                ? dynamic_cast<Engine::RectTransform*>(look->Preview->gameObject()->transform())
                : nullptr;
        if (own && lookRect) own->SetSizeDelta(lookRect->sizeDelta());
    }
    item->FitPicture();
    // Moved behind its siblings, because the next photo it shows is appended at the end of
    // _occupiedItems.
    item->transform()->SetAsLastSibling();
    _occupiedItems.erase(std::remove(_occupiedItems.begin(), _occupiedItems.end(), item),
                         _occupiedItems.end());
    // Joins the back of the queue, so tiles that were free before it are taken first.
    _freeItems.push_back(item);
    item->gameObject()->SetActive(false);
    RemoveListenerFromItem(item.get());

    // The list no longer holds the deleted tile here, so ShowPreview finds the right neighbours.
    // Deleting B from A, B, C moves to C, whose previous is now A. The viewer is left alone if it
    // has moved to another tile since the popup opened.
    if (_currertPreviewItem == item) {
        if (next)
            ShowPreview(next.get());
        else if (prev)
            ShowPreview(prev.get());
        else
            ClosePreview();
    }
    ShowRoots();
}

}  // namespace Project::UI
