#pragma once
// GalleryView: the gallery screen's widgets. The grid is the parent of `ItemTemplate`, whose
// copies are the tiles (its preview texture and size are a free tile's look). `EmtyRoot` shows
// when there is no photo, `FullRoot` (the grid) when there is one; `PreviewRoot` is the
// full-screen viewer with its image, its step buttons and its menu (share, delete, close).
#include "app/UIView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/RatioFitter.h"
#include "platform/ui/RawImage.h"
#include "screens/GaleryItem.h"

namespace Project::UI {

class GalleryView : public UIView {
public:
    Engine::Ref<GaleryItem> ItemTemplate;
    Engine::Ref<Engine::GameObject> EmtyRoot;
    Engine::Ref<Engine::GameObject> FullRoot;
    Engine::Ref<Engine::GameObject> PreviewRoot;
    Engine::Ref<Engine::RatioFitter> PreviewAspectRation;
    Engine::Ref<Engine::RawImage> PreviewImg;
    Engine::Ref<Engine::UI::Button> PreviewNext;
    Engine::Ref<Engine::UI::Button> PreviewPrev;
    Engine::Ref<Engine::GameObject> PreviewMenu;

    template <class V>
    void Reflect(V& v) {
        v.Field("ItemTemplate", ItemTemplate);
        v.Field("EmtyRoot", EmtyRoot);
        v.Field("FullRoot", FullRoot);
        v.Field("PreviewRoot", PreviewRoot);
        v.Field("PreviewAspectRation", PreviewAspectRation);
        v.Field("PreviewImg", PreviewImg);
        v.Field("PreviewNext", PreviewNext);
        v.Field("PreviewPrev", PreviewPrev);
        v.Field("PreviewMenu", PreviewMenu);
    }
};

}  // namespace Project::UI
