#pragma once
// GalleryPreviewSwipe: hands the begin and end of a drag on the viewer's image to the gallery,
// which steps to the neighbouring photo on a long enough horizontal swipe. A plain tap on the
// image is the image's button (bound to GalleryController.TogglePreviewMenu in the scene).
//
// Scene field: `gallery`, the GalleryController to tell.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "screens/GalleryController.h"

namespace Project::UI {

class GalleryPreviewSwipe : public Engine::Behaviour,
                            public Engine::UI::IBeginDragHandler,
                            public Engine::UI::IDragHandler,
                            public Engine::UI::IEndDragHandler {
public:
    Engine::Ref<GalleryController> gallery;

    void OnBeginDrag(Engine::UI::PointerEventData& event) override {
        if (gallery) gallery->OnPreviewStartDrag(event);
    }
    // Needed to be the drag's target; the image itself does not move.
    void OnDrag(Engine::UI::PointerEventData&) override {}
    void OnEndDrag(Engine::UI::PointerEventData& event) override {
        if (gallery) gallery->OnPreviewEndDrag(event);
    }

    template <class V>
    void Reflect(V& v) {
        v.Field("gallery", gallery);
    }
};

}  // namespace Project::UI
